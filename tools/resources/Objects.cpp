/*
 * Draws pictured things as vector shapes with the painter of the Canvas passed in. Nearly every
 * function insets its area by half a pixel, wraps it in a Frame and places its points as fractions
 * of that box, so one drawing fits any size. Shapes are painted from back to front, and later ones
 * hide the joints and inner ends of earlier ones, so the order of calls matters. Pen and brush
 * stay as last set; only clips and rotations are wrapped in save and restore.
 */
#include "Objects.h"

#include "Palette.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace Objects {

namespace {

// Box-relative coordinates: fractions of the box's width and height.
struct Frame
{
    QRectF box;
    qreal x(qreal fraction) const { return box.left() + box.width() * fraction; }
    qreal y(qreal fraction) const { return box.top() + box.height() * fraction; }
    QPointF at(qreal fx, qreal fy) const { return QPointF(x(fx), y(fy)); }
    QRectF rect(qreal fx, qreal fy, qreal fw, qreal fh) const
    {
        return QRectF(x(fx), y(fy), box.width() * fw, box.height() * fh);
    }
    // Lengths, which leave out the box's origin: for a box starting at 2 and 28 wide, w(0.5) is 14
    // while x(0.5) is 16.
    qreal w(qreal fraction) const { return box.width() * fraction; }
    qreal h(qreal fraction) const { return box.height() * fraction; }
};

// The gradient is fixed to the box given, not to the shape painted with it. A shape that fills
// only the lower part of the box therefore starts partway down the blend and misses the lightest
// tones.
QLinearGradient topDown(const QRectF& box, const QColor& colour, int lighter = 135)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, colour.lighter(lighter));
    gradient.setColorAt(1, colour);
    return gradient;
}

QLinearGradient leftRight(const QRectF& box, const QColor& colour, int lighter = 140)
{
    QLinearGradient gradient(box.topLeft(), box.topRight());
    gradient.setColorAt(0, colour.lighter(lighter));
    gradient.setColorAt(1, colour);
    return gradient;
}

// Fills and outlines in one step, and leaves the outline pen and the fill brush set on the
// painter; database relies on that pen for its later arcs.
void draw(Canvas& c, const QPainterPath& path, const QBrush& fill, const QColor& outline)
{
    c.p.setPen(c.pen(outline));
    c.p.setBrush(fill);
    c.p.drawPath(path);
}

// A stroke is centred on its path, so half of its width falls outside. Moving the edges in by half
// a pixel keeps a one-pixel outline along the box within the area. When c.px is 2, as for a
// 16-pixel icon, each side moves in by 1 unit.
QRectF halfPixelIn(const Canvas& c, const QRectF& box)
{
    return box.adjusted(c.px / 2, c.px / 2, -c.px / 2, -c.px / 2);
}

} // namespace

void page(Canvas& c, const QRectF& area, const QColor& fill)
{
    const QRectF box = halfPixelIn(c, area);
    // Taken from the shorter side and used both across and down, so the fold stays a 45-degree cut
    // in a box of any proportions: a 20 by 28 box gives 6.8.
    const qreal fold = qMin(box.width(), box.height()) * 0.34;
    QPainterPath sheet;
    sheet.moveTo(box.topLeft());
    sheet.lineTo(box.right() - fold, box.top());
    sheet.lineTo(box.right(), box.top() + fold);
    sheet.lineTo(box.bottomRight());
    sheet.lineTo(box.bottomLeft());
    sheet.closeSubpath();
    draw(c, sheet, fill, Palette::ink);
    // The sheet's outline cuts the corner off along the diagonal; this triangle is the flap, lying
    // on the inner side of the same diagonal.
    QPainterPath corner;
    corner.moveTo(box.right() - fold, box.top());
    corner.lineTo(box.right() - fold, box.top() + fold);
    corner.lineTo(box.right(), box.top() + fold);
    corner.closeSubpath();
    draw(c, corner, Palette::mist, Palette::ink);
}

