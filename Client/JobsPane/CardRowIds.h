#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAbstractItemModel;

namespace Client09 {

// The job ids (JobIdRole) of the top-level rows of a model, kept up to date from the model's row
// signals, so that asking for them costs nothing while the rows stay. A reset, or a layout change
// that is not just a re-sort (a proxy that filters again), has the rows read again on the next
// question. Main thread.
class CardRowIds
{
public:
    CardRowIds() = default;
    ~CardRowIds();
    CardRowIds(const CardRowIds&) = delete;
    CardRowIds& operator=(const CardRowIds&) = delete;

    // Follows the model (none for null); a different model from the last one is read whole.
    void follow(QAbstractItemModel* model);
    // The ids of the rows now.
    const QSet<QString>& ids();
    // The ids that came in since the last call (some may have left again).
    QSet<QString> takeArrived();

private:
    void disconnectModel();
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    QString idAt(int row) const;

    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    QSet<QString> m_ids;
    // How many rows have each id (a model may show one job twice).
    QHash<QString, int> m_rowsOfId;
    QSet<QString> m_arrived;
    bool m_stale = true;
};

} // namespace Client09
