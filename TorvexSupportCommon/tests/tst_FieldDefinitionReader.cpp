// Reading property definitions in their two forms (metadata fields, Mantlelib's flow objects) and
// writing the metadata-field form back.
#include "PropertyTestSupport.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Foundation/TestSupport/BoundaryXml.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "TorvexSupportCommon/Properties/FlowObjectDefinitions.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"
#include "tests/GuiTestSupport/TableTranslator.h"

#include <QCoreApplication>
#include <QTest>

using TorvexSupportCommon::FieldDefinition;
using TorvexSupportCommon::metadataFieldsToXml;
using TorvexSupportCommon::parseMetadataFields;

namespace {

// Every attribute set, the flags "Yes".
const char kFullField[] = R"(<ValueDescription Type="metadatafields">
 <Priority LocalizedTagName="Priority" Default="Normal" Editor="inline;hidden" Dependency="Customer"
           Dependencyvalue="ACME;Beta" DependencyCondition="Not-equals" Type="enum:Low;Normal;High"
           Subtype="inline" Tooltip="How soon" Format="[A-Z].*" ReadOnly="Yes" RememberLastValue="Yes"
           ValueIsRequired="Yes" DisplayField="Yes" ObjectId="SP1">High &amp; soon</Priority>
</ValueDescription>)";

// The definition that kFullField has to read as. The value is unescaped, so "High &amp; soon" in
// the XML is "High & soon" here. DisplayField and ObjectId of the sample set nothing here. A new
// member of FieldDefinition needs a value in both places, or reading it stays untested.
FieldDefinition fullDefinition()
{
    FieldDefinition d;
    d.tagName = QStringLiteral("Priority");
    d.localizedName = QStringLiteral("Priority");
    d.value = QStringLiteral("High & soon");
    d.defaultValue = QStringLiteral("Normal");
    d.editorList = QStringLiteral("inline;hidden");
    d.dependency = QStringLiteral("Customer");
    d.dependencyValue = QStringLiteral("ACME;Beta");
    d.dependencyCondition = QStringLiteral("Not-equals");
    d.editorType = QStringLiteral("enum:Low;Normal;High");
    d.subtype = QStringLiteral("inline");
    d.toolTip = QStringLiteral("How soon");
    d.format = QStringLiteral("[A-Z].*");
    d.readOnly = true;
    d.rememberLastValue = true;
    d.valueIsRequired = true;
    return d;
}

// A text field whose tool tip is written out, as reading gives it back.
FieldDefinition textField(const QString& tag, const QString& value)
{
    FieldDefinition d = PropertyTest::inlineField(tag, QStringLiteral("string"), value);
    // An empty tool tip is read back as the label, so a definition without one would not compare
    // equal after a round trip.
    d.toolTip = tag;
    return d;
}

// Wraps field elements in the smallest object document the tests use. The text goes in as raw XML,
// so a caller escapes markup characters itself, and may pass several elements in a row.
QString object(const QString& fields)
{
    return QStringLiteral("<Object LocalizedTagName=\"Test\"><Fields>") + fields + QStringLiteral("</Fields></Object>");
}

// Makes an object from XML through a flow that lives only for this call. The returned object
// therefore outlives the flow that created it, and the callers ask it only for its fields.
// Ownership of the raw pointer from createFromXml goes to the caller.
std::unique_ptr<QVCore::FlowObject> readObject(const QString& text)
{
    const std::unique_ptr<QVCore::Flow> flow(QVCore::Flow::createEmptyFlow(QString()));
    return std::unique_ptr<QVCore::FlowObject>(flow->createFromXml(text));
}

} // namespace

