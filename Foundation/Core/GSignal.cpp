/*
 * Delivers messages from signals, found by id in a process-wide registry, to the receivers
 * connected to them. An emission calls the immediate receivers at once and queues one message for
 * the delayed ones. Connections are recorded on both sides, ids in the receiver and pointers in
 * the signal, so a dying receiver can take itself off each list. After shutdown, posted messages
 * are dropped until create makes a new queue.
 */
#include "Foundation/Core/GSignal.h"

#include "Foundation/Core/GHashTable.h"

#include <memory>

namespace {
using EmptySignal = GSignal<GEmptyMessage>;

// The registry's globals live from first use to program exit.
GCriticalSection& registryLock()
{
    static GCriticalSection* const lock = new GCriticalSection;
    return *lock;
}

GHashTable<int, EmptySignal*>& registry()
{
    static GHashTable<int, EmptySignal*>* const signals = new GHashTable<int, EmptySignal*>(7);
    return *signals;
}

// Returns a reference to the pointer itself, so that shutdown can null it and create can fill it
// again.
GTable<GDelayedMessageBase*>*& delayedQueue()
{
    static GTable<GDelayedMessageBase*>* queue = new GTable<GDelayedMessageBase*>;
    return queue;
}

// Built with the program's globals, before main: the out-of-memory handler emits a signal, so
// the registry must never be built while the heap is failing.
const bool g_registryBuilt = (registryLock(), registry(), delayedQueue(), true);
}

GSignalBase::GSignalBase(int id)
    : m_id(id)
{
}

GSignalBase::~GSignalBase() = default;

EmptySignal* EmptySignal::get(int id)
{
    // Held across both search and insertion, so two threads asking for a new id cannot each create
    // a signal.
    GCriticalSectionLock lock(&registryLock());
    int position;
    if (registry().find(id, position) >= 0)
        return registry().valueAt(position);
    std::unique_ptr<EmptySignal> signal(new EmptySignal(id));
    registry().insert(id, signal.get());
    return signal.release();
}

EmptySignal* EmptySignal::findExisting(int id)
{
    GCriticalSectionLock lock(&registryLock());
    int position;
    return registry().find(id, position) >= 0 ? registry().valueAt(position) : nullptr;
}

EmptySignal::GSignal(int id)
    : GSignalBase(id)
{
}

EmptySignal::~GSignal() = default;

void EmptySignal::emitMessage(const GEmptyMessage& message)
{
    // Stays held while receivers run, so other threads wait to emit or disconnect; being
    // re-entrant, it still lets a receiver call back into this signal on the same thread.
    GCriticalSectionLock lock(&m_lock);
    callEach(m_receivers, message);
    if (!m_delayedReceivers.isEmpty())
        GDelayedMessageQueue::post(new GDelayedMessage<GEmptyMessage>(message, this));
}

void EmptySignal::deliverDelayed(const GEmptyMessage& message)
{
    GCriticalSectionLock lock(&m_lock);
    // Uses the delayed receivers listed at delivery, which may differ from those at emission.
    callEach(m_delayedReceivers, message);
}

void EmptySignal::callEach(GTable<GReceiver<GEmptyMessage>*>& receivers, const GEmptyMessage& message)
{
    GTableIterator walk(receivers);
    while (walk.next())
        receivers[walk.index()]->receive(id(), message);
}

void EmptySignal::addReceiver(GReceiver<GEmptyMessage>* receiver)
{
    GCriticalSectionLock lock(&m_lock);
    m_receivers.Append(receiver);
}

void EmptySignal::removeReceiver(GReceiver<GEmptyMessage>* receiver)
{
    // Waits out an emission running on another thread, so the receiver is not being called there
    // once it is removed.
    GCriticalSectionLock lock(&m_lock);
    m_receivers.RemoveAt(m_receivers.Find(receiver));
}

// The receiver's own lock guards only its id list and is never held while a signal's lock is
// taken: a receiver that disconnects during an emission takes them in the other order.
GReceiver<GEmptyMessage>::GReceiver() = default;

GReceiver<GEmptyMessage>::~GReceiver()
{
    for (;;) {
        int id;
        {
            GCriticalSectionLock lock(&m_lock);
            if (m_ids.isEmpty())
                break;
            id = m_ids[0];
            // Removed even if the signal no longer exists, so every pass shortens the list and the
            // loop ends.
            m_ids.RemoveAt(0);
        }
        // Only a signal that exists can list this receiver; creating one here could throw.
        if (EmptySignal* signal = EmptySignal::findExisting(id))
            signal->removeReceiver(this);
    }
}

// Does not look for an earlier connection: connecting twice lists the receiver twice, and each
// emission then calls it twice.
void GReceiver<GEmptyMessage>::connect(int signalId)
{
    {
        GCriticalSectionLock lock(&m_lock);
        m_ids.Append(signalId);
    }
    // get has released the registry lock before addReceiver takes the signal's. emitMessage takes
    // them signal first, then registry, so nesting them the other way here could deadlock.
    EmptySignal::get(signalId)->addReceiver(this);
}

void GReceiver<GEmptyMessage>::disconnect(int signalId)
{
    {
        GCriticalSectionLock lock(&m_lock);
        m_ids.RemoveAt(m_ids.Find(signalId));
    }
    EmptySignal::get(signalId)->removeReceiver(this);
}

bool GReceiver<GEmptyMessage>::isConnectedTo(int signalId)
{
    GCriticalSectionLock lock(&m_lock);
    // Consults only the receiver's own list, which shutdown does not touch.
    return m_ids.Find(signalId) >= 0;
}

GDelayedMessageBase::~GDelayedMessageBase() = default;

void GDelayedMessageQueue::create()
{
    GCriticalSectionLock lock(&registryLock());
    if (!delayedQueue())
        delayedQueue() = new GTable<GDelayedMessageBase*>;
}

void GDelayedMessageQueue::post(GDelayedMessageBase* message)
{
    // Owns the message from the start: it is deleted when there is no queue or Append throws, and
    // released only once queued.
    std::unique_ptr<GDelayedMessageBase> owned(message);
    GCriticalSectionLock lock(&registryLock());
    if (delayedQueue()) {
        delayedQueue()->Append(message);
        owned.release();
    }
}

void GDelayedMessageQueue::shutdown()
{
    GCriticalSectionLock lock(&registryLock());
    // The queue goes before the signals because its messages carry pointers to them.
    if (GTable<GDelayedMessageBase*>* queue = delayedQueue()) {
        queue->DeleteAll();
        delete queue;
        delayedQueue() = nullptr;
    }
    registry().forEach([](int, EmptySignal*& signal) { delete signal; });
    // Destroying the entries drops only pointers, hence the deletes before it; the table itself
    // stays usable for later calls to get.
    registry().destroyAll();
}
