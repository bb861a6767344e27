#include "GuiLib/Widgets/GeometryHelper.h"

#include "BasicQtGui/Widgets/ReadableTexts.h"

#include <QDialog>
#include <QEvent>
#include <QSettings>

namespace GuiLib {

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

bool GeometryHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    if (event->type() == QEvent::Show) {
        const QSettings settings;
        if (settings.contains(m_key)) {
            m_widget->restoreGeometry(settings.value(m_key).toByteArray());
            // A width kept from before is no reason to cut the title.
            ReadableTexts::widenForTitle(m_widget);
        }
    } else if (event->type() == QEvent::Hide) {
        QSettings().setValue(m_key, m_widget->saveGeometry());
    }
    return false;
}

} // namespace GuiLib
