/*
 * Reads and writes a file through a system handle while keeping its position and size cached, so
 * that a seek is made just before a transfer that needs one. GFileBase holds the path, mode, flags
 * and cache; its base PWin32FileImp makes the system calls and updates the cache through virtual
 * setters. Open comes first and may open for reading only. Write then goes through PrepareWrite,
 * which reopens in the full mode, and SyncPosition, which restores the position; Read needs just
 * the latter. A cached value of -1 means unknown.
 */
#include "Foundation/Files/GFileBase.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/Exceptions/GExceptionContext.h"
#include "Foundation/Exceptions/PWin32SystemException.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GNativePath.h"

namespace {

// GFileCreateOrTruncate wins when both creation bits are set: 0x0E gives CreateAlways, 0x06 gives
// OpenAlways. With neither bit the request keeps its default disposition.
PFileSystem::OpenRequest requestFor(std::int32_t mode)
{
    PFileSystem::OpenRequest request;
    request.read = (mode & GFileRead) != 0;
    request.write = (mode & GFileWrite) != 0;
    if (mode & GFileCreateOrTruncate)
        request.disposition = PFileSystem::Disposition::CreateAlways;
    else if (mode & GFileCreate)
        request.disposition = PFileSystem::Disposition::OpenAlways;
    request.writeThrough = (mode & GFileWriteThrough) != 0;
    return request;
}

} // namespace

void PWin32FileImp::open(std::int32_t mode)
{
    const GPathName& path = GetPathName();
    if (mode & GFileCreate) {
        GPathName parent;
        path.getParent(parent);
        if (!GFileUtils::folderExists(parent))
            GFileUtils::createFolder(parent);
    }
    PFileSystem::Handle handle = PFileSystem::InvalidHandle;
    PWin32SystemException::throwIfError(PFileSystem::openFile(gNativePath(path), requestFor(mode), handle));
    if (m_handle != PFileSystem::InvalidHandle) {
        // The new handle is stored before the error is checked, so it is not lost when closing the
        // old one fails.
        const std::uint32_t error = PFileSystem::closeFile(m_handle);
        m_handle = handle;
        PWin32SystemException::throwIfError(error);
        return;
    }
    m_handle = handle;
}

// The old handle is closed first, so unlike a plain open() a failure here leaves no file open.
void PWin32FileImp::reopen(std::int32_t mode)
{
    close();
    open(mode);
}

void PWin32FileImp::close()
{
    if (m_handle == PFileSystem::InvalidHandle)
        return;
    const PFileSystem::Handle handle = m_handle;
    // Cleared before the system call, so a failed close is not tried again on the same handle.
    m_handle = PFileSystem::InvalidHandle;
    PWin32SystemException::throwIfError(PFileSystem::closeFile(handle));
}

void PWin32FileImp::read(GBuffer& buffer, int count)
{
    buffer.reserve(count);
    int done = 0;
    PWin32SystemException::throwIfError(PFileSystem::readFile(m_handle, buffer.data(), count, done));
    // Cuts the buffer to what arrived: asking for 100 bytes with 30 left gives a length of 30.
    buffer.resize(done);
    // With an unknown position the handle is asked. It already stands behind the bytes read, so
    // they must not be added again.
    if (GetCachedPosition() == -1)
        GetPosition();
    else
        SetCachedPosition(GetCachedPosition() + done);
}

void PWin32FileImp::write(const GBuffer& buffer)
{
    PWin32SystemException::throwIfError(PFileSystem::writeFile(m_handle, buffer.constData(), buffer.length()));
    if (GetCachedPosition() == -1)
        GetPosition();
    else
        SetCachedPosition(GetCachedPosition() + buffer.length());
    // With a cached size of 100 and a write at 90, 20 bytes raise the size to 110, while 5 bytes
    // leave it at 100. An unknown size stays unknown.
    if (GetCachedSize() != -1 && GetCachedSize() < GetCachedPosition())
        SetCachedSize(GetCachedPosition());
}

std::int64_t PWin32FileImp::tell()
{
    std::int64_t position = 0;
    PWin32SystemException::throwIfError(PFileSystem::tellFile(m_handle, position));
    return position;
}

void PWin32FileImp::applyPosition()
{
    const std::int64_t wanted = GetCachedPosition();
    if (tell() == wanted)
        return;
    PWin32SystemException::throwIfError(PFileSystem::seekFile(m_handle, wanted));
    SetCachedPosition(wanted);
}

