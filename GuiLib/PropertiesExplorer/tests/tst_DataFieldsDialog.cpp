// The data fields dialog (private data fields and script metadata fields): loading and the result,
// renames that are refused at commit, the field written back before exec() returns, new tags, the
// models, and the backing-file chooser through the file-dialog seam.
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using EditorDialogTesting::button;
using EditorDialogTesting::isWarned;
using GuiLib::DataFieldsDialog;
using GuiTest::ModalDialogDriver;

using Fields = QList<DataFieldDefinition>;

namespace {

// Each test builds a DataFieldsDialog from a list of fields, works its widgets as a user would,
// and compares both what the widgets show and what dataFields() returns. The helpers find the
// widgets by object name or by button text. Pending edits are taken over when another row is
// chosen, a field is added or OK is clicked, so many tests take one of these steps before they
// look at the result. A fresh FakeAppProxy is made before the dialog in every test, so stored
// paths do not carry over. Modal runs go through EDITOR_DIALOG_RUN, which is given the steps to
// perform and the expected result code.
constexpr auto kUserFields = DataFieldsDialog::Kind::PrivateFields;
constexpr auto kScriptFields = DataFieldsDialog::Kind::ScriptFields;

// findChild returns null when no child has this name and the callers use the result unchecked, so
// the object names here and in the dialog have to change together.
QListWidget* tagList(const QDialog& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("tagList"));
}

QLineEdit* tagEdit(const QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("tagEdit"));
}

QTextEdit* valueEdit(const QDialog& dialog)
{
    return dialog.findChild<QTextEdit*>(QStringLiteral("valueEdit"));
}

QString header(const QDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("headerLabel"))->text();
}

// The text must match exactly; null means that there is no such button, which the callers do not
// check.
QRadioButton* modelButton(const QDialog& dialog, const QString& text)
{
    for (QRadioButton* candidate : dialog.findChildren<QRadioButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// An empty string means that no button is checked, or that the dialog has no model buttons at all,
// as with private fields.
QString checkedModel(const QDialog& dialog)
{
    for (const QRadioButton* candidate : dialog.findChildren<QRadioButton*>()) {
        if (candidate->isChecked())
            return candidate->text();
    }
    return QString();
}

// Read from the list widget and not from dataFields(), so a test can tell a wrong display from a
// wrong result.
QStringList listedTags(const QDialog& dialog)
{
    QStringList tags;
    for (int row = 0; row < tagList(dialog)->count(); ++row)
        tags << tagList(dialog)->item(row)->text();
    return tags;
}

} // namespace

class tst_DataFieldsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void emptyInput_data();
    void emptyInput();
    void loadsInOrderAndShowsTheFirst();
    void sharedTagShowsTheLaterRecord();
    void refusedRenamesKeepTheOldTag_data();
    void refusedRenamesKeepTheOldTag();
    void okRightAfterTypingTakesTheNewTag();
    void listAndHeaderFollowTyping();
    void okIsHeldOverARefusedTypedTag();
    void cancelWritesNothingBack();
    void typingAValueKeepsTheFocus();
    void addedTagsAreNumbered_data();
    void addedTagsAreNumbered();
    void removedFieldIsGone();
    void scriptFieldsTakeTheCheckedModel();
    void chooserStartsAtTheModelsLastPath();
    void chooserCancelledChangesNothing();
    void disabledEmptyTagIsNotRed();
};

// Qt Test calls this before emptyInput and then runs emptyInput once for each row; the column name
// must match the one in QFETCH.
void tst_DataFieldsDialog::emptyInput_data()
{
    QTest::addColumn<DataFieldsDialog::Kind>("kind");
    QTest::newRow("user data fields") << kUserFields;
    QTest::newRow("script metadata fields") << kScriptFields;
}