// QtTest runs the private slots in the order they are declared, and runs a slot once for each row
// of the slot with the same name plus "_data". The tests share no members; the one process-wide
// thing touched is the translator, which its test removes again.
class tst_FieldDefinitionReader : public QObject
{
    Q_OBJECT

private slots:
    void metadataFieldReadsEveryAttribute();
    void missingAttributesReadEmptyAndFlagsNeedExactYes();
    void textsThatAreNoMetadataFieldsGiveNothing_data();
    void textsThatAreNoMetadataFieldsGiveNothing();
    void fieldsKeepDocumentOrder();
    void valueHoldingMarkupIsKeptAsMarkup();
    void emptyToolTipBecomesTheTranslatedLabel();
    void writerRoundTrips_data();
    void writerRoundTrips();
    void writerSetsAttributesAsSpecified();
    void writerLeavesOutTagsThatAreNoXmlNames();
    void mantlelibReadsWhatTheWriterWrites();
    void objectFieldReadsAttributesAndSubtype();
    void objectFormNeverRemembersOrRequires();
    void unreadableObjectGivesNoDefinitions();
    void templatesReadFromResources();
};

// Compares whole definitions instead of single members, so an attribute read into the wrong member
// fails as surely as one that is not read.
void tst_FieldDefinitionReader::metadataFieldReadsEveryAttribute()
{
    const QList<FieldDefinition> definitions = parseMetadataFields(QString::fromUtf8(kFullField));
    // A failed QCOMPARE returns from the test, which keeps first() from being called on an empty
    // list.
    QCOMPARE(definitions.size(), 1);
    QCOMPARE(definitions.first(), fullDefinition());
}

// Each flag misses "Yes" in another way: "yes" in lower case, "YES" in upper case and " Yes" with
// a leading space. None may be trimmed or folded into a match, so the three flags stay false.
void tst_FieldDefinitionReader::missingAttributesReadEmptyAndFlagsNeedExactYes()
{
    const QList<FieldDefinition> definitions = parseMetadataFields(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><A Tooltip=\"t\" ReadOnly=\"yes\" RememberLastValue=\"YES\" "
        "ValueIsRequired=\" Yes\"/></ValueDescription>"));
    QCOMPARE(definitions.size(), 1);
    // Only the tag name and the tool tip are set; the other members keep their defaults, which is
    // what an absent attribute has to read as.
    FieldDefinition expected;
    expected.tagName = QStringLiteral("A");
    expected.toolTip = QStringLiteral("t");
    QCOMPARE(definitions.first(), expected);
}

// Rows of texts that must give an empty list. Where a row is about one fault, the rest of its
// document is kept right, so that it fails for that reason and not for another.
void tst_FieldDefinitionReader::textsThatAreNoMetadataFieldsGiveNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("no XML") << QStringLiteral("Customer=ACME");
    QTest::newRow("not well-formed") << QStringLiteral("<ValueDescription Type=\"metadatafields\"><A>x</B>");
    // The field itself is complete and only the root's end tag is absent. A reader that collects
    // fields as it goes must drop them when the error comes later.
    QTest::newRow("truncated") << QStringLiteral("<ValueDescription Type=\"metadatafields\"><A Editor=\"inline\">x</A>");
    QTest::newRow("another root") << QStringLiteral("<Fields Type=\"metadatafields\"><A Editor=\"inline\"/></Fields>");
    QTest::newRow("another type") << QStringLiteral("<ValueDescription Type=\"dynamiclist\"><A Editor=\"inline\"/></ValueDescription>");
    // The type is compared case-sensitively: "MetadataFields" is not "metadatafields".
    QTest::newRow("type in other case") << QStringLiteral("<ValueDescription Type=\"MetadataFields\"><A/></ValueDescription>");
    QTest::newRow("no type") << QStringLiteral("<ValueDescription><A Editor=\"inline\"/></ValueDescription>");
    QTest::newRow("undeclared prefix") << QStringLiteral("<ValueDescription Type=\"metadatafields\"><x:A/></ValueDescription>");
    // One level over the limit: the root and A take two levels, and MaxXmlDepth - 1 nested
    // elements below them reach MaxXmlDepth + 1. A change to how depth is counted shows here
    // first.
    QTest::newRow("value nested too deep")
        << QStringLiteral("<ValueDescription Type=\"metadatafields\"><A>%1</A></ValueDescription>")
               .arg(FoundationTest::nestedElements(GXmlBounds::MaxXmlDepth - 1));
    // Deep enough that a reader recursing once per level without a bound could run out of stack,
    // so this row also checks that the call returns.
    QTest::newRow("100,000 levels") << FoundationTest::nestedElements(100000);
    QTest::newRow("field with 100,000 attributes")
        << QStringLiteral("<ValueDescription Type=\"metadatafields\">%1</ValueDescription>")
               .arg(FoundationTest::elementWithAttributes(100000));
    // Entities b, c and d each repeat the one before, so the short reference to d grows by a large
    // factor at three stages. Root, type and field are right, which leaves the entities as the
    // reason to give nothing.
    QTest::newRow("entity bomb")
        << QStringLiteral("<!DOCTYPE v [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                          "<ValueDescription Type=\"metadatafields\"><A Editor=\"inline\">&d;</A></ValueDescription>");
}

