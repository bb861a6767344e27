#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// Checks the screenshot wiring on the virtual X server: a grab shows the window and a popup over it.
class tst_GuiTestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void grabShowsWindowAndOpenMenu();
};

void tst_GuiTestScreenshots::grabShowsWindowAndOpenMenu()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Screenshot bench"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&File"));
    menu->addAction(QStringLiteral("Open a rather long entry"));
    menu->addAction(QStringLiteral("Quit"));
    window.resize(300, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menu->popup(window.mapToGlobal(QPoint(10, 60)));

    GUITEST_SCREENSHOT(&window, QStringLiteral("menu-open"));
    const QImage shot(GuiTest::screenshotFolder() + QStringLiteral("/tst_GuiTestScreenshots-menu-open.png"));
    QVERIFY(!shot.isNull());
    // The grab reaches down to the popup's last entry.
    QVERIFY(shot.height() >= menu->geometry().bottom() - window.frameGeometry().top());
}

QTEST_MAIN(tst_GuiTestScreenshots)
#include "tst_GuiTestScreenshots.moc"
