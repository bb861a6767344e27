#include "GuiLib/Widgets/GeometryHelper.h"

#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QPoint>
#include <QSettings>
#include <QSize>

namespace GuiLib {

namespace {

void keepReadableAndOnScreen(QWidget* window)
{
    // A width kept from before is no reason to cut the title; then no part off the screen.
    ReadableTexts::widenForTitle(window);
    WindowPlacement::keepOnScreen(window);
}

} // namespace

GeometryHelper::GeometryHelper(QWidget* widget, const QString& key, QObject* parent)
    : QObject(parent)
    , m_widget(widget)
    , m_key(key)
{
    Q_ASSERT_X(m_widget, "GeometryHelper", "a window to watch");
    m_widget->installEventFilter(this);
}

GeometryHelper* GeometryHelper::install(QDialog* dialog, const QString& key)
{
    return new GeometryHelper(dialog, key, dialog);
}

void GeometryHelper::restore(QWidget* window, const QByteArray& saved)
{
    window->restoreGeometry(saved);
    keepReadableAndOnScreen(window);
}

void GeometryHelper::restore(QWidget* window, const QPoint& position, const QSize& size)
{
    window->move(position);
    window->resize(size);
    keepReadableAndOnScreen(window);
}

bool GeometryHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    if (event->type() == QEvent::Show) {
        const QSettings settings;
        if (settings.contains(m_key))
            restore(m_widget, settings.value(m_key).toByteArray());
    } else if (event->type() == QEvent::Hide) {
        QSettings().setValue(m_key, m_widget->saveGeometry());
    }
    return false;
}

} // namespace GuiLib
