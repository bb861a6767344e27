// The bounds on outside XML: the checks themselves, and every reader of the core library that takes
// server or file text, at the bound (read) and past it (refused without a crash).
#include "Mantlelib/Fields/DynamicList.h"
#include "Mantlelib/Fields/Flow.h"
#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "Mantlelib/Records/LocationInfo.h"
#include "Mantlelib/TestSupport/BoundaryXml.h"
#include "Mantlelib/Xml/XmlBounds.h"

#include <QDomDocument>
#include <QtTest>

#include <functional>
#include <memory>

using namespace QVCore;
using MantlelibTest::elementWithAttributes;
using MantlelibTest::nestedElements;

namespace {

// A reader of one form of text: reads its own elements (levels of them), after the prolog, with
// content inside the innermost; true when it took the text.
struct BoundedReader
{
    int levels;
    std::function<bool(const QString& prolog, const QString& content)> read;
};

bool readMetadataFields(const QString& prolog, const QString& content)
{
    return MetadataFields(prolog + QStringLiteral("<ValueDescription Type=\"metadatafields\"><F>%1</F></ValueDescription>").arg(content))
        .isValid();
}

bool readFlowObject(const QString& prolog, const QString& content)
{
    const std::unique_ptr<Flow> flow(Flow::createEmptyFlow(QString()));
    const std::unique_ptr<FlowObject> object(
        flow->createFromXml(prolog + QStringLiteral("<Object><Fields><F>%1</F></Fields></Object>").arg(content)));
    return object->isValid();
}

bool readScriptExpression(const QString& prolog, const QString& content)
{
    const QString value = prolog + QStringLiteral("<ValueDescription Type=\"scriptexp\"><Value>%1</Value></ValueDescription>").arg(content);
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
    return DBRequestInfo(prolog + QStringLiteral("<DBRequest Connection=\"c\">%1</DBRequest>").arg(content)).connection
        == QStringLiteral("c");
}

} // namespace

Q_DECLARE_METATYPE(BoundedReader)

class tst_XmlBounds : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data();
    void bounds();
    void attributesInBytes();
    void boundedDomContent();
    void readersRefuseWhatIsPastTheBounds_data();
    void readersRefuseWhatIsPastTheBounds();
};

void tst_XmlBounds::bounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exceeds");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("nested at the bound") << nestedElements(MaxXmlDepth) << false;
    QTest::newRow("nested one past the bound") << nestedElements(MaxXmlDepth + 1) << true;
    QTest::newRow("nested 100,000 levels") << nestedElements(100000) << true;
    QTest::newRow("deep but broken off first") << QStringLiteral("<a><b></a>") + nestedElements(MaxXmlDepth + 1) << false;
    QTest::newRow("deep and never closed") << QStringLiteral("<a>").repeated(MaxXmlDepth + 1) << true;
    QTest::newRow("deep through an entity")
        << QStringLiteral("<!DOCTYPE a [<!ENTITY d \"%1\">]><a>&d;</a>").arg(nestedElements(MaxXmlDepth)) << true;
    QTest::newRow("wide, not deep") << QStringLiteral("<r>%1</r>").arg(QStringLiteral("<a/>").repeated(100000)) << false;
    QTest::newRow("attributes at the bound") << elementWithAttributes(MaxXmlAttributes) << false;
    QTest::newRow("attributes one past the bound") << elementWithAttributes(MaxXmlAttributes + 1) << true;
    QTest::newRow("100,000 attributes") << elementWithAttributes(100000) << true;
    QTest::newRow("many elements at the bound")
        << QStringLiteral("<r>%1</r>").arg(elementWithAttributes(MaxXmlAttributes).repeated(100)) << false;
    QTest::newRow("values holding '>' and '='")
        << QStringLiteral("<r>%1</r>").arg(QStringLiteral("<e a=\">=\" b='=>'/>").repeated(MaxXmlAttributes)) << false;
    QTest::newRow("'=' in text, comments, CDATA and instructions")
        << QStringLiteral("<r>%1<!--%1--><![CDATA[<x %1>]]><?p %1?></r>").arg(QStringLiteral("a=").repeated(1000))
        << false;
    QTest::newRow("past the bound after a quote in the document type's comment")
        << QStringLiteral("<!DOCTYPE e [<!-- ' --><!ATTLIST e x CDATA \"]>\">]>") + elementWithAttributes(MaxXmlAttributes + 1)
        << true;
    QTest::newRow("document type without entities") << QStringLiteral("<!DOCTYPE a [<!ELEMENT a ANY>]><a/>") << false;
    QTest::newRow("entity declared") << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << true;
    QTest::newRow("entity declared, never referenced") << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a/>") << true;
    QTest::newRow("parameter entity declared") << QStringLiteral("<!DOCTYPE a [<!ENTITY % p \"x\">]><a/>") << true;
    QTest::newRow("past the bound in an end tag") << QStringLiteral("<e></e ") + QStringLiteral("a=\"\" ").repeated(300)
                                                          + QStringLiteral(">")
                                                  << true;
}

void tst_XmlBounds::bounds()
{
    QFETCH(QString, text);
    QFETCH(bool, exceeds);
    QCOMPARE(exceedsXmlBounds(text), exceeds);
}

// The attribute bound is found in UTF-8 bytes as in text.
void tst_XmlBounds::attributesInBytes()
{
    QVERIFY(!hasElementWithTooManyAttributes(elementWithAttributes(MaxXmlAttributes).toUtf8()));
    QVERIFY(hasElementWithTooManyAttributes(
        (QStringLiteral("<r t=\"Grüße\">") + elementWithAttributes(MaxXmlAttributes + 1) + QStringLiteral("</r>")).toUtf8()));
}

void tst_XmlBounds::boundedDomContent()
{
    QDomDocument document;
    QString error;
    QVERIFY(setBoundedContent(document, nestedElements(MaxXmlDepth), false, &error));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("a"));
    QVERIFY(!setBoundedContent(document, nestedElements(100000), false, &error));
    QCOMPARE(error, tooDeepMessage());
    QVERIFY(document.documentElement().isNull());
    QVERIFY(!setBoundedContent(document, elementWithAttributes(100000), false, &error));
    QCOMPARE(error, tooManyAttributesMessage());
    QVERIFY(!setBoundedContent(document, QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"), false, &error));
    QCOMPARE(error, declaresEntitiesMessage());
    QVERIFY(!setBoundedContent(document, QStringLiteral("<a>"), false, &error));
    QVERIFY(!error.isEmpty());
}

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

void tst_XmlBounds::readersRefuseWhatIsPastTheBounds()
{
    QFETCH(BoundedReader, reader);
    const auto read = [&reader](const QString& content) { return reader.read(QString(), content); };
    QVERIFY(read(nestedElements(MaxXmlDepth - reader.levels, QStringLiteral("x"))));
    QVERIFY(!read(nestedElements(MaxXmlDepth - reader.levels + 1, QStringLiteral("x"))));
    QVERIFY(!read(nestedElements(100000)));
    QVERIFY(read(elementWithAttributes(MaxXmlAttributes)));
    QVERIFY(!read(elementWithAttributes(MaxXmlAttributes + 1)));
    QVERIFY(!reader.read(QStringLiteral("<!DOCTYPE r [<!ENTITY e \"x\">]>"), QStringLiteral("&e;")));
}

QTEST_GUILESS_MAIN(tst_XmlBounds)
#include "tst_XmlBounds.moc"
