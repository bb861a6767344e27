#include "ClientLib/TestSupport/EngineAnswers.h"

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ServerAnswers.h"

#include <QTest>

#include <optional>

namespace ClientLib09 {

namespace {

template <typename Answer, typename Ask>
Answer waitFor(Ask ask, int waitMs)
{
    ServerAnswers answers;
    std::optional<Answer> answer;
    ask(answers, [&answer](const Answer& arrived) { answer = arrived; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, waitMs))
        return Answer();
    return *answer;
}

} // namespace

LogQueryAnswer waitForLogAnswer(ulong serverId, LogQueryKind kind, const QString& query, int waitMs)
{
    return waitFor<LogQueryAnswer>(
        [&](ServerAnswers& answers, auto answered) { answers.queryLog(serverId, kind, query, answered); }, waitMs);
}

JobLockAnswer waitForJobLock(const JobInfo09& job, int waitMs)
{
    return waitFor<JobLockAnswer>(
        [&](ServerAnswers& answers, auto answered) { answers.queryJobLock(job, answered); }, waitMs);
}

JobLockChange waitForJobLockChange(const JobInfo09& job, int lockStatus, int waitMs)
{
    return waitFor<JobLockChange>(
        [&](ServerAnswers& answers, auto answered) { answers.changeJobLock(job, lockStatus, answered); }, waitMs);
}

} // namespace ClientLib09
