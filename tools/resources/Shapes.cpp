/*
 * Draws small icon signs from geometry worked out as fractions of the given box, so that a sign
 * scales with its box. Directional shapes are built pointing right and then turned about the box's
 * centre. The message and status signs are layered: a coloured ground goes down first, then a mark
 * made mostly by calling the simpler shapes. The pen and brush set by one function stay on the
 * canvas after it returns, so code that draws after a nested call has to set its own again.
 */
#include "Shapes.h"

#include "Palette.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace Shapes {

namespace {

// The box shrunk by `by` on every side.
QRectF inset(const QRectF& box, qreal by)
{
    return box.adjusted(by, by, -by, -by);
}

// Degrees clockwise on screen from pointing right, since y runs down: a quarter turn takes (1, 0)
// to (0, 1), which is Down.
qreal angleOf(Direction to)
{
    switch (to) {
    case Direction::Right: return 0;
    case Direction::Down: return 90;
    case Direction::Left: return 180;
    case Direction::Up: return 270;
    }
    return 0;
}

// A shape drawn pointing right, turned about the box's centre to point `to`.
QPainterPath turned(const QPainterPath& pointingRight, const QRectF& box, Direction to)
{
    // The transform applied to a point first is the one added last: the centre moves to the
    // origin, the shape turns, and the centre moves back. A quarter turn swaps the shape's
    // extents, so one built in a 20 by 10 box comes out 10 wide and 20 high about the same centre.
    QTransform turn;
    turn.translate(box.center().x(), box.center().y());
    turn.rotate(angleOf(to));
    turn.translate(-box.center().x(), -box.center().y());
    return turn.map(pointingRight);
}

void fillWithRim(Canvas& c, const QPainterPath& path, const QColor& colour)
{
    c.p.setPen(c.pen(Canvas::rim(colour)));
    c.p.setBrush(colour);
    c.p.drawPath(path);
}

QBrush glossy(const QRectF& box, const QColor& colour)
{
    // The light spot sits up and left of the middle. In a square box the farthest point of the
    // inscribed circle is 0.75 widths from it, just inside the 0.8 radius, so the shade keeps
    // changing right up to the edge.
    QRadialGradient gradient(box.left() + box.width() * 0.35, box.top() + box.height() * 0.3, box.width() * 0.8);
    gradient.setColorAt(0, colour.lighter(145));
    gradient.setColorAt(1, colour);
    return gradient;
}

// A closed arrowhead whose point lies at `tip`, pointing along `direction` (a unit vector).
QPolygonF arrowHead(QPointF tip, QPointF direction, qreal length)
{
    // The direction turned by a quarter, used to spread the two back corners. Tip (10, 5),
    // direction (1, 0) and length 4 give a base at (6, 5) and corners at (6, 8) and (6, 2), so the
    // head is 1.5 times as wide as it is long.
    const QPointF across(-direction.y(), direction.x());
    const QPointF base = tip - direction * length;
    return QPolygonF({tip, base + across * length * 0.75, base - across * length * 0.75});
}

} // namespace

void dot(Canvas& c, const QRectF& box, const QColor& colour)
{
    c.p.setPen(c.pen(Canvas::rim(colour)));
    c.p.setBrush(glossy(box, colour));
    c.p.drawEllipse(inset(box, c.px / 2));
}

void halfDot(Canvas& c, const QRectF& box, const QColor& colour)
{
    const QRectF round = inset(box, c.px / 2);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Palette::paper);
    c.p.drawEllipse(round);
    c.p.setBrush(colour);
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock, so this half runs
    // from the top round to the bottom and fills the left side. The outline is drawn last, over
    // both halves.
    c.p.drawPie(round, 90 * 16, 180 * 16);
    c.p.setPen(c.pen(Canvas::rim(colour)));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(round);
}

void plus(Canvas& c, const QRectF& box, const QColor& colour)
{
    const qreal bar = box.width() * 0.36;
    QPainterPath upright;
    upright.addRect(QRectF(box.center().x() - bar / 2, box.top(), bar, box.height()));
    QPainterPath across;
    across.addRect(QRectF(box.left(), box.center().y() - bar / 2, box.width(), bar));
    // Uniting the bars first makes the rim follow the outer outline of the plus; two separate
    // rectangles would show their edges across the middle.
    fillWithRim(c, upright.united(across), colour);
}

void minus(Canvas& c, const QRectF& box, const QColor& colour)
{
    // The same thickness as the bar in plus, so the two signs match when drawn in equal boxes.
    const qreal bar = box.width() * 0.36;
    QPainterPath path;
    path.addRect(QRectF(box.left(), box.center().y() - bar / 2, box.width(), bar));
    fillWithRim(c, path, colour);
}

