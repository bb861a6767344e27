#include "tests/TorvexTestServer/Fixture.h"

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
    for (JobFixture &job : jobs) {
        if (job.prefix == prefix)
            return &job;
    }
    return nullptr;
}

const JobFixture *Fixture::findJob(const QString &prefix) const
{
    return const_cast<Fixture *>(this)->findJob(prefix);
}

} // namespace TorvexTestServer
