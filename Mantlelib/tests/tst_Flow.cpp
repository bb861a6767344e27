/*
 * Checks how property templates become FlowObjects whose fields can be queried and changed. The
 * helpers load a template from the Qt resources, print it again as text and pass that to a Flow,
 * which builds the object; the tests then look at field order, properties, values and sub types.
 * Further tests need no template: they cover the choice of sub type, text that can't be read, and
 * taking the body out of a script expression. Each test reads its own object, so a change made in
 * one can't reach another.
 */
#include "Mantlelib/Fields/Flow.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>

#include <memory>

using namespace QVCore;

namespace {

// Templates are handed over the way the properties framework does: parsed, then printed again.
QString templateText(const QString& name)
{
    // The templates must be compiled into the test binary as resources under ":/xml/". If one is
    // missing or doesn't parse, the result is an empty string, for which createFromXml gives an
    // invalid object, so the failure shows up in the checks of the calling test and not here.
    QFile file(QStringLiteral(":/xml/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QDomDocument document;
    if (!document.setContent(&file))
        return QString();
    return document.toString(1);
}

// The caller owns the object. The Flow is destroyed when this returns, so a FlowObject must stay
// usable without the Flow that made it.
std::unique_ptr<FlowObject> readTemplate(const QString& name)
{
    std::unique_ptr<Flow> flow(Flow::createEmptyFlow(QString()));
    return std::unique_ptr<FlowObject>(flow->createFromXml(templateText(name)));
}

// Keeps the order of getFields(), which the document order test relies on.
QStringList namesOf(const FlowObject& object)
{
    QStringList names;
    for (const FlowObjectField& field : object.getFields())
        names.append(field.getName());
    return names;
}

} // namespace

class tst_Flow : public QObject
{
    Q_OBJECT

private slots:
    void readsTemplateFieldsInDocumentOrder_data();
    void readsTemplateFieldsInDocumentOrder();
    void readsDatabaseConnectionAttributes();
    void readsXmpRuleDependenciesAndMultiLineTooltips();
    void readsMetadataFieldPropertiesAndLetsFieldsBeChanged();
    void subTypeFallsBackToTheFirstEditor();
    void unreadableTextGivesAnEmptyInvalidObject_data();
    void unreadableTextGivesAnEmptyInvalidObject();
    void scriptExpressionBody();
};

// Each row lists all field names of a template in order. The whole list is compared, so adding,
// renaming or moving a field in a template means changing its row here.
void tst_Flow::readsTemplateFieldsInDocumentOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("database connection") << "xml_DbConnection.xml" << "Database Connection"
                                         << QStringList{"Type", "Name", "Description", "DSN", "Username",
                                                        "Password", "QueryCodec", "DataCodec"};
    QTest::newRow("XMP rule") << "xml_UpdateXMPRuleProperties.xml" << "Update XMP rule"
                              << QStringList{"Name", "LocationPath", "Value", "Type", "GenericLang", "SpecificLang",
                                             "Precision"};
    QTest::newRow("metadata field") << "xml_MetadataFieldProperties.xml" << "MetadataFieldProperties"
                                    << QStringList{"Name", "Tooltip", "ShowIfParentIs", "Type", "Format",
                                                   "DropdownItems", "Default", "RememberLastValue",
                                                   "ValueIsRequired", "ReadOnly", "DisplayField"};
}

void tst_Flow::readsTemplateFieldsInDocumentOrder()
{
    QFETCH(QString, file);
    QFETCH(QString, label);
    QFETCH(QStringList, names);
    const std::unique_ptr<FlowObject> object = readTemplate(file);
    QVERIFY(object->isValid());
    QCOMPARE(object->getType(), QStringLiteral("Object"));
    QCOMPARE(object->getLocalizedName(), label);
    QCOMPARE(namesOf(*object), names);
    // Holds for every field of all three templates, so a new template field needs this property
    // too.
    for (const FlowObjectField& field : object->getFields())
        QCOMPARE(field.getProperty(QStringLiteral("Validation")), QStringLiteral("Standard"));
}

void tst_Flow::readsDatabaseConnectionAttributes()
{
    const std::unique_ptr<FlowObject> object = readTemplate(QStringLiteral("xml_DbConnection.xml"));
    const FlowObjectField type = object->getField(QStringLiteral("Type"));
    QCOMPARE(type.getProperty(QStringLiteral("Editor")), QStringLiteral("hide"));
    QCOMPARE(type.getProperty(QStringLiteral("Uses3rdPartyApplication")), QStringLiteral("false"));
    QCOMPARE(type.getValue(), QStringLiteral("DbConnection"));
    // hasProperty tells a missing property from an empty one. QCOMPARE treats null and empty
    // strings as equal, so getProperty alone couldn't: LocalizedTagName is absent here, while the
    // Default of DSN below is present but empty.
    QVERIFY(!type.hasProperty(QStringLiteral("LocalizedTagName")));

    const FlowObjectField dsn = object->getField(QStringLiteral("DSN"));
    QCOMPARE(dsn.getSubType(), QStringLiteral("askplugin"));
    QVERIFY(dsn.hasProperty(QStringLiteral("Default")));
    QCOMPARE(dsn.getProperty(QStringLiteral("Default")), QString());
    QCOMPARE(object->getField(QStringLiteral("Password")).getProperty(QStringLiteral("Type")), QStringLiteral("password"));
    const FlowObjectField codec = object->getField(QStringLiteral("QueryCodec"));
    QCOMPARE(codec.getValue(), QStringLiteral("None"));
    // Only the start of the choice list is checked, so codecs further on can change without
    // breaking this test.
    QVERIFY(codec.getProperty(QStringLiteral("Type")).startsWith(QStringLiteral("enum:None;Apple Roman;")));
    QCOMPARE(object->getField(QStringLiteral("Name")).getValue(), QStringLiteral("Database Connection"));
}

void tst_Flow::readsXmpRuleDependenciesAndMultiLineTooltips()
{
    const std::unique_ptr<FlowObject> object = readTemplate(QStringLiteral("xml_UpdateXMPRuleProperties.xml"));
    const FlowObjectField generic = object->getField(QStringLiteral("GenericLang"));
    // Dependency names another field of the same template, and Dependencyvalue holds the value of
    // that field it refers to. This "Type" is therefore the field called Type, not the Type
    // property that is read from SpecificLang below.
    QCOMPARE(generic.getProperty(QStringLiteral("Dependency")), QStringLiteral("Type"));
    QCOMPARE(generic.getProperty(QStringLiteral("Dependencyvalue")), QStringLiteral("Localized text"));
    // The blank line inside the tooltip has to survive parsing, printing and parsing again.
    QVERIFY(generic.getProperty(QStringLiteral("Tooltip")).startsWith(QStringLiteral("Generic language\n\nThe name")));
    const FlowObjectField specific = object->getField(QStringLiteral("SpecificLang"));
    QCOMPARE(specific.getProperty(QStringLiteral("Type")), QStringLiteral("string"));
    QCOMPARE(specific.getValue(), QStringLiteral("x-default"));
    QCOMPARE(object->getField(QStringLiteral("Precision")).getProperty(QStringLiteral("Dependencyvalue")), QStringLiteral("Number"));
    QCOMPARE(object->getField(QStringLiteral("Value")).getSubType(), QStringLiteral("inline"));
}

void tst_Flow::readsMetadataFieldPropertiesAndLetsFieldsBeChanged()
{
    const std::unique_ptr<FlowObject> object = readTemplate(QStringLiteral("xml_MetadataFieldProperties.xml"));
    const FlowObjectField type = object->getField(QStringLiteral("Type"));
    QCOMPARE(type.getValue(), QStringLiteral("Single-line text"));
    QCOMPARE(type.getProperty(QStringLiteral("Default")), QStringLiteral("Single-line text"));
    // One Dependencyvalue can hold several values, separated by ";".
    QCOMPARE(object->getField(QStringLiteral("Format")).getProperty(QStringLiteral("Dependencyvalue")),
             QStringLiteral("Single-line text;Number"));
    // The two spaces after the full stop check that runs of spaces aren't collapsed.
    QVERIFY(object->getField(QStringLiteral("Tooltip")).getProperty(QStringLiteral("Tooltip")).contains(QStringLiteral("field.  This")));
    QCOMPARE(object->getField(QStringLiteral("DisplayField")).getValue(), QStringLiteral("Yes"));

    // The metadata field editor trims an editor out of a template field and stores it back.
    FlowObjectField dropdown = object->getField(QStringLiteral("DropdownItems"));
    // getProperty returns a copy, so remove() alone changes nothing in the field; setProperty has
    // to store the result. Only the key's text is cut out and its separators stay, which gives the
    // ";;" expected below. Readers of editor lists skip such empty keys.
    dropdown.setProperty(QStringLiteral("Editor"), dropdown.getProperty(QStringLiteral("Editor")).remove(QStringLiteral("xpathexp")));
    // The field is fetched again from the object, which shows that the handle changed the object's
    // own data and not a private copy.
    QCOMPARE(object->getField(QStringLiteral("DropdownItems")).getProperty(QStringLiteral("Editor")),
             QStringLiteral("description;mltextwithvar;scriptexp;;dbquery"));
}

void tst_Flow::subTypeFallsBackToTheFirstEditor()
{
    FlowObjectField field(QStringLiteral("F"));
    // With neither a Subtype nor an Editor the sub type is empty.
    QCOMPARE(field.getSubType(), QString());
    field.setProperty(QStringLiteral("Editor"), QStringLiteral("inline;sltextwithvar"));
    QCOMPARE(field.getSubType(), QStringLiteral("inline"));
    // The first key, as every reader of editor lists takes keys: empty ones left out.
    field.setProperty(QStringLiteral("Editor"), QStringLiteral(";inline;sltextwithvar"));
    QCOMPARE(field.getSubType(), QStringLiteral("inline"));
    // An explicit Subtype wins over the Editor list, which is still set and would give "inline".
    field.setProperty(QStringLiteral("Subtype"), QStringLiteral("sltextwithvar"));
    QCOMPARE(field.getSubType(), QStringLiteral("sltextwithvar"));
}

void tst_Flow::unreadableTextGivesAnEmptyInvalidObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("not XML") << QStringLiteral("Object");
    // This row is well-formed XML and fails only because the Fields element is missing; in the
    // next one, Name is closed by the wrong tag.
    QTest::newRow("no Fields") << QStringLiteral("<Object><Name/></Object>");
    QTest::newRow("broken field") << QStringLiteral("<Object><Fields><Name>x</Fields></Object>");
}