void tst_DataFieldsDialog::emptyInput()
{
    QFETCH(DataFieldsDialog::Kind, kind);
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QStringLiteral("Fields"), {}, kind);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Fields"));
    // 470 x 270, or wider where the model row needs it.
    QCOMPARE(dialog.minimumSize(), dialog.size());
    // expandedTo takes the larger width and the larger height, so the result equals the dialog's
    // size only if that is at least 470 wide and 270 high. A width of 460 would give 470 and fail.
    QCOMPARE(dialog.size().expandedTo(QSize(470, 270)), dialog.size());
    QCOMPARE(dialog.size().height(), 270);
    if (kind == kUserFields)
        QCOMPARE(dialog.size(), QSize(470, 270));
    // The same comparison against the layout's own minimum: no widget is squeezed at the opening
    // size.
    QCOMPARE(dialog.size().expandedTo(dialog.minimumSizeHint()), dialog.size());
    QCOMPARE(tagList(dialog)->count(), 0);
    QVERIFY(!button(&dialog, QStringLiteral("Remove"))->isEnabled());
    QVERIFY(!tagEdit(dialog)->isEnabled());
    QVERIFY(!valueEdit(dialog)->isEnabled());
    QVERIFY(button(&dialog, QStringLiteral("OK"))->isEnabled());
    // A script field holds the path of its backing file, which the user picks with the chooser and
    // cannot type.
    QCOMPARE(valueEdit(dialog)->isReadOnly(), kind == kScriptFields);
    // button() gives null for a button that is not there, so the cast tells whether the dialog has
    // the chooser button.
    QCOMPARE(bool(button(&dialog, QStringLiteral("Choose metadata backing file..."))), kind == kScriptFields);
    // The four models are JDF, XMP, XML and Opaque.
    QCOMPARE(dialog.findChildren<QRadioButton*>().size(), kind == kScriptFields ? 4 : 0);
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QVERIFY(dialog.dataFields().isEmpty());
}

void tst_DataFieldsDialog::loadsInOrderAndShowsTheFirst()
{
    GuiTest::FakeAppProxy host;
    // The tags are not in alphabetical order, so a sorted list would show up. The first value
    // looks like markup: an editor that read it as rich text would give back "north" without the
    // tags.
    const Fields fields = {{"Zone", "", "<b>north</b>"}, {"Area", "", "51"}};
    DataFieldsDialog dialog(nullptr, QString(), fields, kUserFields);
    QCOMPARE(listedTags(dialog), (QStringList{"Zone", "Area"}));
    QCOMPARE(header(dialog), QStringLiteral("Zone"));
    QCOMPARE(tagEdit(dialog)->text(), QStringLiteral("Zone"));
    QCOMPARE(valueEdit(dialog)->toPlainText(), QStringLiteral("<b>north</b>"));
    QVERIFY(tagEdit(dialog)->isEnabled());
    QVERIFY(button(&dialog, QStringLiteral("Remove"))->isEnabled());
    QCOMPARE(dialog.dataFields(), fields);

    tagList(dialog)->setCurrentRow(1);
    QCOMPARE(header(dialog), QStringLiteral("Area"));
    QCOMPARE(valueEdit(dialog)->toPlainText(), QStringLiteral("51"));
    // Moving between rows writes the shown field back, and without an edit that must leave every
    // field as it was.
    QCOMPARE(dialog.dataFields(), fields);
}

void tst_DataFieldsDialog::sharedTagShowsTheLaterRecord()
{
    GuiTest::FakeAppProxy host;
    // Three records give two rows: A keeps the place of its first record but takes the value of
    // its last, "second".
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "", "first"}, {"B", "", "b"}, {"A", "", "second"}},
                            kUserFields);
    QCOMPARE(listedTags(dialog), (QStringList{"A", "B"}));
    QCOMPARE(valueEdit(dialog)->toPlainText(), QStringLiteral("second"));
    // Edits of that field are kept, not lost to a second item of the same name.
    valueEdit(dialog)->setPlainText(QStringLiteral("edited"));
    // The row change ends the edit of A, so the result below holds what was written back.
    tagList(dialog)->setCurrentRow(1);
    QCOMPARE(dialog.dataFields(), (Fields{{"A", "", "edited"}, {"B", "", "b"}}));
}

