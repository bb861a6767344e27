#pragma once

#include "ClientLib/Sources/ConnectionSettings.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace ClientLib09 {

class LivenessWatch;

// What a ConnectionInfo handle reads and edits of one registered connection, through the
// ConnectionDirectory. The engine's ServerConnection is one; the fake engine of the tests has its
// own, so a pane test gets working handles without a server or a thread. Every operation runs under
// the directory's lock: none may wait for a service call.
class ConnectionEntry
{
public:
    virtual ~ConnectionEntry();

    virtual ulong id() const = 0;
    // Settings as edited; they take effect on applySettings.
    virtual ConnectionSettings editedSettings() const = 0;
    virtual QString serverName() const = 0; // the name in force
    virtual QString statusText() const = 0;
    virtual bool isConnected() const = 0;
    virtual bool isConnecting() const = 0;
    virtual bool isClosing() const = 0;
    virtual bool isDuplicate() const = 0;
    virtual bool isSecure() const = 0;
    virtual bool compressUploads() const = 0;
    virtual int role() const = 0;

    // Copies for the transfer threads: the URL of the proxy in use and the UTF-8 credentials.
    virtual QByteArray endpointUrl() const = 0;
    virtual QByteArray userNameUtf8() const = 0;
    virtual QByteArray passwordUtf8() const = 0;
    // The watch that judges whether the server is alive, for the transfer threads' proxies; none for
    // a connection that makes no calls.
    virtual std::shared_ptr<LivenessWatch> liveness() const { return nullptr; }
    // Hours of job history the server is asked for.
    virtual int informationPeriod() const { return 24; }

    virtual void setEnabled(bool enabled) = 0;
    virtual void setUserName(const QString& userName) = 0;
    virtual void setPassword(const QString& password) = 0;
    virtual void setHost(const QString& host) = 0;
    virtual void setPort(int port) = 0;
    virtual void setServerName(const QString& serverName) = 0;
    virtual void applySettings() = 0;
};

} // namespace ClientLib09
