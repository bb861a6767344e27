#pragma once

#include <QDomDocument>
#include <QDateTime>
#include <QDomElement>

namespace TorvexTestServer {

struct Fixture;

// Kinds of client request and their request data, as the client sends them.
enum ClientRequestKind {
    AdditionalDataKind = 100,
    MetadataKind = 101,
    HeavyInfoKind = 102,
    UserJobsKind = 103,
    FlowsLayoutKind = 104
};

// Builds the "Result" element of one client request from the fixture, for the user who asks.
// Returns a null element for a kind the server does not know. Answers that report "not ready"
// use up one of the job's not-ready rounds, so the fixture is changed.
QDomElement clientRequestResult(QDomDocument &document, int kind, const QDomElement &data, const QString &user,
                                Fixture &fixture);

// The date-time form of the answers: "yyyy-MM-ddThh:mm:ss.zzzZ".
QString answerDateTime(const QDateTime &time);

} // namespace TorvexTestServer