// typed is put into the tag editor of field A while B also exists, red tells whether the editor
// then warns, and kept is the tag the field has after the edit has ended.
void tst_DataFieldsDialog::refusedRenamesKeepTheOldTag_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("kept");
    QTest::newRow("another field's tag") << "B" << true << "A";
    QTest::newRow("empty") << "" << true << "A";
    QTest::newRow("blanks only") << "   " << true << "A";
    QTest::newRow("its own tag") << "A" << false << "A";
    // The blanks are cut before the tag is checked and stored: " C " becomes C, while three blanks
    // become the empty tag and are refused.
    QTest::newRow("a new tag, trimmed") << " C " << false << "C";
    QTest::newRow("another field's tag in other case") << "b" << true << "A";
    // Tags are compared without regard to case, and only the exact own tag is exempt, so "a" is
    // refused for the field A just as "b" is.
    QTest::newRow("its own tag in other case") << "a" << true << "A";
}

void tst_DataFieldsDialog::refusedRenamesKeepTheOldTag()
{
    QFETCH(QString, typed);
    QFETCH(bool, red);
    QFETCH(QString, kept);
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "", "1"}, {"B", "", "2"}}, kUserFields);
    tagEdit(dialog)->setText(typed);
    // A refused tag does not hold back the value: each row of the table expects the new value,
    // stored as "10" without its blanks.
    valueEdit(dialog)->setPlainText(QStringLiteral(" 10 "));
    QCOMPARE(isWarned(tagEdit(dialog)), red);

    // Choosing the other row ends the edit; a refused tag is dropped here and the stored one is
    // kept.
    tagList(dialog)->setCurrentRow(1);
    QCOMPARE(dialog.dataFields(), (Fields{{kept, "", "10"}, {"B", "", "2"}}));
    QCOMPARE(listedTags(dialog), (QStringList{kept, "B"}));
    // The editor now shows B, the second field's own tag, so a warning left over from the first
    // field must be gone.
    QVERIFY(!isWarned(tagEdit(dialog)));
}

void tst_DataFieldsDialog::okRightAfterTypingTakesTheNewTag()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "", "1"}}, kUserFields);
    // The steps run while the dialog is modal. OK follows the last key with no row change in
    // between, so accepting the dialog has to take over the pending tag by itself.
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        QLineEdit* tag = modal->findChild<QLineEdit*>(QStringLiteral("tagEdit"));
        tag->selectAll();
        QTest::keyClicks(tag, QStringLiteral("Renamed"));
        QTest::mouseClick(button(modal, QStringLiteral("OK")), Qt::LeftButton);
    }, QDialog::Accepted);
    QCOMPARE(dialog.dataFields(), (Fields{{"Renamed", "", "1"}}));
}

// The list and the header show each tag the field can take as it is typed; another field's tag is
// not taken (the editor turns red, the row and the header show the tag the field had before).
void tst_DataFieldsDialog::listAndHeaderFollowTyping()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"Ink", "", "cmyk"}, {"B", "", "2"}}, kUserFields);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    tagList(dialog)->setCurrentRow(1);
    tagEdit(dialog)->selectAll();
    // Only a whole tag counts as taken: "I" and "In" are both free although "Ink" begins with
    // them.
    QTest::keyClicks(tagEdit(dialog), QStringLiteral("In"));
    QCOMPARE(listedTags(dialog), (QStringList{"Ink", "In"}));
    QCOMPARE(header(dialog), QStringLiteral("In"));
    // Now the text is "Ink", the first field's tag. Row and header go back to B, the stored tag,
    // and not to "In", the last one that was free.
    QTest::keyClicks(tagEdit(dialog), QStringLiteral("k"));
    QCOMPARE(listedTags(dialog), (QStringList{"Ink", "B"}));
    QCOMPARE(header(dialog), QStringLiteral("B"));
    QVERIFY(isWarned(tagEdit(dialog)));
    // One more key makes the tag free again, so the warning goes and the row follows the text once
    // more.
    QTest::keyClicks(tagEdit(dialog), QStringLiteral("s"));
    QCOMPARE(listedTags(dialog), (QStringList{"Ink", "Inks"}));
    QCOMPARE(header(dialog), QStringLiteral("Inks"));
    QVERIFY(!isWarned(tagEdit(dialog)));
    // Read with the edit still open: no row change and no OK came before, yet the typed tag is
    // already in the result.
    QCOMPARE(dialog.dataFields(), (Fields{{"Ink", "", "cmyk"}, {"Inks", "", "2"}}));
}

