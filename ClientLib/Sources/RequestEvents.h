#pragma once

#include "ClientLib/Sources/EngineEventTypes.h"
#include "ClientLib/Sources/ServerJobsQuestion.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ClientLib09 {

// The data requests the engine posts to a server's request collector.

class AddMetadataRequestEvent : public QEvent
{
public:
    AddMetadataRequestEvent(const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes)
        : QEvent(eventType(AddMetadataRequestEventType)),
          m_additionalDataPrefixes(additionalDataPrefixes),
          m_metadataPrefixes(metadataPrefixes)
    {
    }
    const QStringList& additionalDataPrefixes() const { return m_additionalDataPrefixes; }
    const QStringList& metadataPrefixes() const { return m_metadataPrefixes; }

private:
    QStringList m_additionalDataPrefixes;
    QStringList m_metadataPrefixes;
};

class AddHeavyInfoRequestEvent : public QEvent
{
public:
    explicit AddHeavyInfoRequestEvent(const QString& jobId)
        : QEvent(eventType(AddHeavyInfoRequestEventType)), m_jobId(jobId)
    {
    }
    const QString& jobId() const { return m_jobId; }

private:
    QString m_jobId;
};

// Asks for the flows layout.
using AddRequestEvent = PlainEngineEvent<AddRequestEventType>;

class AddUserJobsRequestEvent : public QEvent
{
public:
    AddUserJobsRequestEvent(const QStringList& availablePrefixes, const QStringList& alertPrefixes)
        : QEvent(eventType(AddUserJobsRequestEventType)),
          m_availablePrefixes(availablePrefixes),
          m_alertPrefixes(alertPrefixes)
    {
    }
    const QStringList& availablePrefixes() const { return m_availablePrefixes; }
    const QStringList& alertPrefixes() const { return m_alertPrefixes; }

private:
    QStringList m_availablePrefixes;
    QStringList m_alertPrefixes;
};

class UpdateHeavyInfoLayoutEvent : public QEvent
{
public:
    explicit UpdateHeavyInfoLayoutEvent(const QStringList& wantedJobIds)
        : QEvent(eventType(UpdateHeavyInfoLayoutEventType)), m_wantedJobIds(wantedJobIds)
    {
    }
    const QStringList& wantedJobIds() const { return m_wantedJobIds; }

private:
    QStringList m_wantedJobIds;
};

// An upload's question about the server's jobs. Dropped unasked, the question answers that nothing is
// known.
class AskServerEvent : public QEvent
{
public:
    explicit AskServerEvent(std::shared_ptr<ServerJobsQuestion> question)
        : QEvent(eventType(AskServerEventType)), m_question(std::move(question))
    {
    }
    const std::shared_ptr<ServerJobsQuestion>& question() const { return m_question; }

private:
    std::shared_ptr<ServerJobsQuestion> m_question;
};

} // namespace ClientLib09
