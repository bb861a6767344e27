// The editor dispatch, key by key (every dialog an editor key row names, and every variant of a
// dialog that keys share, has its key here): for each editor key of the table, what its dialog
// receives from the current value, what an accepted answer is stored as (with the dialog's geometry
// kept), and that a cancelled run stores nothing, sets the flag and gives the current value back.
// Every key again from a field of the properties explorer, secret and not: no dialog shows a secret
// in clear, OK on its untouched start keeps it, a typed answer replaces it. Keys outside the table
// and empty slots of the registry answer the current value without touching the flag.
#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromListDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/AccountsLineEdit.h"
#include "GuiLib/PropertiesExplorer/Mail/AccountsTableView.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailAccountsDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Text/PasswordListDialog.h"
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/DispatchTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <optional>

using DispatchTesting::DispatchingHost;
using DispatchTesting::StandInDialog;
using EditorDialogTesting::emailInfo;
using DispatchTesting::TestOwner;
using GuiLib::TorvexEditorManager;
using GuiTest::ModalDialogDriver;
using TorvexSupportCommon::XMLValueProcessor;

namespace {

// How a row's editor shows itself. Message: no dialog of its own, a message box says why nothing
// was edited.
enum class Run { Dialog, FileChooser, Message };

// What the user does in the dialog: gives the row's answer, presses OK on what it shows, types
// (the row's answer, or in a dialog of records a new record, typedRecord), or cancels.
enum class Answer { Given, Unchanged, Typed, Cancel };

// The property a row's editor runs for, where it is not the row's own: a plain text without editors
// named, its current editor and value the row's. Owned: the owner of the field tests' explorer
// (TestOwner, library items "Alpha" and "Beta"), whose name is the context.
struct Field
{
    QString type = QStringLiteral("string");
    QString editors {};
    std::optional<QString> currentEditor {};
    std::optional<QString> value {};
    bool owned = false;
};

// The dialogs that mask the passwords of the value they show, with the passwords of their row.
const QMap<QString, QStringList> kMaskingDialogs = {{QStringLiteral("passwdef"), {"one", "two"}},
                                                    {QStringLiteral("accountsdef"), {"pw"}}};

// The choosers of file types, which the client ships none of: nothing can be chosen or typed there.
const QStringList kNothingToChoose = {QStringLiteral("filetype"), QStringLiteral("types")};

// The choosers whose secret start has nothing chosen (a plain empty value starts on the first item
// or today), with what they show then: whatever is chosen is an answer.
const QMap<QString, QString> kSecretStartsWithNothingChosen = {{QStringLiteral("askplugin"), "Alpha,Beta []"},
                                                               {QStringLiteral("calendardate"), ""}};

// What a user types as a new record.
const QString kTypedRecord = QStringLiteral("typed");

struct Row
{
    QString key;
    QString current;
    QString received;  // what the dialog shows or the chooser is asked (start folder|filter)
    QString answer;    // what the user gives
    QString stored;    // what the dispatch returns after an accepted run
    QString geometry;  // the geometry name kept on OK, empty for none
    Run run = Run::Dialog;
    QString currentEditor {};
    QMap<QString, QString> dataMap {};
    bool withOwner = false;
};

const QString kContext = QStringLiteral("Ctx");
const QString kTag = QStringLiteral("Tag");

QString list(const QString& type, const QStringList& entries)
{
    return XMLValueProcessor::valueListToXml(type, entries);
}

QList<Row> rows()
{
    // In the text form the dispatch stores.
    const QString location = QVCore::LocationInfo(QStringLiteral(
        "<LocationInfo Dataset=\"Job\" DataModel=\"XMP\" LocationPath=\"/a\" ValueType=\"String\"/>")).ToString();
    const QString chosenLocation = QVCore::LocationInfo(QStringLiteral(
        "<LocationInfo Dataset=\"Job\" DataModel=\"XMP\" LocationPath=\"/b\" ValueType=\"Number\"/>")).ToString();
    const QString query = QStringLiteral("<DBRequest Connection=\"Orders\">SELECT 1</DBRequest>");
    const QString customer = EditorDialogTesting::customerFieldDefinition();
    const QString chosenQuery = QStringLiteral("<DBRequest Connection=\"Orders\">SELECT 2</DBRequest>");
    const QString oneMail = XMLValueProcessor::emailInfoToXml(
        QStringLiteral("einfoedit"), {emailInfo(QString(), QStringLiteral("a@b.cd"), QStringLiteral("Hi"))});
    const QString mailMap = XMLValueProcessor::emailInfoToXml(
        QStringLiteral("mapeinfoedit"), {emailInfo(QStringLiteral("k1"), QStringLiteral("a@b.cd"), QStringLiteral("Hi"))});
    QVCore::LocationInfo pathAlone;
    pathAlone.locationPath = QStringLiteral("/a");
    pathAlone.valueType = QStringLiteral("String");
    const QString scriptFields = XMLValueProcessor::dataFieldsToXml(QStringLiteral("codewrightmetadatafieldsedit"),
                                                                    {{QStringLiteral("t"), QStringLiteral("XML"),
                                                                      QStringLiteral("/a.xml")}});
    const QString globalFields = XMLValueProcessor::dataFieldsToXml(
        QStringLiteral("globaldatafieldsedit"), {{QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("v")}});
    const QString userFields = XMLValueProcessor::dataFieldsToXml(
        QStringLiteral("userdatafieldsedit"), {{QStringLiteral("t"), QString(), QStringLiteral("v")}});
    const QMap<QString, QString> ftp = {{QStringLiteral("FTPPort"), QStringLiteral("2121")},
                                        {QStringLiteral("FTPServerType"), QStringLiteral("FTP")},
                                        {QStringLiteral("FTPServer"), QStringLiteral("host")}};
    return {
        {"choosefile", "old.txt", "<documents>|All files (*)", "/chosen/file.txt", "/chosen/file.txt", "",
         Run::FileChooser},
        {"choosefolder", "old", "<documents>|", "/chosen/folder", "/chosen/folder", "", Run::FileChooser},
        {"description", "one", "one", "two\nlines", "two\nlines", "Description"},
        {"passwdef", list("passwdef", {"one", "two"}), "one|two", "one|three", list("passwdef", {"one", "three"}),
         "Passwords"},
        {"filepatterns", list("patterns", {"*.pdf"}), "*.pdf", "*.pdf\n\n*.tif", list("patterns", {"*.pdf", "*.tif"}),
         "Patterns"},
        {"regexp", list("regexp", {"^a"}), "^a", "^b\n$", list("regexp", {"^b\n$"}), "RegExp"},
        {"askplugin", "Alpha", "Alpha,Beta [Alpha]", "Beta", "Beta", "Library", Run::Dialog, {}, {}, true},
        // The file types, which the client ships none of, not the owner's library items.
        {"filetype", "PDF", "PDF [PDF]", "", "PDF", "Library", Run::Dialog, {}, {}, true},
        {"types", list("types", {"PDF (*.pdf)"}), "PDF (*.pdf)", "", list("types", {"PDF (*.pdf)"}), "Types"},
        {"stringlist", list("stringlist", {"x", "y"}), "x\ny", "x\n\nz", list("stringlist", {"x", "z"}), "StringList"},
        {"askplugin2", list("askplugin2", {"Alpha"}), "Alpha", "Beta", list("askplugin2", {"Alpha", "Beta"}), "Library2",
         Run::Dialog, {}, {}, true},
        {"choosedir", "/in", "map=FTPPort=2121,FTPRemotePath=/in,FTPServer=host,FTPServerType=FTP", "/out", "/out",
         "FTPDir", Run::Dialog, {}, ftp},
        {"mapeinfoedit", mailMap, "k1:a@b.cd:Hi", "", mailMap, "EInfoMap"},
        {"einfoedit", oneMail, ":a@b.cd:Hi", "", oneMail, "EInfo"},
        {"accountsdef", list("accountsdef", {"user;pw"}), "user;pw", "", list("accountsdef", {"user;pw"}), "Accounts"},
        {"globaldatafieldsedit", globalFields, "s/t=v", "", globalFields, "GlobalDataFields"},
        {"userdatafieldsedit", userFields, "t=v", "", userFields, "userdatafieldsedit"},
        {"codewrightmetadatafieldsedit", scriptFields, "XML/t=/a.xml", "", scriptFields,
         "codewrightmetadatafieldsedit"},
        {"metadatafields", customer, "Customer", "", customer, "MetadataFieldsEdit"},
        {"sltextwithvar", "Hello [Job.Name]", "text=Hello [Job.Name];name=Prop", "Bye", "Bye",
         "SingleLineTextWithVariables", Run::Dialog, "sltextwithvar"},
        {"mltextwithvar", "line 1\nline 2", "line 1\nline 2", "new", "new", "MultiLineTextWithVariables"},
        {"conditionwithvar", "<Condition/>", "text=<Condition/>;name=Prop", "<Condition a=\"1\"/>",
         "<Condition a=\"1\"/>", "ConditionWithVariables", Run::Dialog, "conditionwithvar"},
        {"external", "/no/such/set.xml", "External editor: No application is named to edit \"Prop\", so none was started.",
         "", "/no/such/set.xml", "", Run::Message},
        {"updatexmprules", "<Rules/>", "value=<Rules/>;owner=no", "<Rules x=\"1\"/>", "<Rules x=\"1\"/>",
         "UpdateXMPRules"},
        {"xpathexp", location, "title=Build location path;location=" + location + ";all=yes",
         chosenLocation, chosenLocation, ""},
        // The path alone, started as a text location and stored as it is.
        {"xmppathfromembeddeddataset", "/a", "title=Build location path;location=" + pathAlone.ToString() + ";all=no",
         chosenLocation, "/b", ""},
        {"dbquery", query, "query=" + QVCore::DBRequestInfo(query).ToString() + ";parent=no", chosenQuery,
         QVCore::DBRequestInfo(chosenQuery).ToString(), ""},
        {"calendardate", "2024-02-29", "2024-02-29", "2025-01-31", "2025-01-31", ""},
        {"dbconnections", "<DataSources/>", "value=<DataSources/>", "<DataSources a=\"1\"/>", "<DataSources a=\"1\"/>",
         "DatabaseConnections"},
    };
}

QString joined(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts.join(QLatin1Char(','));
}

QString fieldsText(const QList<DataFieldDefinition>& fields)
{
    QStringList texts;
    for (const DataFieldDefinition& field : fields)
        texts << (field.scopeOrModel.isEmpty() ? QString() : field.scopeOrModel + QLatin1Char('/')) + field.tag
                + QLatin1Char('=') + field.value;
    return texts.join(QLatin1Char(','));
}

// What the dialog shows of the value it was given.
QString receivedBy(QWidget* dialog)
{
    if (auto* text = qobject_cast<GuiLib::ValidatedTextDialog*>(dialog))
        return text->text();
    if (auto* passwords = qobject_cast<GuiLib::PasswordListDialog*>(dialog))
        return passwords->passwords().join(QLatin1Char('|'));
    if (auto* library = qobject_cast<GuiLib::SelectFromLibraryDialog*>(dialog))
        return joined(library->findChild<QListWidget*>()) + QStringLiteral(" [") + library->selectedItem()
            + QLatin1Char(']');
    if (auto* choice = qobject_cast<GuiLib::SelectFromListDialog*>(dialog))
        return choice->selectedItems().join(QLatin1Char(','));
    if (auto* mails = qobject_cast<GuiLib::EmailInfoDialog*>(dialog)) {
        QStringList texts;
        for (const EmailInfo& info : mails->emailInfos())
            texts << info.subfolderName + QLatin1Char(':') + info.sendTo + QLatin1Char(':') + info.body;
        return texts.join(QLatin1Char(','));
    }
    if (auto* accounts = qobject_cast<GuiLib::EmailAccountsDialog*>(dialog))
        return accounts->accounts().join(QLatin1Char('|'));
    if (auto* fields = qobject_cast<GuiLib::GlobalDataFieldsDialog*>(dialog))
        return fieldsText(fields->dataFields());
    if (auto* fields = qobject_cast<GuiLib::DataFieldsDialog*>(dialog))
        return fieldsText(fields->dataFields());
    if (auto* metadata = qobject_cast<GuiLib::MetadataFieldsDialog*>(dialog)) {
        QStringList names;
        for (const auto& field : TorvexSupportCommon::parseMetadataFields(metadata->fieldsXml()))
            names << field.tagName;
        return names.join(QLatin1Char(','));
    }
    if (auto* calendar = qobject_cast<GuiLib::CalendarDialog*>(dialog))
        return calendar->selectedDate().toString(Qt::ISODate);
    if (auto* standIn = qobject_cast<StandInDialog*>(dialog))
        return standIn->received();
    return QStringLiteral("unexpected %1").arg(QString::fromLatin1(dialog->metaObject()->className()));
}

// Types into the field as a user does, over what it holds; a multi-line field takes each line
// break as Return, a single-line field none.
void typeOver(QWidget* field, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->selectAll();
        QTest::keyClicks(line, QString(text).remove(QLatin1Char('\n')));
    } else if (auto* edit = qobject_cast<QTextEdit*>(field)) {
        edit->selectAll();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int index = 0; index < lines.size(); ++index) {
            if (index > 0)
                QTest::keyClick(edit->viewport(), Qt::Key_Return);
            QTest::keyClicks(edit->viewport(), lines.at(index));
        }
    }
}

