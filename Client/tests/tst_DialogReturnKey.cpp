// Return in a field of every dialog of the client, opened as the user reaches it: in each line edit
// the user can type into, something is typed and Return pressed. The dialog takes OK or nothing:
// it is never rejected, no other button runs or is drawn as the default, and the field keeps what it
// showed. Every editor key that opens a dialog is a row by itself (with the dialogs of every library
// registered as the client registers them), on a value that shows a record where its dialog lists
// records. Every dialog with a field that can refuse its text (a name rule, a red field) is a row
// again with such a field refusing: Return, in any field, must not close it, and OK is off with the
// reason beside it and a click on it closes nothing. Every dialog, freshly shown, takes Return where
// its focus starts without pressing Cancel. Every dialog's secret field, reached by Tab, takes the
// focus with nothing selected, so that the next key never replaces the secret unseen.
#include "EditorsTestHost.h"
#include "ProcessingTestSupport.h"
#include "SubmittingTestSupport.h"

#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "Client/Connections/ConnectionDialog.h"
#include "Client/FiltersPane/CustomFilterDialog.h"
#include "Client/FiltersPane/CustomFilterDialogTool.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Submitting/SelectSubmitPointDialog.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "GuiLib/Preferences/ClientPreferences.h"
#include "GuiLib/Preferences/UserPreferences.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ReturnKeyCheck.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QSettings>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

using GuiTest::DialogOpener;
using GuiTest::ModalDialogDriver;
using TorvexSupportCommon::EditorDialog;
using TorvexSupportCommon::XMLValueProcessor;

// Named apart: the folder's tests are compiled together.
namespace ReturnKeyTest {

// How long a dialog may take to show on a busy machine; a dialog that shows returns at once.
constexpr int kDialogWaitMs = 60000;

// The opener of a dialog the caller runs modally: `run` opens it and returns once it is closed.
DialogOpener modal(const std::function<void()>& run)
{
    return [run](const std::function<void(QDialog*)>& whileShown) {
        ModalDialogDriver driver(kDialogWaitMs);
        driver.onNextModal([&](QWidget* shown) {
            auto* dialog = qobject_cast<QDialog*>(shown);
            QVERIFY2(dialog, shown->metaObject()->className());
            QVERIFY(QTest::qWaitForWindowExposed(dialog, kDialogWaitMs));
            whileShown(dialog);
            // Hidden without a result, so the test's own closing counts as nothing.
            if (dialog->isVisible())
                dialog->hide();
        });
        run();
        GUITEST_VERIFY_DRIVER(driver);
    };
}

// A dialog opened from a button of another one: the outer dialog is left as the inner one closes.
DialogOpener nested(const std::function<void()>& runOuter, const QString& buttonText)
{
    return [runOuter, buttonText](const std::function<void(QDialog*)>& whileShown) {
        ModalDialogDriver driver(kDialogWaitMs);
        driver.onNextModal([&](QWidget* outer) {
            const QList<QAbstractButton*> buttons = outer->findChildren<QAbstractButton*>();
            const auto button = std::find_if(buttons.cbegin(), buttons.cend(),
                                             [&](const QAbstractButton* each) { return each->text() == buttonText; });
            QVERIFY2(button != buttons.cend(), qPrintable(buttonText));
            (*button)->click();
            outer->hide();
        });
        driver.onNextModal([&](QWidget* shown) {
            auto* dialog = qobject_cast<QDialog*>(shown);
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog, kDialogWaitMs));
            whileShown(dialog);
            if (dialog->isVisible())
                dialog->hide();
        });
        runOuter();
        GUITEST_VERIFY_DRIVER(driver);
    };
}

// A value of each editor key that shows one record (or the text) in its dialog, by key; the keys
// whose dialogs open on an empty value are not listed.
QMap<QString, QString> storedValues()
{
    const auto list = [](const QString& type, const QStringList& values) {
        return XMLValueProcessor::valueListToXml(type, values);
    };
    return {
        {"passwdef", list("passwdef", {"one"})},
        {"askplugin2", list("askplugin2", {"Alpha"})},
        {"mapeinfoedit", XMLValueProcessor::emailInfoToXml("mapeinfoedit", {EditorDialogTesting::emailInfo("Proofs", "a@b.cd", "Hi")})},
        {"einfoedit", XMLValueProcessor::emailInfoToXml("einfoedit", {EditorDialogTesting::emailInfo(QString(), "a@b.cd", "Hi")})},
        {"accountsdef", list("accountsdef", {"user;pw"})},
        {"globaldatafieldsedit", XMLValueProcessor::dataFieldsToXml("globaldatafieldsedit", {{"Tag", "Scope", "v"}})},
        {"userdatafieldsedit", XMLValueProcessor::dataFieldsToXml("userdatafieldsedit", {{"Tag", "", "v"}})},
        {"codewrightmetadatafieldsedit",
         XMLValueProcessor::dataFieldsToXml("codewrightmetadatafieldsedit", {{"Tag", "XML", "/a.xml"}})},
        {"metadatafields", EditorDialogTesting::customerFieldDefinition()},
        {"sltextwithvar", "Hello [Job.Name]"},
        {"conditionwithvar", "<Condition/>"},
        {"dbconnections", DatabaseTesting::dataSourceList({"Orders"})},
        {"dbquery", "<DBRequest Connection=\"Orders\">SELECT 1</DBRequest>"},
        {"xpathexp", "<LocationInfo Dataset=\"Job\" DataModel=\"XMP\" LocationPath=\"/a\" ValueType=\"String\"/>"},
        {"calendardate", "2024-02-29"},
    };
}

