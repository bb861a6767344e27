// Every property-editor dialog as X draws it under the client's style sheet, with small fixture
// values and the error lines where they show, for people to look at.
#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromListDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailAccountsDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"
#include "GuiLib/PropertiesExplorer/Metadata/ChooseSubmitMetaFieldsDlg.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "GuiLib/PropertiesExplorer/tests/MetadataTesting.h"
#include "GuiLib/PropertiesExplorer/Text/PasswordListDialog.h"
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesTextDialog.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TableTranslator.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Fills the three members the dialogs are tested with and leaves the rest of EmailInfo as
// constructed. The key goes into subfolderName; the single-mail test passes it empty.
EmailInfo mail(const QString& key, const QString& sendTo, const QString& body)
{
    EmailInfo entry;
    entry.subfolderName = key;
    entry.sendTo = sendTo;
    entry.body = body;
    return entry;
}

// An order desk's fields: a dropdown "Priority" with a dependent "Reason" shown for "High", a
// required customer, a formatted order number that is read-only and a hidden note.
MetadataFields orderFields()
{
    using MetadataTesting::field;
    // These two pairs are the same for all five fields, so they are named once and repeated in the
    // lists below.
    const QPair<QString, QString> inlineEditor{QStringLiteral("Editor"), QStringLiteral("inline")};
    const QPair<QString, QString> inlineSubtype{QStringLiteral("Subtype"), QStringLiteral("inline")};
    // Priority starts at "Normal" while Reason asks for "High" through Dependency and
    // Dependencyvalue, so the set opens with Reason's condition unmet. The Dependency value has to
    // match Priority's name, so renaming one means renaming both. The order number's format takes
    // six digits, such as 004217.
    return MetadataTesting::fieldSet(
        {field(QStringLiteral("Priority"), QStringLiteral("Priority"),
               {{QStringLiteral("Tooltip"), QStringLiteral("How soon the job is needed")},
                {QStringLiteral("Type"), QStringLiteral("enum:Low;Normal;High")}, inlineEditor, inlineSubtype,
                {QStringLiteral("DisplayField"), QStringLiteral("Yes")}, {QStringLiteral("ReadOnly"), QStringLiteral("No")}},
               QStringLiteral("Normal")),
         field(QStringLiteral("Reason"), QStringLiteral("Reason"),
               {{QStringLiteral("Tooltip"), QStringLiteral("Why the job is urgent")},
                {QStringLiteral("Type"), QStringLiteral("string")}, inlineEditor, inlineSubtype,
                {QStringLiteral("Dependency"), QStringLiteral("Priority")},
                {QStringLiteral("Dependencyvalue"), QStringLiteral("High")},
                {QStringLiteral("ValueIsRequired"), QStringLiteral("Yes")},
                {QStringLiteral("DisplayField"), QStringLiteral("Yes")}, {QStringLiteral("ReadOnly"), QStringLiteral("No")}}),
         field(QStringLiteral("Customer"), QStringLiteral("Customer"),
               {{QStringLiteral("Type"), QStringLiteral("string")}, inlineEditor, inlineSubtype,
                {QStringLiteral("DisplayField"), QStringLiteral("Yes")}, {QStringLiteral("ReadOnly"), QStringLiteral("No")}}),
         field(QStringLiteral("Order"), QStringLiteral("Order number"),
               {{QStringLiteral("Type"), QStringLiteral("number")}, inlineEditor, inlineSubtype,
                {QStringLiteral("Format"), QStringLiteral("[0-9]{6}")}, {QStringLiteral("FormatEditor"), QStringLiteral("regexp")},
                {QStringLiteral("DisplayField"), QStringLiteral("Yes")}, {QStringLiteral("ReadOnly"), QStringLiteral("Yes")}}),
         field(QStringLiteral("Note"), QStringLiteral("Internal note"),
               {{QStringLiteral("Type"), QStringLiteral("string")}, inlineEditor, inlineSubtype,
                {QStringLiteral("DisplayField"), QStringLiteral("No")}, {QStringLiteral("ReadOnly"), QStringLiteral("No")}})});
}

} // namespace