// A rename typed key by key to another field's tag and taken with OK: the field keeps the tag it
// had, not one that the typing passed through.
void tst_DataFieldsDialog::okIsHeldOverARefusedTypedTag()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"Ink", "", "cmyk"}, {"B", "", "2"}}, kUserFields);
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        auto* tags = modal->findChild<QListWidget*>(QStringLiteral("tagList"));
        tags->setCurrentRow(1);
        QLineEdit* tag = modal->findChild<QLineEdit*>(QStringLiteral("tagEdit"));
        tag->setFocus(Qt::MouseFocusReason);
        tag->selectAll();
        // The keys pass through "I" and "In", which are free, before they reach the taken "Ink";
        // the field must end up as B and not as "In".
        QTest::keyClicks(tag, QStringLiteral("Ink"));
        // The refused tag blocks OK while it stands in the editor, so the dialog can be accepted
        // only after the row change below has discarded it.
        QVERIFY(EditorDialogTesting::okIsHeld(modal, button(modal, QStringLiteral("OK"))));
        // Another row ends the edit: the tag on show keeps its stored name.
        tags->setCurrentRow(0);
        QTest::mouseClick(button(modal, QStringLiteral("OK")), Qt::LeftButton);
    }, QDialog::Accepted);
    QCOMPARE(dialog.dataFields(), (Fields{{"Ink", "", "cmyk"}, {"B", "", "2"}}));
}

// The rename is a valid one that OK would have taken, so the unchanged result is due to Cancel
// alone.
void tst_DataFieldsDialog::cancelWritesNothingBack()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "", "1"}}, kUserFields);
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        modal->findChild<QLineEdit*>(QStringLiteral("tagEdit"))->setText(QStringLiteral("Renamed"));
        QTest::mouseClick(button(modal, QStringLiteral("Cancel")), Qt::LeftButton);
    }, QDialog::Rejected);
    QCOMPARE(dialog.dataFields(), (Fields{{"A", "", "1"}}));
}

void tst_DataFieldsDialog::typingAValueKeepsTheFocus()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "", ""}}, kUserFields);
    dialog.show();
    // Waits for activation and not just exposure, because QApplication::focusWidget() is null
    // while no window of the application is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    valueEdit(dialog)->setFocus();
    QTest::keyClicks(valueEdit(dialog), QStringLiteral("abc"));
    QCOMPARE(QApplication::focusWidget(), valueEdit(dialog));
    // The order of the letters matters too: an editor refilled after each key with its cursor back
    // at the start would end with "cba".
    QCOMPARE(valueEdit(dialog)->toPlainText(), QStringLiteral("abc"));
}

void tst_DataFieldsDialog::addedTagsAreNumbered_data()
{
    QTest::addColumn<DataFieldsDialog::Kind>("kind");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("user fields") << kUserFields << Fields() << QStringList{"MyTag1", "MyTag2"};
    // Numbering takes the lowest free number, so with MyTag1 present the first Add gives MyTag2.
    QTest::newRow("user fields, first taken") << kUserFields << Fields{{"MyTag1", "", ""}}
                                              << QStringList{"MyTag2", "MyTag3"};
    QTest::newRow("script fields") << kScriptFields << Fields() << QStringList{"XML1", "XML2"};
    // A gap is filled first: with XML2 present the first Add gives XML1, and the second skips the
    // taken 2 and gives XML3.
    QTest::newRow("script fields, gap") << kScriptFields << Fields{{"XML2", "JDF", ""}}
                                        << QStringList{"XML1", "XML3"};
}

void tst_DataFieldsDialog::addedTagsAreNumbered()
{
    QFETCH(DataFieldsDialog::Kind, kind);
    QFETCH(Fields, fields);
    QFETCH(QStringList, added);
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), fields, kind);
    for (const QString& tag : added) {
        button(&dialog, QStringLiteral("Add"))->click();
        // The new field must be the only one selected, so that the editors below show that field
        // and no other.
        QCOMPARE(tagList(dialog)->selectedItems().size(), 1);
        QCOMPARE(tagList(dialog)->selectedItems().first()->text(), tag);
        QCOMPARE(tagEdit(dialog)->text(), tag);
        QCOMPARE(header(dialog), tag);
    }
    // Dropping the loaded tags from the front leaves the new ones, which shows that they are
    // appended in the order of the clicks.
    QCOMPARE(listedTags(dialog).mid(fields.size()), added);
}