void tick(Canvas& c, const QRectF& box, const QColor& colour, qreal width)
{
    c.p.setPen(c.stroke(colour, width));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPolyline(QPolygonF({
        QPointF(box.left(), box.top() + box.height() * 0.55),
        QPointF(box.left() + box.width() * 0.38, box.bottom()),
        QPointF(box.right(), box.top()),
    }));
}

void cross(Canvas& c, const QRectF& box, const QColor& colour, qreal width)
{
    // The lines end on the box's corners, so the thickness of the stroke reaches past the box;
    // callers that need a margin pass a smaller box.
    c.p.setPen(c.stroke(colour, width));
    c.p.drawLine(box.topLeft(), box.bottomRight());
    c.p.drawLine(box.topRight(), box.bottomLeft());
}

void arrow(Canvas& c, const QRectF& box, Direction to, const QColor& colour)
{
    // In a 10 by 10 box the shaft runs from y 2.9 to 7.1, and the head takes the right half at
    // full height.
    const qreal shaft = box.height() * 0.42;
    const qreal neck = box.left() + box.width() * 0.5;
    QPainterPath path;
    path.moveTo(box.left(), box.center().y() - shaft / 2);
    path.lineTo(neck, box.center().y() - shaft / 2);
    path.lineTo(neck, box.top());
    path.lineTo(box.right(), box.center().y());
    path.lineTo(neck, box.bottom());
    path.lineTo(neck, box.center().y() + shaft / 2);
    path.lineTo(box.left(), box.center().y() + shaft / 2);
    path.closeSubpath();
    fillWithRim(c, turned(path, box, to), colour);
}

void triangle(Canvas& c, const QRectF& box, Direction to, const QColor& colour)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()}));
    // addPolygon leaves the path open, and without closing it the rim would miss the left side.
    path.closeSubpath();
    fillWithRim(c, turned(path, box, to), colour);
}

void chevron(Canvas& c, const QRectF& box, Direction to, const QColor& colour, qreal width)
{
    // Left open on purpose: closing the path would turn the bracket into a triangle.
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.right(), box.center().y());
    path.lineTo(box.bottomLeft());
    c.p.setPen(c.stroke(colour, width));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(turned(path, box, to));
}

void circularArrows(Canvas& c, const QRectF& box, const QColor& colour, qreal width)
{
    const qreal head = width * 1.6;
    // Leaves room for the arrowheads, which are wider than the stroke and stand out beyond the
    // arc. The radius comes from the width alone, so the box should be square.
    const QRectF round = inset(box, head * 0.75);
    const qreal radius = round.width() / 2;
    for (const qreal start : {30.0, 210.0}) {
        // The arcs end at 155 and 335 degrees, leaving gaps of 55 degrees for the heads.
        const qreal sweep = 125;
        QPainterPath arc;
        arc.arcMoveTo(round, start);
        arc.arcTo(round, start, sweep);
        c.p.setPen(c.stroke(colour, width));
        c.p.setBrush(Qt::NoBrush);
        c.p.drawPath(arc);
        // The head continues the arc anticlockwise (screen y runs down).
        const qreal end = qDegreesToRadians(start + sweep);
        const QPointF onArc(round.center().x() + radius * qCos(end), round.center().y() - radius * qSin(end));
        // The unit tangent at the arc's end, in the anticlockwise sense. The tip lies one head
        // beyond the end and the head is 1.2 long, so its base overlaps the stroke by 0.2 and no
        // gap shows.
        const QPointF along(-qSin(end), -qCos(end));
        c.p.setPen(c.pen(colour));
        c.p.setBrush(colour);
        c.p.drawPolygon(arrowHead(onArc + along * head, along, head * 1.2));
    }
}

void exclamation(Canvas& c, const QRectF& box, const QColor& colour)
{
    const qreal w = box.width();
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    // The bar stops 1.45 widths above the bottom: one for the point and 0.45 for the gap. In a 4
    // by 20 box the bar is 14.2 high. The box must be taller than 1.45 times its width.
    c.p.drawRoundedRect(QRectF(box.left(), box.top(), w, box.height() - w * 1.45), w / 2, w / 2);
    c.p.drawEllipse(QRectF(box.left(), box.bottom() - w, w, w));
}

void warningSign(Canvas& c, const QRectF& box)
{
    QPainterPath path;
    path.addPolygon(QPolygonF({
        QPointF(box.center().x(), box.top()),
        box.bottomRight(),
        box.bottomLeft(),
    }));
    path.closeSubpath();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, Palette::yellow.lighter(125));
    shade.setColorAt(1, Palette::yellow);
    c.p.setPen(c.pen(Canvas::rim(Palette::yellow).darker(120)));
    c.p.setBrush(shade);
    c.p.drawPath(path);
    const qreal w = box.width() * 0.13;
    // The mark spans 30% to 88% of the height, set low because the triangle is too narrow near its
    // top.
    exclamation(c, QRectF(box.center().x() - w / 2, box.top() + box.height() * 0.3, w, box.height() * 0.58), Palette::ink);
}