// The keys whose dialog starts with no record: the button that adds the first one.
QMap<QString, QString> addButtons()
{
    return {{"updatexmprules", "addButton"}};
}

bool opensDialog(EditorDialog dialog)
{
    return dialog != EditorDialog::None && dialog != EditorDialog::File && dialog != EditorDialog::Folder
           && dialog != EditorDialog::External;
}

QString editKey(const QString& key, const QString& value, const QString& currentEditor = QString())
{
    QMap<QString, QString> dataMap = {{QStringLiteral("FTPServerType"), QStringLiteral("FTP")},
                                      {QStringLiteral("FTPServer"), QStringLiteral("127.0.0.1")},
                                      {QStringLiteral("FTPPort"), QStringLiteral("1")}};
    bool cancelled = false;
    return GuiLib::TorvexEditorManager::editProperty(
        {key, value, QStringLiteral("Title"), QStringLiteral("Description"), &dataMap, QStringLiteral("string"),
         currentEditor, QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(), QStringLiteral("Prop"), nullptr,
         nullptr},
        &cancelled);
}

// The editor key's dialog, as the dispatch opens it, on `value`: the key is the property's current
// editor, as it is once that value was set with it, so every dialog starts from the value.
DialogOpener editorOn(const QString& key, const QString& value)
{
    const QString add = addButtons().value(key);
    return [key, value, add](const std::function<void(QDialog*)>& whileShown) {
        modal([&] { editKey(key, value, key); })([&](QDialog* dialog) {
            if (!add.isEmpty())
                dialog->findChild<QAbstractButton*>(add)->click();
            whileShown(dialog);
        });
    };
}

// The editor key's dialog on its stored value.
DialogOpener editorOf(const QString& key)
{
    return editorOn(key, storedValues().value(key));
}

// The fake engine, which lets go of what is submitted to it: with no jobs pane to take the uploads
// over (as the client's own pane does), nothing else would.
class SubmitsDroppingEngine : public ClientLib09::FakeServerProxy
{
public:
    void submitFiles(const ClientLib09::SubmitPointRecord& point, const QList<JobInfo09>& jobs) override
    {
        FakeServerProxy::submitFiles(point, jobs);
        for (const JobInfo09& job : jobs) {
            delete job.transferedFile;
            delete job.transferProgressor;
        }
    }
};

// A dialog of the client that no editor key opens: how it opens, which button is its OK, and the
// fields whose text goes into its value only through another button.
struct OtherDialog
{
    DialogOpener open;
    GuiTest::OkButtonRule isOk = GuiTest::isOkButton;
    GuiTest::AppliedThroughRule appliedThrough = {};
};

// The argument fields of the editor of texts with variables: what is typed there goes into the
// text only through "Insert variable" (or "Update variable").
QAbstractButton* variableArgumentsInsert(const QLineEdit* field)
{
    for (const QObject* holder = field; holder; holder = holder->parent()) {
        if (holder->inherits("GuiLib::ArgumentsWidget"))
            return field->window()->findChild<QAbstractButton*>(QStringLiteral("insertButton"));
    }
    return nullptr;
}

// The editor keys whose dialogs have such fields.
QMap<QString, GuiTest::AppliedThroughRule> appliedThroughRules()
{
    return {{"sltextwithvar", variableArgumentsInsert}};
}

