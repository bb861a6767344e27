// The external editor: a small program of the tests stands for the outside application. Where the
// application is found (inside the applications folder only), the working copy it gets and the
// arguments in their fixed order, what its exit code and a time-out do, and the warnings. A failed
// edit changes nothing, as Cancel: also from a field, which keeps its value and its editor.
#include "GuiLib/PropertiesExplorer/External/ExternalPropertyEditor.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/DispatchTesting.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using DispatchTesting::DispatchingHost;
using DispatchTesting::TestOwner;
using GuiLib::ExternalPropertyEditor;
using GuiLib::TorvexEditorManager;
using GuiTest::FakeAppProxy;
using GuiTest::ModalDialogDriver;

namespace {

// The build passes the path in as a macro, which must expand to a string literal for
// QStringLiteral to accept it.
const QString kProgram = QStringLiteral(EXTERNAL_EDITOR_PROBE);

// A missing or unreadable file gives the same empty string as an empty one, so a test that must
// tell them apart asks QFile::exists as well.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Opening with WriteOnly truncates, so a file left by an earlier data row is replaced. The file is
// flushed and closed when it goes out of scope, so the content is on disk for the next step.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// QFile::copy never overwrites, so the target must not exist yet. The owner's read and execute
// rights are added to those of the source, so that the copy can be started.
bool installProgram(const QString& path)
{
    return QFile::copy(kProgram, path)
        && QFile::setPermissions(path, QFile::permissions(kProgram) | QFile::ExeOwner | QFile::ReadOwner);
}

// The text of the warning box it answers with OK.
ModalDialogDriver::Action readWarning(QString* text)
{
    // The pointer is captured, not the string, so the caller's string must still exist when the
    // box appears. It then holds "title: text", which lets one comparison check both.
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Any other modal widget is not answered here and the text stays empty, so the caller's
        // comparison with the expected warning fails.
        if (!box)
            return;
        *text = box->windowTitle() + QStringLiteral(": ") + box->text();
        // The warnings quote names and paths taken from attributes. As plain text, characters that
        // look like markup are shown as they are.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    };
}

} // namespace

// Each test sets the attributes of m_owner, runs an edit through TorvexEditorManager, then
// compares the returned value, the cancelled flag, the warning box and the probe's log. The folder
// with the installed programs is built once and shared by all tests. Host, attributes, log and
// probe mode are set afresh for each test and each data row, so rows don't depend on each other.
class tst_ExternalPropertyEditor : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it. The applications folder, the log
    // and the sample files lie below it.
    QTemporaryDir m_folder;
    QString m_applications;
    // The probe writes the arguments it received here, one to a line. Since init() deletes the
    // file, its presence afterwards means that the probe ran in the current test.
    QString m_log;
    // Owned by the test object: made in init(), deleted in cleanup(). A test that needs another
    // host must delete this one and store its own here.
    FakeAppProxy* m_host = nullptr;
    TestOwner m_owner;

    // The editor's answer for the owner's attributes as they stand.
    QString edit(const QString& value, IPropertyParent* owner, bool* cancelled = nullptr);
    // Skipping empty parts drops the piece after the last line break. A log that doesn't exist
    // gives an empty list.
    QStringList logged() const { return readAll(m_log).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // The fixed prefix is followed by the last two characters of the system locale's name: de_DE
    // gives "enUSDE", and the bare "C" locale gives "enUSC".
    QString languageArgument() const { return QStringLiteral("enUS") + QLocale::system().name().right(2); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls the slot ending in _data first and then runs the test once per row, with
    // init() and cleanup() around each row.
    void withoutOwnerOrApplicationNothingStarts_data();
    void withoutOwnerOrApplicationNothingStarts();
    void editsAWorkingCopyOfTheFile();
    void newValueGetsAFreshPath();
    void argumentsKeepTheirOrder_data();
    void argumentsKeepTheirOrder();
    void failingApplicationKeepsTheValueSilently();
    void applicationOutlivingItsTimeIsStopped();
    void applicationLookup_data();
    void applicationLookup();
    void programThatDoesNotStart();
    void numberedPropertySetFolders_data();
    void numberedPropertySetFolders();
    void noWorkingCopyNoStart();
    void secretIsNeitherCopiedNorNamed_data();
    void secretIsNeitherCopiedNorNamed();
    void aFailedEditLeavesTheFieldAsItWas_data();
    void aFailedEditLeavesTheFieldAsItWas();
};

// Lays out one program for each way a lookup can go: directly in the applications folder, in a
// sub-folder, behind a link, and in the working folder. Later tests rely on these names.
void tst_ExternalPropertyEditor::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_applications = m_folder.filePath(QStringLiteral("applications"));
    // mkpath makes the missing parents too, so this one call creates both the applications folder
    // and its sub-folder.
    QVERIFY(QDir().mkpath(m_applications + QStringLiteral("/tools")));
    QVERIFY(installProgram(m_applications + QStringLiteral("/editor")));
    QVERIFY(installProgram(m_applications + QStringLiteral("/tools/deep-editor")));
    // A program in a folder the applications folder only links to is not looked for.
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("linked"))));
    QVERIFY(installProgram(m_folder.filePath(QStringLiteral("linked/linked-editor"))));
    // QFile::link takes the target first and the name of the link second.
    QVERIFY(QFile::link(m_folder.filePath(QStringLiteral("linked")), m_applications + QStringLiteral("/link")));
    // Nor one in the working folder.
    QVERIFY(installProgram(QDir::current().filePath(QStringLiteral("local-editor"))));
    // Written as an ordinary file without the right to execute. It can be found in the
    // applications folder but not started, which is a different failure from a missing program.
    QVERIFY(writeFile(m_applications + QStringLiteral("/notes.txt"), "not a program"));
    m_log = m_folder.filePath(QStringLiteral("probe.log"));
    // Child processes inherit the environment, which is how the probe learns where to write its
    // log without an extra argument that would disturb the ones under test.
    qputenv("EXTERNAL_EDITOR_PROBE_LOG", m_log.toLocal8Bit());
}

