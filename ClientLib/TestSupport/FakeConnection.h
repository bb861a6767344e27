#pragma once

#include "ClientLib/Sources/ConnectionEntry.h"
#include "ClientLib/Sources/ConnectionInfo.h"

namespace ClientLib09 {

// One connection of the fake engine: plain state that a test sets and ConnectionInfo handles read
// and edit, with no server and no thread. It is in the connection directory for as long as it lives.
class FakeConnection : public ConnectionEntry
{
public:
    FakeConnection(ulong id, const ConnectionSettings& settings);
    ~FakeConnection() override;

    FakeConnection(const FakeConnection&) = delete;
    FakeConnection& operator=(const FakeConnection&) = delete;

    // A handle on this connection, as the engine hands them to the interface.
    ConnectionInfo info() const { return ConnectionInfo(this); }

    // What the test scripts.
    void setStatusText(const QString& text) { m_statusText = text; }
    void setConnected(bool connected) { m_connected = connected; }
    void setConnecting(bool connecting) { m_connecting = connecting; }
    void setClosing(bool closing) { m_closing = closing; }
    void setDuplicate(bool duplicate) { m_duplicate = duplicate; }
    void setSecure(bool secure) { m_secure = secure; }
    void setCompressUploads(bool compress) { m_compressUploads = compress; }
    void setRole(int role) { m_role = role; }
    // The settings in force, as applySettings leaves them.
    const ConnectionSettings& activeSettings() const { return m_active; }
    int applyCount() const { return m_applyCount; }

    ulong id() const override { return m_id; }
    ConnectionSettings editedSettings() const override { return m_edited; }
    QString serverName() const override { return m_active.serverName; }
    QString statusText() const override { return m_statusText; }
    bool isConnected() const override { return m_connected; }
    bool isConnecting() const override { return m_connecting; }
    bool isClosing() const override { return m_closing; }
    bool isDuplicate() const override { return m_duplicate; }
    bool isSecure() const override { return m_secure; }
    bool compressUploads() const override { return m_compressUploads; }
    int role() const override { return m_role; }
    QByteArray endpointUrl() const override;
    QByteArray userNameUtf8() const override { return m_active.userName.toUtf8(); }
    QByteArray passwordUtf8() const override { return m_active.password.toUtf8(); }

    void setEnabled(bool enabled) override { m_edited.enabled = enabled; }
    void setUserName(const QString& userName) override { m_edited.userName = userName; }
    void setPassword(const QString& password) override { m_edited.password = password; }
    void setHost(const QString& host) override { m_edited.host = host; }
    void setPort(int port) override { m_edited.port = port; }
    void setServerName(const QString& serverName) override { m_edited.serverName = serverName; }
    void applySettings() override;

private:
    const ulong m_id;
    ConnectionSettings m_edited;
    ConnectionSettings m_active;
    QString m_statusText;
    bool m_connected = false;
    bool m_connecting = false;
    bool m_closing = false;
    bool m_duplicate = false;
    bool m_secure = false;
    bool m_compressUploads = false;
    int m_role = ConnectionInfo::OperatorRole;
    int m_applyCount = 0;
};

} // namespace ClientLib09
