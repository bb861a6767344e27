// Search texts split into terms: quoted phrases first, then the single words.
#include "BasicQtGui/Search/SearchStringSplit.h"

#include <QTest>

// Checks splitSearchString against a table of texts and expected term lists. Qt Test calls
// terms_data once to fill the table, then runs terms for each row. The lists are compared in
// order, so quoted phrases have to come before the single words, whatever their place in the text.
class tst_SplitSearchString : public QObject
{
    Q_OBJECT

private slots:
    void terms_data();
    void terms();
};

void tst_SplitSearchString::terms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("phrase in double quotes") << R"(foo "bar baz" qux)" << QStringList { "bar baz", "foo", "qux" };
    QTest::newRow("phrase in apostrophes") << "x 'one two' y" << QStringList { "one two", "x", "y" };
    // With both kinds of quote in the text neither opens a phrase; they merely separate, so it's
    // gives "it" and "s".
    QTest::newRow("both quote characters: no phrases") << R"(it's "a b")" << QStringList { "it", "s", "a", "b" };
    QTest::newRow("commas and semicolons") << "a,b;c" << QStringList { "a", "b", "c" };
    QTest::newRow("empty text") << "" << QStringList {};
    QTest::newRow("only separators") << " ,; " << QStringList {};
    // The third quote character opens a phrase that nothing closes, yet "e f" still counts as one.
    // A lone quote, as in the next row, opens none.
    QTest::newRow("unclosed phrase runs to the end") << R"(a "b c" d "e f)" << QStringList { "b c", "e f", "a", "d" };
    QTest::newRow("single quote character separates") << R"(a "b c)" << QStringList { "a", "b", "c" };
    QTest::newRow("empty phrase") << R"("" a)" << QStringList { "a" };
    QTest::newRow("phrase touching words") << R"(x"y z"w)" << QStringList { "y z", "x", "w" };
    // The phrase leaves the text only where it was quoted.
    QTest::newRow("phrase also inside a word") << R"("foo" foobar)" << QStringList { "foo", "foobar" };
    QTest::newRow("repeated blanks") << "  a   b  " << QStringList { "a", "b" };
}

void tst_SplitSearchString::terms()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(splitSearchString(text), expected);
}

QTEST_APPLESS_MAIN(tst_SplitSearchString)
#include "tst_SplitSearchString.moc"