void textLines(Canvas& c, const QRectF& box, int count, const QColor& colour)
{
    // Each line is centred in its own share of the height: a box 12 high with 3 lines has a step
    // of 4, strokes 1.8 thick and centres at 2, 6 and 10.
    const qreal step = box.height() / count;
    c.p.setPen(c.stroke(colour, step * 0.45));
    for (int i = 0; i < count; ++i) {
        const qreal y = box.top() + step * (i + 0.5);
        // The last line is shortened to look like the end of a paragraph, but a single line keeps
        // the full width.
        const qreal length = (i == count - 1 && count > 1) ? box.width() * 0.65 : box.width();
        c.p.drawLine(QPointF(box.left(), y), QPointF(box.left() + length, y));
    }
}

void folder(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    const QColor outline = Canvas::rim(Palette::folder);
    QPainterPath back;
    back.moveTo(f.at(0, 0.04));
    back.lineTo(f.at(0.38, 0.04));
    back.lineTo(f.at(0.48, 0.2));
    back.lineTo(f.at(1, 0.2));
    back.lineTo(f.at(1, 1));
    back.lineTo(f.at(0, 1));
    back.closeSubpath();
    draw(c, back, Palette::folder.darker(115), outline);
    // The front covers the back panel from 0.36 down, leaving the tab and a darker strip visible
    // above it.
    QPainterPath front;
    front.addRect(f.rect(0, 0.36, 1, 0.64));
    draw(c, front, topDown(front.boundingRect(), Palette::folder, 125), outline);
}

void server(Canvas& c, const QRectF& area, int bays)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath tower;
    tower.addRoundedRect(f.box, f.w(0.12), f.w(0.12));
    draw(c, tower, leftRight(f.box, QColor(0xA4, 0xAB, 0xB3), 125), Palette::ink);
    // The margin comes from the width alone and is used on all four sides, so the border is even
    // on a tall tower.
    const qreal margin = f.w(0.16);
    const QRectF inner = f.box.adjusted(margin, margin, -margin, -margin);
    const qreal bay = inner.height() / bays;
    for (int i = 0; i < bays; ++i) {
        const qreal y = inner.top() + bay * (i + 0.5);
        c.p.setPen(c.stroke(Palette::ink, bay * 0.32));
        c.p.drawLine(QPointF(inner.left(), y), QPointF(inner.left() + inner.width() * 0.5, y));
        // The light's diameter is limited by the bay's height and by the inner width, so many bays
        // or a narrow tower both shrink it. With an inner height of 18 and 3 bays, a bay is 6 and
        // the light at most 3 across.
        const qreal light = qMin(bay * 0.5, inner.width() * 0.3);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(QColor(0x5C, 0xD0, 0x64));
        c.p.drawEllipse(QPointF(inner.right() - light / 2, y), light / 2, light / 2);
    }
}

void padlock(Canvas& c, const QRectF& area, bool open)
{
    const Frame f{halfPixelIn(c, area)};
    const QColor body = open ? Palette::green : Palette::orange;
    const qreal thick = f.w(0.16);
    // The shackle: an arch whose legs go into the body; an open lock has it lifted, one leg free.
    const qreal lift = open ? f.h(0.14) : 0;
    // This is the centre line of a thick stroke, hence the inset by half the thickness. Only the
    // left, right, top and width are used below; the height has no effect.
    const QRectF arch(f.x(0.2) + thick / 2, f.y(0.02) + thick / 2 - lift, f.w(0.6) - thick, f.h(0.6));
    QPainterPath shackle;
    // When open, this leg ends at 0.36 - 0.14 = 0.22 of the height, clear of the body's top at
    // 0.44. When closed it ends at 0.48, hidden behind the body, as the right leg does in both
    // states.
    shackle.moveTo(arch.left(), f.y(open ? 0.36 : 0.48) - lift);
    shackle.lineTo(arch.left(), arch.top() + arch.width() / 2);
    // Qt measures angles counter-clockwise from three o'clock, so 180 with a sweep of -180 runs
    // from the left leg over the top to the right one.
    shackle.arcTo(QRectF(arch.left(), arch.top(), arch.width(), arch.width()), 180, -180);
    shackle.lineTo(arch.right(), f.y(0.48));
    // The same path is stroked twice, first wide in ink and then narrower in light grey, which
    // leaves an ink edge of c.px on both sides of the metal.
    c.p.setPen(c.stroke(Palette::ink, thick + 2 * c.px));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(shackle);
    c.p.setPen(c.stroke(QColor(0xC4, 0xCA, 0xD0), thick));
    c.p.drawPath(shackle);
    QPainterPath box;
    box.addRoundedRect(f.rect(0, 0.44, 1, 0.56), f.w(0.1), f.w(0.1));
    draw(c, box, topDown(box.boundingRect(), body), Canvas::rim(body));
    const qreal hole = f.w(0.18);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Palette::ink);
    c.p.drawEllipse(QRectF(f.x(0.5) - hole / 2, f.y(0.6), hole, hole));
    // The bar starts at the middle of the round hole, so the two overlap and read as one keyhole.
    c.p.drawRect(QRectF(f.x(0.5) - hole / 4, f.y(0.6) + hole / 2, hole / 2, f.h(0.18)));
}

