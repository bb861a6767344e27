#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Platform/GIPCName.h"
#include "Foundation/Platform/GSharedMemoryStream.h"

#include <cstdint>
#include <memory>
#include <vector>

// A message read from a queue.
struct GIPCMessage
{
    std::int32_t sender = 0;
    std::int32_t kind = 0;
    GBuffer payload;
};
using GIPCMessageHandle = std::shared_ptr<GIPCMessage>;

// A process's message queue in the data area of a shared-memory block: version (1) at offset 0,
// the end of the records at 4 (8 when empty), then the records. A record is a tag (1 = message)
// and the length of what follows it; a message goes on with sender, kind and the payload as a
// byte string. Other processes write the block, so a record that does not fit its length or the
// queue marks the queue damaged: reading stops there and the queue is left as it is.
namespace GIPCQueue {

constexpr std::uint32_t UnknownVersion = 40154;

// The name of kind 1, the process id, the name of kind 101 and the index; a negative process id
// or index is refused.
GIPCName queueName(std::int32_t processId, std::int32_t queueIndex);
// Opens the queue's block under the scope prefix and checks its version.
std::unique_ptr<GSharedMemoryStream> openQueue(const GBuffer& scopePrefix, std::int32_t processId,
                                               std::int32_t queueIndex);
// Raises UnknownVersion unless the queue's version is 1.
void checkVersion(GSharedMemoryStream& queue);

// Appends a message when it fits; never raises.
bool postFrom(GSharedMemoryStream& queue, std::int32_t sender, std::int32_t kind, const GBuffer& payload);
// Raises a read failure of the stream (ReadFailed, NoDataToRead) on a damaged queue.
bool isQueued(GSharedMemoryStream& queue, std::int32_t kind, const GBuffer& payload);
// True when an equal message is queued already, else posts; one hold of the lock. Never raises.
bool postUnlessQueued(GSharedMemoryStream& queue, std::int32_t sender, std::int32_t kind, const GBuffer& payload);
// Takes every message out of the queue. On a damaged queue the messages before the damage are
// answered and the queue is not emptied.
void readAll(GSharedMemoryStream& queue, std::vector<GIPCMessageHandle>& messages);

} // namespace GIPCQueue
