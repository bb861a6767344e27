// The jobs pane's lock changes: each asks the job's server who holds the lock, asks or warns the
// user when another does (or when the server did not tell), then asks the server for the change.
// The window waits for neither answer; the changes run one after another.
#include "Client/JobsPane/JobsPane.h"

#include "Client/JobsPane/JobMessageBoxes.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ServerAnswers.h"
#include "ClientLib/Sources/ServerProxy.h"

namespace Client09 {

void JobsPane::lockJob(const JobInfo09& job, LockChanged changed)
{
    changeJobLock(job, true, std::move(changed));
}

void JobsPane::unlockJob(const JobInfo09& job, LockChanged changed)
{
    changeJobLock(job, false, std::move(changed));
}

void JobsPane::changeJobLock(const JobInfo09& job, bool lock, LockChanged changed)
{
    if (!m_lockAnswers)
        m_lockAnswers = new ClientLib09::ServerAnswers(this);
    m_lockChanges.push_back({job, lock, std::move(changed)});
    if (m_lockChanges.size() == 1)
        startLockChange();
}

void JobsPane::startLockChange()
{
    const LockChange& change = m_lockChanges.front();
    const ConnectionInfo connection(change.job.connectionId);
    if (!connection.isValid() || !connection.isConnected()) {
        warnAboutJobs(this, tr("Can't connect to server. Try later."));
        endLockChange(false, false);
        return;
    }
    m_lockAnswers->queryJobLock(change.job, [this](const ClientLib09::JobLockAnswer& answer) { lockQueried(answer); });
}

void JobsPane::lockQueried(const ClientLib09::JobLockAnswer& answer)
{
    LockChange& change = m_lockChanges.front();
    const ConnectionInfo connection(change.job.connectionId);
    // The connection went while its server was asked: nothing is left to change.
    if (!connection.isValid()) {
        endLockChange(false, false);
        return;
    }
    // No answer leaves the lock unknown: neither free nor held, so nothing is changed on it.
    if (!answer.answered) {
        warnAboutJobs(this, tr("The server of the job <%1> did not tell who holds its lock. Try later.").arg(change.job.name));
        endLockChange(false, false);
        return;
    }
    // No owner at all: the job was free, and a lock set now is this change's.
    change.taking = change.lock && (answer.lockedByOther || !answer.isLocked());
    if (answer.lockedByOther) {
        const QString& name = change.job.name;
        if (connection.userRole() != ConnectionInfo::AdministratorRole) {
            warnAboutJobs(this, (change.lock ? tr("The job <%2> is locked by %1. Try later.")
                                             : tr("The job <%2> is locked by %1. You don't have permissions to unlock it."))
                                    .arg(answer.owner, name));
            endLockChange(false, false);
            return;
        }
        const QString question = change.lock ? tr("The job <%2> is locked by %1. Relock the job?")
                                             : tr("The job <%2> is locked by %1. Unlock the job anyway?");
        if (!askAboutJob(this, question.arg(answer.owner, name))) {
            endLockChange(false, false);
            return;
        }
    }
    m_lockAnswers->changeJobLock(change.job, change.lock ? ClientLib09::JobLocked : ClientLib09::JobUnlocked,
        [this](const ClientLib09::JobLockChange& changed) { lockChanged(changed); });
}

void JobsPane::lockChanged(const ClientLib09::JobLockChange& changed)
{
    const LockChange& change = m_lockChanges.front();
    if (changed.done) {
        endLockChange(true, change.taking);
        return;
    }
    // A connection removed meanwhile is no news to the user.
    const bool asked = ConnectionInfo(change.job.connectionId).isValid();
    if (asked && !changed.answered) {
        // A lost answer, a gateway's page: the server may have made the change or not.
        warnAboutJobs(this, tr("The server of the job <%1> did not tell whether it changed its lock. Try later.")
                                .arg(change.job.name));
    } else if (asked) {
        warnAboutJobs(this, (change.lock ? tr("The Job <%1> is being replaced now and can't be locked. Try later.")
                                         : tr("The Job <%1> is being replaced now and can't be unlocked. Try later."))
                                .arg(change.job.name));
    }
    endLockChange(false, false);
}

void JobsPane::endLockChange(bool done, bool taken)
{
    const LockChange change = std::move(m_lockChanges.front());
    m_lockChanges.pop_front();
    if (change.changed)
        change.changed(done, taken);
    emit jobLockChangeEnded(change.job.id);
    if (!m_lockChanges.empty())
        startLockChange();
}

void JobsPane::changeSelectedJobLocks(bool lock)
{
    const QList<JobInfo09> jobs = recordsOf(selectedRows());
    if (jobs.isEmpty()) {
        ClientLib09::ServerProxy::instance()->refreshJobs();
        return;
    }
    auto remaining = std::make_shared<int>(int(jobs.size()));
    const LockChanged refreshAtEnd = [remaining](bool, bool) {
        if (--*remaining == 0)
            ClientLib09::ServerProxy::instance()->refreshJobs();
    };
    for (const JobInfo09& job : jobs)
        changeJobLock(job, lock, refreshAtEnd);
}

} // namespace Client09
