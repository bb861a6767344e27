#include "BasicQtGui/Views/ColumnFit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace {

// Watches the view and its model, and sizes the columns once the event loop runs after a change.
class ColumnFitter : public QObject
{
public:
    ColumnFitter(QAbstractItemView* view, QHeaderView* header)
        : QObject(view)
        , m_view(view)
        , m_header(header)
    {
        m_header->setStretchLastSection(true);
        m_view->viewport()->installEventFilter(this);
        noteWidths();
        watchModel();
        schedule();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            schedule();
        return QObject::eventFilter(watched, event);
    }

private:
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
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::schedule);
    }

    void schedule()
    {
        if (m_scheduled || m_usersWidths)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, &ColumnFitter::fit);
    }

    int lastVisibleSection() const
    {
        for (int visual = m_header->count() - 1; visual >= 0; --visual) {
            const int logical = m_header->logicalIndex(visual);
            if (!m_header->isSectionHidden(logical))
                return logical;
        }
        return -1;
    }

    // The widths as this fitting left them (or found them), but the stretched last section's.
    void noteWidths()
    {
        const int last = lastVisibleSection();
        m_widths.clear();
        for (int logical = 0; logical < m_header->count(); ++logical)
            m_widths.append(logical == last ? -1 : m_header->sectionSize(logical));
    }

    // A width that changed since the fitting last looked was set by the user or by a saved state.
    bool widthsChangedElsewhere() const
    {
        for (int logical = 0; logical < qMin(int(m_widths.size()), m_header->count()); ++logical) {
            if (m_widths.at(logical) >= 0 && logical != lastVisibleSection()
                && m_header->sectionSize(logical) != m_widths.at(logical))
                return true;
        }
        return false;
    }

    void fit()
    {
        m_scheduled = false;
        watchModel();
        if (!m_usersWidths && widthsChangedElsewhere())
            m_usersWidths = true;
        if (m_usersWidths || !m_model)
            return;
        const int last = lastVisibleSection();
        QList<int> columns;
        QList<int> titles;
        QList<int> needs;
        for (int logical = 0; logical < m_header->count(); ++logical) {
            if (m_header->isSectionHidden(logical))
                continue;
            columns.append(logical);
            titles.append(m_header->sectionSizeHint(logical));
            needs.append(qMax(titles.last(), m_view->sizeHintForColumn(logical)));
        }
        const int cap = widestThatFits(titles, needs, m_view->viewport()->width());
        for (int n = 0; n < columns.size(); ++n) {
            if (columns.at(n) != last)
                m_header->resizeSection(columns.at(n), qMax(titles.at(n), qMin(needs.at(n), cap)));
        }
        noteWidths();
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

    QAbstractItemView* m_view;
    QHeaderView* m_header;
    QPointer<QAbstractItemModel> m_model;
    QList<int> m_widths;
    bool m_scheduled = false;
    bool m_usersWidths = false;
};

} // namespace

namespace ColumnFit {

void fitColumnsToTexts(QAbstractItemView* view, QHeaderView* header)
{
    if (view && header)
        new ColumnFitter(view, header);
}

} // namespace ColumnFit
