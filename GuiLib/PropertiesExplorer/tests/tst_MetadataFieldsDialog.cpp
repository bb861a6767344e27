// The metadata fields dialog: its layout and enabling, the tree and the field editor working
// together (dependencies made with the buttons, labels and icons following the editor), the
// result at Ok and Cancel, the splitter kept in the settings, the static form mode, taking over
// submit-point fields through the host, and a field set built here read by the metadata explorer.
#include "EditorDialogTesting.h"
#include "MetadataTesting.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"
#include "GuiLib/PropertiesExplorer/Metadata/ChooseSubmitMetaFieldsDlg.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <memory>

using EditorDialogTesting::button;
using GuiLib::MetadataFieldsDialog;
using GuiLib::MetadataTree;
using QVCore::FlowObjectField;
using GuiTest::ModalDialogDriver;
using MetadataFormTesting::choose;
using MetadataFormTesting::rowOf;
using MetadataFormTesting::rowShown;
using MetadataFormTesting::runEditor;
using MetadataFormTesting::type;
using namespace MetadataTesting;

namespace {

// Drives MetadataFieldsDialog through its widgets and reads the outcome from two sides: the tree
// and form on screen, and the field set parsed back from fieldsXml(). Most tests open the dialog
// on a small field set, make a tree item current, edit it in the form or press a tool button, and
// compare. A new FakeAppProxy per test stands in for the application and keeps settings, recorded
// operations and prepared answers. Where a modal dialog opens, the steps to take in it are handed
// over beforehand, because the call that opens it doesn't return until it closes.
const QString kCheckpoint = QStringLiteral("Checkpoint");

// The widgets are found by type and object name, and findChild() gives null when nothing matches.
// The object names set in the dialog are therefore part of what these tests rely on: renaming a
// widget there means renaming it here.
MetadataTree* treeOf(const QDialog& dialog)
{
    return dialog.findChild<MetadataTree*>(QStringLiteral("fieldsTree"));
}

QWidget* editorFormOf(const QDialog& dialog)
{
    // Null in the static form mode, where the form carries the name "fieldEditor" instead;
    // formModeOnlyShows() checks for that.
    return dialog.findChild<QWidget*>(QStringLiteral("fieldProperties"));
}

QToolButton* toolButton(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QToolButton*>(QLatin1String(name));
}

// Which of remove, make dependent and make independent are enabled, as "rdi" with "-" for off.
QString enabling(const QDialog& dialog)
{
    // Each button keeps its place in the text, so one comparison covers all three. The first
    // top-level field gives "r--", a later top-level field "rd-", and a dependent with a sibling
    // above it "rdi".
    QString flags;
    flags += toolButton(dialog, "removeFieldButton")->isEnabled() ? QLatin1Char('r') : QLatin1Char('-');
    flags += toolButton(dialog, "makeDependentButton")->isEnabled() ? QLatin1Char('d') : QLatin1Char('-');
    flags += toolButton(dialog, "makeIndependentButton")->isEnabled() ? QLatin1Char('i') : QLatin1Char('-');
    return flags;
}

QVCore::SubmitPointInfo orderDesk()
{
    QVCore::SubmitPointInfo point;
    // The key comes back as a suffix on the names of fields taken over: Customer of this point
    // becomes Customer_SP1 in the dialog's tree.
    point.key = QStringLiteral("SP1");
    point.name = QStringLiteral("Order desk");
    // A submit point carries its fields as XML text, so the set is built with the same helper as
    // the dialog's input and then written out.
    point.fieldsXml = fieldSet({field(QStringLiteral("Customer"), QStringLiteral("Customer")),
                                field(QStringLiteral("Order"), QStringLiteral("Order number"))})
                          .toXmlString();
    return point;
}

} // namespace

class tst_MetadataFieldsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }
    // The host is renewed for each test because its settings and its list of operations are
    // checked for what is in them. The splitter test, for one, needs a host that has no splitter
    // state yet.
    void init() { m_host = std::make_unique<GuiTest::FakeAppProxy>(); }
    void cleanup() { m_host.reset(); }

    void buildsItsParts_data();
    void buildsItsParts();
    void dependencyButtons_data();
    void dependencyButtons();
    void editorFollowsTheCurrentField();
    void newFieldLabels_data();
    void newFieldLabels();
    void removedFieldIsNeverWritten();
    void movesWriteTheFieldOnShowFirst();
    void labelsFollowTheNameRule_data();
    void labelsFollowTheNameRule();
    void okOnAnEmptyTreeGivesEmptyText();
    void okWritesTheFieldOnShow();
    void splitterIsKeptAlsoAfterCancel();
    void formModeOnlyShows();
    void submitPointFieldsTakenOverThroughTheHost();
    void hostWithoutSubmitPointsChangesNothing();
    void fieldSetBuiltHereShowsDependentForItsValue();

