// The builder of property collections from property definitions: hidden definitions, dependents
// attached in passes, the dependency conditions, the built-in templates, and definitions from
// servers that do not hold together (unknown, circular or own masters; very many fields).
#include "PropertyTestSupport.h"

#include "TorvexSupportCommon/Properties/FlowObjectDefinitions.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"

#include <QTest>
#include <QValidator>

#include <memory>

using TorvexSupportCommon::FieldDefinition;
using TorvexSupportCommon::GenericProperty;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::IPropertyGroup;
using TorvexSupportCommon::PropertyCollection;

namespace {

// An empty dependency makes an independent definition. The editors default to "inline" because a
// definition with an empty editor list makes no property at all.
FieldDefinition field(const QString& tag, const QString& dependency = QString(), const QString& values = QString(),
                      const QString& editors = QStringLiteral("inline"))
{
    FieldDefinition d = PropertyTest::inlineField(tag);
    d.editorList = editors;
    d.dependency = dependency;
    d.dependencyValue = values;
    return d;
}

// The tree as text: "tag" for a leaf, "tag(child child)" for a property with children.
QString shape(IProperty* property)
{
    // Walks all children, with false as the argument, so the text shows the tree as built,
    // whatever the values of the masters.
    QStringList children;
    auto* group = property->isGroup() ? qobject_cast<IPropertyGroup*>(property) : nullptr;
    for (int i = 0; group && i < group->childCount(false); ++i)
        children.append(shape(group->childAt(i, false)));
    // A collection has no tag and is written as "*". A root with A, which has the dependent B,
    // gives "*(A(B))", and an empty root gives just "*".
    const QString name = property->tagName().isEmpty() ? QStringLiteral("*") : property->tagName();
    return children.isEmpty() ? name : name + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The counterpart of shape: true limits the children to those whose dependency condition is met
// now. It looks one level down only and needs a property that is a group.
QStringList activeTags(IProperty* property)
{
    QStringList tags;
    auto* group = qobject_cast<IPropertyGroup*>(property);
    for (int i = 0; i < group->childCount(true); ++i)
        tags.append(group->childAt(i, true)->tagName());
    return tags;
}

// The collection is built without a name. It belongs to the caller, and its properties go with it.
std::unique_ptr<PropertyCollection> build(const QList<FieldDefinition>& definitions, IPropertyParent* owner = nullptr)
{
    return std::make_unique<PropertyCollection>(definitions, QString(), owner);
}

std::unique_ptr<PropertyCollection> fromTemplate(const QString& path, IPropertyParent* owner = nullptr)
{
    // The template object lives only until this function returns, so the collection must not refer
    // back to it.
    const auto object = TorvexSupportCommon::readObjectTemplate(path);
    return std::unique_ptr<PropertyCollection>(
        TorvexSupportCommon::flowObjectToPropertyCollection(*object, QString(), owner));
}

// Null when no property has the tag, or when the one found is not a GenericProperty.
GenericProperty* find(IProperty* root, const char* tag)
{
    return qobject_cast<GenericProperty*>(IProperty::findProperty(root, QLatin1String(tag)));
}

} // namespace

class tst_PropertyCollectionBuilder : public QObject
{
    Q_OBJECT

private slots:
    void hiddenDefinitionsMakeNoProperty_data();
    void hiddenDefinitionsMakeNoProperty();
    void propertiesCarryTheirDefinition();
    void collectionTakesNameAndOwner();
    void dependentsAttachInPasses_data();
    void dependentsAttachInPasses();
    void dependencyConditions_data();
    void dependencyConditions();
    void definitionsThatDoNotHoldTogetherAreDropped_data();
    void definitionsThatDoNotHoldTogetherAreDropped();
    void manyDefinitionsAllLoad();
    void databaseTemplateHasSevenProperties();
    void xmpTemplateHangsLanguagesAndPrecisionUnderType();
    void metadataFieldTemplateHangsFormatAndItemsUnderType();
};

// A definition is hidden when its whole editor list is "hide", in any mix of cases, or is empty.
// In "hide;inline" the word is one entry of two, and the property is made.
void tst_PropertyCollectionBuilder::hiddenDefinitionsMakeNoProperty_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<bool>("created");
    QTest::newRow("hide") << "hide" << false;
    QTest::newRow("HIDE") << "HIDE" << false;
    QTest::newRow("Hide") << "Hide" << false;
    QTest::newRow("no editor") << "" << false;
    QTest::newRow("hide then inline") << "hide;inline" << true;
    QTest::newRow("inline") << "inline" << true;
    QTest::newRow("dialog only") << "description" << true;
}

