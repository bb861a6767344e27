#include "PacketWire.h"

#include <QFile>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Addresses of the test's own namespace: the device's (the client's side), the one the client dials,
// and the one the server sees the client at.
const char kClientSide[] = "10.77.0.1";
const char kFarSide[] = "10.77.0.2";
const char kClientSeen[] = "10.77.0.3";
const char kServerSide[] = "127.0.0.1";

constexpr unsigned char kTcp = 6;
constexpr unsigned char kSyn = 0x02;
constexpr unsigned char kAck = 0x10;
constexpr int kLargestPacket = 65536;
constexpr int kStopCheckMs = 20;

quint32 addressOf(const char* text)
{
    in_addr address {};
    inet_pton(AF_INET, text, &address);
    return address.s_addr;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool setFlagsUp(int socket, const char* device)
{
    ifreq request {};
    std::strncpy(request.ifr_name, device, IFNAMSIZ - 1);
    if (ioctl(socket, SIOCGIFFLAGS, &request) != 0)
        return false;
    request.ifr_flags |= IFF_UP | IFF_RUNNING;
    return ioctl(socket, SIOCSIFFLAGS, &request) == 0;
}

bool setAddress(int socket, const char* device, unsigned long request, const char* address)
{
    ifreq change {};
    std::strncpy(change.ifr_name, device, IFNAMSIZ - 1);
    auto* in = reinterpret_cast<sockaddr_in*>(&change.ifr_addr);
    in->sin_family = AF_INET;
    inet_pton(AF_INET, address, &in->sin_addr);
    return ioctl(socket, request, &change) == 0;
}

bool writeSetting(const QString& path, const QByteArray& value)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(value) == value.size();
}

quint32 sum(const unsigned char* bytes, std::size_t length, quint32 total = 0)
{
    for (std::size_t at = 0; at + 1 < length; at += 2)
        total += quint32(bytes[at] << 8 | bytes[at + 1]);
    if (length % 2)
        total += quint32(bytes[length - 1] << 8);
    return total;
}

quint16 folded(quint32 total)
{
    while (total >> 16)
        total = (total & 0xffff) + (total >> 16);
    return quint16(~total);
}

// The IPv4 header's and the TCP segment's checksums, after the addresses changed.
void fixChecksums(std::vector<unsigned char>& packet, std::size_t headerLength, std::size_t totalLength)
{
    packet[10] = packet[11] = 0;
    const quint16 header = folded(sum(packet.data(), headerLength));
    packet[10] = header >> 8;
    packet[11] = header & 0xff;
    unsigned char* segment = packet.data() + headerLength;
    const std::size_t segmentLength = totalLength - headerLength;
    segment[16] = segment[17] = 0;
    unsigned char pseudo[12];
    std::memcpy(pseudo, packet.data() + 12, 8);
    pseudo[8] = 0;
    pseudo[9] = kTcp;
    pseudo[10] = segmentLength >> 8;
    pseudo[11] = segmentLength & 0xff;
    const quint16 checksum = folded(sum(segment, segmentLength, sum(pseudo, sizeof pseudo)));
    segment[16] = checksum >> 8;
    segment[17] = checksum & 0xff;
}

} // namespace

bool PacketWire::enterOwnNetwork(QString* why)
{
    if (unshare(CLONE_NEWNET) != 0) {
        *why = QStringLiteral("no network namespace of its own (%1)").arg(systemError());
        return false;
    }
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    const bool up = control >= 0 && setFlagsUp(control, "lo");
    if (control >= 0)
        close(control);
    if (!up)
        *why = QStringLiteral("the loopback of its own network does not come up (%1)").arg(systemError());
    return up;
}

PacketWire::PacketWire() = default;

PacketWire::~PacketWire()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_device >= 0)
        close(m_device);
}

