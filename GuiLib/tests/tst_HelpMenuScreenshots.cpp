// The Help menu open in a main window's menu bar, for the built-in identity and a partner's, as X
// draws it, for people to look at.
#include "GuiLib/Help/HelpMenuActions.h"

#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

using BrandingTest::ApplicationFolder;
using BrandingTest::ClientIdentity;

// Takes a picture of a main window with its Help menu open, once per client identity. Each test
// sets up an application folder and an identity and hands a picture name to shootOpenMenu, which
// builds the window, opens the menu under its title and takes the shot. The partner's files must
// be written before the identity is created.
class tst_HelpMenuScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void builtInIdentity();
    void partnerIdentity();

private:
    void shootOpenMenu(const QString& name);
};

void tst_HelpMenuScreenshots::initTestCase()
{
    // A failed check here makes QtTest skip the picture tests, so no pictures come from another
    // platform plugin.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus);
    GuiLib::loadApplicationStyleSheet(qApp);
}

void tst_HelpMenuScreenshots::shootOpenMenu(const QString& name)
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TorvexClient"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&View"));
    // QMenuBar::addMenu doesn't take ownership of a menu, so the window is passed as the parent
    // that deletes it.
    auto* help = new GuiLib::HelpMenuActions(3, QStringLiteral("enUS"), &window);
    window.menuBar()->addMenu(help);
    window.setCentralWidget(new QWidget);
    window.resize(420, 380);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Where the menu bar opens it.
    const QRect title = window.menuBar()->actionGeometry(help->menuAction());
    // Unlike exec(), popup() returns at once, so the shot can be taken while the menu is open.
    help->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
    QVERIFY(QTest::qWaitForWindowExposed(help));
    GUITEST_SCREENSHOT(&window, name);
    help->hide();
}

void tst_HelpMenuScreenshots::builtInIdentity()
{
    ApplicationFolder folder;
    ClientIdentity identity;
    shootOpenMenu(QStringLiteral("built-in-help-menu"));
}

void tst_HelpMenuScreenshots::partnerIdentity()
{
    ApplicationFolder folder;
    BrandingTest::writePartnerCustomization(folder);
    ClientIdentity identity;
    shootOpenMenu(QStringLiteral("partner-help-menu"));
}

QTEST_MAIN(tst_HelpMenuScreenshots)
#include "tst_HelpMenuScreenshots.moc"
