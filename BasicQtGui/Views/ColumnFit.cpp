#include "BasicQtGui/Views/ColumnFit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <utility>

namespace {

// The header's property that marks it as fitted already.
constexpr const char* kFittedProperty = "columnFitFitted";
// The splitter's property that holds userMovedPanes.
constexpr const char* kUserMovedPanesProperty = "columnFitUserMovedPanes";

QHeaderView* columnHeader(const QAbstractItemView* view)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

// Watches a view and its model, and calls refit() once the event loop runs after a change of the
// rows or of the size of the widgets it is told to watch.
class TextsWatcher : public QObject
{
public:
    explicit TextsWatcher(QAbstractItemView* view, QObject* parent)
        : QObject(parent)
        , m_view(view)
    {
        watchSize(view->viewport());
    }

protected:
    virtual void refit() = 0;

    void watchSize(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            schedule();
        return QObject::eventFilter(watched, event);
    }

    void schedule()
    {
        if (m_scheduled || m_stopped)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            watchModel();
            if (!m_stopped && m_model)
                refit();
        });
    }

    // From now on nothing is fitted.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    QAbstractItemView* view() const { return m_view; }

    void watchModel()
    {
        QAbstractItemModel* model = m_view->model();
        if (model == m_model)
            return;
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &TextsWatcher::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &TextsWatcher::schedule);
        connect(model, &QAbstractItemModel::rowsInserted, this, &TextsWatcher::schedule);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &TextsWatcher::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &TextsWatcher::schedule);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TextsWatcher::schedule);
    }

private:
    QAbstractItemView* m_view;
    QPointer<QAbstractItemModel> m_model;
    bool m_scheduled = false;
    bool m_stopped = false;
};

// Measures cells with the delegates' size hints over the rows in view only, for as long as it
// lives: a view of many rows would otherwise lay out the texts of a thousand rows per column.
class RowsInViewOnly
{
public:
    explicit RowsInViewOnly(QHeaderView* header)
        : m_header(header)
        , m_precision(header->resizeContentsPrecision())
    {
        m_header->setResizeContentsPrecision(0);
    }
    ~RowsInViewOnly() { m_header->setResizeContentsPrecision(m_precision); }
    RowsInViewOnly(const RowsInViewOnly&) = delete;
    RowsInViewOnly& operator=(const RowsInViewOnly&) = delete;

private:
    QHeaderView* m_header;
    int m_precision;
};

// One index of each row the view shows, top to bottom.
QList<QModelIndex> rowsInView(const QAbstractItemView* view)
{
    QList<QModelIndex> rows;
    const int height = view->viewport()->height();
    for (int y = 0; y < height;) {
        const QModelIndex index = view->indexAt(QPoint(0, y));
        if (!index.isValid())
            break;
        // A table's cell leaves out the grid line, which still belongs to its row.
        if (rows.isEmpty() || rows.last() != index)
            rows.append(index);
        y = qMax(y + 1, view->visualRect(index).bottom() + 1);
    }
    return rows;
}

// Whether any of the rows shows a text or a picture in the column.
bool showsSomething(const QList<QModelIndex>& rows, int column)
{
    for (const QModelIndex& row : rows) {
        const QModelIndex cell = row.sibling(row.row(), column);
        if (!cell.data(Qt::DisplayRole).toString().isEmpty() || cell.data(Qt::DecorationRole).isValid())
            return true;
    }
    return false;
}

// What a column asks for, and what it keeps as the view gets too narrow for all the columns ask:
// each step of giving room leaves it no less than the next bound.
struct ColumnRoom
{
    int logical = -1;
    int need = 0; // its widest text in view or its title
    int roomFirstGiven = 0; // an empty or stretched last column has given its room, the others not yet
    int least = 0; // the least a column is made
};

int sum(const QList<int>& widths)
{
    int total = 0;
    for (int each : widths)
        total += each;
    return total;
}

