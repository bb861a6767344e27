// The metadata field editor: a field definition into properties and back for every data type,
// the default value's editors following the data type, the rules of "Value is required", fields
// taken over from submit points, the check-point-only location editor, and the form as shown.
#include "MetadataTesting.h"

#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsEdit.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataProperties.h"
#include "Mantlelib/Fields/DynamicList.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using GuiLib::MetadataFieldsEdit;
using GuiLib::MetadataProperties;
using MetadataFormTesting::choose;
using MetadataFormTesting::rowOf;
using MetadataFormTesting::rowShown;
using MetadataFormTesting::type;
using namespace MetadataTesting;
using QVCore::FlowObjectField;
using TorvexSupportCommon::GenericProperty;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;
using TorvexSupportCommon::XMLValueProcessor;

using PropertyValues = QMap<QString, QString>;

namespace {

// Holds `<`, `&&` and double quotes, which XML has to escape, so the round trip of the script row
// fails if one step escapes them and its counterpart does not undo it.
const QString kScript = QStringLiteral("return a < b && c == \"x\" ? ['High', 'Low'] : [];");

// The template's properties loaded with one definition.
struct Loaded
{
    // An omitted context reaches MetadataProperties as a null string, the "no context" case of
    // locationEditorOnlyAtCheckPoints. The definition is loaded within the constructor, so a test
    // can read or change the properties as soon as the object exists.
    Loaded(const FlowObjectField& definition, const QString& context = QString())
        : properties(context)
        , collection(properties.createCollection())
    {
        properties.loadProperties(definition, collection.get());
    }

    GenericProperty* property(const QString& tag) const
    {
        // Precondition: the tag must name a GenericProperty of the collection. The cast gives null
        // otherwise, and value() and the tests dereference the result without asking.
        return qobject_cast<GenericProperty*>(IProperty::findProperty(collection.get(), tag));
    }
    QString value(const QString& tag) const { return property(tag)->value().toString(); }

