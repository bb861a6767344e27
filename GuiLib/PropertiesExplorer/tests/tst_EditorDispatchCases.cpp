// The editor dispatch's edge cases: the file and folder choosers (filters, start folders, default
// locations, last paths, links), the conversions of descriptions and lists, where the variable and
// condition editors start, the date, the remote-folder browser's port, locations, library choices,
// the dialogs' parents, and a slot filled the way the dialogs' libraries fill theirs.
#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"
#include "GuiLib/PropertiesExplorer/Text/PasswordListDialog.h"
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/DispatchTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using DispatchTesting::StandInDialog;
using DispatchTesting::TestOwner;
using GuiLib::EditorDialogRegistry;
using GuiLib::TorvexEditorManager;
using GuiTest::FakeAppProxy;
using GuiTest::ModalDialogDriver;
using GuiTest::ScriptedFileChooser;
using TorvexSupportCommon::XMLValueProcessor;

namespace {

// The arguments of one dispatch call; the defaults are a plain string property of context Ctx.
struct Call
{
    QString key;
    QString value;
    QString contextName = QStringLiteral("Ctx");
    QString tag = QStringLiteral("Tag");
    QString currentEditor {};
    QString editorType = QStringLiteral("string");
    QMap<QString, QString> dataMap {};
    IPropertyParent* owner = nullptr;
    QWidget* parent = nullptr;
    bool cancelled = false;

    QString run()
    {
        return TorvexEditorManager::editProperty(
            {key, value, QStringLiteral("Title"), QStringLiteral("Description"), &dataMap, editorType, currentEditor,
             contextName, tag, QString(), QStringLiteral("Prop"), owner, parent}, &cancelled);
    }
};

QString textOf(QWidget* dialog)
{
    return dialog->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText();
}

void typeAndAccept(QWidget* dialog, const QString& text)
{
    dialog->findChild<QTextEdit*>(QStringLiteral("textEdit"))->setPlainText(text);
    EditorDialogTesting::button(dialog, QStringLiteral("OK"))->click();
}

QString standInReceived(QWidget* dialog)
{
    auto* standIn = qobject_cast<StandInDialog*>(dialog);
    return standIn ? standIn->received() : QStringLiteral("not a stand-in");
}

void answerStandIn(QWidget* dialog, const QString& answer)
{
    auto* standIn = qobject_cast<StandInDialog*>(dialog);
    standIn->setAnswer(answer);
    standIn->accept();
}

// A dialog of another library that fills in its own answer as it shows (as a list makes its first
// item current, or the SQL statement dialog shows the wizard's statement), and whose button "Add"
// changes the answer.
class FillingDialog : public QDialog
{
public:
    FillingDialog(const QString&, QWidget* parent)
        : QDialog(parent)
        , m_field(new QLineEdit(this))
    {
        m_field->setObjectName(QStringLiteral("field"));
        auto* add = new QPushButton(QStringLiteral("Add"), this);
        add->setObjectName(QStringLiteral("add"));
        connect(add, &QPushButton::clicked, this, [this] { m_answer = QStringLiteral("<DataSources added=\"1\"/>"); });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_field);
        layout->addWidget(add);
    }
    QString answer() const { return m_answer; }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (m_answer.isEmpty())
            m_answer = QStringLiteral("<DataSources filled=\"1\"/>");
        QDialog::showEvent(event);
    }

private:
    QLineEdit* m_field;
    QString m_answer;
};

// A dialog of another library as it would register: its own class, built by EditorDialogSlot::of.
class LineDialog : public QDialog
{
public:
    LineDialog(QWidget* parent, const QString& title, const QString& text, const QString& propertyName)
        : QDialog(parent)
        , m_text(text + QLatin1Char('|') + propertyName)
    {
        setWindowTitle(title);
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace

class tst_EditorDispatchCases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DispatchTesting::registerStandIns(); }
    void cleanup() { TorvexEditorManager::overrideDefaultLocations(std::nullopt); }

