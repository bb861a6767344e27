#pragma once

#include <QString>

#include <cstdint>

// A lock that tells a live run from one that ended, however it ended: an exclusive lock on an existing
// file or folder that the system gives up when its holder's process ends (a kill or crash included).
// Taking it writes nothing, so a full disk neither keeps an ended run's lock from being taken nor makes
// that run look alive. The lock of a file is the one QLockFile holds, so lock files of either kind are
// told live alike. Two holders in one process exclude each other as two processes do.
//
// Threads: one object is used by one thread at a time.
class GflRunLock
{
public:
    enum class Result {
        Taken, // this object holds it now
        Busy,  // a live holder has it
        Failed // it could not be tried (the entry is missing, or the system refused): errorString says why
    };

    GflRunLock() = default;
    ~GflRunLock();
    GflRunLock(const GflRunLock&) = delete;
    GflRunLock& operator=(const GflRunLock&) = delete;

    // Tries once, without waiting. Taking a lock this object holds already gives it up first.
    Result tryLockFolder(const QString& folder);
    Result tryLockFile(const QString& file);
    void unlock();
    bool isLocked() const { return m_handle != kNone; }
    const QString& errorString() const { return m_error; }

private:
    static constexpr std::intptr_t kNone = -1;
    Result taken(std::uint32_t result);

    std::intptr_t m_handle = kNone;
    bool m_folder = false;
    QString m_error;
};