// Clicks the list's item with that text, as a user picks it.
void clickItem(QListWidget* list, const QString& text)
{
    if (QListWidgetItem* item = list->findItems(text, Qt::MatchExactly).value(0))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void setPasswords(QWidget* dialog, const QStringList& passwords)
{
    QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>(QStringLiteral("passwordEdit"));
    while (edits.size() < passwords.size()) {
        dialog->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        edits = dialog->findChildren<QLineEdit*>(QStringLiteral("passwordEdit"));
    }
    for (int index = 0; index < edits.size(); ++index)
        typeOver(edits.at(index), passwords.value(index));
}

// OK where the dialog takes it; a user who cannot press OK (nothing to choose) cancels.
void pressOk(QWidget* dialog)
{
    if (QPushButton* ok = EditorDialogTesting::button(dialog, QStringLiteral("OK")); ok && ok->isEnabled())
        ok->click();
    else if (ok)
        qobject_cast<QDialog*>(dialog)->reject();
    else
        qobject_cast<QDialog*>(dialog)->accept();
}

// Gives the answer as a user would (typing it, clicking what is chosen), then OK.
void answerIn(QWidget* dialog, const QString& answer)
{
    if (qobject_cast<GuiLib::ValidatedTextDialog*>(dialog))
        typeOver(dialog->findChild<QTextEdit*>(QStringLiteral("textEdit")), answer);
    else if (qobject_cast<GuiLib::PasswordListDialog*>(dialog))
        setPasswords(dialog, answer.split(QLatin1Char('|')));
    else if (qobject_cast<GuiLib::SelectFromLibraryDialog*>(dialog) && !answer.isEmpty())
        clickItem(dialog->findChild<QListWidget*>(), answer);
    else if (auto* choice = qobject_cast<GuiLib::SelectFromListDialog*>(dialog); choice && !answer.isEmpty()) {
        clickItem(choice->findChild<QListWidget*>(QStringLiteral("availableList")), answer);
        EditorDialogTesting::button(choice, QStringLiteral("Add >"))->click();
    } else if (auto* calendar = dialog->findChild<QCalendarWidget*>()) {
        // A click into the month shown, then the date (which may lie in another month).
        auto* month = calendar->findChild<QAbstractItemView*>();
        QTest::mouseClick(month->viewport(), Qt::LeftButton, {}, month->viewport()->rect().center());
        calendar->setSelectedDate(QDate::fromString(answer, Qt::ISODate));
    } else if (qobject_cast<StandInDialog*>(dialog))
        typeOver(dialog->findChild<QLineEdit*>(QStringLiteral("answer")), answer);
    pressOk(dialog);
}

// Adds a record where the dialog lists records (an e-mail dialog in single mode has its one record)
// and types `text` into its first field that takes text; false for any other dialog.
bool typedRecord(QWidget* dialog, const QString& text)
{
    const auto add = [dialog](const QString& button) {
        if (QPushButton* found = dialog->findChild<QPushButton*>(button))
            found->click();
        else if (QAbstractButton* tool = dialog->findChild<QAbstractButton*>(button))
            tool->click();
        else if (QPushButton* named = EditorDialogTesting::button(dialog, button))
            named->click();
    };
    QWidget* field = nullptr;
    if (qobject_cast<GuiLib::EmailInfoDialog*>(dialog)) {
        // In map mode a new key, which needs an address.
        if (EditorDialogTesting::button(dialog, QStringLiteral("Add"))) {
            add(QStringLiteral("Add"));
            typeOver(dialog->findChild<QTextEdit*>(QStringLiteral("addressesEdit")), QStringLiteral("t@b.cd"));
        }
        field = dialog->findChild<QTextEdit*>(QStringLiteral("bodyEdit"));
    } else if (auto* accounts = qobject_cast<GuiLib::EmailAccountsDialog*>(dialog)) {
        add(QStringLiteral("Add"));
        auto* table = accounts->findChild<GuiLib::AccountsTableView*>();
        field = table ? table->userNameEditor(table->rowCount() - 1) : nullptr;
    } else if (qobject_cast<GuiLib::GlobalDataFieldsDialog*>(dialog)
               || qobject_cast<GuiLib::DataFieldsDialog*>(dialog)) {
        add(QStringLiteral("Add"));
        auto* value = dialog->findChild<QTextEdit*>(QStringLiteral("valueEdit"));
        // A script field's value is a chosen file: its tag is what is typed.
        if (value && !value->isReadOnly())
            field = value;
        else
            field = dialog->findChild<QLineEdit*>(QStringLiteral("tagEdit"));
    } else if (qobject_cast<GuiLib::MetadataFieldsDialog*>(dialog)) {
        add(QStringLiteral("addFieldButton"));
        const QWidget* form = dialog->findChild<QWidget*>(QStringLiteral("fieldProperties"));
        const MetadataFormTesting::FormRow row =
            form ? MetadataFormTesting::rowOf(form, QStringLiteral("Label")) : MetadataFormTesting::FormRow();
        field = row.editor ? row.editor->findChild<QLineEdit*>() : nullptr;
    } else {
        return false;
    }
    if (!field)
        return false;
    typeOver(field, text);
    // An in-place field hands its text over when its edit ends.
    if (qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(field->parentWidget()))
        QTest::keyClick(field, Qt::Key_Return);
    return true;
}

// The settings keys the dispatch kept, in order.
QStringList keptKeys(const GuiTest::FakeAppProxy& host)
{
    QStringList keys = host.settings().keys();
    // The metadata fields dialog keeps its splitter, and whether the user set it, whatever the answer.
    keys.removeAll(QStringLiteral("Editors/MetadataDialog_SplitterState"));
    keys.removeAll(QStringLiteral("Editors/MetadataDialog_SplitterState_SetByUser"));
    return keys;
}

} // namespace

