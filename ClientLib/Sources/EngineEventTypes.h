#pragma once

#include <QEvent>

namespace ClientLib09 {

// The fixed type numbers of the engine's events.
enum EngineEventType {
    // To a connection thread.
    SetupConnectionEventType = 1001,
    ReConnectionEventType = 1002,
    CheckConnectionEventType = 1003,
    FinalizeConnectionEventType = 1004,
    PushJobsEventType = 1008,
    // Results, to the objects the event receiver names: the types from FirstResultEventType to
    // LastResultEventType (the first is sent by no part of the engine).
    FirstResultEventType = 1025,
    ReleaseTransferedJobEventType = 1026,
    FinishDownloadJobEventType = 1027,
    AdditionalDataArrivedEventType = 1028,
    MetadataArrivedEventType = 1029,
    HeavyInfoArrivedEventType = 1030,
    UserJobsArrivedEventType = 1031,
    SubmitPointsArrivedEventType = 1032,
    AvailablePrefixListArrivedEventType = 1033,
    RefreshMessageViewEventType = 1034,
    UnableProcessingEventType = 1035,
    ErrorMessageEventType = 1036,
    ResumedUploadsEventType = 1037,
    LastResultEventType = ResumedUploadsEventType,
    // To a request thread's collector.
    AddMetadataRequestEventType = 1101,
    AddHeavyInfoRequestEventType = 1102,
    AddRequestEventType = 1103,
    AddUserJobsRequestEventType = 1104,
    UpdateHeavyInfoLayoutEventType = 1105,
    AskServerEventType = 1106
};

// Whether the number is one of the result types, which the event receiver hands out.
constexpr bool isResultEventType(int type)
{
    return type >= FirstResultEventType && type <= LastResultEventType;
}

inline QEvent::Type eventType(EngineEventType type)
{
    return QEvent::Type(int(type));
}

} // namespace ClientLib09

namespace ClientLib09 {

// An engine event whose type says everything: it carries no payload.
template <EngineEventType TypeNumber>
class PlainEngineEvent : public QEvent
{
public:
    PlainEngineEvent() : QEvent(eventType(TypeNumber)) {}
};

} // namespace ClientLib09
