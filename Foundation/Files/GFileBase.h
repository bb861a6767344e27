#pragma once

#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GScopeGuards.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/Platform/PFileSystem.h"

#include <cstdint>

class GBuffer;

// Open-mode bits of GFileBase::Open.
enum GFileOpenMode : std::int32_t {
    GFileRead = 0x01,
    GFileWrite = 0x02,
    GFileCreate = 0x04,          // created when missing, parent folder too
    GFileCreateOrTruncate = 0x08,
    GFileShareRead = 0x10,       // with GFileShareWrite
    GFileShareWrite = 0x20,
    GFileWriteThrough = 0x40,
};

class GCommonFileImp
{
};

// The system file behind a GFileBase. It reaches the path and the cached position and size through
// the virtual operations the file object implements.
class PWin32FileImp : public GCommonFileImp
{
public:
    virtual std::int64_t GetPosition() = 0;
    virtual const GPathName& GetPathName() const = 0;
    virtual std::int64_t GetCachedPosition() const = 0;
    virtual void SetCachedPosition(std::int64_t position) = 0;
    virtual std::int64_t GetCachedSize() const = 0;
    virtual void SetCachedSize(std::int64_t size) = 0;
    virtual bool IsReopenPending() const = 0;

protected:
    PWin32FileImp() = default;
    ~PWin32FileImp() = default;
    PWin32FileImp(const PWin32FileImp&) = delete;
    PWin32FileImp& operator=(const PWin32FileImp&) = delete;

    // A failed open keeps the file that was open before.
    void open(std::int32_t mode);
    void reopen(std::int32_t mode);
    void close();
    void read(GBuffer& buffer, int count);
    void write(const GBuffer& buffer);
    std::int64_t tell();
    // Moves the handle to the cached position when it is elsewhere.
    void applyPosition();
    // The open file's size, else the size of the file at the path (-1 when there is none).
    std::int64_t getSize();

private:
    PFileSystem::Handle m_handle = PFileSystem::InvalidHandle;
};

// The lock that the readers of one file share, counted.
class GFileLockHolder : public GFastAllocatable
{
public:
    GCriticalSection section;
    std::int32_t count = 0;

    // Drops one reference; the last one deletes the holder and clears the owner's pointer.
    static void release(GFileLockHolder*& holder);
};

// An open file with its path, a cached position and size, and a shared lock. Write opens without
// creation or write sharing are put off until the first write, so a file only read stays untouched.
// Not locked by its own operations: users sharing one object across threads hold its lock.
template <class Imp>
class GFileBase final : public Imp
{
public:
    GFileBase(const GPathName& path, bool deleteOnClose);
    // Closes, deletes the file when asked, never throws.
    ~GFileBase();

    // Opens once; later calls do nothing.
    void Open(std::int32_t mode);
    // The number of bytes read (buffer length).
    unsigned Read(GBuffer& buffer, int count);
    int Write(const GBuffer& buffer);
    std::int64_t GetPosition() override;
    // -1 when the file does not exist and none is open.
    std::int64_t GetSize();
    void SyncPosition();
    void PrepareWrite();

    const GPathName& GetPathName() const override { return m_path; }
    std::int64_t GetCachedPosition() const override { return m_position; }
    void SetCachedPosition(std::int64_t position) override { m_position = position; }
    std::int64_t GetCachedSize() const override { return m_size; }
    void SetCachedSize(std::int64_t size) override { m_size = size; }
    bool IsReopenPending() const override { return m_reopenPending; }
    virtual bool IsOpen() const { return m_opened; }
    virtual void SetOpen(bool opened) { m_opened = opened; }

    // The next transfer first moves the file to the cached position.
    void SetSeekPending(bool pending) { m_seekPending = pending; }
    bool IsSeekPending() const { return m_seekPending; }
    // Null when no lock could be made.
    GCriticalSection* GetLock() const { return m_lock ? &m_lock->section : nullptr; }

private:
    GPathName m_path;
    bool m_reopenPending = false;
    std::int32_t m_mode = 0;
    bool m_deleteOnClose;
    bool m_opened = false;
    bool m_seekPending = false;
    std::int64_t m_position = 0;
    std::int64_t m_size = -1;
    GFileLockHolder* m_lock = nullptr;
};

using GFile = GFileBase<PWin32FileImp>;
extern template class GFileBase<PWin32FileImp>;