// The editor of texts with variables with a variable of the catalogue chosen (and, for a list
// variable, one of its list choices), so that the argument fields of that kind show.
DialogOpener textWithVariable(const QString& group, const QString& variable, const QString& listChoice = QString())
{
    return [group, variable, listChoice](const std::function<void(QDialog*)>& whileShown) {
        editorOf(QStringLiteral("sltextwithvar"))([&](QDialog* dialog) {
            for (const auto& [list, text] : {std::pair<const char*, QString>{"groupsList", group}, {"variablesList", variable}}) {
                auto* names = dialog->findChild<QListWidget*>(QLatin1String(list));
                QVERIFY(names);
                const QList<QListWidgetItem*> found = names->findItems(text, Qt::MatchExactly);
                QVERIFY2(!found.isEmpty(), qPrintable(text));
                names->setCurrentItem(found.first());
            }
            if (!listChoice.isEmpty())
                dialog->findChild<QAbstractButton*>(listChoice)->click();
            whileShown(dialog);
        });
    };
}

// Starts editing the first preference under `parent` whose editor is a line of text; false when
// there is none.
bool editTextPreference(QTreeView* explorer, const QModelIndex& parent)
{
    const QAbstractItemModel* model = explorer->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex name = model->index(row, 0, parent);
        if (model->hasChildren(name)) {
            if (editTextPreference(explorer, name))
                return true;
            continue;
        }
        const QModelIndex value = model->index(row, 1, parent);
        // As a click on it would, but quiet where the preference has no editor of its own.
        explorer->setCurrentIndex(value);
        explorer->openPersistentEditor(value);
        for (const QLineEdit* field : explorer->findChildren<QLineEdit*>()) {
            if (field->isVisible())
                return true;
        }
        explorer->closePersistentEditor(value);
    }
    return false;
}

// Starts editing the first preference, of any group, whose editor is a line of text.
void editFirstTextPreference(QDialog* dialog)
{
    auto* groups = dialog->findChild<QTreeWidget*>(QStringLiteral("groupList"));
    auto* explorer = dialog->findChild<QTreeView*>(QStringLiteral("propertiesExplorer"));
    QVERIFY(groups && explorer);
    for (int group = 0; group < groups->topLevelItemCount(); ++group) {
        groups->setCurrentItem(groups->topLevelItem(group));
        explorer->expandAll();
        if (editTextPreference(explorer, QModelIndex()))
            return;
    }
}

// A job of the first connection waiting at a check point, with a customer field to edit.
JobInfo09 alertJob(const QString& name)
{
    const ulong server = ClientLib09::ServerProxy::instance()->connectionIds().value(0);
    return ProcessingTest::jobRecord(ProcessingTest::alertJob(name, {QStringLiteral("Approved")}, false,
                                                              ProcessingTest::customerMetadata(QStringLiteral("ACME"))),
                                     server);
}

// Offers `submitting` one submit point with customer and order fields, as the server's answer does.
void offerSubmitPoint(Client09::SubmittingDialog& submitting)
{
    ClientLib09::SubmitPointRecord point = SubmittingTest::fivePoints().at(0);
    point.metadataXml = SubmittingTest::customerAndOrderFields();
    ClientLib09::SubmitPointsArrivedEvent arrived(101, {point});
    QCoreApplication::sendEvent(&submitting, &arrived);
}

