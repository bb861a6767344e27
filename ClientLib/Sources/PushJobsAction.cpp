#include "ClientLib/Sources/PushJobsAction.h"

#include "ClientLib/Sources/ConnectionController.h"
#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/PendingSecretStore.h"
#include "ClientLib/Sources/ServerJobsQuestion.h"
#include "ClientLib/Sources/StoredSecrets.h"

#include <QSettings>
#include <QUuid>

#include <algorithm>

namespace ClientLib09 {

namespace {

const QLatin1String kPushActions("PushActions");
const QLatin1String kPushList("PushList");
// A record whose push call was under way, or whose answer was lost: the next start asks where its job
// is before it sends it again.
const QLatin1String kHandedOver("HandedOver");

} // namespace

PushJobsAction::PushJobsAction(const QList<PushJobRecord>& records, QObject* parent)
    : IPersistAction(records.isEmpty() ? 0 : ulong(records.first().serverId), parent)
{
    for (const PushJobRecord& record : records)
        m_records.append(newRecord(record));
}

PushJobsAction::Record PushJobsAction::newRecord(const PushJobRecord& record)
{
    Record entry;
    entry.record = record;
    entry.secretsKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return entry;
}

void PushJobsAction::forgetSecretsOf(const Record& entry)
{
    if (PendingSecretStore* store = PendingSecretStore::current())
        store->remove(entry.secretsKey);
}

void PushJobsAction::markSecretsTold()
{
    IPersistAction::markSecretsTold();
    for (Record& entry : m_records) {
        if (entry.secretsLeftOut)
            entry.secretsTold = true;
    }
}

void PushJobsAction::forgetSecrets()
{
    for (const Record& entry : std::as_const(m_records))
        forgetSecretsOf(entry);
}

PushJobsAction::PushJobsAction(ulong serverId, QObject* parent) : IPersistAction(serverId, parent)
{
}

QList<PushJobRecord> PushJobsAction::records() const
{
    QList<PushJobRecord> records;
    for (const Record& entry : m_records)
        records.append(entry.record);
    return records;
}

bool PushJobsAction::perform()
{
    if (!IPersistAction::perform())
        return false;
    ConnectionController* controller = ConnectionManager::instance()->controller(serverId());
    QList<PushJobRecord> waiting;
    for (const Record& entry : std::as_const(m_records)) {
        if (entry.stage == Stage::Waiting)
            waiting.append(entry.record);
    }
    if (waiting.isEmpty())
        return true;
    if (!controller || !controller->pushJobs(waiting))
        return false;
    for (Record& entry : m_records) {
        if (entry.stage == Stage::Waiting)
            entry.stage = Stage::HandedOver;
    }
    return true;
}

bool PushJobsAction::remove(const QString& name)
{
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).record.jobPrefix == name) {
            forgetSecretsOf(m_records.takeAt(i));
            return true;
        }
    }
    return false;
}

void PushJobsAction::dropEntriesHeldBy(const IPersistAction& kept)
{
    const auto* other = qobject_cast<const PushJobsAction*>(&kept);
    if (!other || other == this || other->serverId() != serverId())
        return;
    // Each kept record accounts for one stored record: two equal pushes both stay.
    QList<Record> unmatched = other->m_records;
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(), [&unmatched](const Record& entry) {
        const auto same = std::find_if(unmatched.begin(), unmatched.end(), [&entry](const Record& held) {
            return held.record.jobPrefix == entry.record.jobPrefix && held.record.jobName == entry.record.jobName
                && held.record.checkPointId == entry.record.checkPointId;
        });
        if (same == unmatched.end())
            return false;
        unmatched.erase(same);
        forgetSecretsOf(entry);
        return true;
    }), m_records.end());
}

bool PushJobsAction::pushEnded(const QString& jobPrefix, PushEnd end)
{
    for (int i = 0; i < m_records.size(); ++i) {
        Record& entry = m_records[i];
        if (entry.stage != Stage::HandedOver || entry.record.jobPrefix != jobPrefix)
            continue;
        switch (end) {
        case PushEnd::Answered:
            forgetSecretsOf(m_records.takeAt(i));
            break;
        case PushEnd::NotTaken:
            entry.stage = Stage::Waiting;
            break;
        case PushEnd::AnswerLost:
            entry.stage = Stage::AnswerLost;
            break;
        }
        return true;
    }
    return false;
}

QStringList PushJobsAction::takeJobsToAsk()
{
    QStringList prefixes;
    for (Record& entry : m_records) {
        if (entry.stage != Stage::AnswerLost)
            continue;
        entry.stage = Stage::Asking;
        prefixes.append(entry.record.jobPrefix);
    }
    return prefixes;
}

