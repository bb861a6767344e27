#include "BasicQtGui/Views/ColumnFit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDockWidget>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace {

// The splitter's property that holds userMovedPanes.
constexpr const char* kUserMovedPanesProperty = "columnFitUserMovedPanes";
// The dock's property that holds userMovedDock.
constexpr const char* kUserMovedDockProperty = "columnFitUserMovedDock";

QHeaderView* columnHeader(const QAbstractItemView* view)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

// The title of the header's section.
QString titleText(const QHeaderView* header, int logical)
{
    return header->model()->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
}

// The font the header draws the section's title in: its own or the header's, bold only on a header
// that highlights its sections (on the section highlighted as selected).
QFont titleFont(const QHeaderView* header, int logical, bool bold)
{
    QFont font = header->font();
    if (const QVariant own = header->model()->headerData(logical, header->orientation(), Qt::FontRole);
        own.canConvert<QFont>())
        font = qvariant_cast<QFont>(own);
    font.setBold(bold);
    return font;
}

// How much narrower `text` is as its first `letters` letters and "…" (0 when it is not wider).
int lettersBeyondStart(const QFontMetrics& metrics, const QString& text, int letters)
{
    const int whole = metrics.horizontalAdvance(text);
    // A pixel for the rounding of the letters' widths.
    return qMax(0, whole - metrics.horizontalAdvance(text.left(letters) + QChar(0x2026)) - 1);
}

// What QHeaderView's size hint for a section counts beyond its title as the header draws it: the
// sort indicator's room on every section, which only the sorted one shows, and the text in bold,
// which only a section highlighted as selected shows. Measured as QHeaderView measures the section
// (its text, its icon), in the header's style.
int overstatedTitleWidth(const QHeaderView* header, int logical)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = header->orientation();
    option.section = logical;
    option.text = titleText(header, logical);
    const QVariant decoration = header->model()->headerData(logical, header->orientation(), Qt::DecorationRole);
    option.icon = qvariant_cast<QIcon>(decoration);
    if (option.icon.isNull())
        option.icon = qvariant_cast<QPixmap>(decoration);
    const auto width = [&](bool bold, bool indicator) {
        option.fontMetrics = QFontMetrics(titleFont(header, logical, bold));
        option.sortIndicator = indicator ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
        const QSize size = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        return header->orientation() == Qt::Horizontal ? size.width() : size.height();
    };
    const bool showsIndicator = header->isSortIndicatorShown() && header->sortIndicatorSection() == logical;
    return qMax(0, width(true, header->isSortIndicatorShown()) - width(header->highlightSections(), showsIndicator));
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
        keepWhole(view);
        keepWhole(parent);
    }

protected:
    virtual void refit() = 0;

    // A fit reads `object` as the class it has now. A widget whose own destructor has run is a plain
    // base by then, while its children, going, may still run the event loop and with it a scheduled
    // fit: such a fit is left out.
    void keepWhole(QObject* object) { m_whole.append({object, object->metaObject()}); }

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
            if (!allWhole())
                return;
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
    bool allWhole() const
    {
        return std::all_of(m_whole.cbegin(), m_whole.cend(), [](const auto& kept) {
            return kept.first && kept.first->metaObject() == kept.second;
        });
    }

    QAbstractItemView* m_view;
    QPointer<QAbstractItemModel> m_model;
    QList<std::pair<QPointer<QObject>, const QMetaObject*>> m_whole;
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

