#pragma once

#include <atomic>
#include <cstdint>

// Base of objects shared by several owners and deleted by the last one. Owners add their
// reference before they drop an older one, so handing an object to its own holder keeps it alive.
class GThreadSafeRefCount
{
public:
    GThreadSafeRefCount();
    virtual ~GThreadSafeRefCount();

    GThreadSafeRefCount(const GThreadSafeRefCount&) = delete;
    GThreadSafeRefCount& operator=(const GThreadSafeRefCount&) = delete;

    // Both answer the new count; release deletes the object when the count reaches 0.
    std::int32_t addRef();
    std::int32_t release();

private:
    std::atomic<std::int32_t> m_refCount;
};