// The widths, one per column, that fit `width` between each column's `upper` and `lower` bounds:
// the widest give up room first, down to one cap. The lower bounds when even they do not fit.
QList<int> capped(const QList<int>& upper, const QList<int>& lower, int width)
{
    const auto widths = [&](int cap) {
        QList<int> result;
        for (int n = 0; n < upper.size(); ++n)
            result.append(qMax(lower.at(n), qMin(upper.at(n), cap)));
        return result;
    };
    int high = 0;
    for (int each : upper)
        high = qMax(high, each);
    if (sum(widths(high)) <= width)
        return widths(high);
    int low = 0;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (sum(widths(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return widths(low);
}

// The widths, one per column, that fit `width` between each column's `upper` and `lower` bounds:
// the room above the lower bounds is shared by what each column asks beyond its bound, so each
// gives up the same share of it (a short title or a date alike, rather than the widest first).
// The lower bounds when even they do not fit.
QList<int> shared(const QList<int>& upper, const QList<int>& lower, int width)
{
    const int asked = sum(upper) - sum(lower);
    const int room = width - sum(lower);
    if (room <= 0 || asked <= 0)
        return lower;
    QList<int> widths;
    for (int n = 0; n < upper.size(); ++n)
        widths.append(lower.at(n) + int(qint64(upper.at(n) - lower.at(n)) * qMin(room, asked) / asked));
    return widths;
}

// The columns' widths in `width`: all they need when it fits; else the empty columns and the
// stretched last one give up their room first (the widest first); when that is not enough, the
// others share what is left by what each needs, titles and texts alike.
QList<int> fittedWidths(const QList<ColumnRoom>& columns, int width)
{
    QList<int> needs;
    QList<int> roomFirstGiven;
    QList<int> least;
    for (const ColumnRoom& column : columns) {
        needs.append(column.need);
        roomFirstGiven.append(column.roomFirstGiven);
        least.append(column.least);
    }
    if (sum(roomFirstGiven) <= width)
        return capped(needs, roomFirstGiven, width);
    return shared(roomFirstGiven, least, width);
}

// Sizes the columns of a view.
class ColumnFitter : public TextsWatcher
{
public:
    ColumnFitter(QAbstractItemView* view, QHeaderView* header)
        : TextsWatcher(view, view)
        , m_header(header)
        , m_headerViewport(header->viewport())
    {
        m_header->setStretchLastSection(true);
        m_headerViewport->installEventFilter(this);
        // A section shown, hidden or moved changes which columns share the width; scrolling changes
        // the rows in view.
        connect(m_header, &QHeaderView::geometriesChanged, this, &ColumnFitter::schedule);
        connect(m_header, &QHeaderView::sectionMoved, this, &ColumnFitter::schedule);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ColumnFitter::schedule);
        // Only a drag of a section's edge, or a double click on it, is the user's width; a click on a
        // title (a sort), a title moved, a section shown or hidden and the stretched last section
        // following the others are not.
        connect(m_header, &QHeaderView::sectionResized, this, [this](int logical) {
            // The header stretches the last section after every fit: following it would fit again,
            // without end, while the view has room to spare.
            if (m_resizing || (logical == lastVisibleSection() && logical != m_draggedEdge))
                return;
            if (logical == m_draggedEdge)
                userSetWidths();
            else
                schedule();
        });
        connect(m_header, &QHeaderView::sectionHandleDoubleClicked, this, &ColumnFitter::userSetWidths);
        watchModel();
        schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compared, never asked: the header may be going, its viewport's events still coming.
        if (watched == m_headerViewport) {
            if (event->type() == QEvent::MouseButtonPress) {
                const auto* press = static_cast<QMouseEvent*>(event);
                m_draggedEdge = press->button() == Qt::LeftButton ? edgeAt(int(press->position().x())) : -1;
            } else if (event->type() == QEvent::MouseButtonRelease) {
                m_draggedEdge = -1;
            }
            return QObject::eventFilter(watched, event);
        }
        return TextsWatcher::eventFilter(watched, event);
    }

    void refit() override
    {
        if (ColumnFit::userSetWidths(m_header)) {
            stop();
            return;
        }
        // A view out of sight is fitted once shown: measuring it would lay out rows nobody sees.
        if (!view()->isVisible())
            return;
        const int last = lastVisibleSection();
        const int leastSection = m_header->minimumSectionSize();
        const QList<QModelIndex> rows = rowsInView(view());
        QList<ColumnRoom> columns;
        {
            const RowsInViewOnly inView(m_header);
            for (int logical = 0; logical < m_header->count(); ++logical) {
                if (m_header->isSectionHidden(logical))
                    continue;
                ColumnRoom column;
                column.logical = logical;
                const int title = m_header->sectionSizeHint(logical);
                const int texts = showsSomething(rows, logical) ? view()->sizeHintForColumn(logical) : 0;
                column.need = qMax(title, texts);
                if (texts == 0 || logical == last) {
                    column.roomFirstGiven = column.least = qMax(leastSection, qMin(texts, title));
                } else {
                    column.roomFirstGiven = column.need;
                    column.least = leastSection;
                }
                columns.append(column);
            }
        }
        const QList<int> widths = fittedWidths(columns, view()->viewport()->width());
        m_resizing = true;
        for (int n = 0; n < columns.size(); ++n)
            m_header->resizeSection(columns.at(n).logical, widths.at(n));
        m_resizing = false;
    }

private:
    int lastVisibleSection() const
    {
        for (int visual = m_header->count() - 1; visual >= 0; --visual) {
            const int logical = m_header->logicalIndex(visual);
            if (!m_header->isSectionHidden(logical))
                return logical;
        }
        return -1;
    }

    // The section whose edge a press at x in the header's viewport takes to drag (the header resizes
    // an interactive section from a grip margin either side of its end), or -1.
    int edgeAt(int x) const
    {
        const int visual = m_header->visualIndexAt(x);
        if (visual < 0)
            return -1;
        const int logical = m_header->logicalIndex(visual);
        const int start = m_header->sectionViewportPosition(logical);
        const int grip = m_header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, m_header);
        bool atStart = x < start + grip;
        bool atEnd = x > start + m_header->sectionSize(logical) - grip;
        if (m_header->isRightToLeft())
            std::swap(atStart, atEnd);
        int section = -1;
        if (atEnd) {
            section = logical;
        } else if (atStart) {
            for (int before = visual - 1; before >= 0 && section < 0; --before) {
                if (!m_header->isSectionHidden(m_header->logicalIndex(before)))
                    section = m_header->logicalIndex(before);
            }
        }
        return section >= 0 && m_header->sectionResizeMode(section) == QHeaderView::Interactive ? section : -1;
    }

    // A width the user set (a section's edge dragged or double-clicked) stays the user's.
    void userSetWidths()
    {
        stop();
        m_header->setProperty(ColumnFit::UserSetWidthsProperty, true);
    }

    QHeaderView* m_header;
    QWidget* m_headerViewport;
    int m_draggedEdge = -1;
    bool m_resizing = false;
};

// Keeps a view as wide as its texts, within bounds.
class WidthFitter : public TextsWatcher
{
public:
    WidthFitter(QAbstractItemView* view, int least, int most)
        : TextsWatcher(view, view)
        , m_least(least)
        , m_most(most)
    {
        watchModel();
        schedule();
    }

protected:
    void refit() override { ColumnFit::setWidthToTexts(view(), m_least, m_most); }

private:
    int m_least;
    int m_most;
};

// Gives a splitter's pane the width its view's texts need.
class PaneFitter : public TextsWatcher
{
public:
    PaneFitter(QSplitter* splitter, QWidget* pane, QAbstractItemView* view, double mostShare)
        : TextsWatcher(view, splitter)
        , m_splitter(splitter)
        , m_pane(pane)
        , m_mostShare(mostShare)
    {
        watchSize(splitter);
        // Only a handle dragged by the user moves the splitter with this signal.
        connect(splitter, &QSplitter::splitterMoved, this, [this] {
            m_splitter->setProperty(kUserMovedPanesProperty, true);
            stop();
        });
        watchModel();
        schedule();
    }

protected:
    void refit() override
    {
        const int index = m_splitter->indexOf(m_pane);
        if (index < 0 || m_splitter->count() < 2)
            return;
        QList<int> sizes = m_splitter->sizes();
        int total = 0;
        int othersAsk = 0;
        for (int i = 0; i < sizes.size(); ++i) {
            total += sizes.at(i);
            const QWidget* other = m_splitter->widget(i);
            if (i != index && !other->isHidden())
                othersAsk += qMax(other->sizeHint().width(), other->minimumSizeHint().width());
        }
        if (total <= 0)
            return;
        // The view's share of the pane stays as it is: its margins, buttons beside it.
        const int around = m_pane->width() - view()->width();
        const int wanted = ColumnFit::widthOfTexts(view()) + qMax(0, around);
        const int least = qMax(m_pane->minimumSizeHint().width(), m_pane->minimumWidth());
        const int most = qMin(total - othersAsk, int(total * m_mostShare));
        const int width = qMax(least, qMin(wanted, most));
        if (width == sizes.at(index))
            return;
        // What the pane takes or gives goes to or comes from the other panes by their stretch.
        const int change = width - sizes.at(index);
        sizes[index] = width;
        const int receiver = index + 1 < sizes.size() ? index + 1 : index - 1;
        sizes[receiver] = qMax(0, sizes.at(receiver) - change);
        m_splitter->setSizes(sizes);
    }

private:
    QSplitter* m_splitter;
    QWidget* m_pane;
    double m_mostShare;
};

} // namespace

