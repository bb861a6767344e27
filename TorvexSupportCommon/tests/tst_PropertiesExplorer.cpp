// The properties explorer: its model (always under QAbstractItemModelTester), the rows that come
// and go with values, and editing in place through the delegate.
#include "PropertyTestSupport.h"

#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerDelegate.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"
#include "TorvexSupportCommon/Properties/DropDownBox.h"
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TableTranslator.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <memory>

using TorvexSupportCommon::GenericProperty;
using TorvexSupportCommon::GenericPropertyEditor;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertiesExplorer;
using TorvexSupportCommon::PropertiesExplorerDelegate;
using TorvexSupportCommon::PropertiesExplorerModel;
using TorvexSupportCommon::PropertyCollection;

namespace {

// Collects what a test wants to set on a property, with defaults for an editable inline string.
// The constructor is not explicit, so a braced list such as {tag, type, editors, value, current}
// turns into a Definition in a call to add. The remaining members are changed on a named object
// before it is passed on.
struct Definition
{
    Definition(const QString& tag, const QString& type = QStringLiteral("string"),
               const QString& editors = QStringLiteral("inline"), const QString& value = QString(),
               const QString& current = QStringLiteral("inline"))
        : tag(tag), type(type), editors(editors), value(value), current(current)
    {
    }

    QString tag;
    QString type;
    QString editors;
    QString value;
    QString current;
    IPropertyParent* owner = nullptr;
    bool readOnly = false;
    // Members are initialised in the order they are declared, so the tag is already set when it is
    // copied here. Declaring this member above the tag would read it too early. Clearing or
    // replacing the name later leaves the tag alone.
    QString name = tag; // the localized name
};

// Maps a Definition to the long constructor argument list in one place. The tool tip "Tip of "
// plus the tag is what secretsNeverShown expects at the start of each tip.
GenericProperty* make(const Definition& d)
{
    return new GenericProperty(d.value, d.name, d.tag, d.type, d.editors, QString(), QString(),
                               QStringLiteral("Tip of ") + d.tag, d.current, d.owner, d.readOnly);
}

// Hands the new property to the group and returns it, so a test can look up its row or read its
// value. The tests do not delete it themselves.
GenericProperty* add(TorvexSupportCommon::IPropertyGroup& group, const Definition& d)
{
    GenericProperty* property = make(d);
    group.appendChild(property);
    return property;
}

// Adds a child that gets a row depending on the master's value. With "Equals" and "On" it shows
// while the master is "On"; an empty text stands for an empty master value. The dependency is
// complete before the child is appended, so the master never holds a half-described one.
GenericProperty* addDependent(GenericProperty& master, const QString& tag, const QString& values,
                              const QString& condition = QStringLiteral("Equals"))
{
    GenericProperty* property = make({tag});
    property->setDependent(true);
    property->setDependencyValue(values);
    property->setDependencyCondition(condition);
    master.appendChild(property);
    return property;
}

// An explorer whose model is checked by QAbstractItemModelTester for its whole life.
struct Checked
{
    // The tester needs the model of an explorer that already exists, which holds because the
    // explorer is declared first. It reports through Qt Test, so a model that breaks the rules
    // fails the test that is running.
    Checked()
        : tester(explorer.model(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        // A fixed size, so that the cells have room and a position to be clicked or measured at.
        explorer.resize(420, 300);
    }

    // The cast is not checked: the explorer is taken to use a PropertiesExplorerModel from its
    // construction on.
    PropertiesExplorerModel& model() { return *qobject_cast<PropertiesExplorerModel*>(explorer.model()); }
    // Looks the row up afresh on each call, so it also holds after rows have come or gone. A
    // property without a row gives an invalid index.
    QModelIndex valueCell(IProperty* property) { return model().indexOf(property).siblingAtColumn(1); }
    // Lists the names in the order the rows stand, which lets a test compare presence and order at
    // once. Only direct children are listed.
    QStringList rowNames(IProperty* parent)
    {
        QStringList names;
        const QModelIndex row = model().indexOf(parent);
        for (int i = 0; i < model().rowCount(row); ++i)
            names.append(model().index(i, 0, row).data().toString());
        return names;
    }
    // Shows the explorer and opens the editor of a value cell.
    GenericPropertyEditor* openEditor(IProperty* property)
    {
        // Making the value cell current is all it takes to open the editor; no edit call follows.
        // The result is null when the cell has no editor of this kind, so callers check it or rely
        // on an editable property.
        explorer.show();
        explorer.setCurrentIndex(valueCell(property));
        return qobject_cast<GenericPropertyEditor*>(explorer.indexWidget(valueCell(property)));
    }

    // The order of these two matters: members are destroyed in reverse, so the tester goes while
    // the model it watches is still there.
    PropertiesExplorer explorer;
    QAbstractItemModelTester tester;
};

// Records how the delegate hands each value to the text drawing.
class RecordingDelegate : public PropertiesExplorerDelegate
{
public:
    using PropertiesExplorerDelegate::PropertiesExplorerDelegate;

    // Mutable because drawDisplay is const. The text is the key, so two cells with the same text
    // would overwrite each other; a test has to paint different ones.
    mutable QMap<QString, QStyleOptionViewItem> drawn;

protected:
    // Replaces the drawing and does not call the base class, so the option is caught as paint has
    // prepared it, after its changes to state and elision.
    void drawDisplay(QPainter*, const QStyleOptionViewItem& option, const QRect&, const QString& text) const override
    {
        drawn.insert(text, option);
    }
};

} // namespace

// Each test builds its own set and explorer. Where there is a set, it is declared before the view,
// so the view is destroyed first and does not outlive the properties its model points to. Qt Test
// runs init and cleanup around each test row, which gives each one an editor manager without
// earlier calls.
class tst_PropertiesExplorer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newExplorerShowsNoname();
    void showPropertiesMakesTheChildrenTopLevel();
    void namesAndColours();
    void enumerationsTranslated();
    void secretsNeverShown_data();
    void secretsNeverShown();
    void dependentRowComesAndGoes();
    void editedRowKeepsItsEditorWhileRowsChange();
    void rowsFollowAReorderedSet();
    void setDataRoles();
    void upAndDownMoveBetweenRows();
    void returnChangesNothing();
    void focusLeavingTheEditorCommits();
    void refusedEditIsNamedWithItsReason_data();
    void refusedEditIsNamedWithItsReason();
    void doubleClickInvokesTheLastEditor();
    void aSecretsEditorTakesTheFocusWithNothingSelected_data();
    void aSecretsEditorTakesTheFocusWithNothingSelected();
    void valuesPaintWithoutHighlightAndPathsElideInTheMiddle();
    void cellAndEditorSizes();
    void editingShortcutsReachTheView();

private:
    GuiTest::FakeEditorManager* m_editors = nullptr;
};

