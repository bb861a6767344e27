#pragma once

#include "ClientLib/Sources/EngineEventTypes.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>

namespace ClientLib09 {

// The results of a server's data requests, handed from its request thread to the interface with
// copies of what was read. Job keys are those of jobKey (JobKey.h).

class AdditionalDataArrivedEvent : public QEvent
{
public:
    AdditionalDataArrivedEvent(ulong serverId, const QMap<QString, JobFileInfo>& files,
                               const QStringList& askAgain)
        : QEvent(eventType(AdditionalDataArrivedEventType)), m_serverId(serverId), m_files(files),
          m_askAgain(askAgain)
    {
    }
    ulong serverId() const { return m_serverId; }
    const QMap<QString, JobFileInfo>& files() const { return m_files; }
    const QStringList& askAgain() const { return m_askAgain; }

private:
    ulong m_serverId;
    QMap<QString, JobFileInfo> m_files;
    QStringList m_askAgain;
};

class MetadataArrivedEvent : public QEvent
{
public:
    MetadataArrivedEvent(ulong serverId, const QMap<QString, QString>& metadata, const QStringList& askAgain)
        : QEvent(eventType(MetadataArrivedEventType)), m_serverId(serverId), m_metadata(metadata),
          m_askAgain(askAgain)
    {
    }
    ulong serverId() const { return m_serverId; }
    const QMap<QString, QString>& metadata() const { return m_metadata; }
    const QStringList& askAgain() const { return m_askAgain; }

private:
    ulong m_serverId;
    QMap<QString, QString> m_metadata;
    QStringList m_askAgain;
};

class HeavyInfoArrivedEvent : public QEvent
{
public:
    HeavyInfoArrivedEvent(const QString& jobKey, const HeavyJobInfo09& heavyInfo)
        : QEvent(eventType(HeavyInfoArrivedEventType)), m_jobKey(jobKey), m_heavyInfo(heavyInfo)
    {
    }
    const QString& jobKey() const { return m_jobKey; }
    const HeavyJobInfo09& heavyInfo() const { return m_heavyInfo; }

private:
    QString m_jobKey;
    HeavyJobInfo09 m_heavyInfo;
};

class UserJobsArrivedEvent : public QEvent
{
public:
    UserJobsArrivedEvent(ulong serverId, const QString& userName, const QStringList& obsoletePrefixes,
                         const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes,
                         QList<JobInfo09> jobs)
        : QEvent(eventType(UserJobsArrivedEventType)), m_serverId(serverId), m_userName(userName),
          m_obsoletePrefixes(obsoletePrefixes), m_additionalDataPrefixes(additionalDataPrefixes),
          m_metadataPrefixes(metadataPrefixes), m_jobs(std::move(jobs))
    {
    }
    ulong serverId() const { return m_serverId; }
    const QString& userName() const { return m_userName; }
    const QStringList& obsoletePrefixes() const { return m_obsoletePrefixes; }
    const QStringList& additionalDataPrefixes() const { return m_additionalDataPrefixes; }
    const QStringList& metadataPrefixes() const { return m_metadataPrefixes; }
    const QList<JobInfo09>& jobs() const { return m_jobs; }
    // Hands the records over to their one holder; the event lists none after.
    QList<JobInfo09> takeJobs() { return std::exchange(m_jobs, {}); }

private:
    ulong m_serverId;
    QString m_userName;
    QStringList m_obsoletePrefixes;
    QStringList m_additionalDataPrefixes;
    QStringList m_metadataPrefixes;
    QList<JobInfo09> m_jobs;
};

class SubmitPointsArrivedEvent : public QEvent
{
public:
    SubmitPointsArrivedEvent(ulong serverId, const QList<SubmitPointRecord>& submitPoints)
        : QEvent(eventType(SubmitPointsArrivedEventType)), m_serverId(serverId), m_submitPoints(submitPoints)
    {
    }
    ulong serverId() const { return m_serverId; }
    const QList<SubmitPointRecord>& submitPoints() const { return m_submitPoints; }

private:
    ulong m_serverId;
    QList<SubmitPointRecord> m_submitPoints;
};

class AvailablePrefixListArrivedEvent : public QEvent
{
public:
    AvailablePrefixListArrivedEvent(ulong serverId, const QStringList& availablePrefixes,
                                    const QStringList& alertPrefixes)
        : QEvent(eventType(AvailablePrefixListArrivedEventType)), m_serverId(serverId),
          m_availablePrefixes(availablePrefixes), m_alertPrefixes(alertPrefixes)
    {
    }
    ulong serverId() const { return m_serverId; }
    const QStringList& availablePrefixes() const { return m_availablePrefixes; }
    const QStringList& alertPrefixes() const { return m_alertPrefixes; }

private:
    ulong m_serverId;
    QStringList m_availablePrefixes;
    QStringList m_alertPrefixes;
};

// Declared for the messages pane, which takes it and does nothing with it; the engine posts none.
class RefreshMessageViewEvent : public QEvent
{
public:
    RefreshMessageViewEvent()
        : QEvent(eventType(RefreshMessageViewEventType))
    {
    }
};

} // namespace ClientLib09
