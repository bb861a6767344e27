/*
 * Reads a file through a file object that clones share, while each stream keeps its own position.
 * The shared object counts its streams and goes with the last of them. As any of them may have
 * moved the file, read takes the file's lock and restores its own position before reading.
 */
#include "Foundation/Streams/GFileInStream.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Files/GFileBase.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// The file object's lock, when it has one (only an exhausted heap leaves it without).
class FileLock
{
public:
    explicit FileLock(GCriticalSection* section) : m_section(section)
    {
        if (m_section)
            m_section->lock();
    }
    ~FileLock()
    {
        if (m_section)
            m_section->unlock();
    }
    // A copy would unlock the same section a second time.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    GCriticalSection* m_section;
};

} // namespace

// The file object and the number of streams reading it.
struct GFileInStream::SharedFile
{
    std::unique_ptr<GFile> file;
    // Starts at 1 for the stream that opens the file; each clone adds one.
    std::atomic<int> users{1};
};

GFileInStream::GFileInStream(const GPathName& path) : m_shared(nullptr), m_position(0)
{
    auto shared = std::make_unique<SharedFile>();
    shared->file = std::make_unique<GFile>(path, false);
    shared->file->Open(GFileRead);
    m_shared = shared.release();
}

GFileInStream::GFileInStream(SharedFile* shared, std::int64_t position) : m_shared(shared), m_position(position)
{
    ++m_shared->users;
}

GFileInStream::~GFileInStream()
{
    // Decrement and test are one atomic step, so exactly one stream sees zero and deletes.
    if (--m_shared->users == 0)
        delete m_shared;
}

GInStream* GFileInStream::clone()
{
    return new GFileInStream(m_shared, m_position);
}

int GFileInStream::read(GBuffer& out, int count)
{
    out.resize(0);
    if (count <= 0)
        return -1;
    GFile& file = *m_shared->file;
    FileLock lock(file.GetLock());
    // Another stream may have read in between. A seek is requested only when the positions differ.
    if (file.GetCachedPosition() != m_position) {
        file.SetCachedPosition(m_position);
        file.SetSeekPending(true);
    }
    const int got = static_cast<int>(file.Read(out, count));
    if (got <= 0)
        return -1;
    m_position += got;
    return got;
}

std::int64_t GFileInStream::skip(std::int64_t count)
{
    if (count <= 0)
        return 0;
    // Moves only the position, never past the end: at 90 of 100 bytes, skip(25) answers 10. A
    // position beyond the size gives 0, not a negative step.
    const std::int64_t skipped = std::max<std::int64_t>(0, std::min(count, size() - m_position));
    m_position += skipped;
    return skipped;
}

int GFileInStream::rewind()
{
    m_position = 0;
    return 0;
}

std::int64_t GFileInStream::size()
{
    GFile& file = *m_shared->file;
    FileLock lock(file.GetLock());
    return file.GetSize();
}
