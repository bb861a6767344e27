/*
 * Keeps a message queue as consecutive records in a shared-memory stream that several processes
 * use. Posting writes a record at the stored end and then moves that end; searching and emptying
 * share one walk that checks each record against the stored end. The operations hold the stream's
 * lock, which nests, so a combined operation can call the simpler ones inside its own hold. Damage
 * is raised as an exception, which posting and emptying catch.
 */
#include "Foundation/Platform/GIPCQueue.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

#include <cstring>
#include <functional>

namespace GIPCQueue {
namespace {
constexpr std::int32_t Version = 1;
constexpr std::int32_t EndOffset = 4;
constexpr std::int32_t FirstRecord = 8;
constexpr std::int32_t MessageTag = 1;
// Sender, kind and payload length.
constexpr std::int64_t MessageHeader = 12;
// Tag and length.
constexpr std::int64_t RecordHeader = 8;

[[noreturn]] void damaged()
{
    throw GSimpleException(GSharedMemoryStream::ReadFailed);
}

std::int32_t readAt(GSharedMemoryStream& queue, std::int32_t offset)
{
    // Leaves the position just after the value, so the caller can go on reading the following
    // fields.
    queue.setPosition(offset);
    return queue.readInt32();
}

// The end of the records, checked against the block.
std::int32_t recordsEnd(GSharedMemoryStream& queue)
{
    const std::int32_t end = readAt(queue, EndOffset);
    // An end of 8 is an empty queue; a smaller one would point into the queue's header, a larger
    // one than the size past the block.
    if (end < FirstRecord || end > queue.size())
        damaged();
    return end;
}

// Calls visit for every message record; raises on a damaged queue. Every step moves on by at least
// a record header, so a walk always ends.
void walkMessages(GSharedMemoryStream& queue, const std::function<bool(GIPCMessage&)>& visit)
{
    const std::int32_t end = recordsEnd(queue);
    // Offsets are 64-bit so that a huge length read from the block cannot overflow the sum below
    // and slip past the check.
    std::int64_t offset = FirstRecord;
    while (offset < end) {
        if (offset + RecordHeader > end)
            damaged();
        const std::int32_t tag = readAt(queue, static_cast<std::int32_t>(offset));
        const std::int64_t length = queue.readInt32();
        const std::int64_t next = offset + RecordHeader + length;
        if (length < 0 || next > end)
            damaged();
        // Records with another tag are skipped by their length.
        if (tag == MessageTag) {
            if (length < MessageHeader)
                damaged();
            GIPCMessage message;
            message.sender = queue.readInt32();
            message.kind = queue.readInt32();
            const std::int64_t payloadLength = queue.readInt32();
            // The length is stored twice and must agree: a payload of 5 bytes has a record length
            // of 17, and 17 - 12 = 5.
            if (payloadLength != length - MessageHeader)
                damaged();
            // Steps back over the payload length, because readByteString reads it again itself.
            queue.setPosition(queue.position() - 4);
            queue.readByteString(message.payload);
            // A visitor that answers false ends the walk, so the records after that one are not
            // checked.
            if (!visit(message))
                return;
        }
        offset = next;
    }
}

bool samePayload(const GBuffer& a, const GBuffer& b)
{
    return a.length() == b.length() && std::memcmp(a.constData(), b.constData(), static_cast<std::size_t>(a.length())) == 0;
}
}

GIPCName queueName(std::int32_t processId, std::int32_t queueIndex)
{
    // With the built-in kind names, process 12 and index 0 give "P12MQ0".
    return GIPCKinds::kindName(GIPCKinds::Process) + GIPCName(processId) + GIPCKinds::kindName(GIPCKinds::MessageQueue)
        + GIPCName(queueIndex);
}

std::unique_ptr<GSharedMemoryStream> openQueue(const GBuffer& scopePrefix, std::int32_t processId,
                                               std::int32_t queueIndex)
{
    auto queue = std::make_unique<GSharedMemoryStream>(scopePrefix, queueName(processId, queueIndex).bytes());
    checkVersion(*queue);
    return queue;
}

void checkVersion(GSharedMemoryStream& queue)
{
    GSharedMemoryStreamLock hold(queue);
    if (readAt(queue, 0) != Version)
        throw GSimpleException(UnknownVersion);
}

bool postFrom(GSharedMemoryStream& queue, std::int32_t sender, std::int32_t kind, const GBuffer& payload)
{
    try {
        GSharedMemoryStreamLock hold(queue);
        const std::int32_t end = recordsEnd(queue);
        // A 5-byte payload takes 8 + 12 + 5 = 25 bytes, which moves the end of an empty queue from
        // 8 to 33.
        const std::int64_t recordLength = RecordHeader + MessageHeader + payload.length();
        if (queue.size() - end < recordLength)
            return false;
        queue.setPosition(end);
        queue.writeInt32(MessageTag);
        queue.writeInt32(static_cast<std::int32_t>(MessageHeader + payload.length()));
        queue.writeInt32(sender);
        queue.writeInt32(kind);
        queue.writeByteString(payload);
        // The end is written last: if a write above fails, the old end still stands and the
        // partial record is not part of the queue.
        queue.setPosition(EndOffset);
        queue.writeInt32(static_cast<std::int32_t>(end + recordLength));
        return true;
    } catch (const GException&) {
        // The caller gets the same answer for a failure as for a full queue.
        return false;
    }
}

bool isQueued(GSharedMemoryStream& queue, std::int32_t kind, const GBuffer& payload)
{
    GSharedMemoryStreamLock hold(queue);
    bool found = false;
    walkMessages(queue, [&](GIPCMessage& message) {
        // The sender is not compared, so an equal message from another process counts as well.
        found = message.kind == kind && samePayload(message.payload, payload);
        return !found;
    });
    return found;
}

bool postUnlessQueued(GSharedMemoryStream& queue, std::int32_t sender, std::int32_t kind, const GBuffer& payload)
{
    try {
        // Held across both steps; otherwise another process could queue an equal message between
        // the search and the post.
        GSharedMemoryStreamLock hold(queue);
        return isQueued(queue, kind, payload) || postFrom(queue, sender, kind, payload);
    } catch (const GException&) {
        return false;
    }
}

void readAll(GSharedMemoryStream& queue, std::vector<GIPCMessageHandle>& messages)
{
    messages.clear();
    try {
        GSharedMemoryStreamLock hold(queue);
        walkMessages(queue, [&](GIPCMessage& message) {
            messages.push_back(std::make_shared<GIPCMessage>(std::move(message)));
            return true;
        });
        // Reached only after a complete walk. Moving the end back to 8 empties the queue, and the
        // old bytes stay until later posts overwrite them. The lock is still held, so no message
        // posted since the walk is lost.
        queue.setPosition(EndOffset);
        queue.writeInt32(FirstRecord);
    } catch (const GException&) {
        // A damaged queue: what was read before the damage stays, the queue stays as it is.
    }
}

} // namespace GIPCQueue