    // Declaration order matters here: members are initialised in this order, and the collection is
    // created by calling a method of properties, which must therefore be constructed first. On
    // destruction the collection goes first.
    MetadataProperties properties;
    std::unique_ptr<PropertyCollection> collection;
};

// Wraps one script body as a value list of a single entry marked with its editor, the form the
// DropdownItems property has when its editor is "scriptexp".
QString scriptList(const QString& body)
{
    return XMLValueProcessor::valueListToXml(QStringLiteral("scriptexp"), {body});
}

// Flags that leave the "Value is required" rule idle: nothing is required and the field is
// displayed, so loading has no reason to change DisplayField behind a test's back.
const Attributes kShownEditable = {{QStringLiteral("RememberLastValue"), QStringLiteral("No")},
                                   {QStringLiteral("ValueIsRequired"), QStringLiteral("No")},
                                   {QStringLiteral("ReadOnly"), QStringLiteral("No")},
                                   {QStringLiteral("DisplayField"), QStringLiteral("Yes")}};

// The flags are appended after the given attributes. Tests that need other values for
// ValueIsRequired or DisplayField therefore call field() themselves instead of passing those flags
// here.
FlowObjectField definition(const Attributes& attributes, const QString& value = QString())
{
    return field(QStringLiteral("Field"), QStringLiteral("Priority"), attributes + kShownEditable, value);
}

// Finds the form by its object name at any depth below the editor. An editor without such a child
// gives null, so the object name is part of what these tests rely on.
QWidget* formOf(const MetadataFieldsEdit& edit)
{
    return edit.findChild<QWidget*>(QStringLiteral("fieldProperties"));
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase once before the rest. A
// slot ending in _data is no test of its own but fills the rows for the test it is named after.
// Each test builds its own objects, so tests can be moved or run singly.
class tst_MetadataFieldsEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void typedItemsGoIntoTheType();
    void dependencyValueIsEditableForDependentsOnly();
    void clearedShowIfParentIsKeepsTheStoredValue();
    void defaultEditorsFollowTheType_data();
    void defaultEditorsFollowTheType();
    void formatValidatesTheDefault();
    void locationEditorOnlyAtCheckPoints_data();
    void locationEditorOnlyAtCheckPoints();
    void submitPointFieldIsLockedButThree();
    void requiredValueIsDisplayedOnLoad();
    void requiredValueMakesTheFieldDisplayed();
    void changeToBoolRebuildsDefault();
    void descriptionShowsAsPlainText();
    void withoutFieldNothingIsWritten();
};

void tst_MetadataFieldsEdit::initTestCase()
{
    // Runs ahead of the tests that build forms, so their widgets are created with the font already
    // in place.
    GuiTest::useFixedFont();
}

void tst_MetadataFieldsEdit::roundTrip_data()
{
    // The first two columns are the stored definition, the third what loading must make of it. A
    // row lists just the properties that matter to its case, while the way back is checked for the
    // whole definition.
    QTest::addColumn<Attributes>("attributes");
    QTest::addColumn<QString>("value");
    QTest::addColumn<PropertyValues>("properties"); // tag -> value; "tag@" -> its editor

    const QString inlineEditor = QStringLiteral("inline");
    // Typed items live inside the type: "enum:Low;Normal;High" splits into the type "Dropdown
    // list" and the items "Low;Normal;High". The stored value stays free for the default, so
    // Editor names the default's own editor.
    QTest::newRow("dropdown with typed items")
        << Attributes{{QStringLiteral("Type"), QStringLiteral("enum:Low;Normal;High")},
                      {QStringLiteral("Editor"), inlineEditor}, {QStringLiteral("Subtype"), inlineEditor}}
        << QStringLiteral("Normal")
        << PropertyValues{{QStringLiteral("Type"), QStringLiteral("Dropdown list")},
                          {QStringLiteral("DropdownItems"), QStringLiteral("Low;Normal;High")},
                          {QStringLiteral("Default"), QStringLiteral("Normal")},
                          {QStringLiteral("Default@"), inlineEditor}};

    // For a list computed at run time the type is a bare "enum:" and the value carries everything:
    // ToXml packs the script, its editor, the default "High" and the default's editor into one
    // text. Loading has to take that apart again, since Editor says just "dynamiclist".
    QTest::newRow("dynamic list with a script")
        << Attributes{{QStringLiteral("Type"), QStringLiteral("enum:")},
                      {QStringLiteral("Editor"), QStringLiteral("dynamiclist")},
                      {QStringLiteral("Subtype"), QStringLiteral("dynamiclist")}}
        << QVCore::DynamicList::ToXml(kScript, QStringLiteral("scriptexp"), QStringLiteral("High"), inlineEditor)
        << PropertyValues{{QStringLiteral("Type"), QStringLiteral("Dropdown list")},
                          {QStringLiteral("DropdownItems"), scriptList(kScript)},
                          {QStringLiteral("DropdownItems@"), QStringLiteral("scriptexp")},
                          {QStringLiteral("Default"), QStringLiteral("High")}};

    // The statement contains both kinds of quotes, an ampersand and `<`, to try the escaping of a
    // query nested in the XML of a dynamic list.
    QVCore::DBRequestInfo query;
    query.connection = QStringLiteral("Orders");
    query.statement = QStringLiteral("select reason from reasons where kind = 'a' & \"b\" < 3");
    // Unlike the script, the query goes into DropdownItems as its own text without a value list
    // around it. The default's editor is "sltextwithvar" while the Editor attribute says
    // "dynamiclist", which shows that it is read from the packed value.
    QTest::newRow("dynamic list from a database")
        << Attributes{{QStringLiteral("Type"), QStringLiteral("enum:")},
                      {QStringLiteral("Editor"), QStringLiteral("dynamiclist")},
                      {QStringLiteral("Subtype"), QStringLiteral("dynamiclist")}}
        << QVCore::DynamicList::ToXml(query.ToString(), QStringLiteral("dbquery"), QStringLiteral("Late delivery"),
                                      QStringLiteral("sltextwithvar"))
        << PropertyValues{{QStringLiteral("DropdownItems"), query.ToString()},
                          {QStringLiteral("DropdownItems@"), QStringLiteral("dbquery")},
                          {QStringLiteral("Default"), QStringLiteral("Late delivery")},
                          {QStringLiteral("Default@"), QStringLiteral("sltextwithvar")}};

    // The attribute stores the bare pattern and FormatEditor its editor, but the property holds
    // the pattern wrapped in a value list. The default "123" matches [0-9]{3}, so the validation
    // that comes with a format lets it load.
    QTest::newRow("number with a regular expression")
        << Attributes{{QStringLiteral("Type"), QStringLiteral("number")}, {QStringLiteral("Editor"), inlineEditor},
                      {QStringLiteral("Subtype"), inlineEditor}, {QStringLiteral("Format"), QStringLiteral("[0-9]{3}")},
                      {QStringLiteral("FormatEditor"), QStringLiteral("regexp")}}
        << QStringLiteral("123")
        << PropertyValues{{QStringLiteral("Type"), QStringLiteral("Number")},
                          {QStringLiteral("Format"),
                           XMLValueProcessor::valueListToXml(QStringLiteral("regexp"), {QStringLiteral("[0-9]{3}")})},
                          {QStringLiteral("Format@"), QStringLiteral("regexp")},
                          {QStringLiteral("Default"), QStringLiteral("123")}};

    // A plain default is stored as it stands: the brackets, the ampersand and the angle brackets
    // must come through without being escaped or taken for XML.
    QTest::newRow("text with a default from variables")
        << Attributes{{QStringLiteral("Type"), QStringLiteral("string")},
                      {QStringLiteral("Editor"), QStringLiteral("sltextwithvar")},
                      {QStringLiteral("Subtype"), QStringLiteral("sltextwithvar")}, {QStringLiteral("Format"), QString()},
                      {QStringLiteral("FormatEditor"), inlineEditor}}
        << QStringLiteral("[Job.Name] & <copy>")
        << PropertyValues{{QStringLiteral("Type"), QStringLiteral("Single-line text")},
                          {QStringLiteral("Default"), QStringLiteral("[Job.Name] & <copy>")},
                          {QStringLiteral("Default@"), QStringLiteral("sltextwithvar")}};

    // The attribute Dependencyvalue appears as the property ShowIfParentIs. The parent's name,
    // "Kind", is not among the expected properties, which is why roundTrip copies it by hand.
    QTest::newRow("yes-no field shown for a parent value")
        << Attributes{{QStringLiteral("Type"), QStringLiteral("bool")}, {QStringLiteral("Editor"), inlineEditor},
                      {QStringLiteral("Subtype"), inlineEditor}, {QStringLiteral("Dependency"), QStringLiteral("Kind")},
                      {QStringLiteral("Dependencyvalue"), QStringLiteral("Rush")}}
        << QStringLiteral("Yes")
        << PropertyValues{{QStringLiteral("Type"), QStringLiteral("No-yes list")},
                          {QStringLiteral("ShowIfParentIs"), QStringLiteral("Rush")},
                          {QStringLiteral("Default"), QStringLiteral("Yes")}};
}

// Loading gives the properties; storing them into a bare definition gives back every attribute.
void tst_MetadataFieldsEdit::roundTrip()
{
    QFETCH(Attributes, attributes);
    QFETCH(QString, value);
    QFETCH(PropertyValues, properties);
    const FlowObjectField original = definition(attributes, value);
    const Loaded loaded(original);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // A key such as "Default@" loses its last character and then asks for the editor of
        // "Default" instead of its value.
        if (it.key().endsWith(QLatin1Char('@')))
            QCOMPARE(loaded.property(it.key().chopped(1))->editor(), it.value());
        else
            QCOMPARE(loaded.value(it.key()), it.value());
    }

