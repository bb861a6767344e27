#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// A network of the test's own between the engine and a server on 127.0.0.1 (Linux): a TUN device in
// the test process's own network namespace, whose packets the test carries itself, so that it can
// make the way far (each packet held), lossy (SYNs dropped) or dead for one connection (its packets
// dropped, both ways, while new connections pass), as the systems at both ends see it. A connect to
// farAddress() port P reaches 127.0.0.1 port P.
//
// enterOwnNetwork must run first thing in main, before any thread: the process then has a network of
// its own (gone with it, whatever the test leaves behind), where the device is made.
class PacketWire
{
public:
    // Puts the process into a network namespace of its own, with its loopback up; false (with why)
    // where the system does not let it (not root, no namespaces).
    static bool enterOwnNetwork(QString* why);

    PacketWire();
    ~PacketWire();
    // Makes the device and starts carrying; false with why when it cannot.
    bool start(QString* why);

    static QString farAddress() { return QStringLiteral("10.77.0.2"); }

    // Each packet is held this long before it goes on (each way).
    void setDelayMs(int milliseconds);
    // Each new connection loses its first count SYNs (the client's system sends them again, after 1 s,
    // then 2 s more).
    void dropFirstSyns(int count);
    // Every packet of the connection from the client's port is dropped, both ways, from now on.
    void cutConnection(int clientPort);

private:
    struct Packet
    {
        std::vector<unsigned char> bytes;
        std::chrono::steady_clock::time_point due;
    };

    void run();
    // Rewrites the packet for the other end; false to drop it.
    bool carry(std::vector<unsigned char>& packet);

    int m_device = -1;
    std::atomic<bool> m_stopping {false};
    std::thread m_thread;

    std::mutex m_mutex;
    int m_delayMs = 0;
    int m_synsToDrop = 0;
    QHash<int, int> m_synsDropped; // by client port
    QSet<int> m_cut;
    std::deque<Packet> m_held;
};
