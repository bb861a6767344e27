#pragma once

#include "Canvas.h"

#include <QColor>
#include <QRectF>

// Pictured things: pages, folders, servers, padlocks and the like. Every function draws into
// `box`, given in canvas units, and keeps inside it.
namespace Objects {

// A sheet of paper with a folded corner.
void page(Canvas& c, const QRectF& box, const QColor& fill);
// `count` grey lines of text filling `box`.
void textLines(Canvas& c, const QRectF& box, int count, const QColor& colour);
void folder(Canvas& c, const QRectF& box);
// A server tower with `bays` drive bays, each with a green light.
void server(Canvas& c, const QRectF& box, int bays);
void padlock(Canvas& c, const QRectF& box, bool open);
void bell(Canvas& c, const QRectF& box, const QColor& colour);
void magnifier(Canvas& c, const QRectF& box);
// A job card: a picture on the left, lines of text on the right.
void jobCard(Canvas& c, const QRectF& box, const QColor& accent);
// A speech bubble holding lines of text.
void bubble(Canvas& c, const QRectF& box, const QColor& colour);
void globe(Canvas& c, const QRectF& box);
// An optical disc.
void disc(Canvas& c, const QRectF& box);
// A closed cardboard box, seen from above the front.
void parcel(Canvas& c, const QRectF& box);
void monitor(Canvas& c, const QRectF& box);
void eye(Canvas& c, const QRectF& box, bool crossedOut);
void pencil(Canvas& c, const QRectF& box);
void database(Canvas& c, const QRectF& box);
void funnel(Canvas& c, const QRectF& box, const QColor& colour);
// Head and shoulders.
void person(Canvas& c, const QRectF& box, const QColor& colour);
void bug(Canvas& c, const QRectF& box);
// An application window: blue title bar over a white body.
void window(Canvas& c, const QRectF& box);
// A table: a header row over a grid of cells.
void table(Canvas& c, const QRectF& box);
void hourglass(Canvas& c, const QRectF& box, const QColor& colour);
// An in-tray: where submitted jobs drop in.
void inTray(Canvas& c, const QRectF& box);
// The product mark: a flow of three nodes on a blue tile.
void productMark(Canvas& c, const QRectF& box);

} // namespace Objects