bool PacketWire::start(QString* why)
{
    m_device = open("/dev/net/tun", O_RDWR | O_NONBLOCK);
    if (m_device < 0) {
        *why = QStringLiteral("no TUN device (%1)").arg(systemError());
        return false;
    }
    ifreq request {};
    request.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(request.ifr_name, "tvxwire%d", IFNAMSIZ - 1);
    if (ioctl(m_device, TUNSETIFF, &request) != 0) {
        *why = QStringLiteral("the TUN device cannot be made (%1)").arg(systemError());
        return false;
    }
    const QString name = QString::fromLatin1(request.ifr_name);
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    const bool set = control >= 0 && setAddress(control, request.ifr_name, SIOCSIFADDR, kClientSide)
        && setAddress(control, request.ifr_name, SIOCSIFNETMASK, "255.255.255.0") && setFlagsUp(control, request.ifr_name);
    if (control >= 0)
        close(control);
    // The server on 127.0.0.1 is reached through the device, and answers through it.
    const QString settings = QStringLiteral("/proc/sys/net/ipv4/conf/%1/");
    const bool routed = set && writeSetting(settings.arg(QStringLiteral("all")) + QStringLiteral("route_localnet"), "1")
        && writeSetting(settings.arg(name) + QStringLiteral("route_localnet"), "1")
        && writeSetting(settings.arg(QStringLiteral("all")) + QStringLiteral("rp_filter"), "0")
        && writeSetting(settings.arg(name) + QStringLiteral("rp_filter"), "0");
    if (!routed) {
        *why = QStringLiteral("the TUN device cannot be set up (%1)").arg(systemError());
        return false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void PacketWire::setDelayMs(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delayMs = milliseconds;
}

void PacketWire::dropFirstSyns(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_synsToDrop = count;
}

void PacketWire::cutConnection(int clientPort)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cut.insert(clientPort);
}

bool PacketWire::carry(std::vector<unsigned char>& packet)
{
    if (packet.size() < 20 || (packet[0] >> 4) != 4 || packet[9] != kTcp)
        return false;
    const std::size_t headerLength = std::size_t(packet[0] & 0x0f) * 4;
    const std::size_t totalLength = std::size_t(packet[2] << 8 | packet[3]);
    if (totalLength > packet.size() || headerLength + 20 > totalLength)
        return false;
    quint32 source, destination;
    std::memcpy(&source, packet.data() + 12, 4);
    std::memcpy(&destination, packet.data() + 16, 4);
    const unsigned char* segment = packet.data() + headerLength;
    const int sourcePort = segment[0] << 8 | segment[1];
    const int destinationPort = segment[2] << 8 | segment[3];
    const bool fromClient = source == addressOf(kClientSide) && destination == addressOf(kFarSide);
    const bool fromServer = source == addressOf(kServerSide) && destination == addressOf(kClientSeen);
    if (!fromClient && !fromServer)
        return false;
    const int clientPort = fromClient ? sourcePort : destinationPort;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cut.contains(clientPort))
            return false;
        const bool opening = fromClient && (segment[13] & kSyn) && !(segment[13] & kAck);
        if (opening && m_synsDropped.value(clientPort) < m_synsToDrop) {
            ++m_synsDropped[clientPort];
            return false;
        }
    }
    const quint32 newSource = addressOf(fromClient ? kClientSeen : kFarSide);
    const quint32 newDestination = addressOf(fromClient ? kServerSide : kClientSide);
    std::memcpy(packet.data() + 12, &newSource, 4);
    std::memcpy(packet.data() + 16, &newDestination, 4);
    packet.resize(totalLength);
    fixChecksums(packet, headerLength, totalLength);
    return true;
}

void PacketWire::run()
{
    std::vector<unsigned char> buffer(kLargestPacket);
    while (!m_stopping) {
        pollfd device {m_device, POLLIN, 0};
        poll(&device, 1, kStopCheckMs);
        for (;;) {
            const ssize_t length = read(m_device, buffer.data(), buffer.size());
            if (length <= 0)
                break;
            std::vector<unsigned char> packet(buffer.begin(), buffer.begin() + length);
            if (!carry(packet))
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_held.push_back({std::move(packet), std::chrono::steady_clock::now() + std::chrono::milliseconds(m_delayMs)});
        }
        std::vector<std::vector<unsigned char>> due;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto now = std::chrono::steady_clock::now();
            while (!m_held.empty() && m_held.front().due <= now) {
                due.push_back(std::move(m_held.front().bytes));
                m_held.pop_front();
            }
        }
        for (const std::vector<unsigned char>& packet : due) {
            if (write(m_device, packet.data(), packet.size()) < 0 && errno != EAGAIN)
                break;
        }
    }
}