    void fileChooserFilters_data();
    void fileChooserFilters();
    void startFolders_data();
    void startFolders();
    void shippedDefaultLocationsAreReadAndIgnoredHere();
    void defaultLocationThenLastPath();
    void genericLastPathKeys();
    void chosenLinkGivesItsTarget();
    void listTagsInDescriptions_data();
    void listTagsInDescriptions();
    void passwordsOfAnotherTypeStartEmpty();
    void patternsAreReadAsPatterns_data();
    void patternsAreReadAsPatterns();
    void emptyRegularExpressionStoresNothing();
    void impossibleDateGivesToday_data();
    void impossibleDateGivesToday();
    void remoteFolderPort_data();
    void remoteFolderPort();
    void remoteFolderKeepsAChangedPort();
    void variablesTextStart_data();
    void variablesTextStart();
    void conditionStart_data();
    void conditionStart();
    void multiLineTextOfAnotherEditorStartsEmpty();
    void locationPaths_data();
    void locationPaths();
    void libraryChoices();
    void emptySingleMailStoresNothing();
    void dialogParents();
    void slotFilledFromADialogClass();
    void aSecretStaysUnlessTheUserChangedIt_data();
    void aSecretStaysUnlessTheUserChangedIt();
};

void tst_EditorDispatchCases::fileChooserFilters_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("filter");
    QTest::newRow("alone") << "choosefile" << "All files (*)";
    QTest::newRow("with filter") << "choosefile|Images (*.png)" << "Images (*.png)";
    QTest::newRow("empty parts dropped") << "choosefile||Images (*.png)|Ignored" << "Images (*.png)";
    QTest::newRow("inside another key") << "mychoosefileX" << "All files (*)";
}

void tst_EditorDispatchCases::fileChooserFilters()
{
    QFETCH(QString, key);
    QFETCH(QString, filter);
    FakeAppProxy host;
    ScriptedFileChooser chooser;
    chooser.answer(QStringLiteral("/chosen.png"));
    Call call{key, QStringLiteral("old.png")};
    QCOMPARE(call.run(), QStringLiteral("/chosen.png"));
    QCOMPARE(chooser.questions().size(), 1);
    QCOMPARE(chooser.questions().first().kind, ScriptedFileChooser::Kind::OpenFile);
    QCOMPARE(chooser.questions().first().filter, filter);
    QCOMPARE(chooser.questions().first().caption, QStringLiteral("Title"));
    // The host hears of the chooser before it opens.
    QVERIFY(host.operations().indexOf(QStringLiteral("beforeFileDialog"))
            < host.operations().indexOf(QStringLiteral("value")));
}

void tst_EditorDispatchCases::startFolders_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("contextName");
    QTest::addColumn<QString>("location"); // "<dir>" stands for an existing absolute folder
    QTest::addColumn<QString>("value");    // the property's current value
    QTest::addColumn<bool>("hostFoldersExist");
    QTest::addColumn<QString>("start"); // "<dir>", "<documents>", "<applications>" or "<home>"

    QTest::newRow("file, no location") << "choosefile" << "Ctx" << "" << "" << true << "<documents>";
    QTest::newRow("file, Application") << "choosefile" << "Application" << "" << "" << true << "<applications>";
    QTest::newRow("file, location") << "choosefile" << "Ctx" << "<dir>" << "" << true << "<dir>";
    QTest::newRow("file, location trimmed") << "choosefile" << "Ctx" << "  <dir>\n" << "" << true << "<dir>";
    QTest::newRow("file, location over Application") << "choosefile" << "Application" << "<dir>" << "" << true << "<dir>";
    QTest::newRow("file, relative location") << "choosefile" << "Ctx" << "relative" << "" << true << "<documents>";
    QTest::newRow("file, missing location") << "choosefile" << "Ctx" << "<dir>/missing" << "" << true << "<documents>";
    QTest::newRow("file, no documents folder") << "choosefile" << "Ctx" << "" << "" << false << "<home>";
    QTest::newRow("file, no applications folder") << "choosefile" << "Application" << "" << "" << false << "<home>";
    QTest::newRow("file, value's folder") << "choosefile" << "Ctx" << "" << "<dir>/a.pdf" << true << "<dir>";
    QTest::newRow("file, value's folder over location") << "choosefile" << "Ctx" << "<documents>" << "<dir>/a.pdf"
                                                        << true << "<dir>";
    QTest::newRow("file, value in a missing folder") << "choosefile" << "Ctx" << "" << "<dir>/gone/a.pdf" << true
                                                     << "<documents>";
    QTest::newRow("file, relative value") << "choosefile" << "Ctx" << "" << "relative/a.pdf" << true << "<documents>";
    QTest::newRow("folder, location") << "choosefolder" << "Ctx" << "<dir>" << "" << true << "<dir>";
    QTest::newRow("folder, location untrimmed") << "choosefolder" << "Ctx" << " <dir>" << "" << true << "<documents>";
    QTest::newRow("folder, Application") << "choosefolder" << "Application" << "" << "" << true << "<documents>";
    QTest::newRow("folder, relative location") << "choosefolder" << "Ctx" << "relative" << "" << true << "<documents>";
    QTest::newRow("folder, no documents folder") << "choosefolder" << "Ctx" << "" << "" << false << "<home>";
    QTest::newRow("folder, value") << "choosefolder" << "Ctx" << "" << "<dir>" << true << "<dir>";
}

