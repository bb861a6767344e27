#pragma once

#include <QDateTime>
#include <QString>

class QDomElement;

namespace TorvexTestServer {

class AnswerTextWriter;
struct Fixture;

// Kinds of client request and their request data, as the client sends them.
enum ClientRequestKind {
    AdditionalDataKind = 100,
    MetadataKind = 101,
    HeavyInfoKind = 102,
    UserJobsKind = 103,
    FlowsLayoutKind = 104
};

// True for the kinds the server answers with a "Result"; the others get an error status.
bool isClientRequestKind(int kind);

// Writes the "Result" element of one client request of a known kind from the fixture, for the
// user who asks. Answers that report "not ready" use up one of the job's not-ready rounds, so the
// fixture is changed.
void writeClientRequestResult(AnswerTextWriter &writer, int kind, const QDomElement &data, const QString &user,
                              Fixture &fixture);

// The date-time form of the answers: "yyyy-MM-ddThh:mm:ss.zzzZ" of the date and time the value
// holds, empty for an invalid one.
QString answerDateTime(const QDateTime &time);

} // namespace TorvexTestServer