const QMap<QString, OtherDialog>& otherDialogs()
{
    static const QMap<QString, OtherDialog> dialogs = {
        {"anonymous login",
         {nested([] { editKey(QStringLiteral("choosedir"), QStringLiteral("/in")); }, QStringLiteral("Anonymous"))}},
        {"connections",
         {[](const std::function<void(QDialog*)>& whileShown) {
              Client09::ConnectionDialog connections(nullptr,
                                                     Client09::DiscoveryEndpoints{1, 0, QHostAddress::LocalHost});
              modal([&] { connections.executeDialog(); })([&](QDialog* shown) {
                  shown->findChild<QAbstractButton*>(QStringLiteral("addButton"))->click();
                  whileShown(shown);
              });
          }}},
        {"custom filter",
         {[](const std::function<void(QDialog*)>& whileShown) {
              Client09::CustomFilterDialogTool tool(QStringLiteral("FilterPane/CustomFilterIds"));
              Client09::CustomFilterDialog filter(nullptr, &tool, QDomElement(), QString());
              modal([&] { filter.exec(); })(whileShown);
          }}},
        {"processing",
         {[](const std::function<void(QDialog*)>& whileShown) {
              Client09::ProcessingDialog processing;
              modal([&] { processing.executeDialog({alertJob(QStringLiteral("J1"))}); })(whileShown);
          },
          [](const QAbstractButton* button) { return button->objectName() == QLatin1String("ProcessButton"); }}},
        {"processing two jobs",
         {[](const std::function<void(QDialog*)>& whileShown) {
              // The previous and next buttons are shown: Return still processes, never moves on.
              const QList<JobInfo09> jobs{alertJob(QStringLiteral("J1")), alertJob(QStringLiteral("J2"))};
              Client09::ProcessingDialog processing;
              modal([&] { processing.executeDialog(jobs); })(whileShown);
          },
          [](const QAbstractButton* button) { return button->objectName() == QLatin1String("ProcessButton"); }}},
        {"submitting",
         {[](const std::function<void(QDialog*)>& whileShown) {
              Client09::SubmittingDialog submitting;
              offerSubmitPoint(submitting);
              modal([&] { submitting.executeDialog({QCoreApplication::applicationFilePath()}); })(whileShown);
          }}},
        {"submit points",
         {[](const std::function<void(QDialog*)>& whileShown) {
              const std::unique_ptr<QStandardItemModel> model(
                  Client09::SelectSubmitPointDialog::buildModel(SubmittingTest::fivePoints()));
              Client09::SelectSubmitPointDialog points(model.get());
              modal([&] { points.exec(); })(whileShown);
          }}},
        // Every kind of argument field of the editor of texts with variables: a variable's own
        // arguments, the list choices, the text manipulations, a date's format and a number's precision.
        {"text with variables, list and text arguments",
         {textWithVariable("Metadata", "TextIndexed"), GuiTest::isOkButton, variableArgumentsInsert}},
        {"text with variables, list separator",
         {textWithVariable("Metadata", "TextIndexed", "separatorRadio"), GuiTest::isOkButton, variableArgumentsInsert}},
        {"text with variables, list prefix and suffix",
         {textWithVariable("Metadata", "TextIndexed", "prefixSuffixRadio"), GuiTest::isOkButton, variableArgumentsInsert}},
        {"text with variables, date format",
         {textWithVariable("Metadata", "Date"), GuiTest::isOkButton, variableArgumentsInsert}},
        {"text with variables, precision",
         {textWithVariable("Image", "Resolution"), GuiTest::isOkButton, variableArgumentsInsert}},
        {"preferences",
         {[](const std::function<void(QDialog*)>& whileShown) {
              GuiLib::UserPreferences preferences;
              preferences.loadDefinitions(true, GuiLib::createClientPreferencesXml(), false);
              modal([&] { preferences.executeDialog(); })([&](QDialog* shown) {
                  editFirstTextPreference(shown);
                  whileShown(shown);
              });
          }}},
    };
    return dialogs;
}

// Makes a field of the dialog refuse its text (FieldRefusal) through `edit`, a user's edit tried on
// each field the user can type into, in turn, until one refuses.
void refuseAField(QDialog* dialog, const std::function<void(QLineEdit*)>& edit)
{
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
        if (field->window() != dialog || !field->isVisible() || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus)
            continue;
        QApplication::setActiveWindow(dialog);
        field->setFocus(Qt::MouseFocusReason);
        edit(field);
        if (FieldRefusal::refusingField(dialog))
            return;
    }
    QFAIL("no field refuses its text");
}

// A name emptied: every name rule refuses it.
void emptyIt(QLineEdit* field)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

// Text typed at the end of the field.
std::function<void(QLineEdit*)> typeAtTheEnd(const QString& text)
{
    return [text](QLineEdit* field) {
        field->end(false);
        QTest::keyClicks(field, text);
    };
}

// `open`, with a field made to refuse its text before Return is tried.
DialogOpener refusing(const DialogOpener& open, const std::function<void(QLineEdit*)>& edit = emptyIt)
{
    return [open, edit](const std::function<void(QDialog*)>& whileShown) {
        open([&](QDialog* dialog) {
            refuseAField(dialog, edit);
            whileShown(dialog);
        });
    };
}

// The custom filter dialog with its rule on `attribute` ("Files" a number, "Modified" a date).
DialogOpener filterOn(const QString& attribute)
{
    return [attribute](const std::function<void(QDialog*)>& whileShown) {
        otherDialogs().value("custom filter").open([&](QDialog* dialog) {
            const QList<QComboBox*> boxes = dialog->findChildren<QComboBox*>();
            const auto attributes = std::find_if(boxes.cbegin(), boxes.cend(), [&attribute](const QComboBox* box) {
                return box->findData(attribute) >= 0;
            });
            QVERIFY(attributes != boxes.cend());
            (*attributes)->setCurrentIndex((*attributes)->findData(attribute));
            whileShown(dialog);
        });
    };
}

// The text typed into the field named `name` in place of what it held; other fields are left alone.
std::function<void(QLineEdit*)> typeInto(const char* name, const QString& text)
{
    return [name, text](QLineEdit* field) {
        if (field->objectName() != QLatin1String(name))
            return;
        field->selectAll();
        QTest::keyClicks(field, text);
    };
}

// A year typed into a date field (the line edit of a date and time field).
std::function<void(QLineEdit*)> typeYear(const QString& year)
{
    return [year](QLineEdit* field) {
        auto* date = qobject_cast<QDateTimeEdit*>(field->parentWidget());
        if (!date)
            return;
        date->setFocus(Qt::MouseFocusReason);
        date->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(date, year);
    };
}