void tst_DataFieldsDialog::removedFieldIsGone()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "JDF", "/a.jdf"}, {"B", "XMP", "/b.xmp"}}, kScriptFields);
    tagList(dialog)->setCurrentRow(1);
    // This rename is still pending when Remove is clicked; it has to go with its field and must
    // not be written into A.
    tagEdit(dialog)->setText(QStringLiteral("B2"));
    button(&dialog, QStringLiteral("Remove"))->click();
    QCOMPARE(listedTags(dialog), QStringList{"A"});
    QCOMPARE(dialog.dataFields(), (Fields{{"A", "JDF", "/a.jdf"}}));
    // The list's own selection moves on to the remaining field, which is shown.
    QCOMPARE(tagEdit(dialog)->text(), QStringLiteral("A"));
    QCOMPARE(checkedModel(dialog), QStringLiteral("JDF"));
    // Neither the old nor the typed tag of the removed field is taken any more.
    for (const QString& freed : {QStringLiteral("B"), QStringLiteral("B2")}) {
        // These tags are typed into field A, which is shown now. The loop ends with "B2" in the
        // editor, so the Add that follows stores it and the list reads B2, XML1.
        tagEdit(dialog)->setText(freed);
        QVERIFY(!isWarned(tagEdit(dialog)));
    }
    button(&dialog, QStringLiteral("Add"))->click();
    QCOMPARE(listedTags(dialog), (QStringList{"B2", "XML1"}));

    for (int removed = 0; removed < 2; ++removed) {
        // The remaining row moves up after each removal, so row 0 is right both times.
        tagList(dialog)->setCurrentRow(0);
        button(&dialog, QStringLiteral("Remove"))->click();
    }
    QVERIFY(listedTags(dialog).isEmpty());
    QVERIFY(tagEdit(dialog)->text().isEmpty());
    QVERIFY(!tagEdit(dialog)->isEnabled());
    QVERIFY(valueEdit(dialog)->toPlainText().isEmpty());
    QVERIFY(header(dialog).isEmpty());
    // Qt keeps one button of an exclusive group checked once a choice was made, so the dialog must
    // take special steps to clear the last choice.
    QVERIFY(checkedModel(dialog).isEmpty());
    QVERIFY(!button(&dialog, QStringLiteral("Remove"))->isEnabled());
    QVERIFY(dialog.dataFields().isEmpty());
}

void tst_DataFieldsDialog::scriptFieldsTakeTheCheckedModel()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "XMP", "/a.xmp"}, {"B", "Foo", "/b"}}, kScriptFields);
    QCOMPARE(checkedModel(dialog), QStringLiteral("XMP"));
    // A model that is none of the four leaves the buttons as they are...
    tagList(dialog)->setCurrentRow(1);
    QCOMPARE(checkedModel(dialog), QStringLiteral("XMP"));
    // ...and the field is written back with the checked one.
    modelButton(dialog, QStringLiteral("Opaque"))->setChecked(true);
    // Add ends the edit of B, which stores Opaque in place of the unknown "Foo". The new field
    // starts with the model that is checked at that moment.
    button(&dialog, QStringLiteral("Add"))->click();
    QCOMPARE(checkedModel(dialog), QStringLiteral("Opaque"));
    modelButton(dialog, QStringLiteral("JDF"))->setChecked(true);
    // Leaving XML1 stores the JDF checked just before. A is shown again but keeps its own XMP, as
    // the result shows.
    tagList(dialog)->setCurrentRow(0);
    QCOMPARE(dialog.dataFields(),
             (Fields{{"A", "XMP", "/a.xmp"}, {"B", "Opaque", "/b"}, {"XML1", "JDF", ""}}));
}