void bell(Canvas& c, const QRectF& area, const QColor& colour)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath shell;
    shell.moveTo(f.at(0.04, 0.8));
    shell.cubicTo(f.at(0.18, 0.7), f.at(0.16, 0.55), f.at(0.18, 0.42));
    // The control points lie above the curve: it peaks at 0.25 * 0.42 + 0.75 * 0.1 = 0.18, which
    // in a square box is where the knob ends.
    shell.cubicTo(f.at(0.2, 0.1), f.at(0.8, 0.1), f.at(0.82, 0.42));
    shell.cubicTo(f.at(0.84, 0.55), f.at(0.82, 0.7), f.at(0.96, 0.8));
    shell.closeSubpath();
    const qreal knob = f.w(0.16);
    const qreal clapper = f.w(0.24);
    // Knob and clapper go first, so that the shell drawn last covers the top of the clapper.
    c.p.setPen(c.pen(Canvas::rim(colour)));
    c.p.setBrush(colour.darker(115));
    c.p.drawEllipse(QRectF(f.x(0.5) - knob / 2, f.y(0.02), knob, knob));
    c.p.drawEllipse(QRectF(f.x(0.5) - clapper / 2, f.y(1) - clapper, clapper, clapper));
    draw(c, shell, leftRight(shell.boundingRect(), colour, 150), Canvas::rim(colour));
}

void magnifier(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    const QPointF centre = f.at(0.4, 0.4);
    const qreal radius = f.w(0.3);
    // Applied to both axes, 0.75 puts the start about 1.06 radii from the centre. That lies under
    // the ring's stroke, which is drawn afterwards and hides the handle's end.
    const qreal handleStart = radius * 0.75;
    c.p.setPen(c.stroke(Palette::ink, f.w(0.17)));
    c.p.drawLine(centre + QPointF(handleStart, handleStart), f.at(0.92, 0.92));
    QColor glass = Palette::skyBlue.lighter(115);
    c.p.setPen(c.stroke(Palette::ink, f.w(0.1)));
    c.p.setBrush(glass);
    c.p.drawEllipse(centre, radius, radius);
    c.p.setPen(c.stroke(Palette::paper, f.w(0.06)));
    c.p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree: the highlight starts at 100 degrees and sweeps 70
    // counter-clockwise, along the upper left of the glass.
    c.p.drawArc(QRectF(centre.x() - radius * 0.6, centre.y() - radius * 0.6, radius * 1.2, radius * 1.2), 100 * 16, 70 * 16);
}

void jobCard(Canvas& c, const QRectF& area, const QColor& accent)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath card;
    card.addRoundedRect(f.box, f.w(0.1), f.w(0.1));
    draw(c, card, Palette::paper, Palette::ink);
    QPainterPath picture;
    picture.addRect(f.rect(0.12, 0.2, 0.3, 0.6));
    draw(c, picture, topDown(picture.boundingRect(), accent), Canvas::rim(accent));
    textLines(c, f.rect(0.52, 0.2, 0.36, 0.6), 3, Palette::grey);
}

void bubble(Canvas& c, const QRectF& area, const QColor& colour)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath shape;
    shape.addRoundedRect(f.rect(0, 0, 1, 0.76), f.h(0.2), f.h(0.2));
    QPainterPath tail;
    tail.moveTo(f.at(0.18, 0.7));
    tail.lineTo(f.at(0.12, 1));
    tail.lineTo(f.at(0.46, 0.7));
    tail.closeSubpath();
    // The tail starts at 0.7, inside the body that ends at 0.76. Uniting the overlapping shapes
    // gives a single outline with no line between body and tail.
    draw(c, shape.united(tail), topDown(f.box, colour, 125), Canvas::rim(colour));
    textLines(c, f.rect(0.2, 0.16, 0.6, 0.44), 2, Palette::paper);
}