    // The target starts with nothing but the name, so an attribute found in it afterwards must
    // have been written by storeProperties.
    FlowObjectField stored(original.getName());
    // The exception is the parent's name, which is put in before storing. It applies to the yes-no
    // row, the one row with a dependency.
    if (original.hasProperty(QStringLiteral("Dependency")))
        stored.setProperty(QStringLiteral("Dependency"), original.getProperty(QStringLiteral("Dependency")));
    loaded.properties.storeProperties(loaded.collection.get(), stored);
    // For dynamic lists this value is the whole packed XML, so storing has to rebuild it character
    // for character and not just with equal content.
    QCOMPARE(stored.getValue(), original.getValue());
    // The check runs one way: each attribute of the original must return with its value, but
    // attributes that storing adds on top go unnoticed.
    const QList<FlowObjectField::Property> expected = original.getProperties();
    // Comparing name and value as a pair lets a failure show which attribute went wrong, not
    // merely that two values differ.
    for (const FlowObjectField::Property& attribute : expected)
        QCOMPARE(qMakePair(attribute.first, stored.getProperty(attribute.first)), attribute);
}

void tst_MetadataFieldsEdit::typedItemsGoIntoTheType()
{
    const Loaded loaded(definition({{QStringLiteral("Type"), QStringLiteral("string")}}));
    // Turns a text field into a dropdown through its properties alone, without a form. The type is
    // changed before the items and the default, as a user would do it, so the later steps act on a
    // dropdown field.
    loaded.property(QStringLiteral("Type"))->setValue(QStringLiteral("Dropdown list"), false, false);
    GenericProperty* items = loaded.property(QStringLiteral("DropdownItems"));
    // "description" is the editor for typed items. With a source such as a script, the list would
    // be packed into the value instead of the type, as the rows of roundTrip show.
    items->setEditor(QStringLiteral("description"));
    items->setValue(QStringLiteral("Low;High"), false, false);
    loaded.property(QStringLiteral("Default"))->setValue(QStringLiteral("High"), false, false);
    FlowObjectField stored(QStringLiteral("Field"));
    loaded.properties.storeProperties(loaded.collection.get(), stored);
    // The items are joined to the type as "enum:" plus "Low;High". Because the list is not
    // dynamic, Editor must say "inline" and the value must be the default alone.
    QCOMPARE(stored.getProperty(QStringLiteral("Type")), QStringLiteral("enum:Low;High"));
    QCOMPARE(stored.getProperty(QStringLiteral("Editor")), QStringLiteral("inline"));
    QCOMPARE(stored.getValue(), QStringLiteral("High"));
}