private:
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_MetadataFieldsDialog::buildsItsParts_data()
{
    QTest::addColumn<QString>("context");
    // The context text alone decides whether fields can be taken over from submit points: a check
    // point offers the button, a submit point hides it.
    QTest::addColumn<bool>("takesOverSubmitPointFields");
    QTest::newRow("check point") << kCheckpoint << true;
    QTest::newRow("submit point") << QStringLiteral("Submitpoint") << false;
}

void tst_MetadataFieldsDialog::buildsItsParts()
{
    QFETCH(QString, context);
    QFETCH(bool, takesOverSubmitPointFields);
    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, context, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Metadata fields"));
    QCOMPARE(dialog.size(), QSize(560, 360));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(EditorDialogTesting::label(&dialog, QStringLiteral("Metadata Fields")));
    QVERIFY(EditorDialogTesting::label(&dialog, QStringLiteral("Field Properties")));
    QCOMPARE(toolButton(dialog, "addFieldButton")->toolTip(), QStringLiteral("Add field"));
    QCOMPARE(toolButton(dialog, "addSubmitFieldsButton")->toolTip(), QStringLiteral("Add fields from submit points "));
    QCOMPARE(toolButton(dialog, "removeFieldButton")->toolTip(), QStringLiteral("Remove field"));
    QCOMPARE(toolButton(dialog, "makeDependentButton")->toolTip(), QStringLiteral("Make field dependent"));
    QCOMPARE(toolButton(dialog, "makeIndependentButton")->toolTip(), QStringLiteral("Make field independent"));
    // The dialog is never shown in this test, so isVisible() would be false in both rows.
    // isHidden() tells whether the button itself was hidden, which is what differs between the
    // contexts.
    QCOMPARE(!toolButton(dialog, "addSubmitFieldsButton")->isHidden(), takesOverSubmitPointFields);
    // Qt makes push buttons in a dialog auto-default unless told otherwise, and Return in a line
    // edit could then press one. With it off, neither Ok nor Cancel is picked that way while
    // someone types in the form.
    QVERIFY(!button(&dialog, QStringLiteral("Ok"))->autoDefault());
    QVERIFY(!button(&dialog, QStringLiteral("Cancel"))->autoDefault());
    // outline() writes dependents in brackets after their parent: B and C depend on A, F depends
    // on B, and E depends on D. The other tests that start from familySet() build on this shape.
    QCOMPARE(outline(*treeOf(dialog)), QStringLiteral("A(B(F) C) D(E)"));
    QVERIFY(treeOf(dialog)->isHeaderHidden());
    QVERIFY(itemNamed(*treeOf(dialog), QStringLiteral("B"))->isExpanded());
    // Nothing is current yet: the editor is empty and only adding and Ok work.
    QCOMPARE(enabling(dialog), QStringLiteral("---"));
    QVERIFY(!rowOf(editorFormOf(dialog), QStringLiteral("Label")).editor);
    QVERIFY(toolButton(dialog, "addFieldButton")->isEnabled());
    QVERIFY(button(&dialog, QStringLiteral("Ok"))->isEnabled());
    // The dialog has been constructed but not run, so this request to the host was made without
    // waiting for the dialog to be shown.
    QVERIFY(m_host->operations().contains(QStringLiteral("prepareDialog")));
}

// One row per button press on the family A(B(F) C) D(E), disabled presses included: the button's
// state, the tree after the press and the pressed field's dependency in the result.
void tst_MetadataFieldsDialog::dependencyButtons_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expectedOutline");
    QTest::addColumn<QString>("dependency"); // "-": none
    QTest::addColumn<QString>("dependencyValue");

    const QString unchanged = QStringLiteral("A(B(F) C) D(E)");
    const QString dependentButton = QStringLiteral("makeDependentButton");
    const QString independentButton = QStringLiteral("makeIndependentButton");
    // Making a field dependent puts it below the sibling just above it. A is the first top-level
    // field and B the first dependent of A, so neither has such a sibling and the button is off
    // for both.
    QTest::newRow("first top-level field dependent") << "A" << dependentButton << false << unchanged << "-" << "-";
    QTest::newRow("first dependent dependent") << "B" << dependentButton << false << unchanged << "A" << "x";
    // B is the sibling above C, so C becomes the last dependent of B, after F. Its dependency
    // changes from A to B, and the parent value comes out empty.
    QTest::newRow("second dependent dependent") << "C" << dependentButton << true << "A(B(F C)) D(E)" << "B" << "";
    // D goes below A as its last dependent and takes its own dependent E along, so a move carries
    // the whole branch.
    QTest::newRow("top-level field dependent") << "D" << dependentButton << true << "A(B(F) C D(E))" << "A" << "";
    QTest::newRow("top-level field independent") << "D" << independentButton << false << unchanged << "-" << "-";
    // Making a field independent lifts it one level and places it right after its former parent: C
    // leaves A and lands between A and D.
    QTest::newRow("dependent independent") << "C" << independentButton << true << "A(B(F)) C D(E)" << "-" << "-";
    // One level up from B is still below A, so F stays a dependent. Its dependency is rewritten
    // from B to A, with an empty parent value, and it stands between B and C.
    QTest::newRow("second-level field independent") << "F" << independentButton << true << "A(B F C) D(E)" << "A" << "";
}