// Each test builds one dialog on the stack, brings it into the state to be looked at and hands it
// to GUITEST_SCREENSHOT under a name no other test uses. Qt Test runs the slots in the order they
// are declared, and a slot ending in _data supplies the rows for the test of the same name. The
// host is shared by the whole run, so what one test puts into it is seen by those after it.
class tst_PropertyEditorScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after the last test, when no dialog is left that could still use the host: each one is
    // a local of its test.
    void cleanupTestCase() { m_host.reset(); }

    void validatedTextWithSyntaxError();
    void validatedTextWithVariables();
    void passwordList();
    void libraryChooser();
    void libraryChooserWithoutLibrary();
    void libraryChooserWithNothingChosen();
    void listChooser();
    void listChooserWithRepeats();
    void listChooserWithoutLibrary_data();
    void listChooserWithoutLibrary();
    void calendar();
    void calendarWithoutDate();
    void emailAccountsWithRefusedCell();
    void userDataFieldsWithTakenTag();
    void scriptMetadataFields();
    void globalDataFields();
    void globalDataFieldsWithLongTags_data();
    void globalDataFieldsWithLongTags();
    void emailInfoWithInvalidAddress();
    void emailInfoMapWithMissingAddresses();
    void emailInfoMapWithTakenKey();
    void metadataFieldsWithDependentSelected();
    void metadataFieldsFormMode();
    void submitPointFieldsChooser();
    // Last: the sample jobs added here stay offered.
    void variablesTextWithoutSampleJobs();
    // Must stay after variablesTextWithoutSampleJobs(), whose picture needs a host that offers no
    // jobs yet.
    void variablesTextWithSampleJobs();
    void variablesTextWithHalfTypedSegment();

private:
    // One host for all tests, made in initTestCase(). It is not reset between tests, which is why
    // the order of the variables tests matters.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_PropertyEditorScreenshots::initTestCase()
{
    // The pictures are meant to show X's drawing, so a run on another platform, such as offscreen,
    // stops here. When initTestCase() fails, Qt Test runs none of the tests, and no misleading
    // pictures are made.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    // The font and the style sheet are set on the application before the first dialog is built, so
    // all pictures share them.
    GuiLib::loadApplicationStyleSheet(qApp);
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
}

void tst_PropertyEditorScreenshots::validatedTextWithSyntaxError()
{
    // The dialog is given the validator's address, so the validator is declared first and
    // destroyed last.
    TorvexSupportCommon::FilePatternsValidator patterns;
    GuiLib::ValidatedTextDialog dialog(nullptr, QStringLiteral("File patterns"),
                                       QStringLiteral("Enter one file name pattern per line, for example *.pdf."),
                                       QStringLiteral("*.pdf\n*.p?f"), QStringLiteral("Include"), &patterns, false);
    QTextEdit* text = dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"));
    // insertPlainText() writes at the cursor, so the cursor goes to the end first; from the start
    // of the text, the new line would land before "*.pdf". The third line then reads "report",
    // which has neither the dot nor the wildcard of the two above it.
    text->moveCursor(QTextCursor::End);
    text->insertPlainText(QStringLiteral("\nreport"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("validated-text-syntax-error"));
}

void tst_PropertyEditorScreenshots::validatedTextWithVariables()
{
    // The counterpart of the test above: no validator is passed, and the last argument is true
    // instead of false. The text holds one variable, [Job.Name], and a line break, so the picture
    // shows both in the editor.
    GuiLib::ValidatedTextDialog dialog(nullptr, QStringLiteral("Mail body"),
                                       QStringLiteral("The text of the mail; variables are replaced for each job."),
                                       QStringLiteral("Job [Job.Name] arrived.\nPlease check it."),
                                       QStringLiteral("Body"), nullptr, true);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("validated-text-variables"));
}