void infoSign(Canvas& c, const QRectF& box)
{
    dot(c, box, Palette::blue);
    const qreal w = box.width() * 0.15;
    const qreal x = box.center().x() - w / 2;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Palette::paper);
    c.p.drawEllipse(QRectF(x, box.top() + box.height() * 0.18, w, w));
    c.p.drawRoundedRect(QRectF(x, box.top() + box.height() * 0.42, w, box.height() * 0.4), w / 3, w / 3);
}

void errorSign(Canvas& c, const QRectF& box)
{
    dot(c, box, Palette::red);
    cross(c, inset(box, box.width() * 0.3), Palette::paper, box.width() * 0.13);
}

void assertSign(Canvas& c, const QRectF& box)
{
    QPolygonF octagon;
    const qreal radius = box.width() / 2 - c.px / 2;
    for (int corner = 0; corner < 8; ++corner) {
        // Starting half a step round puts flat sides at the top, bottom, left and right instead of
        // corners.
        const qreal angle = qDegreesToRadians(22.5 + 45.0 * corner);
        octagon << box.center() + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    c.p.setPen(c.pen(Canvas::rim(Palette::purple)));
    c.p.setBrush(glossy(box, Palette::purple));
    c.p.drawPolygon(octagon);
    const qreal w = box.width() * 0.14;
    exclamation(c, QRectF(box.center().x() - w / 2, box.top() + box.height() * 0.2, w, box.height() * 0.6), Palette::paper);
}

void ellipsis(Canvas& c, const QRectF& box, const QColor& colour)
{
    // The divisor 4.2 keeps the gaps at least 0.6 of a dot. A box 21 wide and 10 high gives dots
    // of 5 and gaps of 3, starting at 0, 8 and 16 and ending exactly at 21.
    const qreal size = qMin(box.height(), box.width() / 4.2);
    const qreal gap = (box.width() - 3 * size) / 2;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    for (int i = 0; i < 3; ++i)
        c.p.drawEllipse(QRectF(box.left() + i * (size + gap), box.center().y() - size / 2, size, size));
}

void fork(Canvas& c, const QRectF& box, const QColor& colour, qreal width)
{
    const qreal head = width * 2.2;
    const qreal split = box.left() + box.width() * 0.3;
    QPainterPath path;
    path.moveTo(box.left(), box.center().y());
    path.lineTo(split, box.center().y());
    // Setting the branches in by 0.75 of a head, half the head's width, keeps the heads inside the
    // box's top and bottom.
    for (const qreal end : {box.top() + head * 0.75, box.bottom() - head * 0.75}) {
        path.moveTo(split, box.center().y());
        // The control point is level with the branch's end, so the curve arrives horizontally, in
        // line with its head, and stops at the head's base.
        path.quadTo(split + box.width() * 0.2, end, box.right() - head, end);
    }
    c.p.setPen(c.stroke(colour, width));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(path);
    c.p.setPen(c.pen(colour));
    c.p.setBrush(colour);
    for (const qreal end : {box.top() + head * 0.75, box.bottom() - head * 0.75})
        c.p.drawPolygon(arrowHead(QPointF(box.right(), end), QPointF(1, 0), head));
}

void statusDot(Canvas& c, const QRectF& box, Status status)
{
    // Leaves 44% of the width for the sign. The busy arrows take their own, larger area with a
    // thinner stroke, because their arcs and heads need more room.
    const QRectF sign = inset(box, box.width() * 0.28);
    const qreal width = box.width() * 0.14;
    switch (status) {
    case Status::Ok:
        dot(c, box, Palette::green);
        tick(c, sign, Palette::paper, width);
        break;
    case Status::Failed:
        dot(c, box, Palette::red);
        cross(c, inset(sign, box.width() * 0.03), Palette::paper, width);
        break;
    case Status::Busy:
        dot(c, box, Palette::blue);
        circularArrows(c, inset(box, box.width() * 0.12), Palette::paper, box.width() * 0.09);
        break;
    case Status::Incomplete:
        halfDot(c, box, Palette::orange);
        break;
    case Status::Off:
        dot(c, box, Palette::grey);
        c.p.setPen(c.stroke(Palette::paper, width));
        c.p.drawLine(QPointF(sign.left(), box.center().y()), QPointF(sign.right(), box.center().y()));
        break;
    }
}

} // namespace Shapes