void tst_ExternalPropertyEditor::init()
{
    QFile::remove(m_log);
    // The mode is set in the process environment and would otherwise carry over from a test that
    // made the probe fail or hang.
    qunsetenv("EXTERNAL_EDITOR_PROBE_MODE");
    m_host = new FakeAppProxy;
    m_host->setApplicationsFolder(m_applications);
    // The two templates differ in their markers on purpose: editing an existing file logs a path
    // and a language, a new value only a path. The number of logged lines thus shows which
    // template was used.
    m_owner.attributes = {{QStringLiteral("ExternalApplication"), QStringLiteral("editor")},
                          {QStringLiteral("ExternalArgForEdit"), QStringLiteral("-edit %1 -lang %2")},
                          {QStringLiteral("ExternalArgForNew"), QStringLiteral("-new %1")}};
}

void tst_ExternalPropertyEditor::cleanup()
{
    delete m_host;
    // The time-outs are static and outlast a single test. Restoring them here works even if a test
    // stopped at a failed check.
    ExternalPropertyEditor::setTimeouts(30000, 60000);
}

// Goes through the manager rather than straight to the external editor, so choosing the editor by
// the name "external" is covered too. "Prop" is the property name that a warning quotes. The flag
// may be null when a test doesn't need it.
QString tst_ExternalPropertyEditor::edit(const QString& value, IPropertyParent* owner, bool* cancelled)
{
    QMap<QString, QString> dataMap;
    return TorvexEditorManager::editProperty(
        {QStringLiteral("external"), value, QStringLiteral("Title"), QString(), &dataMap, QStringLiteral("path"),
         QStringLiteral("external"), QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(), QStringLiteral("Prop"),
         owner, nullptr}, cancelled);
}

void tst_ExternalPropertyEditor::withoutOwnerOrApplicationNothingStarts_data()
{
    QTest::addColumn<bool>("owner");
    QTest::newRow("no owner") << false;
    QTest::newRow("an owner that names no application") << true;
}