void tst_PropertyEditorScreenshots::passwordList()
{
    // The passwords have 6, 5 and 11 characters, one of them a space, so the picture shows masked
    // fields filled to different lengths.
    GuiLib::PasswordListDialog dialog(nullptr, QStringLiteral("Passwords"),
                                      QStringLiteral("The passwords that open protected PDF files."),
                                      {"secret", "pw123", "open sesame"});
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("password-list"));
}

void tst_PropertyEditorScreenshots::libraryChooser()
{
    // The current value is the second of four items. A chooser that ignored it and started on the
    // first would be noticed in the picture.
    GuiLib::SelectFromLibraryDialog dialog(nullptr, QStringLiteral("File type"),
                                           QStringLiteral("Choose the file type of the jobs to accept."),
                                           QStringLiteral("JPEG image"),
                                           {"Adobe PDF", "JPEG image", "PNG image", "TIFF image"});
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("library-chooser"));
}

// No library: the note says why, and the field's value stays choosable.
void tst_PropertyEditorScreenshots::libraryChooserWithoutLibrary()
{
    // The item list is empty, so "Coated FOGRA39" can reach the dialog only as the current value.
    // The two adjacent literals join into one message.
    GuiLib::SelectFromLibraryDialog dialog(nullptr, QStringLiteral("Select from library: Colour profile"),
                                           QStringLiteral("Select an item from the list"),
                                           QStringLiteral("Coated FOGRA39"), {},
                                           QStringLiteral("No library items are available to TorvexClient for "
                                                          "\"Colour profile\"."));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("library-chooser-without-library"));
}

// A secret's chooser: no item chosen, OK off.
void tst_PropertyEditorScreenshots::libraryChooserWithNothingChosen()
{
    // Both the value and the note are empty: there is a library of two items, so there is nothing
    // to explain. The empty note is still written out because the Start argument comes after it.
    GuiLib::SelectFromLibraryDialog dialog(nullptr, QStringLiteral("Select from library: Colour profile"),
                                           QStringLiteral("Select an item from the list"), QString(),
                                           {"Coated FOGRA39", "Uncoated FOGRA29"}, QString(),
                                           GuiLib::SelectFromLibraryDialog::Start::NothingChosen);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("library-chooser-nothing-chosen"));
}

void tst_PropertyEditorScreenshots::listChooser()
{
    GuiLib::SelectFromListDialog dialog(nullptr, QStringLiteral("File types"),
                                        QStringLiteral("Choose the file types to accept."), {"PDF (*.pdf)"},
                                        {"JPEG (*.jpg)", "PDF (*.pdf)", "PNG (*.png)", "TIFF (*.tif)"}, false);
    // Rows count from 0, so this selects the third entry of the left list and gives the picture a
    // current row there.
    dialog.findChild<QListWidget*>(QStringLiteral("availableList"))->setCurrentRow(2);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("list-chooser"));
}

void tst_PropertyEditorScreenshots::listChooserWithRepeats()
{
    // "Preflight" is in the chosen values twice, and the last argument is true where listChooser()
    // passes false. The order of the chosen values differs from that of the items, so the picture
    // also shows whether it is kept.
    GuiLib::SelectFromListDialog dialog(nullptr, QStringLiteral("Steps"), QStringLiteral("Build the order of steps."),
                                        {"Preflight", "Convert", "Preflight"}, {"Convert", "Preflight", "Stamp"},
                                        true);
    // Row 1 is "Convert", which has a "Preflight" on either side, so the current entry can be
    // moved both up and down.
    dialog.findChild<QListWidget*>(QStringLiteral("chosenList"))->setCurrentRow(1);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("list-chooser-repeats"));
}

// The test below runs once for each row, first in English without a translator and then in French.
void tst_PropertyEditorScreenshots::listChooserWithoutLibrary_data()
{
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
}

