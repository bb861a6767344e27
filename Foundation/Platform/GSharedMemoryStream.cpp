/*
 * Reads and writes a shared-memory block as a stream with a position, guarded by a named
 * inter-process mutex. Operations take the lock themselves, and a depth counter lets them nest
 * inside a hold of the caller, so only the outermost hold touches the mutex. Raw byte transfers
 * may be short, while the integer and byte-string operations complete or raise with the position
 * put back.
 */
#include "Foundation/Platform/GSharedMemoryStream.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Platform/GIPObjectNames.h"

#include <algorithm>
#include <cstring>

namespace {
// Puts the position back unless the operation completed.
class PositionRestorer
{
public:
    explicit PositionRestorer(GSharedMemoryStream& stream) : m_stream(stream), m_saved(stream.position()) {}
    ~PositionRestorer()
    {
        if (!m_done)
            m_stream.setPosition(m_saved);
    }
    void done() { m_done = true; }

private:
    GSharedMemoryStream& m_stream;
    std::int32_t m_saved;
    bool m_done = false;
};

[[noreturn]] void fail(GSharedMemoryStream::Failure code)
{
    throw GSimpleException(code);
}
}

GSharedMemoryStream::GSharedMemoryStream(const GBuffer& scopePrefix, const GBuffer& name)
    : m_lock(GIPObjectNames::SharedMemoryLock, name)
{
    // The lock member already exists here, so the block is opened under the same mutex that guards
    // its later use.
    GSharedMemoryStreamLock hold(*this);
    m_view = std::make_unique<GSharedMemoryView>(scopePrefix, name);
}

GSharedMemoryStream::GSharedMemoryStream(const GBuffer& name, std::unique_ptr<GSharedMemoryView> view)
    : m_lock(GIPObjectNames::SharedMemoryLock, name), m_view(std::move(view))
{
}

GSharedMemoryStream::~GSharedMemoryStream()
{
    // The view is released under the lock when the lock can be had.
    try {
        lock();
    } catch (...) {
        // The view still goes, unguarded: nothing else is left to do with it.
    }
    m_view.reset();
    if (m_depth > 0) {
        // Drops nested holds, so that the single unlock below reaches 0 and releases the mutex.
        m_depth = 1;
        try {
            unlock();
        } catch (...) {
            // Closing the lock's handle releases it.
        }
    }
}

void GSharedMemoryStream::lock()
{
    if (m_depth == 0) {
        m_lock.lock();
        m_lock.setHeld(true);
    }
    // Counted only after the mutex was taken: if locking raises, the depth stays 0.
    ++m_depth;
}

void GSharedMemoryStream::unlock()
{
    // An unlock without a hold is ignored, which keeps the depth from going negative.
    if (m_depth <= 0)
        return;
    if (--m_depth == 0) {
        // Cleared before the release, so that if it raises, the mutex's destructor does not try to
        // unlock again.
        m_lock.setHeld(false);
        m_lock.unlock();
    }
}

int GSharedMemoryStream::size()
{
    GSharedMemoryStreamLock hold(*this);
    return m_view->size();
}

int GSharedMemoryStream::room()
{
    const int usable = size();
    // The position may lie outside the block, which counts as no room. In a block of 100 usable
    // bytes, position 96 leaves 4 and position 100 leaves 0.
    return m_position >= 0 && m_position < usable ? usable - m_position : 0;
}

int GSharedMemoryStream::readBytes(void* destination, int count)
{
    GSharedMemoryStreamLock hold(*this);
    // Clamps to what is left, so a transfer near the end is short and a negative count moves
    // nothing.
    const int n = std::min(count, room());
    if (n <= 0)
        return 0;
    m_view->read(m_position, destination, n);
    m_position += n;
    return n;
}

int GSharedMemoryStream::writeBytes(const void* source, int count)
{
    GSharedMemoryStreamLock hold(*this);
    const int n = std::min(count, room());
    if (n <= 0)
        return 0;
    m_view->write(m_position, source, n);
    m_position += n;
    return n;
}

int GSharedMemoryStream::readBuffer(GBuffer& buffer, int count)
{
    GSharedMemoryStreamLock hold(*this);
    buffer.resize(std::max(count, 0));
    const int n = readBytes(buffer.data(), count);
    // Cuts the buffer to what was really read, after it was sized for the full request.
    buffer.resize(n);
    return n;
}

int GSharedMemoryStream::writeBuffer(const GBuffer& buffer)
{
    return buffer.isEmpty() ? 0 : writeBytes(buffer.constData(), buffer.length());
}

std::int32_t GSharedMemoryStream::readInt32()
{
    GSharedMemoryStreamLock hold(*this);
    // Declared after the lock, so it is destroyed first and restores the position while the lock
    // is still held.
    PositionRestorer restorer(*this);
    if (room() < 4)
        fail(NoDataToRead);
    unsigned char bytes[4];
    if (readBytes(bytes, 4) != 4)
        fail(ReadFailed);
    restorer.done();
    // The lowest byte comes first whatever the processor's own order: the bytes 1, 2, 0, 0 give 1
    // + 2 * 256 = 513.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
                                     | static_cast<std::uint32_t>(bytes[2]) << 16
                                     | static_cast<std::uint32_t>(bytes[3]) << 24);
}

void GSharedMemoryStream::writeInt32(std::int32_t value)
{
    GSharedMemoryStreamLock hold(*this);
    PositionRestorer restorer(*this);
    if (room() < 4)
        fail(NoSpaceToWrite);
    const auto bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    if (writeBytes(bytes, 4) != 4)
        fail(WriteFailed);
    restorer.done();
}

void GSharedMemoryStream::readByteString(GBuffer& bytes)
{
    GSharedMemoryStreamLock hold(*this);
    // The nested readInt32 keeps its own advance once it succeeds, so this outer restorer is what
    // returns to before the length when the bytes fail.
    PositionRestorer restorer(*this);
    const std::int32_t n = readInt32();
    // Checked before the buffer is sized, so a damaged length raises instead of causing a huge
    // allocation.
    if (n < 0 || room() < n)
        fail(NoDataToRead);
    if (readBuffer(bytes, n) != n)
        fail(ReadFailed);
    restorer.done();
}

void GSharedMemoryStream::writeByteString(const GBuffer& bytes)
{
    GSharedMemoryStreamLock hold(*this);
    // On failure only the position goes back; bytes already written to the block stay there.
    PositionRestorer restorer(*this);
    const int n = bytes.length();
    if (room() < n)
        fail(NoSpaceToWrite);
    writeInt32(n);
    // An empty string writes just its length: writeBuffer answers 0, which equals n.
    if (writeBuffer(bytes) != n)
        fail(WriteFailed);
    restorer.done();
}