void tst_MetadataFieldsDialog::dependencyButtons()
{
    QFETCH(QString, current);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    QFETCH(QString, expectedOutline);
    QFETCH(QString, dependency);
    QFETCH(QString, dependencyValue);

    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    MetadataTree* tree = treeOf(dialog);
    // The tester watches the model's signals and indexes while the button moves items, and reports
    // a broken model as a test failure even where the final outline would look right.
    QAbstractItemModelTester tester(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree->setCurrentItem(itemNamed(*tree, current));
    QToolButton* pressed = dialog.findChild<QToolButton*>(button);
    QCOMPARE(pressed->isEnabled(), enabled);
    // click() does nothing on a disabled button, so rows with the button off come down to its
    // state and an unchanged tree.
    if (enabled)
        pressed->click();

    QCOMPARE(outline(*tree), expectedOutline);
    // The moved field has to stay current, because the checks below read its new place through
    // currentItem().
    QCOMPARE(MetadataTree::fieldName(tree->currentItem()), current);
    // The editor shows the pressed field with its parent value; the enabling follows its place.
    const bool dependentNow = tree->currentItem()->parent() != nullptr;
    QCOMPARE(rowOf(editorFormOf(dialog), QStringLiteral("Show if parent equals")).editor->isEnabled(), dependentNow);
    QCOMPARE(toolButton(dialog, "makeIndependentButton")->isEnabled(), dependentNow);

    // The dialog isn't run modally here, so the Ok handler is called directly. The text is then
    // parsed again, which checks the dependencies as a reader of the XML would find them.
    dialog.okClicked();
    const MetadataFields result(dialog.fieldsXml());
    const QVCore::FlowObjectField pressedField = result.getField(current);
    // A "-" demands that the property is missing, while an empty text is compared as a value. A
    // field that ends up at the top level must have lost both properties, not merely have them
    // emptied.
    if (dependency == QLatin1String("-")) {
        QVERIFY(!pressedField.hasProperty(QStringLiteral("Dependency")));
        QVERIFY(!pressedField.hasProperty(QStringLiteral("Dependencyvalue")));
    } else {
        QCOMPARE(pressedField.getProperty(QStringLiteral("Dependency")), dependency);
        QCOMPARE(pressedField.getProperty(QStringLiteral("Dependencyvalue")), dependencyValue);
    }
}

void tst_MetadataFieldsDialog::editorFollowsTheCurrentField()
{
    const MetadataFields fields = fieldSet({field(QStringLiteral("A"), QStringLiteral("A"),
                                                  {{QStringLiteral("DisplayField"), QStringLiteral("No")},
                                                   {QStringLiteral("ReadOnly"), QStringLiteral("No")}}),
                                            field(QStringLiteral("B"), QStringLiteral("B"))});
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    MetadataTree* tree = treeOf(dialog);
    QWidget* form = editorFormOf(dialog);
    tree->setCurrentItem(itemNamed(*tree, QStringLiteral("A")));
    QCOMPARE(enabling(dialog), QStringLiteral("r--"));
    QVERIFY(type(form, QStringLiteral("Label"), QStringLiteral("Customer")));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Customer"));
    // The image expected once the field is read only as well as not displayed, since A starts with
    // DisplayField at No. QIcon has no comparison, so both icons are drawn at 16 pixels and
    // compared as images.
    const QImage hidden = QIcon(QStringLiteral(":/Images/img_Hide.png")).pixmap(16).toImage();
    QVERIFY(choose(form, QStringLiteral("Read only"), QStringLiteral("Yes")));
    QCOMPARE(tree->currentItem()->icon(0).pixmap(16).toImage(), hidden);

    // The edits went into A's definition when B became current; B shows its own.
    tree->setCurrentItem(itemNamed(*tree, QStringLiteral("B")));
    // B has A above it at the top level, so it can be made dependent, whereas A had nothing above
    // it and gave "r--".
    QCOMPARE(enabling(dialog), QStringLiteral("rd-"));
    QCOMPARE(rowOf(form, QStringLiteral("Label")).editor->value(), QStringLiteral("B"));
    const MetadataFields result(dialog.fieldsXml());
    QCOMPARE(result.getField(QStringLiteral("A")).getProperty(QStringLiteral("LocalizedTagName")),
             QStringLiteral("Customer"));
    QCOMPARE(result.getField(QStringLiteral("A")).getProperty(QStringLiteral("ReadOnly")), QStringLiteral("Yes"));

    // Removing the last field empties the editor.
    toolButton(dialog, "removeFieldButton")->click();
    // Removing B makes the remaining field current, and that is the field the second press
    // removes. Without a new current item the button would have nothing to work on.
    QCOMPARE(MetadataTree::fieldName(tree->currentItem()), QStringLiteral("A"));
    toolButton(dialog, "removeFieldButton")->click();
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(!rowOf(form, QStringLiteral("Label")).editor);
    QCOMPARE(enabling(dialog), QStringLiteral("---"));
}

// Add labels a new field "Metadata Field <n>" with the first n no label holds, dependents' labels
// and other letter case counted, and shows it.
void tst_MetadataFieldsDialog::newFieldLabels_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList{} << QStringLiteral("Metadata Field 1");
    // The first two numbers are taken, the second by a label in lower case, so the search goes on
    // to 3.
    QTest::newRow("letter case ignored")
        << QStringList{QStringLiteral("Metadata Field 1"), QStringLiteral("metadata field 2")}
        << QStringLiteral("Metadata Field 3");
    // Counting starts at 1 and not after the highest number in use, so a free number below an
    // existing one is given out first.
    QTest::newRow("gap first") << QStringList{QStringLiteral("Metadata Field 2")} << QStringLiteral("Metadata Field 1");
    QTest::newRow("dependents count") << QStringList{QStringLiteral("Metadata Field 1"), QStringLiteral("dependent")}
                                      << QStringLiteral("Metadata Field 3");
}

