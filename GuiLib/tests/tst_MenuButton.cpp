// The menu button offscreen: which action it shows, what a click on each part does, the override.
#include "GuiLib/Widgets/MenuButton.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include <functional>

namespace {

// A menu button with three exclusive views, as a pane's view button holds them; `checked` is the
// view that is on (-1: none).
struct ViewButton
{
    // The wanted action is checked before the loop that hands the actions to the button, so
    // `addFacadeAction` meets a group whose state is already settled. The default 1 turns "Large
    // cards" on, the second action, so a button that merely showed its first action would fail the
    // checks.
    explicit ViewButton(int checked = 1)
        : group(&owner)
    {
        const QStyle* style = QApplication::style();
        const QStyle::StandardPixmap icons[] = { QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView,
            QStyle::SP_FileDialogContentsView };
        const char* names[] = { "Small cards", "Large cards", "Table" };
        for (int i = 0; i < 3; ++i) {
            // The group makes the action as its own child. Being exclusive by default, it turns
            // the checked action off when another one is turned on.
            QAction* action = group.addAction(style->standardIcon(icons[i]), QString::fromLatin1(names[i]));
            action->setCheckable(true);
            // The tool tip differs from the text ("Large cards" gives "Show large cards"), so a
            // check can tell which of the two the button took.
            action->setToolTip(QStringLiteral("Show %1").arg(QString::fromLatin1(names[i]).toLower()));
            actions << action;
        }
        if (checked >= 0)
            actions[checked]->setChecked(true);
        for (QAction* action : actions)
            button.addFacadeAction(action);
    }

