#include "NetworkViewLayer/Sources/GnvFtpBrowseToolThread.h"

#include "NetworkViewLayer/Sources/GnvFtpBrowseToolListener.h"
#include "NetworkViewLayer/Sources/GnvFtpFailureText.h"

#include "NetworkLib/Ftp/GNFtpConnectionQt.h"
#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

GnvFtpBrowseToolThread::GnvFtpBrowseToolThread(int kind) : m_kind(kind)
{
    initNetworkLibrary(0);
}

GnvFtpBrowseToolThread::~GnvFtpBrowseToolThread()
{
    m_connection.reset(); // disconnects from the server
    m_listener.reset();
    shutdownNetworkLibrary();
}

void GnvFtpBrowseToolThread::abortConnection()
{
    if (isReady() && m_connection)
        m_connection->abort();
}

void GnvFtpBrowseToolThread::deleteWhenFinished()
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // Finished before the connection above was made: no signal is coming.
    if (isFinished())
        deleteLater();
}

void GnvFtpBrowseToolThread::run()
{
    m_listener = std::make_unique<GnvFtpBrowseToolListener>(this);
    try {
        m_connection = std::make_unique<GNFtpConnectionQt>(m_kind);
    } catch (const GNException& failure) {
        // Kept for the first command, which answers with it instead of touching the network.
        m_lastError = gnvFailureText(failure);
    }
    gnRegisterFtpItemMetaType();
    m_ready.store(true, std::memory_order_release);
    exec();
}