// A condition of one line: Job.Size equal to 5.
QString sizeCondition()
{
    ConditionItem line;
    line.leftSide = QStringLiteral("[Job.Size]");
    line.comparisonOperator = 1;
    line.value = QStringLiteral("5");
    line.valueKind = 0;
    line.dataType = 3;
    Condition condition;
    condition.items = {line};
    return QVCore::StaticVariableManager::getXMLfromCondition(condition);
}

// Two e-mail entries by folder: "Proofs" and "Rejects" (on show first: "Proofs").
QString mailPerFolder()
{
    return XMLValueProcessor::emailInfoToXml(
        "mapeinfoedit", {EditorDialogTesting::emailInfo("Proofs", "a@b.cd", "Hi"),
                         EditorDialogTesting::emailInfo("Rejects", "e@f.gh", "Oh")});
}

// The preferences with the editor of the preference `name` open.
DialogOpener preferenceOpen(const QString& name)
{
    return [name](const std::function<void(QDialog*)>& whileShown) {
        GuiLib::UserPreferences preferences;
        preferences.loadDefinitions(true, GuiLib::createClientPreferencesXml(), false);
        modal([&] { preferences.executeDialog(); })([&](QDialog* shown) {
            auto* groups = shown->findChild<QTreeWidget*>(QStringLiteral("groupList"));
            auto* explorer = shown->findChild<QTreeView*>(QStringLiteral("propertiesExplorer"));
            QVERIFY(groups && explorer);
            for (int group = 0; group < groups->topLevelItemCount(); ++group) {
                groups->setCurrentItem(groups->topLevelItem(group));
                const QModelIndexList found = explorer->model()->match(
                    explorer->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
                if (found.isEmpty())
                    continue;
                const QModelIndex value = found.first().siblingAtColumn(1);
                explorer->setCurrentIndex(value);
                explorer->openPersistentEditor(value);
                whileShown(shown);
                return;
            }
            QFAIL(qPrintable(name));
        });
    };
}

// A metadata field of whole numbers, "Copies", holding 2.
QString copiesField()
{
    TorvexTestServer::MetadataFieldFixture copies;
    copies.name = QStringLiteral("Copies");
    copies.label = QStringLiteral("Copies");
    copies.value = QStringLiteral("2");
    copies.type = QStringLiteral("number");
    return TorvexTestServer::metadataFieldSetXml({copies});
}

// The dialogs with a field that can refuse its text, each with one refusing: the name of a record
// beside a form (RecordListSteps), a field of such a form that its property's validator refuses (a
// metadata field's number in the submitting and processing dialogs too), a preference's number, a
// cell of the e-mail accounts, the port of a connection or of a remote folder's server (out of range
// either way), the value of a variable's argument and a half-typed segment, a number begun and a
// date the file cannot hold in a custom filter's rule, a condition line's number.
const QMap<QString, OtherDialog>& refusingDialogs()
{
    static const QMap<QString, OtherDialog> dialogs = {
        {"mapeinfoedit", {refusing(editorOf("mapeinfoedit"))}},
        {"dbconnections", {refusing(editorOf("dbconnections"))}},
        {"updatexmprules", {refusing(editorOf("updatexmprules"))}},
        {"globaldatafieldsedit", {refusing(editorOf("globaldatafieldsedit"))}},
        {"userdatafieldsedit", {refusing(editorOf("userdatafieldsedit"))}},
        {"codewrightmetadatafieldsedit", {refusing(editorOf("codewrightmetadatafieldsedit"))}},
        {"metadatafields", {refusing(editorOf("metadatafields"))}},
        {"accountsdef", {refusing(editorOf("accountsdef"), typeAtTheEnd(";"))}},
        // A field of numbers, whose default value takes whole numbers only.
        {"metadatafields, a number's default",
         {refusing(editorOn("metadatafields", EditorDialogTesting::inlineFieldDefinition(
                                                  QStringLiteral("Copies"), QStringLiteral("number"))),
                   typeAtTheEnd("+"))}},
        {"custom filter, a number", {refusing(filterOn(QStringLiteral("Files")), typeAtTheEnd("-"))}},
        {"custom filter, a date past 2099", {refusing(filterOn(QStringLiteral("Modified")), typeYear("2200"))}},
        {"custom filter, the year 1", {refusing(filterOn(QStringLiteral("Modified")), typeYear("0001"))}},
        {"text with variables, an argument",
         {refusing(textWithVariable("Metadata", "TextIndexed"), typeAtTheEnd("x\"]y")), GuiTest::isOkButton,
          variableArgumentsInsert}},
        {"text with variables, a half-typed segment",
         {refusing(textWithVariable("Metadata", "TextIndexed"), typeInto("segmentEdit", "12-")), GuiTest::isOkButton,
          variableArgumentsInsert}},
        {"remote folder, port 0", {refusing(editorOf("choosedir"), typeInto("mFtpPortEdit", "0"))}},
        {"remote folder, port 65536", {refusing(editorOf("choosedir"), typeInto("mFtpPortEdit", "65536"))}},
        {"remote folder, port 99999", {refusing(editorOf("choosedir"), typeInto("mFtpPortEdit", "99999"))}},
        {"remote folder, port 107887", {refusing(editorOf("choosedir"), typeInto("mFtpPortEdit", "107887"))}},
        {"conditionwithvar, a number emptied", {refusing(editorOn("conditionwithvar", sizeCondition()))}},
        {"mapeinfoedit, another entry's key",
         {refusing(editorOn("mapeinfoedit", mailPerFolder()), typeInto("keyEdit", "Rejects"))}},
        {"preferences, a number emptied", {refusing(preferenceOpen(QStringLiteral("Refresh interval (minutes)")))}},
        {"submitting, a number emptied",
         {refusing([](const std::function<void(QDialog*)>& whileShown) {
              Client09::SubmittingDialog submitting;
              ClientLib09::SubmitPointRecord point = SubmittingTest::fivePoints().at(0);
              point.metadataXml = copiesField();
              ClientLib09::SubmitPointsArrivedEvent arrived(101, {point});
              QCoreApplication::sendEvent(&submitting, &arrived);
              modal([&] { submitting.executeDialog({QCoreApplication::applicationFilePath()}); })(whileShown);
          })}},
        {"processing, a number emptied",
         {refusing([](const std::function<void(QDialog*)>& whileShown) {
              const ulong server = ClientLib09::ServerProxy::instance()->connectionIds().value(0);
              const JobInfo09 job = ProcessingTest::jobRecord(
                  ProcessingTest::alertJob(QStringLiteral("J1"), {QStringLiteral("Approved")}, false, copiesField()),
                  server);
              Client09::ProcessingDialog processing;
              modal([&] { processing.executeDialog({job}); })(whileShown);
          }),
          [](const QAbstractButton* button) { return button->objectName() == QLatin1String("ProcessButton"); }}},
        {"connections, the port",
         {refusing(otherDialogs().value("connections").open,
                   [](QLineEdit* field) {
                       if (field->objectName() != QLatin1String("portEdit"))
                           return;
                       field->selectAll();
                       QTest::keyClicks(field, QStringLiteral("0"));
                   })}},
    };
    return dialogs;
}

// The dialogs the client makes once and opens again, each run through `open` twice on one object;
// `whileShown` sees each run with its number.
using KeptDialogRuns = std::function<void(const std::function<void(QDialog*, int)>& whileShown)>;

// Runs `open` (a modal run of one kept dialog, which returns once it is closed) twice.
KeptDialogRuns twice(const std::function<void()>& open)
{
    return [open](const std::function<void(QDialog*, int)>& whileShown) {
        ModalDialogDriver driver(kDialogWaitMs);
        for (int run = 0; run < 2; ++run) {
            driver.onNextModal([&whileShown, run](QWidget* shown) {
                auto* dialog = qobject_cast<QDialog*>(shown);
                QVERIFY(dialog);
                QVERIFY(QTest::qWaitForWindowExposed(dialog, kDialogWaitMs));
                whileShown(dialog, run);
                if (dialog->isVisible())
                    dialog->hide();
            });
        }
        open();
        open();
        GUITEST_VERIFY_DRIVER(driver);
    };
}

const QMap<QString, KeptDialogRuns>& keptDialogs()
{
    static const QMap<QString, KeptDialogRuns> dialogs = {
        {"connections",
         [](const std::function<void(QDialog*, int)>& whileShown) {
             Client09::ConnectionDialog connections(nullptr, Client09::DiscoveryEndpoints{1, 0, QHostAddress::LocalHost});
             twice([&] { connections.executeDialog(); })(whileShown);
         }},
        {"preferences",
         [](const std::function<void(QDialog*, int)>& whileShown) {
             GuiLib::UserPreferences preferences;
             preferences.loadDefinitions(true, GuiLib::createClientPreferencesXml(), false);
             twice([&] { preferences.executeDialog(); })(whileShown);
         }},
        {"processing",
         [](const std::function<void(QDialog*, int)>& whileShown) {
             Client09::ProcessingDialog processing;
             twice([&] { processing.executeDialog({alertJob(QStringLiteral("J1"))}); })(whileShown);
         }},
        {"submitting",
         [](const std::function<void(QDialog*, int)>& whileShown) {
             Client09::SubmittingDialog submitting;
             offerSubmitPoint(submitting);
             twice([&] { submitting.executeDialog({QCoreApplication::applicationFilePath()}); })(whileShown);
         }},
    };
    return dialogs;
}

} // namespace ReturnKeyTest

