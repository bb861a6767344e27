// libFuzzer entry point: a message queue's block as another process may have left it. The first
// four bytes are the block's size word (which may lie), the rest is its data area. Nothing may read
// outside the block; posting and reading never raise (a look-up raises its read failure on a damaged
// queue); a read that took every message empties the queue.
#include "FuzzSupport.h"

#include "Foundation/Exceptions/GException.h"
#include "Foundation/Platform/GIPCQueue.h"
#include "Foundation/Platform/GPlatformLayer.h"
#include "Foundation/tests/InProcessBlock.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The queue's lock is a named mutex of the platform layer, started once for the whole run.
    static const bool started = [] {
        GPlatformLayer::Initialize();
        return true;
    }();
    (void)started;
    if (size < 4)
        return 0;
    std::int32_t sizeWord;
    std::memcpy(&sizeWord, data, 4);
    auto block = std::make_unique<InProcessBlock>(size, sizeWord);
    std::memcpy(block->dataArea(), data + 4, size - 4);
    InProcessBlock* raw = block.get();
    GSharedMemoryStream queue(GBuffer("FuzzQueue"), std::move(block));

    const GBuffer payload("fuzz");
    try {
        GIPCQueue::isQueued(queue, 7, payload);
    } catch (const GException& failure) {
        FUZZ_CHECK(failure.getCode() == GSharedMemoryStream::ReadFailed
            || failure.getCode() == GSharedMemoryStream::NoDataToRead);
    }
    GIPCQueue::postUnlessQueued(queue, 1, 7, payload);
    std::vector<GIPCMessageHandle> messages;
    GIPCQueue::readAll(queue, messages);
    std::int64_t total = 0;
    for (const GIPCMessageHandle& message : messages)
        total += message->payload.length();
    FUZZ_CHECK(total <= std::int64_t(size));
    if (size >= 12 && raw->wordAt(4) == 8) {
        // Emptied (or empty): a second read finds nothing.
        GIPCQueue::readAll(queue, messages);
        FUZZ_CHECK(messages.empty());
    }
    return 0;
}