// Nothing to start: the value stays, and the user is told why nothing happens.
void tst_ExternalPropertyEditor::withoutOwnerOrApplicationNothingStarts()
{
    QFETCH(bool, owner);
    // Matters only for the row with an owner; the other row passes a null owner, and both must end
    // in the same warning.
    m_owner.attributes.remove(QStringLiteral("ExternalApplication"));
    ModalDialogDriver driver;
    QString shown;
    driver.onNextModal(readWarning(&shown));
    bool cancelled = false;
    QCOMPARE(edit(QStringLiteral("/sets/a.xml"), owner ? &m_owner : nullptr, &cancelled), QStringLiteral("/sets/a.xml"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, QStringLiteral("External editor: No application is named to edit \"Prop\", so none was started."));
    QVERIFY(cancelled);
    // No log file means the probe was never started, which the unchanged value alone would not
    // prove.
    QVERIFY(!QFile::exists(m_log));
}

// A value that names an existing file is copied, and the copy's path becomes the new value. The
// suffix is kept, while the rest of the name is replaced.
void tst_ExternalPropertyEditor::editsAWorkingCopyOfTheFile()
{
    const QString original = m_folder.filePath(QStringLiteral("set.xml"));
    QVERIFY(writeFile(original, "<Set/>"));
    bool cancelled = false;
    const QString result = edit(original, &m_owner, &cancelled);
    QVERIFY(!cancelled);
    QVERIFY2(result != original && result.endsWith(QLatin1String(".xml")), qPrintable(result));
    QVERIFY(QFileInfo(result).fileName().startsWith(QLatin1String("tempPropertySet")));
    // init() sets no folder for property sets, so the copy goes to the temporary root. With such a
    // folder set, numberedPropertySetFolders expects a numbered sub-folder instead.
    QCOMPARE(QFileInfo(result).absolutePath(), QVCore::BaseFileHandler::GetInstance()->tempRoot());
    // Only the values of the markers arrive, path first; the words "-edit" and "-lang" from the
    // template are not passed on.
    QCOMPARE(logged(), (QStringList{result, languageArgument()}));
    QCOMPARE(readAll(result), QStringLiteral("<Set/>"));
    QCOMPARE(readAll(original), QStringLiteral("<Set/>"));
}

// A path to a file that doesn't exist counts as a new value: the template for new values is used,
// and the fresh path takes no suffix from the old one.
void tst_ExternalPropertyEditor::newValueGetsAFreshPath()
{
    const QString result = edit(QStringLiteral("/no/such/set.xml"), &m_owner);
    QVERIFY(QFileInfo(result).fileName().startsWith(QLatin1String("tempPropertySet")));
    QVERIFY(!result.endsWith(QLatin1String(".xml")));
    QCOMPARE(logged(), QStringList{result});
}

void tst_ExternalPropertyEditor::argumentsKeepTheirOrder_data()
{
    QTest::addColumn<QString>("argumentTemplate");
    // The number is a bit mask: 1 and 2 are separate bits, so 3 asks for both.
    QTest::addColumn<int>("count"); // 0 none, 1 the path, 2 the language, 3 both
    QTest::newRow("both") << "%1 %2" << 3;
    // The template only decides which values are passed, not their order or form: path and
    // language still arrive in that order, without "--lang=" or "--file=".
    QTest::newRow("language first in the template") << "--lang=%2 --file=%1" << 3;
    QTest::newRow("path only") << "%1" << 1;
    QTest::newRow("language only") << "%2" << 2;
    QTest::newRow("no markers") << "--quiet" << 0;
    // A repeated marker does not repeat the argument.
    QTest::newRow("marker twice") << "%1 %1" << 1;
}

void tst_ExternalPropertyEditor::argumentsKeepTheirOrder()
{
    QFETCH(QString, argumentTemplate);
    QFETCH(int, count);
    // The edit below starts from an empty value, so this is the template that gets used.
    m_owner.attributes.insert(QStringLiteral("ExternalArgForNew"), argumentTemplate);
    const QString result = edit(QString(), &m_owner);
    QStringList expected;
    if (count & 1)
        expected << result;
    if (count & 2)
        expected << languageArgument();
    QCOMPARE(logged(), expected);
}

void tst_ExternalPropertyEditor::failingApplicationKeepsTheValueSilently()
{
    qputenv("EXTERNAL_EDITOR_PROBE_MODE", "fail");
    int modalsSeen = 0;
    QTimer watch;
    // An unexpected box would block the test for good. Its own event loop still lets the timer
    // fire, so the box is counted and closed, and the test fails at the last check instead of
    // hanging.
    connect(&watch, &QTimer::timeout, this, [&modalsSeen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++modalsSeen;
            modal->close();
        }
    });
    watch.start(20);
    bool cancelled = false;
    QCOMPARE(edit(QStringLiteral("/sets/a.xml"), &m_owner, &cancelled), QStringLiteral("/sets/a.xml"));
    QVERIFY(cancelled);
    // One logged line, the path for a new value, shows that the application did start and that the
    // edit ended because of its exit code.
    QCOMPARE(logged().size(), 1);
    QCOMPARE(modalsSeen, 0);
}

