#pragma once

#include "ClientLib/Sources/IPersistAction.h"
#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>

namespace ClientLib09 {

// Jobs pushed on from their check points, all on one server (the first record's).
class PushJobsAction : public IPersistAction
{
    Q_OBJECT

public:
    explicit PushJobsAction(const QList<PushJobRecord>& records, QObject* parent = nullptr);
    // An empty action of a loaded connection.
    explicit PushJobsAction(ulong serverId, QObject* parent = nullptr);

    const QList<PushJobRecord>& records() const { return m_records; }

    bool perform() override;
    bool isEmpty() const override { return m_records.isEmpty(); }
    // Records that share a prefix and name get a numbered group each, so none is written over.
    void save(QSettings& settings) const override;
    // Positioned on "PushActions".
    void load(QSettings& settings) override;
    bool remove(const QString& name) override;

private:
    QList<PushJobRecord> m_records;
};

} // namespace ClientLib09
