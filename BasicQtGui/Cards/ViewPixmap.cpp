/*
 * Fits a picture into its element's box and paints it there. Painting asks for the centred target
 * rectangle first, then either blits the picture directly or goes through the paint cache, whose
 * callback composes the scaled and shadowed version. The stored picture, the box and the two flags
 * are read afresh on each paint, so setters only need to store their value.
 */
#include "BasicQtGui/Cards/ViewPixmap.h"

#include "BasicQtGui/Cards/CardPaintCache.h"

#include <QPainter>

namespace {

// How far the shadow frame reaches beyond the picture rectangle: the dark frame one pixel up and
// left, the grey outline's 3-pixel pen past the right and bottom edges.
constexpr int kShadowMargin = 2;

} // namespace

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
    // The early return also keeps the divisions below away from a zero picture extent.
    if (m_picture.isNull() || !hasArea())
        return QRect();
    float pictureWidth = float(m_picture.width());
    float pictureHeight = float(m_picture.height());
    // Growth needs both extents smaller than the box, and the smaller ratio wins: 50x20 in a
    // 100x100 box scales by 2 to 100x40.
    if (m_fillsBox && pictureWidth < width() && pictureHeight < height()) {
        const float scale = qMin(width() / pictureWidth, height() / pictureHeight);
        pictureWidth = float(int(pictureWidth * scale));
        pictureHeight = float(int(pictureHeight * scale));
    }
    // The two reductions run in turn, the second on the result of the first. A 200x200 picture in
    // a 100x50 box becomes 100x100 here, then 50x50 below, and is centred 25 pixels in from the
    // left.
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
    if (!m_shadow && area.size() == m_picture.size())
        painter->drawPixmap(area.topLeft(), m_picture);
    else
        paintComposed(painter, area);
}

void ViewPixmap::paintComposed(QPainter* painter, const QRect& area) const
{
    // The key must name everything that alters the composed pixels. Position is left out, so the
    // same picture at another place has the same key.
    const QString key = QStringLiteral("ViewPixmap:%1:%2x%3:%4")
                            .arg(m_picture.cacheKey())
                            .arg(area.width())
                            .arg(area.height())
                            .arg(m_shadow ? 1 : 0);
    const QRect bounds = area.adjusted(-kShadowMargin, -kShadowMargin, kShadowMargin, kShadowMargin);
    CardPaintCache::draw(painter, key, bounds, [&](QPainter* layer) { compose(layer, area); });
}

// The picture scaled into `area`, with the shadow frame when asked for.
void ViewPixmap::compose(QPainter* painter, const QRect& area) const
{
    if (!m_shadow) {
        painter->drawPixmap(area, m_picture);
        return;
    }
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QColor(48, 48, 48, 96), 3));
    // Drawn before the picture, which then covers the outline's inner part and leaves it showing
    // at the lower right.
    painter->drawRect(QRect(QPoint(area.left() + 4, area.top() + 4), area.bottomRight()));
    const QRect moved = area.translated(-1, -1);
    // Once per size (the result is cached): scaled smoothly, an enlarged thumbnail shows no blocks.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(moved, m_picture);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QColor(1, 1, 1, 160), 1));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so shrinking by
    // one keeps the frame on the picture's outermost pixels.
    painter->drawRect(moved.adjusted(0, 0, -1, -1));
    painter->restore();
}
