#pragma once

// Running the whole client inside a test process: an observer that acts at runClient's milestones,
// the client started with a command line, and a stand-in for a client that already runs.
#include "Client/Startup/StartupObserver.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QLockFile;
class QThread;

namespace ClientRunTest {

// Installed for its lifetime; each hook runs when set.
class RunObserver : public Client09::StartupObserver
{
public:
    RunObserver();
    ~RunObserver() override;

    std::function<void(Client09::Application&)> onApplicationBuilt;
    std::function<void(Client09::ClientCore&)> onEventLoopStarting;

    void applicationBuilt(Client09::Application& application) override;
    void eventLoopStarting(Client09::ClientCore& core) override;
};

// runClient with the program name "TorvexClient" followed by the arguments.
int runClient(const QStringList& arguments = QStringList());

// Ends the client's event loop once it runs.
void quitSoon();

// Another client of this user, as a later start meets it: it holds the lock and listens on a thread
// of its own (so that the client under test may block on it), records every message it reads, and
// acknowledges each one except those it refuses (it cuts their connection instead). Build it once
// the application object exists.
class RunningClient
{
public:
    explicit RunningClient(const QStringList& refused);
    ~RunningClient();

    QStringList received() const;

private:
    void serve(const QString& serverName);

    QStringList m_refused;
    mutable QMutex m_mutex;
    QStringList m_received;
    std::atomic<bool> m_stop{false};
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QThread> m_thread;
};

} // namespace ClientRunTest
