// The SQL statement model: statements generated and read back for every precedence (and run on
// SQLite), the parts that do not fit, operators, keywords and quotes in values.
#include "GuiLib/PropertiesExplorer/Databases/SqlStatementModel.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"

#include <QTest>

namespace {

using Conditions = QList<SqlCondition>;

// These names match the columns of the SQLite table the tests create. Their case counts: a
// statement naming "city" is refused.
const QStringList kOrderColumns{"Customer", "Total", "City"};

// Tests start from a fresh model that knows the table and column names but has no table, column or
// statement set by the test yet. Parsing checks names against these two lists, so "Orders" fits
// and "orders" does not.
SqlStatementModel orderModel()
{
    SqlStatementModel model;
    model.setList(SqlStatementModel::Tables, {"Orders", "Stock"});
    model.setList(SqlStatementModel::Columns, kOrderColumns);
    return model;
}

// Flattens conditions to one text, so a failed comparison prints something readable. The last
// condition has no conjunction and ends in a bare bar, as in "Total|>=|5|"; an empty list gives an
// empty text.
QString describe(const Conditions& conditions)
{
    QStringList texts;
    for (const SqlCondition& condition : conditions)
        texts << QStringLiteral("%1|%2|%3|%4").arg(condition.column, condition.comparisonOperator, condition.value,
                                                  condition.conjunction);
    return texts.join(QLatin1String("; "));
}

} // namespace

// Lets QTest keep a list of conditions in a data column. It specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Conditions)

class tst_SqlStatementModel : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls a slot ending in _data first, then runs the slot of the same name once for each
    // row it added.
    void generateAndReadBack_data();
    void generateAndReadBack();
    void parts_data();
    void parts();
    void valueQuoting_data();
    void valueQuoting();
    void bracketedValuesStayValues_data();
    void bracketedValuesStayValues();
};

// "precedence" is what the writing model is given and "readPrecedence" what the reading model must
// find. They differ when a statement mixes AND and OR without brackets.
void tst_SqlStatementModel::generateAndReadBack_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<int>("precedence");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("readPrecedence");

    const Conditions mixed{{"City", "=", "Cork", "AND"}, {"Total", ">", "100", "OR"}, {"Customer", "!=", "Smith", ""}};
    // Without conditions there is no WHERE, yet reading the WHERE part must still succeed. The
    // result lists the rows in insertion order, joined by commas.
    QTest::newRow("no conditions") << Conditions{} << 0 << "SELECT Customer FROM Orders" << "O'Neil,Smith,Brown" << 0;
    // Precedence 0 writes no brackets. SQL binds AND tighter than OR, so the text means the same
    // as precedence 2 and is read back as 2.
    QTest::newRow("both without groups reads as AND then OR") << mixed << 0
                                  << "SELECT Customer FROM Orders WHERE City = 'Cork' AND Total > '100' OR Customer != 'Smith'"
                                  << "O'Neil,Brown" << 2;
    // Both groupings find the same customers: O'Neil and Brown match on city and total, while
    // Smith fails either way. What tells precedence 1 from 2 here is the statement text and the
    // precedence read back, not the result.
    QTest::newRow("precedence 1") << mixed << 1
                                  << "SELECT Customer FROM Orders WHERE City = 'Cork' AND ( Total > '100' OR Customer != 'Smith' )"
                                  << "O'Neil,Brown" << 1;
    QTest::newRow("precedence 2") << mixed << 2
                                  << "SELECT Customer FROM Orders WHERE ( City = 'Cork' AND Total > '100' ) OR Customer != 'Smith'"
                                  << "O'Neil,Brown" << 2;
    // The quote is doubled in the statement and single again when read. O'Neil's total of 150 just
    // meets ">=", so ">" would find nobody.
    QTest::newRow("quote and >=") << Conditions{{"Customer", "=", "O'Neil", "AND"}, {"Total", ">=", "150", ""}} << 0
                                  << "SELECT Customer FROM Orders WHERE Customer = 'O''Neil' AND Total >= '150'"
                                  << "O'Neil" << 0;
    // With one kind of conjunction there is nothing to group, so 0 is read back as 0.
    QTest::newRow("precedence 0") << Conditions{{"City", "=", "York", "OR"}, {"Total", "<=", "100", ""}} << 0
                                       << "SELECT Customer FROM Orders WHERE City = 'York' OR Total <= '100'"
                                       << "Smith" << 0;
}

