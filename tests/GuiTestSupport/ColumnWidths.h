#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemView;
class QHeaderView;

namespace GuiTest {

// The header over the view's columns: a tree's header, a table's horizontal header; else null.
const QHeaderView* columnHeader(const QAbstractItemView* view);

// What a view of columns (a table or a tree with its horizontal header) shows of its columns' texts
// and titles, as ColumnFit measures them. `giving` names the columns that give up their room before
// the others are cut: the ones that show nothing, and the stretched last one; each keeps its texts
// or its title, the narrower, and the starts of both (ColumnFit::leastTitleWidth, leastTextsWidth),
// and no less than a section's least width.

// The width the view needs for the texts (as its sizeHintForColumn measures them) of every shown
// column but the giving ones, and for their titles with `titles` (else for their titles' starts):
// with its frame and its vertical scroll bar.
int widthForTexts(const QAbstractItemView& view, const QList<int>& giving, bool titles);

// The shown columns but the giving ones narrower than their texts (and than their titles with
// `titles`, else than their titles' starts), each as "<column> (<width> of <need>)".
QStringList cutColumns(const QAbstractItemView& view, const QList<int>& giving, bool titles);

} // namespace GuiTest
