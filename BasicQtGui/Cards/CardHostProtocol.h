#pragma once

#include <QString>

class QObject;
class QWidget;
class ViewWidgetBase;

// The host protocol: how a widget that paints cards (a list view, a label) talks to their
// elements. The host declares, with exactly these Qt signatures,
//   signals: toolTip(int,int), mousePress(QMouseEvent*), mouseRelease(QMouseEvent*),
//            mouseMove(QMouseEvent*)
//   slot:    toolTipStr(QString)
// and emits the signals from its own event handlers with points in the coordinates the cards
// are painted in. The card subclass that creates an element connects the host's signals to the
// element's slots of the same names, and the element's toolTipStr(QString) back to the host's
// slot, which shows the text as the host's tool tip (an empty text clears it). The connections
// go by name, so any widget class can be a host.
namespace CardHost {

// host toolTip(int,int) -> element toolTip(int,int); element toolTipStr(QString) -> host
// toolTipStr(QString). For buttons, text strings and text columns.
bool connectToolTips(QObject* host, ViewWidgetBase* element);

// host mousePress and mouseRelease (and mouseMove when followMoves) -> the button's slots.
bool connectButton(QObject* host, ViewWidgetBase* button, bool followMoves);

// What a host's toolTipStr slot does: shows the text as the host's tool tip, always as plain text
// (card texts come from servers and files); an empty text clears it.
void showToolTip(QWidget* host, const QString& text);

} // namespace CardHost
