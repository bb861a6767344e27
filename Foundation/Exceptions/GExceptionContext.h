#pragma once

#include "Foundation/Core/GAllocator.h"

#include <cstdint>

class GLocalizedMessage;
class GPathName;
template <class T> class GTable;

// What a thread is working on, described only when an exception is actually made.
class GExceptionContext : public GFastAllocatable
{
public:
    GExceptionContext() = default;
    virtual ~GExceptionContext();
    GExceptionContext(const GExceptionContext&) = delete;
    GExceptionContext& operator=(const GExceptionContext&) = delete;

    virtual void describe(GLocalizedMessage& message) const = 0;
};

// The per-thread stacks of exception contexts; each thread touches only its own stack.
namespace GExceptionContextRegistry {

// The calling thread's stack (top = last element); it owns its entries.
GTable<GExceptionContext*>& currentStack();
// The description of the calling thread's innermost context, or an empty message.
void describeTop(GLocalizedMessage& message);

} // namespace GExceptionContextRegistry

// Names what the calling thread works on for every exception made on it while the guard lives.
// The guard refers to the caller's paths, which must outlive it. Guards nest strictly per thread.
class GExceptionContextGuard
{
public:
    // The path (in platform form).
    explicit GExceptionContextGuard(const GPathName& path);
    // The text of stringId with the two paths as "%1" and "%2", as in "Copying %1 to %2".
    GExceptionContextGuard(std::int32_t stringId, const GPathName& first, const GPathName& second);
    ~GExceptionContextGuard();

    GExceptionContextGuard(const GExceptionContextGuard&) = delete;
    GExceptionContextGuard& operator=(const GExceptionContextGuard&) = delete;
};
