// The nesting bound on outside XML: the check itself, and every reader of the core library that
// takes server or file text, at the bound (read) and past it (refused without a crash).
#include "Mantlelib/Fields/DynamicList.h"
#include "Mantlelib/Fields/Flow.h"
#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "Mantlelib/Records/LocationInfo.h"
#include "Mantlelib/TestSupport/NestedXml.h"
#include "Mantlelib/Xml/XmlDepth.h"

#include <QDomDocument>
#include <QtTest>

#include <functional>
#include <memory>

using namespace QVCore;
using MantlelibTest::nestedElements;

namespace {

// Reads a text whose elements nest exactly depth levels; true when the reader took it.
using DepthReader = std::function<bool(int depth)>;

// The deepest document of each reader: its own elements, with nested elements inside the innermost.
bool readMetadataFields(int depth)
{
    // Two of the levels are ValueDescription and F, so depth - 2 nested elements bring the whole
    // document to exactly depth. The other readers subtract their own levels in the same way.
    return MetadataFields(QStringLiteral("<ValueDescription Type=\"metadatafields\"><F>%1</F></ValueDescription>")
                              .arg(nestedElements(depth - 2)))
        .isValid();
}

bool readFlowObject(int depth)
{
    // Reverse order of destruction frees the object first and the flow it was made from
    // afterwards.
    const std::unique_ptr<Flow> flow(Flow::createEmptyFlow(QString()));
    const std::unique_ptr<FlowObject> object(
        flow->createFromXml(QStringLiteral("<Object><Fields><F>%1</F></Fields></Object>").arg(nestedElements(depth - 3))));
    return object->isValid();
}

bool readScriptExpression(int depth)
{
    const QString value = QStringLiteral("<ValueDescription Type=\"scriptexp\"><Value>%1</Value></ValueDescription>")
                              .arg(nestedElements(depth - 2, QStringLiteral("x")));
    // The innermost text has to come back alone, without the tags around it, so this also checks
    // what was read and not just that something was.
    return FlowObjectField::GetScriptExpressionBody(value) == QStringLiteral("x");
}

bool readDynamicList(int depth)
{
    return DynamicList(QStringLiteral("<ValueDescription Type=\"dynamiclist\"><DynamicValues Editor=\"e\">%1"
                                      "</DynamicValues></ValueDescription>")
                           .arg(nestedElements(depth - 2)))
        .IsValid();
}

bool readLocationInfo(int depth)
{
    return LocationInfo(QStringLiteral("<LocationInfo LocationPath=\"/p\">%1</LocationInfo>").arg(nestedElements(depth - 1)))
        .IsValidInfo();
}

bool readDatabaseQuery(int depth)
{
    return DBRequestInfo(QStringLiteral("<DBRequest Connection=\"c\">%1</DBRequest>").arg(nestedElements(depth - 1)))
               .connection
        == QStringLiteral("c");
}

} // namespace

// Needed for a std::function to be a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(DepthReader)

class tst_XmlDepth : public QObject
{
    Q_OBJECT

private slots:
    void nestsTooDeep_data();
    void nestsTooDeep();
    void boundedDomContent();
    void readersRefuseWhatNestsTooDeep_data();
    void readersRefuseWhatNestsTooDeep();
};

// Tests the check by itself, on text that is not always well formed.
void tst_XmlDepth::nestsTooDeep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooDeep");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("at the bound") << nestedElements(MaxXmlDepth) << false;
    QTest::newRow("one past the bound") << nestedElements(MaxXmlDepth + 1) << true;
    QTest::newRow("100,000 levels") << nestedElements(100000) << true;
    // The end tag that does not match stops the check before it reaches the deep part, so the
    // answer is false. Such text is left for the parser to refuse as malformed.
    QTest::newRow("deep but broken off first") << QStringLiteral("<a><b></a>") + nestedElements(MaxXmlDepth + 1) << false;
    // Depth counts from the start tags, so the bound is passed without any end tag being seen.
    QTest::newRow("deep and never closed") << QStringLiteral("<a>").repeated(MaxXmlDepth + 1) << true;
    // The siblings are all on the second level: the number of elements does not matter, only how
    // far they nest.
    QTest::newRow("wide, not deep") << QStringLiteral("<r>%1</r>").arg(QStringLiteral("<a/>").repeated(100000)) << false;
}

void tst_XmlDepth::nestsTooDeep()
{
    QFETCH(QString, text);
    QFETCH(bool, tooDeep);
    // The qualification is needed because the slot of the same name hides the function inside this
    // class.
    QCOMPARE(QVCore::nestsTooDeep(text), tooDeep);
}

void tst_XmlDepth::boundedDomContent()
{
    QDomDocument document;
    QString error;
    QVERIFY(setBoundedContent(document, nestedElements(MaxXmlDepth), false, &error));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("a"));
    // The document still holds the tree from the call before. Refusal has to give the message for
    // depth and leave the document without a root element, so no old content can be taken for the
    // new text.
    QVERIFY(!setBoundedContent(document, nestedElements(100000), false, &error));
    QCOMPARE(error, tooDeepMessage());
    QVERIFY(document.documentElement().isNull());
    // An ordinary parse error is reported through the same return value and error string as
    // excessive depth.
    QVERIFY(!setBoundedContent(document, QStringLiteral("<a>"), false, &error));
    QVERIFY(!error.isEmpty());
}

void tst_XmlDepth::readersRefuseWhatNestsTooDeep_data()
{
    QTest::addColumn<DepthReader>("read");
    // The element type is spelt out so that the plain functions convert to DepthReader, the type
    // that the column was declared with.
    const QList<QPair<const char*, DepthReader>> readers = {
        {"metadata fields", readMetadataFields}, {"flow object", readFlowObject},
        {"script expression", readScriptExpression}, {"dynamic list", readDynamicList},
        {"location info", readLocationInfo}, {"database query", readDatabaseQuery}};
    for (const auto& [name, reader] : readers)
        QTest::newRow(name) << reader;
}

// Each reader is called at the bound, one past it and far past it. The first call shows that the
// limit does not cut off allowed text, the second that it starts at the very next level.
void tst_XmlDepth::readersRefuseWhatNestsTooDeep()
{
    QFETCH(DepthReader, read);
    QVERIFY(read(MaxXmlDepth));
    QVERIFY(!read(MaxXmlDepth + 1));
    // A reader that recursed once per level could exhaust the stack here, which would end the
    // whole test program and not just fail this row.
    QVERIFY(!read(100000));
}

// The tests need only the core application object, so no display is required to run them.
QTEST_GUILESS_MAIN(tst_XmlDepth)
#include "tst_XmlDepth.moc"
