/*
 * Skips QMenu's release handler to keep the menu open, and emits triggered() by hand because
 * QAction::toggle() does not.
 */
#include "BasicQtGui/Search/SearchWidgetMenu.h"

#include <QMouseEvent>

SearchWidgetMenu::SearchWidgetMenu(QWidget* parent)
    : QMenu(parent)
{
}

void SearchWidgetMenu::mouseReleaseEvent(QMouseEvent* event)
{
    QAction* action = activeAction();
    if (event->modifiers() == Qt::ControlModifier && action) {
        action->toggle();
        emit triggered(action);
        return;
    }
    QMenu::mouseReleaseEvent(event);
}
