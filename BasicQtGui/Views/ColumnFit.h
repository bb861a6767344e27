#pragma once

class QAbstractItemView;
class QHeaderView;
class QSplitter;
class QWidget;

// Widths that follow the texts a view of columns (a tree or a table) or a list shows, so a cell is
// not cut while there is room for it.
//
// The columns: each visible column takes the width of its widest text in the rows in view or of its
// title, the last column stretching over the rest. When they need more than the viewport's width,
// the columns that show nothing in view and the stretched last column give up room first (down to
// their texts or their title, the narrower, no less than a section's least width); then the others
// share what is left by what each needs, titles and texts alike: each gives up the same share of
// what it asks beyond a section's least width. The widths follow the rows, the scrolling and the view's size (once the event loop
// runs after a change) while the view is in sight, until the user drags a section's edge or
// double-clicks it: from then on the widths are the user's. A click on a title (a sort), a title
// moved and a column shown or hidden are not the user's widths. Only the rows in view are measured,
// so a view of many rows costs no more than a short one.
//
// The view itself: as wide as its texts within bounds, or, in a horizontal splitter, its pane as
// wide as they need while the other panes keep the widths they ask for.
// Main thread.
namespace ColumnFit {

// `header` is the view's horizontal header. A header has one fitting, which lives as long as the
// view: a further call only takes `widthsSetByUser` in. A view whose header state is put back from
// the settings passes whether the user had set those widths (userSetWidths, saved beside the state):
// the user's widths are kept and userSetWidths stays true; widths a fitting left are fitted again,
// whatever put them back.
void fitColumnsToTexts(QAbstractItemView* view, QHeaderView* header, bool widthsSetByUser = false);

// Whether the user set a column's width by hand (dragged or double-clicked a section's edge)
// since a fitting began on the header, or the fitting was told so when it began.
bool userSetWidths(const QHeaderView* header);

// The header's property that holds userSetWidths.
constexpr const char* UserSetWidthsProperty = "columnFitUserSetWidths";

// The width the view needs to show its titles and the texts of its rows in view whole: its visible
// columns' widest texts (a list's only column), its frame and room for its vertical scroll bar.
int widthOfTexts(const QAbstractItemView* view);

// Makes the view exactly as wide as widthOfTexts, but no narrower than `least` and no wider than
// `most`, now.
void setWidthToTexts(QAbstractItemView* view, int least, int most);

// As setWidthToTexts, following the view's rows from now on. The fitting lives as long as the view.
void keepWidthToTexts(QAbstractItemView* view, int least, int most);

// Keeps `pane`, a pane of the horizontal `splitter` that holds `view`, as wide as the view's texts
// need (widthOfTexts and what the pane holds beside the view), no narrower than the pane's
// minimum, and no wider than leaves the other panes the widths they ask for nor than `mostShare` of
// the splitter's width (for panes beside one whose values need more than it asks, a property form);
// the pane after it (or before it, for the last) gives or takes the difference. It follows the rows
// and the splitter's size until the user drags a handle. The fitting lives as long as the splitter.
// A splitter whose state is put back from the settings passes whether the user had set it
// (userMovedPanes, saved beside the state): then nothing is fitted and userMovedPanes stays true.
void fitSplitterPaneToTexts(QSplitter* splitter, QWidget* pane, QAbstractItemView* view, double mostShare = 1.0,
                            bool movedByUser = false);

// Whether the user dragged a handle of a splitter whose pane a fitting began on, or the fitting was
// told so when it began.
bool userMovedPanes(const QSplitter* splitter);

} // namespace ColumnFit
