// The bounds on outside XML in every reader of the core library that takes server or file text: at
// the bound (read) and past it (refused without a crash).
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Foundation/TestSupport/BoundaryXml.h"
#include "Mantlelib/Fields/DynamicList.h"
#include "Mantlelib/Fields/Flow.h"
#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "Mantlelib/Records/LocationInfo.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace QVCore;
using namespace GXmlBounds;
using FoundationTest::elementWithAttributes;
using FoundationTest::nestedElements;

namespace {

// A reader of one form of text: reads its own elements (levels of them), after the prolog, with
// content inside the innermost; true when it took the text.
struct BoundedReader
{
    // The test subtracts this from the depth bound, so it has to match the number of elements the
    // reader wraps around the content.
    int levels;
    std::function<bool(const QString& prolog, const QString& content)> read;
};

// The content sits inside ValueDescription and F, hence two levels. The arg call applies to the
// literal alone, so the prolog is put in front unchanged.
bool readMetadataFields(const QString& prolog, const QString& content)
{
    return MetadataFields(prolog + QStringLiteral("<ValueDescription Type=\"metadatafields\"><F>%1</F></ValueDescription>").arg(content))
        .isValid();
}

bool readFlowObject(const QString& prolog, const QString& content)
{
    // The flow is declared before the object, so it is destroyed after it and outlives the object
    // made from it.
    const std::unique_ptr<Flow> flow(Flow::createEmptyFlow(QString()));
    const std::unique_ptr<FlowObject> object(
        flow->createFromXml(prolog + QStringLiteral("<Object><Fields><F>%1</F></Fields></Object>").arg(content)));
    return object->isValid();
}

bool readScriptExpression(const QString& prolog, const QString& content)
{
    const QString value = prolog + QStringLiteral("<ValueDescription Type=\"scriptexp\"><Value>%1</Value></ValueDescription>").arg(content);
    // Text that is refused comes back unchanged, so any other result means that the expression was
    // read.
    return FlowObjectField::GetScriptExpressionBody(value) != value;
}

bool readDynamicList(const QString& prolog, const QString& content)
{
    return DynamicList(prolog + QStringLiteral("<ValueDescription Type=\"dynamiclist\"><DynamicValues Editor=\"e\">%1"
                                      "</DynamicValues></ValueDescription>")
                           .arg(content))
        .IsValid();
}

bool readLocationInfo(const QString& prolog, const QString& content)
{
    return LocationInfo(prolog + QStringLiteral("<LocationInfo LocationPath=\"/p\">%1</LocationInfo>").arg(content)).IsValidInfo();
}

bool readDatabaseQuery(const QString& prolog, const QString& content)
{
    // The connection is an attribute of the root element, so it is filled only when the document
    // as a whole was accepted.
    return DBRequestInfo(prolog + QStringLiteral("<DBRequest Connection=\"c\">%1</DBRequest>").arg(content)).connection
        == QStringLiteral("c");
}

} // namespace

// Lets the struct serve as a column type of the test data. It stands outside the unnamed namespace
// because the macro specialises a Qt template in the global one.
Q_DECLARE_METATYPE(BoundedReader)

class tst_XmlBounds : public QObject
{
    Q_OBJECT

private slots:
    void readersRefuseWhatIsPastTheBounds_data();
    void readersRefuseWhatIsPastTheBounds();
};

void tst_XmlBounds::readersRefuseWhatIsPastTheBounds_data()
{
    QTest::addColumn<BoundedReader>("reader");
    QTest::newRow("metadata fields") << BoundedReader{2, readMetadataFields};
    QTest::newRow("flow object") << BoundedReader{3, readFlowObject};
    QTest::newRow("script expression") << BoundedReader{2, readScriptExpression};
    QTest::newRow("dynamic list") << BoundedReader{2, readDynamicList};
    QTest::newRow("location info") << BoundedReader{1, readLocationInfo};
    QTest::newRow("database query") << BoundedReader{1, readDatabaseQuery};
}

// Puts the same limits to each reader: depth, number of attributes on one element, and entity
// declarations.
void tst_XmlBounds::readersRefuseWhatIsPastTheBounds()
{
    QFETCH(BoundedReader, reader);
    const auto read = [&reader](const QString& content) { return reader.read(QString(), content); };
    // Own levels and nested ones add up to the bound exactly: a flow object has 3 of its own, so
    // MaxXmlDepth - 3 are added. One more in the next check has to be refused.
    QVERIFY(read(nestedElements(MaxXmlDepth - reader.levels, QStringLiteral("x"))));
    QVERIFY(!read(nestedElements(MaxXmlDepth - reader.levels + 1, QStringLiteral("x"))));
    QVERIFY(!read(nestedElements(100000)));
    // The pair of attribute checks shows that the bound itself is still allowed and that only the
    // next attribute is too many.
    QVERIFY(read(elementWithAttributes(MaxXmlAttributes)));
    QVERIFY(!read(elementWithAttributes(MaxXmlAttributes + 1)));
    // A document type has to stand before the root element, which is why the readers take a prolog
    // apart from the content. The entity here is both declared and used.
    QVERIFY(!reader.read(QStringLiteral("<!DOCTYPE r [<!ENTITY e \"x\">]>"), QStringLiteral("&e;")));
}

QTEST_GUILESS_MAIN(tst_XmlBounds)
#include "tst_XmlBounds.moc"
