#pragma once

class QAbstractScrollArea;

namespace GuiTest {

// Turns the mouse wheel over the area's viewport, a notch at a time, until its vertical scroll bar
// is at its end, as a user reading to the last line does. false when a notch did not move it.
bool wheelToTheEnd(QAbstractScrollArea* area);

} // namespace GuiTest
