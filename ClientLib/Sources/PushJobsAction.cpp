#include "ClientLib/Sources/PushJobsAction.h"

#include "ClientLib/Sources/ConnectionController.h"
#include "ClientLib/Sources/ConnectionManager.h"

#include <QSettings>

namespace ClientLib09 {

namespace {

const QLatin1String kPushActions("PushActions");
const QLatin1String kPushList("PushList");

} // namespace

PushJobsAction::PushJobsAction(const QList<PushJobRecord>& records, QObject* parent)
    : IPersistAction(records.isEmpty() ? 0 : ulong(records.first().serverId), parent), m_records(records)
{
}

PushJobsAction::PushJobsAction(ulong serverId, QObject* parent) : IPersistAction(serverId, parent)
{
}

bool PushJobsAction::perform()
{
    if (!IPersistAction::perform())
        return false;
    if (ConnectionController* controller = ConnectionManager::instance()->controller(serverId()))
        controller->pushJobs(m_records);
    return true;
}

bool PushJobsAction::remove(const QString& name)
{
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).jobPrefix == name) {
            m_records.removeAt(i);
            return true;
        }
    }
    return false;
}

void PushJobsAction::save(QSettings& settings) const
{
    settings.beginGroup(connectionKey(connection()));
    settings.beginGroup(kPushActions);
    settings.beginGroup(kPushList);
    for (const PushJobRecord& record : m_records) {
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
        settings.setValue(QStringLiteral("MetadataXmlStr"), record.metadataXml);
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
        m_records.append(record);
        settings.endGroup();
    }
    settings.endGroup();
}

} // namespace ClientLib09