void tst_MetadataFieldsDialog::newFieldLabels()
{
    QFETCH(QStringList, labels);
    QFETCH(QString, expected);
    QList<FlowObjectField> definitions;
    for (int i = 0; i < labels.size(); ++i)
        definitions.append(field(QStringLiteral("F%1").arg(i), labels.at(i)));
    // The word "dependent" is an ordinary label for F1 and also the signal to add Sub below F0. F0
    // then holds number 1 and Sub holds number 2 in capitals, so the new field must get 3.
    if (labels.contains(QStringLiteral("dependent"))) {
        definitions.append(field(QStringLiteral("Sub"), QStringLiteral("METADATA FIELD 2"),
                                 {{QStringLiteral("Dependency"), QStringLiteral("F0")}}));
    }
    const MetadataFields fields = fieldSet(definitions);
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    const QAbstractItemModelTester tester(treeOf(dialog)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    toolButton(dialog, "addFieldButton")->click();
    QTreeWidgetItem* added = treeOf(dialog)->currentItem();
    QVERIFY(added);
    QCOMPARE(added->text(0), expected);
    QCOMPARE(rowOf(editorFormOf(dialog), QStringLiteral("Label")).editor->value(), expected);
    // Just the first letter is compared, because whether the new field can be made dependent may
    // vary with the row: in the row without labels it is the sole field and has nothing above it.
    QCOMPARE(enabling(dialog).at(0), QLatin1Char('r'));
}

// A removed field takes what was typed for it along: nothing reaches the field shown next, and
// every field shown after hands out only its own.
void tst_MetadataFieldsDialog::removedFieldIsNeverWritten()
{
    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    MetadataTree* tree = treeOf(dialog);
    QWidget* form = editorFormOf(dialog);
    // The outline shrinks from A(B(F) C) D(E) to A(B(F)) D(E), then to D(E) because A takes B and
    // F along, and last to D. The removals thus cover a dependent with a sibling, a parent with
    // its branch, and a sole dependent.
    for (const QString& removed : {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("E")}) {
        tree->setCurrentItem(itemNamed(*tree, removed));
        QVERIFY(type(form, QStringLiteral("Description"), QStringLiteral("typed for ") + removed));
        toolButton(dialog, "removeFieldButton")->click();
        // Making the top-level fields current in turn loads them into the form and leaves them
        // again. Text still held for the removed field would be written into one of them at this
        // point.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->setCurrentItem(tree->topLevelItem(i));
    }
    QCOMPARE(outline(*tree), QStringLiteral("D"));
    const MetadataFields result(dialog.fieldsXml());
    QCOMPARE(namesOf(dialog.fieldsXml()), QStringList{QStringLiteral("D")});
    // The Description row is stored as Tooltip. Looking for the typed prefix, not for an empty
    // text, lets a description that D had from the start pass.
    QVERIFY(!result.getField(QStringLiteral("D")).getProperty(QStringLiteral("Tooltip")).startsWith(
        QStringLiteral("typed for")));
}

// The dependency buttons move the field on show after it took what was typed: the form shows it
// again, with the typing, and the tree keeps the label typed.
void tst_MetadataFieldsDialog::movesWriteTheFieldOnShowFirst()
{
    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    MetadataTree* tree = treeOf(dialog);
    QWidget* form = editorFormOf(dialog);
    tree->setCurrentItem(itemNamed(*tree, QStringLiteral("C")));
    QVERIFY(type(form, QStringLiteral("Label"), QStringLiteral("Rush order")));
    QVERIFY(type(form, QStringLiteral("Description"), QStringLiteral("When it is late")));
    // Nothing ends the edit before this press, so the move itself has to store the typed label and
    // description. If it reloaded the form first, both would be lost.
    toolButton(dialog, "makeDependentButton")->click();
    QCOMPARE(outline(*tree), QStringLiteral("A(B(F C)) D(E)"));
    QCOMPARE(MetadataTree::fieldName(tree->currentItem()), QStringLiteral("C"));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Rush order"));
    QCOMPARE(rowOf(form, QStringLiteral("Label")).editor->value(), QStringLiteral("Rush order"));
    QCOMPARE(rowOf(form, QStringLiteral("Description")).editor->value(), QStringLiteral("When it is late"));
    // C now stands after F below B, so it has a sibling above it to go under and a parent to
    // leave, and all three buttons are on.
    QCOMPARE(enabling(dialog), QStringLiteral("rdi"));
    // The result is read without pressing Ok and already holds the typed texts together with the
    // new parent.
    const MetadataFields result(dialog.fieldsXml());
    QCOMPARE(result.getField(QStringLiteral("C")).getProperty(QStringLiteral("LocalizedTagName")),
             QStringLiteral("Rush order"));
    QCOMPARE(result.getField(QStringLiteral("C")).getProperty(QStringLiteral("Tooltip")),
             QStringLiteral("When it is late"));
    QCOMPARE(result.getField(QStringLiteral("C")).getProperty(QStringLiteral("Dependency")), QStringLiteral("B"));
}

// A label is typed as the user types it: an empty one, another field's (letter case and blanks
// aside) or the field's own in other case is refused where it is typed (the label turns red and says
// why, the tree keeps the label the field keeps), and OK keeps the labels the fields had, which the
// dialog opened again shows. A free label is taken.
void tst_MetadataFieldsDialog::labelsFollowTheNameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << "" << "C";
    QTest::newRow("blanks") << "  " << "C";
    QTest::newRow("another field's") << "A" << "C";
    // Without its blanks and in capitals this is F, the dependent of B, so labels are compared
    // across the whole tree and not just among siblings.
    QTest::newRow("a dependent's, other case") << " f " << "C";
    QTest::newRow("its own, other case") << "c" << "C";
    QTest::newRow("free") << "Rush" << "Rush";
}