void tst_DataFieldsDialog::chooserStartsAtTheModelsLastPath()
{
    GuiTest::FakeAppProxy host;
    host.setDocumentsFolder(QStringLiteral("/home/op/Documents"));
    host.setValue(QStringLiteral("Editors/Metadata_JDF_LastPath"), QStringLiteral("/jobs/last.jdf"));
    GuiTest::ScriptedFileChooser files;
    // The answers are used in the order given, one for each click on the chooser button, and must
    // be queued before the click because the dialog asks during it.
    files.answer(QStringLiteral("/jobs/new.jdf"));
    files.answer(QStringLiteral("/jobs/first.xml"));
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "JDF", ""}}, kScriptFields);

    button(&dialog, QStringLiteral("Choose metadata backing file..."))->click();
    QCOMPARE(files.questions().size(), 1);
    const GuiTest::ScriptedFileChooser::Question& jdf = files.questions().at(0);
    QVERIFY(jdf.kind == GuiTest::ScriptedFileChooser::Kind::OpenFile);
    QCOMPARE(jdf.caption, QStringLiteral("Choose metadata backing file"));
    // The stored path is handed on whole, with its file name, as the place to start.
    QCOMPARE(jdf.folder, QStringLiteral("/jobs/last.jdf"));
    QCOMPARE(jdf.filter, QStringLiteral("Metadata files (*.jdf)"));
    // The chosen file replaces the last path, under a key that holds the model's name, so each
    // model remembers a place of its own.
    QCOMPARE(host.settings().value(QStringLiteral("Editors/Metadata_JDF_LastPath")),
             QVariant(QStringLiteral("/jobs/new.jdf")));
    QCOMPARE(valueEdit(dialog)->toPlainText(), QStringLiteral("/jobs/new.jdf"));
    QVERIFY(host.operations().contains(QStringLiteral("beforeFileDialog")));

    // The first time for a model: the documents folder.
    modelButton(dialog, QStringLiteral("XML"))->setChecked(true);
    // The model is now XML, for which no path is stored; the JDF path saved a moment ago must not
    // be used in its place.
    button(&dialog, QStringLiteral("Choose metadata backing file..."))->click();
    QCOMPARE(files.questions().at(1).folder, QStringLiteral("/home/op/Documents"));
    QCOMPARE(files.questions().at(1).filter, QStringLiteral("Metadata files (*.xml)"));
    QCOMPARE(host.settings().value(QStringLiteral("Editors/Metadata_XML_LastPath")),
             QVariant(QStringLiteral("/jobs/first.xml")));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    // OK takes over the changed model together with the second path; the first path, chosen under
    // JDF, is gone.
    QCOMPARE(dialog.dataFields(), (Fields{{"A", "XML", "/jobs/first.xml"}}));
}

void tst_DataFieldsDialog::chooserCancelledChangesNothing()
{
    GuiTest::FakeAppProxy host;
    GuiTest::ScriptedFileChooser files;
    files.cancel();
    DataFieldsDialog dialog(nullptr, QString(), {{"A", "Opaque", "/data/a.bin"}}, kScriptFields);
    button(&dialog, QStringLiteral("Choose metadata backing file..."))->click();
    QCOMPARE(files.questions().size(), 1);
    // An opaque field's file may be any file, its name without a dot too.
    QCOMPARE(files.questions().first().filter, QStringLiteral("Metadata files (*)"));
    QCOMPARE(GuiTest::sampleFilesListed(files.questions().first().filter), GuiTest::sampleFileNames());
    QCOMPARE(valueEdit(dialog)->toPlainText(), QStringLiteral("/data/a.bin"));
    // The host began without settings, so an empty set shows that no last path is stored when the
    // user cancels.
    QVERIFY(host.settings().isEmpty());
}

void tst_DataFieldsDialog::disabledEmptyTagIsNotRed()
{
    GuiTest::FakeAppProxy host;
    DataFieldsDialog dialog(nullptr, QString(), {}, kUserFields);
    QVERIFY(!tagEdit(dialog)->isEnabled());
    // The warning depends on the text alone: the empty tag is marked even while the editor is
    // disabled, and only the palette keeps it from showing.
    QVERIFY(isWarned(tagEdit(dialog)));
    // The red base is only for the active and inactive groups: a disabled editor looks normal.
    QCOMPARE(tagEdit(dialog)->palette().color(QPalette::Disabled, QPalette::Base),
             QPalette().color(QPalette::Disabled, QPalette::Base));
}

// Makes the QApplication that widgets need before it runs the tests. The .moc file is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_DataFieldsDialog)
#include "tst_DataFieldsDialog.moc"
