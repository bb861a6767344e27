/*
 * Paints and shows a clear button that clears nothing itself: its owner feeds it text changes and
 * connects its click.
 */
#include "BasicQtGui/Search/ClearButton.h"

#include <QPainter>

ClearButton::ClearButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setToolTip(tr("Clear"));
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ClearButton::textChanged(const QString& text)
{
    setVisible(!text.isEmpty());
}

void ClearButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // At 21 pixels square the inset is 4, so the circle is 13 pixels wide and the cross, inset by
    // 8, spans 5.
    const int inset = width() / 5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? palette().color(QPalette::Dark) : palette().color(QPalette::Mid));
    painter.drawEllipse(rect().adjusted(inset, inset, -inset, -inset));

    const QRect cross = rect().adjusted(2 * inset, 2 * inset, -2 * inset, -2 * inset);
    painter.setPen(palette().color(QPalette::Base));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
}
