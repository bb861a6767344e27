#pragma once

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace QVCore {
class BasicRequestCollector;
}

namespace ClientLib09 {

// What a server answered a question about its jobs: the prefixes of the jobs the user may see (its
// prefix list) and, when asked for, records of some of them. Not answered: the question failed
// (the server refused it, the connection or the request thread went); nothing is known.
struct ServerJobs
{
    bool answered = false;
    QStringList prefixes;
    QList<JobInfo09> jobs;
};

// Whether the server's record of a job shows it still waiting at the check point the decision was
// taken at: neither a route nor a replacement that routes it on took effect (yet).
bool waitsAtCheckPoint(const PushJobRecord& record, const JobInfo09& job);

// Who asks, as every client request says it: the user, the hours of job history, the server's name
// and id.
struct JobsAsker
{
    QString userName;
    int informationPeriod = 24;
    QString serverName;
    ulong serverId = 0;
};

// A question an upload asks its server about the server's jobs (UploadLife.h says when). It goes
// through the server's request collector, on the connection's request thread, as the jobs pane's
// requests do, so that no transfer thread waits on it and no scheduler of its own runs anywhere. Its
// reply is called once, on the thread where the question ends (the request thread, or the thread
// that drops it unasked, which answers it as not answered).
class ServerJobsQuestion : public std::enable_shared_from_this<ServerJobsQuestion>
{
public:
    using Reply = std::function<void(const ServerJobs&)>;

    // The prefix list alone.
    static std::shared_ptr<ServerJobsQuestion> prefixList(Reply reply);
    // The prefix list, and the records of the listed jobs that are none of known.
    static std::shared_ptr<ServerJobsQuestion> jobsBesides(std::shared_ptr<const QSet<QString>> known, Reply reply);
    // The records of the jobs of these prefixes, without the prefix list.
    static std::shared_ptr<ServerJobsQuestion> records(const QStringList& prefixes, Reply reply);

    ~ServerJobsQuestion();
    ServerJobsQuestion(const ServerJobsQuestion&) = delete;
    ServerJobsQuestion& operator=(const ServerJobsQuestion&) = delete;

    // Hands the question's requests to the collector; the collector's thread.
    void ask(QVCore::BasicRequestCollector& collector, const JobsAsker& asker);

    // The requests' side, on the collector's thread: each tells once how it ended.
    void prefixListEnded(bool answered, const QStringList& prefixes);
    void recordsEnded(bool answered, const QList<JobInfo09>& jobs);

private:
    enum class Kind { PrefixList, JobsBesides, Records };

    ServerJobsQuestion(Kind kind, Reply reply);
    void askRecords(const QStringList& prefixes);
    void finish(bool answered);

    const Kind m_kind;
    Reply m_reply;
    std::shared_ptr<const QSet<QString>> m_known;
    QStringList m_recordPrefixes;
    QVCore::BasicRequestCollector* m_collector = nullptr;
    JobsAsker m_asker;
    ServerJobs m_answer;
    int m_recordsPending = 0;
    bool m_recordsFailed = false;
};

} // namespace ClientLib09