// No library, as the client has: the chosen values are in italics, and "Offset", removed, waits at
// the top of the list on the left; the note says why that list is otherwise empty.
void tst_PropertyEditorScreenshots::listChooserWithoutLibrary()
{
    QFETCH(bool, french);
    // Declared before the guard and the dialog. Locals are destroyed in reverse order, so the
    // dialog goes first, then the guard takes the translator out of the application, and only then
    // does the translator itself go.
    GuiTest::TableTranslator translator;
    if (french) {
        GuiTest::addFinishedTranslations(translator, QStringLiteral(TORVEX_TRANSLATION_SOURCES), {"GuiCommon_frFR.ts"});
        // Has to come before the title, the hint and the reason are made below: a text is
        // translated when it is looked up, and a string already built would stay English.
        QCoreApplication::installTranslator(&translator);
    }
    // The guard also runs when the test returns early, so French does not leak into the tests that
    // follow. In the English row the translator was never installed, and removing it does nothing.
    const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // As the dispatch opens it; the field's label is the server's, in no language of the client's.
    using TorvexSupportCommon::GenericPropertyEditor;
    const QString key = QStringLiteral("askplugin2");
    const QString label = QStringLiteral("Preflight profiles");
    // Only the editor's name can change with the language; the label is joined on as it is. The
    // title therefore has the form of the name, a colon and "Preflight profiles".
    const QString title = GenericPropertyEditor::editorName(key, QString()) + QStringLiteral(": ") + label;
    // Both values go into one arg() call, which replaces %1 and %2 in a single pass. With two
    // chained calls, a "%2" inside the first value would be replaced as well. In English this
    // gives: No library items are available to TorvexClient for "Preflight profiles".
    const QString reason = GuiLib::TorvexEditorManager::tr("No library items are available to %1 for \"%2\".")
                               .arg(QStringLiteral("TorvexClient"), label);
    GuiLib::SelectFromListDialog dialog(nullptr, title, GenericPropertyEditor::editorHint(key, QString(), QString(), QString()),
                                        {"Digital press", "Offset"}, {}, true, reason);
    auto* chosen = dialog.findChild<QListWidget*>(QStringLiteral("chosenList"));
    // Row 1 is "Offset". It must be current before the click, as the button acts on the chosen
    // list's selection.
    chosen->setCurrentRow(1);
    dialog.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
    // After the click "Offset" is the top entry on the left, and making it current shows how a
    // returned value looks when selected.
    dialog.findChild<QListWidget*>(QStringLiteral("availableList"))->setCurrentRow(0);
    // The name depends on the row, so the French picture does not take the place of the English
    // one.
    GUITEST_SCREENSHOT(&dialog, french ? QStringLiteral("list-chooser-without-library-fr")
                                       : QStringLiteral("list-chooser-without-library"));
}

void tst_PropertyEditorScreenshots::calendar()
{
    // A leap day: 2024 divides by 4 and not by 100, so February has 29 days and the picture shows
    // the longest form of that month with its last day chosen.
    GuiLib::CalendarDialog dialog(nullptr, QDate(2024, 2, 29));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("calendar"));
}

// A secret's date picker: no date until one is picked, OK off.
void tst_PropertyEditorScreenshots::calendarWithoutDate()
{
    // A default-constructed QDate is null and not valid, which is how the dialog is told that
    // there is no date.
    GuiLib::CalendarDialog dialog(nullptr, QDate());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("calendar-without-date"));
}