// Runs once before the first test, so that texts are measured in the same font in each of them.
void tst_PropertiesExplorer::initTestCase()
{
    GuiTest::useFixedFont();
}

// A new fake for each test and each data row, so the counts of calls() start at zero. The tests
// keep the pointer to set the next answer or cancellation and to read which editor was asked for.
void tst_PropertiesExplorer::init()
{
    m_editors = new GuiTest::FakeEditorManager;
    TorvexSupportUI::IEditorManager::setInstance(m_editors);
}

// Takes the fake out again, so that no editor manager is left registered between tests.
void tst_PropertiesExplorer::cleanup()
{
    TorvexSupportUI::IEditorManager::setInstance(nullptr);
}

// An explorer that was given no set is not empty: its model has one top row, named "<noname>",
// with no children.
void tst_PropertiesExplorer::newExplorerShowsNoname()
{
    Checked view;
    QCOMPARE(view.model().rowCount(), 1);
    QCOMPARE(view.model().columnCount(), 2);
    const QModelIndex top = view.model().index(0, 0);
    QCOMPARE(top.data().toString(), QStringLiteral("<noname>"));
    QCOMPARE(view.model().rowCount(top), 0);
    QCOMPARE(view.model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Property"));
    QCOMPARE(view.model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    // A section beyond the two columns gets an empty text, and another role than the display one
    // gets nothing. Vertical headers fall back to Qt's numbering from 1, so section 0 reads 1.
    QCOMPARE(view.model().headerData(2, Qt::Horizontal).toString(), QString());
    QVERIFY(!view.model().headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QCOMPARE(view.model().headerData(0, Qt::Vertical).toInt(), 1);
    QFont bold = view.explorer.font();
    bold.setBold(true);
    // The first column is as wide as this sample text plus 2 pixels. It is measured in bold
    // because names are drawn in bold; measured in the normal font, the expected width could come
    // out too small.
    QCOMPARE(view.explorer.header()->sectionSize(0),
             QFontMetrics(bold).horizontalAdvance(QStringLiteral("Color Management for Image")) + 2);
}

void tst_PropertiesExplorer::showPropertiesMakesTheChildrenTopLevel()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    add(root, {QStringLiteral("First")});
    Definition unnamed(QStringLiteral("Second"));
    // The name is emptied while the tag stays "Second". The row then has to read "<noname>": the
    // tag does not stand in for a missing name.
    unnamed.name.clear();
    add(root, unnamed);
    view.explorer.showProperties(&root);
    // The set itself remains the model's single top row, and the view takes it as its root. That
    // hides the set's own row and makes its children look like top rows.
    QCOMPARE(view.explorer.rootIndex(), view.model().index(0, 0));
    QCOMPARE(view.rowNames(&root), (QStringList{"First", "<noname>"}));

    // Passing null brings back the state of a new explorer. The former set still exists here, yet
    // looking it up must give an invalid index, since the model no longer shows it.
    view.explorer.showProperties(nullptr);
    QCOMPARE(view.model().index(0, 0).data().toString(), QStringLiteral("<noname>"));
    QCOMPARE(view.model().indexOf(&root), QModelIndex());
}

void tst_PropertiesExplorer::namesAndColours()
{
    PropertyTest::TestOwner rejecting;
    // The owner refuses with a message, which is what makes the property "Invalid" below be drawn
    // in red. It is declared before the set, so it lives longer than the property that points to
    // it.
    rejecting.rejectWith(QStringLiteral("Not here"));
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* plain = add(root, {QStringLiteral("Plain"), QStringLiteral("enum:A;B"), QStringLiteral("inline"),
                                        QStringLiteral("A")});
    // The master's value is "A", so this dependent shows at once and its font can be compared with
    // the master's.
    addDependent(*plain, QStringLiteral("Dependent"), QStringLiteral("A"));
    Definition invalid(QStringLiteral("Invalid"));
    invalid.owner = &rejecting;
    add(root, invalid);
    Definition fixed(QStringLiteral("Fixed"), QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("v"));
    fixed.readOnly = true;
    GenericProperty* readOnly = add(root, fixed);
    view.explorer.showProperties(&root);

    const QModelIndex plainRow = view.model().indexOf(plain);
    const QFont plainFont = plainRow.data(Qt::FontRole).value<QFont>();
    // Both names are bold; italics alone tell a dependent row from an ordinary one.
    QVERIFY(plainFont.bold() && !plainFont.italic());
    const QModelIndex dependentRow = view.model().index(0, 0, plainRow);
    QCOMPARE(dependentRow.data().toString(), QStringLiteral("Dependent"));
    const QFont dependentFont = dependentRow.data(Qt::FontRole).value<QFont>();
    QVERIFY(dependentFont.bold() && dependentFont.italic());
    // Nothing in the test expands the row: a master with a visible dependent is expanded by
    // showing the set.
    QVERIFY(view.explorer.isExpanded(plainRow));

    // An ordinary row returns no colour at all, not black, so the view's own palette applies.
    QVERIFY(!plainRow.data(Qt::ForegroundRole).isValid());
    // The result of add was not kept for this property, so it is fetched as the second child of
    // the set. Changing the order of the add calls would make this check another row.
    QCOMPARE(view.model().indexOf(root.childAt(1, false)).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    const QModelIndex fixedRow = view.model().indexOf(readOnly);
    QCOMPARE(fixedRow.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    QCOMPARE(fixedRow.siblingAtColumn(1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    QVERIFY(!plainRow.siblingAtColumn(1).data(Qt::ForegroundRole).isValid());

    // Just the value cell can be edited, and not when the property is read-only. The name cell
    // refers to it as its buddy, through which Qt redirects an edit begun on the name.
    QVERIFY(plainRow.siblingAtColumn(1).flags() & Qt::ItemIsEditable);
    QVERIFY(!(plainRow.flags() & Qt::ItemIsEditable));
    QVERIFY(!(fixedRow.siblingAtColumn(1).flags() & Qt::ItemIsEditable));
    QCOMPARE(view.model().buddy(plainRow), plainRow.siblingAtColumn(1));
    QCOMPARE(view.model().buddy(plainRow.siblingAtColumn(1)), plainRow.siblingAtColumn(1));
    QCOMPARE(plainRow.data(Qt::ToolTipRole).toString(), plain->toolTip());
    QCOMPARE(plainRow.siblingAtColumn(1).data(Qt::ToolTipRole).toString(), plain->toolTip());
    // The edit role gives the stored value, as opposed to the display role, which may be
    // translated, masked or summarised.
    QCOMPARE(plainRow.siblingAtColumn(1).data(Qt::EditRole).toString(), QStringLiteral("A"));
    QVERIFY(!plainRow.siblingAtColumn(1).data(Qt::DecorationRole).isValid());

    // A read-only value opens no editor.
    view.explorer.show();
    view.explorer.setCurrentIndex(fixedRow.siblingAtColumn(1));
    QCOMPARE(view.explorer.indexWidget(fixedRow.siblingAtColumn(1)), nullptr);
}

void tst_PropertiesExplorer::secretsNeverShown_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("secret");
    // One recognisable text serves as the secret in most rows, so secretsNeverShown can search for
    // it in whatever is shown.
    const QString typed = QStringLiteral("hunter2");
    // A server definition without a subtype gives no current editor.
    QTest::newRow("password without subtype") << "password" << "inline" << "" << typed << true;
    QTest::newRow("password without editors") << "password" << "" << "" << typed << true;
    QTest::newRow("password list without subtype") << "stringlist" << "passwdef" << "" << typed << true;
    // A choice list can mask nothing in its field, but the value column and the tool tip can.
    QTest::newRow("hidden choice") << "enum:Low;hunter2" << "inline;hidden" << "inline" << typed << true;
    // The counterpart of the row above without "hidden": it must be shown in clear, which proves
    // that the mask comes from the key and not from the list type.
    QTest::newRow("plain choice") << "enum:Low;hunter2" << "inline" << "inline" << typed << false;

    // Every editor key beside the field, in each of its forms, holding what was typed into the field
    // (the inline field current) or what the key set (the key current). A special choice's key holds
    // its stored value, which would read as the choice's name.
    QStringList keys{QStringLiteral("inline")};
    // Takes the keys from the table the program itself uses, so a key added there is covered
    // without a change here.
    for (const TorvexSupportCommon::EditorKeyRow& row : TorvexSupportCommon::editorKeyRows())
        keys << *row.key;
    // Special choices are listed by hand. A new one has to be added here to be tested, unless the
    // table above already holds it.
    for (const char* choice : {"none", "nobool", "automanaged", "automatic", "datamodel", "jobname", "all", "allfiles",
                               "allfolders", "allother", "allotherfiles", "allotherfolders", "no", "nofiles",
                               "nofolders", "userdata", "systemdata", "default"})
        keys << QString::fromLatin1(choice);
    for (const QString& key : keys) {
        // For a key that is no fixed choice the pointer is null, and a choice may have an empty
        // text; both cases fall back to "hunter2". The null test has to come first.
        const TorvexSupportCommon::FolderFilterChoice<QString>* choice = TorvexSupportCommon::fixedChoice(key);
        const QString value = choice && !choice->text.isEmpty() ? choice->text : typed;
        // "inline" can only be current as itself. Another key gives two rows for each kind of
        // field: one with the field current and one with the key current.
        const QStringList currents = key == QLatin1String("inline") ? QStringList{key} : QStringList{"inline", key};
        for (const PropertyTest::FieldBesideKey& kind : PropertyTest::fieldsBeside(key)) {
            for (const QString& current : currents) {
                // Key, kind and current editor together name the row, so a failure points to one
                // combination. When the key is current the name says "its key" instead of
                // repeating it.
                const QString name = QStringLiteral("%1, %2, %3 current")
                                         .arg(key, kind.name, current == key ? QStringLiteral("its key") : current);
                // Whether the value counts as a secret is given by the kind of field,
                // independently of what the explorer then shows.
                QTest::newRow(qPrintable(name)) << kind.type << kind.editors << current << value << kind.secret;
            }
        }
    }
}

// A secret (a password, what a masked field holds, a list of passwords) shows nowhere the tree
// shows a value: not in the value column, not in either cell's tool tip, not in the cell's editor;
// whatever its editors and whichever is current. The tool tip shows the value as the column does.
void tst_PropertiesExplorer::secretsNeverShown()
{
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(QString, current);
    QFETCH(QString, value);
    QFETCH(bool, secret);
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    // Definition takes the value before the current editor, whereas the columns have them the
    // other way round. Both are strings, so a mix-up would compile.
    GenericProperty* property = add(root, {QStringLiteral("Secret"), type, editors, value, current});
    view.explorer.showProperties(&root);
    const QModelIndex row = view.model().indexOf(property);
    const QString shown = row.siblingAtColumn(1).data(Qt::DisplayRole).toString();
    // The name cell and the value cell must give the same tool tip, so the loop covers both.
    for (const QModelIndex& cell : {row, row.siblingAtColumn(1)}) {
        QTextDocument tip;
        // The tip is HTML. Turned into plain text, it can be compared character by character, with
        // escaped characters restored and tags gone.
        tip.setHtml(cell.data(Qt::ToolTipRole).toString());
        const QString tipText = tip.toPlainText();
        // The tip consists of the property's own text, then an empty line and the shown value.
        // With nothing shown the empty line is left out too.
        QCOMPARE(tipText, shown.isEmpty() ? QStringLiteral("Tip of Secret")
                                          : QStringLiteral("Tip of Secret\n\n") + shown);
    }
    // The checks below would be wrong for an open value. The text is compared just for "hunter2"
    // in the inline field, since other editors and special choices show a summary or a name.
    if (!secret) {
        if (current == QLatin1String("inline") && value == QLatin1String("hunter2"))
            QCOMPARE(shown, value);
        return;
    }
    QVERIFY2(!shown.contains(value), qPrintable(shown));
    // An empty cell would pass the previous check as well. This one demands that a mask or summary
    // really stands there.
    QVERIFY(!shown.isEmpty());
    // The editor is made directly, without a view and without a parent, so the unique_ptr has to
    // delete it.
    const std::unique_ptr<QWidget> editor(property->createEditor(nullptr, nullptr, nullptr, true));
    // displayText is what the field paints, asterisks for a password; text would return the secret
    // itself even when it is masked on screen.
    for (const QLineEdit* edit : editor->findChildren<QLineEdit*>())
        QVERIFY2(!edit->displayText().contains(value), qPrintable(edit->displayText()));
}

// Values and names are looked up in two translation contexts, "PropertyEnums" and
// "PropertyTagName". The translator is installed before the explorer is filled and declared before
// it, so it is there as long as texts are asked for.
void tst_PropertiesExplorer::enumerationsTranslated()
{
    GuiTest::TableTranslator translator;
    translator.add(QStringLiteral("PropertyEnums"), QStringLiteral("High"), QStringLiteral("Hoch"));
    translator.add(QStringLiteral("PropertyEnums"), QStringLiteral("Yes"), QStringLiteral("Ja"));
    // This entry exists to be ignored: the language property must still read "English". Without a
    // translation at hand, that check could not fail.
    translator.add(QStringLiteral("PropertyEnums"), QStringLiteral("English"), QStringLiteral("Englisch"));
    translator.add(QStringLiteral("PropertyTagName"), QStringLiteral("Priority"), QStringLiteral("Priorität"));
    QCoreApplication::installTranslator(&translator);

    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* priority = add(root, {QStringLiteral("Priority"), QStringLiteral("enum:Low;High"),
                                           QStringLiteral("inline"), QStringLiteral("High")});
    GenericProperty* flag = add(root, {QStringLiteral("Flag"), QStringLiteral("bool"), QStringLiteral("inline"),
                                       QStringLiteral("Yes")});
    GenericProperty* language = add(root, {QStringLiteral("UserInterface/Language"), QStringLiteral("enum:English"),
                                           QStringLiteral("inline"), QStringLiteral("English")});
    // "High" has a translation, but the current editor is "scriptexp", not the list. The value
    // then must not be treated as an enumeration entry and stays as stored.
    GenericProperty* scripted = add(root, {QStringLiteral("Scripted"), QStringLiteral("enum:Low;High"),
                                           QStringLiteral("inline;scriptexp"), QStringLiteral("High"),
                                           QStringLiteral("scriptexp")});
    view.explorer.showProperties(&root);
    auto shown = [&](IProperty* property) { return view.valueCell(property).data().toString(); };
    QCOMPARE(view.model().indexOf(priority).data().toString(), QStringLiteral("Priorität"));
    QCOMPARE(shown(priority), QStringLiteral("Hoch"));
    QCOMPARE(shown(flag), QStringLiteral("Ja"));
    QCOMPARE(shown(language), QStringLiteral("English"));
    QCOMPARE(shown(scripted), QStringLiteral("High"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_PropertiesExplorer::dependentRowComesAndGoes()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* mode = add(root, {QStringLiteral("Mode"), QStringLiteral("enum:Off;On"),
                                       QStringLiteral("inline"), QStringLiteral("Off")});
    // Needs "On" while the master starts as "Off", so the row is missing at first and the master
    // has nothing to expand.
    addDependent(*mode, QStringLiteral("Level"), QStringLiteral("On"));
    add(root, {QStringLiteral("After")});
    view.explorer.showProperties(&root);
    const QModelIndex modeRow = view.model().indexOf(mode);
    QCOMPARE(view.model().rowCount(modeRow), 0);
    QVERIFY(!view.explorer.isExpanded(modeRow));

    // The spies are set up after the set is shown, so they count just the changes made by the two
    // setData calls.
    QSignalSpy inserted(&view.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&view.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&view.model(), &QAbstractItemModel::modelReset);
    QVERIFY(view.model().setData(modeRow.siblingAtColumn(1), QStringLiteral("On")));
    QCOMPARE(mode->valueText(), QStringLiteral("On"));
    QCOMPARE(view.rowNames(mode), QStringList{"Level"});
    // The row is opened as soon as it gets its first child and is closed again below when the last
    // one goes; otherwise the new row would exist without being seen.
    QVERIFY(view.explorer.isExpanded(modeRow));
    QVERIFY(view.model().index(0, 0, modeRow).data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(inserted.size(), 1);

    QVERIFY(view.model().setData(modeRow.siblingAtColumn(1), QStringLiteral("Off")));
    QCOMPARE(view.rowNames(mode), QStringList());
    QVERIFY(!view.explorer.isExpanded(modeRow));
    QCOMPARE(removed.size(), 1);
    // Rows have to come and go one by one. A reset would make the view drop its open editors and
    // its expansion state.
    QCOMPARE(reset.size(), 0);
    QCOMPARE(view.rowNames(&root), (QStringList{"Mode", "After"}));
}

void tst_PropertiesExplorer::editedRowKeepsItsEditorWhileRowsChange()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* mode = add(root, {QStringLiteral("Mode"), QStringLiteral("enum:Off;On"),
                                       QStringLiteral("inline"), QStringLiteral("Off")});
    GenericProperty* level = addDependent(*mode, QStringLiteral("Level"), QStringLiteral("On"));
    // Depends on an empty value of "Level", which is empty. Setting the master to "On" therefore
    // has to bring in two levels at once, not just one row.
    addDependent(*level, QStringLiteral("Detail"), QString());
    view.explorer.showProperties(&root);

    // A QPointer turns null when the widget is deleted, so the later checks notice a closed editor
    // instead of reading freed memory.
    QPointer<GenericPropertyEditor> editor = view.openEditor(mode);
    QVERIFY(editor);
    auto* list = editor->findChild<TorvexSupportCommon::DropDownBox*>();
    QSignalSpy changed(mode, &IProperty::propertyChanged);
    const int on = list->findData(QStringLiteral("On"));
    // Qt sends activated for a user's choice and not for setCurrentIndex. The test therefore sets
    // the index first and then emits the signal itself, so the handler finds the new entry
    // current.
    list->setCurrentIndex(on);
    emit list->activated(on);
    QCOMPARE(mode->valueText(), QStringLiteral("On"));
    // One choice gives one notification, even though the rows below change in the same step.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(view.rowNames(mode), QStringList{"Level"});
    QCOMPARE(view.rowNames(level), QStringList{"Detail"});
    QVERIFY(view.explorer.isExpanded(view.model().indexOf(mode)));
    QVERIFY(view.explorer.isExpanded(view.model().indexOf(level)));
    QVERIFY(editor);
    // The cell must hold the same widget as before, not a new one that looks alike: the user is
    // still working in it while rows appear underneath.
    QCOMPARE(view.explorer.indexWidget(view.valueCell(mode)), editor.data());

    const int off = list->findData(QStringLiteral("Off"));
    list->setCurrentIndex(off);
    emit list->activated(off);
    QCOMPARE(view.rowNames(mode), QStringList());
    // The property still exists as a child of the master but has no row now, so its index is
    // invalid. Its own dependent goes with it.
    QCOMPARE(view.model().indexOf(level), QModelIndex());
    QVERIFY(editor);
    QCOMPARE(view.explorer.indexWidget(view.valueCell(mode)), editor.data());
}

void tst_PropertiesExplorer::rowsFollowAReorderedSet()
{
    // Under the show-all rule every child shows in child order; otherwise the dependents of the
    // value come before the "Not-equals" ones.
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* text = add(root, {QStringLiteral("Text"), QStringLiteral("string"),
                                       QStringLiteral("inline;sltextwithvar"), QString(),
                                       QStringLiteral("sltextwithvar")});
    // Appended first on purpose, so that child order and the order of matching can be told apart
    // in the comparisons below.
    addDependent(*text, QStringLiteral("Other"), QStringLiteral("Z"), QStringLiteral("Not-equals"));
    addDependent(*text, QStringLiteral("Empty"), QString());
    addDependent(*text, QStringLiteral("Named"), QStringLiteral("Z"));
    view.explorer.showProperties(&root);
    // The value is empty: "Empty" matches it, "Other" shows because it differs from "Z", and
    // "Named" would need "Z". "Other" comes last despite being the first child.
    QCOMPARE(view.rowNames(text), (QStringList{"Empty", "Other"}));

    // A value with variables puts the show-all rule in force, so all three children appear. The
    // change is made on the property directly, and the model is then told to catch up through
    // refresh.
    text->setValue(QStringLiteral("[Job.Name]"), true, false);
    view.model().refresh(text);
    QCOMPARE(view.rowNames(text), (QStringList{"Other", "Empty", "Named"}));
    text->setValue(QStringLiteral("Z"), true, false);
    // With the plain field current, "Z" is compared as it stands: "Named" matches, "Other" is
    // excluded by its "Not-equals", and "Empty" needs an empty value. The refresh without an
    // argument must find the changed row by itself.
    text->setEditor(QStringLiteral("inline"));
    view.model().refresh();
    QCOMPARE(view.rowNames(text), QStringList{"Named"});
    // Returns to the first state from another starting point, so rows have to be inserted before
    // and removed after without leaving the model inconsistent.
    text->setValue(QString(), true, false);
    view.model().refresh(text);
    QCOMPARE(view.rowNames(text), (QStringList{"Empty", "Other"}));
}

void tst_PropertiesExplorer::setDataRoles()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* name = add(root, {QStringLiteral("Name"), QStringLiteral("string"), QStringLiteral("inline"),
                                       QStringLiteral("old")});
    view.explorer.showProperties(&root);
    const QModelIndex cell = view.valueCell(name);
    QSignalSpy dataChanged(&view.model(), &QAbstractItemModel::dataChanged);
    // Writing under the display role and writing to no cell are both refused: the call returns
    // false, the value stays and no signal is sent.
    QVERIFY(!view.model().setData(cell, QStringLiteral("new"), Qt::DisplayRole));
    QVERIFY(!view.model().setData(QModelIndex(), QStringLiteral("new")));
    QCOMPARE(name->valueText(), QStringLiteral("old"));
    QCOMPARE(dataChanged.size(), 0);

    // Another role is accepted and announced, but the text passed with it does not reach the
    // property. Callers can use it to have the cell redrawn.
    QVERIFY(view.model().setData(cell, QStringLiteral("ignored"), Qt::UserRole));
    QCOMPARE(name->valueText(), QStringLiteral("old"));
    QVERIFY(dataChanged.size() > 0);
    // Writing to the name cell changes the value of its row, not its name.
    QVERIFY(view.model().setData(cell.siblingAtColumn(0), QStringLiteral("new")));
    QCOMPARE(name->valueText(), QStringLiteral("new"));
    QCOMPARE(cell.data().toString(), QStringLiteral("new"));
}

void tst_PropertiesExplorer::upAndDownMoveBetweenRows()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* first = add(root, {QStringLiteral("First"), QStringLiteral("string"), QStringLiteral("inline"),
                                        QStringLiteral("a")});
    GenericProperty* second = add(root, {QStringLiteral("Second")});
    view.explorer.showProperties(&root);

    GenericPropertyEditor* editor = view.openEditor(first);
    QVERIFY(editor);
    auto* input = qobject_cast<QLineEdit*>(editor->focusProxy());
    QVERIFY(input);
    QCOMPARE(input->selectedText(), QStringLiteral("a")); // the view selects the text to replace
    // The selected "a" is replaced, so the value becomes "x" and not "ax". The value itself is
    // checked after Down has left the row.
    QTest::keyClicks(input, QStringLiteral("x"));
    // Down moves to the next row's value cell and hands on what was typed. The new cell gets its
    // editor in the same step.
    QTest::keyClick(input, Qt::Key_Down);
    QCOMPARE(view.explorer.currentIndex(), view.valueCell(second));
    QCOMPARE(first->valueText(), QStringLiteral("x"));

    auto* secondEditor = qobject_cast<GenericPropertyEditor*>(view.explorer.indexWidget(view.valueCell(second)));
    QVERIFY(secondEditor);
    auto* secondInput = qobject_cast<QLineEdit*>(secondEditor->focusProxy());
    // With Ctrl held the key is not taken as a move: the cell and its editor stay. The plain Up
    // afterwards shows that the same field does react.
    QTest::keyClick(secondInput, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(view.explorer.currentIndex(), view.valueCell(second));
    QCOMPARE(view.explorer.indexWidget(view.valueCell(second)), secondEditor);
    QTest::keyClick(secondInput, Qt::Key_Up);
    QCOMPARE(view.explorer.currentIndex(), view.valueCell(first));
}

// Return and the Enter of the keypad are separate keys in Qt, so both are sent. Neither may close
// the editor, change the value or report a change.
void tst_PropertiesExplorer::returnChangesNothing()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* name = add(root, {QStringLiteral("Name"), QStringLiteral("string"), QStringLiteral("inline"),
                                       QStringLiteral("kept")});
    view.explorer.showProperties(&root);
    QPointer<GenericPropertyEditor> editor = view.openEditor(name);
    QSignalSpy changed(name, &IProperty::propertyChanged);
    QTest::keyClick(editor->focusProxy(), Qt::Key_Return);
    QTest::keyClick(editor->focusProxy(), Qt::Key_Enter);
    QVERIFY(editor);
    QCOMPARE(view.explorer.indexWidget(view.valueCell(name)), editor.data());
    QCOMPARE(name->valueText(), QStringLiteral("kept"));
    QCOMPARE(changed.size(), 0);
}

void tst_PropertiesExplorer::refusedEditIsNamedWithItsReason_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    // The number has to lie between 1 and 999999, so "0" is refused and the message names the
    // property, the text and the value kept. The row "taken" types 12, which is in range and
    // leaves the reason empty.
    QTest::newRow("below the least") << "inline" << "3" << "0"
                                     << "Refresh cannot be \"0\": enter a whole number from 1 to 999999. It stays 3.";
    QTest::newRow("taken") << "inline" << "3" << "12" << QString();
    // Neither what was typed nor the value is shown for a masked field.
    QTest::newRow("masked") << "inline;hidden" << "3" << "0" << "Refresh cannot take what was typed. It keeps its value.";
    // A stored value shown as it is is no edit of the user's.
    QTest::newRow("stored, untouched") << "inline" << "0" << QString() << QString();
}

// A text typed into the open editor that its property cannot take is named with the reason while
// the editor is open, and once more when the user moves to another row, which closes the editor.
void tst_PropertiesExplorer::refusedEditIsNamedWithItsReason()
{
    QFETCH(QString, editors);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    // Tag and name differ here, and the expected messages start with "Refresh": they must use the
    // name the user sees.
    Definition interval(QStringLiteral("TorvexServer/RefreshInterval"), QStringLiteral("number"), editors, stored);
    interval.name = QStringLiteral("Refresh");
    GenericProperty* refresh = add(root, interval);
    GenericProperty* other = add(root, {QStringLiteral("Other")});
    view.explorer.showProperties(&root);
    view.explorer.show();
    view.explorer.activateWindow();
    // Keyboard focus needs an active window, and activation takes a moment. Without the wait, the
    // focus check below could fail by chance.
    QVERIFY(QTest::qWaitForWindowActive(&view.explorer));
    QSignalSpy refused(&view.explorer, &PropertiesExplorer::editRefused);

    GenericPropertyEditor* editor = view.openEditor(refresh);
    QVERIFY(editor);
    auto* input = editor->findChild<QLineEdit*>();
    input->setFocus();
    QTRY_VERIFY(input->hasFocus());
    // An empty text means that the user types nothing. The stored "0" is then out of range but
    // must not be reported.
    if (!typed.isEmpty()) {
        input->selectAll();
        QTest::keyClicks(input, typed);
    }
    // The refusal can be asked for while the text is still in the editor; the signal comes with
    // the move to the other row, once.
    QCOMPARE(view.explorer.refusedEdit(), reason);
    view.explorer.setCurrentIndex(view.valueCell(other));
    QCOMPARE(refused.size(), reason.isEmpty() ? 0 : 1);
    if (!reason.isEmpty())
        QCOMPARE(refused.first().first().toString(), reason);
    // An accepted text is stored, a refused or missing one leaves the old value: 12 replaces 3,
    // while 0 leaves 3.
    QCOMPARE(refresh->valueText(), reason.isEmpty() && !typed.isEmpty() ? typed : stored);
}

void tst_PropertiesExplorer::focusLeavingTheEditorCommits()
{
    PropertyCollection root(QStringLiteral("Set"));
    // Declared before the view because the layout makes the explorer a child of this window. The
    // view is destroyed first and takes the explorer out; in the opposite order, the window would
    // delete an explorer that is a member of another object.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    Checked view;
    layout->addWidget(&view.explorer);
    auto* elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    GenericProperty* flag = add(root, {QStringLiteral("Flag"), QStringLiteral("bool"), QStringLiteral("inline"),
                                       QStringLiteral("Yes")});
    view.explorer.showProperties(&root);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QPointer<GenericPropertyEditor> editor = view.openEditor(flag);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    // Changes what the editor shows without telling the property, so a later "No" in the property
    // can just come from the commit on losing focus.
    editor->setValue(QStringLiteral("No"), QString()); // a value not yet handed on

    // Within the editor: nothing is committed.
    auto* list = editor->findChild<TorvexSupportCommon::DropDownBox*>();
    // The list is a child of the editor, so the focus leaves the editor widget but not the editor
    // as a whole. Treating that as leaving would store half-finished input.
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(flag->valueText(), QStringLiteral("Yes"));

    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(flag->valueText(), QStringLiteral("Yes"));
    // The focus goes to a widget outside the editor, and that alone stores the value. The editor
    // stays open with the same widget, unlike a move to another row.
    elsewhere->setFocus();
    QTRY_COMPARE(flag->valueText(), QStringLiteral("No"));
    QVERIFY(editor);
    QCOMPARE(view.explorer.indexWidget(view.valueCell(flag)), editor.data());
}

void tst_PropertiesExplorer::doubleClickInvokesTheLastEditor()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* folder = add(root, {QStringLiteral("Folder"), QStringLiteral("path"),
                                         QStringLiteral("choosefolder"), QStringLiteral("C:/in"),
                                         QStringLiteral("choosefolder")});
    view.explorer.showProperties(&root);
    QVERIFY(view.openEditor(folder));
    // Sets what the fake editor manager gives back when asked, in place of a folder dialog that
    // would wait for a user.
    m_editors->answer(QStringLiteral("D:/out"));

    // The centre of the name cell, not of the value cell, whose own editor would receive the
    // click.
    const QPoint inside = view.explorer.visualRect(view.model().indexOf(folder)).center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, inside, view.explorer.viewport()->mapToGlobal(inside),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(QCoreApplication::sendEvent(view.explorer.viewport(), &doubleClick));
    // The dialog must not start from within the mouse event. It is run later from the event loop,
    // so the count is still zero here and the next line waits for it.
    QVERIFY(m_editors->calls().isEmpty()); // not at once
    QTRY_COMPARE(m_editors->calls().size(), 1);
    QCOMPARE(m_editors->calls().first().editorKey, QStringLiteral("choosefolder"));
    QTRY_COMPARE(folder->valueText(), QStringLiteral("D:/out"));

    // With the viewport disabled, a double click must have no effect. That cannot be waited for as
    // an event, so the test lets 400 ms pass and then checks that the count is still 1.
    view.explorer.viewport()->setEnabled(false);
    QMouseEvent again(QEvent::MouseButtonDblClick, inside, view.explorer.viewport()->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.explorer.viewport(), &again);
    QTest::qWait(400);
    QCOMPARE(m_editors->calls().size(), 1);
}

void tst_PropertiesExplorer::aSecretsEditorTakesTheFocusWithNothingSelected_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("doubleClick");
    // Written out as the stored XML, so the password stands inside a description and the field has
    // to show a summary or mask for it.
    const QString passwords = QStringLiteral(R"(<ValueDescription Type="passwdef"><Value>hunter2</Value></ValueDescription>)");
    struct Secret
    {
        const char* name;
        QString editors;
        QString current;
        QString type;
        QString value;
    };
    // Covers a secret typed in the field, one set through a dialog, and one that offers both.
    // Type, "hidden" or "passwdef" makes it a secret. Each entry gives two rows below, one per way
    // the focus arrives.
    const Secret secrets[] = {
        {"typed in place", "inline", "inline", "password", "hunter2"},
        {"masked text", "inline;hidden", "inline", "string", "hunter2"},
        {"a folder chosen on a secret", "choosefolder", "choosefolder", "password", "/Vault/2026"},
        {"typed in place or chosen, chosen last", "inline;choosefolder", "choosefolder", "password", "/Vault/2026"},
        {"a password list", "passwdef", "passwdef", "string", passwords},
    };
    for (const Secret& secret : secrets) {
        // Down from the row above opens its editor, as the view opens one: its text selected.
        QTest::addRow("%s, the row above left by Down", secret.name)
            << secret.editors << secret.current << secret.type << secret.value << false;
        // A double click on its row runs its last editor again: selecting all of an inline value,
        // or a dialog, cancelled here, after which the field has the focus again.
        QTest::addRow("%s, its row double-clicked", secret.name)
            << secret.editors << secret.current << secret.type << secret.value << true;
    }
}

// A secret's in-place editor takes the focus with nothing of its text selected, whether it shows the
// secret masked or stands for it with its mask or summary: however it comes, nothing the user types
// next replaces the secret unseen.
void tst_PropertiesExplorer::aSecretsEditorTakesTheFocusWithNothingSelected()
{
    QFETCH(QString, editors);
    QFETCH(QString, current);
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(bool, doubleClick);
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    // An open value above the secret, so that Down has a row to start from and the secret's editor
    // is opened by moving and not by the test.
    GenericProperty* above = add(root, {QStringLiteral("Above"), QStringLiteral("string"), QStringLiteral("inline"),
                                        QStringLiteral("plain")});
    GenericProperty* secret = add(root, {QStringLiteral("Secret"), type, editors, value, current});
    view.explorer.showProperties(&root);
    view.explorer.show();
    view.explorer.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view.explorer));

    GenericPropertyEditor* aboveEditor = view.openEditor(above);
    QVERIFY(aboveEditor);
    QTest::keyClick(aboveEditor->focusProxy(), Qt::Key_Down);
    QCOMPARE(view.explorer.currentIndex(), view.valueCell(secret));
    auto* editor = qobject_cast<GenericPropertyEditor*>(view.explorer.indexWidget(view.valueCell(secret)));
    QVERIFY(editor);
    auto* field = qobject_cast<QLineEdit*>(editor->focusProxy());
    QVERIFY(field);
    // The focus may arrive only after the event loop has run, so the check waits for it before
    // looking at the selection.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    QVERIFY2(!field->hasSelectedText(), qPrintable(field->text()));
    if (doubleClick) {
        // Set before the click: the dialog then returns without a new value, and the focus has to
        // come back to the field with the secret unchanged.
        m_editors->cancel();
        const QPoint inside = view.explorer.visualRect(view.model().indexOf(secret)).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, inside, view.explorer.viewport()->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(view.explorer.viewport(), &twice));
        const bool dialog = current != QLatin1String("inline");
        // A dialog can be recognised by the recorded call. For the inline field nothing is
        // recorded, so the test waits long enough for the delayed editor call to have happened.
        if (dialog)
            QTRY_COMPARE(m_editors->calls().size(), 1);
        else
            QTest::qWait(400);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QVERIFY2(!field->hasSelectedText(), qPrintable(field->text()));
    }
    // What the user types next goes into an inline secret beside it, never in its place; a field set
    // through a dialog takes none.
    const QString before = field->text();
    // The key is sent whether or not the field accepts input; the size check then tells the two
    // cases apart.
    QTest::keyClick(field, Qt::Key_X);
    QVERIFY2(field->text().contains(before), qPrintable(field->text()));
    // "hunter2" has seven characters and must grow to eight. A read-only field keeps its length,
    // as its text is a mask or summary that typing must not alter.
    QCOMPARE(field->text().size(), field->isReadOnly() ? before.size() : before.size() + 1);
}