// The reader reports a refused text as an empty list. A caller cannot tell that from a readable
// set without fields, which the row "none" of writerRoundTrips also reads as empty.
void tst_FieldDefinitionReader::textsThatAreNoMetadataFieldsGiveNothing()
{
    QFETCH(QString, text);
    QVERIFY(parseMetadataFields(text).isEmpty());
}

// The tags come as C, A, B so that neither sorting nor a map keyed by tag could pass. The line
// breaks and the comment between the elements must not turn into definitions or shift the
// positions.
void tst_FieldDefinitionReader::fieldsKeepDocumentOrder()
{
    const QList<FieldDefinition> definitions = parseMetadataFields(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\">\n <C/>\n <!-- note -->\n <A>a</A>\n <B>b</B>\n</ValueDescription>"));
    QStringList tags;
    for (const FieldDefinition& definition : definitions)
        tags.append(definition.tagName);
    QCOMPARE(tags, (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(definitions.at(1).value, QStringLiteral("a"));
}

// A value with child elements comes back as its inner XML, start tags and attributes included,
// instead of as joined text.
void tst_FieldDefinitionReader::valueHoldingMarkupIsKeptAsMarkup()
{
    const QList<FieldDefinition> definitions = parseMetadataFields(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><A>x<b k=\"1\">y &amp; z</b></A></ValueDescription>"));
    QCOMPARE(definitions.size(), 1);
    // The entity stays "&amp;" because the value is markup here. In a value of plain text it is
    // resolved, as in "High & soon" of fullDefinition.
    QCOMPARE(definitions.first().value, QStringLiteral("x<b k=\"1\">y &amp; z</b>"));
}

// Covers both forms: the metadata field has an empty Tooltip, the object field has no Tooltip at
// all. In each case the label "Customer" is looked up in the context PropertyTagName and gives
// "Kunde", while a tool tip that is present stays as it is.
void tst_FieldDefinitionReader::emptyToolTipBecomesTheTranslatedLabel()
{
    GuiTest::TableTranslator translator;
    translator.add(QStringLiteral("PropertyTagName"), QStringLiteral("Customer"), QStringLiteral("Kunde"));
    QCoreApplication::installTranslator(&translator);

    const QList<FieldDefinition> metadata = parseMetadataFields(QStringLiteral(
        "<ValueDescription Type=\"metadatafields\"><C LocalizedTagName=\"Customer\" Tooltip=\"\"/>"
        "<D LocalizedTagName=\"Customer\" Tooltip=\"Who\"/></ValueDescription>"));
    const auto flowObject = readObject(object(QStringLiteral("<C LocalizedTagName=\"Customer\"/>")));
    const QList<FieldDefinition> objectForm = TorvexSupportCommon::fieldDefinitionsOf(*flowObject);
    // Removed before the first check, so the comparisons also show that the label is translated
    // while reading. Tool tips looked up later, on access, would no longer find "Kunde".
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(metadata.at(0).toolTip, QStringLiteral("Kunde"));
    QCOMPARE(metadata.at(1).toolTip, QStringLiteral("Who"));
    QCOMPARE(objectForm.at(0).toolTip, QStringLiteral("Kunde"));
}

