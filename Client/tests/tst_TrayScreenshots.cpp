// The tray's menu as X draws it under the client's style sheet, with two alert jobs, the top one's
// submenu and its routes open, for people to look at.
#include "ClientCoreFixture.h"
#include "ProcessingTestSupport.h"
#include "TrayTestSupport.h"

#include "Client/Shell/Messanger.h"
#include "Client/Tray/ActionSubmenu.h"
#include "Client/Tray/SystemTray.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

class tst_TrayScreenshots : public QObject
{
    Q_OBJECT

private:
    TrayTest::TrayFakes m_fakes;
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GuiTest::useFixedFont();
        QApplication::setAttribute(Qt::AA_DontShowIconsInMenus);
        GuiLib::loadApplicationStyleSheet(qApp);
        m_fixture = std::make_unique<ClientCoreTest::Fixture>();
        ClientCoreTest::clearSettings();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void menuWithTwoAlertJobs();
};

void tst_TrayScreenshots::menuWithTwoAlertJobs()
{
    m_fixture->start();
    const ulong id = m_fixture->engine()->addServer(QStringLiteral("Main")).id();
    using ProcessingTest::alertJob;
    JobInfo09 routed = ProcessingTest::jobRecord(
        alertJob(QStringLiteral("J1"), {QStringLiteral("Approved"), QStringLiteral("Rejected")}, false), id);
    routed.name = QStringLiteral("Brochure Q&A.pdf");
    JobInfo09 withMetadata = ProcessingTest::jobRecord(
        alertJob(QStringLiteral("J2"), {QStringLiteral("Approved")}, false, ProcessingTest::customerMetadata("ACME")), id);
    withMetadata.name = QStringLiteral("Catalogue 2026.pdf");
    QList<JobInfo09> jobs {withMetadata, routed};
    emit Client09::Messanger::instance()->alertJobsList(&jobs);
    emit Client09::Messanger::instance()->alertJobsNum(2);

    // The last job of the list is on top; its submenu is opened from the keyboard.
    QMenu* menu = Client09::SystemTray::instance()->contextMenu();
    menu->popup(QPoint(80, 60));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    Client09::ActionSubmenu* submenu = Client09::SystemTray::instance()->alertSubmenu(1);
    menu->setActiveAction(submenu->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    QTRY_VERIFY(submenu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(submenu));
    // Its first entry, the routes, opened too.
    QTest::keyClick(submenu, Qt::Key_Right);
    QTRY_VERIFY(submenu->routesMenu()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(submenu->routesMenu()));
    GUITEST_SCREENSHOT(menu, "menu-with-alert-jobs");
    menu->close();
}

QTEST_MAIN(tst_TrayScreenshots)
#include "tst_TrayScreenshots.moc"
