#pragma once

#include "Client/FiltersPane/Filters.h"
#include "Client/JobsPane/FilterList.h"
#include "Client/JobsPane/JobTextPool.h"
#include "Client/JobsPane/SharedJobRecord.h"
#include "Client/Shell/ViewType.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractItemView;

namespace Client09 {

class CardRowIds;
class JobItem;
class JobModel;

// What the filters and the tray need of one connection's jobs, or of all of them (the totals).
// The jobs themselves are kept apart: by id per connection, in one map for all of them.
struct ConnectionJobSets
{
    FilterList myJobs;
    FilterList alertJobs;
    FilterList activeJobs;
    FilterList finishedJobs;
    // Totals only: the jobs the card view lists.
    FilterList listedJobs;
    int alertCount = 0;
    // The most recent alert jobs: at most 6 per connection, 5 in the totals.
    QList<JobInfo09> recentAlertJobs;

    // Empties everything but listedJobs.
    void clear();
};

// Turns the job lists that arrive from the servers into the job model's rows and into the job-id
// sets, alert count, recent alert jobs and map of all jobs that the filters, the messages pane and
// the tray read. It publishes them through its signals, which the signal hub relays; the pointers
// point into the totals and stay valid until the next recomputation (receivers copy what they
// keep). On a user-jobs result the jobs pane calls mergeJobs, dropObsoleteJobs, then
// recomputeConnection, and holds the id sets back while more answers of the round are coming.
// Between two recomputations the totals show the model as it was at the last one, but for the
// alert jobs: a change the pane makes to a job that is or was in Alert (a push marks it Processing,
// a refused one puts it back, its metadata arrives) is taken in once control is back in the event
// loop, and published with alertJobsChanged instead of alertJobsList and alertJobsNum, which
// announce alerts.
//
// A recomputation costs what changed, not what there is: the controller follows the model's row and
// change signals and takes into a connection's record only the jobs that came, changed or went
// since its last recomputation; the totals follow those ids alone; the listed jobs follow the card
// view's row signals. A record is built from all rows on the first result of its connection, when
// its user name changes, and while the model holds one id twice. Main thread only.
class JobController : public QObject
{
    Q_OBJECT

public:
    // The card view's model (a proxy over the job model) names the listed jobs; both are borrowed.
    JobController(JobModel* model, QAbstractItemView* cardView, QObject* parent = nullptr);
    ~JobController() override;

    // Merges arrived records into the job model: known jobs in place, new ones appended in one
    // insertion (an Alert job that is new is marked as a new alert); every job's file type is
    // queued for its icon. New and changed records share their repeated texts with earlier ones.
    // The new records of a list held nowhere else move into the model instead of being copied.
    void mergeJobs(QList<JobInfo09> jobs);
    // Removes the connection's jobs whose prefixes the server reports obsolete (placeholders of
    // submissions stay), once the connection has a record.
    void dropObsoleteJobs(ulong connectionId, const QStringList& obsoletePrefixes);
    // Rebuilds the connection's record from the job model, then the totals. The user name is the
    // one the connection asked for its jobs under; "My Jobs" compares it exactly.
    void recomputeConnection(ulong connectionId, const QString& userName);
    // Rebuilds the totals from the connections' records and publishes them.
    void recomputeTotals();
    // Adds the ids of the card view's rows to the listed jobs, emptied first when a receiver took
    // them.
    void rebuildListedJobs();
    // While held, recomputations keep the id sets up to date but leave their filterList signals
    // (and the listed jobs' rebuild) until the hold ends; the other signals go as before. A round of
    // many answers then hands each set to the receivers that copy it once, not once per answer.
    // Ending the hold publishes the sets if a recomputation was held back.
    void holdIdSets(bool hold);

