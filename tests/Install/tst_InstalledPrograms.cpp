// The two programs as a user installs them (`cmake --install` into a prefix of their own), with this
// test running from the install's program folder beside the client: the desktop entries validate and
// name the installed programs and icons, the client's pack installer command points into the prefix
// with no environment variable, both programs start there, and the client's Help menu starts the
// installed Kitwrangler with its arguments against the demo catalogue.
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/tests/ClientRunSupport.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "GuiLib/Help/PackInstaller.h"
#include "InstalledProcesses.h"
#include "tests/KitwranglerFixtures/DemoCatalogue.h"
#include "tests/KitwranglerFixtures/HttpFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTimer>

using ClientRunTest::RunObserver;
using ClientRunTest::quitSoon;

namespace {

// The entry's "key=value" lines of its one group.
QMap<QString, QString> desktopEntryValues(const QString& path)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

} // namespace

class tst_InstalledPrograms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void desktopEntriesValidate_data();
    void desktopEntriesValidate();
    void packInstallerCommandPointsIntoThePrefix();
    void installedPackInstallerRegistersTheClient();
    void installedClientStarts();
    void helpStartsTheInstalledPackInstallerOnTheDemoCatalogue();

private:
    QString installed(const QString& path) const { return m_prefix + QLatin1Char('/') + path; }
    QString packInstaller() const { return installed(QStringLiteral("Korvane/Kitwrangler/Kitwrangler")); }

    QString m_prefix;
    QString m_sandbox;
};

void tst_InstalledPrograms::initTestCase()
{
    // As the system names it (the programs' own paths come from the system, links resolved).
    m_prefix = QFileInfo(qEnvironmentVariable("TORVEX_TEST_INSTALL_PREFIX")).canonicalFilePath();
    m_sandbox = qEnvironmentVariable("TORVEX_TEST_SANDBOX");
    QVERIFY(!m_prefix.isEmpty() && !m_sandbox.isEmpty());
    // Before anything starts: what this test starts carries its mark, whoever else runs the programs.
    InstallTest::markStartedProcesses();
    // The programs find each other by where they lie, never through this variable.
    qunsetenv("TORVEX_PROGRAM_FILES");
    // The common folder both programs share: where packs are installed and applications registered.
    QVERIFY(QDir().mkpath(m_sandbox + QStringLiteral("/common")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_sandbox + QStringLiteral("/common")));
}

void tst_InstalledPrograms::desktopEntriesValidate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("program"); // below the prefix
    QTest::newRow("client") << "torvexclient" << "bin/TorvexClient";
    QTest::newRow("pack installer") << "kitwrangler" << "Korvane/Kitwrangler/Kitwrangler";
}

void tst_InstalledPrograms::desktopEntriesValidate()
{
    QFETCH(QString, name);
    QFETCH(QString, program);
    const QString entry = installed(QStringLiteral("share/applications/") + name + QStringLiteral(".desktop"));
    QByteArray complaints;
    QCOMPARE(InstallTest::runToEnd(QStringLiteral(DESKTOP_FILE_VALIDATE), {entry}, &complaints), 0);
    QCOMPARE(QString::fromUtf8(complaints), QString());

    const QMap<QString, QString> values = desktopEntryValues(entry);
    QCOMPARE(values.value(QStringLiteral("Exec")), installed(program));
    QCOMPARE(values.value(QStringLiteral("TryExec")), installed(program));
    QVERIFY(QFileInfo(installed(program)).isExecutable());
    QCOMPARE(values.value(QStringLiteral("Icon")), name);
    // Each icon of the theme at the size its folder names.
    const QDir theme(installed(QStringLiteral("share/icons/hicolor")));
    int icons = 0;
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString icon = theme.filePath(size + QStringLiteral("/apps/") + name + QStringLiteral(".png"));
        if (!QFileInfo::exists(icon))
            continue;
        const QImage image(icon);
        QCOMPARE(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), size);
        ++icons;
    }
    QVERIFY(icons > 0);
}

void tst_InstalledPrograms::packInstallerCommandPointsIntoThePrefix()
{
    const GuiLib::PackInstallerCommand command =
        GuiLib::packInstallerCommand(3, QStringLiteral("enUS"), QStringLiteral("Language"));
    QCOMPARE(command.program, packInstaller());
    QVERIFY(QFileInfo(command.program).isExecutable());
}

void tst_InstalledPrograms::installedPackInstallerRegistersTheClient()
{
    const QString manifest = m_sandbox + QStringLiteral("/TorvexClient10.man");
    QFile file(manifest);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(KitwranglerFixtures::DemoClientApplication().xml());
    file.close();
    const QString log = m_sandbox + QStringLiteral("/register.log");
    QCOMPARE(InstallTest::runToEnd(packInstaller(), {QStringLiteral("--silent"), QStringLiteral("--log=") + log,
                                           QStringLiteral("--upgradeto=") + manifest}),
        0);
    const QDir registered(m_sandbox + QStringLiteral("/common/Korvane/Applications/Installed"));
    QCOMPARE(registered.entryList({QStringLiteral("*.man")}, QDir::Files).size(), 1);
}

