#include "GuiLib/Widgets/MenuButton.h"

#include <QMenu>
#include <QWidgetAction>

namespace GuiLib {

MenuButton::MenuButton(QWidget* parent)
    : QToolButton(parent)
    , m_facadeAction(new QAction(this))
{
    setDefaultAction(m_facadeAction);
    connect(m_facadeAction, &QAction::triggered, this, &MenuButton::processFacadeAction);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setPopupMode(QToolButton::MenuButtonPopup);
    setMenu(new QMenu(this));
}

void MenuButton::addFacadeAction(QAction* action)
{
    if (!action)
        return;
    const bool wasEmpty = menu()->isEmpty();
    menu()->addAction(makeMirrorAction(action));
    connect(action, &QAction::toggled, this, &MenuButton::processActionToggle);
    m_facadeActions.append(action);
    if (wasEmpty || action->isChecked())
        updateFacade(action);
}

void MenuButton::setOverrideText(const QString& text, const QString& toolTip)
{
    m_overrideActive = !text.isEmpty();
    if (m_overrideActive) {
        m_overrideText = text;
        m_overrideToolTip = toolTip;
    }
    updateFacade(m_currentAction);
}

void MenuButton::processActionToggle(bool on)
{
    if (auto* action = qobject_cast<QAction*>(sender()); on && action)
        updateFacade(action);
}

void MenuButton::hideMenu()
{
    menu()->hide();
}

void MenuButton::processFacadeAction(bool)
{
    if (!m_currentAction || (m_facadeActions.contains(m_currentAction) && m_currentAction->isChecked()))
        showMenu();
    else
        m_currentAction->activate(QAction::Trigger);
}

void MenuButton::updateFacade(QAction* action)
{
    m_currentAction = action;
    if (!action)
        return;
    m_facadeAction->setText(m_overrideActive ? m_overrideText : action->text());
    m_facadeAction->setIcon(action->icon());
    m_facadeAction->setToolTip(m_overrideActive && !m_overrideToolTip.isEmpty() ? m_overrideToolTip : action->toolTip());
}

QWidgetAction* MenuButton::makeMirrorAction(QAction* action)
{
    auto* entryButton = new QToolButton;
    entryButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    entryButton->setIconSize(iconSize());
    entryButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    entryButton->setDefaultAction(action);
    connect(entryButton, &QToolButton::clicked, this, &MenuButton::hideMenu);

    auto* entry = new QWidgetAction(this);
    entry->setDefaultWidget(entryButton);
    entry->setIcon(action->icon());
    entry->setText(action->text());
    entry->setToolTip(action->toolTip());
    return entry;
}

} // namespace GuiLib