void tst_MetadataFieldsEdit::dependencyValueIsEditableForDependentsOnly()
{
    const Loaded topLevel(definition({}));
    // A top-level field has no parent whose value could decide whether it is shown, so the
    // property is locked until the definition has a Dependency.
    QVERIFY(!topLevel.property(QStringLiteral("ShowIfParentIs"))->isEditable());
    const Loaded dependent(definition({{QStringLiteral("Dependency"), QStringLiteral("Kind")},
                                       {QStringLiteral("Dependencyvalue"), QStringLiteral("Rush")}}));
    QVERIFY(dependent.property(QStringLiteral("ShowIfParentIs"))->isEditable());
    QCOMPARE(dependent.value(QStringLiteral("ShowIfParentIs")), QStringLiteral("Rush"));
}

void tst_MetadataFieldsEdit::clearedShowIfParentIsKeepsTheStoredValue()
{
    FlowObjectField original = definition({{QStringLiteral("Dependency"), QStringLiteral("Kind")},
                                            {QStringLiteral("Dependencyvalue"), QStringLiteral("Rush")}});
    // The definition loaded here is also the one stored into below. A bare target would not show
    // whether an old value is kept or overwritten.
    const Loaded loaded(original);
    // An empty condition is not written: storing leaves "Rush" in place. The second pass with
    // "Normal" shows that this holds for emptiness alone and that other values still replace the
    // stored one.
    loaded.property(QStringLiteral("ShowIfParentIs"))->setValue(QString(), false, false);
    loaded.properties.storeProperties(loaded.collection.get(), original);
    QCOMPARE(original.getProperty(QStringLiteral("Dependencyvalue")), QStringLiteral("Rush"));
    loaded.property(QStringLiteral("ShowIfParentIs"))->setValue(QStringLiteral("Normal"), false, false);
    loaded.properties.storeProperties(loaded.collection.get(), original);
    QCOMPARE(original.getProperty(QStringLiteral("Dependencyvalue")), QStringLiteral("Normal"));
}

