// The global data fields dialog: fields known by scope and tag run together, renames refused at
// commit, the tree and header following what is typed, new fields in "myScript", and the selection
// after a removal.
#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using EditorDialogTesting::button;
using EditorDialogTesting::isWarned;
using GuiLib::GlobalDataFieldsDialog;
using GuiTest::ModalDialogDriver;

using Fields = QList<DataFieldDefinition>;

namespace {

// findChild gives null when no child has the object name, and the callers use the result
// unchecked, so a renamed widget crashes the test instead of failing it.
QTreeWidget* fieldTree(const QDialog& dialog)
{
    return dialog.findChild<QTreeWidget*>(QStringLiteral("fieldTree"));
}

QLineEdit* lineEdit(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

QTextEdit* globalValueEdit(const QDialog& dialog)
{
    return dialog.findChild<QTextEdit*>(QStringLiteral("valueEdit"));
}

// "scope/tag" of each listed field, top to bottom.
QStringList listed(const QDialog& dialog)
{
    // Column 0 holds the scope and column 1 the tag, the reverse of DataFieldDefinition, whose
    // first member is the tag.
    QStringList keys;
    for (int index = 0; index < fieldTree(dialog)->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = fieldTree(dialog)->topLevelItem(index);
        keys << item->text(0) + QLatin1Char('/') + item->text(1);
    }
    return keys;
}

int selectedIndex(const QDialog& dialog)
{
    const QList<QTreeWidgetItem*> selected = fieldTree(dialog)->selectedItems();
    // Gives -1 unless exactly one row is selected, so a comparison with a row number also fails
    // when nothing or more than one row is selected.
    return selected.size() == 1 ? fieldTree(dialog)->indexOfTopLevelItem(selected.first()) : -1;
}

void select(const QDialog& dialog, int index)
{
    // Making another row current also ends the edit of the field on show, so the tests call this
    // to commit typed names as well as to move.
    fieldTree(dialog)->setCurrentItem(fieldTree(dialog)->topLevelItem(index));
}

// Members are in the order tag, scope, value: the first field has tag "Width" in scope "Press".
// Two fields share a scope, so a mix-up of rows shows in the tag.
const Fields kThree = {{"Width", "Press", "100"}, {"Height", "Press", "200"}, {"Ink", "Print", "cmyk"}};

} // namespace

// Each test declares its FakeAppProxy before its dialog. Locals are destroyed in reverse order, so
// the proxy is there for the dialog's whole life.
class tst_GlobalDataFieldsDialog : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the first test, so the font is set before a dialog is built.
    void initTestCase() { GuiTest::useFixedFont(); }

    void construction();
    void loadsAndShowsTheScope();
    void sharedKeyShowsTheLaterRecord();
    void refusedRenames_data();
    void refusedRenames();
    void okRightAfterTypingTakesTheNewNames();
    void treeAndHeaderFollowTyping();
    void okIsHeldOverARefusedTypedKey();
    void addedFieldsAreNumberedInMyScript();
    void selectionAfterRemoval_data();
    void selectionAfterRemoval();
};

void tst_GlobalDataFieldsDialog::construction()
{
    GuiTest::FakeAppProxy host;
    GlobalDataFieldsDialog dialog(nullptr, QStringLiteral("Global data"), {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Global data"));
    // The opening size equals the minimum size, so the dialog can grow but not shrink from it.
    QCOMPARE(dialog.size(), QSize(450, 260));
    QCOMPARE(dialog.minimumSize(), QSize(450, 260));
    QCOMPARE(fieldTree(dialog)->headerItem()->text(0), QStringLiteral("Scope"));
    QCOMPARE(fieldTree(dialog)->headerItem()->text(1), QStringLiteral("Tag"));
    QVERIFY(!fieldTree(dialog)->rootIsDecorated());
    // With no fields there is nothing to edit: both name editors, the value editor and Remove are
    // disabled.
    for (const char* name : {"scopeEdit", "tagEdit"})
        QVERIFY(!lineEdit(dialog, name)->isEnabled());
    QVERIFY(!globalValueEdit(dialog)->isEnabled());
    // The value editor is switched off by being disabled, not by being read-only.
    QVERIFY(!globalValueEdit(dialog)->isReadOnly());
    QVERIFY(!button(&dialog, QStringLiteral("Remove"))->isEnabled());
    // An empty list is no obstacle to OK: the dialog is accepted and returns no fields.
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QVERIFY(dialog.dataFields().isEmpty());
}

void tst_GlobalDataFieldsDialog::loadsAndShowsTheScope()
{
    GuiTest::FakeAppProxy host;
    GlobalDataFieldsDialog dialog(nullptr, QString(), kThree);
    // The parentheses around the braced list are needed: the preprocessor would otherwise split
    // the macro's arguments at its commas.
    QCOMPARE(listed(dialog), (QStringList{"Press/Width", "Press/Height", "Print/Ink"}));
    QCOMPARE(selectedIndex(dialog), 0);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("headerLabel"))->text(), QStringLiteral("Press"));
    QCOMPARE(lineEdit(dialog, "scopeEdit")->text(), QStringLiteral("Press"));
    QCOMPARE(lineEdit(dialog, "tagEdit")->text(), QStringLiteral("Width"));
    QCOMPARE(globalValueEdit(dialog)->toPlainText(), QStringLiteral("100"));
    // Loading and showing the fields changes neither their order nor their contents.
    QCOMPARE(dialog.dataFields(), kThree);
}

