/*
 * Turns the wizard's table, column and conditions into a SELECT statement and takes such a
 * statement apart again, using regular expressions rather than an SQL parser. Writing goes through
 * generate, which quotes the values and puts the parentheses around runs of one conjunction.
 * Reading goes through parsePart, which cuts the statement at its keywords and tests the wanted
 * part against the lists in m_lists; the where text is further cut into conditions and
 * conjunctions. The cutting rests on one splitter that hands back the pieces between matches and,
 * on request, the matches themselves.
 */
#include "GuiLib/PropertiesExplorer/Databases/SqlStatementModel.h"

#include "Mantlelib/Variables/StaticVariableManager.h"

#include <QRegularExpression>

namespace {

// The surrounding blanks belong to the match, so the pieces come out without them. "SELECT a FROM
// t WHERE x = '1'" gives "a", "t" and "x = '1'"; the leading SELECT adds no piece because nothing
// stands before it.
const QRegularExpression& sqlKeywordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\s*\\b(SELECT|FROM|WHERE)\\b\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Conjunctions and parentheses; a name starting with AND or ending with OR is cut as well.
const QRegularExpression& sqlConditionSeparatorPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\s*(\\bAND|OR\\b|\\(|\\))\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The condition separators without the parentheses, so that its captures count conjunctions alone
// and can be compared with the number of conditions.
const QRegularExpression& sqlConjunctionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\s*(\\bAND|OR\\b)\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Two-character operators first: the first alternative that matches wins, and ">=" must not read
// as ">" followed by "=".
const QRegularExpression& sqlOperatorPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\s*(>=|<=|!=|=|<|>)\\s*"));
    return pattern;
}

// Runs on the joined separators, not on the where text: "(OR)AND" has an OR group, "(AND)OR" has
// none.
const QRegularExpression& sqlOrGroupPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\((?:OR)+\\)"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The non-empty pieces between the matches, and the first capture of every match.
QStringList splitSqlText(const QString& text, const QRegularExpression& pattern, QStringList* separators = nullptr)
{
    QStringList pieces;
    qsizetype start = 0;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Text at the very start, or between two adjacent matches such as ") AND", may be missing;
        // no empty piece is added then, so pieces and separators do not pair up by index.
        if (match.capturedStart() > start)
            pieces << text.mid(start, match.capturedStart() - start);
        if (separators)
            *separators << match.captured(1);
        start = match.capturedEnd();
    }
    if (start < text.size())
        pieces << text.mid(start);
    return pieces;
}

QStringList sqlCaptures(const QString& text, const QRegularExpression& pattern)
{
    QStringList captures;
    splitSqlText(text, pattern, &captures);
    return captures;
}

// Applies `change` to the text outside the variable references that the core library reads,
// leaving those references as they are; brackets that are no such reference are plain text.
template <typename Change>
QString outsideVariableReferences(const QString& text, Change change)
{
    QString result;
    int plainStart = 0;
    // Each span runs from start up to, but not including, end. The text between two spans goes
    // through the change, the span itself is copied, and the tail after the last one is handled by
    // the return.
    for (const auto& [start, end] : QVCore::StaticVariableManager::referenceSpans(text)) {
        result += change(text.mid(plainStart, start - plainStart)) + text.mid(start, end - start);
        plainStart = end;
    }
    return result + change(text.mid(plainStart));
}

} // namespace

SqlStatementModel::SqlStatementModel()
{
    m_lists.insert(Operators, {QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                               QStringLiteral(">="), QStringLiteral("!=")});
    m_lists.insert(Conjunctions, {QStringLiteral("AND"), QStringLiteral("OR")});
}

QString SqlStatementModel::quoteValue(const QString& value)
{
    return outsideVariableReferences(value, [](QString run) {
        return run.replace(QLatin1Char('\''), QLatin1String("''"));
    });
}

QString SqlStatementModel::unquoteValue(const QString& written)
{
    const QString trimmed = written.trimmed();
    // Without a quote at both ends there is no doubling to undo, so every quote is dropped. The
    // size test keeps a lone quote from counting as both the opening and the closing one.
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('\'')) || !trimmed.endsWith(QLatin1Char('\''))) {
        QString bare = trimmed;
        return bare.remove(QLatin1Char('\''));
    }
    return outsideVariableReferences(trimmed.mid(1, trimmed.size() - 2), [](QString run) {
        return run.replace(QLatin1String("''"), QLatin1String("'"));
    });
}