bool PushJobsAction::jobFound(const QString& jobPrefix, const ServerJobs& answer)
{
    for (int i = 0; i < m_records.size(); ++i) {
        Record& entry = m_records[i];
        if (entry.stage != Stage::Asking || entry.record.jobPrefix != jobPrefix)
            continue;
        if (!answer.answered) {
            entry.stage = Stage::AnswerLost;
            return true;
        }
        const auto job = std::find_if(answer.jobs.cbegin(), answer.jobs.cend(),
            [&entry](const JobInfo09& found) { return found.prefix == entry.record.jobPrefix; });
        if (job != answer.jobs.cend() && waitsAtCheckPoint(entry.record, *job)) {
            // The route never took effect: a route takes a job off its check point once, so sending it
            // again cannot route it twice.
            entry.stage = Stage::Waiting;
            return true;
        }
        // Gone on, the route is done as far as the server shows: nothing went wrong that is known. Gone
        // from the server, the user is told as the server would have told of a push of it.
        if (job == answer.jobs.cend())
            postResultEvent(new UnableProcessingEvent({entry.record.jobName}));
        forgetSecretsOf(m_records.takeAt(i));
        return true;
    }
    return false;
}

void PushJobsAction::save(QSettings& settings) const
{
    settings.beginGroup(connectionKey(connection()));
    settings.beginGroup(kPushActions);
    settings.beginGroup(kPushList);
    for (const Record& entry : m_records) {
        const PushJobRecord& record = entry.record;
        const QString base = record.jobPrefix + QLatin1Char(':') + record.jobName;
        QString name = base;
        for (int n = 2; settings.childGroups().contains(name); ++n)
            name = QStringLiteral("%1:%2").arg(base).arg(n);
        settings.beginGroup(name);
        settings.setValue(QStringLiteral("FlowId"), record.flowId);
        settings.setValue(QStringLiteral("CheckPointId"), record.checkPointId);
        settings.setValue(QStringLiteral("JobPrefix"), record.jobPrefix);
        settings.setValue(QStringLiteral("JobName"), record.jobName);
        settings.setValue(QStringLiteral("PushConnections"), record.pushConnections);
        bool leftOut = false;
        settings.setValue(QStringLiteral("MetadataXmlStr"), metadataXmlWithoutSecrets(record.metadataXml, leftOut));
        if (entry.stage != Stage::Waiting)
            settings.setValue(kHandedOver, true);
        PendingSecretStore* store = PendingSecretStore::current();
        if (leftOut && store) {
            store->write(entry.secretsKey, secretValuesText(record.metadataXml, {}));
            settings.setValue(kSecretValuesKey, entry.secretsKey);
        } else if (leftOut || entry.secretsLeftOut) {
            settings.setValue(kSecretValuesLeftOut, true);
        }
        if (entry.secretsTold)
            settings.setValue(kSecretValuesTold, true);
        settings.endGroup();
    }
    settings.endGroup();
    settings.endGroup();
    settings.endGroup();
}

void PushJobsAction::load(QSettings& settings)
{
    settings.beginGroup(kPushList);
    const QStringList names = settings.childGroups();
    for (const QString& name : names) {
        settings.beginGroup(name);
        PushJobRecord record;
        record.flowId = settings.value(QStringLiteral("FlowId")).toString();
        record.checkPointId = settings.value(QStringLiteral("CheckPointId")).toString();
        record.jobPrefix = settings.value(QStringLiteral("JobPrefix")).toString();
        record.jobName = settings.value(QStringLiteral("JobName")).toString();
        record.pushConnections = settings.value(QStringLiteral("PushConnections")).toStringList();
        record.metadataXml = settings.value(QStringLiteral("MetadataXmlStr")).toString();
        Record entry = newRecord(record);
        if (settings.value(kHandedOver, false).toBool())
            entry.stage = Stage::AnswerLost;
        entry.secretsLeftOut = settings.value(kSecretValuesLeftOut, false).toBool();
        const QString secretsKey = settings.value(kSecretValuesKey).toString();
        if (!secretsKey.isEmpty()) {
            PendingSecretStore* store = PendingSecretStore::current();
            const QString secrets = store ? store->read(secretsKey) : QString();
            QList<MetadataFillRecord> noRecords;
            if (secrets.isEmpty())
                entry.secretsLeftOut = true;
            else
                restoreSecretValues(secrets, entry.record.metadataXml, noRecords);
            entry.secretsKey = secretsKey;
        }
        entry.secretsTold = settings.value(kSecretValuesTold, false).toBool();
        noteSecretsLeftOut(entry.secretsLeftOut && !entry.secretsTold);
        m_records.append(entry);
        settings.endGroup();
    }
    settings.endGroup();
}

} // namespace ClientLib09
