#include "ClientLib/Sources/PersistActionList.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/PushJobsAction.h"
#include "ClientLib/Sources/QueryThread.h"
#include "ClientLib/Sources/ServerJobsQuestion.h"
#include "ClientLib/Sources/SubmitFilesAction.h"

#include <QMutexLocker>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace ClientLib09 {

PersistActionList::PersistActionList(QObject* parent)
    : QObject(parent), m_answers(std::make_shared<AnswerRoute>(this))
{
}

PersistActionList::~PersistActionList()
{
    m_answers->close();
    qDeleteAll(m_actions);
}

bool PersistActionList::add(IPersistAction* action)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!action || !ConnectionManager::instance()->findConnection(action->serverId())) {
            delete action;
            return false;
        }
        action->setParent(nullptr);
        m_actions.append(action);
    }
    emit changed();
    return true;
}

QList<IPersistAction*> PersistActionList::actions() const
{
    QMutexLocker lock(&m_mutex);
    return m_actions;
}

template <typename Keep>
bool PersistActionList::dropUnless(Keep keep)
{
    bool dropped = false;
    {
        QMutexLocker lock(&m_mutex);
        // A copy: keep() may perform an action, whose signals may reach back into the list.
        const QList<IPersistAction*> snapshot = m_actions;
        for (IPersistAction* action : snapshot) {
            if (!m_actions.contains(action) || keep(action))
                continue;
            m_actions.removeOne(action);
            delete action;
            dropped = true;
        }
    }
    if (dropped)
        emit changed();
    return dropped;
}

void PersistActionList::removeByName(const QString& name)
{
    bool found = false;
    const bool dropped = dropUnless([&](IPersistAction* action) {
        if (!action->remove(name))
            return true;
        found = true;
        return !action->isEmpty();
    });
    if (found && !dropped)
        emit changed();
}

void PersistActionList::removeConnection(ulong serverId)
{
    dropUnless([&](IPersistAction* action) {
        if (action->serverId() != serverId)
            return true;
        action->forgetSecrets();
        return false;
    });
}

void PersistActionList::transfersDropped(ulong serverId)
{
    dropUnless([&](IPersistAction* action) {
        auto* submission = qobject_cast<SubmitFilesAction*>(action);
        if (submission && submission->serverId() == serverId)
            submission->takeBackHandedOver();
        return !submission || !submission->isEmpty();
    });
}

void PersistActionList::performActions(ulong serverId)
{
    bool performed = false;
    const bool dropped = dropUnless([&](IPersistAction* action) {
        if (action->serverId() != serverId || !action->perform())
            return true;
        performed = true;
        return !action->isEmpty();
    });
    // What was handed over is stored so before any of it is sent.
    if (performed && !dropped)
        emit changed();
    askWhereJobsAre(serverId);
}

void PersistActionList::performAllActions()
{
    bool performed = false;
    const bool dropped = dropUnless([&](IPersistAction* action) {
        if (!action->perform())
            return true;
        performed = true;
        return !action->isEmpty();
    });
    if (performed && !dropped)
        emit changed();
    QSet<ulong> servers;
    for (const IPersistAction* action : actions())
        servers.insert(action->serverId());
    for (ulong serverId : std::as_const(servers))
        askWhereJobsAre(serverId);
}

template <typename End>
bool PersistActionList::endEntry(ulong serverId, End end)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto ended = std::find_if(m_actions.begin(), m_actions.end(), [&](IPersistAction* action) {
            return action->serverId() == serverId && end(action);
        });
        if (ended == m_actions.end())
            return false;
        if ((*ended)->isEmpty()) {
            delete *ended;
            m_actions.erase(ended);
        }
    }
    emit changed();
    return true;
}

void PersistActionList::uploadEnded(ulong serverId, const QString& jobKey)
{
    endEntry(serverId, [&](IPersistAction* action) {
        auto* submission = qobject_cast<SubmitFilesAction*>(action);
        return submission && submission->remove(jobKey);
    });
}

void PersistActionList::uploadHandingOver(ulong serverId, const QString& jobKey)
{
    endEntry(serverId, [&](IPersistAction* action) {
        auto* submission = qobject_cast<SubmitFilesAction*>(action);
        return submission && submission->noteMayBeHeld(jobKey);
    });
}

