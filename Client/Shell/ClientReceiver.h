#pragma once

#include "ClientLib/Sources/IEventReceiver.h"

#include <atomic>

namespace Client09 {

// Names the interface object that receives each of the engine's result events: the jobs pane, the
// job downloader (1027), the thumbnail manager (1030), the submitting dialog (1032), the messages
// pane (1034); none for types outside 1025 to 1036, and for every type once the client is closing. The engine's worker threads ask it; they read the
// closing flag (set once, on the main thread, before anything that receives is deleted) and the
// root object's panes without a lock. Registered by the root object and kept until the process
// ends.
class ClientReceiver : public ClientLib09::IEventReceiver
{
public:
    // Makes the job downloader and the thumbnail manager here, on the main thread, so that they
    // never come into being on a worker thread that asks first.
    ClientReceiver();

    QObject* getReceiver(int type) override;
    // From now on every result is dropped; never undone.
    void setClosing();

private:
    std::atomic<bool> m_closing{false};
};

} // namespace Client09