class tst_EditorDispatchTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GuiTest::useFixedFont();
        DispatchTesting::registerStandIns();
    }

    void acceptedEditors_data();
    void acceptedEditors();
    void cancelledEditors_data();
    void cancelledEditors();
    void keysOutsideTheTable_data();
    void keysOutsideTheTable();
    void secretsStartNoDialogInClear_data();
    void secretsStartNoDialogInClear();
    void aSecretFolderIsNoStartingPoint_data();
    void aSecretFolderIsNoStartingPoint();
    void emptySlotsAnswerLikeUnknownKeys_data();
    void emptySlotsAnswerLikeUnknownKeys();

private:
    struct Outcome
    {
        QString result;
        QString received;
        // The texts of the dialog's line edits that show what they hold (no password echo).
        QStringList shownInClear;
        bool cancelled = false;
    };

    void addRows(bool withoutDialog);
    // Runs `open`, which opens the row's editor, the user answering as said.
    void answerEditor(const Row& row, Answer answer, Outcome* outcome, const std::function<void()>& open);
    // Runs the row's editor for the field through the dispatch, the user answering as said.
    void edit(const Row& row, Answer answer, GuiTest::FakeAppProxy& host, Outcome* outcome, const Field& field = {});
    // The same for a plain text of that value, owned as the explorer's field is, on a host of its own.
    Outcome editPlainText(const Row& row, const QString& value, const QString& currentEditor, Answer answer);
    // Chooses the row's key from the editor menu of the property's field in the explorer (its
    // value cell), the user answering as said; outcome->result is the property's value after it.
    void editInExplorer(const Row& row, Answer answer, TorvexSupportCommon::PropertiesExplorer& explorer,
                        TorvexSupportCommon::GenericProperty* property, Outcome* outcome);
};

