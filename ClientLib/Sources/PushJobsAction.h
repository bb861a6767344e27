#pragma once

#include "ClientLib/Sources/IPersistAction.h"
#include "ClientLib/Sources/PushEnd.h"
#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>

namespace ClientLib09 {

struct ServerJobs;

// Jobs pushed on from their check points, all on one server (the first record's). A record stays
// in the action, and so in the stored actions, until its push call has been answered; a record
// whose call the server refused, or that never reached the server, is handed over again when the
// action is next performed. A record whose call may have reached the server without a verdict (its
// answer lost: a gateway's page, the network, a server that stopped answering, a quit while it was
// under way) is never sent again before the server said where its job is: still waiting at the
// record's check point, the route never took effect and it is handed over again; gone on, the route
// is done as far as the server shows, and the record goes without a word of failure; gone from the
// server, the record goes and the user is told that the job was deleted or processed.
class PushJobsAction : public IPersistAction
{
    Q_OBJECT

public:
    explicit PushJobsAction(const QList<PushJobRecord>& records, QObject* parent = nullptr);
    // An empty action of a loaded connection.
    explicit PushJobsAction(ulong serverId, QObject* parent = nullptr);

    QList<PushJobRecord> records() const;

    // Hands the records waiting to be sent to the connection's controller; false when the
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
    // The push call of a handed-over record of that job prefix ended as end says: an answered record
    // goes, one not taken waits to be handed over again, one whose answer was lost waits to be asked
    // about (takeJobsToAsk). True when such a record was found.
    bool pushEnded(const QString& jobPrefix, PushEnd end);
    // The job prefixes of the records whose answer was lost and that are not asked about yet; from now
    // on they are being asked about.
    QStringList takeJobsToAsk();
    // The server's answer to where the job of a record asked about is (jobFound); true when such a
    // record was found. Not answered, the record is asked about again later.
    bool jobFound(const QString& jobPrefix, const ServerJobs& answer);
    void markSecretsTold() override;
    void forgetSecrets() override;

private:
    enum class Stage {
        Waiting, // to be handed over when the action is next performed
        HandedOver, // its push call is under way
        AnswerLost, // its call may have reached the server: the server is to be asked where the job is
        Asking // the server is asked
    };

    struct Record
    {
        PushJobRecord record;
        Stage stage = Stage::Waiting;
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
