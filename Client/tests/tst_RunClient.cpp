// The whole client run inside the test process, from the framework's start to the last guard: a
// branding that stops the start, the window shown or left in the tray, a later start that raises
// the running client (or shows one started in the tray), the messages a later start sends, Ctrl+Q
// keeping the window's place, a closed window leaving the client in the tray, a start clearing
// what ended clients left in their temporary folders, and the user's bounds on waiting for servers
// read from the settings before any connection is made.
#include "ClientRunSupport.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Startup/Application.h"
#include "Client/Tray/SystemTray.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "Mantlelib/TestSupport/TempFolderHolders.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/OffscreenScreen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QTimer>

using ClientRunTest::RunObserver;
using ClientRunTest::RunningClient;
using ClientRunTest::quitSoon;

class tst_RunClient : public QObject
{
    Q_OBJECT

private:
    // Every start the test makes runs on the fake engine, which the root object deletes at its end.
    void init() { ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy); }
    void cleanup() { ClientLib09::ServerProxy::destroyInstance(); }

    // Starts the program beside the running client; once it ends, `finished` runs with its exit code
    // and the client's loop ends. Whatever happens, the loop ends within a minute.
    static void startLaterClient(QWidget* window, std::function<void(int)> finished)
    {
        auto* child = new QProcess(window);
        QObject::connect(child, &QProcess::finished, window, [finished](int exitCode) {
            finished(exitCode);
            quitSoon();
        });
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->start(QStringLiteral(TORVEXCLIENT_PROGRAM), QStringList());
        QTimer::singleShot(60000, QCoreApplication::instance(), &QCoreApplication::quit);
    }

    static void verifyEverythingReleased()
    {
        QVERIFY(!gflFlavorData());
        QCOMPARE(GBasicFrameworkLayer::startCount(), 0);
        QVERIFY(!GTCTorvexBranding::instance()->isCustomized());
    }

public:
    // A desktop on which the client's first size and place (800 x 600 at 100, 100) fit: on the
    // offscreen platform's own 800 pixels the window would be moved to the screen's edge, and be
    // maximised at the next start.
    static void initMain() { GuiTest::useOffscreenScreen(QSize(1920, 1080)); }

private slots:
    void invalidBrandingShowsItsErrorAndStartsNothing();
    void windowIsShownUnlessStartedInTheTray_data();
    void windowIsShownUnlessStartedInTheTray();
    void laterStartRaisesTheRunningClient();
    void laterStartShowsAClientStartedInTheTray();
    void activationIsAskedOnlyWithoutArguments_data();
    void activationIsAskedOnlyWithoutArguments();
    void ctrlQKeepsThePlaceForTheNextStart();
    void closingTheWindowKeepsTheClientInTheTray();
    void editorDialogsAreRegisteredBeforeTheRootObject();
    void startClearsWhatEndedClientsLeftInTheirTemporaryFolders();
    void serverBoundsAreReadFromTheSettings();
};

void tst_RunClient::invalidBrandingShowsItsErrorAndStartsNothing()
{
    init();
    BrandingTest::ApplicationFolder folder;
    folder.writeCustomization("<Customization/>");

    QString title;
    QString text;
    bool coreBuilt = false;
    RunObserver observer;
    observer.onApplicationBuilt = [&](Client09::Application& application) {
        auto* driver = new GuiTest::ModalDialogDriver(5000, &application);
        driver->onNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    };
    observer.onEventLoopStarting = [&](Client09::ClientCore&) {
        coreBuilt = true;
        quitSoon();
    };

    QCOMPARE(ClientRunTest::runClient(), 0);
    QCOMPARE(title, QStringLiteral("Initialization Error"));
    QCOMPARE(text, QStringLiteral("Client cannot start because of the OEM branding error!\n\n"
                                  "There is empty root element 'Customization' in customization xml file"));
    QVERIFY(!coreBuilt);
    verifyEverythingReleased();
    cleanup();
}

void tst_RunClient::windowIsShownUnlessStartedInTheTray_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no argument") << QStringList() << true;
    QTest::newRow("/M") << QStringList{QStringLiteral("/M")} << false;
    QTest::newRow("-m") << QStringList{QStringLiteral("-m")} << false;
    QTest::newRow("/x") << QStringList{QStringLiteral("/x")} << true;
    QTest::newRow("/m second") << QStringList{QStringLiteral("/x"), QStringLiteral("/m")} << true;
}