void SqlStatementModel::generate()
{
    // The conjunction whose runs get parentheses; it stays empty without a precedence, and then
    // none are written.
    QString group;
    if (m_precedence == OrThenAnd)
        group = QStringLiteral("OR");
    else if (m_precedence == AndThenOr)
        group = QStringLiteral("AND");
    QString where;
    bool open = false;
    // A group opens at the first condition followed by the group's conjunction and closes at the
    // first one followed by something else. With OrThenAnd, a OR, b AND, c becomes "( a = '1' OR b
    // = '2' ) AND c = '3'". The last condition must have an empty conjunction: that closes a group
    // still open and leaves only blanks to trim.
    for (const SqlCondition& condition : std::as_const(m_conditions)) {
        QString text = condition.column + QLatin1Char(' ') + condition.comparisonOperator + QLatin1String(" '")
            + quoteValue(condition.value) + QLatin1Char('\'');
        if (!group.isEmpty()) {
            if (condition.conjunction == group && !open) {
                text.prepend(QLatin1String("( "));
                open = true;
            } else if (condition.conjunction != group && open) {
                text.append(QLatin1String(" )"));
                open = false;
            }
        }
        where += text + QLatin1Char(' ') + condition.conjunction + QLatin1Char(' ');
    }
    m_where = where.trimmed();
    // Without a table or a column there is no statement to write.
    if (m_table.isEmpty() || m_column.isEmpty()) {
        m_statement.clear();
        return;
    }
    m_statement = QStringLiteral("SELECT ") + m_column + QStringLiteral(" FROM ") + m_table;
    if (!m_where.isEmpty())
        m_statement += QStringLiteral(" WHERE ") + m_where;
}

bool SqlStatementModel::matchList(int key, QString& text)
{
    // Table and column names must match exactly, while operators and conjunctions may differ in
    // case. On a match the text takes the list's spelling, so "and" becomes "AND", which generate
    // compares exactly.
    const Qt::CaseSensitivity rule = key == Columns || key == Tables ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringList entries = m_lists.value(key);
    for (const QString& entry : entries) {
        if (entry.compare(text, rule) == 0) {
            text = entry;
            return true;
        }
    }
    // The list keys have the same numbers as the matching Status values, so a key can be stored as
    // the reason; keep the two enums in step. A later success does not reset it.
    m_status = key;
    return false;
}

bool SqlStatementModel::parsePart(int part)
{
    const QStringList pieces = splitSqlText(m_statement, sqlKeywordPattern());
    // Two pieces are column and table, a third is the where text. Any other number is refused
    // before the table, column and where text are touched; past this point they hold what was
    // read, even when the test below fails.
    if (pieces.size() < 2 || pieces.size() > 3) {
        m_status = NotASelect;
        return false;
    }
    m_table = pieces.at(1).trimmed();
    m_column = pieces.at(0).trimmed();
    m_where = pieces.size() == 3 ? pieces.at(2) : QString();
    switch (part) {
    case SelectPart:
        return matchList(Columns, m_column);
    case FromPart:
        return matchList(Tables, m_table);
    case WherePart:
        return parseWhere();
    default:
        return false;
    }
}

bool SqlStatementModel::readCondition(const QString& piece, SqlCondition& condition) const
{
    QStringList operators;
    const QStringList parts = splitSqlText(piece, sqlOperatorPattern(), &operators);
    // Exactly one operator with text on both sides makes a condition; "a = 'x<y'" gives three
    // parts and is refused.
    if (parts.size() != 2 || operators.size() != 1) {
        condition = SqlCondition();
        return false;
    }
    condition.column = parts.at(0);
    condition.comparisonOperator = operators.at(0);
    condition.value = unquoteValue(parts.at(1));
    condition.conjunction.clear();
    // The wizard takes a condition row without a value for no condition: it would not show this one.
    if (condition.value.isEmpty()) {
        condition = SqlCondition();
        return false;
    }
    return true;
}

bool SqlStatementModel::parseWhere()
{
    // The old conditions go first, so after a failure the model holds only those read before it.
    // An empty where text leaves no conditions and succeeds.
    m_conditions.clear();
    QStringList tokens;
    const QStringList pieces = splitSqlText(m_where, sqlConditionSeparatorPattern(), &tokens);
    const QStringList conjunctions = sqlCaptures(m_where, sqlConjunctionPattern());
    // One conjunction between each two conditions: a stray one would join the wrong pair.
    if (!pieces.isEmpty() && conjunctions.size() != pieces.size() - 1) {
        m_status = UnknownConjunction;
        return false;
    }
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        SqlCondition condition;
        // The result is not needed here: a refused piece comes back as an empty condition, and its
        // empty column and operator are left to the list tests below.
        readCondition(pieces.at(index), condition);
        if (!matchList(Columns, condition.column) || !matchList(Operators, condition.comparisonOperator))
            return false;
        if (index + 1 < pieces.size()) {
            condition.conjunction = conjunctions.value(index);
            if (!matchList(Conjunctions, condition.conjunction))
                return false;
        }
        m_conditions << condition;
    }
    // Parentheses matter only where both conjunctions occur. "( a = '1' OR b = '2' ) AND c = '3'"
    // joins to "(OR)AND" and gives OrThenAnd; without an OR group it is AndThenOr, the order in
    // which SQL itself binds AND before OR.
    const QString joined = tokens.join(QString());
    if (joined.contains(QLatin1String("OR"), Qt::CaseInsensitive)
        && joined.contains(QLatin1String("AND"), Qt::CaseInsensitive))
        m_precedence = sqlOrGroupPattern().match(joined).hasMatch() ? OrThenAnd : AndThenOr;
    else
        m_precedence = NoPrecedence;
    return true;
}
