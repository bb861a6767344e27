#pragma once

#include "Canvas.h"

#include <QColor>
#include <QRectF>

// Plain signs: dots, plus and minus, ticks, crosses, arrows and the three message signs.
// Every function draws into `box`, given in canvas units.
namespace Shapes {

enum class Direction { Left, Right, Up, Down };

// A round status dot with a light top and a darker rim.
void dot(Canvas& c, const QRectF& box, const QColor& colour);
// A dot half filled with `colour` and half empty: something begun but not complete.
void halfDot(Canvas& c, const QRectF& box, const QColor& colour);
void plus(Canvas& c, const QRectF& box, const QColor& colour);
void minus(Canvas& c, const QRectF& box, const QColor& colour);
void tick(Canvas& c, const QRectF& box, const QColor& colour, qreal width);
void cross(Canvas& c, const QRectF& box, const QColor& colour, qreal width);
// A block arrow (shaft and head) filling `box` and pointing `to`.
void arrow(Canvas& c, const QRectF& box, Direction to, const QColor& colour);
// A solid triangle filling `box`, its point towards `to`.
void triangle(Canvas& c, const QRectF& box, Direction to, const QColor& colour);
// An open angle bracket pointing `to`.
void chevron(Canvas& c, const QRectF& box, Direction to, const QColor& colour, qreal width);
// Two arcs chasing each other round the centre of `box`.
void circularArrows(Canvas& c, const QRectF& box, const QColor& colour, qreal width);
// An exclamation mark (bar and point) in `box`.
void exclamation(Canvas& c, const QRectF& box, const QColor& colour);
void warningSign(Canvas& c, const QRectF& box);
void infoSign(Canvas& c, const QRectF& box);
void errorSign(Canvas& c, const QRectF& box);
// A stop-sign octagon with an exclamation mark: a broken assumption.
void assertSign(Canvas& c, const QRectF& box);
// Three dots in a row.
void ellipsis(Canvas& c, const QRectF& box, const QColor& colour);
// A path that splits in two, each branch ending in an arrowhead: a routing choice.
void fork(Canvas& c, const QRectF& box, const QColor& colour, qreal width);

// The state of a connection or an install, as a coloured dot with a white sign.
enum class Status { Ok, Failed, Busy, Incomplete, Off };
void statusDot(Canvas& c, const QRectF& box, Status status);

} // namespace Shapes