void tst_GlobalDataFieldsDialog::sharedKeyShowsTheLaterRecord()
{
    GuiTest::FakeAppProxy host;
    // Scope "ab" with tag "c" and scope "a" with tag "bc" are one key, "abc".
    GlobalDataFieldsDialog dialog(nullptr, QString(), {{"c", "ab", "first"}, {"bc", "a", "second"}});
    // The single row keeps the scope and tag of the first record, "ab/c", while the value on show
    // comes from the second.
    QCOMPARE(listed(dialog), QStringList{"ab/c"});
    QCOMPARE(globalValueEdit(dialog)->toPlainText(), QStringLiteral("second"));
    // What the dialog returns is the second record whole, with its own scope "a" and tag "bc",
    // although the row reads "ab/c".
    QCOMPARE(dialog.dataFields(), (Fields{{"bc", "a", "second"}}));
}

void tst_GlobalDataFieldsDialog::refusedRenames_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("scopeRed");
    QTest::addColumn<bool>("tagRed");
    // The slash parts scope from tag, so "x/" is scope "x" with an empty tag, and "/y" is an empty
    // scope with tag "y".
    QTest::addColumn<QString>("kept"); // scope/tag at commit
    QTest::newRow("the other field's key") << "ab" << "c" << true << true << "x/y";
    // "a" + "bc" and "ab" + "c" both join to "abc", so moving the split does not make a new key.
    QTest::newRow("the other key, split differently") << "a" << "bc" << true << true << "x/y";
    // Keys are compared without regard to case: "ABC" clashes with "abc".
    QTest::newRow("the other key in other case") << "AB" << "C" << true << true << "x/y";
    // "Xy" differs from the field's own key "xy" only in case. It is refused too, but only the
    // scope editor, whose text differs, turns red.
    QTest::newRow("its own key in other case") << "X" << "y" << true << false << "x/y";
    QTest::newRow("a new tag") << "x" << "yz" << false << false << "x/yz";
    // A red editor does not always mean a refused rename: one empty name is marked, yet the commit
    // takes it. Only when both are empty does the field keep "x/y".
    QTest::newRow("empty tag") << "x" << "" << false << true << "x/";
    QTest::newRow("empty scope") << "" << "y" << true << false << "/y";
    QTest::newRow("both empty") << "" << "" << true << true << "x/y";
    QTest::newRow("new names, trimmed") << " s " << " t " << false << false << "s/t";
}

void tst_GlobalDataFieldsDialog::refusedRenames()
{
    QFETCH(QString, scope);
    QFETCH(QString, tag);
    QFETCH(bool, scopeRed);
    QFETCH(bool, tagRed);
    QFETCH(QString, kept);
    GuiTest::FakeAppProxy host;
    // The second field, key "xy", is the one renamed; the first, key "abc", is the one it may
    // clash with.
    GlobalDataFieldsDialog dialog(nullptr, QString(), {{"c", "ab", "1"}, {"y", "x", "2"}});
    select(dialog, 1);
    // The names are set one after the other, so the editors pass through a mixed pair: for "ab"
    // and "c" they first hold "ab" with "y". The field must not keep that pair.
    lineEdit(dialog, "scopeEdit")->setText(scope);
    lineEdit(dialog, "tagEdit")->setText(tag);
    globalValueEdit(dialog)->setPlainText(QStringLiteral("edited"));
    // The warnings are read before the row changes, because the editors then show the other field.
    QCOMPARE(isWarned(lineEdit(dialog, "scopeEdit")), scopeRed);
    QCOMPARE(isWarned(lineEdit(dialog, "tagEdit")), tagRed);

    // Selecting the first row commits the edit of the second.
    select(dialog, 0);
    QCOMPARE(listed(dialog), (QStringList{"ab/c", kept}));
    // section('/', 1) is all after the first slash, the tag; section('/', 0, 0) is what stands
    // before it, the scope. The value must be "edited" in each row: a refused rename does not lose
    // the new value.
    QCOMPARE(dialog.dataFields().at(1),
             (DataFieldDefinition{kept.section('/', 1), kept.section('/', 0, 0), QStringLiteral("edited")}));
}

