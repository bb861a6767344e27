/*
 * Keeps the set of job ids found in the top-level rows of a model, together with the ids that
 * arrived since they were last asked for. follow() connects to the model's signals; inserted and
 * removed rows are then counted one by one, while a reset or a layout change other than a sort
 * only marks the data stale. The next ids() or takeArrived() rebuilds stale data from all rows.
 */
#include "Client/JobsPane/CardRowIds.h"

#include "Client/JobsPane/JobModel.h"

#include <QAbstractItemModel>

namespace Client09 {

CardRowIds::~CardRowIds()
{
    // The connections have the model as context and their lambdas hold this object, so they must
    // end before it does.
    disconnectModel();
}

void CardRowIds::follow(QAbstractItemModel* model)
{
    if (model && model == m_model)
        return;
    disconnectModel();
    m_model = model;
    m_stale = true;
    if (!model)
        return;
    auto markStale = [this] { m_stale = true; };
    m_connections << QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
        [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                rowsInserted(first, last);
        });
    // The signal sent before removal is used because the rows' ids can still be read then.
    m_connections << QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, model,
        [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                rowsAboutToBeRemoved(first, last);
        });
    m_connections << QObject::connect(model, &QAbstractItemModel::modelReset, model, markStale);
    m_connections << QObject::connect(model, &QAbstractItemModel::layoutChanged, model,
        [this](const QList<QPersistentModelIndex>&, QAbstractItemModel::LayoutChangeHint hint) {
            // A re-sort moves rows but keeps them; anything else may have changed which rows there are.
            if (hint != QAbstractItemModel::VerticalSortHint)
                m_stale = true;
        });
}

void CardRowIds::disconnectModel()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
}

const QSet<QString>& CardRowIds::ids()
{
    if (m_stale) {
        // Cleared before the refill, since rowsInserted() returns at once while the data is stale.
        m_stale = false;
        m_ids.clear();
        m_rowsOfId.clear();
        m_arrived.clear();
        if (m_model)
            rowsInserted(0, m_model->rowCount() - 1);
    }
    return m_ids;
}

QSet<QString> CardRowIds::takeArrived()
{
    // Brings stale data up to date first; after a rebuild every present id counts as arrived. An
    // id whose row has been removed since its arrival is still returned.
    ids();
    QSet<QString> arrived;
    arrived.swap(m_arrived);
    return arrived;
}

void CardRowIds::rowsInserted(int first, int last)
{
    if (m_stale)
        return;
    for (int row = first; row <= last; ++row) {
        const QString id = idAt(row);
        // Several rows may share an id, so rows are counted: with two of them, removing one leaves
        // 1 and the id stays.
        if (++m_rowsOfId[id] == 1)
            m_ids.insert(id);
        m_arrived.insert(id);
    }
}

void CardRowIds::rowsAboutToBeRemoved(int first, int last)
{
    if (m_stale)
        return;
    for (int row = first; row <= last; ++row) {
        const QString id = idAt(row);
        const auto rows = m_rowsOfId.find(id);
        // Looked up with find(), so an id that was not counted adds no entry.
        if (rows != m_rowsOfId.end() && --rows.value() == 0) {
            m_rowsOfId.erase(rows);
            m_ids.remove(id);
        }
    }
}

QString CardRowIds::idAt(int row) const
{
    return m_model->index(row, 0).data(JobIdRole).toString();
}

} // namespace Client09
