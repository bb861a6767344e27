#pragma once

#include "Foundation/Core/GScopeGuards.h"
#include "Foundation/Core/GTable.h"

// The foundation library's notifications by number, independent of Qt's signals. A signal is
// named by an integer id and exists from the first time anybody names the id until the
// framework stops.
//
// Emitting is spelled emitMessage: Qt defines "emit" as a macro.

struct GEmptyMessage
{
};

namespace GSignalIds {
constexpr int Idle = 100;
constexpr int Periodic = 101;
constexpr int OutOfMemory = 102;
}

template <class Message>
class GSignal;
template <class Message>
class GReceiver;

class GSignalBase
{
public:
    virtual ~GSignalBase();

    GSignalBase(const GSignalBase&) = delete;
    GSignalBase& operator=(const GSignalBase&) = delete;

    int id() const { return m_id; }

protected:
    explicit GSignalBase(int id);

    // Held during a whole emission, so receivers run under it.
    GCriticalSection m_lock;

private:
    int m_id;
};

template <>
class GSignal<GEmptyMessage> : public GSignalBase
{
public:
    // The signal of this id, created when nobody named it before; look-up and creation are one
    // step, so threads naming the same new id get the same signal.
    static GSignal* get(int id);
    // As get, without creating a missing signal.
    static GSignal* findExisting(int id);

    ~GSignal() override;

    // Calls every receiver in connection order. A receiver may connect or disconnect receivers,
    // itself included, while it is called: one removed before it was reached is not called, one
    // appended meanwhile is called in the same emission.
    void emitMessage(const GEmptyMessage& message);
    virtual void deliverDelayed(const GEmptyMessage& message);

    void addReceiver(GReceiver<GEmptyMessage>* receiver);
    // Removes one connection of the receiver; nothing when it is not connected.
    void removeReceiver(GReceiver<GEmptyMessage>* receiver);

private:
    explicit GSignal(int id);
    void callEach(GTable<GReceiver<GEmptyMessage>*>& receivers, const GEmptyMessage& message);

    GTable<GReceiver<GEmptyMessage>*> m_receivers;
    GTable<GReceiver<GEmptyMessage>*> m_delayedReceivers;
};

template <>
class GReceiver<GEmptyMessage>
{
public:
    // Disconnects from every signal. Waits for an emission that is calling this receiver on
    // another thread; a derived receiver that may be called on another thread disconnects in its
    // own destructor.
    virtual ~GReceiver();

    GReceiver(const GReceiver&) = delete;
    GReceiver& operator=(const GReceiver&) = delete;

    virtual void receive(int signalId, const GEmptyMessage& message) = 0;
    // Each connect is one connection: a receiver connected twice is called twice.
    virtual void connect(int signalId);
    virtual void disconnect(int signalId);
    bool isConnectedTo(int signalId);

protected:
    GReceiver();

private:
    GCriticalSection m_lock;
    GTable<int> m_ids;
};

// A message queued for later delivery to a signal's delayed receivers.
class GDelayedMessageBase
{
public:
    virtual ~GDelayedMessageBase();
    virtual void deliver() = 0;

protected:
    GDelayedMessageBase() = default;
};

template <class Message>
class GDelayedMessage : public GDelayedMessageBase
{
public:
    GDelayedMessage(const Message& message, GSignal<Message>* signal)
        : m_message(message), m_signal(signal)
    {
    }

    void deliver() override { m_signal->deliverDelayed(m_message); }

private:
    Message m_message;
    GSignal<Message>* m_signal;
};

// The process-wide queue of delayed messages and the teardown of the signal registry.
class GDelayedMessageQueue
{
public:
    static void create();
    // Takes the message; deletes it when there is no queue.
    static void post(GDelayedMessageBase* message);
    // Discards the queued messages undelivered, deletes the queue and every signal.
    static void shutdown();
};