// Whether any of the cells shows a text or a picture.
bool showsSomething(const QList<QModelIndex>& cells)
{
    for (const QModelIndex& cell : cells) {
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
    int textsKept = 0; // besides, the titles wider than their texts have given theirs
    int least = 0; // its floor: the least a column is made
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
// stretched last one give up their room first (the widest first); then the titles wider than their
// columns' texts, shared; then the texts, shared; no column goes below its floor.
QList<int> fittedWidths(const QList<ColumnRoom>& columns, int width)
{
    QList<int> needs;
    QList<int> roomFirstGiven;
    QList<int> textsKept;
    QList<int> least;
    for (const ColumnRoom& column : columns) {
        needs.append(column.need);
        roomFirstGiven.append(column.roomFirstGiven);
        textsKept.append(column.textsKept);
        least.append(column.least);
    }
    if (sum(roomFirstGiven) <= width)
        return capped(needs, roomFirstGiven, width);
    if (sum(textsKept) <= width)
        return shared(roomFirstGiven, textsKept, width);
    return shared(textsKept, least, width);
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
        // Only the sorted section's title needs the sort indicator's room.
        connect(m_header, &QHeaderView::sortIndicatorChanged, this, &ColumnFitter::schedule);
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
        QList<ColumnRoom> columns;
        {
            const RowsInViewOnly inView(m_header);
            for (int logical = 0; logical < m_header->count(); ++logical) {
                if (m_header->isSectionHidden(logical))
                    continue;
                ColumnRoom column;
                column.logical = logical;
                const int title = ColumnFit::titleWidth(m_header, logical);
                const QList<QModelIndex> cells = ColumnFit::cellsInView(view(), logical);
                const int texts = showsSomething(cells) ? view()->sizeHintForColumn(logical) : 0;
                column.need = qMax(title, texts);
                // The start of its title and its texts read.
                const int starts = qMax(ColumnFit::leastTitleWidth(m_header, logical),
                                        ColumnFit::leastTextsWidth(view(), texts, cells));
                column.least = qMax(m_header->minimumSectionSize(), qMin(column.need, starts));
                if (texts == 0 || logical == last) {
                    column.roomFirstGiven = column.textsKept = qMax(column.least, qMin(texts, title));
                } else {
                    column.roomFirstGiven = column.need;
                    column.textsKept = qMax(column.least, texts);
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

// What a widget beside a fitted pane asks to keep.
int askedWidth(const QWidget* widget)
{
    return qMax(widget->sizeHint().width(), widget->minimumSizeHint().width());
}

// The width of a pane holding `view` that shows the view's texts, no narrower than the pane's least
// width and no wider than `most`.
int paneWidthForTexts(const QWidget* pane, const QAbstractItemView* view, int most)
{
    // The view's share of the pane stays as it is: its margins, buttons beside it.
    const int around = pane->width() - view->width();
    const int wanted = ColumnFit::widthOfTexts(view) + qMax(0, around);
    const int least = qMax(pane->minimumSizeHint().width(), pane->minimumWidth());
    return qMax(least, qMin(wanted, most));
}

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
                othersAsk += askedWidth(other);
        }
        if (total <= 0)
            return;
        const int width = paneWidthForTexts(m_pane, view(), qMin(total - othersAsk, int(total * m_mostShare)));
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

// Gives a main window's side dock the width its view's texts need.
class DockFitter : public TextsWatcher
{
public:
    DockFitter(QMainWindow* window, QDockWidget* dock, QAbstractItemView* view, double mostShare)
        : TextsWatcher(view, dock)
        , m_window(window)
        , m_dock(dock)
        , m_mostShare(mostShare)
    {
        keepWhole(window);
        watchSize(window);
        dock->installEventFilter(this);
        watchModel();
        schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compared, never asked: the window may be going, its events still coming.
        if (watched == m_dock) {
            // The dock's edge follows the user's drag while the button is down.
            if (event->type() == QEvent::Resize && m_buttonDown)
                userMoved();
            return QObject::eventFilter(watched, event);
        }
        // The edge between a dock and the central widget belongs to the window: a press on it, and
        // the drag, reach the window itself.
        if (watched == m_window && event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_buttonDown = true;
        } else if (watched == m_window && event->type() == QEvent::MouseButtonRelease) {
            m_buttonDown = false;
            schedule();
        }
        return TextsWatcher::eventFilter(watched, event);
    }

    void refit() override
    {
        if (m_buttonDown || !m_dock->isVisible() || m_dock->isFloating())
            return;
        const Qt::DockWidgetArea area = m_window->dockWidgetArea(m_dock);
        if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea)
            return;
        const QWidget* central = m_window->centralWidget();
        const int total = m_dock->width() + (central ? central->width() : 0);
        const int othersAsk = central ? askedWidth(central) : 0;
        const int width = paneWidthForTexts(m_dock, view(), qMin(total - othersAsk, int(total * m_mostShare)));
        if (width != m_dock->width())
            m_window->resizeDocks({m_dock}, {width}, Qt::Horizontal);
    }

private:
    void userMoved()
    {
        m_dock->setProperty(kUserMovedDockProperty, true);
        stop();
    }

    QMainWindow* m_window;
    QDockWidget* m_dock;
    double m_mostShare;
    bool m_buttonDown = false;
};

} // namespace

namespace ColumnFit {

void fitColumnsToTexts(QAbstractItemView* view, QHeaderView* header, bool widthsSetByUser)
{
    if (!view || !header)
        return;
    if (widthsSetByUser)
        header->setProperty(UserSetWidthsProperty, true);
    if (widthsSetByUser || header->property(ColumnFit::FittedProperty).toBool())
        return;
    header->setProperty(ColumnFit::FittedProperty, true);
    new ColumnFitter(view, header);
}

bool userSetWidths(const QHeaderView* header)
{
    return header && header->property(UserSetWidthsProperty).toBool();
}

bool fitsColumns(const QHeaderView* header)
{
    return header && header->property(ColumnFit::FittedProperty).toBool() && !userSetWidths(header);
}

int titleWidth(const QHeaderView* header, int logical)
{
    if (!header || header->isHidden() || !header->model())
        return 0;
    const int hint = header->sectionSizeHint(logical);
    // A size the model gives is its own.
    if (header->model()->headerData(logical, header->orientation(), Qt::SizeHintRole).isValid())
        return hint;
    return qMax(header->minimumSectionSize(), hint - overstatedTitleWidth(header, logical));
}

QList<QModelIndex> cellsInView(const QAbstractItemView* view, int logical)
{
    QList<QModelIndex> cells;
    for (const QModelIndex& row : rowsInView(view))
        cells.append(row.sibling(row.row(), logical));
    return cells;
}

int leastTitleWidth(const QHeaderView* header, int logical)
{
    const int whole = titleWidth(header, logical);
    const QString title = whole > 0 ? titleText(header, logical) : QString();
    if (title.size() <= TitleLettersKept + 1)
        return whole;
    const QFontMetrics metrics(titleFont(header, logical, header->highlightSections()));
    return qMin(whole, whole - lettersBeyondStart(metrics, title, TitleLettersKept));
}

int leastTextsWidth(const QAbstractItemView* view, int texts, const QList<QModelIndex>& cells)
{
    // The view's width for the column beyond its widest cell (a grid line, a tree's indentation)
    // stays.
    int widest = 0;
    int widestStart = 0;
    for (const QModelIndex& cell : cells) {
        const QString text = cell.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int hint = view->sizeHintForIndex(cell).width();
        int start = hint;
        if (text.size() > TextLettersKept + 1) {
            QFont font = view->font();
            if (const QVariant own = cell.data(Qt::FontRole); own.canConvert<QFont>())
                font = qvariant_cast<QFont>(own);
            start = hint - lettersBeyondStart(QFontMetrics(font), text, TextLettersKept);
        }
        widest = qMax(widest, hint);
        widestStart = qMax(widestStart, start);
    }
    return qMax(0, qMin(texts, texts - (widest - widestStart)));
}

int widthOfTexts(const QAbstractItemView* view)
{
    int width = 0;
    if (const QHeaderView* header = columnHeader(view)) {
        for (int logical = 0; logical < header->count(); ++logical) {
            if (!header->isSectionHidden(logical))
                width += qMax(ColumnFit::titleWidth(header, logical), view->sizeHintForColumn(logical));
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

void fitDockToTexts(QMainWindow* window, QDockWidget* dock, QAbstractItemView* view, double mostShare,
                    bool movedByUser)
{
    if (!dock)
        return;
    if (movedByUser) {
        dock->setProperty(kUserMovedDockProperty, true);
        return;
    }
    if (window && view)
        new DockFitter(window, dock, view, mostShare);
}

bool userMovedDock(const QDockWidget* dock)
{
    return dock && dock->property(kUserMovedDockProperty).toBool();
}

} // namespace ColumnFit