void tst_PropertyEditorScreenshots::emailAccountsWithRefusedCell()
{
    // Each account is one string, the user name and the password joined by a semicolon.
    GuiLib::EmailAccountsDialog dialog(nullptr, QStringLiteral("Mail accounts"),
                                       QStringLiteral("User names and passwords of the mail server."),
                                       {"anna;secret", "bob;pw123"});
    auto* table = dialog.findChild<QTableWidget*>();
    // The cells hold line edits set as cell widgets, so the text is reached through cellWidget()
    // and not through a table item. Row 1, column 0 is the user name of the second account, "bob".
    auto* user = qobject_cast<QLineEdit*>(table->cellWidget(1, 0));
    // The semicolon is what separates name from password, so a name containing one could not be
    // told apart again: "bob;office;pw123" would read as the user "bob" with the password
    // "office;pw123".
    user->setText(QStringLiteral("bob;office"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("email-accounts-refused-cell"));
}

void tst_PropertyEditorScreenshots::userDataFieldsWithTakenTag()
{
    // For private fields the middle value of each entry is empty; the script fields in the next
    // test fill it with "JDF" and "XML".
    GuiLib::DataFieldsDialog dialog(nullptr, QStringLiteral("Private data"),
                                    {{"Customer", "", "Acme Print"}, {"Priority", "", "2"}},
                                    GuiLib::DataFieldsDialog::Kind::PrivateFields);
    // "Priority" is the second entry's tag. A clash needs a different entry to be the one edited,
    // and the test selects none, so it relies on the dialog opening on "Customer".
    dialog.findChild<QLineEdit*>(QStringLiteral("tagEdit"))->setText(QStringLiteral("Priority"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("user-data-fields-taken-tag"));
}

void tst_PropertyEditorScreenshots::scriptMetadataFields()
{
    // The same dialog class as for private data, switched by Kind. Here all three values of an
    // entry are filled, so the picture shows the form in full.
    GuiLib::DataFieldsDialog dialog(nullptr, QStringLiteral("Script metadata"),
                                    {{"XML1", "JDF", "/jobs/ticket.jdf"}, {"XML2", "XML", "/jobs/order.xml"}},
                                    GuiLib::DataFieldsDialog::Kind::ScriptFields);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("script-metadata-fields"));
}

// A width of 0 means that the dialog keeps the size it opens with; a positive width is applied to
// it.
void tst_PropertyEditorScreenshots::globalDataFieldsWithLongTags_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("opened") << 0;
    QTest::newRow("widened") << 1000;
}

// Tags longer than the list's least width show whole while the editors have room.
void tst_PropertyEditorScreenshots::globalDataFieldsWithLongTags()
{
    QFETCH(int, width);
    // The longest tag, "CustomerOrderNumber", has 19 characters, against 10 for "JobCounter", the
    // longest in globalDataFields().
    GuiLib::GlobalDataFieldsDialog dialog(nullptr, QStringLiteral("Global data"),
                                          {{"PrepressDepartment", "Flow", "Plates"},
                                           {"CustomerOrderNumber", "Flow", "A-2041"},
                                           {"JobCounter", "Flow", "17"}});
    // Only the width changes, so the two pictures differ in nothing but the room the list and the
    // editors share.
    if (width > 0)
        dialog.resize(width, dialog.height());
    // The ending repeats the data row's name, so each row gets a picture of its own. A new row
    // with another positive width would also be called "widened" and needs its own ending here.
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("global-data-fields-long-tags-%1").arg(width > 0 ? "widened" : "opened"));
}

void tst_PropertyEditorScreenshots::globalDataFields()
{
    // Short tags, each entry with a different middle value, as the plain case beside the long-tag
    // pictures.
    GuiLib::GlobalDataFieldsDialog dialog(nullptr, QStringLiteral("Global data"),
                                          {{"Width", "Press", "100"}, {"Ink", "Print", "cmyk"}, {"JobCounter", "Demo", "17"}});
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("global-data-fields"));
}