void tst_MetadataFieldsDialog::labelsFollowTheNameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    MetadataTree* tree = treeOf(dialog);
    QWidget* form = editorFormOf(dialog);
    tree->setCurrentItem(itemNamed(*tree, QStringLiteral("C")));
    // The line edit inside the row's editor is used directly, so that keys arrive one at a time
    // and the rule is applied while typing.
    auto* label = rowOf(form, QStringLiteral("Label")).editor->findChild<QLineEdit*>();
    QVERIFY(label);
    label->setFocus();
    label->selectAll();
    // The old label is deleted first, leaving the edit empty. In the "empty" row keyClicks() then
    // sends nothing, and it is this emptied state that is judged.
    QTest::keyClick(label, Qt::Key_Delete);
    QTest::keyClicks(label, typed);
    // A row whose label is kept as typed is an accepted one. "Rush" gives "Rush" and passes, while
    // "c" leaves "C" and so counts as refused.
    const bool refused = kept != typed;
    QCOMPARE(EditorDialogTesting::isWarned(label), refused);
    QCOMPARE(label->toolTip().isEmpty(), !refused);
    QCOMPARE(itemNamed(*tree, QStringLiteral("C"))->text(0), kept);

    EDITOR_DIALOG_RUN(dialog, [&](QWidget* modal) {
        QPushButton* ok = button(modal, QStringLiteral("Ok"));
        if (refused) {
            // OK is off over a refused label; another field ends the edit, keeping the stored one.
            QVERIFY(EditorDialogTesting::okIsHeld(modal, ok));
            tree->setCurrentItem(itemNamed(*tree, QStringLiteral("A")));
        }
        // A mouse click has no effect on a disabled button, so the run can end as accepted only if
        // Ok came on again after the other field was made current.
        QTest::mouseClick(ok, Qt::LeftButton);
    }, QDialog::Accepted);
    const MetadataFields result(dialog.fieldsXml());
    QCOMPARE(result.getField(QStringLiteral("C")).getProperty(QStringLiteral("LocalizedTagName")), kept);
    // A was made current while the form still held the refused text, so its own label is checked
    // too: the text must not have ended up there.
    QCOMPARE(result.getField(QStringLiteral("A")).getProperty(QStringLiteral("LocalizedTagName")), QStringLiteral("A"));

    MetadataFieldsDialog again(nullptr, QStringLiteral("Metadata fields"), &result, QString(), false);
    QCOMPARE(itemNamed(*treeOf(again), QStringLiteral("C"))->text(0), kept);
    treeOf(again)->setCurrentItem(itemNamed(*treeOf(again), QStringLiteral("C")));
    QCOMPARE(rowOf(editorFormOf(again), QStringLiteral("Label")).editor->value(), kept);
}