void tst_GlobalDataFieldsDialog::okRightAfterTypingTakesTheNewNames()
{
    GuiTest::FakeAppProxy host;
    GlobalDataFieldsDialog dialog(nullptr, QString(), {{"Width", "Press", "100"}});
    // The lambda works on the dialog while it runs modally; the fields are read after it has
    // closed.
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        QLineEdit* scope = modal->findChild<QLineEdit*>(QStringLiteral("scopeEdit"));
        scope->selectAll();
        QTest::keyClicks(scope, QStringLiteral("Finishing"));
        // OK is clicked with the scope editor still being edited and no row change in between, so
        // accepting must itself take the typed text.
        QTest::mouseClick(button(modal, QStringLiteral("OK")), Qt::LeftButton);
    }, QDialog::Accepted);
    QCOMPARE(dialog.dataFields(), (Fields{{"Width", "Finishing", "100"}}));
}

// An added field renamed key by key: its row and the header show each scope and tag it can take;
// a key that another field has is not taken (the editor turns red, the row and the header show the
// scope and tag the field had before).
void tst_GlobalDataFieldsDialog::treeAndHeaderFollowTyping()
{
    GuiTest::FakeAppProxy host;
    GlobalDataFieldsDialog dialog(nullptr, QString(), {{"Ink", "Print", "cmyk"}});
    // Shown without a modal loop, so the test can type and look at the tree in turn.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    button(&dialog, QStringLiteral("Add"))->click();
    QCOMPARE(listed(dialog), (QStringList{"Print/Ink", "myScript/MyTag1"}));
    // Finds the label and reads its text at each call, so every check sees the header as it is
    // then.
    const auto header = [&dialog] { return dialog.findChild<QLabel*>(QStringLiteral("headerLabel"))->text(); };

    QLineEdit* scope = lineEdit(dialog, "scopeEdit");
    scope->selectAll();
    QTest::keyClicks(scope, QStringLiteral("Pr"));
    QCOMPARE(listed(dialog).at(1), QStringLiteral("Pr/MyTag1"));
    QCOMPARE(header(), QStringLiteral("Pr"));
    // Sharing the scope "Print" is allowed: "PrintMyTag1" is not the key "PrintInk".
    QTest::keyClicks(scope, QStringLiteral("int"));
    QCOMPARE(listed(dialog).at(1), QStringLiteral("Print/MyTag1"));
    QCOMPARE(header(), QStringLiteral("Print"));
    QVERIFY(!isWarned(scope));

    QLineEdit* tag = lineEdit(dialog, "tagEdit");
    tag->selectAll();
    QTest::keyClicks(tag, QStringLiteral("In"));
    QCOMPARE(listed(dialog), (QStringList{"Print/Ink", "Print/In"}));
    // The third letter completes "PrintInk", the other field's key. The row goes back to
    // "myScript/MyTag1", the names from before the typing, not to the last free pair "Print/In".
    QTest::keyClicks(tag, QStringLiteral("k"));
    QCOMPARE(listed(dialog), (QStringList{"Print/Ink", "myScript/MyTag1"}));
    QCOMPARE(header(), QStringLiteral("myScript"));
    QVERIFY(isWarned(tag));
    // One more letter makes the key free again, and the row takes both typed names at once, the
    // scope "Print" included.
    QTest::keyClicks(tag, QStringLiteral("s"));
    QCOMPARE(listed(dialog), (QStringList{"Print/Ink", "Print/Inks"}));
    QVERIFY(!isWarned(tag));
    QCOMPARE(selectedIndex(dialog), 1);
    // The typed names are returned without a row change or OK. The added field's value is empty.
    QCOMPARE(dialog.dataFields(), (Fields{{"Ink", "Print", "cmyk"}, {"Inks", "Print", ""}}));
}

