// The root object's services and wiring over the fake engine: the data folder, the submit choosers
// and the submitting dialog they open, the event receiver, the application proxy, the signal hub and
// the stand-in panes.
#include "ClientCoreFixture.h"

#include "Client/Connections/ConnectionDialog.h"

#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/MessagesPane/MessagePane.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/AppProxy.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientReceiver.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/SearchWidget.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "Foundation/QtBridge/GflShellFolders.h"
#include "GuiLib/Widgets/GeometryHelper.h"
#include "Mantlelib/Records/Variable.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Client09::ClientCore;

namespace {

// The number of connections to the hub's changeView. QObject::receivers is protected: a pointer to
// it, taken where it is visible, calls it on the hub itself (never through a cast to another type).
struct ReceiverAccess : QObject
{
    using QObject::receivers;
};

// The count covers each connection made to the signal, whoever made it, so a spy that is still
// alive counts as well. SIGNAL() turns the signature into text that has to match the hub's
// meta-object, with the argument type spelled out in full; a text that names no signal would give
// 0.
int listenerCount(Client09::Messanger* hub)
{
    // The using-declaration makes the name accessible but still names QObject's own member, so the
    // pointer has a QObject member type and can be applied to the hub without a cast.
    int (QObject::*receivers)(const char*) const = &ReceiverAccess::receivers;
    return (hub->*receivers)(SIGNAL(changeView(Client09::ViewType)));
}

} // namespace

// One fixture serves the whole run, while init() and cleanup() start and stop a root object around
// each test, so no test sees the panes or wiring of another. Tests that need the root object's end
// call stop() themselves; cleanup() then calls it a second time, so stop() has to bear being
// called when nothing is running.
class tst_ClientCore : public QObject
{
    Q_OBJECT

private:
    // Set from initTestCase() to cleanupTestCase(). core() and the tests dereference it without a
    // check, so they may be used only in between.
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;