void tst_EditorDispatchTable::addRows(bool withoutDialog)
{
    QTest::addColumn<int>("index");
    const QList<Row> all = rows();
    // Every dialog an editor key row names, in each of its variants, has a row here.
    QSet<QPair<int, int>> dialogs;
    for (const Row& row : all) {
        if (const TorvexSupportCommon::EditorKeyRow* key = TorvexSupportCommon::findEditorKey(row.key))
            dialogs.insert({int(key->dialog), int(key->variant)});
    }
    for (const TorvexSupportCommon::EditorKeyRow& key : TorvexSupportCommon::editorKeyRows()) {
        if (key.dialog != TorvexSupportCommon::EditorDialog::None)
            QVERIFY2(dialogs.contains({int(key.dialog), int(key.variant)}),
                     qPrintable(*key.key + QStringLiteral(" has no row here")));
    }
    for (int index = 0; index < all.size(); ++index) {
        if (withoutDialog || all.at(index).run != Run::Message)
            QTest::newRow(qPrintable(all.at(index).key)) << index;
    }
}

void tst_EditorDispatchTable::answerEditor(const Row& row, Answer answer, Outcome* outcome,
                                           const std::function<void()>& open)
{
    GuiTest::ScriptedFileChooser chooser;
    ModalDialogDriver driver;
    if (row.run == Run::FileChooser) {
        if (answer == Answer::Given || answer == Answer::Typed)
            chooser.answer(row.answer);
        else
            chooser.cancel();
    } else if (row.run == Run::Message) {
        driver.onNextModal([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            outcome->received = box->windowTitle() + QStringLiteral(": ") + box->text();
            box->button(QMessageBox::Ok)->click();
        });
    } else if (row.run == Run::Dialog) {
        driver.onNextModal([&](QWidget* dialog) {
            outcome->received = receivedBy(dialog);
            for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (edit->echoMode() == QLineEdit::Normal)
                    outcome->shownInClear << edit->text();
            }
            if (answer == Answer::Given)
                answerIn(dialog, row.answer);
            else if (answer == Answer::Typed && typedRecord(dialog, kTypedRecord))
                pressOk(dialog);
            else if (answer == Answer::Typed)
                answerIn(dialog, row.answer);
            else if (answer == Answer::Unchanged)
                pressOk(dialog);
            else
                qobject_cast<QDialog*>(dialog)->reject();
        });
    }
    open();
    GUITEST_VERIFY_DRIVER(driver);
    if (row.run == Run::FileChooser) {
        QCOMPARE(chooser.questions().size(), 1);
        outcome->received = chooser.questions().first().folder + QLatin1Char('|') + chooser.questions().first().filter;
    }
}