void tst_PropertyCollectionBuilder::hiddenDefinitionsMakeNoProperty()
{
    QFETCH(QString, editors);
    QFETCH(bool, created);
    const auto root = build({field(QStringLiteral("A")), field(QStringLiteral("B"), {}, {}, editors)});
    // A is there in both cases, so a failure tells whether only the hidden definition was left
    // out.
    QCOMPARE(shape(root.get()), created ? QStringLiteral("*(A B)") : QStringLiteral("*(A)"));
}

void tst_PropertyCollectionBuilder::propertiesCarryTheirDefinition()
{
    PropertyTest::TestOwner owner;
    FieldDefinition d = field(QStringLiteral("Copies"));
    d.localizedName = QStringLiteral("Number of copies");
    d.value = QStringLiteral("3");
    d.defaultValue = QStringLiteral("1");
    d.editorList = QStringLiteral("inline;sltextwithvar");
    d.editorType = QStringLiteral("number");
    // Names one entry of the editor list above. It comes back from editor() as the editor in use.
    d.subtype = QStringLiteral("sltextwithvar");
    d.toolTip = QStringLiteral("How many");
    d.format = QStringLiteral("[0-9]");
    d.readOnly = true;
    const auto root = build({d}, &owner);
    auto* copies = find(root.get(), "Copies");
    QVERIFY(copies);
    QCOMPARE(copies->localizedName(), QStringLiteral("Number of copies"));
    QCOMPARE(copies->valueText(), QStringLiteral("3"));
    QCOMPARE(copies->defaultValue(), QStringLiteral("1"));
    QCOMPARE(copies->editorList(), QStringLiteral("inline;sltextwithvar"));
    QCOMPARE(copies->editorType(), QStringLiteral("number"));
    QCOMPARE(copies->editor(), QStringLiteral("sltextwithvar"));
    QVERIFY(!copies->isEditable());
    QCOMPARE(copies->owner(), &owner);
    QVERIFY(!copies->isDependent());
    // The format is the validation pattern: it replaces the number range.
    QVERIFY(copies->validator());
    // validate takes both its arguments by reference and may change them, so they have to be
    // variables.
    int position = 0;
    QString twelve = QStringLiteral("12");
    // The pattern allows a single digit, so "12" cannot become valid by typing on and is Invalid,
    // not merely unfinished.
    QCOMPARE(copies->validator()->validate(twelve, position), QValidator::Invalid);
}

// The given name goes to the display name only. The tag stays empty, which is why shape writes a
// collection as "*".
void tst_PropertyCollectionBuilder::collectionTakesNameAndOwner()
{
    PropertyTest::TestOwner owner;
    PropertyCollection named({field(QStringLiteral("A"))}, QStringLiteral("Database Connection"), &owner);
    QCOMPARE(named.localizedName(), QStringLiteral("Database Connection"));
    QCOMPARE(named.tagName(), QString());
    QCOMPARE(named.owner(), &owner);
    QCOMPARE(named.childAt(0, false)->parentProperty(), &named);

    // An empty list of definitions gives a collection without children.
    PropertyCollection empty(QList<FieldDefinition>(), QString(), nullptr);
    QCOMPARE(empty.childCount(false), 0);
}

