#include "ClientLib/Sources/UserJobsProgressor.h"

#include "ClientLib/Sources/RequestCollector.h"
#include "ClientLib/Sources/UserJobsRequest.h"

namespace ClientLib09 {

namespace {

int prefixCount(QVCore::BasicRequest* request, bool completeOnly)
{
    const auto* userJobs = qobject_cast<UserJobsRequest*>(request);
    if (!userJobs || !userJobs->isForThePane() || (completeOnly && !userJobs->isComplete()))
        return 0;
    return int(userJobs->prefixes().size());
}

} // namespace

void UserJobsProgressor::updateTotal()
{
    if (!m_collector)
        return;
    int total = 0;
    for (auto it = m_collector->beginWaiting(); it != m_collector->endWaiting(); ++it)
        total += prefixCount(it.value(), false);
    m_total = total;
}

void UserJobsProgressor::updateDone()
{
    if (!m_collector)
        return;
    int done = m_done;
    for (auto it = m_collector->beginActive(); it != m_collector->endActive(); ++it)
        done += prefixCount(it.value(), true);
    if (done >= m_total) {
        m_total = 0;
        done = 0;
    }
    m_done = done;
}

void UserJobsProgressor::setCounts(int total, int done)
{
    m_total = total;
    m_done = done;
}

} // namespace ClientLib09