void tst_PropertyEditorScreenshots::emailInfoWithInvalidAddress()
{
    // The address field holds two addresses split by a semicolon. The first is well formed and
    // "nobody" has no @, so one bad part is enough to bring up the error. With the map argument
    // false there is a single mail, whose key is left empty.
    GuiLib::EmailInfoDialog dialog(nullptr, QStringLiteral("Mail"),
                                   {mail("", "operator@example.com;nobody", "Job [Job.Name] is waiting.")},
                                   QStringLiteral("Submit"), false, QStringLiteral("Notify"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("email-info-invalid-address"));
}

void tst_PropertyEditorScreenshots::emailInfoMapWithMissingAddresses()
{
    // With the map argument true there is one mail per key. "<all>" is complete, while "Proofs"
    // and "Plates" have neither address nor text, so the picture shows how more than one
    // incomplete entry is reported.
    GuiLib::EmailInfoDialog dialog(nullptr, QStringLiteral("Mail per key"),
                                   {mail("<all>", "desk@example.com", "A job arrived."), mail("Proofs", "", ""),
                                    mail("Plates", "", "")},
                                   QStringLiteral("Submit"), true, QStringLiteral("Notify"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("email-info-map-missing-addresses"));
}

// A key another entry has, beside the missing addresses' message: OK is off with both reasons shown.
void tst_PropertyEditorScreenshots::emailInfoMapWithTakenKey()
{
    GuiLib::EmailInfoDialog dialog(nullptr, QStringLiteral("Mail per key"),
                                   {mail("<all>", "desk@example.com", "A job arrived."), mail("Proofs", "", "")},
                                   QStringLiteral("Submit"), true, QStringLiteral("Notify"));
    // "Proofs" is the second entry's key, so the clash arises while "<all>" is the entry being
    // edited. The test selects nothing and relies on the dialog opening there.
    dialog.findChild<QLineEdit*>(QStringLiteral("keyEdit"))->setText(QStringLiteral("Proofs"));
    dialog.show();
    // isVisible() is true only when the dialog itself is on screen too, hence the show() before
    // it. The check makes the test fail, instead of saving a picture without the reason.
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("okReason"))->isVisible());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("email-info-map-taken-key"));
}

void tst_PropertyEditorScreenshots::metadataFieldsWithDependentSelected()
{
    // The dialog is given a pointer to the fields, so they are a local declared before it and
    // outlive it.
    const MetadataFields fields = orderFields();
    GuiLib::MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields,
                                        QStringLiteral("Checkpoint"), false);
    auto* tree = dialog.findChild<GuiLib::MetadataTree*>(QStringLiteral("fieldsTree"));
    // "Reason" is the field that hangs on Priority being "High", while the fixture has it at
    // "Normal". The picture thus shows a dependent field selected whose condition is not met.
    tree->setCurrentItem(MetadataTesting::itemNamed(*tree, QStringLiteral("Reason")));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("metadata-fields-dependent-selected"));
}

void tst_PropertyEditorScreenshots::metadataFieldsFormMode()
{
    const MetadataFields fields = orderFields();
    // The same fields as in the test above, but with the last argument true and no checkpoint
    // name, so the two pictures can be compared for what form mode changes.
    GuiLib::MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), &fields, QString(), true);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("metadata-fields-form-mode"));
}

void tst_PropertyEditorScreenshots::submitPointFieldsChooser()
{
    QVCore::SubmitPointInfo desk;
    desk.key = QStringLiteral("SP1");
    desk.name = QStringLiteral("Order desk");
    // A submit point carries its fields as XML text and not as objects, so the fixtures are
    // written out before they are handed over.
    desk.fieldsXml = orderFields().toXmlString();
    QVCore::SubmitPointInfo proofs;
    proofs.key = QStringLiteral("SP2");
    proofs.name = QStringLiteral("Proofs");
    proofs.fieldsXml = MetadataTesting::fieldSet({MetadataTesting::field(QStringLiteral("Approver"), QStringLiteral("Approver"))})
                           .toXmlString();
    // A chosen field is named by its own name, an underscore and the key of its submit point:
    // "Reason_SP1" is the Reason field of "Order desk". Two of that point's fields are chosen and
    // none of "Proofs", so the picture has both a partly chosen point and an untouched one.
    GuiLib::ChooseSubmitMetaFieldsDlg dialog(nullptr, {QStringLiteral("Reason_SP1"), QStringLiteral("Customer_SP1")},
                                             {desk, proofs});
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("submit-point-fields-chooser"));
}