void globe(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    QRadialGradient sea(f.at(0.35, 0.3), f.w(0.8));
    sea.setColorAt(0, Palette::skyBlue);
    sea.setColorAt(1, Palette::blue);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(sea);
    c.p.drawEllipse(f.box);
    // The parallels are drawn across the full box width, so they need the clip to end at the
    // circle. The restore has to come before the rim is drawn, because the clip would cut off the
    // outer half of its stroke.
    c.p.save();
    QPainterPath round;
    round.addEllipse(f.box);
    c.p.setClipPath(round);
    c.p.setPen(c.stroke(Palette::paper, f.w(0.045)));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(f.rect(0.28, 0, 0.44, 1));
    c.p.drawLine(f.at(0.5, 0), f.at(0.5, 1));
    c.p.drawLine(f.at(0, 0.5), f.at(1, 0.5));
    c.p.drawLine(f.at(0, 0.24), f.at(1, 0.24));
    c.p.drawLine(f.at(0, 0.76), f.at(1, 0.76));
    c.p.restore();
    c.p.setPen(c.pen(Palette::navy));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(f.box);
}

void disc(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    // The first and last colours are equal, so no seam shows at 45 degrees, where the gradient
    // closes on itself.
    QConicalGradient shine(f.box.center(), 45);
    shine.setColorAt(0, QColor(0xF2, 0xF4, 0xF7));
    shine.setColorAt(0.2, QColor(0xB8, 0xC6, 0xD6));
    shine.setColorAt(0.45, QColor(0xF0, 0xE6, 0xF2));
    shine.setColorAt(0.7, QColor(0xB4, 0xBE, 0xCA));
    shine.setColorAt(1, QColor(0xF2, 0xF4, 0xF7));
    QPainterPath ring;
    ring.addEllipse(f.box);
    const qreal hole = f.w(0.12);
    // Under the path's default odd-even fill, a second ellipse inside the first becomes a hole,
    // and whatever was painted earlier stays visible there. The value is used as a radius, so the
    // hole is 24% of the box's width across.
    ring.addEllipse(f.box.center(), hole, hole);
    draw(c, ring, shine, Palette::grey.darker(130));
    c.p.setPen(c.pen(Palette::grey));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(f.box.center(), hole * 2.2, hole * 2.2);
}

void parcel(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    const QColor outline = Canvas::rim(Palette::kraft);
    const QColor tape = Palette::kraft.lighter(135);
    QPainterPath top;
    // The three faces share their corner points: the front takes the lower left 0.7 by 0.7, and
    // the lid and side run from it to the right by 0.3 and up by 0.28. Moving one corner means
    // moving it in the neighbouring faces too.
    top.addPolygon(QPolygonF({f.at(0, 0.3), f.at(0.3, 0.02), f.at(1, 0.02), f.at(0.7, 0.3)}));
    top.closeSubpath();
    draw(c, top, Palette::kraft.lighter(118), outline);
    QPainterPath side;
    side.addPolygon(QPolygonF({f.at(0.7, 0.3), f.at(1, 0.02), f.at(1, 0.72), f.at(0.7, 1)}));
    side.closeSubpath();
    draw(c, side, Palette::kraft.darker(118), outline);
    QPainterPath front;
    front.addRect(f.rect(0, 0.3, 0.7, 0.7));
    draw(c, front, Palette::kraft, outline);
    // Packing tape over the lid and down the front.
    QPainterPath strip;
    // The tape's edges shift right by 0.3 between front and back, as the lid's edges do, so they
    // run parallel to them.
    strip.addPolygon(QPolygonF({f.at(0.27, 0.3), f.at(0.57, 0.02), f.at(0.73, 0.02), f.at(0.43, 0.3)}));
    strip.closeSubpath();
    strip.addRect(f.rect(0.27, 0.3, 0.16, 0.3));
    // The two pieces meet at 0.3 of the height; simplified merges them so that the outline goes
    // round the whole strip.
    draw(c, strip.simplified(), tape, outline);
}

