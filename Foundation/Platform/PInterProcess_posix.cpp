#include "Foundation/Platform/PInterProcess.h"

#include "Foundation/Platform/PFileSystem.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Mutexes are lock files in the user's private temporary folder (mode 0600), held with flock: the
// system releases the lock of a process that dies, as Windows abandons a mutex. Blocks are POSIX
// shared memory whose name carries the user id, and a block that another user made is refused.
namespace PInterProcess {
namespace {

// Windows object names hold '\' (the scope prefixes); it becomes '.', which IPC names never hold.
std::string systemName(const std::string& name)
{
    std::string result = name;
    for (char& c : result) {
        if (c == '\\' || c == '/')
            c = '.';
    }
    return result;
}

bool ownedByUser(int descriptor)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        return false;
    if (status.st_uid != geteuid()) {
        errno = EACCES;
        return false;
    }
    return true;
}

} // namespace

bool openMutex(const std::string& name, MutexHandle& mutex)
{
    const QByteArray folder = QFile::encodeName(PFileSystem::privateTempFolder());
    const std::string path = folder.toStdString() + "/" + systemName(name) + ".lock";
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    if (!ownedByUser(descriptor)) {
        const int error = errno;
        close(descriptor);
        errno = error;
        return false;
    }
    mutex = descriptor;
    return true;
}

bool lockMutex(MutexHandle mutex)
{
    int result;
    do {
        result = flock(static_cast<int>(mutex), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool unlockMutex(MutexHandle mutex)
{
    return flock(static_cast<int>(mutex), LOCK_UN) == 0;
}

bool closeMutex(MutexHandle mutex)
{
    return close(static_cast<int>(mutex)) == 0;
}

bool openSharedMemory(const std::string& name, SharedMemory& block)
{
    const std::string systemPath = "/korvane-" + std::to_string(geteuid()) + "-" + systemName(name);
    const int descriptor = shm_open(systemPath.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    struct stat status;
    bool usable = ownedByUser(descriptor) && fstat(descriptor, &status) == 0;
    if (usable && status.st_size < 4) {
        errno = EINVAL;
        usable = false;
    }
    void* address = MAP_FAILED;
    if (usable) {
        address = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ | PROT_WRITE, MAP_SHARED,
                       descriptor, 0);
    }
    const int error = errno;
    if (address == MAP_FAILED) {
        close(descriptor);
        errno = error;
        return false;
    }
    block.handle = descriptor;
    block.address = static_cast<char*>(address);
    block.length = static_cast<std::size_t>(status.st_size);
    return true;
}

bool closeSharedMemory(SharedMemory& block)
{
    const bool unmapped = munmap(block.address, block.length) == 0;
    const int unmapError = errno;
    const bool closed = close(static_cast<int>(block.handle)) == 0;
    if (!unmapped)
        errno = unmapError;
    block = SharedMemory();
    return unmapped && closed;
}

} // namespace PInterProcess
