/*
 * Composes a picture once into a pixmap sized for the device's pixel ratio, then draws that pixmap
 * on later calls while the cache holds it.
 */
#include "BasicQtGui/Cards/CardPaintCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace CardPaintCache {

void draw(QPainter* painter, const QString& key, const QRect& bounds, const std::function<void(QPainter*)>& paint)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString layerKey = key + QLatin1Char('@') + QString::number(ratio);
    QPixmap layer;
    if (!QPixmapCache::find(layerKey, &layer)) {
        layer = QPixmap(bounds.size() * ratio);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        QPainter layerPainter(&layer);
        layerPainter.translate(-bounds.topLeft());
        paint(&layerPainter);
        layerPainter.end();
        // A refused insert makes `paint` run a second time, now on the caller's painter, so it
        // must be repeatable and may leave that painter's pen, brush and hints changed.
        if (!QPixmapCache::insert(layerKey, layer)) {
            paint(painter);
            return;
        }
    }
    painter->drawPixmap(bounds.topLeft(), layer);
}

} // namespace CardPaintCache