    const ConnectionJobSets& totals() const { return m_totals; }
    // Every job of the totals, by id (what AllJobsData points to). The records are the job model's
    // as they were at the last recomputation, shared with the model until it changes them.
    const QMap<QString, SharedJobRecord>& allJobs() const { return m_allJobs; }
    // The connection's sets and jobs; null before its first result.
    const ConnectionJobSets* connectionSets(ulong connectionId) const;
    const QHash<QString, SharedJobRecord>* connectionJobs(ulong connectionId) const;

signals:
    void alertJobsList(QList<JobInfo09>* jobs);
    void alertJobsNum(int count);
    // The recent alert jobs and their count after a change between two job lists; nothing new to
    // announce.
    void alertJobsChanged(QList<JobInfo09>* jobs, int count);
    void filterList(Client09::Filters kind, Client09::FilterList* jobs);
    // The map of all jobs, which lives as long as the controller; null when the controller goes.
    void AllJobsData(QMap<QString, SharedJobRecord>* jobs);

public slots:
    // Empties the records of connections that are no longer enabled, then the totals follow.
    void updateActualJobs();
    void Refilter();
    void changeView(Client09::ViewType view);

private:
    // A connection's published sets and what lets them be brought up to date.
    struct ConnectionRecord
    {
        ConnectionJobSets sets;
        QHash<QString, SharedJobRecord> jobs;
        // The ids of the jobs in Alert.
        QSet<QString> alertIds;
        bool built = false;
        QString userName; // the sets were built for

        void clear();
    };

    void connectHub();
    void connectModel();
    // The connection's jobs with the prefixes, but not placeholders of submissions: through the id
    // index, or by a pass over the rows while an id stands in two rows.
    QList<JobItem*> obsoleteJobs(ulong connectionId, const QStringList& obsoletePrefixes) const;
    QList<JobItem*> obsoleteRows(ulong connectionId, const QStringList& obsoletePrefixes) const;
    static bool isObsolete(const JobItem& item, ulong connectionId, const QString& prefix);
    // A job came, changed or is going: its connection looks at it again at its next recomputation.
    void noteJob(const JobInfo09& job);
    void noteRows(int first, int last);
    void noteChange(const QString& id);
    // Takes into the connection's record, and into the totals, what changed in the model since.
    void bringUpToDate(ulong connectionId, const QString& userName);
    void followAlertsSoon();
    // Brings up to date the connections whose noted jobs touch alerts, and publishes the totals.
    void followAlerts();
    // Builds the record from every row of the connection; the ids that changed in it.
    QStringList rebuildConnection(ConnectionRecord& record, ulong connectionId);
    // Takes the noted jobs into the record, or drops them from it; the ids that changed in it.
    QStringList updateConnection(ConnectionRecord& record, ulong connectionId);
    // Takes the job's record into the sets: shared with the row, or, for a further row with the
    // same id, merged into a copy of what the first left.
    static void takeJob(ConnectionRecord& record, const SharedJobRecord& job, bool furtherRow);
    static void dropJob(ConnectionRecord& record, const QString& id);
    void dropAll(ConnectionRecord& record, ulong connectionId);
    // Brings the totals' sets and map up to date for one id of the connection's record.
    void syncTotals(const ConnectionRecord& record, const QString& id);
    // The count, recent alert jobs and listed jobs of the totals, then the signals; with announce
    // the alert jobs go as alertJobsList and alertJobsNum, else as alertJobsChanged.
    void publishTotals(bool announce);
    void emitIdSets();

    QMap<ulong, ConnectionRecord> m_connections;
    // Ids each connection looks at again at its next recomputation.
    QHash<ulong, QSet<QString>> m_noted;
    ConnectionJobSets m_totals;
    QMap<QString, SharedJobRecord> m_allJobs;
    JobModel* m_model;
    QAbstractItemView* m_cardView;
    std::unique_ptr<CardRowIds> m_cardRows;
    bool m_idSetsHeld = false;
    bool m_idSetsOwed = false; // a publication was held back
    bool m_alertsFollowPosted = false;
    JobTextPool m_texts;
};

} // namespace Client09