void tst_RunClient::windowIsShownUnlessStartedInTheTray()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);
    init();
    bool visible = !shown;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        visible = core.window()->isVisible();
        quitSoon();
    };

    QCOMPARE(ClientRunTest::runClient(arguments), 0);
    QCOMPARE(visible, shown);
    QVERIFY(!Client09::ClientCore::instance());
    verifyEverythingReleased();
}

void tst_RunClient::laterStartRaisesTheRunningClient()
{
    init();
    int childExitCode = -1;
    bool minimizedBefore = false;
    bool restored = false;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        Client09::ClientWindow* window = core.window();
        window->showMinimized();
        minimizedBefore = window->isMinimized();
        startLaterClient(window, [&, window](int exitCode) {
            childExitCode = exitCode;
            restored = window->isVisible() && !window->isMinimized();
        });
    };

    QCOMPARE(ClientRunTest::runClient(), 0);
    QVERIFY(minimizedBefore);
    QCOMPARE(childExitCode, 0);
    QVERIFY(restored);
}

void tst_RunClient::laterStartShowsAClientStartedInTheTray()
{
    init();
    int childExitCode = -1;
    bool hiddenBefore = false;
    bool shown = false;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        Client09::ClientWindow* window = core.window();
        hiddenBefore = !window->isVisible();
        startLaterClient(window, [&, window](int exitCode) {
            childExitCode = exitCode;
            shown = window->isVisible();
        });
    };

    QCOMPARE(ClientRunTest::runClient({QStringLiteral("/m")}), 0);
    QVERIFY(hiddenBefore);
    QCOMPARE(childExitCode, 0);
    QVERIFY(shown);
}

void tst_RunClient::activationIsAskedOnlyWithoutArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("no argument") << QStringList()
                                 << QStringList{QStringLiteral("TORVEXclient_check"), QStringLiteral("act")};
    QTest::newRow("/x") << QStringList{QStringLiteral("/x")}
                        << QStringList{QStringLiteral("TORVEXclient_check"), QStringLiteral("ctrl")};
}

void tst_RunClient::activationIsAskedOnlyWithoutArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sent);
    init();
    // The running client does not answer the first message, so the start goes on to the next one.
    std::unique_ptr<RunningClient> running;
    bool coreBuilt = false;
    RunObserver observer;
    observer.onApplicationBuilt = [&](Client09::Application&) {
        running = std::make_unique<RunningClient>(QStringList{QStringLiteral("TORVEXclient_check")});
    };
    observer.onEventLoopStarting = [&](Client09::ClientCore&) {
        coreBuilt = true;
        quitSoon();
    };

    QCOMPARE(ClientRunTest::runClient(arguments), 0);
    QVERIFY(running);
    QCOMPARE(running->received(), sent);
    running.reset();
    QVERIFY(!coreBuilt);
    verifyEverythingReleased();
    cleanup();
}

void tst_RunClient::ctrlQKeepsThePlaceForTheNextStart()
{
    init();
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        Client09::ClientWindow* window = core.window();
        window->move(150, 120);
        window->resize(900, 650);
        window->activateWindow();
        QTimer::singleShot(0, window, [window] {
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        });
        QTimer::singleShot(30000, QCoreApplication::instance(), &QCoreApplication::quit);
    };
    QCOMPARE(ClientRunTest::runClient(), 0);
    QSettings settings(QStringLiteral("Korvane"), QStringLiteral("TorvexClient"));
    QCOMPARE(settings.value(QStringLiteral("Workspace/WindowPosition")).toPoint(), QPoint(150, 120));
    QCOMPARE(settings.value(QStringLiteral("Workspace/WindowSize")).toSize(), QSize(900, 650));

    init();
    QPoint position;
    QSize size;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        position = core.window()->pos();
        size = core.window()->size();
        quitSoon();
    };
    QCOMPARE(ClientRunTest::runClient(), 0);
    QCOMPARE(position, QPoint(150, 120));
    QCOMPARE(size, QSize(900, 650));
}