// Rows of definitions that must survive writing and reading unchanged. They are built with
// textField where possible, since its tool tip is filled in and so is not replaced on reading.
void tst_FieldDefinitionReader::writerRoundTrips_data()
{
    QTest::addColumn<QList<FieldDefinition>>("definitions");
    QTest::newRow("none") << QList<FieldDefinition>();
    QTest::newRow("every attribute") << QList<FieldDefinition>{fullDefinition()};
    // The condition is left empty on purpose: it has to come back empty and not as a default such
    // as "Equals".
    FieldDefinition dependent = textField(QStringLiteral("Region"), QStringLiteral("North"));
    dependent.dependency = QStringLiteral("Customer");
    dependent.dependencyValue = QStringLiteral("ACME");
    QTest::newRow("dependency, empty condition")
        << QList<FieldDefinition>{textField(QStringLiteral("Customer"), QStringLiteral("ACME")), dependent};
    // An XML parser turns a literal "\r\n" into "\n", so the carriage return in "Lines" survives
    // only if it is written as a character reference. The same row guards the leading and trailing
    // spaces of a value against trimming.
    QTest::newRow("texts that need escaping")
        << QList<FieldDefinition>{textField(QStringLiteral("Note"), QStringLiteral("a < b & \"c\" > 'd'")),
                                  textField(QStringLiteral("Lines"), QStringLiteral("first\nsecond\r\n  third  ")),
                                  textField(QStringLiteral("Markup"), QStringLiteral("<b>bold</b>")),
                                  textField(QStringLiteral("Unicode"), QString::fromUtf8("\u00e9t\u00e9 \u4e2d"))};
    FieldDefinition quoted = textField(QStringLiteral("Quoted"), QString());
    // A literal line break in an attribute is read as a space, so the writer has to write it as a
    // reference. The quotes would otherwise end the attribute early.
    quoted.localizedName = QStringLiteral("Say \"hi\"\n& <go>");
    quoted.format = QStringLiteral("^\\d{2}<\\t>$");
    QTest::newRow("attributes that need escaping") << QList<FieldDefinition>{quoted};
}

void tst_FieldDefinitionReader::writerRoundTrips()
{
    QFETCH(QList<FieldDefinition>, definitions);
    const QString text = metadataFieldsToXml(definitions);
    // The text is a bare element without an XML declaration, whatever the list holds, even when it
    // is empty.
    QVERIFY(!text.startsWith(QStringLiteral("<?xml")));
    QCOMPARE(parseMetadataFields(text), definitions);
}

// Checks the written text itself, which a round trip cannot: an attribute left out and one written
// empty can read the same. Customer depends on nothing, Region depends on Customer.
void tst_FieldDefinitionReader::writerSetsAttributesAsSpecified()
{
    FieldDefinition plain = textField(QStringLiteral("Customer"), QStringLiteral("ACME"));
    FieldDefinition dependent = textField(QStringLiteral("Region"), QString());
    dependent.dependency = QStringLiteral("Customer");
    const QString text = metadataFieldsToXml({plain, dependent});

    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("<ValueDescription Type=\"metadatafields\">"));
    QVERIFY(text.contains(QStringLiteral("\n <Customer ")));
    const QString customer = text.section(QLatin1Char('\n'), 1, 1);
    const QString region = text.section(QLatin1Char('\n'), 2, 2);
    // These are written for every field, and flags that are off are spelled out as "No". The match
    // is a case-sensitive search, so "Type" is not satisfied by "Subtype".
    for (const char* attribute : {"LocalizedTagName", "Editor", "Type", "Subtype", "Default", "Tooltip", "Format",
                                  "ReadOnly=\"No\"", "RememberLastValue=\"No\"", "ValueIsRequired=\"No\""}) {
        QVERIFY2(customer.contains(QLatin1String(attribute)), attribute);
        QVERIFY2(region.contains(QLatin1String(attribute)), attribute);
    }
    // The three go out together or not at all. Region sets only the dependency, yet its value and
    // condition are expected too, as empty attributes. The "=" keeps "Dependency=" from matching
    // inside "DependencyCondition=".
    for (const char* attribute : {"Dependency=", "Dependencyvalue=", "DependencyCondition="}) {
        QVERIFY2(!customer.contains(QLatin1String(attribute)), attribute);
        QVERIFY2(region.contains(QLatin1String(attribute)), attribute);
    }
    QVERIFY(customer.endsWith(QStringLiteral(">ACME</Customer>")));
}