void tst_EditorDispatchTable::edit(const Row& row, Answer answer, GuiTest::FakeAppProxy& host, Outcome* outcome,
                                   const Field& field)
{
    // An existing folder: a chooser never opens in a missing one.
    host.setDocumentsFolder(QDir::tempPath());
    TestOwner owner;
    owner.items = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
    // The explorer's field hands its dialogs no data map of siblings.
    QMap<QString, QString> dataMap = field.owned ? QMap<QString, QString>() : row.dataMap;
    TorvexSupportUI::PropertyEdit call{row.key, field.value.value_or(row.current), QStringLiteral("Title"),
                                       QStringLiteral("Description"), &dataMap, field.type,
                                       field.currentEditor.value_or(row.currentEditor),
                                       field.owned ? owner.parentName() : kContext, kTag, QString(),
                                       QStringLiteral("Prop"), row.withOwner || field.owned ? &owner : nullptr,
                                       nullptr};
    call.editorList = field.editors;
    answerEditor(row, answer, outcome,
                 [&] { outcome->result = TorvexEditorManager::editProperty(call, &outcome->cancelled); });
}

tst_EditorDispatchTable::Outcome tst_EditorDispatchTable::editPlainText(const Row& row, const QString& value,
                                                                       const QString& currentEditor, Answer answer)
{
    GuiTest::FakeAppProxy host;
    Outcome outcome;
    edit(row, answer, host, &outcome, {QStringLiteral("string"), QString(), currentEditor, value, true});
    return outcome;
}