// Where a chooser without a last path opens: the folder of the current value when that exists;
// else the default location of its name when that is an absolute path of an existing folder (a
// relative one would be read against the working folder); else the documents or, for files of
// "Application", the applications folder, when it exists (a dialog given a missing folder offers
// its name as the file name); else the user's home.
void tst_EditorDispatchCases::startFolders()
{
    QFETCH(QString, key);
    QFETCH(QString, contextName);
    QFETCH(QString, location);
    QFETCH(QString, value);
    QFETCH(bool, hostFoldersExist);
    QFETCH(QString, start);
    QTemporaryDir folder;
    QTemporaryDir hostFolders;
    const QString documents = hostFolders.filePath(QStringLiteral("documents"));
    const QString applications = hostFolders.filePath(QStringLiteral("applications"));
    if (hostFoldersExist)
        QVERIFY(QDir().mkpath(documents) && QDir().mkpath(applications));
    QVERIFY(QDir().mkpath(QStringLiteral("relative")));
    const auto placed = [&](QString text) {
        return text.replace(QStringLiteral("<dir>"), folder.path())
            .replace(QStringLiteral("<documents>"), documents)
            .replace(QStringLiteral("<applications>"), applications)
            .replace(QStringLiteral("<home>"), QDir::toNativeSeparators(QDir::homePath()));
    };
    const QString name = contextName + QStringLiteral("_Tag_Description_LastPath");
    TorvexEditorManager::overrideDefaultLocations(QMap<QString, QString>{{name, placed(location)}});
    FakeAppProxy host;
    host.setDocumentsFolder(documents);
    host.setApplicationsFolder(applications);
    ScriptedFileChooser chooser;
    const QString currentValue = placed(value);
    Call call{key, currentValue, contextName};
    call.run();
    QVERIFY(call.cancelled);
    QCOMPARE(chooser.questions().size(), 1);
    QCOMPARE(chooser.questions().first().folder, placed(start));
}

void tst_EditorDispatchCases::shippedDefaultLocationsAreReadAndIgnoredHere()
{
    const QMap<QString, QString> shipped = TorvexEditorManager::loadDefaultLocations();
    QCOMPARE(shipped.value(QStringLiteral("Distiller_JobOption_Description_LastPath")),
             QStringLiteral("C:/Program Files/Adobe/Adobe Acrobat 7.0/Distillr/Settings"));
    QCOMPARE(shipped.value(QStringLiteral("PDFEnhancer_Targets_Description_LastPath")),
             QStringLiteral("C:/Program Files/PDF Enhancer/COM Examples"));
    QCOMPARE(shipped.size(), 2);

    // Windows paths are no absolute paths here, even when a folder of that name lies in the
    // working folder.
    QVERIFY(QDir().mkpath(QStringLiteral("C:/Program Files/PDF Enhancer/COM Examples")));
    QTemporaryDir documents;
    FakeAppProxy host;
    host.setDocumentsFolder(documents.path());
    ScriptedFileChooser chooser;
    Call call{QStringLiteral("choosefile"), QString(), QStringLiteral("PDFEnhancer"), QStringLiteral("Targets")};
    call.run();
    QCOMPARE(chooser.questions().first().folder, documents.path());
}

