/*
 * Adds up the width a table's or tree's columns need, and lists the columns laid out narrower than
 * that. Both public functions get the header from columnHeader, pass over hidden sections and ask
 * need() about each remaining column, so the two results rest on one measure. The view is only
 * read: sizes count as they stand at the call.
 */
#include "tests/GuiTestSupport/ColumnWidths.h"

#include "BasicQtGui/Views/ColumnFit.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace GuiTest {

namespace {

// What the column needs: see the header.
int need(const QAbstractItemView& view, const QHeaderView& header, int column, bool giving, bool titles)
{
    const int texts = view.sizeHintForColumn(column);
    const int title = ColumnFit::titleWidth(&header, column);
    const int titleStart = ColumnFit::leastTitleWidth(&header, column);
    if (giving) {
        const int textsStart = ColumnFit::leastTextsWidth(&view, texts, ColumnFit::cellsInView(&view, column));
        // With a least section of 30, texts 120, title 60, title start 40 and texts start 50, this
        // gives max(30, 60, 40, 50) = 60.
        return std::max({header.minimumSectionSize(), qMin(texts, title), titleStart, textsStart});
    }
    return titles ? qMax(texts, title) : qMax(texts, titleStart);
}

} // namespace

const QHeaderView* columnHeader(const QAbstractItemView* view)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

int widthForTexts(const QAbstractItemView& view, const QList<int>& giving, bool titles)
{
    const QHeaderView* header = columnHeader(&view);
    if (!header)
        return 0;
    // The frame counts on both sides, and the scroll bar's room is added even while the bar is
    // hidden.
    int width = 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            width += need(view, *header, column, giving.contains(column), titles);
    }
    return width;
}

QStringList cutColumns(const QAbstractItemView& view, const QList<int>& giving, bool titles)
{
    QStringList cut;
    const QHeaderView* header = columnHeader(&view);
    // Without a header the loop never starts and the list stays empty.
    for (int column = 0; header && column < header->count(); ++column) {
        if (header->isSectionHidden(column) || giving.contains(column))
            continue;
        const int needed = need(view, *header, column, false, titles);
        if (header->sectionSize(column) < needed)
            cut << QStringLiteral("%1 (%2 of %3)").arg(column).arg(header->sectionSize(column)).arg(needed);
    }
    return cut;
}

} // namespace GuiTest