void tst_ExternalPropertyEditor::applicationOutlivingItsTimeIsStopped()
{
    qputenv("EXTERNAL_EDITOR_PROBE_MODE", "hang");
    // Only the second limit is shortened, the one on how long the application may run. At 300 ms
    // it ends well before the probe's 3 s.
    ExternalPropertyEditor::setTimeouts(30000, 300);
    ModalDialogDriver driver;
    QString warning;
    driver.onNextModal(readWarning(&warning));
    bool cancelled = false;
    QCOMPARE(edit(QStringLiteral("/sets/a.xml"), &m_owner, &cancelled), QStringLiteral("/sets/a.xml"));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(cancelled);
    QCOMPARE(warning, QStringLiteral("External editor: editor exceeded timeout and will be aborted"));
    // Left alone it would write once its 3 s are over.
    QTest::qWait(3500);
    // The wait of 3.5 s goes past the moment at which a surviving probe would add this line, so
    // its absence shows that the process was really stopped.
    QVERIFY(!logged().contains(QStringLiteral("still running")));
}

void tst_ExternalPropertyEditor::applicationLookup_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("warning"); // empty when it runs

    QTest::newRow("relative name") << "editor" << "";
    QTest::newRow("relative path") << "tools/deep-editor" << "";
    // Nothing exists at this path, so only the file name is used, and the search below the
    // applications folder finds tools/deep-editor.
    QTest::newRow("absolute path elsewhere, found by name") << "/opt/vendor/deep-editor" << "";
    QTest::newRow("absolute path that exists") << QString(QStringLiteral(EXTERNAL_EDITOR_PROBE)) << "";
    // A relative name is taken below the applications folder as it stands.
    QTest::newRow("missing") << "nothere" << "Failed to start '<applications>/nothere'";
    // Here the search by name has failed, so the warning gives just the name. The relative name
    // above was joined to the folder without a search, so its warning gives the full path.
    QTest::newRow("missing absolute") << "/opt/vendor/nothere" << "Can not find application 'nothere'";
    // Joined to the applications folder this path would reach a real program, yet it is refused
    // because it leaves the folder.
    QTest::newRow("out of the folder") << "../linked/linked-editor" << "Can not find application 'linked-editor'";
    QTest::newRow("in a linked folder") << "/opt/linked-editor" << "Can not find application 'linked-editor'";
    QTest::newRow("in the working folder") << "local-editor" << "Failed to start '<applications>/local-editor'";
}

