#pragma once

#include "ClientLib/Sources/PushEnd.h"

#include <QList>
#include <QObject>
#include <QRecursiveMutex>

#include <memory>

class QSettings;

namespace ClientLib09 {

class AnswerRoute;
class IPersistAction;
struct ServerJobs;

// The pending submissions and pushes, in the order added; owns them. changed() follows every
// change so that the list can be stored at once (a crash must not lose pending work). An action
// that was performed stays until each of its entries has ended for good (uploadEnded, pushEnded,
// removeByName), so work in flight is stored too and a restart resumes it.
class PersistActionList : public QObject
{
    Q_OBJECT

public:
    explicit PersistActionList(QObject* parent = nullptr);
    ~PersistActionList() override;

    // Keeps the action when its connection is registered; otherwise deletes it. True when kept.
    bool add(IPersistAction* action);
    void removeByName(const QString& name);
    void removeConnection(ulong serverId);
    QList<IPersistAction*> actions() const;
    // The transfers of that server were dropped: its submissions take back the files they handed
    // over, to send them on its next connect.
    void transfersDropped(ulong serverId);

    // settings is positioned on "PersistActions"; the groups read are removed from it. Loading
    // emits nothing: the facade stores the list once both kinds are read. Entries that an action
    // already in the list holds are not loaded again.
    void loadSubmitActions(QSettings& settings);
    void loadPushActions(QSettings& settings);

public slots:
    // Performs the actions (of that server); an action left without entries is dropped.
    void performActions(ulong serverId);
    void performAllActions();
    // The upload of the submission's file of that job key has ended for good: the file goes.
    void uploadEnded(ulong serverId, const QString& jobKey);
    // The upload of the submission's file of that job key sends its last bytes once this returned:
    // stored from now on as one the server may hold, a later start asks before sending it.
    void uploadHandingOver(ulong serverId, const QString& jobKey);
    // A push call of that job prefix ended: an answered record goes, one not taken is handed over
    // again when its action is next performed, and the server is asked where the job of one whose
    // answer was lost is (PushJobsAction.h).
    void pushEnded(ulong serverId, const QString& jobPrefix, ClientLib09::PushEnd end);

signals:
    void changed();

private:
    template <typename Keep>
    bool dropUnless(Keep keep);
    // Applies end to the actions of the server until one answers true; drops it when it is empty, and
    // the list is stored. True when one answered.
    template <typename End>
    bool endEntry(ulong serverId, End end);
    // Calls readOne(settings, serverId) inside group of every stored key of a registered
    // connection, then removes that group.
    template <typename ReadOne>
    void loadGroups(QSettings& settings, const QString& group, ReadOne readOne);
    // Appends a loaded action without the entries that the actions kept before loading hold;
    // deletes it when that leaves nothing.
    void appendLoaded(IPersistAction* action, const QList<IPersistAction*>& kept);
    // Asks the connected server where the jobs of its pushes whose answers were lost are.
    void askWhereJobsAre(ulong serverId);
    // The server's answer for the job of a push; on the main thread.
    void jobFound(ulong serverId, const QString& jobPrefix, const ServerJobs& answer);

    // Recursive: performing an action changes file statuses, and a slot of the interface may
    // cancel a transfer from inside that signal.
    mutable QRecursiveMutex m_mutex;
    QList<IPersistAction*> m_actions;
    // The servers' answers come back on this, and find nobody once the list goes.
    std::shared_ptr<AnswerRoute> m_answers;
};

} // namespace ClientLib09