void tst_EditorDispatchTable::editInExplorer(const Row& row, Answer answer,
                                             TorvexSupportCommon::PropertiesExplorer& explorer,
                                             TorvexSupportCommon::GenericProperty* property, Outcome* outcome)
{
    const auto* model = qobject_cast<TorvexSupportCommon::PropertiesExplorerModel*>(explorer.model());
    const QModelIndex cell = model->indexOf(property).siblingAtColumn(1);
    explorer.setCurrentIndex(cell);
    auto* field = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(explorer.indexWidget(cell));
    QVERIFY2(field, "the value cell opened no editor");
    answerEditor(row, answer, outcome, [&] {
        QVERIFY2(MetadataFormTesting::openEditor(field, row.key),
                 qPrintable(row.key + QStringLiteral(" is not among the field's editors")));
    });
    outcome->result = property->value().toString();
}

void tst_EditorDispatchTable::acceptedEditors_data()
{
    addRows(true);
}

// Accepted: the dialog shows the stored value converted, the answer is stored converted back,
// and the dialog's geometry (or the chooser's last path) is kept.
void tst_EditorDispatchTable::acceptedEditors()
{
    QFETCH(int, index);
    const Row row = rows().at(index);
    GuiTest::FakeAppProxy host;
    Outcome outcome;
    edit(row, Answer::Given, host, &outcome);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(outcome.received, QString(row.received).replace(QStringLiteral("<documents>"), QDir::tempPath()));
    // The metadata fields dialog writes its own XML of the same definitions.
    if (row.key == QLatin1String("metadatafields"))
        QVERIFY(TorvexSupportCommon::parseMetadataFields(outcome.result)
                == TorvexSupportCommon::parseMetadataFields(row.stored));
    else
        QCOMPARE(outcome.result, row.stored);
    // The external editor, which has no application to run here, fails: a failed edit changes
    // nothing, as Cancel.
    QCOMPARE(outcome.cancelled, row.run == Run::Message);

    QStringList expectedKeys;
    if (!row.geometry.isEmpty()) {
        const QString prefix = QStringLiteral("Editors/%1_%2_%3").arg(kContext, kTag, row.geometry);
        expectedKeys << prefix + QStringLiteral("_Pos") << prefix + QStringLiteral("_Size");
    }
    if (row.run == Run::FileChooser)
        expectedKeys << QStringLiteral("Editors/%1_%2_Description_LastPath").arg(kContext, kTag);
    QCOMPARE(keptKeys(host), expectedKeys);
}

void tst_EditorDispatchTable::cancelledEditors_data()
{
    addRows(false);
}

// Cancelled: the current value comes back, the flag is set, nothing is kept.
void tst_EditorDispatchTable::cancelledEditors()
{
    QFETCH(int, index);
    const Row row = rows().at(index);
    GuiTest::FakeAppProxy host;
    Outcome outcome;
    edit(row, Answer::Cancel, host, &outcome);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(outcome.result, row.current);
    QVERIFY(outcome.cancelled);
    QCOMPARE(keptKeys(host), QStringList());
}

void tst_EditorDispatchTable::keysOutsideTheTable_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : {"inline", "none", "hidden", "popup", "Description", "choosefolderX", "", "dynamiclist"})
        QTest::newRow(*key ? key : "empty") << QString::fromLatin1(key);
}