std::int64_t PWin32FileImp::getSize()
{
    std::int64_t size = -1;
    if (m_handle != PFileSystem::InvalidHandle) {
        PWin32SystemException::throwIfError(PFileSystem::fileSize(m_handle, size));
        return size;
    }
    PFileSystem::EntryInfo info;
    // A folder at the path, or a failed query, leaves -1 instead of throwing.
    if (PFileSystem::entryInfo(gNativePath(GetPathName()), true, info) == 0 && info.kind == PFileSystem::EntryKind::File)
        size = info.size;
    return size;
}

void GFileLockHolder::release(GFileLockHolder*& holder)
{
    if (!holder)
        return;
    if (--holder->count <= 0)
        delete holder;
    // Cleared on every release, not just the last, so a second call with the same pointer does
    // nothing.
    holder = nullptr;
}

template <class Imp>
GFileBase<Imp>::GFileBase(const GPathName& path, bool deleteOnClose) : m_path(path), m_deleteOnClose(deleteOnClose)
{
    // Construction goes on when the lock cannot be made, so users of GetLock() must check for
    // null.
    try {
        m_lock = new GFileLockHolder;
        ++m_lock->count;
    } catch (...) {
        m_lock = nullptr;
    }
}

template <class Imp>
GFileBase<Imp>::~GFileBase()
{
    try {
        // Closed before deletion, since Windows may refuse to delete an open file. If closing
        // throws, the deletion is skipped, but the lock is still released below.
        this->close();
        if (m_deleteOnClose)
            GFileUtils::deleteFile(m_path);
    } catch (const GException&) {
    }
    GFileLockHolder::release(m_lock);
}

template <class Imp>
void GFileBase<Imp>::Open(std::int32_t mode)
{
    GExceptionContextGuard context(m_path);
    if (m_opened)
        return;
    m_mode = mode;
    // Mode 0x03 opens with GFileRead alone and waits for the first write; 0x07 may create the
    // file, so it opens in full at once.
    const bool putOffWrite = (mode & GFileWrite) && !(mode & (GFileCreate | GFileCreateOrTruncate | GFileShareWrite));
    m_reopenPending = putOffWrite;
    this->open(putOffWrite ? GFileRead : mode);
    m_opened = true;
}

template <class Imp>
unsigned GFileBase<Imp>::Read(GBuffer& buffer, int count)
{
    GExceptionContextGuard context(m_path);
    buffer.resize(0);
    if (count < 1)
        return 0;
    SyncPosition();
    this->read(buffer, count);
    return static_cast<unsigned>(buffer.length());
}

template <class Imp>
int GFileBase<Imp>::Write(const GBuffer& buffer)
{
    GExceptionContextGuard context(m_path);
    // Comes before the empty check, so even an empty write does the put-off reopen, and before
    // SyncPosition(), which carries out the seek requested here.
    PrepareWrite();
    if (buffer.isEmpty())
        return 0;
    SyncPosition();
    this->write(buffer);
    return buffer.length();
}

template <class Imp>
std::int64_t GFileBase<Imp>::GetPosition()
{
    GExceptionContextGuard context(m_path);
    if (m_position == -1)
        m_position = this->tell();
    return m_position;
}

template <class Imp>
std::int64_t GFileBase<Imp>::GetSize()
{
    GExceptionContextGuard context(m_path);
    // A missing file also leaves -1 in the cache, so the next call asks again.
    if (m_size == -1)
        m_size = this->getSize();
    return m_size;
}

template <class Imp>
void GFileBase<Imp>::SyncPosition()
{
    GExceptionContextGuard context(m_path);
    if (m_seekPending)
        this->applyPosition();
    // Cleared after the seek, so if that throws the next transfer tries again.
    m_seekPending = false;
}

template <class Imp>
void GFileBase<Imp>::PrepareWrite()
{
    GExceptionContextGuard context(m_path);
    if (!m_reopenPending)
        return;
    // A reopened handle starts at 0. After 50 bytes have been read, the write must first move back
    // to 50.
    if (m_position != 0)
        m_seekPending = true;
    m_reopenPending = false;
    this->reopen(m_mode);
}

// The member bodies are visible in this source file alone, so another Imp would need its own
// instantiation here.
template class GFileBase<PWin32FileImp>;