void tst_MetadataFieldsDialog::okOnAnEmptyTreeGivesEmptyText()
{
    // A null field set opens the dialog with an empty tree. Ok then gives an empty text and not an
    // XML document without fields.
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), nullptr, QString(), false);
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("Ok")), QDialog::Accepted);
    QCOMPARE(dialog.fieldsXml(), QString());
}

void tst_MetadataFieldsDialog::okWritesTheFieldOnShow()
{
    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    MetadataTree* tree = treeOf(dialog);
    tree->setCurrentItem(itemNamed(*tree, QStringLiteral("C")));
    // C is still the current field when Ok is pressed, so no change of field has stored this
    // value. Ok has to write the form back before the text is built.
    QVERIFY(type(editorFormOf(dialog), QStringLiteral("Show if parent equals"), QStringLiteral("Rush")));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("Ok")), QDialog::Accepted);
    const MetadataFields result(dialog.fieldsXml());
    QCOMPARE(result.getField(QStringLiteral("C")).getProperty(QStringLiteral("Dependencyvalue")), QStringLiteral("Rush"));
    // The fields are written depth first, a parent before its dependents: A, then B with F, then
    // C, then D with E.
    QCOMPARE(namesOf(dialog.fieldsXml()), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("F"),
                                                       QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
}

void tst_MetadataFieldsDialog::splitterIsKeptAlsoAfterCancel()
{
    const QString key = QStringLiteral("Editors/MetadataDialog_SplitterState");
    const MetadataFields fields = familySet();
    QByteArray kept;
    {
        // The dialog lives in a block of its own because its end matters: the splitter state is
        // written when the dialog is destroyed, not when it is rejected.
        MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
        auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        treeOf(dialog)->setCurrentItem(itemNamed(*treeOf(dialog), QStringLiteral("A")));
        QVERIFY(type(editorFormOf(dialog), QStringLiteral("Label"), QStringLiteral("Not kept")));
        EDITOR_DIALOG_RUN(dialog, [&](QWidget*) {
            // The user drags the handle once the list has its width: that split is the user's.
            QTest::qWait(50);
            const int before = splitter->sizes().value(0);
            EditorDialogTesting::dragSplitterHandle(splitter, 60);
            QVERIFY(splitter->sizes().value(0) > before);
            // The state is taken while the dialog is still open, as the value that the second
            // dialog has to come up with.
            kept = splitter->saveState();
            dialog.reject();
        }, QDialog::Rejected);
        // After the rejected run the key is still absent; once the block has ended, the next check
        // finds it filled.
        QVERIFY(!m_host->settings().contains(key));
    }
    QVERIFY(m_host->settings().value(key).toByteArray().size() > 0);
    MetadataFieldsDialog again(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), false);
    QCOMPARE(again.findChild<QSplitter*>(QStringLiteral("splitter"))->saveState(), kept);
    // Both dialogs were given the same field set by pointer. Since the label reads "A" again, the
    // typing in the cancelled dialog never reached the caller's set.
    QCOMPARE(MetadataFields(again.fieldsXml()).getField(QStringLiteral("A")).getProperty(QStringLiteral("LocalizedTagName")),
             QStringLiteral("A"));
}