void tst_EditorDispatchTable::keysOutsideTheTable()
{
    QFETCH(QString, key);
    GuiTest::FakeAppProxy host;
    GuiTest::ScriptedFileChooser chooser;
    bool cancelled = false;
    QMap<QString, QString> dataMap;
    QCOMPARE(TorvexEditorManager::editProperty(
        {key, QStringLiteral("kept"), QString(), QString(), &dataMap, QString(), QString(), kContext, kTag, QString(),
         QString(), nullptr, nullptr}, &cancelled),
             QStringLiteral("kept"));
    QVERIFY(!cancelled);
    QVERIFY(chooser.questions().isEmpty());
    QCOMPARE(keptKeys(host), QStringList());
}

void tst_EditorDispatchTable::secretsStartNoDialogInClear_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<int>("answer");
    const QList<Row> all = rows();
    const QList<QPair<Answer, QString>> answers = {
        {Answer::Unchanged, QStringLiteral("OK untouched")}, {Answer::Typed, QStringLiteral("typed")},
        {Answer::Cancel, QStringLiteral("cancelled")}};
    for (int index = 0; index < all.size(); ++index) {
        const Row& row = all.at(index);
        if (row.run == Run::Message)
            continue;
        // A key the editor menus leave out (no place in the menu order) is a field's one dialog editor.
        const bool inMenus =
            TorvexSupportCommon::GenericPropertyEditor::sortEditors({row.key}) == QStringList {row.key};
        for (PropertyTest::FieldBesideKey kind : PropertyTest::fieldsBeside(row.key)) {
            if (!inMenus)
                kind.editors.remove(QStringLiteral("inline;"));
            for (const QString& current : {QStringLiteral("inline"), row.key}) {
                for (const auto& [answer, answerName] : answers) {
                    // A chooser answers the path chosen, or nothing: it has no untouched OK.
                    if (answer == Answer::Unchanged && row.run == Run::FileChooser)
                        continue;
                    const QString name = QStringLiteral("%1, %2, %3 current, %4")
                                             .arg(row.key, kind.name,
                                                  current == row.key ? QStringLiteral("its key") : current, answerName);
                    QTest::newRow(qPrintable(name))
                        << index << kind.type << kind.editors << current << kind.secret << int(answer);
                }
            }
        }
    }
}

// Every dialog from a field of the properties explorer, chosen in the field's editor menu, with the
// inline field current and with the dialog's key current, for a secret (by its type, "hidden"
// among its editors, or beside a list of passwords) and for a plain text; then opened again. What
// the dispatch does for a plain text (editPlainText) is what a plain field's dialog does; a
// secret's dialog shows it in clear never, whichever editor is current: it starts as from no value,
// unless it masks the passwords it shows. OK on that untouched start keeps the secret whole; a typed
// answer replaces it; Cancel keeps it.
void tst_EditorDispatchTable::secretsStartNoDialogInClear()
{
    QFETCH(int, index);
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(QString, currentEditor);
    QFETCH(bool, secret);
    QFETCH(int, answer);
    const Row row = rows().at(index);
    const Answer given = Answer(answer);
    const QStringList maskedPasswords = kMaskingDialogs.value(row.key);
    const bool startsFromValue = !secret || !maskedPasswords.isEmpty();

    const Outcome plain = editPlainText(row, row.current, currentEditor, given);
    const Outcome fromNoValue = editPlainText(row, QString(), currentEditor, given);
    const Outcome untouchedFromNoValue = editPlainText(row, QString(), currentEditor, Answer::Unchanged);
    if (QTest::currentTestFailed())
        return;

    Outcome shown;
    Outcome again;
    QString editorAfter;
    {
        DispatchingHost host;
        host.setDocumentsFolder(QDir::tempPath());
        TestOwner owner;
        owner.items = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
        TorvexSupportCommon::PropertyCollection root(QStringLiteral("Set"));
        auto* property = new TorvexSupportCommon::GenericProperty(row.current, QStringLiteral("Prop"), kTag, type,
                                                                   editors, QString(), QString(), QStringLiteral("Tip"),
                                                                   currentEditor, &owner, false);
        root.appendChild(property);
        TorvexSupportCommon::PropertiesExplorer explorer;
        explorer.resize(420, 200);
        explorer.showProperties(&root);
        explorer.show();
        editInExplorer(row, given, explorer, property, &shown);
        editorAfter = property->editor();
        if (!QTest::currentTestFailed())
            editInExplorer(row, Answer::Cancel, explorer, property, &again);
        explorer.showProperties(nullptr);
    }
    if (QTest::currentTestFailed())
        return;

    const Outcome& started = startsFromValue ? plain : fromNoValue;
    const bool nothingChosen = !startsFromValue && kSecretStartsWithNothingChosen.contains(row.key);
    QCOMPARE(shown.received, nothingChosen ? kSecretStartsWithNothingChosen.value(row.key) : started.received);
    for (const QString& password : maskedPasswords)
        QVERIFY2(!shown.shownInClear.contains(password), qPrintable(shown.shownInClear.join(QLatin1Char('|'))));

    QString stored = row.current;
    if (given == Answer::Unchanged && !secret) {
        stored = plain.result;
    } else if (given == Answer::Typed && startsFromValue) {
        stored = plain.result;
    } else if (given == Answer::Typed) {
        // Every dialog takes a typed answer, but where nothing can be chosen.
        QVERIFY2(fromNoValue.result != untouchedFromNoValue.result || kNothingToChoose.contains(row.key),
                 "typing gave what OK untouched gives");
        stored = fromNoValue.result == untouchedFromNoValue.result ? row.current : fromNoValue.result;
    }
    QCOMPARE(shown.result, stored);
    // With nothing chosen OK is off: the user cancels.
    const bool cancelled = nothingChosen ? given != Answer::Typed : started.cancelled;
    QCOMPARE(editorAfter, cancelled ? currentEditor : row.key);
    // A plain text's dialog started from its value gives it back on OK untouched (the metadata fields
    // dialog in its own form).
    if (given == Answer::Unchanged && !secret && currentEditor == row.key) {
        if (row.key == QLatin1String("metadatafields"))
            QVERIFY(TorvexSupportCommon::parseMetadataFields(plain.result)
                    == TorvexSupportCommon::parseMetadataFields(row.current));
        else
            QCOMPARE(plain.result, row.current);
    }

    // Opened again, and cancelled: a secret starts it as no value does again.
    const Outcome reopened = startsFromValue ? editPlainText(row, stored, editorAfter, Answer::Cancel)
                                             : editPlainText(row, QString(), editorAfter, Answer::Cancel);
    QCOMPARE(again.received, nothingChosen ? kSecretStartsWithNothingChosen.value(row.key) : reopened.received);
    QCOMPARE(again.result, stored);
}

