#pragma once

class QAbstractItemView;
class QHeaderView;

// Column widths that follow the texts a view of columns (a tree or a table) shows, so a cell is not
// cut while the view has room: each visible column but the last takes the width of its widest text
// (the cells of the rows in view and the header's title) and the last column stretches over the
// rest. When the texts need more than the viewport's width, the widest columns give up room first,
// down to the width of the others (never below their titles), so short texts stay whole. The widths follow the rows and the view's size (once
// the event loop runs after a change) until a width changes other than by the fitting (the user
// dragged a section, a saved header state was put back): from then on the widths are the user's.
// Main thread.
namespace ColumnFit {

// `header` is the view's horizontal header. The fitting lives as long as the view.
void fitColumnsToTexts(QAbstractItemView* view, QHeaderView* header);

} // namespace ColumnFit