void tst_RunClient::closingTheWindowKeepsTheClientInTheTray()
{
    init();
    bool closed = false;
    bool runningAfterClose = false;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        Client09::ClientWindow* window = core.window();
        QTimer::singleShot(0, window, [&closed, window] { closed = window->close(); });
        // Still running a while later; the tray's Quit ends the client.
        QTimer::singleShot(500, window, [&runningAfterClose] {
            runningAfterClose = true;
            for (QAction* action : Client09::SystemTray::instance()->contextMenu()->actions()) {
                if (action->text() == QLatin1String("&Quit"))
                    action->trigger();
            }
        });
        QTimer::singleShot(30000, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
    };
    QCOMPARE(ClientRunTest::runClient(), 0);
    QVERIFY(closed);
    QVERIFY(runningAfterClose);
    QVERIFY(!Client09::SystemTray::instance());
}

void tst_RunClient::editorDialogsAreRegisteredBeforeTheRootObject()
{
    init();
    GuiLib::EditorDialogRegistry::instance() = {};
    bool registered = false;
    RunObserver observer;
    observer.onApplicationBuilt = [&](Client09::Application&) {
        const auto& registry = GuiLib::EditorDialogRegistry::instance();
        registered = !registry.variablesTextDialog.isEmpty() && !registry.ftpBrowseDialog.isEmpty();
    };
    observer.onEventLoopStarting = [&](Client09::ClientCore&) { quitSoon(); };
    QCOMPARE(ClientRunTest::runClient(QStringList()), 0);
    QVERIFY(registered);
    verifyEverythingReleased();
}

// One client was killed mid-download with a copy being edited; another still runs. By the time the
// window shows, the killed client's folder holds only the edit, and the running one's is whole.
void tst_RunClient::startClearsWhatEndedClientsLeftInTheirTemporaryFolders()
{
    init();
    constexpr int kHolderWaitMs = 30000;
    QProcess killed;
    const QString killedRoot = TempFolderHolders::start(killed, kHolderWaitMs);
    QVERIFY(!killedRoot.isEmpty());
    const QString edited = TempFolderHolders::editedIn(killedRoot);
    killed.kill();
    QVERIFY(killed.waitForFinished(kHolderWaitMs));
    QProcess running;
    const QString runningRoot = TempFolderHolders::start(running, kHolderWaitMs);
    QVERIFY(!runningRoot.isEmpty());
    const QStringList runningBefore = TempFolderHolders::entriesOf(runningRoot);

    QStringList killedAtStart;
    QStringList runningAtStart;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore&) {
        killedAtStart = TempFolderHolders::entriesOf(killedRoot);
        runningAtStart = TempFolderHolders::entriesOf(runningRoot);
        quitSoon();
    };
    QCOMPARE(ClientRunTest::runClient(), 0);

    QCOMPARE(killedAtStart, (QStringList {edited, edited + QStringLiteral(".kept")}));
    QCOMPARE(runningAtStart, runningBefore);
    QVERIFY(TempFolderHolders::quit(running, kHolderWaitMs));
    cleanup();
}

// Raised in the settings file by hand, the bounds hold from the start on; a value that is not a whole
// number of seconds is left out.
void tst_RunClient::serverBoundsAreReadFromTheSettings()
{
    init();
    {
        QSettings settings(QStringLiteral("Korvane"), QStringLiteral("TorvexClient"));
        settings.setValue(QStringLiteral("Network/NotRespondingSeconds"), 45);
        settings.setValue(QStringLiteral("Network/ConnectTimeoutSeconds"), 6);
        settings.setValue(QStringLiteral("Network/ProbeIntervalSeconds"), QStringLiteral("often"));
    }
    ClientLib09::ConnectionTimings atStart;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore&) {
        atStart = ClientLib09::ConnectionTimings::current();
        quitSoon();
    };
    QCOMPARE(ClientRunTest::runClient(), 0);
    const ClientLib09::ConnectionTimings defaults;
    QCOMPARE(atStart.notRespondingSeconds, 45);
    QCOMPARE(atStart.connectTimeoutSeconds, 6);
    QCOMPARE(atStart.probeIntervalMs, defaults.probeIntervalMs);
    ClientLib09::ConnectionTimings::setCurrent(defaults);
    QSettings(QStringLiteral("Korvane"), QStringLiteral("TorvexClient")).remove(QStringLiteral("Network"));
}

QTEST_APPLESS_MAIN(tst_RunClient)
#include "tst_RunClient.moc"
