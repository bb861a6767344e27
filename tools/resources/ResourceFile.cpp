/*
 * Turns drawing functions into PNG files: iconFile wraps the work in a function, which on each
 * call renders the drawing with renderIcon and encodes it with pngBytes.
 */
#include "ResourceFile.h"

#include <QBuffer>

namespace {

constexpr qreal kCanvasUnits = 32.0;

} // namespace

QImage renderIcon(int side, const IconDrawing& draw)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = side / kCanvasUnits;
    painter.scale(scale, scale);
    // At side 16 the scale is 0.5, so this passes 2.0, one output pixel in canvas units.
    Canvas canvas{painter, 1.0 / scale};
    draw(canvas);
    painter.end();
    return image;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named: two of the pictures have resource names without an extension.
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}

ResourceFile iconFile(const QString& path, int side, IconDrawing draw)
{
    return {path, [side, draw] { return pngBytes(renderIcon(side, draw)); }};
}