void tst_PropertyCollectionBuilder::dependentsAttachInPasses_data()
{
    QTest::addColumn<QList<FieldDefinition>>("definitions");
    QTest::addColumn<QString>("tree");
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString c = QStringLiteral("C");
    QTest::newRow("master first") << QList<FieldDefinition>{field(a), field(b, a), field(c, a)} << "*(A(B C))";
    QTest::newRow("master last") << QList<FieldDefinition>{field(b, a), field(c, a), field(a)} << "*(A(B C))";
    // C comes before B, so its master is not in the tree yet when C is looked at. B goes under A,
    // and C finds its place in the next pass.
    QTest::newRow("dependent of a dependent, listed before its master")
        << QList<FieldDefinition>{field(a), field(c, b), field(b, a)} << "*(A(B(C)))";
    // The worst order: each pass can place only the definition whose master went in during the
    // pass before, first B, then C, then D.
    QTest::newRow("three levels listed backwards")
        << QList<FieldDefinition>{field(QStringLiteral("D"), c), field(c, b), field(b, a), field(a)} << "*(A(B(C(D))))";
    // Attached in a later pass, a dependent goes after its siblings attached before it.
    QTest::newRow("later pass goes last")
        << QList<FieldDefinition>{field(a), field(QStringLiteral("X"), b), field(b, a), field(QStringLiteral("Y"), b)}
        << "*(A(B(Y X)))";
    // Only independents take places below the root. A stays ahead of C although B, listed first,
    // goes under A.
    QTest::newRow("independents keep their order among dependents")
        << QList<FieldDefinition>{field(b, a), field(a), field(c), field(QStringLiteral("D"), c)} << "*(A(B) C(D))";
}

void tst_PropertyCollectionBuilder::dependentsAttachInPasses()
{
    QFETCH(QList<FieldDefinition>, definitions);
    QFETCH(QString, tree);
    const auto root = build(definitions);
    QCOMPARE(shape(root.get()), tree);
    // The list contains the root too, which is skipped. For the others, being dependent and lying
    // below something other than the root have to go together.
    for (IProperty* property : TorvexSupportCommon::collectProperties(root.get())) {
        if (property != root.get())
            QCOMPARE(property->isDependent(), property->parentProperty() != root.get());
    }
}

// The dependent is set up for "Remote;Cloud", a list of which one match is enough. An empty
// condition leaves the property at Equals. An empty master value matches nothing in the list, so
// it is false for Equals and true for Not-equals.
void tst_PropertyCollectionBuilder::dependencyConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("masterValue");
    QTest::addColumn<bool>("active");
    QTest::newRow("empty keeps Equals, match") << "" << "Remote" << true;
    QTest::newRow("empty keeps Equals, second value") << "" << "Cloud" << true;
    QTest::newRow("empty keeps Equals, other value") << "" << "Local" << false;
    QTest::newRow("empty keeps Equals, empty value") << "" << "" << false;
    QTest::newRow("Not-equals, match") << "Not-equals" << "Remote" << false;
    QTest::newRow("Not-equals, other value") << "Not-equals" << "Local" << true;
    QTest::newRow("Not-equals, another value") << "Not-equals" << "Anything" << true;
    QTest::newRow("Not-equals, empty value") << "Not-equals" << "" << true;
}

void tst_PropertyCollectionBuilder::dependencyConditions()
{
    QFETCH(QString, condition);
    QFETCH(QString, masterValue);
    QFETCH(bool, active);
    FieldDefinition server = field(QStringLiteral("Server"), QStringLiteral("Mode"), QStringLiteral("Remote;Cloud"));
    server.dependencyCondition = condition;
    const auto root = build({field(QStringLiteral("Mode")), server});
    GenericProperty* mode = find(root.get(), "Mode");
    // The condition is read before the value is set: an empty one in the definition must not
    // overwrite the property's own default.
    QCOMPARE(find(root.get(), "Server")->dependencyCondition(),
             condition.isEmpty() ? QStringLiteral("Equals") : condition);
    mode->setValue(masterValue, true, true);
    QCOMPARE(activeTags(mode), active ? QStringList{QStringLiteral("Server")} : QStringList());
}