    // Comes before any mouse event a test sends to the button. It gives false when the window was
    // not exposed in time, so callers wrap it in QVERIFY.
    bool show()
    {
        button.show();
        return QTest::qWaitForWindowExposed(&button);
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // button goes before the actions it shows, and the group, a child of `owner`, goes before its
    // parent and so is not deleted twice.
    QObject owner;
    QActionGroup group;
    QList<QAction*> actions;
    GuiLib::MenuButton button;
};

// The point in the main part of the button, away from its arrow.
QPoint mainPart(const QToolButton& button)
{
    return QPoint(4, button.height() / 2);
}

// Three pixels inside the right edge, where a left-to-right layout puts the arrow: a button 60
// pixels wide gives x = 57.
QPoint arrowPart(const QToolButton& button)
{
    return QPoint(button.width() - 3, button.height() / 2);
}

// Runs `open`, which shows the button's menu modally, and `whileOpen` once the menu is up.
// Returns whether the menu was seen open; closes it if `whileOpen` left it open.
bool withMenuOpen(GuiLib::MenuButton& button, const std::function<void()>& open,
    const std::function<void(QMenu*)>& whileOpen = {})
{
    bool seenOpen = false;
    // The timer is set before `open` runs, because `open` does not return while the menu's own
    // event loop is running; the call fires from inside that loop. It refers to locals of this
    // function, so it has to run before the function returns.
    QTimer::singleShot(0, &button, [&] {
        QMenu* menu = button.menu();
        seenOpen = menu->isVisible();
        if (whileOpen)
            whileOpen(menu);
        // Ends the menu's event loop, which lets `open` return. Hiding a menu that a click has
        // already closed changes nothing.
        menu->hide();
    });
    open();
    return seenOpen;
}

// Each menu entry is a widget action whose default widget is a tool button. An index out of range
// gives null, as `value` then returns a null action, which the cast passes on.
QToolButton* entryButton(QMenu* menu, int index)
{
    auto* entry = qobject_cast<QWidgetAction*>(menu->actions().value(index));
    return entry ? qobject_cast<QToolButton*>(entry->defaultWidget()) : nullptr;
}

} // namespace

// No state is shared between the tests: each builds its own button and actions, and those that
// send mouse events also show the button first.
class tst_MenuButton : public QObject
{
    Q_OBJECT

private slots:
    void showsTheActionThatIsOn();
    void clickOnTheShownCheckedActionOpensTheMenu();
    void choosingAnotherActionInTheMenuShowsIt();
    void overrideTextStaysWhateverActionIsOn();
    void uncheckableShownActionTriggersOnEveryClickOfTheMainPart();
    void firstAddedIsShownWhileNoneIsOn();
};

void tst_MenuButton::showsTheActionThatIsOn()
{
    ViewButton views;
    GuiLib::MenuButton& button = views.button;
    // A null action is ignored: the lists compared below still hold just the three views.
    button.addFacadeAction(nullptr);

    QCOMPARE(button.currentAction(), views.actions[1]);
    QCOMPARE(button.text(), QStringLiteral("Large cards"));
    QCOMPARE(button.toolTip(), QStringLiteral("Show large cards"));
    // QIcon has no comparison of its own; equal cache keys mean that both refer to the same icon
    // data.
    QCOMPARE(button.icon().cacheKey(), views.actions[1]->icon().cacheKey());
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(button.facadeActions(), views.actions);
    QCOMPARE(button.menu()->actions().size(), 3);
    for (int i = 0; i < 3; ++i) {
        QToolButton* entry = entryButton(button.menu(), i);
        QVERIFY(entry);
        QCOMPARE(entry->defaultAction(), views.actions[i]);
        QCOMPARE(entry->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QCOMPARE(button.menu()->actions()[i]->text(), views.actions[i]->text());
    }
}

// Triggering the checked action of an exclusive group leaves it checked but still emits
// `triggered`. The checked state alone would therefore not show that the click went to the menu,
// so the signal is counted too.
void tst_MenuButton::clickOnTheShownCheckedActionOpensTheMenu()
{
    ViewButton views;
    GuiLib::MenuButton& button = views.button;
    QVERIFY(views.show());
    QSignalSpy triggered(views.actions[1], &QAction::triggered);

    QVERIFY(withMenuOpen(button, [&] { QTest::mouseClick(&button, Qt::LeftButton, {}, mainPart(button)); }));
    QCOMPARE(triggered.count(), 0);
    QVERIFY(views.actions[1]->isChecked());
}

void tst_MenuButton::choosingAnotherActionInTheMenuShowsIt()
{
    ViewButton views;
    GuiLib::MenuButton& button = views.button;
    QVERIFY(views.show());
    QSignalSpy triggered(views.actions[2], &QAction::triggered);

    bool closedByChoice = false;
    QList<int> entryWidths;
    withMenuOpen(button, [&] { QTest::mouseClick(&button, Qt::LeftButton, {}, mainPart(button)); },
        [&](QMenu* menu) {
            // Measured while the menu is open, when its layout has given the entries their final
            // widths.
            for (int i = 0; i < 3; ++i)
                entryWidths << entryButton(menu, i)->width();
            QTest::mouseClick(entryButton(menu, 2), Qt::LeftButton);
            // Read right after the click, before `withMenuOpen` hides the menu itself; later it
            // would look closed in any case.
            closedByChoice = !menu->isVisible();
        });

    QVERIFY(closedByChoice);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(views.actions[2]->isChecked());
    QVERIFY(!views.actions[1]->isChecked());
    QCOMPARE(button.currentAction(), views.actions[2]);
    QCOMPARE(button.text(), QStringLiteral("Table"));
    // The entries fill the menu's width, whatever their texts.
    QCOMPARE(entryWidths.count(entryWidths.first()), 3);
}

void tst_MenuButton::overrideTextStaysWhateverActionIsOn()
{
    // Set before any action is added: the first action added comes with it.
    GuiLib::MenuButton overridden;
    overridden.setOverrideText(QStringLiteral("Workspace"));
    QAction view(QStringLiteral("Large cards"));
    overridden.addFacadeAction(&view);
    QCOMPARE(overridden.text(), QStringLiteral("Workspace"));

    ViewButton views;
    GuiLib::MenuButton& button = views.button;
    button.setOverrideText(QStringLiteral("Workspace"));
    QCOMPARE(button.text(), QStringLiteral("Workspace"));
    QCOMPARE(button.toolTip(), QStringLiteral("Show large cards"));

    // Turns "Small cards" on and, through the group, "Large cards" off. The tool tip and the icon
    // follow the new action while the text keeps the override.
    views.actions[0]->trigger();
    QCOMPARE(button.currentAction(), views.actions[0]);
    QCOMPARE(button.text(), QStringLiteral("Workspace"));
    QCOMPARE(button.toolTip(), QStringLiteral("Show small cards"));
    QCOMPARE(button.icon().cacheKey(), views.actions[0]->icon().cacheKey());

    button.setOverrideText(QStringLiteral("Workspace"), QStringLiteral("Choose the view"));
    QCOMPARE(button.toolTip(), QStringLiteral("Choose the view"));

    // A null text ends the override of the tool tip as well: "Choose the view" gives way to the
    // action's own.
    button.setOverrideText(QString());
    QCOMPARE(button.text(), QStringLiteral("Small cards"));
    QCOMPARE(button.toolTip(), QStringLiteral("Show small cards"));
}

void tst_MenuButton::uncheckableShownActionTriggersOnEveryClickOfTheMainPart()
{
    QAction refresh(QStringLiteral("Refresh"));
    GuiLib::MenuButton button;
    // `refresh` is not checkable, so it has no "on" state that would send a click to the menu. It
    // is declared before the button and so outlives it.
    button.addFacadeAction(&refresh);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy triggered(&refresh, &QAction::triggered);

    QTest::mouseClick(&button, Qt::LeftButton, {}, mainPart(button));
    QTest::mouseClick(&button, Qt::LeftButton, {}, mainPart(button));
    QCOMPARE(triggered.count(), 2);
    QVERIFY(!button.menu()->isVisible());

    // The arrow part opens the menu and triggers nothing.
    QVERIFY(withMenuOpen(button, [&] { QTest::mousePress(&button, Qt::LeftButton, {}, arrowPart(button)); }));
    // The press returned only once the menu was closed, so the release is sent afterwards to
    // complete the click. The count must stay at 2 after it.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, arrowPart(button));
    QCOMPARE(triggered.count(), 2);
}

void tst_MenuButton::firstAddedIsShownWhileNoneIsOn()
{
    // With no action on, the button falls back to the first one added, here "Small cards".
    ViewButton views(-1);
    GuiLib::MenuButton& button = views.button;
    QCOMPARE(button.currentAction(), views.actions[0]);

    // A click on an unchecked shown action triggers it, which turns it on.
    button.click();
    QVERIFY(views.actions[0]->isChecked());
    QCOMPARE(button.currentAction(), views.actions[0]);

    // Turning another on shows it.
    views.actions[2]->setChecked(true);
    QCOMPARE(button.text(), QStringLiteral("Table"));
}

// Creates the QApplication before the first test runs; `ViewButton` needs it for the style's
// icons.
QTEST_MAIN(tst_MenuButton)
#include "tst_MenuButton.moc"