void tst_MetadataFieldsEdit::defaultEditorsFollowTheType_data()
{
    // The editor type equals the stored type in each row, so a dropdown takes its items along as
    // "enum:a;b". The last column is compared as one joined text, which makes the order of the
    // editors count as well.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editorType");
    QTest::addColumn<QString>("editors");
    const QString textEditors = QStringLiteral("none;inline;sltextwithvar;scriptexp");
    QTest::newRow("text") << "string" << "string" << textEditors;
    QTest::newRow("password") << "password" << "password" << textEditors;
    QTest::newRow("date") << "date" << "date" << textEditors;
    QTest::newRow("number") << "number" << "number" << textEditors;
    QTest::newRow("time") << "time" << "time" << textEditors;
    QTest::newRow("dropdown") << "enum:a;b" << "enum:a;b" << textEditors;
    // The yes-no type is the one row without "none", and the one with "conditionwithvar".
    // changeToBoolRebuildsDefault depends on this difference.
    QTest::newRow("yes-no") << "bool" << "bool" << "inline;sltextwithvar;conditionwithvar;scriptexp";
}

// Once a field is loaded the default offers the editors of its type: never "calendardate" from
// the template, "conditionwithvar" only for a yes-no field.
void tst_MetadataFieldsEdit::defaultEditorsFollowTheType()
{
    QFETCH(QString, type);
    QFETCH(QString, editorType);
    QFETCH(QString, editors);
    const Loaded loaded(definition({{QStringLiteral("Type"), type}}));
    GenericProperty* defaultValue = loaded.property(QStringLiteral("Default"));
    QCOMPARE(defaultValue->editorType(), editorType);
    QCOMPARE(defaultValue->editorList(), editors);
    // Switching the property to the editor of a type must not touch the name shown for it.
    QCOMPARE(defaultValue->localizedName(), QStringLiteral("Default"));

    QStringList allowed;
    // The static list and the one on the loaded property are held to the same text, so the two
    // cannot drift apart.
    QVERIFY(MetadataProperties::defaultEditors(editorType, allowed));
    QCOMPARE(allowed.join(QLatin1Char(';')), editors);
    // The list still holds the editors from the call before. Finding it empty proves that a type
    // without default editors both returns false and clears what the caller passed in.
    QVERIFY(!MetadataProperties::defaultEditors(QStringLiteral("path"), allowed));
    QVERIFY(allowed.isEmpty());
}

void tst_MetadataFieldsEdit::formatValidatesTheDefault()
{
    const Loaded loaded(definition({{QStringLiteral("Type"), QStringLiteral("number")},
                                    {QStringLiteral("Format"), QStringLiteral("[0-9]{3}")},
                                    {QStringLiteral("FormatEditor"), QStringLiteral("regexp")}},
                                   QStringLiteral("123")));
    GenericProperty* defaultValue = loaded.property(QStringLiteral("Default"));
    // The spy is attached after loading and before the first change, so its count belongs to the
    // refused value alone.
    QSignalSpy failed(defaultValue, &IProperty::propertyChangeFailed);
    // "12a" has three characters but ends in a letter, so [0-9]{3} refuses it: one failure signal
    // is sent and the property stays at "123". "456" then passes, which shows that a refusal does
    // not block later changes.
    defaultValue->setValue(QStringLiteral("12a"), false, false);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(defaultValue->value().toString(), QStringLiteral("123"));
    defaultValue->setValue(QStringLiteral("456"), false, false);
    QCOMPARE(defaultValue->value().toString(), QStringLiteral("456"));
    QString format;
    QString editor;
    // formatOf returns the bare pattern and its editor, undoing the value list in which the Format
    // property keeps them.
    QVERIFY(MetadataProperties::formatOf(loaded.collection.get(), format, editor));
    QCOMPARE(format, QStringLiteral("[0-9]{3}"));
    QCOMPARE(editor, QStringLiteral("regexp"));
}