    ClientCore* core() const { return m_fixture->core(); }

private slots:
    void initTestCase() { m_fixture = std::make_unique<ClientCoreTest::Fixture>(); }
    void init()
    {
        // Cleared before the start, so whatever the root object reads or writes while it comes up
        // belongs to this test and not to the one before.
        ClientCoreTest::clearSettings();
        m_fixture->start();
    }
    void cleanup() { m_fixture->stop(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void dataFolderIsMadeAndRecorded();
    void chosenFilesRememberTheFirstPath();
    void chosenFolderIsRemembered();
    void receiverNamesTheObjectOfEachType();
    void receiverDropsEverythingOnceClosing();
    void applicationProxyAnswersAsTheClient();
    void hostServicesTheClientLacksAnswerFalse();
    void hubListenersAreConnectedOnce();
    void hubRelaysToTheEngine();
    void jobActionsStartDisabled();
    void refreshAsksTheEngine();
    void destroyingTheRootObjectDeletesTheEngine();
    void connectionsDialogIsWiredToWindowAndPanes();
    void showConnectionsDialogRunsTheDialog();
    void submittingDialogKeepsItsGeometry();
    void paneReleasesFinishedOrWaitingPlaceholders_data();
    void paneReleasesFinishedOrWaitingPlaceholders();
    void paneShowsAndOwnsResumedUploads();
    void doubleClickingServersInTheFiltersOpensTheConnectionsDialog();
    void processingDialogKeepsItsGeometry();
};

void tst_ClientCore::dataFolderIsMadeAndRecorded()
{
    const QString expected = QDir::fromNativeSeparators(gflAppDataFolder()) + QStringLiteral("/Korvane/TorvexClient");
    // The expected path uses forward slashes, so the client has to answer in that form on Windows
    // too. This call comes before the two checks below, which look at what it, or the start, left
    // behind: the folder on disk and the path in the settings.
    QCOMPARE(Client09::applicationDataPath(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(QSettings().value(QStringLiteral("General/ApplicationPath")).toString(), expected);
}

void tst_ClientCore::chosenFilesRememberTheFirstPath()
{
    GuiTest::ScriptedFileChooser chooser;
    const QStringList files = {"/data/one.pdf", "/data/two.pdf", "/data/three.pdf"};
    chooser.answer(files);
    // All three go to the submitting dialog; a cancelled choice opens nothing.
    GuiTest::ModalDialogDriver driver;
    // The handler is queued before the action is triggered, because the trigger runs the dialog
    // modally and comes back only after it has closed. The handler therefore has to end with
    // reject(). A check that fails inside it leaves the handler, not the test function.
    driver.onNextModal([this](QWidget* modal) {
        QCOMPARE(modal, static_cast<QWidget*>(core()->submittingDialog()));
        // With several files the proposed job name is that of the folder they lie in:
        // /data/one.pdf and its neighbours give "data".
        QCOMPARE(modal->findChild<QLineEdit*>(QStringLiteral("JobNameEdit"))->text(), QStringLiteral("data"));
        QVERIFY(modal->findChild<QComboBox*>(QStringLiteral("SubmitAsChoice"))->isVisible());
        core()->submittingDialog()->reject();
    });
    core()->actions()->submitFileAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    chooser.cancel();
    core()->actions()->submitFileAction()->trigger();
    // Still 1 after two triggers: the cancelled choice brought up no dialog for the driver to act
    // on.
    QCOMPARE(driver.actedCount(), 1);

    QCOMPARE(chooser.questions().size(), 2);
    QCOMPARE(chooser.questions()[0].caption, QStringLiteral("Add files for submit"));
    // No path is remembered yet, as init() cleared the settings, so the first choice is given no
    // folder to start in.
    QCOMPARE(chooser.questions()[0].folder, QString());
    // All files: names without a dot ("LIESMICH") too.
    QVERIFY2(chooser.questions()[0].filter.startsWith(QLatin1String("All files")), qPrintable(chooser.questions()[0].filter));
    QCOMPARE(GuiTest::sampleFilesListed(chooser.questions()[0].filter), GuiTest::sampleFileNames());
    // The second choice starts where the first was made; cancelling it changes nothing.
    QCOMPARE(chooser.questions()[1].folder, files.first());
    // The whole path of the first file is stored, not its folder and not the other two files. It
    // is read after the cancelled choice, so a cancel that overwrote it with an empty path would
    // show here.
    QCOMPARE(QSettings().value(QStringLiteral("Default/Submittions: last chosen file path")).toString(),
             files.first());
}

void tst_ClientCore::chosenFolderIsRemembered()
{
    // An existing folder without a trailing slash, so QFileInfo::fileName() gives its last part
    // for the header: /tmp would be shown as 'tmp'.
    const QString folder = QDir::tempPath();
    GuiTest::ScriptedFileChooser chooser;
    chooser.answer(folder);
    GuiTest::ModalDialogDriver driver;
    // Capturing by reference is fine here, since the handler runs inside the trigger() below,
    // while the locals of this function still exist.
    driver.onNextModal([&](QWidget* modal) {
        QCOMPARE(modal, static_cast<QWidget*>(core()->submittingDialog()));
        QCOMPARE(modal->findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text(),
                 QStringLiteral("Submitting folder: '%1'").arg(QFileInfo(folder).fileName()));
        core()->submittingDialog()->reject();
    });
    core()->actions()->submitFolderAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    chooser.cancel();
    core()->actions()->submitFolderAction()->trigger();
    QCOMPARE(driver.actedCount(), 1);

    QCOMPARE(chooser.questions().size(), 2);
    QCOMPARE(chooser.questions()[0].kind, GuiTest::ScriptedFileChooser::Kind::Folder);
    QCOMPARE(chooser.questions()[0].caption, QStringLiteral("Choose a directory for submit"));
    // The second question starts in the folder that the first one answered, and the cancel that
    // follows leaves the stored path as it was.
    QCOMPARE(chooser.questions()[1].folder, folder);
    QCOMPARE(QSettings().value(QStringLiteral("Default/Submittions: last chosen folder path")).toString(), folder);
}

void tst_ClientCore::receiverNamesTheObjectOfEachType()
{
    Client09::ClientReceiver receiver;
    // Checked for null before the table is built: otherwise the rows that name the pane would also
    // be met by a receiver that finds nothing.
    QObject* const jobsPane = ClientCore::jobsPane();
    QVERIFY(jobsPane);
    // The first and last rows lie just outside the range that has receivers, and both must give
    // null. In between, most types go to the jobs pane, and 1027, 1030, 1032 and 1034 each have an
    // object of their own. A type added to the receiver needs a row here and a wider loop in
    // receiverDropsEverythingOnceClosing().
    const QMap<int, QObject*> expected = {
        {1024, nullptr},
        {1025, jobsPane},
        {1026, jobsPane},
        {1027, Client09::JobsDownloader::instance()},
        {1028, jobsPane},
        {1029, jobsPane},
        {1030, Client09::ThumbnailManager::instance()},
        {1031, jobsPane},
        {1032, core()->submittingDialog()},
        {1033, jobsPane},
        {1034, ClientCore::messagePane()},
        {1035, jobsPane},
        {1036, jobsPane},
        {1037, jobsPane},
        {1038, nullptr},
    };
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
        QVERIFY2(receiver.getReceiver(entry.key()) == entry.value(), qPrintable(QString::number(entry.key())));
}

void tst_ClientCore::receiverDropsEverythingOnceClosing()
{
    Client09::ClientReceiver receiver;
    // The root object is still up at this point, so the null answers below come from the closing
    // and not from panes that are gone. The loop covers the same types as the table of the test
    // above.
    receiver.setClosing();
    for (int type = 1024; type <= 1038; ++type)
        QVERIFY2(!receiver.getReceiver(type), qPrintable(QString::number(type)));
}

void tst_ClientCore::applicationProxyAnswersAsTheClient()
{
    GuiLib::IAppProxy* proxy = GuiLib::IAppProxy::instance();
    QVERIFY(dynamic_cast<Client09::AppProxy*>(proxy));
    QVERIFY(proxy->isClientApplication());
    QCOMPARE(proxy->mainWindow(), core()->window());

    // Values come back as they were stored: a byte-array state survives.
    const QByteArray state("\x00\x01\xff\xfe state", 10);
    proxy->setValue(QStringLiteral("Editors/Geometry"), state);
    proxy->setValue(QStringLiteral("TorvexServer/RefreshInterval"), 5);
    // The state starts with a zero byte and holds 0xff and 0xfe, so a detour through text would
    // cut it short or change it. For the same reason it was built with its length, 10, instead of
    // relying on a terminating zero.
    QCOMPARE(proxy->value(QStringLiteral("Editors/Geometry"), QVariant()).toByteArray(), state);
    // Compared as text, because a settings store may hand a number back as a string.
    QCOMPARE(proxy->value(QStringLiteral("TorvexServer/RefreshInterval"), QVariant()).toString(), QStringLiteral("5"));
    QCOMPARE(proxy->value(QStringLiteral("missing"), 7), QVariant(7));
    // Read past the proxy under the same key: the proxy writes to the application's ordinary
    // settings and puts no prefix before the key.
    QCOMPARE(QSettings().value(QStringLiteral("Editors/Geometry")).toByteArray(), state);

    QCOMPARE(proxy->languageCode(), QStringLiteral("enUS"));
    QCOMPARE(proxy->applicationsFolder(), gflProgramFilesFolder());
    QCOMPARE(proxy->documentsFolder(), gflDocumentsFolder());
    QCOMPARE(proxy->propertySetsFolder(), QString());

    // Editing goes to the editor dispatch: a key it has no dialog for gives the value back unchanged
    // and cancels nothing.
    bool cancelled = false;
    // The request holds a pointer to this map, so the map has to outlive the call.
    QMap<QString, QString> data;
    QCOMPARE(proxy->editProperty(
        {QStringLiteral("inline"), QStringLiteral("old"), QString(), QString(), &data, QString(), QString(), QString(),
         QString(), QString(), QString(), nullptr, nullptr}, &cancelled),
             QStringLiteral("old"));
    QVERIFY(!cancelled);
}

void tst_ClientCore::hostServicesTheClientLacksAnswerFalse()
{
    GuiLib::IAppProxy* proxy = GuiLib::IAppProxy::instance();
    // Filled beforehand, so the comparison below shows that a refused statement also clears the
    // result instead of leaving old text for the caller to take as an answer.
    QString result = QStringLiteral("stale result");
    QString error;
    QVERIFY(!proxy->runSqlStatement(QStringLiteral("SELECT 1"), QStringLiteral("dsn"), QString(), QString(),
                                    Variable(), QString(), result, error));
    QCOMPARE(result, QString());
    QCOMPARE(error, QStringLiteral("TorvexClient cannot run SQL statements."));

    QString message;
    QVERIFY(!proxy->testDataSource({QStringLiteral("dsn"), QStringLiteral("user"), QStringLiteral("secret")}, message));
    QCOMPARE(message, QStringLiteral("TorvexClient cannot test data sources."));

    QString flowId;
    QMap<QString, QString> jobs;
    // The services from here on have no error text to give. They answer with an empty list or
    // false, and what they do with their output arguments is not looked at.
    QCOMPARE(proxy->sampleJobs(flowId, jobs), QStringList());
    QString text;
    QList<QVCore::SubmitPointInfo> points;
    QVERIFY(!proxy->availableMetadataFields(text, points));
    QVERIFY(!proxy->spareFlag());
    QCOMPARE(proxy->dataSourceNames(), QStringList());
}

void tst_ClientCore::hubListenersAreConnectedOnce()
{
    Client09::Messanger* hub = Client09::Messanger::instance();
    Client09::ClientWindow* window = core()->window();
    QSettings().setValue(QStringLiteral("Workspace/ViewHasAdmin"), true);
    {
        // The spy is itself a connection to changeView, so it lives in a block of its own. If it
        // were still there when the listeners are counted below, the count would be 6 instead of
        // 5.
        QSignalSpy relayed(hub, &Client09::Messanger::changeView);
        window->goToWorkspaceView(Client09::MessagesView);
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.first().first().value<Client09::ViewType>(), Client09::MessagesView);
    }

    // The search box, the filters pane, the two panes and the job controller listen, each exactly once.
    QCOMPARE(window->searchWidget()->currentView(), Client09::MessagesView);
    const QList<QObject*> listeners = {window->searchWidget(), window->filterPane(), window->jobsPane(),
                                       window->jobsPane()->jobController(), window->messagePane()};
    int connected = listenerCount(hub);
    QCOMPARE(connected, int(listeners.size()));
    for (QObject* listener : listeners) {
        // A null slot removes every connection from the signal to this listener. The count must
        // then fall by exactly one, from 5 to 4 and so on down to 0. A listener connected twice
        // would take it down by two, which the total alone would miss if another listener were not
        // connected.
        QVERIFY2(QObject::disconnect(hub, &Client09::Messanger::changeView, listener, nullptr),
                 listener->metaObject()->className());
        QCOMPARE(listenerCount(hub), --connected);
    }
}

void tst_ClientCore::hubRelaysToTheEngine()
{
    // Calls recorded while the root object came up are dropped, so the list compared below holds
    // just what the signal caused. The comparison follows the emit directly, without an event
    // loop, so the relay has to be a direct call.
    m_fixture->engine()->clearCalls();
    emit Client09::Messanger::instance()->actualJobsList({QStringLiteral("101_A1"), QStringLiteral("101_B2")});
    QCOMPARE(m_fixture->engine()->calls(), QStringList{QStringLiteral("actualJobsListHandler([101_A1, 101_B2])")});
}

void tst_ClientCore::jobActionsStartDisabled()
{
    const QList<QAction*> jobActions = core()->actions()->jobActions();
    // The count is checked first, since the loop would pass on an empty list without looking at
    // anything. An action added to the job actions changes this number.
    QCOMPARE(jobActions.size(), 10);
    for (const QAction* action : jobActions)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    // The counterpart to the loop: refreshing works without any job selected.
    QVERIFY(core()->actions()->refreshAction()->isEnabled());
}

void tst_ClientCore::refreshAsksTheEngine()
{
    m_fixture->engine()->clearCalls();
    core()->actions()->refreshAction()->trigger();
    QCOMPARE(m_fixture->engine()->calls(), QStringList{QStringLiteral("refreshJobs()")});
}

void tst_ClientCore::destroyingTheRootObjectDeletesTheEngine()
{
    // A QPointer turns null when its object is destroyed, so it can be asked after stop(), where a
    // plain pointer would dangle.
    QPointer<ClientLib09::FakeServerProxy> engine = m_fixture->engine();
    // Shows that the instance was set before the stop, so the null answers below are a change and
    // not the state it had all along.
    QCOMPARE(ClientCore::instance(), core());
    m_fixture->stop();
    QVERIFY(!engine);
    QVERIFY(!ClientCore::instance());
    QVERIFY(!ClientCore::jobsPane());
    QVERIFY(!ClientCore::messagePane());
}

void tst_ClientCore::connectionsDialogIsWiredToWindowAndPanes()
{
    Client09::ConnectionDialog* dialog = core()->connectionDialog();
    Client09::ClientWindow* window = core()->window();
    QCOMPARE(dialog->parentWidget(), window);

    // Rights that change send the window back to the jobs view.
    QSettings().setValue(QStringLiteral("Workspace/ViewHasAdmin"), true);
    window->goToWorkspaceView(Client09::MessagesView);
    // Made after the switch to the messages view, so the one change it records is the way back
    // caused by the dialog's signal.
    QSignalSpy views(window, &Client09::ClientWindow::changeView);
    emit dialog->usersLayoutChanged();
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.first().first().value<Client09::ViewType>(), Client09::JobsView);

    // Each pane listens once (a disconnect succeeds only for a connection that was made).
    QVERIFY(QObject::disconnect(dialog, &Client09::ConnectionDialog::connectLayoutDecreased, window->jobsPane(),
                                &Client09::JobsPane::refreshServerJobs));
    QVERIFY(QObject::disconnect(dialog, &Client09::ConnectionDialog::connectLayoutChanged, window->filterPane(),
                                &Client09::FilterPane::refreshServerFilters));
    QVERIFY(!QObject::disconnect(dialog, &Client09::ConnectionDialog::connectLayoutChanged, window->filterPane(),
                                 &Client09::FilterPane::refreshServerFilters));
}

void tst_ClientCore::showConnectionsDialogRunsTheDialog()
{
    GuiTest::ModalDialogDriver driver;
    QWidget* shown = nullptr;
    driver.onNextModal([&shown](QWidget* modal) {
        shown = modal;
        static_cast<QDialog*>(modal)->reject();
    });
    core()->showConnectionsDialog();
    GUITEST_VERIFY_DRIVER(driver);
    // The dialog is a child of the window and outlives its run, so it can still be compared and
    // asked for its title after reject().
    QCOMPARE(shown, core()->connectionDialog());
    QCOMPARE(shown->windowTitle(), QStringLiteral("Connections"));
}

void tst_ClientCore::submittingDialogKeepsItsGeometry()
{
    Client09::SubmittingDialog* dialog = core()->submittingDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(core()->window()));
    QVERIFY(dialog->findChild<GuiLib::GeometryHelper*>());
    dialog->show();
    dialog->hide();
    // init() cleared the settings, so the key cannot be left over from an earlier test. Showing
    // and hiding the dialog is enough to have it written; it need not be accepted.
    QVERIFY(QSettings().contains(QStringLiteral("Workspace/SubmitPointDialog")));
}

// On the engine's release (1026) the pane lets a placeholder go, with its file and progressor,
// once its upload has finished or still waits; one still being sent stays.
void tst_ClientCore::paneReleasesFinishedOrWaitingPlaceholders_data()
{
    // The status travels as an int, and the rows cast it, because QFETCH has to name the same type
    // as the column.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("released");
    QTest::newRow("sent") << int(TransferedFile::Sent) << true;
    QTest::newRow("failed") << int(TransferedFile::Error) << true;
    QTest::newRow("waiting for its connection") << int(TransferedFile::WaitingForConnection) << true;
    QTest::newRow("still sending") << int(TransferedFile::Sending) << false;
    QTest::newRow("read, no answer yet") << int(TransferedFile::ReadCompletely) << false;
}

void tst_ClientCore::paneReleasesFinishedOrWaitingPlaceholders()
{
    QFETCH(int, status);
    QTemporaryDir folder;
    ClientLib09::SubmitPointRecord point;
    point.serverId = 101;
    auto* progressor = new TransferProgressor;
    // Neither the file nor the progressor is deleted by this test: they pass to the pane with the
    // job. The QPointer tells when the pane has deleted the file.
    QPointer<TransferedFile> file = new TransferedFile(folder.path(), progressor);
    const JobInfo09 job = ClientLib09::ServerProxy::makeSubmitJobInfo(point, file, progressor);
    const QPointer<TransferedFile> other = new TransferedFile(folder.path(), nullptr);
    // This upload has no progressor, so the job info and the pane have to cope with a null one.
    // Its status is left alone, and no release is sent for it.
    JobInfo09 otherJob = ClientLib09::ServerProxy::makeSubmitJobInfo(point, other, nullptr);
    otherJob.name = QStringLiteral("Other");
    Client09::JobsPane* pane = ClientCore::jobsPane();
    pane->addJobs({job, otherJob});
    QCOMPARE(pane->placeholders().size(), 2);

    file->setStatus(status);
    // The status set on the file has reached the progressor as text. It has to be asked here,
    // because the release below may delete the progressor.
    QVERIFY(!progressor->statusText().isEmpty());
    // Sent as the engine's release reaches the pane (the process's event receiver closes for good
    // with the first root object of this test program).
    for (const QString& id : {QStringLiteral("101_unknown"), job.id}) {
        // The unknown id comes first and must match no placeholder. sendEvent() delivers before it
        // returns, so the event can live on the stack.
        ClientLib09::ReleaseTransferedJobEvent release(id);
        QVERIFY(QCoreApplication::sendEvent(pane, &release));
    }

    QFETCH(bool, released);
    // Checked without going back to the event loop, so the pane has to delete the file at once;
    // deleteLater() would leave the pointer set.
    QCOMPARE(file.isNull(), released);
    // For "sent" the pane keeps just the other job, so 1 is left; for "still sending" both stay,
    // in the order in which they were added.
    QCOMPARE(pane->placeholders().size(), released ? 1 : 2);
    QCOMPARE(pane->placeholders().last().name, QStringLiteral("Other"));
    // Those the engine never released go with the pane, at the root object's end.
    m_fixture->stop();
    QVERIFY(file.isNull());
    QVERIFY(other.isNull());
}

// Uploads the engine made itself (a submission read back at the start) reach the pane as the
// submitting dialog's do: told so, the pane takes them from the engine, shows them and owns them.
void tst_ClientCore::paneShowsAndOwnsResumedUploads()
{
    QTemporaryDir folder;
    ClientLib09::SubmitPointRecord point;
    point.serverId = 101;
    auto* progressor = new TransferProgressor;
    const QPointer<TransferedFile> file = new TransferedFile(folder.path(), progressor);
    const JobInfo09 job = ClientLib09::ServerProxy::makeSubmitJobInfo(point, file, progressor);
    // The engine has to hold the uploads before the event is sent, because the event carries none:
    // the pane asks the engine for them when it is told.
    m_fixture->engine()->setResumedUploads({job});
    Client09::JobsPane* pane = ClientCore::jobsPane();
    ClientLib09::ResumedUploadsEvent resumed;
    QVERIFY(QCoreApplication::sendEvent(pane, &resumed));
    QVERIFY(m_fixture->engine()->calls().contains(QStringLiteral("takeResumedUploads()")));
    QCOMPARE(pane->placeholders().size(), 1);
    QCOMPARE(pane->placeholders().first().id, job.id);

    // Sent is one of the states in which a release lets the placeholder go, so this shows that the
    // pane owns a resumed upload just as one given to it by addJobs().
    file->setStatus(TransferedFile::Sent);
    ClientLib09::ReleaseTransferedJobEvent release(job.id);
    QVERIFY(QCoreApplication::sendEvent(pane, &release));
    QVERIFY(file.isNull());
    QVERIFY(pane->placeholders().isEmpty());
}

void tst_ClientCore::doubleClickingServersInTheFiltersOpensTheConnectionsDialog()
{
    m_fixture->engine()->addServer(QStringLiteral("First"));
    Client09::FilterPane* pane = core()->filterPane();
    // The pane is told by hand to read the engine's servers again, so that the new one appears in
    // the tree. The server group is then found as the last top-level item, and its title is
    // checked before its children are used.
    pane->refreshServerFilters();
    QTreeWidgetItem* servers = pane->topLevelItem(pane->topLevelItemCount() - 1);
    QCOMPARE(servers->text(0), QStringLiteral("Torvex Servers"));

    GuiTest::ModalDialogDriver driver;
    int shown = 0;
    for (QTreeWidgetItem* item : {servers->child(0), servers->child(1)}) {
        // One handler is queued for each double click, since each click runs the dialog and
        // returns when the handler has rejected it. The comparison binds before the addition, so
        // shown grows by one only if the modal window is the connections dialog.
        driver.onNextModal([&shown, this](QWidget* modal) {
            shown += modal == core()->connectionDialog();
            static_cast<QDialog*>(modal)->reject();
        });
        pane->doubleClicked(item, 0);
    }
    // Any other item does nothing.
    pane->doubleClicked(servers, 0);
    // Neither this child of another group nor the group heading before it has a handler queued,
    // and shown must stay at the 2 of the server items.
    pane->doubleClicked(pane->topLevelItem(1)->child(0), 0);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, 2);
}

void tst_ClientCore::processingDialogKeepsItsGeometry()
{
    Client09::ProcessingDialog* dialog = core()->processingDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(core()->window()));
    QVERIFY(dialog->findChild<GuiLib::GeometryHelper*>());
    dialog->show();
    dialog->hide();
    // The processing dialog stores its geometry under a key of its own, so it and the submitting
    // dialog do not overwrite each other.
    QVERIFY(QSettings().contains(QStringLiteral("Workspace/ProcessingDialog")));
}

// Creates a full QApplication, which the windows and dialogs of these tests need.
QTEST_MAIN(tst_ClientCore)
#include "tst_ClientCore.moc"