void monitor(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    // The neck and foot come first: the neck starts at 0.7, and the case, which reaches down to
    // 0.74, covers its upper end.
    c.p.setPen(c.pen(Palette::ink));
    c.p.setBrush(Palette::grey);
    c.p.drawRect(f.rect(0.42, 0.7, 0.16, 0.18));
    c.p.drawRoundedRect(f.rect(0.2, 0.86, 0.6, 0.14), f.w(0.04), f.w(0.04));
    QPainterPath frame;
    frame.addRoundedRect(f.rect(0, 0, 1, 0.74), f.w(0.06), f.w(0.06));
    draw(c, frame, Palette::ink, Palette::ink);
    QPainterPath screen;
    screen.addRect(f.rect(0.08, 0.08, 0.84, 0.58));
    QLinearGradient glow(f.at(0, 0), f.at(1, 0.74));
    glow.setColorAt(0, Palette::skyBlue);
    glow.setColorAt(1, Palette::blue);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(glow);
    c.p.drawPath(screen);
}

void eye(Canvas& c, const QRectF& area, bool crossedOut)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath almond;
    almond.moveTo(f.at(0, 0.5));
    // The control points lie outside the box on purpose, because a quadratic curve gets only
    // halfway to its control point: 0.5 * 0.5 + 0.5 * -0.4 = 0.05 at the top, and 0.95 at the
    // bottom.
    almond.quadTo(f.at(0.5, -0.4), f.at(1, 0.5));
    almond.quadTo(f.at(0.5, 1.4), f.at(0, 0.5));
    c.p.setPen(c.pen(Palette::ink, 1.5));
    c.p.setBrush(Palette::paper);
    c.p.drawPath(almond);
    const qreal iris = f.h(0.32);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Palette::blue);
    c.p.drawEllipse(f.box.center(), iris, iris);
    c.p.setBrush(Palette::ink);
    c.p.drawEllipse(f.box.center(), iris * 0.45, iris * 0.45);
    if (crossedOut) {
        // The wider white stroke under the red one separates the bar from the eye by a gap of 0.06
        // of the width on each side.
        c.p.setPen(c.stroke(Palette::paper, f.w(0.24)));
        c.p.drawLine(f.at(0.1, 1), f.at(0.9, 0));
        c.p.setPen(c.stroke(Palette::red, f.w(0.12)));
        c.p.drawLine(f.at(0.1, 1), f.at(0.9, 0));
    }
}

void pencil(Canvas& c, const QRectF& area)
{
    const Frame f{area};
    const qreal length = f.w(1.3);
    const qreal thick = f.w(0.3);
    const QPointF centre = f.box.center();
    c.p.save();
    // From here the pencil is drawn lying flat around the origin with its point to the left; the
    // rotation by -45 degrees brings the point to the lower left.
    c.p.translate(centre);
    c.p.rotate(-45);
    const qreal left = -length / 2;
    const qreal tip = thick * 1.1;
    // What the wood and the end piece leave over. For a width of 10, length is 13, thick 3 and tip
    // 3.3, so the body runs from -3.2 to 3.8 and the end piece fills the rest up to 6.5.
    const QRectF body(left + tip, -thick / 2, length - tip - thick * 0.9, thick);
    QPainterPath wood;
    wood.addPolygon(QPolygonF({QPointF(left, 0), QPointF(body.left(), -thick / 2), QPointF(body.left(), thick / 2)}));
    wood.closeSubpath();
    draw(c, wood, QColor(0xF1, 0xD6, 0xA8), Palette::ink);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Palette::ink);
    // At 0.4 of the tip the wood is 0.2 of the thickness to each side of the axis, so 0.18 keeps
    // the lead just within it.
    c.p.drawPolygon(QPolygonF({QPointF(left, 0), QPointF(left + tip * 0.4, -thick * 0.18), QPointF(left + tip * 0.4, thick * 0.18)}));
    QPainterPath shaft;
    shaft.addRect(body);
    draw(c, shaft, Palette::yellow, Canvas::rim(Palette::yellow));
    QPainterPath end;
    end.addRoundedRect(QRectF(body.right(), -thick / 2, thick * 0.9, thick), thick * 0.25, thick * 0.25);
    draw(c, end, QColor(0xE5, 0x8F, 0x96), Palette::ink);
    c.p.restore();
}