void tst_ExternalPropertyEditor::applicationLookup()
{
    QFETCH(QString, application);
    QFETCH(QString, warning);
    m_owner.attributes.insert(QStringLiteral("ExternalApplication"), application);
    ModalDialogDriver driver;
    QString shown;
    if (!warning.isEmpty())
        driver.onNextModal(readWarning(&shown));
    bool cancelled = false;
    const QString result = edit(QStringLiteral("/sets/a.xml"), &m_owner, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(cancelled, !warning.isEmpty());
    if (warning.isEmpty()) {
        // The single line equals the returned path, so the program that was found ran and received
        // the working copy.
        QCOMPARE(logged(), QStringList{result});
    } else {
        // The folder's path differs from run to run, so the rows carry a placeholder that is
        // filled in here.
        QCOMPARE(shown, QStringLiteral("External editor: ") + warning.replace(QStringLiteral("<applications>"), m_applications));
        QCOMPARE(result, QStringLiteral("/sets/a.xml"));
        QVERIFY(!QFile::exists(m_log));
    }
}

// The file is there but cannot be executed. The user sees the same warning as for a missing
// relative name.
void tst_ExternalPropertyEditor::programThatDoesNotStart()
{
    m_owner.attributes.insert(QStringLiteral("ExternalApplication"), QStringLiteral("notes.txt"));
    ModalDialogDriver driver;
    QString shown;
    driver.onNextModal(readWarning(&shown));
    bool cancelled = false;
    QCOMPARE(edit(QStringLiteral("/sets/a.xml"), &m_owner, &cancelled), QStringLiteral("/sets/a.xml"));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(cancelled);
    QCOMPARE(shown, QStringLiteral("External editor: Failed to start '%1/notes.txt'").arg(m_applications));
}

void tst_ExternalPropertyEditor::numberedPropertySetFolders_data()
{
    QTest::addColumn<QString>("existing"); // a sub-folder made before, or none
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("working");  // below the property-set folder
    // The base name ends at the first dot and only the last suffix is kept, so "job.v2.xml"
    // becomes "job.xml".
    QTest::newRow("first") << "" << "job.v2.xml" << "1/job.xml";
    // The next number follows the highest one present: with only "3" there, the result is 4,
    // although 1 and 2 are free.
    QTest::newRow("after the last") << "3" << "job.xml" << "4/job.xml";
    // A folder whose name is not a number is ignored, so counting starts at 1.
    QTest::newRow("not a number") << "sets" << "job.xml" << "1/job.xml";
    QTest::newRow("new value") << "1" << "" << "2/PropertySet";
}

void tst_ExternalPropertyEditor::numberedPropertySetFolders()
{
    QFETCH(QString, existing);
    QFETCH(QString, value);
    QFETCH(QString, working);
    QTemporaryDir sets;
    if (!existing.isEmpty())
        QVERIFY(QDir(sets.path()).mkdir(existing));
    // Setting this folder is what switches the working copy from the temporary root to numbered
    // sub-folders.
    m_host->setPropertySetsFolder(sets.path());
    QString current;
    if (!value.isEmpty()) {
        current = m_folder.filePath(value);
        QVERIFY(writeFile(current, "<Set/>"));
    }
    const QString result = edit(current, &m_owner);
    QCOMPARE(result, sets.filePath(working));
    // value(0) gives an empty string if the probe logged nothing, so the comparison fails cleanly
    // where an index out of range would assert.
    QCOMPARE(logged().value(0), result);
    if (!value.isEmpty())
        QCOMPARE(readAll(result), QStringLiteral("<Set/>"));
}

void tst_ExternalPropertyEditor::noWorkingCopyNoStart()
{
    // A plain file stands where the folder should be, so no numbered sub-folder can be made in it.
    // The edit must then end without falling back to the temporary root.
    const QString notAFolder = m_folder.filePath(QStringLiteral("sets-file"));
    QVERIFY(writeFile(notAFolder, "x"));
    m_host->setPropertySetsFolder(notAFolder);
    ModalDialogDriver driver;
    QString shown;
    driver.onNextModal(readWarning(&shown));
    bool cancelled = false;
    QCOMPARE(edit(QStringLiteral("/sets/a.xml"), &m_owner, &cancelled), QStringLiteral("/sets/a.xml"));
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(cancelled);
    QCOMPARE(shown, QStringLiteral("External editor: Can not make a working copy for 'editor'"));
    QVERIFY(!QFile::exists(m_log));
}

void tst_ExternalPropertyEditor::secretIsNeitherCopiedNorNamed_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("editors");
    // The editor that last set the value, as opposed to the list of editors the field offers.
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("handedOut");
    QTest::newRow("typed into a password field") << "password" << "inline;external" << "inline" << false;
    // The type is an ordinary string here; the "hidden" entry in the editor list alone makes the
    // value a secret.
    QTest::newRow("typed into a hidden field") << "string" << "inline;hidden;external" << "inline" << false;
    // Not even the file the external editor made for the field.
    QTest::newRow("set by the external editor") << "password" << "inline;external" << "external" << false;
    // The counterpart: with neither a password type nor a hidden entry, the same file is copied
    // under its own name.
    QTest::newRow("typed into a plain field") << "string" << "inline;external" << "inline" << true;
}

// A secret is no file to hand to the application, whichever editor set it: the application gets
// neither a copy of it nor its name, and starts on a new set.
void tst_ExternalPropertyEditor::secretIsNeitherCopiedNorNamed()
{
    QFETCH(QString, type);
    QFETCH(QString, editors);
    QFETCH(QString, current);
    QFETCH(bool, handedOut);
    QTemporaryDir sets;
    // Numbered folders keep the name of the source file, whereas copies in the temporary root are
    // renamed. Only here could the secret's name show up in the path.
    m_host->setPropertySetsFolder(sets.path());
    const QString secret = m_folder.filePath(QStringLiteral("hunter2.xml"));
    QVERIFY(writeFile(secret, "<Secret/>"));
    QMap<QString, QString> dataMap;
    // Built by hand because edit() fixes the type and the current editor, which are what this test
    // varies.
    TorvexSupportUI::PropertyEdit call{QStringLiteral("external"), secret, QStringLiteral("Title"), QString(), &dataMap,
                                       type, current, QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(),
                                       QStringLiteral("Prop"), &m_owner, nullptr};
    call.editorList = editors;
    bool cancelled = false;
    const QString result = TorvexEditorManager::editProperty(call, &cancelled);
    QVERIFY(!cancelled);
    QCOMPARE(logged().value(0), result);
    QCOMPARE(result.contains(QLatin1String("hunter2")), handedOut);
    // An empty expectation holds whether the new set's file is empty or was not created; either
    // way nothing of the secret is in it.
    QCOMPARE(readAll(result), handedOut ? QStringLiteral("<Secret/>") : QString());
    QCOMPARE(result, sets.filePath(handedOut ? QStringLiteral("1/hunter2.xml") : QStringLiteral("1/PropertySet")));
}

