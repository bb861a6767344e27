/*
 * Starts and stops the network library by counting, and sends its broadcasts. The first start sets
 * up the framework, message tables, curl, libssh2, factory and listener; the stop that brings the
 * count back to zero ends the listener first and the framework last. One mutex guards the count
 * and the listener, while the initialised flag and the port are atomics that can be read without
 * it.
 */
#include "NetworkLib/Library/GNNetworkLibrary.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Library/GNBroadcastListener.h"
#include "NetworkLib/Library/GNDatagram.h"
#include "NetworkLib/Library/GNFactory.h"
#include "NetworkLib/Messages/GNMessages.h"
#include "NetworkLib/Platform/PNWinFactory.h"
#include "NetworkLib/Platform/PWinFirewall.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"

#include <QUdpSocket>

#include <curl/curl.h>
#include <libssh2.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// The port that needs no firewall rule.
constexpr std::uint16_t kDefaultPort = 8000;

struct LibraryState
{
    std::mutex lock; // serialises starts and stops
    int startCount = 0;
    std::atomic<bool> initialised{false};
    std::atomic<std::uint16_t> listenPort{kDefaultPort};
    std::unique_ptr<GNBroadcastListener> listener;
};

LibraryState& state()
{
    static LibraryState* s = new LibraryState; // never destroyed: no teardown after the program's end
    return *s;
}

void startFactoryAndListener(LibraryState& s, std::uint16_t port)
{
    GNFactory::setInstance(new PNWinFactory);
    s.listenPort = port;
    if (port != 0 && port != kDefaultPort)
        PWinFirewall::openUdpPort(port);
    // Port 0 means running without a listener; the factory is installed all the same.
    if (port == 0 || s.listener)
        return;
    s.listener = std::make_unique<GNBroadcastListener>(port);
    s.listener->start();
}

} // namespace

bool initNetworkLibrary(std::uint16_t port)
{
    LibraryState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // Only the first start's port counts: a second call with another port returns true and leaves
    // the listener as it is.
    if (++s.startCount != 1)
        return true;
    GBasicFrameworkLayer::Initialize();
    GNMessages::registerTables();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    libssh2_init(0);
    gnRegisterFtpItemMetaType();
    s.initialised = true;
    startFactoryAndListener(s, port);
    return true;
}

void shutdownNetworkLibrary()
{
    LibraryState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // A stop without a start leaves the count at 0, so the next start still counts as the first.
    if (s.startCount <= 0) {
        s.startCount = 0;
        return;
    }
    if (--s.startCount != 0)
        return;
    if (s.listenPort != 0) {
        if (s.listener) {
            // Joins the thread while the factory and the libraries are still up.
            s.listener->stop();
            s.listener.reset();
        }
        s.listenPort = 0;
    }
    GNFactory::setInstance(nullptr);
    s.initialised = false;
    libssh2_exit();
    curl_global_cleanup();
    GBasicFrameworkLayer::Terminate();
}

void gnBroadcastMessage(const GNetworkMessage& message)
{
    QUdpSocket socket;
    // Binding to port 0 lets the system pick the sending port; the destination below is the
    // listening port, so only computers listening on that same port receive the message.
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return;
    socket.writeDatagram(GNDatagram::build(message), QHostAddress(QHostAddress::Broadcast), state().listenPort);
}

void gnRequireNetworkLibrary()
{
    if (!state().initialised)
        throw GNException(GNMessages::LibraryNotLoaded);
}

namespace GNNetworkLibrary {

int startCount()
{
    LibraryState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.startCount;
}

bool isInitialised()
{
    return state().initialised;
}

std::uint16_t listenPort()
{
    return state().listenPort;
}

bool isListenerRunning()
{
    LibraryState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // Also true when the thread has ended by itself, since isRunning() only tells whether it still
    // has to be joined.
    return s.listener && s.listener->isRunning();
}

} // namespace GNNetworkLibrary
