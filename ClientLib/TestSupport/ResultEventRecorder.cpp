#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include "ClientLib/Sources/EngineEventTypes.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/TransferEvents.h"

#include <QCoreApplication>

namespace ClientLib09 {

namespace {

template <typename Event>
std::unique_ptr<QEvent> copyOf(const QEvent* event)
{
    return std::make_unique<Event>(*static_cast<const Event*>(event));
}

std::unique_ptr<QEvent> copyOfResult(const QEvent* event)
{
    switch (int(event->type())) {
    case ReleaseTransferedJobEventType: return copyOf<ReleaseTransferedJobEvent>(event);
    case FinishDownloadJobEventType: return copyOf<FinishDownloadJobEvent>(event);
    case AdditionalDataArrivedEventType: return copyOf<AdditionalDataArrivedEvent>(event);
    case MetadataArrivedEventType: return copyOf<MetadataArrivedEvent>(event);
    case HeavyInfoArrivedEventType: return copyOf<HeavyInfoArrivedEvent>(event);
    case UserJobsArrivedEventType: return copyOf<UserJobsArrivedEvent>(event);
    case SubmitPointsArrivedEventType: return copyOf<SubmitPointsArrivedEvent>(event);
    case AvailablePrefixListArrivedEventType: return copyOf<AvailablePrefixListArrivedEvent>(event);
    case UnableProcessingEventType: return copyOf<UnableProcessingEvent>(event);
    case ErrorMessageEventType: return copyOf<ErrorMessageEvent>(event);
    case ResumedUploadsEventType: return std::make_unique<ResumedUploadsEvent>();
    default: return nullptr;
    }
}

} // namespace

ResultEventRecorder::ResultEventRecorder() = default;

ResultEventRecorder::~ResultEventRecorder() = default;

QObject* ResultEventRecorder::getReceiver(int type)
{
    return isResultEventType(type) ? this : nullptr;
}

bool ResultEventRecorder::event(QEvent* event)
{
    std::unique_ptr<QEvent> copy = copyOfResult(event);
    if (!copy)
        return QObject::event(event);
    if (m_target)
        QCoreApplication::sendEvent(m_target, event);
    m_events.push_back(std::move(copy));
    return true;
}

void ResultEventRecorder::deliver()
{
    QCoreApplication::sendPostedEvents(this);
}

QStringList ResultEventRecorder::released() const
{
    QStringList names;
    for (const ReleaseTransferedJobEvent* event : eventsOf<ReleaseTransferedJobEvent>())
        names << event->name();
    return names;
}

QList<QPair<QString, QString>> ResultEventRecorder::downloads() const
{
    QList<QPair<QString, QString>> finished;
    for (const FinishDownloadJobEvent* event : eventsOf<FinishDownloadJobEvent>())
        finished << qMakePair(event->name(), event->path());
    return finished;
}

QList<QStringList> ResultEventRecorder::unprocessedJobs() const
{
    QList<QStringList> names;
    for (const UnableProcessingEvent* event : eventsOf<UnableProcessingEvent>())
        names << event->jobNames();
    return names;
}

} // namespace ClientLib09