void tst_ExternalPropertyEditor::aFailedEditLeavesTheFieldAsItWas_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("application"); // empty: the definition names none
    QTest::addColumn<QString>("mode");        // of the probe
    // A failing exit code is the one case without a warning, as in
    // failingApplicationKeepsTheValueSilently.
    QTest::addColumn<bool>("warned");
    QTest::newRow("no application named, chosen from the menu") << "inline;external" << "" << "" << true;
    QTest::newRow("no application named, its one editor") << "external" << "" << "" << true;
    QTest::newRow("an application that cannot start") << "inline;external" << "notes.txt" << "" << true;
    QTest::newRow("an application that fails") << "inline;external" << "editor" << "fail" << false;
}

// The external editor chosen in a field of the properties explorer, when it cannot do its work:
// the field keeps its value and its editor, as after Cancel, and says nothing changed; opened again,
// it fails the same way.
void tst_ExternalPropertyEditor::aFailedEditLeavesTheFieldAsItWas()
{
    QFETCH(QString, editors);
    QFETCH(QString, application);
    QFETCH(QString, mode);
    QFETCH(bool, warned);
    // The field needs a host that dispatches to the editors, so the one from init() is replaced.
    // The applications folder has to be set again, and cleanup() deletes the new host through the
    // same pointer.
    delete m_host;
    auto* host = new DispatchingHost;
    m_host = host;
    m_host->setApplicationsFolder(m_applications);
    if (application.isEmpty())
        m_owner.attributes.remove(QStringLiteral("ExternalApplication"));
    else
        m_owner.attributes.insert(QStringLiteral("ExternalApplication"), application);
    if (!mode.isEmpty())
        qputenv("EXTERNAL_EDITOR_PROBE_MODE", mode.toLatin1());

    const QString stored = QStringLiteral("/sets/a.xml");
    // The field starts on the first editor in its list, so the one-editor row starts on the
    // external editor itself.
    const QString currentEditor = editors.startsWith(QLatin1String("inline")) ? QStringLiteral("inline")
                                                                                : QStringLiteral("external");
    TorvexSupportCommon::PropertyCollection root(QStringLiteral("Set"));
    auto* property = new TorvexSupportCommon::GenericProperty(stored, QStringLiteral("Prop"), QStringLiteral("Tag"),
                                                               QStringLiteral("string"), editors, QString(), QString(),
                                                               QString(), currentEditor, &m_owner, false);
    root.appendChild(property);
    int changes = 0;
    connect(property, &TorvexSupportCommon::GenericProperty::propertyChanged, this, [&changes] { ++changes; });
    TorvexSupportCommon::PropertiesExplorer explorer;
    explorer.resize(420, 200);
    explorer.showProperties(&root);
    explorer.show();
    const auto* model = qobject_cast<TorvexSupportCommon::PropertiesExplorerModel*>(explorer.model());
    // Column 1 holds the value, and the field's editor widget is placed there.
    const QModelIndex cell = model->indexOf(property).siblingAtColumn(1);
    // The second round shows that a failure leaves nothing behind that would make the next attempt
    // behave differently.
    for (int opening = 0; opening < 2; ++opening) {
        explorer.setCurrentIndex(cell);
        auto* field = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(explorer.indexWidget(cell));
        QVERIFY(field);
        ModalDialogDriver driver;
        QString shown;
        if (warned)
            driver.onNextModal(readWarning(&shown));
        QVERIFY(MetadataFormTesting::openEditor(field, QStringLiteral("external")));
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(shown.isEmpty(), !warned);
        QCOMPARE(field->currentEditor(), currentEditor);
        QCOMPARE(field->value(), stored);
        // Ending the edit is the point at which a changed field would reach the property, so the
        // property and the change counter are checked after it.
        explorer.finishEditing();
        QCOMPARE(property->editor(), currentEditor);
        QCOMPARE(property->value().toString(), stored);
        QCOMPARE(changes, 0);
    }
    // Detaches the explorer from the collection before the local objects are destroyed.
    explorer.showProperties(nullptr);
}

// Supplies main() with a QApplication, which the message boxes and the explorer need.
QTEST_MAIN(tst_ExternalPropertyEditor)
#include "tst_ExternalPropertyEditor.moc"