// A definition is placed only once its master is in the tree. One whose master never gets there is
// dropped, and with it whatever depends on it, while the good definitions beside it stay.
void tst_PropertyCollectionBuilder::definitionsThatDoNotHoldTogetherAreDropped_data()
{
    QTest::addColumn<QList<FieldDefinition>>("definitions");
    QTest::addColumn<QString>("tree");
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString c = QStringLiteral("C");
    QTest::newRow("unknown master") << QList<FieldDefinition>{field(a), field(b, QStringLiteral("Nobody"))} << "*(A)";
    // A is hidden and makes no property, so B has no master. C is lost as well, since B never
    // enters the tree.
    QTest::newRow("hidden master and its line")
        << QList<FieldDefinition>{field(a, {}, {}, QStringLiteral("hide")), field(b, a), field(c, b)} << "*";
    QTest::newRow("self dependency") << QList<FieldDefinition>{field(a), field(b, b)} << "*(A)";
    QTest::newRow("A and B depend on each other") << QList<FieldDefinition>{field(a, b), field(b, a)} << "*";
    // A waits for C, B for A and C for B, so none of them can be first. D hangs on C and is lost
    // with the circle, and only E is left.
    QTest::newRow("circle of three with a tail")
        << QList<FieldDefinition>{field(QStringLiteral("D"), c), field(a, c), field(b, a), field(c, b),
                                  field(QStringLiteral("E"))}
        << "*(E)";
    QTest::newRow("circle beside a good line")
        << QList<FieldDefinition>{field(a), field(b, c), field(c, b), field(QStringLiteral("D"), a)} << "*(A(D))";
    // Both definitions named A become properties, and the dependent goes to the one listed first.
    QTest::newRow("two of one name: the first is the master")
        << QList<FieldDefinition>{field(a), field(a), field(b, a)} << "*(A(B) A)";
}

// Getting as far as the comparison already shows something: the passes come to an end even when a
// circle leaves definitions that can never be placed.
void tst_PropertyCollectionBuilder::definitionsThatDoNotHoldTogetherAreDropped()
{
    QFETCH(QList<FieldDefinition>, definitions);
    QFETCH(QString, tree);
    // What is dropped is deleted: the sanitizer run checks that nothing leaks.
    const auto root = build(definitions);
    QCOMPARE(shape(root.get()), tree);
}

void tst_PropertyCollectionBuilder::manyDefinitionsAllLoad()
{
    // Thousands of fields, among them a line of dependents listed backwards (one pass per level).
    const int flat = 4000;
    const int line = 300;
    QList<FieldDefinition> definitions;
    // Lists L300 under L299 first and L1 under L0 last, so each one stands before its master. The
    // only one without a master, L0, follows after the loop.
    for (int i = line; i > 0; --i)
        definitions.append(field(QStringLiteral("L%1").arg(i), QStringLiteral("L%1").arg(i - 1)));
    definitions.append(field(QStringLiteral("L0")));
    // Even numbers are independent and odd ones depend on the number before: F1 goes under F0, F3
    // under F2. Their masters are listed first, so they need no further pass.
    for (int i = 0; i < flat; ++i)
        definitions.append(field(QStringLiteral("F%1").arg(i), i % 2 ? QStringLiteral("F%1").arg(i - 1) : QString()));
    const auto root = build(definitions);
    // The root, the 300 dependents of the line, L0 itself and the 4000 flat fields make 4302.
    QCOMPARE(TorvexSupportCommon::collectProperties(root.get()).size(), 1 + line + 1 + flat);
    // Directly below the root lie L0 and the 2000 even fields, 2001 in all.
    QCOMPARE(root->childCount(false), 1 + flat / 2);
    IProperty* deepest = IProperty::findProperty(root.get(), QStringLiteral("L%1").arg(line));
    int depth = 0;
    // Climbs from L300 up to the root and counts the steps. L300 to L0 are 301 properties, so the
    // depth is line + 1.
    for (IProperty* p = deepest; p != root.get(); p = p->parentProperty())
        ++depth;
    QCOMPARE(depth, line + 1);
}