void tst_PropertyEditorScreenshots::variablesTextWithoutSampleJobs()
{
    // The text holds three variables, the last of a group made up for the test, to show how known
    // and unknown names look side by side. It relies on no earlier test having added a sample job
    // to the shared host.
    GuiLib::VariablesTextDialog dialog(nullptr, QStringLiteral("Job name"),
                                       QStringLiteral("Proof of [Job.Name] for [Iptc.City] [Nowhere.Thing]"),
                                       QStringLiteral("Name"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("variables-text"));
}

void tst_PropertyEditorScreenshots::variablesTextWithSampleJobs()
{
    const QString text = QStringLiteral("Proof of [Job.Name] for [Iptc.City]");
    // The returned value is kept to name this job as the last selection below. Two jobs are
    // offered, so the picture shows that the remembered one is used. All of this is set before the
    // dialog is built, so that it is there when the dialog first reads it.
    const QString job = m_host->addSampleJob({"0A1B2", "Spring brochure.pdf", 182000, "17", "Check brochure"});
    m_host->addSampleJob({"0C3D4", "Summer catalogue", 2400000, "18", "Archive", true});
    m_host->setValue(QStringLiteral("Workspace/SampleJobsView/LastSelection"), job);
    // The host answers for this exact text, which is why the dialog is given the same variable.
    // The answer stands for [Job.Name] replaced by "Spring brochure.pdf" and [Iptc.City] by
    // "Ghent"; nothing is worked out here, so a changed text needs a changed answer.
    m_host->answerEvaluation(text, QStringLiteral("Proof of Spring brochure.pdf for Ghent"));
    m_host->answerEvaluation(QStringLiteral("[Database.Text:Connection=\"\",SQL=\"\"]"), QStringLiteral("(no rows)"));
    GuiLib::VariablesTextDialog dialog(nullptr, QStringLiteral("Job name"), text, QStringLiteral("Name"));
    dialog.show();
    // The sample may arrive only after events have run, so QTRY_COMPARE keeps the event loop going
    // and checks again until the text matches or its time is up. A plain QCOMPARE could look too
    // early, and the picture could be taken without the sample.
    QTRY_COMPARE(dialog.findChild<QLabel*>(QStringLiteral("sampleValueDisplay"))->text(),
                 QStringLiteral("Proof of Spring brochure.pdf for Ghent"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("variables-text-sample-jobs"));
}

// A segment only begun: the field red, Insert off, OK off with the reason beside it.
void tst_PropertyEditorScreenshots::variablesTextWithHalfTypedSegment()
{
    GuiLib::VariablesTextDialog dialog(nullptr, QStringLiteral("Job name"), QStringLiteral("Proof of "),
                                       QStringLiteral("Name"));
    // The first pair spells out its type so that the compiler can deduce the list's element type;
    // the second is then converted to it. The order matters: the group "Job" is made current
    // before "Name" is looked for among the variables.
    for (const auto& [list, text] : {std::pair<const char*, const char*>{"groupsList", "Job"}, {"variablesList", "Name"}}) {
        auto* names = dialog.findChild<QListWidget*>(QLatin1String(list));
        // The match is exact, so a longer name containing "Name" is not taken. value(0) gives null
        // instead of reading past the end when nothing is found; no item is then current.
        names->setCurrentItem(names->findItems(QLatin1String(text), Qt::MatchExactly).value(0));
    }
    dialog.findChild<QLineEdit*>(QStringLiteral("segmentEdit"))->setText(QStringLiteral("12-"));
    // Checked before the picture is taken, so a dialog that accepted "12-" fails the test.
    // isEnabled() needs no show(), as it does not depend on the dialog being on screen.
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("insertButton"))->isEnabled());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("variables-text-half-typed-segment"));
}

// Creates the QApplication before the test object, so qApp is there when initTestCase() loads the
// style sheet. The .moc file is included below because the class with Q_OBJECT is declared in this
// source and not in a header.
QTEST_MAIN(tst_PropertyEditorScreenshots)
#include "tst_PropertyEditorScreenshots.moc"
