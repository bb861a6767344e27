#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Platform/GIPMutex.h"
#include "Foundation/Platform/GSharedMemoryView.h"

#include <cstdint>
#include <memory>

// Reads and writes 32-bit integers and byte strings at a position inside a shared-memory block,
// holding the block's inter-process mutex. The lock nests: a caller that takes it around several
// operations holds the mutex for all of them. One stream serves one thread at a time.
class GSharedMemoryStream
{
public:
    enum Failure : std::uint32_t {
        NoSpaceToWrite = 40160,
        NoDataToRead = 40161,
        ReadFailed = 40163,
        WriteFailed = 40164,
    };

    // Opens the block named "ZelShD" and the name under the lock named "ZelShL" and the name.
    GSharedMemoryStream(const GBuffer& scopePrefix, const GBuffer& name);
    // Takes a view on memory of the process, locked by the named lock.
    GSharedMemoryStream(const GBuffer& name, std::unique_ptr<GSharedMemoryView> view);
    ~GSharedMemoryStream();

    GSharedMemoryStream(const GSharedMemoryStream&) = delete;
    GSharedMemoryStream& operator=(const GSharedMemoryStream&) = delete;

    void lock();
    void unlock();
    int lockDepth() const { return m_depth; }

    int size();
    std::int32_t position() const { return m_position; }
    void setPosition(std::int32_t position) { m_position = position; }

    // Copy what fits from the position on and answer the count; 0 outside the block.
    int readBytes(void* destination, int count);
    int writeBytes(const void* source, int count);
    int readBuffer(GBuffer& buffer, int count);
    int writeBuffer(const GBuffer& buffer);

    // These raise the Failure codes and then leave the position where it was.
    std::int32_t readInt32();
    void writeInt32(std::int32_t value);
    // A negative length read from the block is a damaged block: NoDataToRead.
    void readByteString(GBuffer& bytes);
    void writeByteString(const GBuffer& bytes);

private:
    void openView(const GBuffer& scopePrefix, const GBuffer& name);
    int room();

    std::int32_t m_position = 0;
    int m_depth = 0;
    GIPMutex m_lock;
    std::unique_ptr<GSharedMemoryView> m_view;
};

// Holds a stream's lock for a scope.
class GSharedMemoryStreamLock
{
public:
    explicit GSharedMemoryStreamLock(GSharedMemoryStream& stream) : m_stream(stream) { m_stream.lock(); }
    ~GSharedMemoryStreamLock() { m_stream.unlock(); }

    GSharedMemoryStreamLock(const GSharedMemoryStreamLock&) = delete;
    GSharedMemoryStreamLock& operator=(const GSharedMemoryStreamLock&) = delete;

private:
    GSharedMemoryStream& m_stream;
};
