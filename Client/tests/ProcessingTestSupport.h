#pragma once

// Alert jobs on test servers reached through the real engine, for the processing dialog's tests:
// the jobs as the server knows them (fixtures) and as the jobs pane would hand them to the dialog
// (records), servers connected as "operator", and the dialog's parts found by their names.
#include "ClientLib/Sources/JobInfo09.h"
#include "tests/TorvexTestServer/Fixture.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace ProcessingTest {

// A metadata field set with one required text field "Customer" holding the value.
QString customerMetadata(const QString& value);

// An alert job of flow "1" waiting at check point "CP1", with one outgoing connection per name
// (ids "<prefix>-1", "<prefix>-2" ...), and the metadata definition (empty: none).
TorvexTestServer::JobFixture alertJob(const QString& prefix, const QStringList& connectionNames,
    bool multipleOutputs, const QString& metadataXml = QString());

// The record of a fixture job on the connection, as the jobs pane holds it.
JobInfo09 jobRecord(const TorvexTestServer::JobFixture& job, ulong connectionId, const QString& serverName = QString());

// A test server with the user "operator" and the jobs, connected through the engine (the real
// one unless a test installed another).
class ConnectedServer
{
public:
    explicit ConnectedServer(const QString& serverName, const QList<TorvexTestServer::JobFixture>& jobs);
    ~ConnectedServer();

    // Starts the server and connects; false when either fails within the wait.
    bool start(QString* error);

    TorvexTestServer::TestServer& server() { return *m_server; }
    ulong connectionId() const { return m_connectionId; }
    // The record of the fixture job with this prefix.
    JobInfo09 job(const QString& prefix) const;
    // The prefix's lock owner on the server; empty frees it.
    void setLockOwner(const QString& prefix, const QString& owner);

private:
    std::unique_ptr<TorvexTestServer::TestServer> m_server;
    ulong m_connectionId = 0;
};

// A named child of the widget; null when there is none of that class.
template <typename Widget>
Widget* part(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

} // namespace ProcessingTest
