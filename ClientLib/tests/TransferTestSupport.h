#pragma once

#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include "tests/TorvexTestServer/TestServer.h"

#include <QByteArray>
#include <QString>

#include <memory>

extern const QString kTransferUser;
extern const QString kTransferPassword;

// The interface's side of an upload: the file it hands the engine, with the progress it shows.
struct InterfaceUpload
{
    explicit InterfaceUpload(const QString& path) : file(path, &progressor) {}
    TransferProgressor progressor;
    TransferedFile file;
};

// A server with the transfer user that knows one submit point, "F1"/"SP1".
void prepareTransferServer(TorvexTestServer::TestServer& server);

// A connection to the server, connected and status-checked (so its compress flag is the server's).
std::unique_ptr<ServerConnection> connectedTo(const TorvexTestServer::TestServer& server);

// Dispatch, clean-up and retry intervals short enough for tests.
void useFastTransferTimings();

// SHA-256 (hex) of a local file's contents, read in pieces.
QByteArray fileSha256(const QString& path);