void database(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    const qreal lid = f.h(0.3);
    QPainterPath drum;
    drum.moveTo(f.box.left(), f.box.top() + lid / 2);
    drum.lineTo(f.box.left(), f.box.bottom() - lid / 2);
    // Starting at 180 degrees with a positive sweep, the arc runs along the bottom from the left
    // edge to the right.
    drum.arcTo(QRectF(f.box.left(), f.box.bottom() - lid, f.box.width(), lid), 180, 180);
    drum.lineTo(f.box.right(), f.box.top() + lid / 2);
    drum.closeSubpath();
    draw(c, drum, leftRight(f.box, Palette::blue, 150), Palette::navy);
    c.p.setBrush(Qt::NoBrush);
    // For a height of 30 the lid is 9 and a band 7, so the arcs' ellipses start at 7 and 14. A
    // third at 21 would coincide with the drum's bottom edge, so the loop stops before it.
    const qreal band = (f.box.height() - lid) / 3;
    for (int i = 1; i < 3; ++i)
        c.p.drawArc(QRectF(f.box.left(), f.box.top() + band * i, f.box.width(), lid), 180 * 16, 180 * 16);
    c.p.setBrush(Palette::skyBlue);
    c.p.drawEllipse(QRectF(f.box.left(), f.box.top(), f.box.width(), lid));
}

void funnel(Canvas& c, const QRectF& area, const QColor& colour)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath shape;
    shape.addPolygon(QPolygonF({f.at(0, 0), f.at(1, 0), f.at(0.62, 0.5), f.at(0.62, 0.9), f.at(0.38, 1), f.at(0.38, 0.5)}));
    shape.closeSubpath();
    draw(c, shape, leftRight(f.box, colour, 150), Canvas::rim(colour));
}

void person(Canvas& c, const QRectF& area, const QColor& colour)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath shoulders;
    shoulders.moveTo(f.at(0.04, 1));
    // The curve rises only to 0.25 * 1 + 0.75 * 0.5 = 0.625, which leaves a gap below the head,
    // whose lower edge is at 0.46.
    shoulders.cubicTo(f.at(0.04, 0.5), f.at(0.96, 0.5), f.at(0.96, 1));
    shoulders.closeSubpath();
    draw(c, shoulders, topDown(f.box, colour), Canvas::rim(colour));
    QPainterPath head;
    head.addEllipse(f.rect(0.27, 0, 0.46, 0.46));
    draw(c, head, topDown(head.boundingRect(), colour), Canvas::rim(colour));
}

void bug(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    c.p.setPen(c.stroke(Palette::ink, f.w(0.07)));
    // Legs and feelers start inside the body and head, which are painted over them afterwards and
    // hide the inner ends.
    for (const qreal y : {0.42, 0.62, 0.82}) {
        c.p.drawLine(f.at(0.5, y), f.at(0.06, y - 0.08));
        c.p.drawLine(f.at(0.5, y), f.at(0.94, y - 0.08));
    }
    c.p.drawLine(f.at(0.44, 0.16), f.at(0.3, 0.02));
    c.p.drawLine(f.at(0.56, 0.16), f.at(0.7, 0.02));
    QPainterPath head;
    head.addEllipse(f.rect(0.36, 0.1, 0.28, 0.24));
    draw(c, head, Palette::ink, Palette::ink);
    QPainterPath shell;
    shell.addEllipse(f.rect(0.22, 0.26, 0.56, 0.72));
    draw(c, shell, topDown(shell.boundingRect(), Palette::green), Canvas::rim(Palette::green));
    c.p.setPen(c.pen(Canvas::rim(Palette::green)));
    c.p.drawLine(f.at(0.5, 0.28), f.at(0.5, 0.96));
}