// The example of the default locations: a context and tag with a default folder open there; the
// chosen file is kept under the context-and-tag key and is where the next chooser opens.
void tst_EditorDispatchCases::defaultLocationThenLastPath()
{
    QTemporaryDir folder;
    TorvexEditorManager::overrideDefaultLocations(
        QMap<QString, QString>{{QStringLiteral("Distiller_JobOption_Description_LastPath"), folder.path()}});
    FakeAppProxy host;
    ScriptedFileChooser chooser;
    const QString chosen = folder.filePath(QStringLiteral("standard.joboptions"));
    chooser.answer(chosen);
    Call first{QStringLiteral("choosefile"), QString(), QStringLiteral("Distiller"), QStringLiteral("JobOption")};
    QCOMPARE(first.run(), chosen);
    QCOMPARE(host.settings().value(QStringLiteral("Editors/Distiller_JobOption_Description_LastPath")).toString(),
             chosen);

    Call second = first;
    second.run();
    QVERIFY(second.cancelled);
    QCOMPARE(chooser.questions().size(), 2);
    QCOMPARE(chooser.questions().at(0).folder, folder.path());
    QCOMPARE(chooser.questions().at(1).folder, chosen);
}

void tst_EditorDispatchCases::genericLastPathKeys()
{
    FakeAppProxy host;
    ScriptedFileChooser chooser;
    chooser.answer(QStringLiteral("/chosen/folder"));
    chooser.answer(QStringLiteral("/chosen/file"));
    Call folder{QStringLiteral("choosefolder"), QString(), QString(), QStringLiteral("Folder")};
    Call file{QStringLiteral("choosefile"), QString(), QString(), QStringLiteral("File")};
    folder.run();
    file.run();
    QCOMPARE(host.settings(),
             (QMap<QString, QVariant>{
                 {QStringLiteral("Editors/GenericFolderPath_Folder_Description_LastPath"), QStringLiteral("/chosen/folder")},
                 {QStringLiteral("Editors/GenericFilePath_File_Description_LastPath"), QStringLiteral("/chosen/file")}}));
}

void tst_EditorDispatchCases::chosenLinkGivesItsTarget()
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("target.pdf"));
    const QString link = folder.filePath(QStringLiteral("link.pdf"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(target, link));
    FakeAppProxy host;
    ScriptedFileChooser chooser;
    chooser.answer(link);
    Call call{QStringLiteral("choosefile"), QString()};
    QCOMPARE(call.run(), target);
    QCOMPARE(host.settings().value(QStringLiteral("Editors/Ctx_Tag_Description_LastPath")).toString(), target);
}

void tst_EditorDispatchCases::listTagsInDescriptions_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("drop-down items") << "DropdownItems" << "a;b;c" << "a\nb\nc" << "a\nb\n\nc\n" << "a;b;c;";
    QTest::newRow("tag holding DropdownItems") << "MyDropdownItems2" << "a;b" << "a\nb" << "a\n\n\nb" << "a;b";
    QTest::newRow("e-mail addresses") << "EmailAddresses" << "x@y.z;u@v.w" << "x@y.z\nu@v.w" << "x@y.z\nu@v.w"
                                      << "x@y.z;u@v.w";
    QTest::newRow("hierarchy") << "HierarchyInfo" << "x/y" << "x\ny" << "x\ny" << "x/y";
    QTest::newRow("hierarchy keeps empty levels") << "HierarchyInfo" << "x/y" << "x\ny" << "x\n\ny\n" << "x//y/";
    QTest::newRow("other tag") << "Comment" << "a;b/c" << "a;b/c" << "a\nb" << "a\nb";
}

void tst_EditorDispatchCases::listTagsInDescriptions()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FakeAppProxy host;
    ModalDialogDriver driver;
    QString seen;
    driver.onNextModal([&](QWidget* dialog) {
        seen = textOf(dialog);
        typeAndAccept(dialog, typed);
    });
    Call call{QStringLiteral("description"), value, QStringLiteral("Ctx"), tag};
    QCOMPARE(call.run(), stored);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, shown);
}

void tst_EditorDispatchCases::passwordsOfAnotherTypeStartEmpty()
{
    FakeAppProxy host;
    ModalDialogDriver driver;
    QStringList seen {QStringLiteral("not run")};
    driver.onNextModal([&](QWidget* dialog) {
        auto* passwords = qobject_cast<GuiLib::PasswordListDialog*>(dialog);
        seen = passwords->passwords();
        EditorDialogTesting::button(dialog, QStringLiteral("OK"))->click();
    });
    Call call{QStringLiteral("passwdef"), XMLValueProcessor::valueListToXml(QStringLiteral("stringlist"), {"secret"})};
    QCOMPARE(call.run(), QString());
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, QStringList());
}

void tst_EditorDispatchCases::patternsAreReadAsPatterns_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown");
    for (const char* key : {"patterns", "filepatterns", "folderpatterns"}) {
        QTest::addRow("%s of patterns", key) << key << "patterns" << "*.pdf\n*.p?f";
        QTest::addRow("%s of filepatterns", key) << key << "filepatterns" << "";
    }
}

