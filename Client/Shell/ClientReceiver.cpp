/*
 * Routes engine results to interface objects by event type. Naming the target and posting to it
 * share one mutex with the closing flag, so a post either finishes before closing or finds the
 * flag set. Targets owned by the root object are looked up on each call and may be null.
 */
#include "Client/Shell/ClientReceiver.h"

#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/MessagesPane/MessagePane.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/EngineEventTypes.h"

namespace Client09 {

namespace {

// The root object's submitting dialog; none without a root object.
QObject* submittingDialog()
{
    const ClientCore* core = ClientCore::instance();
    return core ? core->submittingDialog() : nullptr;
}

} // namespace

ClientReceiver::ClientReceiver()
{
    JobsDownloader::instance();
    ThumbnailManager::instance();
}

QObject* ClientReceiver::getReceiver(int type)
{
    // Takes no lock itself: post already holds the mutex, which is not recursive, so locking again
    // here would deadlock.
    if (m_closing.load(std::memory_order_acquire) || !ClientLib09::isResultEventType(type))
        return nullptr;
    switch (type) {
    case ClientLib09::FinishDownloadJobEventType:
        return JobsDownloader::instance();
    case ClientLib09::HeavyInfoArrivedEventType:
        return ThumbnailManager::instance();
    case ClientLib09::SubmitPointsArrivedEventType:
        return submittingDialog();
    case ClientLib09::RefreshMessageViewEventType:
        return ClientCore::messagePane();
    default:
        return ClientCore::jobsPane();
    }
}

void ClientReceiver::post(QEvent* event)
{
    QMutexLocker lock(&m_mutex);
    IEventReceiver::post(event);
}

void ClientReceiver::setClosing()
{
    QMutexLocker lock(&m_mutex);
    m_closing.store(true, std::memory_order_release);
}

} // namespace Client09