namespace ColumnFit {

void fitColumnsToTexts(QAbstractItemView* view, QHeaderView* header, bool widthsSetByUser)
{
    if (!view || !header)
        return;
    if (widthsSetByUser)
        header->setProperty(UserSetWidthsProperty, true);
    if (widthsSetByUser || header->property(kFittedProperty).toBool())
        return;
    header->setProperty(kFittedProperty, true);
    new ColumnFitter(view, header);
}

bool userSetWidths(const QHeaderView* header)
{
    return header && header->property(UserSetWidthsProperty).toBool();
}

int widthOfTexts(const QAbstractItemView* view)
{
    int width = 0;
    if (const QHeaderView* header = columnHeader(view)) {
        for (int logical = 0; logical < header->count(); ++logical) {
            if (!header->isSectionHidden(logical))
                width += qMax(header->sectionSizeHint(logical), view->sizeHintForColumn(logical));
        }
    } else {
        width = view->sizeHintForColumn(0);
    }
    // The frame, and the scroll bar the rows may need.
    width += 2 * view->frameWidth();
    if (view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += view->verticalScrollBar()->sizeHint().width();
    return width;
}

void setWidthToTexts(QAbstractItemView* view, int least, int most)
{
    const int width = qBound(least, widthOfTexts(view), qMax(least, most));
    view->setMinimumWidth(width);
    view->setMaximumWidth(width);
}

void keepWidthToTexts(QAbstractItemView* view, int least, int most)
{
    if (view)
        new WidthFitter(view, least, most);
}

void fitSplitterPaneToTexts(QSplitter* splitter, QWidget* pane, QAbstractItemView* view, double mostShare,
                            bool movedByUser)
{
    if (!splitter)
        return;
    if (movedByUser) {
        splitter->setProperty(kUserMovedPanesProperty, true);
        return;
    }
    if (pane && view && splitter->orientation() == Qt::Horizontal)
        new PaneFitter(splitter, pane, view, mostShare);
}

bool userMovedPanes(const QSplitter* splitter)
{
    return splitter && splitter->property(kUserMovedPanesProperty).toBool();
}

} // namespace ColumnFit
