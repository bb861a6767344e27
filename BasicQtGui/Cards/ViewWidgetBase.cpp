/*
 * Holds the geometry, visibility and mouse state that painted elements share, with plain defaults
 * for the virtual methods. Mouse positions are truncated to whole pixels, tested against the
 * floating-point rectangle, and turned into hover and pressed flags. Setters only store values;
 * none of them repaints the host.
 */
#include "BasicQtGui/Cards/ViewWidgetBase.h"

#include <QMouseEvent>
#include <QRect>

ViewWidgetBase::ViewWidgetBase(QWidget* host, float width, float height)
    : m_width(width)
    , m_height(height)
    , m_host(host)
{
}

ViewWidgetBase::~ViewWidgetBase() = default;

void ViewWidgetBase::setSizeMode(int mode)
{
    m_sizeMode = mode;
}

void ViewWidgetBase::setSize(float width, float height)
{
    m_width = width;
    m_height = height;
}

void ViewWidgetBase::setWidth(float width)
{
    m_width = width;
}

void ViewWidgetBase::setHeight(float height)
{
    m_height = height;
}

QSize ViewWidgetBase::size() const
{
    return QSize(int(m_width), int(m_height));
}

void ViewWidgetBase::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

bool ViewWidgetBase::placeRelativeTo(const ViewWidgetBase* other, int dx, int dy)
{
    if (!other)
        return false;
    // The position is written straight to the fields, so an override of setPosition does not run,
    // while overrides of setWidth and setHeight do.
    m_x = other->m_x + float(dx);
    m_y = other->m_y + float(dy);
    if (!m_keepOwnSize) {
        setWidth(other->m_width);
        setHeight(other->m_height);
    }
    return true;
}

void ViewWidgetBase::setVisible(bool visible)
{
    m_visible = visible;
}

bool ViewWidgetBase::isVisible() const
{
    return m_visible;
}

bool ViewWidgetBase::setHighlightTerms(const QStringList*)
{
    return false;
}

void ViewWidgetBase::setContinuation(ViewWidgetBase*)
{
}

bool ViewWidgetBase::updateHover(QMouseEvent* event)
{
    if (!event)
        return false;
    if (contains(eventPoint(event))) {
        const bool changed = !m_hovered;
        m_hovered = true;
        if (m_pressArmed)
            m_pressedLook = true;
        // Reports the hover change alone; the pressed look may have been switched on without it.
        return changed;
    }
    m_pressedLook = false;
    const bool changed = m_hovered;
    m_hovered = false;
    return changed;
}

bool ViewWidgetBase::testContent() const
{
    return false;
}

bool ViewWidgetBase::isEnabled() const
{
    return m_enabled;
}

bool ViewWidgetBase::contains(const QPoint& point) const
{
    const float px = float(point.x());
    const float py = float(point.y());
    // With x 10 and width 20, whole pixels 11 to 29 are inside, 10 and 30 are not.
    return m_x < px && px < m_x + m_width && m_y < py && py < m_y + m_height;
}

QRect ViewWidgetBase::rect() const
{
    return QRect(int(m_x), int(m_y), int(m_width), int(m_height));
}

QPoint ViewWidgetBase::eventPoint(const QMouseEvent* event)
{
    const QPointF position = event->position();
    return QPoint(int(position.x()), int(position.y()));
}
