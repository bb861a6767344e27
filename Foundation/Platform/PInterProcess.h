#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The system's named inter-process objects: mutexes and shared-memory blocks of the current user,
// reachable by other processes of that user only. Every call answers false on failure and leaves
// the system's error for PSystemError::lastError.
namespace PInterProcess {

using MutexHandle = std::intptr_t;
constexpr MutexHandle NoMutex = -1;

// Opens the mutex of the name, creating it when no process has.
bool openMutex(const std::string& name, MutexHandle& mutex);
// Waits without time-out. A mutex whose owner died counts as acquired.
bool lockMutex(MutexHandle mutex);
bool unlockMutex(MutexHandle mutex);
bool closeMutex(MutexHandle mutex);

struct SharedMemory
{
    std::intptr_t handle = -1;
    char* address = nullptr;
    // The bytes really mapped, whatever the block says of its own size.
    std::size_t length = 0;
};

// Maps the whole of an existing block; never creates one.
bool openSharedMemory(const std::string& name, SharedMemory& block);
bool closeSharedMemory(SharedMemory& block);

} // namespace PInterProcess
