// The shared widgets as X draws them under the client's style sheet, for people to look at.
#include "GuiLib/Widgets/CheckMessageBox.h"
#include "GuiLib/Widgets/MenuButton.h"
#include "GuiLib/StyleSheets/StyleSheetEditor.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolBar>

// Shows shared widgets on a real X display and captures each one as a named picture. The setup
// slot runs first and fixes the platform, the font and the application-wide style sheet that the
// other slots then draw with. Those slots each build their own widgets, show them, wait until the
// window is exposed and only then take the picture, because a window that is not yet exposed may
// have nothing painted. They share no widgets, so they can run singly.
class tst_GuiLibScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void toolsetWithViewMenuButton();
    void checkMessageBoxes();
    void styleEditor();
};

void tst_GuiLibScreenshots::initTestCase()
{
    // Another platform plugin would draw the windows differently. A failure here makes Qt Test
    // skip the picture slots altogether.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    GuiLib::loadApplicationStyleSheet(qApp);
}

void tst_GuiLibScreenshots::toolsetWithViewMenuButton()
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Toolsets"));
    const QStyle* style = QApplication::style();

    QToolBar* views = window.addToolBar(QStringLiteral("View"));
    views->setObjectName(QStringLiteral("ViewToolset"));
    views->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    views->setMovable(false);
    auto* viewButton = new GuiLib::MenuButton;
    viewButton->setObjectName(QStringLiteral("ViewMenuButton"));
    // The group is exclusive by default, so one choice at a time is checked. It is declared after
    // its parent window and therefore destroyed first, which keeps the window from deleting a
    // stack object.
    QActionGroup viewGroup(&window);
    const QList<QPair<QStyle::StandardPixmap, QString>> viewChoices = {
        { QStyle::SP_FileDialogListView, QStringLiteral("Small cards") },
        { QStyle::SP_FileDialogContentsView, QStringLiteral("Large cards") },
        { QStyle::SP_FileDialogDetailedView, QStringLiteral("Table") },
    };
    for (const auto& [icon, text] : viewChoices) {
        QAction* action = viewGroup.addAction(style->standardIcon(icon), text);
        action->setCheckable(true);
    }
    viewGroup.actions().at(1)->setChecked(true);
    for (QAction* action : viewGroup.actions())
        viewButton->addFacadeAction(action);
    viewButton->setOverrideText(QStringLiteral("Workspace"));
    views->addWidget(viewButton);

    QToolBar* jobs = window.addToolBar(QStringLiteral("Jobs"));
    jobs->setObjectName(QStringLiteral("JobsViewToolset"));
    jobs->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    jobs->setMovable(false);
    jobs->addAction(style->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Submit"));
    jobs->addAction(style->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Refresh"));
    jobs->addSeparator();
    QAction* alerts = jobs->addAction(style->standardIcon(QStyle::SP_MessageBoxWarning), QStringLiteral("Alerts"));
    alerts->setCheckable(true);
    alerts->setChecked(true);
    jobs->addAction(style->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Process"));

    auto* central = new QWidget;
    central->setMinimumSize(520, 190);
    window.setCentralWidget(central);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // popup() returns at once, where exec() would block before the picture is taken. The position
    // needs the shown window: the button's lower left corner in global coordinates, so the menu
    // hangs right below it.
    viewButton->menu()->popup(viewButton->mapToGlobal(viewButton->rect().bottomLeft()));
    QVERIFY(QTest::qWaitForWindowExposed(viewButton->menu()));
    GUITEST_SCREENSHOT(&window, QStringLiteral("toolsets-view-menu-open"));
    viewButton->menu()->hide();
}

void tst_GuiLibScreenshots::checkMessageBoxes()
{
    const QString question = QStringLiteral("Apply this decision to all 3 selected jobs?");

    GuiLib::CheckMessageBox twoButtons(QStringLiteral("Processing"), question);
    // show() keeps the slot running, while exec() would wait for somebody to press a button.
    twoButtons.show();
    QVERIFY(QTest::qWaitForWindowExposed(&twoButtons));
    GUITEST_SCREENSHOT(&twoButtons, QStringLiteral("check-message-box-ok-cancel"));
    twoButtons.hide();

    GuiLib::CheckMessageBox threeButtons(QStringLiteral("Processing"), question, nullptr, true);
    threeButtons.show();
    QVERIFY(QTest::qWaitForWindowExposed(&threeButtons));
    GUITEST_SCREENSHOT(&threeButtons, QStringLiteral("check-message-box-yes-no-cancel"));
    threeButtons.hide();
}

void tst_GuiLibScreenshots::styleEditor()
{
    GuiLib::StyleSheetEditor editor;
    // An explicit size keeps the picture's dimensions independent of the editor's size hint.
    editor.resize(560, 380);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    GUITEST_SCREENSHOT(&editor, QStringLiteral("style-editor"));
}

QTEST_MAIN(tst_GuiLibScreenshots)
#include "tst_GuiLibScreenshots.moc"
