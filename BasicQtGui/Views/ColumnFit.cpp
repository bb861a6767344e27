#include "BasicQtGui/Views/ColumnFit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

namespace {

// The header's property that marks it as fitted already.
constexpr const char* kFittedProperty = "columnFitFitted";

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
        // A section shown or hidden changes which columns share the width.
        connect(m_header, &QHeaderView::geometriesChanged, this, &ColumnFitter::schedule);
        // A resize while a button is down on the header is the user's, but for the fitting's own
        // (refit) and the stretched last section's, which follows the others as the header lays out.
        connect(m_header, &QHeaderView::sectionResized, this, [this](int logical) {
            if (m_dragging && !m_resizing && logical != lastVisibleSection())
                userSetWidths();
        });
        connect(m_header, &QHeaderView::sectionHandleDoubleClicked, this, &ColumnFitter::userSetWidths);
        noteWidths();
        watchModel();
        schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compared, never asked: the header may be going, its viewport's events still coming.
        if (watched == m_headerViewport) {
            if (event->type() == QEvent::MouseButtonPress)
                m_dragging = true;
            else if (event->type() == QEvent::MouseButtonRelease)
                m_dragging = false;
            return QObject::eventFilter(watched, event);
        }
        return TextsWatcher::eventFilter(watched, event);
    }

    void refit() override
    {
        if (ColumnFit::userSetWidths(m_header) || widthsChangedElsewhere()) {
            stop();
            return;
        }
        const int last = lastVisibleSection();
        QList<int> columns;
        QList<int> titles;
        QList<int> needs;
        for (int logical = 0; logical < m_header->count(); ++logical) {
            if (m_header->isSectionHidden(logical))
                continue;
            columns.append(logical);
            titles.append(m_header->sectionSizeHint(logical));
            needs.append(qMax(titles.last(), view()->sizeHintForColumn(logical)));
        }
        const int cap = widestThatFits(titles, needs, view()->viewport()->width());
        m_resizing = true;
        for (int n = 0; n < columns.size(); ++n) {
            if (columns.at(n) != last)
                m_header->resizeSection(columns.at(n), qMax(titles.at(n), qMin(needs.at(n), cap)));
        }
        m_resizing = false;
        noteWidths();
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

    // A width the user set (a section's edge dragged or double-clicked) stays the user's.
    void userSetWidths()
    {
        stop();
        m_header->setProperty(ColumnFit::UserSetWidthsProperty, true);
    }

    // The widths as this fitting left them (or found them), but the stretched last section's and
    // those of hidden sections.
    void noteWidths()
    {
        const int last = lastVisibleSection();
        m_widths.clear();
        for (int logical = 0; logical < m_header->count(); ++logical)
            m_widths.append(logical == last || m_header->isSectionHidden(logical) ? -1 : m_header->sectionSize(logical));
    }

    // A width that changed since the fitting last looked was set by the user or by a saved state.
    bool widthsChangedElsewhere() const
    {
        for (int logical = 0; logical < qMin(int(m_widths.size()), m_header->count()); ++logical) {
            if (m_widths.at(logical) >= 0 && logical != lastVisibleSection() && !m_header->isSectionHidden(logical)
                && m_header->sectionSize(logical) != m_widths.at(logical))
                return true;
        }
        return false;
    }

    // The most any column may have so that all fit the width, the narrower ones keeping their need
    // (none less than its title); no bound when all fit.
    static int widestThatFits(const QList<int>& titles, const QList<int>& needs, int width)
    {
        const auto total = [&](int cap) {
            int sum = 0;
            for (int n = 0; n < needs.size(); ++n)
                sum += qMax(titles.at(n), qMin(needs.at(n), cap));
            return sum;
        };
        int high = 0;
        for (int need : needs)
            high = qMax(high, need);
        if (total(high) <= width)
            return high;
        int low = 0;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (total(middle) <= width)
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    }

    QHeaderView* m_header;
    QWidget* m_headerViewport;
    QList<int> m_widths;
    bool m_dragging = false;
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
    PaneFitter(QSplitter* splitter, QWidget* pane, QAbstractItemView* view)
        : TextsWatcher(view, splitter)
        , m_splitter(splitter)
        , m_pane(pane)
    {
        watchSize(splitter);
        // Only a handle dragged by the user moves the splitter with this signal.
        connect(splitter, &QSplitter::splitterMoved, this, &PaneFitter::stop);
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
        const int width = qMax(least, qMin(wanted, total - othersAsk));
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

void fitSplitterPaneToTexts(QSplitter* splitter, QWidget* pane, QAbstractItemView* view)
{
    if (splitter && pane && view && splitter->orientation() == Qt::Horizontal)
        new PaneFitter(splitter, pane, view);
}

} // namespace ColumnFit
