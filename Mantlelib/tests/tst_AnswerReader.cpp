// The reader of client-request answers: its tokens, its element helpers and what it refuses.
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Foundation/TestSupport/BoundaryXml.h"
#include "Mantlelib/Requests/AnswerReader.h"

#include <QTest>

using FoundationTest::elementWithAttributes;
using FoundationTest::nestedElements;
using QVCore::AnswerReader;

namespace {

// The tokens of a whole document: "<name" for a start tag, ">name" for an end tag, the text of
// character data in quotes; "!" ends the list when the reader stopped with a fault.
QString tokensOf(const QString& answer)
{
    AnswerReader reader(answer.toUtf8());
    QStringList tokens;
    while (reader.readNext()) {
        if (reader.isStartElement())
            tokens << QLatin1Char('<') + QString::fromUtf8(reader.name());
        else if (reader.isEndElement())
            tokens << QLatin1Char('>') + QString::fromUtf8(reader.name());
        else if (reader.isCharacters())
            tokens << QLatin1Char('"') + QString::fromUtf8(reader.text()) + QLatin1Char('"');
    }
    if (reader.hasError())
        tokens << QStringLiteral("!");
    return tokens.join(QLatin1Char(' '));
}

} // namespace

class tst_AnswerReader : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void refusals_data();
    void refusals();
    void nestingBound();
    void elementTextIncludesChildElements();
    void attributesLeaveOutNamespaceDeclarations();
    void readersOfOneThreadKeepTheirOwnTokens();
};

void tst_AnswerReader::tokens_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("tokens");
    QTest::newRow("empty element gives start and end") << "<a><b/></a>" << "<a <b >b >a";
    QTest::newRow("text, CDATA and white space") << "<a> x<![CDATA[<y>]]></a>" << "<a \" x\" \"<y>\" >a";
    QTest::newRow("comments and processing instructions are passed over")
        << "<?xml version=\"1.0\"?><!-- c --><?p i?><a><!-- d --></a>" << "<a >a";
    QTest::newRow("predefined entities and character references") << "<a>&lt;&amp;&#233;</a>" << "<a \"<&é\" >a";
    QTest::newRow("prefixed names give their local name") << "<p:a xmlns:p=\"urn:x\"/>" << "<a >a";
    // The text is decoded already: what the declaration names does not matter.
    QTest::newRow("declared encoding is ignored") << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>"
                                                  << "<a \"é\" >a";
    // The answer is parsed a piece at a time: a text is one token however the pieces cut it.
    const QString longText = QStringLiteral("x&amp;y&#233;").repeated(20000);
    const QString longTextRead = QStringLiteral("x&yé").repeated(20000);
    QTest::newRow("a text across the parser's pieces")
        << "<a><b>" + longText + "</b><![CDATA[" + longText + "]]>" + longText + "</a>"
        << "<a <b \"" + longTextRead + "\" >b \"" + longText + "\" \"" + longTextRead + "\" >a";
}

void tst_AnswerReader::tokens()
{
    QFETCH(QString, answer);
    QFETCH(QString, tokens);
    QCOMPARE(tokensOf(answer), tokens);
}

void tst_AnswerReader::refusals_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("document type") << "<!DOCTYPE a><a/>";
    QTest::newRow("document type after a comment and a processing instruction")
        << "<?xml version=\"1.0\"?>\n<!-- c --><?p i?>\n<!DOCTYPE a><a/>";
    QTest::newRow("document type after a byte-order mark") << QStringLiteral("\uFEFF<!DOCTYPE a><a/>");
    QTest::newRow("internal entity") << "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>";
    QTest::newRow("external entity") << "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>";
    QTest::newRow("undeclared entity") << "<a>&e;</a>";
    QTest::newRow("broken off") << "<a><b>";
    QTest::newRow("second root") << "<a/><b/>";
    QTest::newRow("empty") << "";
    QTest::newRow("one level too deep") << nestedElements(GXmlBounds::MaxXmlDepth + 1);
    QTest::newRow("100,000 levels deep") << nestedElements(100000);
    QTest::newRow("element past the attribute bound") << elementWithAttributes(GXmlBounds::MaxXmlAttributes + 1);
    QTest::newRow("element with 100,000 attributes")
        << QStringLiteral("<r>%1</r>").arg(elementWithAttributes(100000));
    QTest::newRow("empty element one level too deep")
        << QStringLiteral("<a>").repeated(GXmlBounds::MaxXmlDepth) + QStringLiteral("<b/>")
            + QStringLiteral("</a>").repeated(GXmlBounds::MaxXmlDepth);
}