void tst_MetadataFieldsEdit::locationEditorOnlyAtCheckPoints_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("editors");
    // "xpathexp" appears for the check point context and in no other row. An empty context gets
    // the same list as a submit point, so the location editor has to be asked for explicitly.
    QTest::newRow("check point") << "Checkpoint" << "description;mltextwithvar;scriptexp;xpathexp;dbquery";
    QTest::newRow("submit point") << "Submitpoint" << "description;mltextwithvar;scriptexp;dbquery";
    QTest::newRow("no context") << "" << "description;mltextwithvar;scriptexp;dbquery";
}

void tst_MetadataFieldsEdit::locationEditorOnlyAtCheckPoints()
{
    QFETCH(QString, context);
    QFETCH(QString, editors);
    const Loaded loaded(definition({}), context);
    QCOMPARE(loaded.property(QStringLiteral("DropdownItems"))->editorList(), editors);
}

void tst_MetadataFieldsEdit::submitPointFieldIsLockedButThree()
{
    // The object id marks the field as taken over from SP1. Required but not displayed is a pair
    // of flags that loading would correct in a field defined here, and the dependency makes it a
    // field for which ShowIfParentIs can be edited.
    const FlowObjectField taken =
        field(QStringLiteral("Field_SP1"), QStringLiteral("Priority"),
              {{QStringLiteral("ObjectId"), QStringLiteral("SP1")}, {QStringLiteral("ValueIsRequired"), QStringLiteral("Yes")},
               {QStringLiteral("DisplayField"), QStringLiteral("No")}, {QStringLiteral("Dependency"), QStringLiteral("Kind")},
               {QStringLiteral("Dependencyvalue"), QStringLiteral("Rush")}});
    const Loaded loaded(taken);
    // Locking is a second step after loading and works on properties that are already filled.
    loaded.properties.lockSubmitField(taken, loaded.collection.get());
    QStringList editable;
    const QList<IProperty*> properties = TorvexSupportCommon::collectProperties(loaded.collection.get());
    for (IProperty* property : properties) {
        // The collection is an IProperty too, so it is left out; what counts is which of the
        // properties inside it can be edited.
        if (property != loaded.collection.get() && property->isEditable())
            editable.append(property->tagName());
    }
    // The comparison includes the order in which collectProperties visits the properties, so
    // rearranging the template can fail this test without a change to the locking.
    QCOMPARE(editable, (QStringList{QStringLiteral("ShowIfParentIs"), QStringLiteral("ReadOnly"),
                                    QStringLiteral("DisplayField")}));
    // Taken over as it is: "Value is required" does not make it displayed.
    QCOMPARE(loaded.value(QStringLiteral("DisplayField")), QStringLiteral("No"));
}

void tst_MetadataFieldsEdit::requiredValueIsDisplayedOnLoad()
{
    // Built with field() because definition() would append its own ValueIsRequired and
    // DisplayField.
    const Loaded loaded(field(QStringLiteral("Field"), QStringLiteral("Priority"),
                              {{QStringLiteral("ValueIsRequired"), QStringLiteral("Yes")},
                               {QStringLiteral("DisplayField"), QStringLiteral("No")}}));
    // The stored "No" already reads "Yes" after loading, and the property is locked, since a value
    // nobody can see could not be demanded from the user.
    QCOMPARE(loaded.value(QStringLiteral("DisplayField")), QStringLiteral("Yes"));
    QVERIFY(!loaded.property(QStringLiteral("DisplayField"))->isEditable());
}

