#pragma once

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/ServerConnection.h"

#include "tests/TorvexTestServer/TestServer.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

#include <memory>

// Collects the transfer events: the names of released uploads and the finished downloads.
class TransferResults : public QObject
{
public:
    bool event(QEvent* event) override;
    // Delivers what the transfer threads posted so far.
    void deliver();

    QStringList released;
    QList<QPair<QString, QString>> downloads; // name, path
};

// The process-wide event receiver of a transfer test.
class TransferEventReceiver : public ClientLib09::IEventReceiver
{
public:
    QObject* getReceiver(int type) override;

    TransferResults results;
};

extern const QString kTransferUser;
extern const QString kTransferPassword;

// A server with the transfer user that knows one submit point, "F1"/"SP1".
void prepareTransferServer(TorvexTestServer::TestServer& server);

// A connection to the server, connected and status-checked (so its compress flag is the server's).
std::unique_ptr<ServerConnection> connectedTo(const TorvexTestServer::TestServer& server);

// Dispatch, clean-up and retry intervals short enough for tests.
void useFastTransferTimings();

// SHA-256 (hex) of a local file's contents, read in pieces.
QByteArray fileSha256(const QString& path);