// A refused answer ends in a fault with a reason.
void tst_AnswerReader::refusals()
{
    QFETCH(QString, answer);
    QVERIFY(tokensOf(answer).endsWith(QLatin1Char('!')));
    AnswerReader reader(answer.toUtf8());
    while (reader.readNext()) {
    }
    QVERIFY(reader.hasError());
    QVERIFY(!reader.errorString().isEmpty());
    QVERIFY(!reader.readNext());
}

// The bound holds wherever the reader moves: nested as deep as allowed reads whole, and a deeper
// element is refused with the bound's own message also while an element's text is gathered.
void tst_AnswerReader::nestingBound()
{
    QCOMPARE(tokensOf(nestedElements(GXmlBounds::MaxXmlDepth)).count(QLatin1Char('!')), 0);
    AnswerReader reader(nestedElements(GXmlBounds::MaxXmlDepth + 1).toUtf8());
    QVERIFY(reader.readNextStartElement());
    reader.readElementText();
    QVERIFY(reader.hasError());
    QCOMPARE(reader.errorString(), GXmlBounds::tooDeepMessage());
    QCOMPARE(tokensOf(elementWithAttributes(GXmlBounds::MaxXmlAttributes)), QStringLiteral("<e >e"));
}

void tst_AnswerReader::elementTextIncludesChildElements()
{
    AnswerReader reader(QByteArrayLiteral("<a><b>1<c>2</c>3</b><d/></a>"));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.readElementText(), QByteArrayView("123"));
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QByteArrayView("b"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.readElementText(), QByteArrayView(""));
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.name(), QByteArrayView("a"));
}

void tst_AnswerReader::attributesLeaveOutNamespaceDeclarations()
{
    AnswerReader reader(QByteArrayLiteral("<a xmlns=\"urn:d\" xmlns:p=\"urn:p\" p:x=\"1\" y=\"&amp;2\"/>"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.attribute("y"), QByteArray("&2"));
    QCOMPARE(reader.attribute("x"), QByteArray("1"));
    QCOMPARE(reader.attribute("z"), QByteArray());
    const QList<QPair<QString, QString>> expected{{QStringLiteral("p:x"), QStringLiteral("1")},
                                                  {QStringLiteral("y"), QStringLiteral("&2")}};
    QCOMPARE(reader.attributes(), expected);
}

// A thread's readers pass their storage on: one made while another reads, or after it, never
// disturbs the tokens of the other.
void tst_AnswerReader::readersOfOneThreadKeepTheirOwnTokens()
{
    const QString text = QStringLiteral("t&amp;").repeated(30000);
    const QString textRead = QStringLiteral("t&").repeated(30000);
    const QString inner = QStringLiteral("<i><j>") + text + QStringLiteral("</j><k a=\"v\"/></i>");
    const QString innerTokens = QStringLiteral("<i <j \"") + textRead + QStringLiteral("\" >j <k >k >i");
    QCOMPARE(tokensOf(inner), innerTokens);

    AnswerReader outer(QByteArrayLiteral("<a><b x=\"1\">one</b><c>two</c></a>"));
    QVERIFY(outer.readNextStartElement());
    QVERIFY(outer.readNextStartElement());
    QCOMPARE(outer.name(), QByteArrayView("b"));
    QCOMPARE(tokensOf(inner), innerTokens);
    QCOMPARE(outer.attribute("x"), QByteArray("1"));
    QCOMPARE(outer.readElementText(), QByteArrayView("one"));
    QVERIFY(outer.readNextStartElement());
    QCOMPARE(tokensOf(inner), innerTokens);
    QCOMPARE(outer.readElementText(), QByteArrayView("two"));
    QVERIFY(!outer.readNextStartElement());
    QVERIFY(!outer.hasError());
}

QTEST_GUILESS_MAIN(tst_AnswerReader)
#include "tst_AnswerReader.moc"
