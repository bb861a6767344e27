#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace GuiTest {

// What a machine can tell of a window's texts and controls as shown, one line per fault:
// - a dialog is as wide as its title needs in the title bar, within its screen
//   (ReadableTexts::widthForTitle);
// - every visible label, button, check box, radio button, group box title, non-editable combo box
//   and header section shows its whole text at its current size (painted neither past the space
//   it has nor elided with "…"); a column's title may be cut only while the other columns have no
//   more than their texts and titles need and the sections leave nothing free in the view, and then
//   it shows its start followed by "…" within its section (the whole section for one scrolled out
//   of the view in part); in a header whose sections ColumnFit sizes (ColumnFit::fitsColumns), at
//   least its first ColumnFit::TitleLettersKept letters;
// - every visible line edit shows the start of its text, and its whole text while its row spares
//   the width it lacks; an empty one its whole placeholder;
// - every visible cell of an item view shows its text whole (neither elided nor painted past the
//   cell's sides) unless the view has no room for it: a column is cut only while what the other
//   columns have beyond what they keep, together with the width the sections leave free in the view
//   and what the view's neighbours in its row spare (below), is less than it lacks (or only a few
//   pixels). A column keeps its widest visible text and the start of its title
//   (ColumnFit::leastTitleWidth); a column with no text in sight and the last column of a header
//   that stretches it give up their room first: they keep only their texts or their title, the
//   narrower, and the starts of both (ColumnFit::leastTextsWidth). In a column that ColumnFit sizes,
//   a cut text shows at least its first ColumnFit::TextLettersKept letters, whatever the room;
// - a text that an item view's delegate or a widget paints from data of its own (a card) is not
//   elided while its line leaves a free stretch (free of other texts and pictures) at least as wide
//   as the elided text further along its cell;
// - a label's text keeps two pixels clear of the controls beside it (other than labels), and a
//   layout's spacing clear of the texts of other labels on its line, so that they do not read as one;
// - no two visible sibling widgets overlap.
// A widget whose tool tip holds its whole text, or that sets the property "elidesText" to true,
// elides on purpose and is not checked for fit (an item view or a card host only by the property),
// except that a label eliding on purpose must show its whole text while its neighbours in its row
// spare the width it lacks. A row's spare is, at every level from the widget up to the window, what
// the other panes of a horizontal splitter, the side docks beside a main window's central widget
// and the other items of its horizontal box, grid row or form row (stretches included) have beyond
// the width they ask for (a pane of a view of texts, the width of its texts).
// Empty when all is well.
QStringList layoutProblems(QWidget* window);

// Whether a window shown lies on its screen, one line per fault: its frame, title bar included
// (WindowPlacement::frameOf), lies on the available area of its screen, and so does its smallest
// size with its frame. Empty when all is well.
QStringList screenProblems(QWidget* window);

// The largest size a window may have on its screen with its frame (WindowPlacement::frameMarginsOf).
QSize roomOnScreen(const QWidget* window);

// The visible line edits of the window (with their normal echo) that do not show their whole text,
// cut at either end whatever room their row has, one line each. Empty when every field shows whole.
QStringList cutFieldTexts(QWidget* window);

} // namespace GuiTest