void tst_PropertiesExplorer::valuesPaintWithoutHighlightAndPathsElideInTheMiddle()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* path = add(root, {QStringLiteral("Folder"), QStringLiteral("path"),
                                       QStringLiteral("choosefolder"), QStringLiteral("C:/a/long/path/to/the/jobs"),
                                       QStringLiteral("choosefolder")});
    GenericProperty* text = add(root, {QStringLiteral("Text"), QStringLiteral("string"), QStringLiteral("inline"),
                                       QStringLiteral("a long plain text value")});
    view.explorer.showProperties(&root);
    RecordingDelegate delegate;
    // The painter needs something to paint on, but the picture is not looked at: the recorded
    // options are what counts.
    QImage canvas(400, 40, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 20);
    // The cell is painted as the selected and focused one. Starting with these flags set, and with
    // no elision, shows that a later difference comes from the delegate.
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus;
    option.textElideMode = Qt::ElideNone;
    delegate.paint(&painter, option, view.valueCell(path));
    delegate.paint(&painter, option, view.valueCell(text));
    delegate.paint(&painter, option, view.model().indexOf(text));

    // The delegate receives the displayed text, which has native separators, so the lookup key
    // needs them too. A missing key would return a default option.
    const QStyleOptionViewItem pathCell = delegate.drawn.value(QDir::toNativeSeparators(QStringLiteral("C:/a/long/path/to/the/jobs")));
    QCOMPARE(pathCell.textElideMode, Qt::ElideMiddle);
    QVERIFY(!(pathCell.state & (QStyle::State_Selected | QStyle::State_HasFocus)));
    QCOMPARE(delegate.drawn.value(QStringLiteral("a long plain text value")).textElideMode, Qt::ElideRight);
    // The name keeps the selection, which marks the current row, but loses the focus frame. The
    // value cells lose both.
    const QStyleOptionViewItem nameCell = delegate.drawn.value(QStringLiteral("Text"));
    QVERIFY(nameCell.state & QStyle::State_Selected);
    QVERIFY(!(nameCell.state & QStyle::State_HasFocus));
}

