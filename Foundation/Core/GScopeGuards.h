#pragma once

#include <mutex>

// Re-entrant lock of the foundation library: the owner may enter it again.
using GCriticalSection = std::recursive_mutex;

// Holds a critical section for the rest of the scope, also when an exception leaves it.
class GCriticalSectionLock
{
public:
    explicit GCriticalSectionLock(GCriticalSection* section);
    ~GCriticalSectionLock();

    GCriticalSectionLock(const GCriticalSectionLock&) = delete;
    GCriticalSectionLock& operator=(const GCriticalSectionLock&) = delete;

private:
    GCriticalSection* m_section;
    bool m_held;
};

// Calls a function when its scope ends unless dismissed; whatever the function throws is dropped,
// because the guard may run while another exception is unwinding the stack.
class ScopeGuard0
{
public:
    using Function = void (*)();

    explicit ScopeGuard0(Function function);
    ~ScopeGuard0();

    ScopeGuard0(const ScopeGuard0&) = delete;
    ScopeGuard0& operator=(const ScopeGuard0&) = delete;

    void dismiss() { m_dismissed = true; }

private:
    bool m_dismissed;
    Function m_function;
};

// As ScopeGuard0, with one pointer argument handed to the function.
class ScopeGuard1
{
public:
    using Function = void (*)(void*);

    ScopeGuard1(Function function, void* argument);
    ~ScopeGuard1();

    ScopeGuard1(const ScopeGuard1&) = delete;
    ScopeGuard1& operator=(const ScopeGuard1&) = delete;

    void dismiss() { m_dismissed = true; }

private:
    bool m_dismissed;
    Function m_function;
    void* m_argument;
};
