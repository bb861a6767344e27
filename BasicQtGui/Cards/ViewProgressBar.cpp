/*
 * Turns a percentage or a fraction into a share of filled cells and a caption. Both setters store
 * the fraction and its text together, and painting derives the cells from the current width.
 * Neither setter requests a repaint.
 */
#include "BasicQtGui/Cards/ViewProgressBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

ViewProgressBar::ViewProgressBar(QWidget* host)
    : ViewWidgetBase(host, 120, 20)
{
    value(0.0f);
}

void ViewProgressBar::value(int percent)
{
    m_fraction = float(percent) / 100.0f;
    m_text = QString::number(percent) + QLatin1Char('%');
}

// The argument's type selects the scale: value(1) means 1%, value(1.0f) means full.
void ViewProgressBar::value(float fraction)
{
    m_fraction = qBound(0.0f, fraction, 1.0f);
    m_text = QString::number(int(m_fraction * 100)) + QLatin1Char('%');
}

int ViewProgressBar::cellCount() const
{
    return qMax(0, int((width() - 20) / 10));
}

void ViewProgressBar::paint(QPainter* painter)
{
    if (!painter || !isVisible() || !hasArea())
        return;
    const int cells = cellCount();
    const QBrush oldBrush = painter->brush();
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(QPoint(int(x()), int(y())), QPoint(int(x() + float(cells * 10 + 1)), int(y() + height() - 1))));
    painter->setBrush(oldBrush);
    if (m_fraction < 0 || m_fraction > 1)
        return;
    // Truncated, so a cell fills only once fully reached: a 120-pixel bar has 10 cells, and 0.55
    // fills 5.
    const int filled = int(float(cells) * m_fraction);
    const QBrush highlight = QGuiApplication::palette().brush(QPalette::Active, QPalette::Highlight);
    for (int cell = 0; cell < filled; ++cell)
        painter->fillRect(QRect(int(x() + float(2 + 10 * cell)), int(y() + 2), 8, int(height() - 3)), highlight);
    painter->drawText(QPointF(x() + float(cells * 10 + 7), y() + 0.7f * height()), m_text);
}
