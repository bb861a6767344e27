/*
 * Draws a magnifier from proportions of the button's height and opens the menu on the press
 * itself, not on a completed click. The menu is placed relative to the parent widget, so a button
 * without a parent opens none.
 */
#include "BasicQtGui/Search/SearchButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {

// The point of a circle at `degrees`, counted anticlockwise from three o'clock as on the screen.
QPointF pointOnCircle(const QRectF& circle, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    const qreal radius = circle.width() / 2;
    // Screen y grows downwards, hence the minus: 300 degrees lies at the lower right.
    return circle.center() + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

} // namespace

SearchButton::SearchButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("SearchButton"));
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SearchButton::mousePressEvent(QMouseEvent* event)
{
    if (m_menu && event->button() == Qt::LeftButton && parentWidget()) {
        const QWidget* field = parentWidget();
        // exec() returns only once the menu has closed, so the base class sees the press after
        // that.
        m_menu->exec(field->mapToGlobal(field->rect().bottomLeft() + QPoint(height() / 2, 0)));
        event->accept();
    }
    QAbstractButton::mousePressEvent(event);
}

void SearchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::darkGray, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    const int h = height();
    const int radius = h / 5;
    // At a height of 23 the radius is 4 and the circle fills 8 by 8 pixels from (6, 5).
    const QRectF circle(h / 3 - 1, h / 4, 2 * radius, 2 * radius);
    painter.drawEllipse(circle);

    const QPointF handleStart = pointOnCircle(circle, 300);
    // The handle stops at the button's right edge if h / 7 would take it further.
    const qreal handleLength = qMin<qreal>(h / 7, width() - 1 - handleStart.x());
    painter.drawLine(handleStart, handleStart + QPointF(handleLength, handleLength));

    if (m_menu) {
        const QPointF tip = pointOnCircle(circle, 320) + QPointF(3.5, 0.5);
        const QPointF arrow[3] = { tip, tip + QPointF(4, 0), tip + QPointF(2, 2) };
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::darkGray);
        painter.setBrush(Qt::darkGray);
        painter.drawPolygon(arrow, 3);
    }
}