void tst_PropertyCollectionBuilder::databaseTemplateHasSevenProperties()
{
    PropertyTest::TestOwner owner(QStringLiteral("DatabaseConnections"));
    const auto root = fromTemplate(QStringLiteral(":/xml/xml_DbConnection.xml"), &owner);
    // No inner brackets: this template has no dependents, and its properties keep the order in
    // which they are listed.
    QCOMPARE(shape(root.get()), QStringLiteral("*(Name Description DSN Username Password QueryCodec DataCodec)"));
    QCOMPARE(find(root.get(), "Name")->valueText(), QStringLiteral("Database Connection"));
    QCOMPARE(find(root.get(), "DSN")->editor(), QStringLiteral("askplugin"));
    QCOMPARE(find(root.get(), "Password")->editorType(), QStringLiteral("password"));
    QCOMPARE(find(root.get(), "QueryCodec")->valueText(), QStringLiteral("None"));
    // The list includes the root, so the owner has to reach the collection as well as each
    // property in it.
    for (IProperty* property : TorvexSupportCommon::collectProperties(root.get()))
        QCOMPARE(property->owner(), &owner);
}

void tst_PropertyCollectionBuilder::xmpTemplateHangsLanguagesAndPrecisionUnderType()
{
    const auto root = fromTemplate(QStringLiteral(":/xml/xml_UpdateXMPRuleProperties.xml"));
    QCOMPARE(shape(root.get()), QStringLiteral("*(Name LocationPath Value Type(GenericLang SpecificLang Precision))"));
    GenericProperty* type = find(root.get(), "Type");
    // Maps each value of Type to the dependents it makes active, in tree order. The empty lists
    // matter too: for those values none may be active.
    const QList<QPair<QString, QStringList>> activeFor = {
        {QStringLiteral("String"), {}},
        {QStringLiteral("Number"), {QStringLiteral("Precision")}},
        {QStringLiteral("Boolean"), {}},
        {QStringLiteral("Date"), {}},
        {QStringLiteral("Localized text"), {QStringLiteral("GenericLang"), QStringLiteral("SpecificLang")}},
    };
    for (const auto& [value, active] : activeFor) {
        // The values are set one after the other on the same property, so each step also shows
        // that the dependents of the previous value drop out, such as Precision when Number gives
        // way to Boolean.
        type->setValue(value, true, true);
        QCOMPARE(activeTags(type), active);
    }
    QCOMPARE(find(root.get(), "SpecificLang")->valueText(), QStringLiteral("x-default"));
    QCOMPARE(find(root.get(), "Value")->editor(), QStringLiteral("inline"));
}

void tst_PropertyCollectionBuilder::metadataFieldTemplateHangsFormatAndItemsUnderType()
{
    const auto root = fromTemplate(QStringLiteral(":/xml/xml_MetadataFieldProperties.xml"));
    QCOMPARE(shape(root.get()), QStringLiteral("*(Name Tooltip ShowIfParentIs Type(Format DropdownItems) Default "
                                               "RememberLastValue ValueIsRequired ReadOnly DisplayField)"));
    GenericProperty* type = find(root.get(), "Type");
    // Checked before any value is set: the value that Type has from the template already makes
    // Format active.
    QCOMPARE(activeTags(type), QStringList{QStringLiteral("Format")});
    type->setValue(QStringLiteral("Dropdown list"), true, true);
    QCOMPARE(activeTags(type), QStringList{QStringLiteral("DropdownItems")});
    // Going back shows that the switch works both ways: DropdownItems drops out and Format
    // returns.
    type->setValue(QStringLiteral("Number"), true, true);
    QCOMPARE(activeTags(type), QStringList{QStringLiteral("Format")});
}

// Only a QCoreApplication is created, since nothing here needs a window or a display. QValidator
// comes from Qt's GUI module but works without a GUI application.
QTEST_GUILESS_MAIN(tst_PropertyCollectionBuilder)
#include "tst_PropertyCollectionBuilder.moc"
