#pragma once

#include <QString>

#include <cstdint>

// A lock that tells a live run from one that ended, however it ended: an exclusive lock that the system
// gives up when its holder's process ends (a kill or crash included). Taking it writes no data, so a
// full disk neither keeps an ended run's lock from being taken nor makes that run look alive. Two
// holders in one process exclude each other as two processes do. Of two kinds:
// - a lock file's (tryLockFile): on an existing file, the lock QLockFile holds, so lock files of either
//   kind are told live alike;
// - a run lock file's (tryLockRunFile): in the form network file systems grant too, a write lock on the
//   file open for writing; the file is made when missing and removed when the lock is given up, so
//   only a run that ended without giving it up leaves it (PDurableFiles.h).
//
// Threads: one object is used by one thread at a time.
class GflRunLock
{
public:
    enum class Result {
        Taken, // this object holds it now
        Busy,  // a live holder has it
        Failed // not tried (the file or its folder is missing, or the system refused): errorString says why
    };

    GflRunLock() = default;
    ~GflRunLock();
    GflRunLock(const GflRunLock&) = delete;
    GflRunLock& operator=(const GflRunLock&) = delete;

    // Tries once, without waiting. Taking a lock this object holds already gives it up first.
    Result tryLockFile(const QString& file);
    Result tryLockRunFile(const QString& file);
    void unlock();
    bool isLocked() const { return m_handle != kNone; }
    const QString& errorString() const { return m_error; }

private:
    static constexpr std::intptr_t kNone = -1;
    Result taken(std::uint32_t result);

    std::intptr_t m_handle = kNone;
    QString m_runFile; // the run lock file held, removed as it is given up
    QString m_error;
};
