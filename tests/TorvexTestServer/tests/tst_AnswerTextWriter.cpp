/*
 * Compares the writer's output byte for byte with expected XML. One data-driven test puts the same
 * value into an attribute and into an element's text, because the two escape line ends
 * differently. The other test builds a small tree and checks indentation, the forms of an empty
 * element, and that finish() closes what is still open.
 */
#include "tests/TorvexTestServer/AnswerTextWriter.h"

#include <QTest>

using namespace TorvexTestServer;

class tst_AnswerTextWriter : public QObject
{
    Q_OBJECT

private slots:
    void escaping_data();
    void escaping();
    void layout();
};

void tst_AnswerTextWriter::escaping_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("asText");
    QTest::addColumn<QByteArray>("asAttribute");
    // text() is called even for this value, so the element is expected as <V A=""></V> and not in
    // the short form.
    QTest::newRow("empty") << QString() << QByteArray() << QByteArray();
    QTest::newRow("plain") << QStringLiteral("J0001 a'b") << QByteArray("J0001 a'b") << QByteArray("J0001 a'b");
    // An escape as the first and as the last character leaves no plain run before or after it.
    QTest::newRow("escapes at both ends") << QStringLiteral("&x<") << QByteArray("&amp;x&lt;") << QByteArray("&amp;x&lt;");
    QTest::newRow("only escapes") << QStringLiteral("<>&\"") << QByteArray("&lt;&gt;&amp;&quot;")
                                  << QByteArray("&lt;&gt;&amp;&quot;");
    // An XML parser turns a literal carriage return into a line feed, so it has to be written as a
    // reference. Text uses the hexadecimal form, attributes the decimal one.
    QTest::newRow("carriage return alone") << QStringLiteral("\r") << QByteArray("&#xd;") << QByteArray("&#13;");
    // In an attribute a parser also turns literal tabs and line feeds into spaces, so all three
    // are references there. In text the tab and line feed stay as they are.
    QTest::newRow("line ends") << QStringLiteral("a\r\n\tb\r") << QByteArray("a&#xd;\n\tb&#xd;")
                               << QByteArray("a&#13;&#10;&#9;b&#13;");
    // XML 1.0 does not allow these controls even as references, so they are dropped. The literal
    // is split because "\x01a" would be read as one longer hex escape.
    QTest::newRow("controls left out") << QStringLiteral("\x01" "a\x0b\x0c" "b\x1f") << QByteArray("ab") << QByteArray("ab");
    QTest::newRow("non-characters left out") << QString(QChar(0xFFFE)) + QChar(0xFFFF) + u'x' << QByteArray("x")
                                             << QByteArray("x");
    // Dropping U+FFFE from the middle must leave the two halves joined: D83D and DE00 give
    // U+1F600, which is F0 9F 98 80 in UTF-8.
    QTest::newRow("non-character inside a pair") << QString(QChar(0xD83D)) + QChar(0xFFFE) + QChar(0xDE00)
                                                 << QByteArray("\xf0\x9f\x98\x80") << QByteArray("\xf0\x9f\x98\x80");
    QTest::newRow("beyond ASCII") << QStringLiteral("Größe 日本 \U0001F600")
                                  << QByteArray("Gr\xc3\xb6\xc3\x9f" "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80")
                                  << QByteArray("Gr\xc3\xb6\xc3\x9f" "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80");
    // A lone half of a surrogate pair, also one cut off by an escape, becomes U+FFFD.
    QTest::newRow("lone surrogates") << QString(QChar(0xD83D)) + u'&' + QChar(0xDE00)
                                     << QByteArray("\xef\xbf\xbd&amp;\xef\xbf\xbd")
                                     << QByteArray("\xef\xbf\xbd&amp;\xef\xbf\xbd");
}

// finish() is called with R and V both open and has to close them. V sits one level deep, hence
// the single space before it, and its text stays on the same line as its tags.
void tst_AnswerTextWriter::escaping()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, asText);
    QFETCH(QByteArray, asAttribute);
    AnswerTextWriter writer;
    writer.startElement("R");
    writer.startElement("V");
    writer.attribute("A", value);
    writer.text(value);
    QCOMPARE(writer.finish(), "<R>\n <V A=\"" + asAttribute + "\">" + asText + "</V>\n</R>\n");
}

void tst_AnswerTextWriter::layout()
{
    AnswerTextWriter writer;
    writer.startElement("RequestList");
    writer.startElement("Request");
    writer.attribute("Id", u"1");
    writer.startElement("Result");
    // Three kinds of empty: textElement() with no text writes both tags, emptyElement() writes the
    // short form, and a started element that gets no content ends up short as well.
    writer.textElement("Empty", QString());
    writer.emptyElement("None");
    writer.startElement("List");
    // Closes List, then Result, then Request, so the next Request becomes a sibling of the first.
    writer.endElement();
    writer.endElement();
    writer.endElement();
    writer.startElement("Request");
    writer.text(u"Aborted");
    QCOMPARE(writer.finish(), QByteArray("<RequestList>\n"
                                         " <Request Id=\"1\">\n"
                                         "  <Result>\n"
                                         "   <Empty></Empty>\n"
                                         "   <None/>\n"
                                         "   <List/>\n"
                                         "  </Result>\n"
                                         " </Request>\n"
                                         " <Request>Aborted</Request>\n"
                                         "</RequestList>\n"));
    // The short form is also expected when finish(), not endElement(), closes the element.
    AnswerTextWriter empty;
    empty.startElement("RequestList");
    QCOMPARE(empty.finish(), QByteArray("<RequestList/>\n"));
}

QTEST_GUILESS_MAIN(tst_AnswerTextWriter)
#include "tst_AnswerTextWriter.moc"
