/*
 * Receives broadcast datagrams on a background thread and files the parsed messages in bounded
 * queues. run() drops the computer's own datagrams, malformed ones and those with code 0, and
 * offers the rest to the queues, where the accepted codes and the limits decide. The queues have
 * their own mutex and can be read while the thread runs. start() and stop() take no lock and judge
 * by m_thread alone, so their callers must not overlap.
 */
#include "NetworkLib/Library/GNBroadcastListener.h"

#include "NetworkLib/Library/GNDatagram.h"

#include <QHostInfo>
#include <QUdpSocket>

#include <algorithm>
#include <chrono>

void GNMessageQueues::setAcceptedCodes(const std::vector<int>& codes)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_acceptedCodes = codes;
}

bool GNMessageQueues::offer(const GNetworkMessage& message)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto accepted = [&](int code) { return code == -1 || code == message.code(); };
    // An empty list accepts nothing, because none_of is true for an empty range.
    if (std::none_of(m_acceptedCodes.begin(), m_acceptedCodes.end(), accepted))
        return false;
    auto queue = std::find_if(m_queues.begin(), m_queues.end(), [&](const Queue& q) {
        return q.code == message.code() && q.value == message.value();
    });
    if (queue == m_queues.end()) {
        // Queues are not removed again, so once 100 different pairs exist a 101st is refused,
        // while the existing pairs take messages until each holds 100.
        if (int(m_queues.size()) >= MaxQueues)
            return false;
        m_queues.push_back(Queue{message.code(), message.value(), {}});
        // push_back may have moved the elements, so the iterator is taken afresh.
        queue = m_queues.end() - 1;
    }
    if (int(queue->messages.size()) >= MaxMessages)
        return false;
    queue->messages.push_back(message);
    return true;
}

int GNMessageQueues::queueCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return int(m_queues.size());
}

int GNMessageQueues::messageCount(int code, int value) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Queue& queue : m_queues)
        if (queue.code == code && queue.value == value)
            return int(queue.messages.size());
    return 0;
}

GNBroadcastListener::GNBroadcastListener(std::uint16_t port) : m_port(port) {}

GNBroadcastListener::~GNBroadcastListener()
{
    stop();
}

void GNBroadcastListener::start()
{
    // A thread whose run() has already returned, for example after a failed bind, is still
    // joinable; stop() has to come before another start() has any effect.
    if (m_thread.joinable())
        return;
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

void GNBroadcastListener::stop()
{
    if (!m_thread.joinable())
        return;
    // Cleared before the wake-up is sent, so that the thread finds it false when the datagram
    // arrives.
    m_running = false;
    {
        QUdpSocket wakeUp;
        wakeUp.writeDatagram(GNDatagram::build(GNetworkMessage(0, 0)), QHostAddress(QHostAddress::LocalHost), m_port);
    }
    m_thread.join();
}

void GNBroadcastListener::run()
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), m_port,
                     QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        return;
    const QString hostName = QHostInfo::localHostName().left(256);
    if (hostName.isEmpty())
        return;

    char bytes[GNDatagram::MaxDatagramBytes];
    while (m_running) {
        if (!socket.waitForReadyRead(PollMs)) {
            // A socket that has lost its binding can receive nothing more, so the thread ends
            // instead of retrying.
            if (socket.state() != QAbstractSocket::BoundState)
                break;
            if (socket.error() != QAbstractSocket::SocketTimeoutError)
                std::this_thread::sleep_for(std::chrono::milliseconds(RetryPauseMs));
            continue;
        }
        if (!m_running)
            break;
        // Readable without a datagram to read: pause rather than spin.
        if (!socket.hasPendingDatagrams()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(RetryPauseMs));
            continue;
        }
        while (m_running && socket.hasPendingDatagrams()) {
            QHostAddress sender;
            const qint64 n = socket.readDatagram(bytes, sizeof bytes, &sender);
            if (n < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(RetryPauseMs));
                break;
            }
            // Resolved again for each datagram, so a changed address is noticed. When the lookup
            // fails the datagram is dropped, as it cannot be told from one of our own.
            const QHostInfo own = QHostInfo::fromName(hostName);
            if (own.error() != QHostInfo::NoError || GNDatagram::isOwnAddress(sender, own.addresses()))
                continue;
            GNetworkMessage message(-1, 0);
            bool isIpv4 = false;
            const std::uint32_t ipv4 = sender.toIPv4Address(&isIpv4);
            message.setSender(GNDatagram::senderText(isIpv4 ? ipv4 : 0).constData());
            if (!GNDatagram::parse(bytes, int(n), message) || message.code() == 0)
                continue;
            m_queues.offer(message);
        }
    }
}
