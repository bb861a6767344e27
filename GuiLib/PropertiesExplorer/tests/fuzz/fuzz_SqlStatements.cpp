// libFuzzer entry point: arbitrary text as the SQL wizard's statement, read back part by part against
// fixed lists of columns and tables. Nothing may crash; a refused part says why; a statement read
// whole names only listed columns, tables, operators and conjunctions, and the statement written from
// it reads back to the same query, or, where a value is one the model says does not read back, is
// refused with a status (the statement is then left to manual editing); never to another query.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "GuiLib/PropertiesExplorer/Databases/SqlStatementModel.h"

#include <QRegularExpression>

namespace {

const QStringList kColumns = {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("a")};
const QStringList kTables = {QStringLiteral("Jobs"), QStringLiteral("Flows"), QStringLiteral("b")};

// Reads every part of the model's statement; false when one does not fit.
bool readWhole(SqlStatementModel& model)
{
    for (int part : {SqlStatementModel::SelectPart, SqlStatementModel::FromPart, SqlStatementModel::WherePart}) {
        if (!model.parsePart(part)) {
            FUZZ_CHECK(model.status() != SqlStatementModel::NoFailure);
            return false;
        }
    }
    return true;
}

// What the model says reads back: no keyword (SELECT, FROM, WHERE) as a word, no AND or OR, no
// operator, parenthesis, quote or bracket, no blank at either end.
bool isPlainValue(const QString& value)
{
    static const QRegularExpression special(
        QStringLiteral("[()<>=!'\\[\\]]|and|or|\\b(select|from|where)\\b|^\\s|\\s$"),
        QRegularExpression::CaseInsensitiveOption);
    return !special.match(value).hasMatch();
}

bool sameConditions(const QList<SqlCondition>& a, const QList<SqlCondition>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].column != b[i].column || a[i].comparisonOperator != b[i].comparisonOperator
            || a[i].value != b[i].value || a[i].conjunction != b[i].conjunction)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SqlStatementModel model;
    model.setList(SqlStatementModel::Columns, kColumns);
    model.setList(SqlStatementModel::Tables, kTables);
    model.setStatement(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!readWhole(model))
        return 0;
    FUZZ_CHECK(kColumns.contains(model.column()) && kTables.contains(model.table()));
    const QList<SqlCondition> conditions = model.conditions();
    for (qsizetype i = 0; i < conditions.size(); ++i) {
        FUZZ_CHECK(kColumns.contains(conditions[i].column));
        FUZZ_CHECK(model.list(SqlStatementModel::Operators).contains(conditions[i].comparisonOperator));
        const bool last = i + 1 == conditions.size();
        FUZZ_CHECK(last ? conditions[i].conjunction.isEmpty()
                        : model.list(SqlStatementModel::Conjunctions).contains(conditions[i].conjunction));
    }

    // The query written again reads back the same; only a value the model says does not read back
    // (a keyword, AND or OR, an operator, a quote: "selec't" reads as the value "select", which
    // the statement written from it splits at) may make it refused instead.
    bool plain = true;
    for (const SqlCondition& condition : conditions)
        plain = plain && isPlainValue(condition.value);
    SqlStatementModel again;
    again.setList(SqlStatementModel::Columns, kColumns);
    again.setList(SqlStatementModel::Tables, kTables);
    again.setTable(model.table());
    again.setColumn(model.column());
    again.setConditions(conditions);
    again.setPrecedence(model.precedence());
    again.generate();
    const QString written = again.statement();
    if (!readWhole(again)) {
        FUZZ_CHECK(!plain);
        return 0;
    }
    FUZZ_CHECK(again.table() == model.table() && again.column() == model.column());
    FUZZ_CHECK(sameConditions(again.conditions(), conditions));
    again.generate();
    FUZZ_CHECK(again.statement() == written);
    return 0;
}