using namespace ReturnKeyTest;

class tst_DialogReturnKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void returnPressesOkOrNothing_data();
    void returnPressesOkOrNothing();
    void returnOnAFreshDialogPressesNoCancel_data();
    void returnOnAFreshDialogPressesNoCancel();
    void returnClosesNothingWhileAFieldRefuses_data();
    void returnClosesNothingWhileAFieldRefuses();
    void aKeptDialogOpensAgainOffItsCancel_data();
    void aKeptDialogOpensAgainOffItsCancel();
    void aSecretFieldTakesTabWithNothingSelected_data();
    void aSecretFieldTakesTabWithNothingSelected();

private:
    std::unique_ptr<BrandingTest::ClientIdentity> m_identity;
    std::unique_ptr<EditorsTest::EditorsHost> m_host;
    ClientLib09::FakeServerProxy* m_engine = nullptr;
};

void tst_DialogReturnKey::initTestCase()
{
    GuiTest::useFixedFont();
    m_identity = std::make_unique<BrandingTest::ClientIdentity>();
    QSettings().clear();
    m_engine = new SubmitsDroppingEngine;
    ClientLib09::ServerProxy::install(m_engine);
    m_engine->addServer(QStringLiteral("Press North"));
}

void tst_DialogReturnKey::cleanupTestCase()
{
    ClientLib09::ServerProxy::destroyInstance();
    m_identity.reset();
}