void tst_EditorDispatchTable::aSecretFolderIsNoStartingPoint_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<bool>("startsThere");
    for (const char* key : {"choosefolder", "choosefile"}) {
        const QString chooser = QString::fromLatin1(key);
        QTest::newRow(qPrintable(chooser + QStringLiteral(", typed into a password field")))
            << chooser << "password" << "inline" << false;
        QTest::newRow(qPrintable(chooser + QStringLiteral(", chosen for a password field")))
            << chooser << "password" << chooser << false;
        QTest::newRow(qPrintable(chooser + QStringLiteral(", plain text"))) << chooser << "string" << "inline" << true;
    }
}

// A chooser opens in the folder its value names; never in one a secret names, typed into the field
// or chosen by the chooser itself.
void tst_EditorDispatchTable::aSecretFolderIsNoStartingPoint()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, currentEditor);
    QFETCH(bool, startsThere);
    GuiTest::FakeAppProxy host;
    QTemporaryDir documents;
    QTemporaryDir named;
    host.setDocumentsFolder(documents.path());
    GuiTest::ScriptedFileChooser chooser;
    chooser.cancel();
    bool cancelled = false;
    QMap<QString, QString> dataMap;
    TorvexSupportUI::PropertyEdit call{key, named.path(), QStringLiteral("Title"), QString(), &dataMap, type,
                                       currentEditor, kContext, kTag, QString(), QStringLiteral("Prop"), nullptr, nullptr};
    call.editorList = QStringLiteral("inline;") + key;
    QCOMPARE(TorvexEditorManager::editProperty(call, &cancelled), named.path());
    QVERIFY(cancelled);
    QCOMPARE(chooser.questions().size(), 1);
    QCOMPARE(chooser.questions().first().folder, startsThere ? named.path() : documents.path());
}

void tst_EditorDispatchTable::emptySlotsAnswerLikeUnknownKeys_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : {"sltextwithvar", "conditionwithvar", "updatexmprules", "xpathexp",
                            "xmppathfromembeddeddataset", "dbquery", "dbconnections", "choosedir"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void tst_EditorDispatchTable::emptySlotsAnswerLikeUnknownKeys()
{
    QFETCH(QString, key);
    GuiTest::FakeAppProxy host;
    GuiLib::EditorDialogRegistry::instance() = {};
    bool cancelled = false;
    QMap<QString, QString> dataMap = {{QStringLiteral("FTPPort"), QStringLiteral("Default")}};
    const QString result = TorvexEditorManager::editProperty(
        {key, QStringLiteral("kept"), QString(), QString(), &dataMap, QString(), key, kContext, kTag, QString(),
         QString(), nullptr, nullptr}, &cancelled);
    DispatchTesting::registerStandIns();
    QCOMPARE(result, QStringLiteral("kept"));
    QVERIFY(!cancelled);
    QCOMPARE(dataMap, (QMap<QString, QString>{{QStringLiteral("FTPPort"), QStringLiteral("Default")}}));
    QCOMPARE(keptKeys(host), QStringList());
}

QTEST_MAIN(tst_EditorDispatchTable)
#include "tst_EditorDispatchTable.moc"
