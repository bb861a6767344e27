// The editor dispatch, key by key (every dialog an editor key row names, and every variant of a
// dialog that keys share, has its key here): for each editor key of the table, what its dialog
// receives from
// the current value, what an accepted answer is stored as (with the dialog's geometry kept), and
// that a cancelled run stores nothing, sets the flag and gives the current value back. Keys outside
// the table and empty slots of the registry answer the current value without touching the flag.
#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromListDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailAccountsDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Text/PasswordListDialog.h"
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/DispatchTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/MetadataFieldsXml.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "TorvexSupportCommon/TestSupport/FieldDefinitionSamples.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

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

#include <optional>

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

// What the user does in the dialog: gives the row's answer, presses OK on what it shows, or cancels.
enum class Answer { Given, Unchanged, Cancel };

// The property a row's editor runs for, where it is not the row's own: a plain text without editors
// named, its current editor and value the row's.
struct Field
{
    QString type = QStringLiteral("string");
    QString editors {};
    std::optional<QString> currentEditor {};
    std::optional<QString> value {};
};

// The dialogs that mask the passwords of the value they show, with the passwords of their row.
const QMap<QString, QStringList> kMaskingDialogs = {{QStringLiteral("passwdef"), {"one", "two"}},
                                                    {QStringLiteral("accountsdef"), {"pw"}}};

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
    const QString location = QStringLiteral(
        "<LocationInfo Dataset=\"Job\" DataModel=\"XMP\" LocationPath=\"/a\" ValueType=\"String\"/>");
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
        {"askplugin", "Beta", "Alpha,Beta [Beta]", "Alpha", "Alpha", "Library", Run::Dialog, {}, {}, true},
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
        {"xpathexp", location, "title=Build location path;location=" + QVCore::LocationInfo(location).ToString() + ";all=yes",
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

void setPasswords(QWidget* dialog, const QStringList& passwords)
{
    QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>(QStringLiteral("passwordEdit"));
    while (edits.size() < passwords.size()) {
        dialog->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        edits = dialog->findChildren<QLineEdit*>(QStringLiteral("passwordEdit"));
    }
    for (int index = 0; index < edits.size(); ++index)
        edits.at(index)->setText(passwords.value(index));
}

void pressOk(QWidget* dialog)
{
    if (QPushButton* ok = EditorDialogTesting::button(dialog, QStringLiteral("OK")))
        ok->click();
    else
        qobject_cast<QDialog*>(dialog)->accept();
}

// Gives the answer as a user would, then OK.
void answerIn(QWidget* dialog, const QString& answer)
{
    if (qobject_cast<GuiLib::ValidatedTextDialog*>(dialog))
        dialog->findChild<QTextEdit*>(QStringLiteral("textEdit"))->setPlainText(answer);
    else if (qobject_cast<GuiLib::PasswordListDialog*>(dialog))
        setPasswords(dialog, answer.split(QLatin1Char('|')));
    else if (qobject_cast<GuiLib::SelectFromLibraryDialog*>(dialog) && !answer.isEmpty()) {
        auto* list = dialog->findChild<QListWidget*>();
        list->setCurrentItem(list->findItems(answer, Qt::MatchExactly).value(0));
    } else if (auto* choice = qobject_cast<GuiLib::SelectFromListDialog*>(dialog); choice && !answer.isEmpty()) {
        auto* available = choice->findChild<QListWidget*>(QStringLiteral("availableList"));
        available->setCurrentItem(available->findItems(answer, Qt::MatchExactly).value(0));
        EditorDialogTesting::button(choice, QStringLiteral("Add >"))->click();
    } else if (qobject_cast<GuiLib::CalendarDialog*>(dialog))
        dialog->findChild<QCalendarWidget*>()->setSelectedDate(QDate::fromString(answer, Qt::ISODate));
    else if (auto* standIn = qobject_cast<StandInDialog*>(dialog))
        standIn->setAnswer(answer);
    pressOk(dialog);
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
    // Runs the row's editor for the field, the user answering as said.
    void edit(const Row& row, Answer answer, GuiTest::FakeAppProxy& host, Outcome* outcome, const Field& field = {});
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

void tst_EditorDispatchTable::edit(const Row& row, Answer answer, GuiTest::FakeAppProxy& host, Outcome* outcome,
                                   const Field& field)
{
    // An existing folder: a chooser never opens in a missing one.
    host.setDocumentsFolder(QDir::tempPath());
    TestOwner owner;
    owner.items = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
    GuiTest::ScriptedFileChooser chooser;
    ModalDialogDriver driver;
    if (row.run == Run::FileChooser) {
        if (answer == Answer::Given)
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
            else if (answer == Answer::Unchanged)
                pressOk(dialog);
            else
                qobject_cast<QDialog*>(dialog)->reject();
        });
    }
    QMap<QString, QString> dataMap = row.dataMap;
    TorvexSupportUI::PropertyEdit call{row.key, field.value.value_or(row.current), QStringLiteral("Title"),
                                       QStringLiteral("Description"), &dataMap, field.type,
                                       field.currentEditor.value_or(row.currentEditor), kContext, kTag, QString(),
                                       QStringLiteral("Prop"), row.withOwner ? &owner : nullptr, nullptr};
    call.editorList = field.editors;
    outcome->result = TorvexEditorManager::editProperty(call, &outcome->cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    if (row.run == Run::FileChooser) {
        QCOMPARE(chooser.questions().size(), 1);
        outcome->received = chooser.questions().first().folder + QLatin1Char('|') + chooser.questions().first().filter;
    }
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
    QVERIFY(!outcome.cancelled);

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
    const QList<Row> all = rows();
    for (int index = 0; index < all.size(); ++index) {
        const QString& key = all.at(index).key;
        if (all.at(index).run == Run::Message)
            continue;
        for (const PropertyTest::FieldBesideKey& kind : PropertyTest::fieldsBeside(key)) {
            for (const QString& current : {QStringLiteral("inline"), key}) {
                const QString name = QStringLiteral("%1, %2, %3 current")
                                         .arg(key, kind.name, current == key ? QStringLiteral("its key") : current);
                QTest::newRow(qPrintable(name)) << index << kind.type << kind.editors << current << kind.secret;
            }
        }
    }
}

// Every dialog, for a secret (by its type, or by "hidden" among its editors) and for a plain text
// (a secret beside a list of passwords).
// A secret typed into the masked field (the inline field current) starts no dialog that shows it:
// the dialog starts as it does from no value, unless it masks the passwords it shows. The value a
// dialog set itself (its key current) it shows again. Cancelled, the value comes back whole.
void tst_EditorDispatchTable::secretsStartNoDialogInClear()
{
    QFETCH(int, index);
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(QString, currentEditor);
    QFETCH(bool, secret);
    const Row row = rows().at(index);
    GuiTest::FakeAppProxy host;
    Outcome shown;
    edit(row, Answer::Cancel, host, &shown, {type, editors, currentEditor});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shown.result, row.current);
    QVERIFY(shown.cancelled);

    Outcome started;
    edit(row, Answer::Cancel, host, &started, {QStringLiteral("string"), QString(), currentEditor, QString()});
    if (QTest::currentTestFailed())
        return;
    const QStringList maskedPasswords = kMaskingDialogs.value(row.key);
    // A condition starts from its own value alone, secret or not.
    const bool fromInlineValue = secret ? !maskedPasswords.isEmpty() : row.key != QLatin1String("conditionwithvar");
    const bool fromValue = currentEditor == row.key || fromInlineValue;
    const QString fromTheValue = QString(row.received).replace(QStringLiteral("<documents>"), QDir::tempPath());
    QCOMPARE(shown.received, fromValue ? fromTheValue : started.received);
    for (const QString& password : maskedPasswords)
        QVERIFY2(!shown.shownInClear.contains(password), qPrintable(shown.shownInClear.join(QLatin1Char('|'))));

    // OK on a dialog that masks what it shows gives the value back, never a mask.
    if (!maskedPasswords.isEmpty()) {
        Outcome unchanged;
        edit(row, Answer::Unchanged, host, &unchanged, {type, editors, currentEditor});
        QCOMPARE(unchanged.result, row.current);
        QVERIFY(!unchanged.cancelled);
    }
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
            << chooser << "password" << chooser << true;
        QTest::newRow(qPrintable(chooser + QStringLiteral(", plain text"))) << chooser << "string" << "inline" << true;
    }
}

// A chooser opens in the folder its value names; not in one a secret typed into the field names.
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
