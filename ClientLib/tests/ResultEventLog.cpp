#include "ResultEventLog.h"

#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/ResultEvents.h"

namespace {

template <typename Event>
std::unique_ptr<QEvent> copyOf(QEvent* event)
{
    return std::make_unique<Event>(*static_cast<Event*>(event));
}

} // namespace

bool ResultEventLog::event(QEvent* event)
{
    using namespace ClientLib09;
    switch (int(event->type())) {
    case AdditionalDataArrivedEventType: m_events.push_back(copyOf<AdditionalDataArrivedEvent>(event)); return true;
    case MetadataArrivedEventType: m_events.push_back(copyOf<MetadataArrivedEvent>(event)); return true;
    case HeavyInfoArrivedEventType: m_events.push_back(copyOf<HeavyInfoArrivedEvent>(event)); return true;
    case UserJobsArrivedEventType: m_events.push_back(copyOf<UserJobsArrivedEvent>(event)); return true;
    case SubmitPointsArrivedEventType: m_events.push_back(copyOf<SubmitPointsArrivedEvent>(event)); return true;
    case AvailablePrefixListArrivedEventType:
        m_events.push_back(copyOf<AvailablePrefixListArrivedEvent>(event));
        return true;
    case ErrorMessageEventType: m_events.push_back(copyOf<ErrorMessageEvent>(event)); return true;
    default: return QObject::event(event);
    }
}
