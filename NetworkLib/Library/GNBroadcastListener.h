#pragma once

#include "NetworkLib/Library/GNetworkMessage.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The received messages the library keeps: one queue per (code, value) pair, at most MaxQueues
// pairs of at most MaxMessages messages each, for the accepted codes only (-1 accepts every code).
// No operation of the library fills the accepted codes yet, so every message is dropped.
class GNMessageQueues
{
public:
    static constexpr int MaxQueues = 100;
    static constexpr int MaxMessages = 100;

    void setAcceptedCodes(const std::vector<int>& codes);
    // Adds a copy to its pair's queue; false when the code is not accepted, the pair's queue is full
    // or a new pair would be one too many.
    bool offer(const GNetworkMessage& message);
    int queueCount() const;
    int messageCount(int code, int value) const;

private:
    struct Queue
    {
        int code;
        int value;
        std::deque<GNetworkMessage> messages;
    };

    mutable std::mutex m_lock;
    std::vector<int> m_acceptedCodes;
    std::vector<Queue> m_queues;
};

// The thread that receives the library's broadcast datagrams on one UDP port. stop() wakes it with
// a datagram to 127.0.0.1 (never a broadcast) and joins it; the thread also looks at its running
// flag at least every PollMs, so a lost wake-up only delays the stop. Nothing the thread uses is
// freed before it has ended.
class GNBroadcastListener
{
public:
    static constexpr int PollMs = 250;
    // The pause after a failed receive, so a socket that keeps failing is not spun on.
    static constexpr int RetryPauseMs = 100;

    explicit GNBroadcastListener(std::uint16_t port);
    ~GNBroadcastListener();
    GNBroadcastListener(const GNBroadcastListener&) = delete;
    GNBroadcastListener& operator=(const GNBroadcastListener&) = delete;

    void start();
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    GNMessageQueues& queues() { return m_queues; }

private:
    void run();

    const std::uint16_t m_port;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    GNMessageQueues m_queues;
};