void tst_MetadataFieldsEdit::requiredValueMakesTheFieldDisplayed()
{
    // Braces are needed: with parentheses, C++ would read the line as the declaration of a
    // function named edit.
    MetadataFieldsEdit edit{QString()};
    FlowObjectField shown = field(QStringLiteral("Field"), QStringLiteral("Priority"),
                                  {{QStringLiteral("ValueIsRequired"), QStringLiteral("No")},
                                   {QStringLiteral("DisplayField"), QStringLiteral("No")}});
    edit.loadField(shown);
    QWidget* form = formOf(edit);
    // Starting point: a field that is hidden but not required leaves the display row open for
    // editing.
    QVERIFY(rowOf(form, QStringLiteral("Display metadata field")).editor->isEnabled());
    // Attached after loadField, so the spy sees what the user's choice causes and nothing from
    // loading.
    QSignalSpy announced(&edit, &MetadataFieldsEdit::fieldPropertyChanged);

    QVERIFY(choose(form, QStringLiteral("Value is required"), QStringLiteral("Yes")));
    // One choice leads to two announcements, the edited property and the one the rule changed with
    // it. Listeners hear of both; their order is left open here.
    QVERIFY(announced.contains({QStringLiteral("ValueIsRequired"), QStringLiteral("Yes")}));
    QVERIFY(announced.contains({QStringLiteral("DisplayField"), QStringLiteral("Yes")}));
    // The row is updated after the edit has returned, so the check waits on the event loop. The
    // row is looked up again in each check because it may have been rebuilt in the meantime.
    QTRY_VERIFY(!rowOf(form, QStringLiteral("Display metadata field")).editor->isEnabled());
    QCOMPARE(rowOf(form, QStringLiteral("Display metadata field")).editor->value(), QStringLiteral("Yes"));

    // Withdrawing the requirement unlocks the display row but does not bring back the earlier
    // "No". What was shown by the rule stays shown, and submitField below writes "Yes" although
    // the field was loaded with "No".
    QVERIFY(choose(form, QStringLiteral("Value is required"), QStringLiteral("No")));
    QTRY_VERIFY(rowOf(form, QStringLiteral("Display metadata field")).editor->isEnabled());
    QCOMPARE(rowOf(form, QStringLiteral("Display metadata field")).editor->value(), QStringLiteral("Yes"));

    edit.submitField(shown);
    QCOMPARE(shown.getProperty(QStringLiteral("ValueIsRequired")), QStringLiteral("No"));
    QCOMPARE(shown.getProperty(QStringLiteral("DisplayField")), QStringLiteral("Yes"));
}

