/*
 * Turns a double click on an explorer's viewport into a delayed invokeLastEditor signal of its
 * delegate, once the watched widget has proved to be such a viewport.
 */
#include "TorvexSupportCommon/Explorer/MouseClickFilter.h"

#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerDelegate.h"

#include <QEvent>
#include <QTimer>

namespace TorvexSupportCommon {

bool MouseClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* explorer = viewport ? qobject_cast<PropertiesExplorer*>(viewport->parentWidget()) : nullptr;
    auto* delegate = explorer ? qobject_cast<PropertiesExplorerDelegate*>(explorer->itemDelegate()) : nullptr;
    // A null delegate covers a failure of any cast above. Other child widgets of the explorer have
    // the same parent, hence the comparison with its real viewport.
    if (!delegate || !viewport->isEnabled() || explorer->viewport() != viewport)
        return QObject::eventFilter(watched, event);
    // Let the clicks settle first (the second one may open the editor).
    QTimer::singleShot(150, delegate, &PropertiesExplorerDelegate::invokeLastEditor);
    return true;
}

} // namespace TorvexSupportCommon
