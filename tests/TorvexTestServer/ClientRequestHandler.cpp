#include "tests/TorvexTestServer/ClientRequestHandler.h"

#include "tests/TorvexTestServer/ServerState.h"

namespace TorvexTestServer {

bool ClientRequestHandler::send(const QString &, const QString &, QString *)
{
    return false;
}

QString ClientRequestHandler::checkStatus(const QList<int> &)
{
    return QString();
}

QString ClientRequestHandler::abort(const QList<int> &)
{
    return QString();
}

} // namespace TorvexTestServer