void tst_MetadataFieldsDialog::formModeOnlyShows()
{
    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), true);
    QWidget* form = dialog.findChild<QWidget*>(QStringLiteral("fieldEditor"));
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Form"));
    // The two forms exclude each other: with the static form in place, the editor that follows the
    // current field isn't created.
    QVERIFY(!editorFormOf(dialog));
    for (const char* name : {"fieldEdit", "descriptionEdit", "showIfParentIsEdit"})
        QVERIFY2(form->findChild<QLineEdit*>(QLatin1String(name)), name);
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"))->minimumHeight(), 48);
    // The numbers are the entries each box must offer. They are checked because these lists are
    // fixed in the form and don't come from a field.
    const QList<QPair<const char*, int>> combos = {{"dataTypeCombo", 7},          {"dataFormatCombo", 2},
                                                   {"dataValuesCombo", 5},        {"defaulValueCombo", 7},
                                                   {"rememberLastValueCombo", 2}, {"valueIsRequiredCombo", 2},
                                                   {"readOnlyCombo", 2},          {"displayFieldCombo", 2}};
    for (const auto& combo : combos) {
        auto* box = form->findChild<QComboBox*>(QLatin1String(combo.first));
        QVERIFY2(box, combo.first);
        QCOMPARE(box->count(), combo.second);
    }
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("dataTypeCombo"))->itemText(5), QStringLiteral("No/yes list"));
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("readOnlyCombo"))->currentText(), QStringLiteral("No"));
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("displayFieldCombo"))->currentText(), QStringLiteral("Yes"));
    QVERIFY(EditorDialogTesting::label(form, QStringLiteral("Remember last value: ")));

    // The tree's fields do not reach the form, and the buttons keep their first enabling.
    MetadataTree* tree = treeOf(dialog);
    // C is a second dependent and would give "rdi" in the normal mode, which makes it a good field
    // to show that nothing reacts here.
    tree->setCurrentItem(itemNamed(*tree, QStringLiteral("C")));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("fieldEdit"))->text(), QString());
    QCOMPARE(enabling(dialog), QStringLiteral("---"));
}

void tst_MetadataFieldsDialog::submitPointFieldsTakenOverThroughTheHost()
{
    m_host->offerSubmitPoints({orderDesk()});
    const MetadataFields fields = fieldSet({field(QStringLiteral("Own"), QStringLiteral("Own"))});
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, kCheckpoint, false);
    ModalDialogDriver driver;
    // The handler is set before the button is clicked, because click() doesn't return until the
    // chooser has closed.
    driver.onNextModal([](QWidget* modal) {
        auto* chooser = qobject_cast<GuiLib::ChooseSubmitMetaFieldsDlg*>(modal);
        QVERIFY(chooser);
        QVERIFY(chooser->parentWidget());
        auto* points = chooser->findChild<QTreeWidget*>(QStringLiteral("submitPointsTree"));
        // Checking the submit point itself stands for all its fields: Customer and Order are both
        // taken over though neither was checked by itself.
        points->topLevelItem(0)->setCheckState(0, Qt::Checked);
        button(chooser, QStringLiteral("Ok"))->click();
    });
    toolButton(dialog, "addSubmitFieldsButton")->click();
    GUITEST_VERIFY_DRIVER(driver);
    MetadataTree* tree = treeOf(dialog);
    // The new fields follow the dialog's own one at the top level, with the submit point's key
    // added to their names.
    QCOMPARE(outline(*tree), QStringLiteral("Own Customer_SP1 Order_SP1"));
    QCOMPARE(itemNamed(*tree, QStringLiteral("Order_SP1"))->type(), int(MetadataTree::SubmitPointFieldItem));
    // This object is made just to ask for the settings key of the chooser's size, so the key's
    // format isn't repeated here. The key being present shows that the chooser stored its size on
    // closing.
    const GuiLib::EditorDialogGeometry geometry(QString(), QString(), QStringLiteral("ChooseSubmitMetaFields"), nullptr);
    QVERIFY(m_host->settings().contains(geometry.sizeKey()));

    // The chooser shows them chosen next time; unchoosing one takes it away again.
    driver.onNextModal([](QWidget* modal) {
        auto* points = modal->findChild<QTreeWidget*>(QStringLiteral("submitPointsTree"));
        QCOMPARE(points->topLevelItem(0)->checkState(0), Qt::Checked);
        // The first child is Customer. Unchecking it removes that field alone, so Order_SP1 and
        // the dialog's own field must remain.
        points->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
        button(modal, QStringLiteral("Ok"))->click();
    });
    toolButton(dialog, "addSubmitFieldsButton")->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(outline(*tree), QStringLiteral("Own Order_SP1"));
    QCOMPARE(namesOf(dialog.fieldsXml()), (QStringList{QStringLiteral("Own"), QStringLiteral("Order_SP1")}));
}

