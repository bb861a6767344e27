#include "BasicQtGui/Cards/ViewPixmap.h"

#include <QPainter>

ViewPixmap::ViewPixmap(QWidget* host)
    : ViewWidgetBase(host, 2, 2)
{
}

bool ViewPixmap::testContent() const
{
    return !m_picture.isNull();
}

void ViewPixmap::setPixmap(const QPixmap& picture)
{
    m_picture = picture;
}

QRect ViewPixmap::pictureRect() const
{
    if (m_picture.isNull() || !hasArea())
        return QRect();
    float pictureWidth = float(m_picture.width());
    float pictureHeight = float(m_picture.height());
    if (width() < pictureWidth) {
        pictureHeight = float(int(width() / pictureWidth * pictureHeight));
        pictureWidth = width();
    }
    if (height() < pictureHeight) {
        pictureWidth = float(int(height() / pictureHeight * pictureWidth));
        pictureHeight = height();
    }
    const int left = int(x() + (width() - pictureWidth) / 2);
    const int top = int(y() + (height() - pictureHeight) / 2);
    return QRect(left, top, int(pictureWidth), int(pictureHeight));
}

void ViewPixmap::paint(QPainter* painter)
{
    if (!painter || !isVisible())
        return;
    const QRect area = pictureRect();
    if (area.isNull())
        return;
    if (!m_shadow) {
        painter->drawPixmap(area, m_picture);
        return;
    }
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(48, 48, 48, 96), 3));
    painter->drawRect(QRect(QPoint(area.left() + 4, area.top() + 4), area.bottomRight()));
    const QRect moved = area.translated(-1, -1);
    painter->drawPixmap(moved, m_picture);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QColor(1, 1, 1, 160), 1));
    painter->drawRect(moved.adjusted(0, 0, -1, -1));
    painter->restore();
}
