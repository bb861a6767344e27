#pragma once

#include <QString>

#include <functional>

class QPainter;
class QRect;

namespace CardPaintCache {

// Draws what `paint` draws inside `bounds` (in the painter's coordinates) from a transparent layer
// composed once and kept in the process's QPixmapCache under `key` and the device's pixel ratio.
// Layers only move by whole pixels, so the picture is the one painting directly would give; a
// layer the cache cannot keep is not made, and `paint` draws straight onto the painter.
// Main thread only.
void draw(QPainter* painter, const QString& key, const QRect& bounds, const std::function<void(QPainter*)>& paint);

} // namespace CardPaintCache
