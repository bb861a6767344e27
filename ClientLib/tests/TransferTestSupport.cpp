#include "TransferTestSupport.h"

#include "ClientLib/Sources/TransferTimings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

const QString kTransferUser = QStringLiteral("operator");
const QString kTransferPassword = QStringLiteral("secret");

void prepareTransferServer(TorvexTestServer::TestServer& server)
{
    server.addUser(kTransferUser, kTransferPassword);
    server.updateFixture([](TorvexTestServer::Fixture& fixture) {
        TorvexTestServer::SubmitPointFixture point;
        point.flowId = QStringLiteral("F1");
        point.flowName = QStringLiteral("Flow");
        point.pointId = QStringLiteral("SP1");
        point.pointName = QStringLiteral("Submit");
        fixture.submitPoints << point;
    });
}

std::unique_ptr<ServerConnection> connectedTo(const TorvexTestServer::TestServer& server)
{
    auto connection = std::make_unique<ServerConnection>(kTransferUser, kTransferPassword,
        QStringLiteral("127.0.0.1"), int(server.port()), false, true);
    if (!connection->connectToServer() || !connection->checkStatus())
        return nullptr;
    return connection;
}

void useFastTransferTimings()
{
    ClientLib09::TransferTimings timings;
    timings.dispatchIntervalMs = 20;
    timings.cleanUpIntervalMs = 50;
    timings.firstRetryDelayMs = 20;
    timings.longestRetryDelayMs = 80;
    ClientLib09::TransferTimings::setCurrent(timings);
}

QByteArray fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}
