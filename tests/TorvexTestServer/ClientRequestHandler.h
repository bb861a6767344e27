#pragma once

#include <QList>
#include <QString>

namespace TorvexTestServer {

struct ServerState;

// The generic client-request operations: reads the request envelope, answers every request in it
// from the fixture, and keeps the requests that are still pending for the status polls.
class ClientRequestHandler
{
public:
    explicit ClientRequestHandler(ServerState &state) : m_state(state) {}

    // Answers one SendClientRequest document; false when the document cannot be read.
    bool send(const QString &request, const QString &user, QString *answer);
    QString checkStatus(const QList<int> &requestIds);
    QString abort(const QList<int> &requestIds);

private:
    ServerState &m_state;
};

} // namespace TorvexTestServer
