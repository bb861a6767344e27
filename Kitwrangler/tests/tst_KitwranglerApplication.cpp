// The application object: its identity, its start-up, window mode, and files the system asks it to
// open. The test runs inside a KitwranglerApplication (its own main below), as the program does.
#include "KitwranglerTestSupport.h"
#include "MainWindowTestSupport.h"

#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Startup/KitwranglerApplication.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/KitwranglerMain.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QFileOpenEvent>

#include <stdexcept>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using KitwranglerFixtures::PackBlueprint;

class tst_KitwranglerApplication : public QObject
{
    Q_OBJECT

public:
    explicit tst_KitwranglerApplication(Korvane::KitwranglerApplication& application)
        : m_application(application)
    {
    }

private slots:
    void initTestCase();

    void identityAndStartUp();
    void windowModeRunsUntilTheWindowCloses();
    void fileOpenedBeforeTheRunIsInstalled();
    void runThatThrowsIsLoggedAndEnds();

private:
    Korvane::KitwranglerApplication& m_application;
    QTemporaryDir m_scratch;
};

void tst_KitwranglerApplication::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    KitwranglerTests::UseCommonAppDataFolder(m_scratch.filePath(QStringLiteral("common")));
}

void tst_KitwranglerApplication::identityAndStartUp()
{
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Korvane"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kitwran"));
    QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral("korvane.example"));
    QVERIFY(QFileInfo(Korvane::WorkFolder()).isDir());
    QVERIFY(m_application.WindowMode());
    QVERIFY(m_application.QueuedPacks().isEmpty());
}

void tst_KitwranglerApplication::windowModeRunsUntilTheWindowCloses()
{
    KitwranglerTests::PackWebSite site;
    QVERIFY2(site.start(), qPrintable(site.errorString()));
    site.listApplications({});
    site.publishPacks({});
    Korvane::CurrentRunOptions().showOnly = QStringLiteral("Language");

    // The user closes the window once it shows and no download holds it.
    QString title;
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, this, [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            auto* main = qobject_cast<Korvane::KitwranglerMain*>(window);
            if (main && main->isVisible() && !QApplication::activeModalWidget()) {
                title = main->windowTitle();
                main->close();
            }
        }
    });
    user.start();
    QCOMPARE(m_application.Run(), 0);
    QCOMPARE(title, QStringLiteral("Korvane Kit Wrangler"));
    QVERIFY(m_application.WindowMode());
    Korvane::CurrentRunOptions().showOnly.clear();
}

void tst_KitwranglerApplication::fileOpenedBeforeTheRunIsInstalled()
{
    const QString pack = m_scratch.filePath(QStringLiteral("deDE.zelpack"));
    QVERIFY(KitwranglerFixtures::WritePack(
        pack, PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 1)));
    const QString text = m_scratch.filePath(QStringLiteral("notes.txt"));
    QVERIFY(KitwranglerTests::WriteFile(text, "not a pack"));
    QCoreApplication::postEvent(&m_application, new QFileOpenEvent(text));
    QCoreApplication::postEvent(&m_application, new QFileOpenEvent(pack));
    Korvane::CurrentRunOptions().silent = true;

    QCOMPARE(m_application.Run(), 0);
    QVERIFY(!m_application.WindowMode());
    QCOMPARE(m_application.QueuedPacks(), QStringList{pack});
    QCOMPARE(Korvane::InstalledPacks().size(), 1);
}

void tst_KitwranglerApplication::runThatThrowsIsLoggedAndEnds()
{
    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RunCatchingErrors([]() -> int { throw std::runtime_error("no memory left"); }), 0);
    QCOMPARE(capture.messagesAt(3), QStringList{"The run ended by an unexpected error: no memory left"});
    QCOMPARE(Korvane::RunCatchingErrors([]() -> int { throw 42; }), 0);
    QCOMPARE(capture.messagesAt(3).last(), QStringLiteral("The run ended by an unexpected error."));
    QCOMPARE(Korvane::RunCatchingErrors([]() { return 7; }), 7);
}

int main(int argc, char** argv)
{
    Korvane::KitwranglerApplication application(argc, argv);
    tst_KitwranglerApplication test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KitwranglerApplication.moc"