void tst_MetadataFieldsEdit::changeToBoolRebuildsDefault()
{
    // The default starts with the editor "none" and a text, neither of which suits a yes-no field,
    // so both have to be replaced when the type changes.
    MetadataFieldsEdit edit{QString()};
    FlowObjectField shown = definition({{QStringLiteral("Type"), QStringLiteral("string")},
                                        {QStringLiteral("Editor"), QStringLiteral("none")},
                                        {QStringLiteral("Subtype"), QStringLiteral("none")}},
                                       QStringLiteral("kept while text"));
    edit.loadField(shown);
    QWidget* form = formOf(edit);
    QVERIFY(rowShown(form, QStringLiteral("Default")));
    // Without a combo box the default is still a text editor. This makes the combo box found later
    // proof of a rebuilt row.
    QVERIFY(!rowOf(form, QStringLiteral("Default")).editor->findChild<QComboBox*>());
    QSignalSpy announced(&edit, &MetadataFieldsEdit::fieldPropertyChanged);

    QVERIFY(choose(form, QStringLiteral("Data type"), QStringLiteral("No-yes list")));
    // The type must be announced before anything that follows from it, hence first() instead of a
    // search through the signals.
    QCOMPARE(announced.first(), (QVariantList{QStringLiteral("Type"), QStringLiteral("No-yes list")}));
    // The default's row is rebuilt once the edit is over: a yes-no list, its "none" value gone.
    QTRY_VERIFY(rowOf(form, QStringLiteral("Default")).editor
                && rowOf(form, QStringLiteral("Default")).editor->findChild<QComboBox*>());
    // The old text is dropped and not carried over as an invalid choice, and the editor falls back
    // to "inline", the first in the yes-no list.
    QCOMPARE(rowOf(form, QStringLiteral("Default")).editor->value(), QString());
    QCOMPARE(rowOf(form, QStringLiteral("Default")).editor->currentEditor(), QStringLiteral("inline"));

    // Submitting writes what the rebuilt row holds: Editor and Subtype both leave "none", and the
    // old text is gone from the stored value.
    edit.submitField(shown);
    QCOMPARE(shown.getProperty(QStringLiteral("Type")), QStringLiteral("bool"));
    QCOMPARE(shown.getProperty(QStringLiteral("Editor")), QStringLiteral("inline"));
    QCOMPARE(shown.getProperty(QStringLiteral("Subtype")), QStringLiteral("inline"));
    QCOMPARE(shown.getValue(), QString());
}

void tst_MetadataFieldsEdit::descriptionShowsAsPlainText()
{
    MetadataFieldsEdit edit{QString()};
    // Qt shows a tool tip as rich text when it looks like markup, so an unescaped description
    // could load an image or change its look.
    const QString description = QStringLiteral("<img src=\"x\">Pick <b>one</b> & go");
    edit.loadField(field(QStringLiteral("Field"), QStringLiteral("<i>Priority</i>"),
                         {{QStringLiteral("Tooltip"), description}}));
    QWidget* form = formOf(edit);
    const MetadataFormTesting::FormRow row = rowOf(form, QStringLiteral("Description"));
    // The editor's value stays exactly as stored. The escaping belongs to the tool tip alone,
    // otherwise "&lt;" would find its way into the saved description.
    QCOMPARE(row.editor->value(), description);
    QVERIFY2(!row.editor->toolTip().contains(QStringLiteral("<img")), qPrintable(row.editor->toolTip()));
    QVERIFY(row.editor->toolTip().contains(QStringLiteral("&lt;img")));
    QCOMPARE(rowOf(form, QStringLiteral("Label")).editor->findChild<QLineEdit*>()->text(),
             QStringLiteral("<i>Priority</i>"));
}

void tst_MetadataFieldsEdit::withoutFieldNothingIsWritten()
{
    MetadataFieldsEdit edit{QString()};
    FlowObjectField untouched = field(QStringLiteral("Field"), QStringLiteral("Label"));
    // The snapshot covers the case of an editor that was never given a field: submitting must
    // leave the definition exactly as it was.
    const QList<FlowObjectField::Property> before = untouched.getProperties();
    edit.submitField(untouched);
    QCOMPARE(untouched.getProperties(), before);

    edit.loadField(untouched);
    // The typed label is not submitted before the editor is cleared, so clearing has to discard
    // it.
    QVERIFY(type(formOf(edit), QStringLiteral("Label"), QStringLiteral("Renamed")));
    edit.clearFieldEditor();
    // After clearing, the form has no label row, so the lookup gives a null editor. The submit
    // that follows must not write "Renamed", nor empty values from a form without rows.
    QVERIFY(!rowOf(formOf(edit), QStringLiteral("Label")).editor);
    edit.submitField(untouched);
    QCOMPARE(untouched.getProperty(QStringLiteral("LocalizedTagName")), QStringLiteral("Label"));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it. The macro's main creates the application object that the widgets need.
QTEST_MAIN(tst_MetadataFieldsEdit)
#include "tst_MetadataFieldsEdit.moc"
