#pragma once

#include <QPainter>
#include <QPen>

// Where a picture is drawn: a painter whose coordinates run from 0 to 32 across the square icon
// whatever its pixel size, and the length of one device pixel in those units, so outlines stay
// one pixel wide at 16 and at 64 pixels.
struct Canvas
{
    QPainter& p;
    qreal px;

    // A pen `pixels` device pixels wide, with round ends.
    QPen pen(const QColor& colour, qreal pixels = 1.0) const
    {
        return QPen(colour, px * pixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    // A pen `units` canvas units wide (for strokes that are part of a shape), never thinner than a pixel.
    QPen stroke(const QColor& colour, qreal units) const
    {
        return QPen(colour, qMax(units, px), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    // Outline colour of a filled shape: the fill, darkened.
    static QColor rim(const QColor& fill) { return fill.darker(150); }
};
