// Copying one file's contents and permissions on POSIX, inside the kernel where it can.
#include "Foundation/Platform/PFileSystem.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PFileSystem {

namespace {

// Bytes handed to one in-kernel copy call: large enough that a file takes one call, small enough
// for every kernel's count limit.
constexpr size_t kKernelCopyChunk = size_t(1) << 30;
constexpr size_t kUserCopyBlock = 64 * 1024;

std::uint32_t copyCallError()
{
    return static_cast<std::uint32_t>(errno);
}

// The in-kernel call is not available for this pair of files (old kernel, other file systems,
// special files): the next way of copying takes over from the files' current positions.
bool isUnsupportedCopy(int error)
{
    return error == ENOSYS || error == EXDEV || error == EINVAL || error == EOPNOTSUPP || error == EBADF;
}

enum class KernelCopy { Done, Unsupported, Failed };

// Copies from the current positions to the end of the source with copy_file_range, or with
// sendfile where that is not available. Copied counts the bytes moved.
KernelCopy copyInKernel(int from, int to, std::int64_t& copied, std::uint32_t& error)
{
    bool useSendfile = false;
    for (;;) {
        const ssize_t moved = useSendfile ? ::sendfile(to, from, nullptr, kKernelCopyChunk)
                                          : ::copy_file_range(from, nullptr, to, nullptr, kKernelCopyChunk, 0);
        if (moved > 0) {
            copied += moved;
            continue;
        }
        if (moved == 0)
            return KernelCopy::Done;
        if (errno == EINTR)
            continue;
        if (!isUnsupportedCopy(errno)) {
            error = copyCallError();
            return KernelCopy::Failed;
        }
        if (useSendfile)
            return KernelCopy::Unsupported;
        useSendfile = true;
    }
}

std::uint32_t copyThroughBuffer(int from, int to)
{
    char block[kUserCopyBlock];
    for (;;) {
        int got = 0;
        std::uint32_t error = readFile(from, block, sizeof block, got);
        if (error != 0 || got == 0)
            return error;
        error = writeFile(to, block, got);
        if (error != 0)
            return error;
    }
}

// A pseudo file may report a size of 0 or end an in-kernel copy early; reading to its end through a
// buffer finds what the kernel call did not move.
std::uint32_t copyContents(int from, int to, const struct stat& source)
{
    if (S_ISREG(source.st_mode) && source.st_size > 0) {
        std::int64_t copied = 0;
        std::uint32_t error = 0;
        const KernelCopy result = copyInKernel(from, to, copied, error);
        if (result == KernelCopy::Failed)
            return error;
        if (result == KernelCopy::Done && copied >= source.st_size)
            return 0;
    }
    return copyThroughBuffer(from, to);
}

std::uint32_t closeAfterCopy(int from, int to, std::uint32_t error)
{
    ::close(from);
    const std::uint32_t closed = to >= 0 ? closeFile(to) : 0;
    return error != 0 ? error : closed;
}

} // namespace

std::uint32_t copyFile(const QString& source, const QString& destination, bool overwrite)
{
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return copyCallError();
    struct stat status;
    if (::fstat(from, &status) != 0)
        return closeAfterCopy(from, -1, copyCallError());
    if (S_ISDIR(status.st_mode))
        return closeAfterCopy(from, -1, EISDIR);
    // O_EXCL never follows a link at the destination, whatever it points to.
    const QByteArray target = QFile::encodeName(destination);
    const int to = ::open(target.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? O_TRUNC : O_EXCL | O_NOFOLLOW),
                          status.st_mode & 0777);
    if (to < 0)
        return closeAfterCopy(from, -1, copyCallError());
    std::uint32_t error = copyContents(from, to, status);
    // The umask may have narrowed the mode the file was created with.
    if (error == 0 && ::fchmod(to, status.st_mode & 0777) != 0)
        error = copyCallError();
    error = closeAfterCopy(from, to, error);
    // A file this call created is never left half written.
    if (error != 0 && !overwrite)
        ::unlink(target.constData());
    return error;
}

} // namespace PFileSystem