// A rename typed key by key to another field's key and taken with OK: the field keeps the scope
// and tag it had, not ones that the typing passed through.
void tst_GlobalDataFieldsDialog::okIsHeldOverARefusedTypedKey()
{
    GuiTest::FakeAppProxy host;
    GlobalDataFieldsDialog dialog(nullptr, QString(), {{"Ink", "Print", "cmyk"}, {"Width", "Press", "100"}});
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("fieldTree"));
        tree->setCurrentItem(tree->topLevelItem(1));
        QLineEdit* scope = modal->findChild<QLineEdit*>(QStringLiteral("scopeEdit"));
        scope->selectAll();
        // "Print" with the old tag "Width" is a free pair, so the typing passes through names that
        // could be taken before it reaches the clash.
        QTest::keyClicks(scope, QStringLiteral("Print"));
        QLineEdit* tag = modal->findChild<QLineEdit*>(QStringLiteral("tagEdit"));
        tag->setFocus(Qt::MouseFocusReason);
        tag->selectAll();
        QTest::keyClicks(tag, QStringLiteral("Ink"));
        // A failing QVERIFY returns from the lambda only, not from the test function.
        QVERIFY(EditorDialogTesting::okIsHeld(modal, button(modal, QStringLiteral("OK"))));
        // Another row ends the edit: the field on show keeps its stored key.
        tree->setCurrentItem(tree->topLevelItem(0));
        // The editors now show the first field, whose key is its own, so OK closes the dialog.
        QTest::mouseClick(button(modal, QStringLiteral("OK")), Qt::LeftButton);
    }, QDialog::Accepted);
    // "Print/Width", free while it was being typed, must not remain: the second field is still
    // "Press/Width".
    QCOMPARE(dialog.dataFields(), (Fields{{"Ink", "Print", "cmyk"}, {"Width", "Press", "100"}}));
}

void tst_GlobalDataFieldsDialog::addedFieldsAreNumberedInMyScript()
{
    GuiTest::FakeAppProxy host;
    // "MyTag1" in another scope does not take the name.
    GlobalDataFieldsDialog dialog(nullptr, QString(), {{"MyTag1", "Press", ""}});
    button(&dialog, QStringLiteral("Add"))->click();
    button(&dialog, QStringLiteral("Add"))->click();
    // Numbers start at 1 and pass over those taken in "myScript": the first click gives MyTag1,
    // the second MyTag2.
    QCOMPARE(listed(dialog), (QStringList{"Press/MyTag1", "myScript/MyTag1", "myScript/MyTag2"}));
    // The newest field is the selected one and fills the editors, ready for renaming.
    QCOMPARE(selectedIndex(dialog), 2);
    QCOMPARE(lineEdit(dialog, "scopeEdit")->text(), QStringLiteral("myScript"));
    QCOMPARE(lineEdit(dialog, "tagEdit")->text(), QStringLiteral("MyTag2"));
}

void tst_GlobalDataFieldsDialog::selectionAfterRemoval_data()
{
    QTest::addColumn<int>("removed");
    // Counted after the removal: the row before the removed one, or row 0 when the first was
    // removed.
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("third: the second") << 2 << 1;
    QTest::newRow("second: the first") << 1 << 0;
    QTest::newRow("first: the new first") << 0 << 0;
}

void tst_GlobalDataFieldsDialog::selectionAfterRemoval()
{
    QFETCH(int, removed);
    QFETCH(int, selectedAfter);
    GuiTest::FakeAppProxy host;
    GlobalDataFieldsDialog dialog(nullptr, QString(), kThree);
    select(dialog, removed);
    button(&dialog, QStringLiteral("Remove"))->click();
    Fields remaining = kThree;
    remaining.removeAt(removed);
    QCOMPARE(dialog.dataFields(), remaining);
    QCOMPARE(selectedIndex(dialog), selectedAfter);
    // The editors must follow the selection: with row 0 removed, row 0 is now "Height"; with row 1
    // removed, it is still "Width".
    QCOMPARE(lineEdit(dialog, "tagEdit")->text(), remaining.at(selectedAfter).tag);

    // Each click removes the selected row, so the loop ends only if a removal leaves another row
    // selected.
    while (fieldTree(dialog)->topLevelItemCount() > 0)
        button(&dialog, QStringLiteral("Remove"))->click();
    // After the last removal the editors are emptied and do not keep the removed field's text.
    QVERIFY(lineEdit(dialog, "scopeEdit")->text().isEmpty());
    QVERIFY(globalValueEdit(dialog)->toPlainText().isEmpty());
    QVERIFY(!button(&dialog, QStringLiteral("Remove"))->isEnabled());
}

// The class is declared in a .cpp file, so the moc output has to be included below it for Q_OBJECT
// to link.
QTEST_MAIN(tst_GlobalDataFieldsDialog)
#include "tst_GlobalDataFieldsDialog.moc"