// One tag that cannot be an element name would make the whole text unreadable and lose the good
// fields with it. The writer therefore skips such a field: "1st" starts with a digit, "a b" has a
// space, "x:y" would need a declared prefix, and the others are empty or markup.
void tst_FieldDefinitionReader::writerLeavesOutTagsThatAreNoXmlNames()
{
    const QList<FieldDefinition> written = parseMetadataFields(metadataFieldsToXml(
        {textField(QStringLiteral("1st"), {}), textField(QStringLiteral("a b"), {}), textField(QStringLiteral("x:y"), {}),
         textField(QString(), {}), textField(QStringLiteral("<A>"), {}), textField(QStringLiteral("Good"), {})}));
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first().tagName, QStringLiteral("Good"));
}

// Checks the writer against a second reader, so that a mistake shared by metadataFieldsToXml and
// parseMetadataFields cannot hide in the round trip. The last check goes back through Mantlelib's
// own writer.
void tst_FieldDefinitionReader::mantlelibReadsWhatTheWriterWrites()
{
    FieldDefinition customer = textField(QStringLiteral("Customer"), QStringLiteral("ACME & <Sons>"));
    customer.valueIsRequired = true;
    // The set must accept the text as a whole before single fields are asked for; at() needs the
    // two entries that the size check below confirms.
    const MetadataFields set(metadataFieldsToXml({customer, fullDefinition()}));
    QVERIFY(set.isValid());
    const QList<QVCore::FlowObjectField> fields = set.getFields();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields.at(0).getName(), QStringLiteral("Customer"));
    QCOMPARE(fields.at(0).getValue(), QStringLiteral("ACME & <Sons>"));
    QCOMPARE(fields.at(0).getProperty(QStringLiteral("ValueIsRequired")), QStringLiteral("Yes"));
    QCOMPARE(fields.at(1).getName(), QStringLiteral("Priority"));
    QCOMPARE(fields.at(1).getProperty(QStringLiteral("Dependencyvalue")), QStringLiteral("ACME;Beta"));
    QCOMPARE(fields.at(1).getProperty(QStringLiteral("Format")), QStringLiteral("[A-Z].*"));
    QCOMPARE(fields.at(1).getSubType(), QStringLiteral("inline"));
    // And the other way round: what Mantlelib writes reads as it was written.
    QCOMPARE(parseMetadataFields(set.toXmlString()), (QList<FieldDefinition>{customer, fullDefinition()}));
}

// Server fills the attributes the object form reads and has no Subtype; Port has a Subtype that
// differs from its first editor. Together they show both ways the subtype is found.
void tst_FieldDefinitionReader::objectFieldReadsAttributesAndSubtype()
{
    const auto flowObject = readObject(object(QStringLiteral(
        "<Server LocalizedTagName=\"Server\" Type=\"string\" Editor=\"askplugin;inline\" Default=\"localhost\" "
        "Tooltip=\"Where\" Format=\"\\w+\" ReadOnly=\"Yes\" Dependency=\"Mode\" Dependencyvalue=\"Remote\" "
        "DependencyCondition=\"Equals\">db1</Server>"
        "<Port LocalizedTagName=\"Port\" Type=\"number\" Editor=\"inline;sltextwithvar\" Subtype=\"sltextwithvar\">5432</Port>")));
    const QList<FieldDefinition> definitions = TorvexSupportCommon::fieldDefinitionsOf(*flowObject);
    QCOMPARE(definitions.size(), 2);
    FieldDefinition server;
    server.tagName = QStringLiteral("Server");
    server.localizedName = QStringLiteral("Server");
    server.value = QStringLiteral("db1");
    server.defaultValue = QStringLiteral("localhost");
    server.editorList = QStringLiteral("askplugin;inline");
    server.dependency = QStringLiteral("Mode");
    server.dependencyValue = QStringLiteral("Remote");
    server.dependencyCondition = QStringLiteral("Equals");
    server.editorType = QStringLiteral("string");
    server.subtype = QStringLiteral("askplugin"); // no "Subtype": the first editor
    server.toolTip = QStringLiteral("Where");
    server.format = QStringLiteral("\\w+");
    server.readOnly = true;
    QCOMPARE(definitions.at(0), server);
    // A written Subtype wins over the editor list: "inline;sltextwithvar" alone would give
    // "inline".
    QCOMPARE(definitions.at(1).subtype, QStringLiteral("sltextwithvar"));
    QCOMPARE(definitions.at(1).value, QStringLiteral("5432"));
}

