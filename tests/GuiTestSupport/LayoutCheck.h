#pragma once

#include <QStringList>

class QWidget;

namespace GuiTest {

// What a machine can tell of a window's texts and controls as shown, one line per fault:
// - every visible label, button, check box, radio button, group box title, non-editable combo box
//   and header section shows its whole text at its current size (painted neither past the space
//   it has nor elided with "…");
// - every visible line edit shows the start of its text;
// - a label's text keeps two pixels clear of the controls beside it (other than labels);
// - no two visible sibling widgets overlap.
// A widget whose tool tip holds its whole text, or that sets the property "elidesText" to true,
// elides on purpose and is not checked for fit. Empty when all is well.
QStringList layoutProblems(QWidget* window);

} // namespace GuiTest