void tst_DialogReturnKey::init()
{
    m_host = std::make_unique<EditorsTest::EditorsHost>();
    GuiLib::registerPropertyEditorDialogs();
    NetworkViewLayer::registerEditorDialogs();
}

void tst_DialogReturnKey::cleanup()
{
    GuiLib::EditorDialogRegistry::instance() = {};
    m_host.reset();
}

void tst_DialogReturnKey::returnPressesOkOrNothing_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("editorKey");
    for (const TorvexSupportCommon::EditorKeyRow& row : TorvexSupportCommon::editorKeyRows()) {
        if (opensDialog(row.dialog))
            QTest::newRow(qPrintable(*row.key)) << *row.key << true;
    }
    for (const QString& dialog : otherDialogs().keys())
        QTest::newRow(qPrintable(dialog)) << dialog << false;
}

void tst_DialogReturnKey::returnPressesOkOrNothing()
{
    QFETCH(QString, dialog);
    QFETCH(bool, editorKey);
    const OtherDialog row = editorKey
                                ? OtherDialog{editorOf(dialog), GuiTest::isOkButton, appliedThroughRules().value(dialog)}
                                : otherDialogs().value(dialog);

    int fields = 0;
    const QStringList problems =
        GuiTest::returnKeyProblems(row.open, row.isOk, QStringLiteral("X"), &fields, row.appliedThrough);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Some editor keys' dialogs take no line of text; every other row is here for its fields.
    QVERIFY2(editorKey || fields > 0, "no field found");
}

void tst_DialogReturnKey::returnOnAFreshDialogPressesNoCancel_data()
{
    returnPressesOkOrNothing_data();
}

// Return as the user's first key, where the focus starts, never presses Cancel: the focus starts on
// no reject button and none is the default.
void tst_DialogReturnKey::returnOnAFreshDialogPressesNoCancel()
{
    QFETCH(QString, dialog);
    QFETCH(bool, editorKey);
    const DialogOpener open = editorKey ? editorOf(dialog) : otherDialogs().value(dialog).open;
    const QStringList problems = GuiTest::freshReturnProblems(open);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void tst_DialogReturnKey::returnClosesNothingWhileAFieldRefuses_data()
{
    QTest::addColumn<QString>("dialog");
    for (const QString& dialog : refusingDialogs().keys())
        QTest::newRow(qPrintable(dialog)) << dialog;
}

// Nothing is typed: Return, in the refusing field and in every other, finds a field refusing its text.
// OK is off meanwhile, the reason beside it, and a click on it closes nothing.
void tst_DialogReturnKey::returnClosesNothingWhileAFieldRefuses()
{
    QFETCH(QString, dialog);
    const OtherDialog row = refusingDialogs().value(dialog);
    int fields = 0;
    const QStringList problems = GuiTest::returnKeyProblems(row.open, row.isOk, QString(), &fields, row.appliedThrough)
                                 + GuiTest::okHeldProblems(row.open, row.isOk);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(fields > 0);
}

namespace {

// Where the focus widget is in the dialog: its kind, name and place (a form made anew for each
// run has a new widget in the same place).
QString placeOf(const QWidget* focus, const QWidget* dialog)
{
    if (!focus)
        return QStringLiteral("none");
    const QPoint at = focus->mapTo(dialog, QPoint());
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QLatin1String(focus->metaObject()->className()), focus->objectName())
        .arg(at.x())
        .arg(at.y());
}

} // namespace