void tst_PropertiesExplorer::cellAndEditorSizes()
{
    PropertyCollection root(QStringLiteral("Set"));
    Checked view;
    GenericProperty* text = add(root, {QStringLiteral("Text"), QStringLiteral("string"), QStringLiteral("inline"),
                                       QStringLiteral("v")});
    view.explorer.showProperties(&root);
    QStyleOptionViewItem option;
    option.initFrom(&view.explorer);
    const QModelIndex cell = view.valueCell(text);
    // Compares with what a plain QItemDelegate asks for, so the check does not depend on font or
    // style: 4 pixels more in each direction.
    QCOMPARE(view.explorer.itemDelegate()->sizeHint(option, cell), QItemDelegate().sizeHint(option, cell) + QSize(4, 4));

    QWidget* editor = view.openEditor(text);
    QVERIFY(editor);
    // The editor leaves the last pixel column and row of its cell free. The wait allows for the
    // layout settling after the window is shown.
    QTRY_COMPARE(editor->geometry(), view.explorer.visualRect(cell).adjusted(0, 0, -1, -1));
}

void tst_PropertiesExplorer::editingShortcutsReachTheView()
{
    Checked view;
    auto accepted = [&](int key, Qt::KeyboardModifiers modifiers) {
        // Qt sends this event before it looks for a matching shortcut. Accepting it makes the key
        // arrive at the widget as an ordinary key press instead of triggering a menu shortcut.
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
        // A new event counts as accepted. Without this line each combination would seem to be
        // taken, even if the explorer ignored it.
        event.ignore();
        QCoreApplication::sendEvent(&view.explorer, &event);
        return event.isAccepted();
    };
    QVERIFY(accepted(Qt::Key_A, Qt::ControlModifier));
    QVERIFY(accepted(Qt::Key_C, Qt::ControlModifier));
    QVERIFY(accepted(Qt::Key_V, Qt::ControlModifier));
    // The match is exact: another letter, Shift in addition, or no Ctrl leaves the key to the
    // shortcuts of the surrounding window.
    QVERIFY(!accepted(Qt::Key_X, Qt::ControlModifier));
    QVERIFY(!accepted(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
    QVERIFY(!accepted(Qt::Key_C, Qt::NoModifier));
}

// Creates a full QApplication, which the widgets here need.
QTEST_MAIN(tst_PropertiesExplorer)
#include "tst_PropertiesExplorer.moc"