void window(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath frame;
    frame.addRoundedRect(f.box, f.w(0.08), f.w(0.08));
    draw(c, frame, Palette::paper, Palette::ink);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Palette::blue);
    // Clipping to the frame gives the square title bar the frame's rounded upper corners. The bar
    // paints over the inner half of the outline, so the outline is drawn again after the restore.
    c.p.save();
    c.p.setClipPath(frame);
    c.p.drawRect(f.rect(0, 0, 1, 0.28));
    c.p.restore();
    c.p.setPen(c.pen(Palette::ink));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(frame);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Palette::mist.darker(110));
    c.p.drawRect(f.rect(0.12, 0.42, 0.3, 0.44));
    textLines(c, f.rect(0.52, 0.42, 0.36, 0.44), 3, Palette::grey);
}

void table(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    c.p.setPen(c.pen(Palette::ink));
    c.p.setBrush(Palette::paper);
    c.p.drawRect(f.box);
    c.p.setBrush(Palette::blue);
    c.p.drawRect(f.rect(0, 0, 1, 0.25));
    c.p.setPen(c.pen(Palette::grey));
    // With the header ending at 0.25, these two lines make three equal rows. The column line
    // starts at 0.25 so that it does not divide the header.
    for (const qreal y : {0.5, 0.75})
        c.p.drawLine(f.at(0, y), f.at(1, y));
    c.p.drawLine(f.at(0.38, 0.25), f.at(0.38, 1));
}

void hourglass(Canvas& c, const QRectF& area, const QColor& colour)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath glass;
    glass.addPolygon(QPolygonF({f.at(0.1, 0.06), f.at(0.9, 0.06), f.at(0.56, 0.5), f.at(0.9, 0.94), f.at(0.1, 0.94), f.at(0.44, 0.5)}));
    glass.closeSubpath();
    // Without a brush the glass stays see-through, and only its outline, the sand and the caps are
    // painted.
    draw(c, glass, Qt::NoBrush, colour);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawPolygon(QPolygonF({f.at(0.22, 0.9), f.at(0.78, 0.9), f.at(0.5, 0.66)}));
    c.p.drawPolygon(QPolygonF({f.at(0.3, 0.2), f.at(0.7, 0.2), f.at(0.5, 0.44)}));
    c.p.setPen(c.stroke(colour, f.h(0.07)));
    c.p.drawLine(f.at(0, 0.03), f.at(1, 0.03));
    c.p.drawLine(f.at(0, 0.97), f.at(1, 0.97));
}

void inTray(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    QPainterPath tray;
    // The tray takes up only the lower 45% of the box, with a notch in its upper edge; the space
    // above stays unpainted.
    tray.addPolygon(QPolygonF({f.at(0, 0.55), f.at(0.3, 0.55), f.at(0.36, 0.7), f.at(0.64, 0.7), f.at(0.7, 0.55),
        f.at(1, 0.55), f.at(1, 1), f.at(0, 1)}));
    tray.closeSubpath();
    draw(c, tray, topDown(f.rect(0, 0.55, 1, 0.45), Palette::grey, 150), Palette::ink);
}

void productMark(Canvas& c, const QRectF& area)
{
    const Frame f{halfPixelIn(c, area)};
    QLinearGradient tile(f.at(0, 0), f.at(1, 1));
    tile.setColorAt(0, Palette::blue.lighter(120));
    tile.setColorAt(1, Palette::navy);
    QPainterPath square;
    square.addRoundedRect(f.box, f.w(0.2), f.w(0.2));
    draw(c, square, tile, Palette::navy);
    // A T drawn as a flow: two inputs joined, one output below.
    const QPointF left = f.at(0.24, 0.3);
    const QPointF right = f.at(0.76, 0.3);
    const QPointF joint = f.at(0.5, 0.3);
    const QPointF out = f.at(0.5, 0.76);
    c.p.setPen(c.stroke(Palette::paper, f.w(0.1)));
    c.p.drawLine(left, right);
    c.p.drawLine(joint, out);
    // The nodes are drawn after the lines so that they cover the line ends, and the output node is
    // 1.2 times the size of the inputs.
    const qreal node = f.w(0.115);
    c.p.setPen(c.stroke(Palette::paper, f.w(0.06)));
    c.p.setBrush(Palette::orange);
    c.p.drawEllipse(left, node, node);
    c.p.drawEllipse(right, node, node);
    c.p.setBrush(QColor(0x5C, 0xD0, 0x64));
    c.p.drawEllipse(out, node * 1.2, node * 1.2);
}

} // namespace Objects
