#pragma once

#include "ClientLib/Sources/IEventReceiver.h"

#include <QMutex>

#include <atomic>

namespace Client09 {

// Names the interface object that receives each of the engine's result events: the job downloader
// the finished downloads, the thumbnail manager the heavy info, the submitting dialog the submit
// points, the messages pane the message view's refresh, the jobs pane every other result; none for
// a type that is no result (ClientLib09::isResultEventType), and for every type once the client is
// closing.
// The engine's worker threads post through it: naming the object and posting to it are one step
// under its mutex, and setClosing takes the same mutex, so once it returns no event is on its way
// to an object that the shut-down deletes (Qt drops the events already posted to a deleted object).
// Registered by the root object and kept until the process ends.
class ClientReceiver : public ClientLib09::IEventReceiver
{
public:
    // Makes the job downloader and the thumbnail manager here, on the main thread, so that they
    // never come into being on a worker thread that asks first.
    ClientReceiver();

    QObject* getReceiver(int type) override;
    void post(QEvent* event) override;
    // From now on every result is dropped; never undone. Waits for a post in progress.
    void setClosing();

private:
    QMutex m_mutex;
    std::atomic<bool> m_closing{false};
};

} // namespace Client09
