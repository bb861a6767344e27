#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>


namespace TorvexTestServer {

class AnswerTextWriter;
struct ServerState;

// The generic client-request operations. A request document is a "RequestList" of "Request"
// elements (attributes "Id" and "Type", the kind's "Data" inside); the answer is a "RequestList"
// with one "Request" per id whose "Status" is "Complete" (with the kind's "Result"), "Pending"
// (asked for again with the status operation) or "Error" (the reason as text). A kind may be set
// to stay pending for a number of status polls; the journal counts the requests of each kind
// that the server holds at once.
class ClientRequestHandler
{
public:
    explicit ClientRequestHandler(ServerState &state) : m_state(state) {}

    // Answers one SendClientRequest document; false when it is not a request list. The answers
    // are UTF-8 XML text.
    bool send(const QString &request, const QString &user, QByteArray *answer);
    QByteArray checkStatus(const QList<int> &requestIds);
    QByteArray abort(const QList<int> &requestIds);

private:
    struct Held
    {
        int kind = 0;
        QString user;
        QString data;
        int pollsLeft = 0;
    };

    void writeAnswer(AnswerTextWriter &writer, int id, const Held &request);

    ServerState &m_state;
    QMutex m_mutex;
    QMap<int, Held> m_held;
};

} // namespace TorvexTestServer
