#pragma once

#include "ClientLib/Sources/IPersistAction.h"
#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>

namespace ClientLib09 {

// Jobs pushed on from their check points, all on one server (the first record's). A record stays
// in the action, and so in the stored actions, until its push call has been answered; a record
// whose call failed is handed over again when the action is next performed.
class PushJobsAction : public IPersistAction
{
    Q_OBJECT

public:
    explicit PushJobsAction(const QList<PushJobRecord>& records, QObject* parent = nullptr);
    // An empty action of a loaded connection.
    explicit PushJobsAction(ulong serverId, QObject* parent = nullptr);

    QList<PushJobRecord> records() const;

    // Hands the records not yet handed over to the connection's controller; false when the
    // connection is not connected or its controller did not take them.
    bool perform() override;
    bool isEmpty() const override { return m_records.isEmpty(); }
    // Records that share a prefix and name get a numbered group each, so none is written over.
    void save(QSettings& settings) const override;
    // Positioned on "PushActions".
    void load(QSettings& settings) override;
    bool remove(const QString& name) override;
    // A record is the same when it pushes the same job prefix and name on from the same check point.
    void dropEntriesHeldBy(const IPersistAction& kept) override;
    // The push call of a handed-over record of that job prefix ended: an answered record goes, a
    // failed one waits to be handed over again. True when such a record was found.
    bool pushEnded(const QString& jobPrefix, bool answered);
    void markSecretsTold() override;
    void forgetSecrets() override;

private:
    struct Record
    {
        PushJobRecord record;
        bool handedOver = false;
        // As for a submitted file (SubmitFilesAction).
        QString secretsKey;
        bool secretsLeftOut = false;
        bool secretsTold = false;
    };

    static Record newRecord(const PushJobRecord& record);
    // The record has ended for good: the secret values kept for it go.
    static void forgetSecretsOf(const Record& entry);

    QList<Record> m_records;
};

} // namespace ClientLib09
