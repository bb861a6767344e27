#pragma once

#include <QList>

class QAbstractItemView;
class QDockWidget;
class QHeaderView;
class QMainWindow;
class QModelIndex;
class QSplitter;
class QWidget;

// Widths that follow the texts a view of columns (a tree or a table) or a list shows, so a cell is
// not cut while there is room for it.
//
// The columns: each visible column takes the width of its widest text in the rows in view or of its
// title, the last column stretching over the rest. When they need more than the viewport's width,
// the columns that show nothing in view and the stretched last column give up room first (down to
// their texts or their title, the narrower, the widest first); then the titles wider than their
// columns' texts, then the texts, each column giving up the same share of what it asks beyond
// what it keeps at that step. No column is made narrower than its floor: the starts of its title
// (leastTitleWidth) and of its texts (leastTextsWidth), so that a title never reads as a stub
// ("St…") and a status or a name shows whole; when the floors need more than the viewport, the columns keep
// their floors and the view scrolls sideways. The widths follow the rows, the scrolling, the sorted
// column and the view's size (once the event loop runs after a change) while the view is in sight,
// until the user drags a section's edge or double-clicks it: from then on the widths are the
// user's. A click on a title (a sort), a title moved and a column shown or hidden are not the
// user's widths. Only the rows in view are measured, so a view of many rows costs no more than a
// short one.
//
// A title needs the room of its text as the header draws it and of its margins, and of the sort
// indicator only on the section that shows it (titleWidth): Qt's section size hint counts the
// indicator on every section, and the text in bold, which a header that does not highlight its
// sections never draws.
//
// The view itself: as wide as its texts within bounds, or, in a horizontal splitter or a main
// window's side dock, its pane as wide as they need while the other panes keep the widths they ask
// for.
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

// Whether a fitting sizes the header's sections: one began on it and the user has not set a width.
bool fitsColumns(const QHeaderView* header);

// The header's property that marks it as fitted already.
constexpr const char* FittedProperty = "columnFitFitted";

// The width the title of the header's section needs to show whole: the header's size hint for it,
// less the sort indicator's room unless the section shows the indicator, and less the bold text's
// excess unless the header highlights its sections. Nothing for a hidden header.
int titleWidth(const QHeaderView* header, int logical);

// How many letters of its title a column shows at least, then "…".
constexpr int TitleLettersKept = 4;

// How many letters of each of its texts a column shows at least, then "…": a status, a name, a date
// with its time shows whole, a long file name its start.
constexpr int TextLettersKept = 20;

// The width the section needs to show the first TitleLettersKept letters of its title and "…", or
// the whole title when that is no wider (titleWidth). Nothing for a hidden header.
int leastTitleWidth(const QHeaderView* header, int logical);

// The column's cells in the rows the view shows, top to bottom.
QList<QModelIndex> cellsInView(const QAbstractItemView* view, int logical);

// The width a column of the view needs to show the first TextLettersKept letters of each text of
// `cells` (its cells in view) and "…", or the whole text when that is no wider, given `texts`, the
// width the view needs for the cells' whole texts (QAbstractItemView::sizeHintForColumn over them).
int leastTextsWidth(const QAbstractItemView* view, int texts, const QList<QModelIndex>& cells);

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

// Follows the settings key of a pane's or a dock's state that a fitting may have left: the key of
// whether the user had set it (userMovedPanes, userMovedDock), so that only the user's state is
// taken as the user's.
constexpr const char* SetByUserSuffix = "_SetByUser";

// As fitSplitterPaneToTexts for `dock`, docked at the left or the right of `window` and holding
// `view`: the central widget keeps the width it asks for and gives or takes the difference. It
// follows the rows and the window's size until the user drags the edge between the dock and the
// central widget; a floating dock, or one docked at the top or the bottom, keeps its size. A dock
// whose width is put back from the settings (QMainWindow::restoreState) passes whether the user had
// set it (userMovedDock, saved beside the state).
void fitDockToTexts(QMainWindow* window, QDockWidget* dock, QAbstractItemView* view, double mostShare = 1.0,
                    bool movedByUser = false);

// Whether the user dragged the edge of a dock a fitting began on, or the fitting was told so when it
// began.
bool userMovedDock(const QDockWidget* dock);

} // namespace ColumnFit
