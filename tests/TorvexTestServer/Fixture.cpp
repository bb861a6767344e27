/*
 * Finds users by a plain scan and jobs by prefix, trying a remembered position first and scanning
 * only when that fails.
 */
#include "tests/TorvexTestServer/Fixture.h"

#include <algorithm>

namespace TorvexTestServer {

const UserAccount *Fixture::findUser(const QString &name) const
{
    for (const UserAccount &user : users) {
        if (user.name == name)
            return &user;
    }
    return nullptr;
}

JobFixture *Fixture::findJob(const QString &prefix)
{
    // The position is only a hint: after a change it may lie past the end or at another job, so
    // both are checked.
    const qsizetype indexed = m_jobIndex.value(prefix, -1);
    if (indexed >= 0 && indexed < jobs.size() && jobs.at(indexed).prefix == prefix)
        return &jobs[indexed];
    const auto found = std::find_if(jobs.cbegin(), jobs.cend(), [&prefix](const JobFixture &job) {
        return job.prefix == prefix;
    });
    if (found == jobs.cend())
        return nullptr;
    // The index missed a job that is there: the jobs changed since it was made.
    m_jobIndex.clear();
    // Walking backwards leaves the lowest position for a repeated prefix, the one the scan finds
    // too.
    for (qsizetype at = jobs.size() - 1; at >= 0; --at)
        m_jobIndex.insert(jobs.at(at).prefix, at);
    return &jobs[found - jobs.cbegin()];
}

const JobFixture *Fixture::findJob(const QString &prefix) const
{
    return const_cast<Fixture *>(this)->findJob(prefix);
}

} // namespace TorvexTestServer
