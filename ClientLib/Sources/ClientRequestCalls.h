#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace sarvolt {
class Service;
}

namespace ClientLib09 {

// The three service calls that carry client requests, on a given proxy; each answers the call's
// code (0 on success), the answer being the server's UTF-8 text.
int sendClientRequest(sarvolt::Service& proxy, const QString& request, QByteArray& answer);
int checkClientRequestStatus(sarvolt::Service& proxy, const QList<int>& requestIds, QByteArray& answer);
int abortClientRequests(sarvolt::Service& proxy, const QList<int>& requestIds, QByteArray& answer);

} // namespace ClientLib09