// Both attributes say "Yes" in the XML and are still dropped, so a definition read from an object
// has these two flags off. Only the metadata-field form carries them.
void tst_FieldDefinitionReader::objectFormNeverRemembersOrRequires()
{
    const auto flowObject = readObject(object(QStringLiteral(
        "<A Editor=\"inline\" RememberLastValue=\"Yes\" ValueIsRequired=\"Yes\" ReadOnly=\"No\"/>")));
    const QList<FieldDefinition> definitions = TorvexSupportCommon::fieldDefinitionsOf(*flowObject);
    QCOMPARE(definitions.size(), 1);
    QVERIFY(!definitions.first().rememberLastValue);
    QVERIFY(!definitions.first().valueIsRequired);
    QVERIFY(!definitions.first().readOnly);
}

// An empty text, one with crossed tags and a well-formed object without a Fields element all lead
// to an empty list. The object is dereferenced unchecked, so readObject has to give one even for
// unreadable text.
void tst_FieldDefinitionReader::unreadableObjectGivesNoDefinitions()
{
    for (const QString& text : {QString(), QStringLiteral("<Object><Fields><A></Fields></Object>"),
                                QStringLiteral("<Object LocalizedTagName=\"x\"/>")}) {
        const auto flowObject = readObject(text);
        QVERIFY2(TorvexSupportCommon::fieldDefinitionsOf(*flowObject).isEmpty(), qPrintable(text));
    }
    const auto missing = TorvexSupportCommon::readObjectTemplate(QStringLiteral(":/xml/xml_NoSuchTemplate.xml"));
    // A missing template gives an object that is not valid instead of a null pointer, so callers
    // have to ask isValid() and must not rely on the pointer.
    QVERIFY(missing);
    QVERIFY(!missing->isValid());
    QVERIFY(TorvexSupportCommon::fieldDefinitionsOf(*missing).isEmpty());
}

// Ties the shipped templates to their labels and field counts. Adding or removing a field in one
// of these resources means changing its number here.
void tst_FieldDefinitionReader::templatesReadFromResources()
{
    struct Template
    {
        const char* path;
        const char* label;
        int fields;
    };
    for (const Template& t : {Template{":/xml/xml_DbConnection.xml", "Database Connection", 8},
                              Template{":/xml/xml_UpdateXMPRuleProperties.xml", "Update XMP rule", 7},
                              Template{":/xml/xml_MetadataFieldProperties.xml", "MetadataFieldProperties", 11}}) {
        const auto read = TorvexSupportCommon::readObjectTemplate(QLatin1String(t.path));
        QVERIFY2(read->isValid(), t.path);
        QCOMPARE(read->getLocalizedName(), QLatin1String(t.label));
        QCOMPARE(TorvexSupportCommon::fieldDefinitionsOf(*read).size(), t.fields);
    }
    const auto database = TorvexSupportCommon::readObjectTemplate(QStringLiteral(":/xml/xml_DbConnection.xml"));
    const QList<FieldDefinition> definitions = TorvexSupportCommon::fieldDefinitionsOf(*database);
    // The checks below go by position, so reordering the fields of this template breaks them even
    // if its count stays at 8.
    QCOMPARE(definitions.at(0).editorList, QStringLiteral("hide"));
    QCOMPARE(definitions.at(0).value, QStringLiteral("DbConnection"));
    QCOMPARE(definitions.at(3).tagName, QStringLiteral("DSN"));
    QCOMPARE(definitions.at(3).subtype, QStringLiteral("askplugin"));
    QCOMPARE(definitions.at(5).editorType, QStringLiteral("password"));
}

// Runs on a QCoreApplication without a GUI, so nothing here may create a widget. The .moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_FieldDefinitionReader)
#include "tst_FieldDefinitionReader.moc"
