// The bounds on outside XML: the checks on texts and bytes, and the bounded DOM loads.
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Foundation/TestSupport/BoundaryXml.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace GXmlBounds;
using FoundationTest::elementWithAttributes;
using FoundationTest::nestedElements;

namespace {

// The refusals caused by content. bounds() uses the list to tell them from ordinary parse errors;
// the size message is absent because it belongs to reading files.
QStringList boundMessages()
{
    return {tooDeepMessage(), tooManyAttributesMessage(), declaresEntitiesMessage()};
}

} // namespace

// Covers the limits in the plain checks, in DOM loads from text and bytes, and in loads of local
// files, where size is limited too. The numeric limits are tried at the bound and one past it, so
// a limit that is off by one shows up.
class tst_GflXmlBounds : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data();
    void bounds();
    void attributesInBytes();
    void boundedDomContent();
    void boundedDomBytes();
    void localFilesAreBoundedInSize_data();
    void localFilesAreBoundedInSize();
    void refusedLocalFileIsReportedOnce();
};

// "exceeds" says whether a bound is broken, not whether the text is well-formed: several rows
// marked false or true would fail to parse anyway.
void tst_GflXmlBounds::bounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exceeds");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("nested at the bound") << nestedElements(MaxXmlDepth) << false;
    QTest::newRow("nested one past the bound") << nestedElements(MaxXmlDepth + 1) << true;
    QTest::newRow("nested 100,000 levels") << nestedElements(100000) << true;
    // The mismatched end tag ends the parse before the deep part is reached, so this is a syntax
    // error and not a broken bound.
    QTest::newRow("deep but broken off first") << QStringLiteral("<a><b></a>") + nestedElements(MaxXmlDepth + 1) << false;
    // Depth is counted as elements open; the bound must be noticed without any end tag.
    QTest::newRow("deep and never closed") << QStringLiteral("<a>").repeated(MaxXmlDepth + 1) << true;
    // Expanded inside <a>, the entity's MaxXmlDepth levels come to one past the bound. The
    // declaration alone is already enough for a refusal, as the row with an unreferenced entity
    // shows.
    QTest::newRow("deep through an entity")
        << QStringLiteral("<!DOCTYPE a [<!ENTITY d \"%1\">]><a>&d;</a>").arg(nestedElements(MaxXmlDepth)) << true;
    // The 100,000 siblings all sit at depth 2, so the number of elements must not count as depth.
    QTest::newRow("wide, not deep") << QStringLiteral("<r>%1</r>").arg(QStringLiteral("<a/>").repeated(100000)) << false;
    QTest::newRow("attributes at the bound") << elementWithAttributes(MaxXmlAttributes) << false;
    QTest::newRow("attributes one past the bound") << elementWithAttributes(MaxXmlAttributes + 1) << true;
    QTest::newRow("100,000 attributes") << elementWithAttributes(100000) << true;
    // Attributes are counted per element: a hundred elements at the bound do not add up.
    QTest::newRow("many elements at the bound")
        << QStringLiteral("<r>%1</r>").arg(elementWithAttributes(MaxXmlAttributes).repeated(100)) << false;
    // Each <e> has two attributes but four '=' signs, and a '>' inside quotes that must not end
    // the tag.
    QTest::newRow("values holding '>' and '='")
        << QStringLiteral("<r>%1</r>").arg(QStringLiteral("<e a=\">=\" b='=>'/>").repeated(MaxXmlAttributes)) << false;
    // arg() fills all four places, giving 4000 '=' signs of which none belongs to an attribute.
    QTest::newRow("'=' in text, comments, CDATA and instructions")
        << QStringLiteral("<r>%1<!--%1--><![CDATA[<x %1>]]><?p %1?></r>").arg(QStringLiteral("a=").repeated(1000))
        << false;
    // The lone apostrophe in the comment must not open a quoted value, which would hide the
    // element that follows, and the quoted "]>" must not end the document type early.
    QTest::newRow("past the bound after a quote in the document type's comment")
        << QStringLiteral("<!DOCTYPE e [<!-- ' --><!ATTLIST e x CDATA \"]>\">]>") + elementWithAttributes(MaxXmlAttributes + 1)
        << true;
    // A document type as such is accepted; the rows below show that declaring an entity is what
    // gets it refused.
    QTest::newRow("document type without entities") << QStringLiteral("<!DOCTYPE a [<!ELEMENT a ANY>]><a/>") << false;
    QTest::newRow("entity declared") << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << true;
    QTest::newRow("entity declared, never referenced") << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a/>") << true;
    QTest::newRow("parameter entity declared") << QStringLiteral("<!DOCTYPE a [<!ENTITY % p \"x\">]><a/>") << true;
    // End tags take no attributes in XML, yet they are counted there as well. The row is past the
    // bound only while MaxXmlAttributes is below 300.
    QTest::newRow("past the bound in an end tag") << QStringLiteral("<e></e ") + QStringLiteral("a=\"\" ").repeated(300)
                                                          + QStringLiteral(">")
                                                  << true;
}

void tst_GflXmlBounds::bounds()
{
    QFETCH(QString, text);
    QFETCH(bool, exceeds);
    QCOMPARE(exceedsXmlBounds(text), exceeds);
    // A file's bytes, in UTF-8 and in UTF-16 with and without a byte-order mark, are held to the same bounds.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // utf16() yields code units in the machine's byte order, two bytes each, and FF FE announces
    // little-endian, so the marked form fits a little-endian machine.
    for (const QByteArray& bytes : {text.toUtf8(), QByteArray("\xff\xfe") + utf16, utf16}) {
        QDomDocument document;
        QString error;
        setBoundedContent(document, bytes, &error);
        // The load's result is not compared, because malformed rows fail without breaking a bound;
        // just the kind of message counts.
        QCOMPARE(boundMessages().contains(error), exceeds);
    }
}