void tst_SqlStatementModel::generateAndReadBack()
{
    QFETCH(Conditions, conditions);
    QFETCH(int, precedence);
    QFETCH(QString, statement);
    QFETCH(QString, result);
    QFETCH(int, readPrecedence);

    SqlStatementModel written = orderModel();
    written.setTable(QStringLiteral("Orders"));
    written.setColumn(QStringLiteral("Customer"));
    written.setConditions(conditions);
    written.setPrecedence(precedence);
    written.generate();
    QCOMPARE(written.statement(), statement);

    // A second model, given nothing but the name lists and the text, shows that everything it
    // reports came from the statement.
    SqlStatementModel read = orderModel();
    read.setStatement(statement);
    QVERIFY(read.parsePart(SqlStatementModel::FromPart));
    QVERIFY(read.parsePart(SqlStatementModel::SelectPart));
    QVERIFY(read.parsePart(SqlStatementModel::WherePart));
    QCOMPARE(read.table(), QStringLiteral("Orders"));
    QCOMPARE(read.column(), QStringLiteral("Customer"));
    QCOMPARE(describe(read.conditions()), describe(conditions));
    QCOMPARE(read.precedence(), readPrecedence);
    QCOMPARE(read.status(), int(SqlStatementModel::NoFailure));

    // Total is an INTEGER column, so SQLite turns the quoted '100' into a number before comparing.
    // Compared as text, '80' would count as greater than '100' and Smith would match.
    DatabaseTesting::SqliteDatabaseHost database(
        QStringLiteral("Orders"),
        {"CREATE TABLE Orders (Customer TEXT, Total INTEGER, City TEXT)",
         "INSERT INTO Orders VALUES ('O''Neil', 150, 'Cork'), ('Smith', 80, 'York'), ('Brown', 200, 'Cork')"});
    QString answer;
    QString error;
    QVERIFY2(database.run(statement, answer, error), qPrintable(error));
    QCOMPARE(answer, result);
}

// Part 0 is the selected column, 1 the table and 2 the conditions. They are plain numbers so that
// a row can also ask for a part that does not exist.
void tst_SqlStatementModel::parts_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<int>("precedence");

    // The longer operator has to win: taking ">" first would leave the "=" over.
    QTest::newRow(">= read whole") << "SELECT City FROM Orders WHERE Total >= '5'" << 2 << true << 6
                                   << "Total|>=|5|" << 0;
    // Conjunctions come back in capitals however they were written, and AND followed by OR without
    // brackets gives precedence 2.
    QTest::newRow("keywords and conjunctions in any case")
        << "select City from Orders where Total > '5' and City = 'Cork' or Total < '2'" << 2 << true << 6
        << "Total|>|5|AND; City|=|Cork|OR; Total|<|2|" << 2;
    // These brackets have no spaces inside, unlike the generated ones, and still give precedence
    // 1.
    QTest::newRow("OR group") << "SELECT City FROM Orders WHERE Total > '5' AND (City = 'Cork' OR City = 'York')" << 2
                              << true << 6 << "Total|>|5|AND; City|=|Cork|OR; City|=|York|" << 1;
    QTest::newRow("table case matters") << "SELECT City FROM orders" << 1 << false << 1 << "" << 0;
    QTest::newRow("column case matters") << "SELECT city FROM Orders" << 0 << false << 0 << "" << 0;
    QTest::newRow("star") << "SELECT * FROM Orders" << 0 << false << 0 << "" << 0;
    QTest::newRow("several columns") << "SELECT City, Total FROM Orders" << 0 << false << 0 << "" << 0;
    // What follows FROM is taken as the table name, and "Orders ORDER BY City" is not in the list.
    // The clause is refused instead of being dropped silently.
    QTest::newRow("ORDER BY stays in the table") << "SELECT City FROM Orders ORDER BY City" << 1 << false << 1 << ""
                                                 << 0;
    QTest::newRow("not a select") << "DELETE Orders" << 1 << false << 5 << "" << 0;
    QTest::newRow("value holding an operator") << "SELECT City FROM Orders WHERE City = 'a=b'" << 2 << false << 0
                                               << "" << 0;
    // The AND is found even inside a quoted word, so the statement is refused rather than read
    // into other conditions.
    QTest::newRow("AND inside a value") << "SELECT City FROM Orders WHERE City = 'ANDORRA'" << 2 << false << 0 << ""
                                        << 0;
    // A value not between quotes loses its quotes; one that then is a keyword is not read back.
    QTest::newRow("value without its quotes") << "SELECT City FROM Orders WHERE City = selec't" << 2 << true << 6
                                              << "City|=|select|" << 0;
    // Gives the same status as a statement that is no SELECT at all.
    QTest::newRow("keyword as a value") << "SELECT City FROM Orders WHERE City = 'select'" << 2 << false << 5 << ""
                                        << 0;
    QTest::newRow("conjunction before the first condition")
        << "SELECT City FROM Orders WHERE (OR Total > '5') AND City = 'Cork'" << 2 << false << 4 << "" << 0;
    QTest::newRow("conjunction after the last condition") << "SELECT City FROM Orders WHERE City = 'Cork' AND" << 2
                                                          << false << 4 << "" << 0;
    QTest::newRow("unknown operator") << "SELECT City FROM Orders WHERE City =< 'x'" << 2 << false << 0 << "" << 0;
    // The status is 6, as for the parts that fit, so the return value has to be checked as well.
    QTest::newRow("unknown part") << "SELECT City FROM Orders" << 7 << false << 6 << "" << 0;
}