void tst_InstalledPrograms::installedClientStarts()
{
    // The installed program, started while a client runs, hands over to it and ends.
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
    int exitCode = -1;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        auto* later = new QProcess(core.window());
        later->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(later, &QProcess::finished, core.window(), [&exitCode](int code, QProcess::ExitStatus status) {
            exitCode = status == QProcess::NormalExit ? code : -1;
            quitSoon();
        });
        later->start(installed(QStringLiteral("bin/TorvexClient")), QStringList());
        QTimer::singleShot(120000, QCoreApplication::instance(), &QCoreApplication::quit);
    };
    QCOMPARE(ClientRunTest::runClient(), 0);
    ClientLib09::ServerProxy::destroyInstance();
    QCOMPARE(exitCode, 0);
}

void tst_InstalledPrograms::helpStartsTheInstalledPackInstallerOnTheDemoCatalogue()
{
    // The same installed pack installer run by someone else (another test, the user) in a scope of its
    // own: the test neither counts it nor stops it.
    const QString otherScope = m_sandbox + QStringLiteral("/other-run");
    QVERIFY(QDir().mkpath(otherScope + QStringLiteral("/config")) && QDir().mkpath(otherScope + QStringLiteral("/data")));
    QProcessEnvironment otherEnvironment = InstallTest::environmentOfAnotherRun();
    otherEnvironment.insert(QStringLiteral("HOME"), otherScope);
    otherEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), otherScope + QStringLiteral("/config"));
    otherEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), otherScope + QStringLiteral("/data"));
    QProcess otherRun;
    otherRun.setProcessEnvironment(otherEnvironment);
    otherRun.setProcessChannelMode(QProcess::ForwardedChannels);
    otherRun.start(packInstaller(), QStringList());
    QVERIFY2(otherRun.waitForStarted(30000), qPrintable(otherRun.errorString()));
    const auto stopOtherRun = qScopeGuard([&otherRun] {
        otherRun.terminate();
        if (!otherRun.waitForFinished(30000)) {
            otherRun.kill();
            otherRun.waitForFinished(30000);
        }
    });

    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
    QString catalogueError;
    bool actionFound = false;
    QVector<InstallTest::RunningProgram> started;
    bool listsFetched = false;
    bool stopped = true;
    RunObserver observer;
    observer.onEventLoopStarting = [&](Client09::ClientCore& core) {
        KitwranglerFixtures::HttpFixture catalogue;
        const QString served = m_sandbox + QStringLiteral("/catalogue");
        if (!QDir().mkpath(served) || !catalogue.start(served)
            || !KitwranglerFixtures::WriteDemoCatalogue(served, catalogue.url(QString()))) {
            catalogueError = catalogue.errorString() + QStringLiteral(" (or the catalogue was not written)");
            quitSoon();
            return;
        }
        // Kitwrangler's settings, as scripts/run writes them for its demo scope.
        QSettings settings(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Korvane/Kitwran.conf"),
            QSettings::IniFormat);
        settings.setValue(QStringLiteral("PackServerAddress"), catalogue.url(QStringLiteral("/")));
        settings.setValue(QStringLiteral("CommunitySiteAddress"), catalogue.url(QStringLiteral("/community")));
        settings.sync();

        for (QAction* action : core.window()->findChildren<QAction*>()) {
            if (action->text() == QLatin1String("Mana&ge languages...")) {
                actionFound = true;
                action->trigger();
                break;
            }
        }
        const bool packInstallerRuns = QTest::qWaitFor(
            [&] { return !(started = InstallTest::processesStartedHere(packInstaller())).isEmpty(); }, 60000);
        listsFetched = packInstallerRuns && QTest::qWaitFor(
            [&] {
                return catalogue.requestCount(QStringLiteral("/scripts/getPackInfo")) > 0
                    && catalogue.requestCount(QStringLiteral("/scripts/getAppsInfo")) > 0;
            },
            60000);
        for (const InstallTest::RunningProgram& program : std::as_const(started))
            stopped = InstallTest::stopProcess(program.pid) && stopped;
        quitSoon();
    };
    QCOMPARE(ClientRunTest::runClient(), 0);
    ClientLib09::ServerProxy::destroyInstance();

    QVERIFY2(catalogueError.isEmpty(), qPrintable(catalogueError));
    QVERIFY(actionFound);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().arguments, QStringList({QStringLiteral("--app=TorvexClient"), QStringLiteral("--appversion=10"),
                                            QStringLiteral("--lang=enUS"), QStringLiteral("--showonly=Language")}));
    QVERIFY(listsFetched);
    QVERIFY(stopped);
    QCOMPARE(otherRun.state(), QProcess::Running);
}

QTEST_APPLESS_MAIN(tst_InstalledPrograms)
#include "tst_InstalledPrograms.moc"