// The attribute bound is found in UTF-8 bytes as in text.
void tst_GflXmlBounds::attributesInBytes()
{
    QVERIFY(!hasElementWithTooManyAttributes(elementWithAttributes(MaxXmlAttributes).toUtf8()));
    // The umlaut and the sharp s take two bytes each in UTF-8 and stand in a value ahead of the
    // wide element, so the byte scan has to get past them.
    QVERIFY(hasElementWithTooManyAttributes(
        (QStringLiteral("<r t=\"Grüße\">") + elementWithAttributes(MaxXmlAttributes + 1) + QStringLiteral("</r>")).toUtf8()));
}

void tst_GflXmlBounds::boundedDomContent()
{
    QDomDocument document;
    QString error;
    QVERIFY(setBoundedContent(document, nestedElements(MaxXmlDepth), false, &error));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("a"));
    QVERIFY(!setBoundedContent(document, nestedElements(100000), false, &error));
    QCOMPARE(error, tooDeepMessage());
    // The document was filled by the first load; a refused one must leave it empty rather than
    // keep the old content.
    QVERIFY(document.documentElement().isNull());
    QVERIFY(!setBoundedContent(document, elementWithAttributes(100000), false, &error));
    QCOMPARE(error, tooManyAttributesMessage());
    QVERIFY(!setBoundedContent(document, QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"), false, &error));
    QCOMPARE(error, declaresEntitiesMessage());
    // Within all bounds but unclosed: an ordinary parse error has to be reported through the same
    // parameter.
    QVERIFY(!setBoundedContent(document, QStringLiteral("<a>"), false, &error));
    QVERIFY(!error.isEmpty());
}

// Bytes are read in the encoding they declare, as QDomDocument reads them.
void tst_GflXmlBounds::boundedDomBytes()
{
    QDomDocument document;
    QString error;
    // Byte E9 is an e with acute accent in ISO-8859-1 but malformed as UTF-8 here, so the load
    // succeeds only if the declared encoding is honoured.
    QVERIFY(setBoundedContent(document, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>"), &error));
    QCOMPARE(document.documentElement().text(), QStringLiteral("\u00e9"));
    QVERIFY(!setBoundedContent(document, nestedElements(MaxXmlDepth + 1).toLatin1(), &error));
    QCOMPARE(error, tooDeepMessage());
    QVERIFY(document.documentElement().isNull());
    QVERIFY(!setBoundedContent(document, QByteArray("<a>"), &error));
    QVERIFY(!error.isEmpty());
}

void tst_GflXmlBounds::localFilesAreBoundedInSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the bound") << GXmlBounds::MaxLocalXmlFileBytes << true;
    // Addition binds tighter than <<, so the row receives the bound plus one. The constant has to
    // be a qint64 to match the column.
    QTest::newRow("one byte more") << GXmlBounds::MaxLocalXmlFileBytes + 1 << false;
}

void tst_GflXmlBounds::localFilesAreBoundedInSize()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("local.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray document = "<a/>";
    // Blanks after the root element are legal XML, so size alone decides. The 4 bytes of "<a/>"
    // plus size - 4 blanks make exactly size bytes.
    file.write(document + QByteArray(size - document.size(), ' '));
    file.close();
    QByteArray bytes;
    QString error;
    QCOMPARE(GXmlBounds::readLocalXmlFile(path, &bytes, &error), read);
    // A refused file hands over no bytes at all, not a shortened document.
    QCOMPARE(bytes.size(), read ? size : 0);
    QCOMPARE(error, read ? QString() : GXmlBounds::tooLargeMessage());
    QDomDocument dom;
    QCOMPARE(GXmlBounds::loadLocalXmlFile(dom, path, false), read);
    QCOMPARE(dom.documentElement().tagName(), read ? QStringLiteral("a") : QString());
    // Reading reports a missing file through error, whereas loadLocalXmlFile logs nothing for it.
    QVERIFY(!GXmlBounds::readLocalXmlFile(folder.filePath(QStringLiteral("missing.xml")), &bytes, &error));
    QVERIFY(!error.isEmpty());
}

namespace {

// At file scope because a Qt message handler is a plain function pointer and cannot carry state of
// its own.
QStringList g_warnings;

// While installed it replaces the normal output: warnings are collected and other messages
// dropped.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

} // namespace

// A refused file says why once a session however often it is read; a missing one says nothing.
void tst_GflXmlBounds::refusedLocalFileIsReportedOnce()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deep.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One level too deep and never closed; the depth bound has to be reported rather than the
    // missing end tags.
    file.write(QByteArray("<x>").repeated(GXmlBounds::MaxXmlDepth + 1));
    file.close();
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    QDomDocument dom;
    // The results are kept and checked only after the old handler is back: a failing QVERIFY
    // returns at once and would leave recordWarning installed.
    const bool first = GXmlBounds::loadLocalXmlFile(dom, path, false);
    const bool second = GXmlBounds::loadLocalXmlFile(dom, path, false);
    const bool missing = GXmlBounds::loadLocalXmlFile(dom, folder.filePath(QStringLiteral("missing.xml")), false);
    qInstallMessageHandler(previous);
    QVERIFY(!first && !second && !missing);
    // Two refusals and one missing file give a single warning. The oversized file refused in an
    // earlier slot must not use up this report.
    QCOMPARE(g_warnings.size(), 1);
    QVERIFY(g_warnings.first().contains(QDir::toNativeSeparators(path)));
    QVERIFY(g_warnings.first().contains(GXmlBounds::tooDeepMessage()));
}

QTEST_GUILESS_MAIN(tst_GflXmlBounds)
#include "tst_GflXmlBounds.moc"