void tst_SqlStatementModel::parts()
{
    QFETCH(QString, statement);
    QFETCH(int, part);
    QFETCH(bool, fits);
    QFETCH(int, status);
    QFETCH(QString, conditions);
    QFETCH(int, precedence);

    // One part is read on a model that has read no other, so each part must be readable without
    // the others.
    SqlStatementModel model = orderModel();
    model.setStatement(statement);
    QCOMPARE(model.parsePart(part), fits);
    QCOMPARE(model.status(), status);
    // After a refusal just the return value and status are checked; the conditions and precedence
    // left in the model are not.
    if (fits) {
        QCOMPARE(describe(model.conditions()), conditions);
        QCOMPARE(model.precedence(), precedence);
    }
}

void tst_SqlStatementModel::valueQuoting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << "Cork" << "Cork";
    QTest::newRow("quote") << "O'Neil" << "O''Neil";
    QTest::newRow("quotes only") << "''" << "''''";
    // The quote inside the reference stays single because it belongs to the reference's own text;
    // the one after the bracket is ordinary text and is doubled.
    QTest::newRow("reference left as it is") << "[Job.Name:Search=\"'\"]'s" << "[Job.Name:Search=\"'\"]''s";
    QTest::newRow("unclosed bracket") << "[it's" << "[it''s";
    QTest::newRow("brackets that are no reference") << "[x' OR '1'='1]" << "[x'' OR ''1''=''1]";
    // Differs from the reference above by the space in its name, which is enough to make it
    // ordinary text.
    QTest::newRow("faulty reference") << "[Job Name:Search=\"'\"]" << "[Job Name:Search=\"''\"]";
    // The reference starts at the second bracket, so the first is plain text.
    QTest::newRow("literal bracket before a name") << "[[Job.Name]'" << "[[Job.Name]''";
    QTest::newRow("reference, then brackets") << "[Job.Name]'[a'b]" << "[Job.Name]''[a''b]";
    // A bracket between the double quotes does not end the reference. The quote right after it is
    // therefore still inside and stays single, while the last one is doubled.
    QTest::newRow("reference whose value holds a bracket") << "[Job.Name:Search=\"]'\"]'" << "[Job.Name:Search=\"]'\"]''";
}

void tst_SqlStatementModel::valueQuoting()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(SqlStatementModel::quoteValue(value), written);
    // quoteValue() leaves out the enclosing quotes, but unquoteValue() expects them, so they are
    // added here. The round trip must give back the exact value, single quotes inside references
    // included.
    QCOMPARE(SqlStatementModel::unquoteValue(QLatin1Char('\'') + written + QLatin1Char('\'')), value);
}

// Bracketed values that are no variable reference are quoted like any other text: the statement
// runs and finds the row holding exactly that value, never every row.
void tst_SqlStatementModel::bracketedValuesStayValues_data()
{
    QTest::addColumn<QString>("value");

    // If the quote after "x" stayed single, it would end the text and the rest would become a
    // condition of its own.
    QTest::newRow("condition smuggled in brackets") << "[x' OR '1'='1]";
    QTest::newRow("comment smuggled in brackets") << "[x'; --]";
    QTest::newRow("name that is no reference") << "[Job Name']";
}

void tst_SqlStatementModel::bracketedValuesStayValues()
{
    QFETCH(QString, value);

    SqlStatementModel written = orderModel();
    written.setTable(QStringLiteral("Orders"));
    // Selecting the total makes the answer a plain number that tells which row was found.
    written.setColumn(QStringLiteral("Total"));
    written.setConditions({{"Customer", "=", value, ""}});
    written.generate();
    // An odd count would mean a text left open. "[Job Name']" gives four: two around the value and
    // two for the doubled one.
    QCOMPARE(written.statement().count(QLatin1Char('\'')) % 2, 0);

    // Doubled by hand and not with quoteValue(), so a mistake there cannot spoil the stored row in
    // the same way and go unnoticed.
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    DatabaseTesting::SqliteDatabaseHost database(
        QStringLiteral("Orders"),
        {"CREATE TABLE Orders (Customer TEXT, Total INTEGER, City TEXT)",
         "INSERT INTO Orders VALUES ('Smith', 80, 'York'), ('" + escaped + "', 7, 'Cork')"});
    QString answer;
    QString error;
    QVERIFY2(database.run(written.statement(), answer, error), qPrintable(error));
    // If the condition matched every row, Smith's 80 would be in the answer too.
    QCOMPARE(answer, QStringLiteral("7"));
}

QTEST_MAIN(tst_SqlStatementModel)
#include "tst_SqlStatementModel.moc"