void PersistActionList::pushEnded(ulong serverId, const QString& jobPrefix, PushEnd end)
{
    endEntry(serverId, [&](IPersistAction* action) {
        auto* push = qobject_cast<PushJobsAction*>(action);
        return push && push->pushEnded(jobPrefix, end);
    });
    if (end == PushEnd::AnswerLost)
        askWhereJobsAre(serverId);
}

void PersistActionList::askWhereJobsAre(ulong serverId)
{
    // Not connected, they are asked about once it connects (performActions).
    if (!ConnectionInfo(serverId).isConnected())
        return;
    QStringList prefixes;
    {
        QMutexLocker lock(&m_mutex);
        for (IPersistAction* action : std::as_const(m_actions)) {
            auto* push = qobject_cast<PushJobsAction*>(action);
            if (push && push->serverId() == serverId)
                prefixes << push->takeJobsToAsk();
        }
    }
    const std::shared_ptr<AnswerRoute> route = m_answers;
    for (const QString& prefix : std::as_const(prefixes)) {
        auto question = ServerJobsQuestion::records({prefix}, [route, this, serverId, prefix](const ServerJobs& answer) {
            route->post([this, serverId, prefix, answer] { jobFound(serverId, prefix, answer); });
        });
        ConnectionManager::instance()->askServer(serverId, std::move(question));
    }
}

void PersistActionList::jobFound(ulong serverId, const QString& jobPrefix, const ServerJobs& answer)
{
    endEntry(serverId, [&](IPersistAction* action) {
        auto* push = qobject_cast<PushJobsAction*>(action);
        return push && push->jobFound(jobPrefix, answer);
    });
    if (!answer.answered) {
        // Asked again after a pause, unless the server goes meanwhile (its next connect asks).
        QTimer::singleShot(ConnectionTimings::current().checkIntervalMs, this, [this, serverId] { askWhereJobsAre(serverId); });
        return;
    }
    // A route that never took effect goes again at once, stored as handed over first.
    performActions(serverId);
}

template <typename ReadOne>
void PersistActionList::loadGroups(QSettings& settings, const QString& group, ReadOne readOne)
{
    const QStringList keys = settings.childGroups();
    for (const QString& key : keys) {
        const QStringList parts = key.split(QLatin1Char(':'));
        if (parts.size() != 3)
            continue;
        bool portOk = false;
        const int port = parts.at(1).toInt(&portOk);
        const ulong serverId =
            portOk ? ConnectionManager::instance()->findConnectionId(parts.at(0), port, parts.at(2)) : 0;
        if (serverId == 0)
            continue;
        settings.beginGroup(key);
        settings.beginGroup(group);
        readOne(settings, serverId);
        settings.remove(QString());
        settings.endGroup();
        settings.endGroup();
    }
}

void PersistActionList::appendLoaded(IPersistAction* action, const QList<IPersistAction*>& kept)
{
    // What was added before loading was stored too; read back, it would be sent twice.
    const bool hadEntries = !action->isEmpty();
    for (const IPersistAction* held : kept)
        action->dropEntriesHeldBy(*held);
    if (hadEntries && action->isEmpty())
        delete action;
    else
        m_actions.append(action);
}

void PersistActionList::loadSubmitActions(QSettings& settings)
{
    const QList<IPersistAction*> kept = m_actions;
    loadGroups(settings, QStringLiteral("SubmitActions"), [&](QSettings& stored, ulong serverId) {
        const QStringList lists = stored.childGroups();
        for (const QString& list : lists) {
            SubmitPointRecord point;
            point.serverId = int(serverId);
            auto* action = new SubmitFilesAction(point, {});
            stored.beginReadArray(list);
            action->load(stored);
            stored.endArray();
            appendLoaded(action, kept);
        }
    });
}

void PersistActionList::loadPushActions(QSettings& settings)
{
    const QList<IPersistAction*> kept = m_actions;
    loadGroups(settings, QStringLiteral("PushActions"), [&](QSettings& stored, ulong serverId) {
        if (!stored.childGroups().contains(QLatin1String("PushList")))
            return;
        auto* action = new PushJobsAction(serverId);
        action->load(stored);
        appendLoaded(action, kept);
    });
}

} // namespace ClientLib09