void tst_EditorDispatchCases::patternsAreReadAsPatterns()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, shown);
    FakeAppProxy host;
    ModalDialogDriver driver;
    QString seen;
    driver.onNextModal([&](QWidget* dialog) {
        seen = textOf(dialog);
        typeAndAccept(dialog, QStringLiteral("*.tif"));
    });
    Call call{key, XMLValueProcessor::valueListToXml(type, {"*.pdf", "*.p?f"})};
    QCOMPARE(call.run(), XMLValueProcessor::valueListToXml(QStringLiteral("patterns"), {"*.tif"}));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, shown);
}

void tst_EditorDispatchCases::emptyRegularExpressionStoresNothing()
{
    FakeAppProxy host;
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* dialog) { typeAndAccept(dialog, QString()); });
    Call call{QStringLiteral("regexp"), XMLValueProcessor::valueListToXml(QStringLiteral("regexp"), {"^a"})};
    QCOMPARE(call.run(), QString());
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(!call.cancelled);
}

void tst_EditorDispatchCases::impossibleDateGivesToday_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("no such day") << "2009-02-30";
    QTest::newRow("empty") << "";
    QTest::newRow("not a date") << "soon";
}

void tst_EditorDispatchCases::impossibleDateGivesToday()
{
    QFETCH(QString, value);
    FakeAppProxy host;
    ModalDialogDriver driver;
    QDate seen;
    driver.onNextModal([&](QWidget* dialog) {
        seen = qobject_cast<GuiLib::CalendarDialog*>(dialog)->selectedDate();
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Call call{QStringLiteral("calendardate"), value};
    const QString result = call.run();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, QDate::currentDate());
    QCOMPARE(result, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void tst_EditorDispatchCases::remoteFolderPort_data()
{
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("seenPort");
    QTest::newRow("SFTP") << "SFTP" << true << "22";
    QTest::newRow("FTP") << "FTP" << true << "21";
    QTest::newRow("SFTP, cancelled") << "SFTP" << false << "22";
}

// The browser sees the port a "Default" stands for; afterwards the map holds "Default" again. The
// password in the map reaches the browser and nothing else.
void tst_EditorDispatchCases::remoteFolderPort()
{
    QFETCH(QString, serverType);
    QFETCH(bool, accept);
    QFETCH(QString, seenPort);
    FakeAppProxy host;
    ModalDialogDriver driver;
    QString seen;
    driver.onNextModal([&](QWidget* dialog) {
        seen = standInReceived(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Title"));
        if (accept)
            answerStandIn(dialog, QStringLiteral("/chosen"));
        else
            qobject_cast<QDialog*>(dialog)->reject();
    });
    Call call{QStringLiteral("choosedir"), QStringLiteral("/start")};
    call.dataMap = {{QStringLiteral("FTPPort"), QStringLiteral("Default")},
                    {QStringLiteral("FTPServerType"), serverType},
                    {QStringLiteral("FTPPassword"), QStringLiteral("pass-word")}};
    const QString result = call.run();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, QStringLiteral("map=FTPPassword=pass-word,FTPPort=%1,FTPRemotePath=/start,FTPServerType=%2")
                       .arg(seenPort, serverType));
    QCOMPARE(call.dataMap.value(QStringLiteral("FTPPort")), QStringLiteral("Default"));
    QCOMPARE(call.dataMap.value(QStringLiteral("FTPPassword")), QStringLiteral("pass-word"));
    QCOMPARE(result, accept ? QStringLiteral("/chosen") : QStringLiteral("/start"));
    QCOMPARE(call.cancelled, !accept);
    // A cancelled browse leaves no remote path in the map.
    QCOMPARE(call.dataMap.contains(QStringLiteral("FTPRemotePath")), accept);
    for (const QVariant& stored : host.settings())
        QVERIFY(!stored.toString().contains(QLatin1String("pass-word")));
}

void tst_EditorDispatchCases::remoteFolderKeepsAChangedPort()
{
    FakeAppProxy host;
    const EditorDialogRegistry::FtpBrowse standIn = EditorDialogRegistry::instance().ftpBrowseDialog;
    EditorDialogRegistry::instance().ftpBrowseDialog =
        EditorDialogRegistry::FtpBrowse([](QMap<QString, QString>* map, QWidget* parent, Qt::WindowFlags, bool) -> QDialog* {
            return new StandInDialog(parent, QString(), QString(), [map](const QString&) {
                map->insert(QStringLiteral("FTPPort"), QStringLiteral("2222"));
            });
        },
        DispatchTesting::answerOf);
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
    Call call{QStringLiteral("choosedir"), QStringLiteral("/start")};
    call.dataMap = {{QStringLiteral("FTPPort"), QStringLiteral("Default")}};
    call.run();
    EditorDialogRegistry::instance().ftpBrowseDialog = standIn;
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(call.dataMap.value(QStringLiteral("FTPPort")), QStringLiteral("2222"));
}

void tst_EditorDispatchCases::variablesTextStart_data()
{
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<QString>("editorType");
    QTest::addColumn<QString>("start");
    QTest::newRow("its own text") << "sltextwithvar" << "string" << "Hi [Job.Name]";
    QTest::newRow("inline text") << "inline" << "string" << "Hi [Job.Name]";
    QTest::newRow("its own password") << "sltextwithvar" << "password" << "";
    QTest::newRow("inline password") << "inline" << "password" << "";
    QTest::newRow("another editor") << "description" << "string" << "";
}

void tst_EditorDispatchCases::variablesTextStart()
{
    QFETCH(QString, currentEditor);
    QFETCH(QString, editorType);
    QFETCH(QString, start);
    FakeAppProxy host;
    ModalDialogDriver driver;
    QString seen;
    driver.onNextModal([&](QWidget* dialog) {
        seen = standInReceived(dialog);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    Call call{QStringLiteral("sltextwithvar"), QStringLiteral("Hi [Job.Name]")};
    call.currentEditor = currentEditor;
    call.editorType = editorType;
    QCOMPARE(call.run(), QStringLiteral("Hi [Job.Name]"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, QStringLiteral("text=%1;name=Prop").arg(start));
    QVERIFY(call.cancelled);
}

void tst_EditorDispatchCases::conditionStart_data()
{
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<QString>("start");
    QTest::newRow("its own condition") << "conditionwithvar" << "<Condition/>";
    QTest::newRow("inline") << "inline" << "";
}

void tst_EditorDispatchCases::conditionStart()
{
    QFETCH(QString, currentEditor);
    QFETCH(QString, start);
    FakeAppProxy host;
    ModalDialogDriver driver;
    QString seen;
    driver.onNextModal([&](QWidget* dialog) {
        seen = standInReceived(dialog);
        answerStandIn(dialog, QStringLiteral("<Condition b=\"2\"/>"));
    });
    Call call{QStringLiteral("conditionwithvar"), QStringLiteral("<Condition/>")};
    call.currentEditor = currentEditor;
    QCOMPARE(call.run(), QStringLiteral("<Condition b=\"2\"/>"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, QStringLiteral("text=%1;name=Prop").arg(start));
}

void tst_EditorDispatchCases::multiLineTextOfAnotherEditorStartsEmpty()
{
    FakeAppProxy host;
    ModalDialogDriver driver;
    QString seen = QStringLiteral("not run");
    driver.onNextModal([&](QWidget* dialog) {
        seen = textOf(dialog);
        QVERIFY(EditorDialogTesting::button(dialog, QStringLiteral("Define variables"))->isVisibleTo(dialog));
        typeAndAccept(dialog, QStringLiteral("text"));
    });
    Call call{QStringLiteral("mltextwithvar"), XMLValueProcessor::valueListToXml(QStringLiteral("stringlist"), {"a"})};
    QCOMPARE(call.run(), QStringLiteral("text"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, QString());
}

void tst_EditorDispatchCases::locationPaths_data()
{
    const QString valid = QStringLiteral(
        "<LocationInfo Dataset=\"Job\" DataModel=\"XMP\" LocationPath=\"/a\" ValueType=\"String\"/>");
    const QString chosen = QStringLiteral(
        "<LocationInfo Dataset=\"Job\" DataModel=\"XMP\" LocationPath=\"/b\" ValueType=\"String\"/>");
    QVCore::LocationInfo pathOnly;
    pathOnly.locationPath = QStringLiteral("/x/y");
    pathOnly.valueType = QStringLiteral("String");

    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("seen");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("location") << "xpathexp" << valid << chosen
                              << "location=" + QVCore::LocationInfo(valid).ToString() + ";all=yes"
                              << QVCore::LocationInfo(chosen).ToString() << false;
    QTest::newRow("unreadable location starts empty") << "xpathexp" << "garbage" << chosen
                                                      << "location=" + QVCore::LocationInfo().ToString() + ";all=yes"
                                                      << QVCore::LocationInfo(chosen).ToString() << false;
    QTest::newRow("path alone") << "xmppathfromembeddeddataset" << "/x/y" << chosen
                                << "location=" + pathOnly.ToString() + ";all=no" << "/b" << false;
    QTest::newRow("no path chosen") << "xpathexp" << valid << "" << "location=" + QVCore::LocationInfo(valid).ToString() + ";all=yes"
                                    << valid << true;
}

void tst_EditorDispatchCases::locationPaths()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, answer);
    QFETCH(QString, seen);
    QFETCH(QString, result);
    QFETCH(bool, cancelled);
    FakeAppProxy host;
    ModalDialogDriver driver;
    QString received;
    driver.onNextModal([&](QWidget* dialog) {
        received = standInReceived(dialog);
        answerStandIn(dialog, answer);
    });
    Call call{key, value};
    QCOMPARE(call.run(), result);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(received, QStringLiteral("title=Build location path;") + seen);
    QCOMPARE(call.cancelled, cancelled);
}

// The library chooser's label and choices come from the owner; file types come from nowhere.
void tst_EditorDispatchCases::libraryChoices()
{
    FakeAppProxy host;
    TestOwner owner;
    owner.items = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
    owner.attributes.insert(QStringLiteral("SelectFromLibMes"), QStringLiteral("Pick a plug-in"));
    owner.attributes.insert(QStringLiteral("StringListMes"), QStringLiteral("One name per line"));
    struct Seen
    {
        QString label;
        QStringList items;
    };
    QList<Seen> seen;
    ModalDialogDriver driver;
    const auto look = [&](QWidget* dialog) {
        Seen one;
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("descriptionLabel"));
        one.label = label ? label->text() : dialog->findChild<QLabel*>()->text();
        if (auto* list = dialog->findChild<QListWidget*>()) {
            for (int row = 0; row < list->count(); ++row)
                one.items << list->item(row)->text();
        }
        seen << one;
        qobject_cast<QDialog*>(dialog)->reject();
    };
    for (int run = 0; run < 4; ++run)
        driver.onNextModal(look);

    Call library{QStringLiteral("askplugin"), QString()};
    library.owner = &owner;
    library.run();
    Call fileTypes = library;
    fileTypes.key = QStringLiteral("filetype");
    fileTypes.run();
    Call withoutOwner{QStringLiteral("askplugin"), QString()};
    withoutOwner.run();
    Call strings = library;
    strings.key = QStringLiteral("stringlist");
    strings.run();
    GUITEST_VERIFY_DRIVER(driver);

    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen.at(0).label, QStringLiteral("Pick a plug-in"));
    QCOMPARE(seen.at(0).items, owner.items);
    QCOMPARE(owner.libraryRequests, QStringList{QStringLiteral("Ctx|Tag|LibraryContext")});
    QCOMPARE(seen.at(1).label, QStringLiteral("Description"));
    QCOMPARE(seen.at(1).items, QStringList());
    QCOMPARE(seen.at(2).items, QStringList());
    QCOMPARE(seen.at(3).label, QStringLiteral("Description\nOne name per line"));
}

void tst_EditorDispatchCases::emptySingleMailStoresNothing()
{
    FakeAppProxy host;
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* dialog) { EditorDialogTesting::button(dialog, QStringLiteral("OK"))->click(); });
    Call call{QStringLiteral("einfoedit"), QString()};
    QCOMPARE(call.run(), QString());
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(!call.cancelled);
}

// The owner's widget, else the given parent, else the main window; the SQL dialog has none.
void tst_EditorDispatchCases::dialogParents()
{
    FakeAppProxy host;
    QWidget mainWindow;
    QWidget given;
    QWidget ownerWidget;
    host.setMainWindow(&mainWindow);
    TestOwner owner;
    owner.widget = &ownerWidget;
    TestOwner ownerWithoutWidget;
    QList<QWidget*> parents;
    ModalDialogDriver driver;
    for (int run = 0; run < 4; ++run) {
        driver.onNextModal([&](QWidget* dialog) {
            parents << dialog->parentWidget();
            qobject_cast<QDialog*>(dialog)->reject();
        });
    }
    Call none{QStringLiteral("description"), QString()};
    none.run();
    Call withParent = none;
    withParent.parent = &given;
    withParent.run();
    Call withOwner = withParent;
    withOwner.owner = &owner;
    withOwner.run();
    Call ownerGivesNone = withParent;
    ownerGivesNone.owner = &ownerWithoutWidget;
    ownerGivesNone.run();
    QCOMPARE(parents, (QList<QWidget*>{&mainWindow, &given, &ownerWidget, &mainWindow}));

    QString seen;
    driver.onNextModal([&](QWidget* dialog) {
        seen = standInReceived(dialog);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    Call query{QStringLiteral("dbquery"), QString()};
    query.parent = &given;
    query.run();
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(seen.endsWith(QLatin1String(";parent=no")), qPrintable(seen));
}

void tst_EditorDispatchCases::slotFilledFromADialogClass()
{
    FakeAppProxy host;
    const EditorDialogRegistry::VariablesText standIn = EditorDialogRegistry::instance().variablesTextDialog;
    EditorDialogRegistry::instance().variablesTextDialog =
        EditorDialogRegistry::VariablesText::of<LineDialog>(&LineDialog::text);
    ModalDialogDriver driver;
    QString title;
    driver.onNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Call call{QStringLiteral("sltextwithvar"), QStringLiteral("Hi")};
    call.currentEditor = QStringLiteral("sltextwithvar");
    const QString result = call.run();
    EditorDialogRegistry::instance().variablesTextDialog = standIn;
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(title, QStringLiteral("Title"));
    QCOMPARE(result, QStringLiteral("Hi|Prop"));
    QVERIFY(host.settings().contains(QStringLiteral("Editors/Ctx_Tag_SingleLineTextWithVariables_Size")));
}

void tst_EditorDispatchCases::aSecretStaysUnlessTheUserChangedIt_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("input"); // "none", "click" into the field, "erase" what was typed, "add"
                                        // with the mouse, or typed
    QTest::addColumn<QString>("stored");
    QTest::newRow("clicked into") << "description" << "click" << "hunter2";
    QTest::newRow("typed and erased") << "description" << "erase" << "hunter2";
    QTest::newRow("typed") << "description" << "new" << "new";
    QTest::newRow("filled in as it shows, untouched") << "dbconnections" << "none" << "hunter2";
    QTest::newRow("filled in as it shows, clicked into") << "dbconnections" << "click" << "hunter2";
    QTest::newRow("changed by a button") << "dbconnections" << "add" << "<DataSources added=\"1\"/>";
}

// A secret's dialog starts empty. OK keeps the secret unless the dialog's answer differs from what
// the same dialog answers untouched, read as it opens (with what it fills in of its own as it
// shows); whatever made the change, a key or a click on a button.
void tst_EditorDispatchCases::aSecretStaysUnlessTheUserChangedIt()
{
    QFETCH(QString, key);
    QFETCH(QString, input);
    QFETCH(QString, stored);
    FakeAppProxy host;
    const EditorDialogRegistry::DataSource standIn = EditorDialogRegistry::instance().dataSourceDialog;
    EditorDialogRegistry::instance().dataSourceDialog =
        EditorDialogRegistry::DataSource::of<FillingDialog>(&FillingDialog::answer);
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* dialog) {
        QWidget* field = dialog->findChild<QLineEdit*>(QStringLiteral("field"));
        if (auto* text = dialog->findChild<QTextEdit*>(QStringLiteral("textEdit")))
            field = text->viewport();
        if (input == QLatin1String("click")) {
            QTest::mouseClick(field, Qt::LeftButton);
        } else if (input == QLatin1String("add")) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("add")), Qt::LeftButton);
        } else if (input == QLatin1String("erase")) {
            QTest::keyClicks(field, QStringLiteral("ab"));
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_Backspace);
        } else if (input != QLatin1String("none")) {
            QTest::keyClicks(field, input);
        }
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Call call{key, QStringLiteral("hunter2")};
    call.currentEditor = key;
    call.editorType = QStringLiteral("password");
    const QString result = call.run();
    EditorDialogRegistry::instance().dataSourceDialog = standIn;
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(result, stored);
    QVERIFY(!call.cancelled);
}

QTEST_MAIN(tst_EditorDispatchCases)
#include "tst_EditorDispatchCases.moc"
