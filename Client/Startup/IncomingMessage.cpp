/*
 * Reads one frame from a socket, driven by three signals: readyRead feeds the frame reader, the
 * timer cuts a slow peer, and disconnected ends the object. The paths meet in finish(), which
 * deletes this object later, and with it the socket as its child.
 */
#include "Client/Startup/IncomingMessage.h"

#include <QLocalSocket>
#include <QTimer>

namespace Client09 {

IncomingMessage::IncomingMessage(QLocalSocket* socket, int readBoundMs, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_bound(new QTimer(this))
    , m_readBoundMs(readBoundMs)
{
    m_socket->setParent(this);
    m_bound->setSingleShot(true);
    connect(m_bound, &QTimer::timeout, this, &IncomingMessage::cut);
    connect(m_socket, &QLocalSocket::readyRead, this, &IncomingMessage::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, &IncomingMessage::finish);
}

void IncomingMessage::start()
{
    m_bound->start(m_readBoundMs);
    // Bytes may have arrived before the signals were connected.
    readAvailable();
}

void IncomingMessage::readAvailable()
{
    // Signals may still come after the outcome is settled; without this check a message could be
    // reported twice.
    if (m_done)
        return;
    switch (m_reader.append(m_socket->readAll())) {
    case SingleInstanceFrame::Reader::Incomplete:
        return;
    case SingleInstanceFrame::Reader::Invalid:
        cut();
        return;
    case SingleInstanceFrame::Reader::Complete:
        break;
    }
    m_done = true;
    m_bound->stop();
    // The sender waits for this byte; it goes out before anything acts on the message.
    m_socket->write(&SingleInstanceFrame::kAcknowledgement, 1);
    m_socket->flush();
    emit received(m_reader.text());
    m_socket->disconnectFromServer();
    // When the disconnect is already complete there may be no signal left to wait for. A second
    // finish() does no harm.
    if (m_socket->state() == QLocalSocket::UnconnectedState)
        finish();
}

void IncomingMessage::cut()
{
    m_done = true;
    m_bound->stop();
    // abort() can emit disconnected and so run finish() before the call below does.
    m_socket->abort();
    finish();
}

void IncomingMessage::finish()
{
    m_done = true;
    m_bound->stop();
    deleteLater();
}

} // namespace Client09