void tst_MetadataFieldsDialog::hostWithoutSubmitPointsChangesNothing()
{
    const MetadataFields fields = familySet();
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, kCheckpoint, false);
    // No handler is set for a modal dialog here. The host is asked for fields and has none to
    // offer, so the click has to return without opening the chooser.
    toolButton(dialog, "addSubmitFieldsButton")->click();
    QVERIFY(m_host->operations().contains(QStringLiteral("availableMetadataFields")));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(outline(*treeOf(dialog)), QStringLiteral("A(B(F) C) D(E)"));
}

// A dropdown "Priority" and a dependent "Reason" shown for "High", built with the dialog's buttons
// and editor, then given to the metadata explorer that submitting dialogs show.
void tst_MetadataFieldsDialog::fieldSetBuiltHereShowsDependentForItsValue()
{
    MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), nullptr, QString(), false);
    QWidget* form = editorFormOf(dialog);
    toolButton(dialog, "addFieldButton")->click();
    QVERIFY(type(form, QStringLiteral("Label"), QStringLiteral("Priority")));
    // The data type decides which rows the form has: the row for the values is there once the type
    // is a list.
    QVERIFY(choose(form, QStringLiteral("Data type"), QStringLiteral("Dropdown list")));
    QVERIFY(rowShown(form, QStringLiteral("Data values")));
    // The answer is queued before the editor is run, since the host hands it out at the moment the
    // row asks for it. No answer left over afterwards proves that the row did ask.
    m_host->editors().answer(QStringLiteral("Low;Normal;High"));
    QVERIFY(runEditor(form, QStringLiteral("Data values"), QStringLiteral("description")));
    QCOMPARE(m_host->editors().pendingAnswers(), 0);
    // The default's list follows the items once the form is rebuilt.
    QTRY_VERIFY(choose(form, QStringLiteral("Default"), QStringLiteral("Normal")));

    // Adding the second field makes it current, and with that the edits made for Priority are
    // stored in its definition.
    toolButton(dialog, "addFieldButton")->click();
    QVERIFY(type(form, QStringLiteral("Label"), QStringLiteral("Reason")));
    // Reason stands after Priority at the top level, so this press puts it below Priority. The
    // parent value can be typed only after that, as its row is off for an independent field.
    toolButton(dialog, "makeDependentButton")->click();
    QVERIFY(type(form, QStringLiteral("Show if parent equals"), QStringLiteral("High")));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("Ok")), QDialog::Accepted);

    const QString text = dialog.fieldsXml();
    const MetadataFields result(text);
    // The names were formed when the fields were added, from their first labels without the
    // blanks. Typing Priority and Reason later changed the labels and left the names alone.
    QCOMPARE(namesOf(text), (QStringList{QStringLiteral("MetadataField1"), QStringLiteral("MetadataField2")}));
    // The list is stored inside the type itself, as "enum:" followed by the entries in the order
    // given and parted by semicolons.
    QCOMPARE(result.getField(QStringLiteral("MetadataField1")).getProperty(QStringLiteral("Type")),
             QStringLiteral("enum:Low;Normal;High"));
    QCOMPARE(result.getField(QStringLiteral("MetadataField2")).getProperty(QStringLiteral("Dependency")),
             QStringLiteral("MetadataField1"));

    TorvexSupportUI::GTSUMetadataExplorer explorer;
    explorer.loadFields(text);
    QVERIFY(rowShown(&explorer, QStringLiteral("Priority")));
    // The default chosen for Priority was Normal while Reason waits for High, so Reason has to be
    // hidden when the fields are first loaded.
    QVERIFY(!rowShown(&explorer, QStringLiteral("Reason")));
    QVERIFY(choose(&explorer, QStringLiteral("Priority"), QStringLiteral("High")));
    QVERIFY(rowShown(&explorer, QStringLiteral("Reason")));
    QVERIFY(type(&explorer, QStringLiteral("Reason"), QStringLiteral("Customer waits")));
    // The values are read while Reason is shown, so both fields must give theirs, looked up by
    // name and not by label.
    const MetadataFields values(explorer.values());
    QCOMPARE(values.getField(QStringLiteral("MetadataField1")).getValue(), QStringLiteral("High"));
    QCOMPARE(values.getField(QStringLiteral("MetadataField2")).getValue(), QStringLiteral("Customer waits"));
    // Going back to a value other than High must hide Reason again, even though it has been filled
    // in meanwhile.
    QVERIFY(choose(&explorer, QStringLiteral("Priority"), QStringLiteral("Low")));
    QVERIFY(!rowShown(&explorer, QStringLiteral("Reason")));
}

QTEST_MAIN(tst_MetadataFieldsDialog)
#include "tst_MetadataFieldsDialog.moc"
