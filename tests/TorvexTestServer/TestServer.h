#pragma once

#include "tests/TorvexTestServer/FaultPlan.h"
#include "tests/TorvexTestServer/Fixture.h"
#include "tests/TorvexTestServer/Journal.h"
#include "tests/TorvexTestServer/SubmissionOutcomes.h"
#include "tests/TorvexTestServer/TlsFiles.h"
#include "tests/TorvexTestServer/UploadSink.h"

#include <functional>
#include <memory>

namespace TorvexTestServer {

// A Torvex server for tests, on 127.0.0.1 with a port the system picks (or on another address of
// the loopback network and a port of the test's: startOn). It answers the service
// from a fixture, one thread per connection, records what it received in its journal and fails
// calls as its fault plan says. Plain HTTP, or TLS only.
class TestServer
{
public:
    explicit TestServer(const Fixture &fixture = Fixture());
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    // Starts listening over plain HTTP; false with a reason when the port cannot be opened.
    bool start(QString *error = nullptr);
    // The same on that IPv4 address (all of 127.0.0.0/8 reaches the loopback interface on Linux) and
    // port (0: one the system picks), so that servers on several addresses can share one port.
    bool startOn(const QString &address, quint16 port, QString *error = nullptr);
    // Starts listening over TLS only, with the server certificate of files.
    bool startTls(const TlsFiles &files, QString *error = nullptr);
    // Closes the port, cuts open connections and waits for their threads.
    void stop();
    // As a server process paused by the system: the port still takes connections (the system's
    // backlog does), but nothing is accepted, read or written, on new or open connections, until
    // resume (or stop).
    void pause();
    void resume();

    bool isRunning() const;
    quint16 port() const;
    // "http://<address>:<port>" or "https://<address>:<port>", the address 127.0.0.1 unless startOn
    // gave another.
    QString url() const;

    Fixture fixture() const;
    void setFixture(const Fixture &fixture);
    // Changes the fixture in place, under the server's lock.
    void updateFixture(const std::function<void(Fixture &)> &change);
    void addUser(const QString &name, const QString &password, Role role = Role::Operator);
    void setReleaseVersion(int version);

    // Where uploads go; file mode writes each upload into its own folder below folder.
    void setUploadSink(SinkMode mode, const QString &folder = QString());

    Journal &journal();
    FaultPlan &faults();
    // What becomes of submissions after they were read whole (answers lost, held, jobs made late,
    // renamed by their flows).
    SubmissionOutcomes &submissions();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace TorvexTestServer