void tst_Flow::unreadableTextGivesAnEmptyInvalidObject()
{
    QFETCH(QString, text);
    std::unique_ptr<Flow> flow(Flow::createEmptyFlow(QStringLiteral("flow")));
    QCOMPARE(flow->getName(), QStringLiteral("flow"));
    const std::unique_ptr<FlowObject> object(flow->createFromXml(text));
    // Failure is reported through isValid(), not through a null pointer. Callers can therefore use
    // the object straight away: it has no fields, and looking one up by name gives a null field.
    QVERIFY(object);
    QVERIFY(!object->isValid());
    QVERIFY(object->getFields().isEmpty());
    QVERIFY(object->getField(QStringLiteral("Name")).isNull());
}

void tst_Flow::scriptExpressionBody()
{
    // Only a ValueDescription of Type "scriptexp" is unwrapped, and its Value comes back with
    // entities decoded, so "a &lt; b" becomes "a < b".
    QCOMPARE(FlowObjectField::GetScriptExpressionBody(QStringLiteral(
                 "<ValueDescription Type=\"scriptexp\">\n <Value>return a &lt; b;</Value>\n</ValueDescription>")),
             QStringLiteral("return a < b;"));
    QCOMPARE(FlowObjectField::GetScriptExpressionBody(QStringLiteral("plain text")), QStringLiteral("plain text"));
    // A description of another type comes back whole, markup included, and not as its inner "a".
    // Plain text is likewise returned unchanged, so callers can pass in any value without checking
    // its kind first.
    const QString other = QStringLiteral("<ValueDescription Type=\"stringlist\"><Value>a</Value></ValueDescription>");
    QCOMPARE(FlowObjectField::GetScriptExpressionBody(other), other);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Flow)
#include "tst_Flow.moc"