void tst_DialogReturnKey::aKeptDialogOpensAgainOffItsCancel_data()
{
    QTest::addColumn<QString>("dialog");
    for (const QString& dialog : keptDialogs().keys())
        QTest::newRow(qPrintable(dialog)) << dialog;
}

// Closed with a click on Cancel (which takes the focus), the dialog opens again where a new one
// opens: its focus is where the first run's was (the same widget, or the one in its place of a form
// made anew), not on the Cancel that closed that run, and Return
// as the user's first key presses OK or nothing.
void tst_DialogReturnKey::aKeptDialogOpensAgainOffItsCancel()
{
    QFETCH(QString, dialog);
    QString firstFocus;
    keptDialogs().value(dialog)([&](QDialog* shown, int run) {
        const QList<QPushButton*> buttons = shown->findChildren<QPushButton*>();
        const auto cancel = std::find_if(buttons.cbegin(), buttons.cend(), [](const QPushButton* button) {
            return button->isVisible() && button->text() == QLatin1String("Cancel");
        });
        QVERIFY(cancel != buttons.cend());
        if (run == 0) {
            // A form whose fields are still arriving gives its first field the focus once they are there.
            firstFocus = placeOf(QApplication::focusWidget(), shown);
            QTest::mouseClick(*cancel, Qt::LeftButton);
            QVERIFY(!shown->isVisible());
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != *cancel);
        QCOMPARE(placeOf(focus, shown), firstFocus);
        // A push button with the focus takes Return itself (the submitting dialog starts on its
        // "Select..."); any other focus passes it to the dialog.
        if (qobject_cast<QPushButton*>(focus))
            return;
        int cancels = 0;
        QObject::connect(*cancel, &QPushButton::clicked, shown, [&] { ++cancels; });
        QTest::keyClick(focus ? focus : shown, Qt::Key_Return);
        QCOMPARE(cancels, 0);
        QVERIFY(shown->isVisible() || shown->result() == QDialog::Accepted);
    });
}

void tst_DialogReturnKey::aSecretFieldTakesTabWithNothingSelected_data()
{
    QTest::addColumn<QString>("dialog");
    // The dialogs with a field that shows a secret masked: the password list, the mail accounts, the
    // data sources, a metadata field's password default, the remote folder's log-on and the
    // connections' password.
    for (const char* dialog : {"passwdef", "accountsdef", "dbconnections", "metadatafields, a password's default",
                               "choosedir", "connections"})
        QTest::newRow(dialog) << QString::fromLatin1(dialog);
}

void tst_DialogReturnKey::aSecretFieldTakesTabWithNothingSelected()
{
    QFETCH(QString, dialog);
    const QMap<QString, DialogOpener> openers = {
        {"metadatafields, a password's default",
         editorOn("metadatafields", EditorDialogTesting::inlineFieldDefinition(QStringLiteral("Pin"), QStringLiteral("password")))},
        {"connections", otherDialogs().value("connections").open},
    };
    const DialogOpener open = openers.value(dialog, editorOf(dialog));
    QStringList seen;
    open([&](QDialog* shown) {
        QApplication::setActiveWindow(shown);
        QVERIFY(shown->isActiveWindow());
        for (QLineEdit* field : shown->findChildren<QLineEdit*>()) {
            if (field->echoMode() == QLineEdit::Normal || !field->isVisible() || !field->isEnabled())
                continue;
            if (field->text().isEmpty())
                field->setText(QStringLiteral("hunter2"));
            // The field before it in the Tab order, from which Tab brings the focus.
            QWidget* before = field->previousInFocusChain();
            while (before != field
                   && !((before->focusPolicy() & Qt::TabFocus) && before->isVisible() && before->isEnabled()))
                before = before->previousInFocusChain();
            before->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(before, Qt::Key_Tab);
            seen << QStringLiteral("%1: %2").arg(field->objectName(),
                QApplication::focusWidget() != field ? QStringLiteral("Tab went elsewhere")
                : field->hasSelectedText()          ? QStringLiteral("selected")
                                                    : QStringLiteral("not selected"));
        }
    });
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.filter(QStringLiteral(": not selected")), seen);
}

QTEST_MAIN(tst_DialogReturnKey)
#include "tst_DialogReturnKey.moc"
