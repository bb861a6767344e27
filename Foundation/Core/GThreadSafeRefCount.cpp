/*
 * Counts owners atomically, starting from none, and lets the release call that reaches zero delete
 * the object.
 */
#include "Foundation/Core/GThreadSafeRefCount.h"

GThreadSafeRefCount::GThreadSafeRefCount()
    : m_refCount(0)
{
}

GThreadSafeRefCount::~GThreadSafeRefCount() = default;

std::int32_t GThreadSafeRefCount::addRef()
{
    return ++m_refCount;
}

std::int32_t GThreadSafeRefCount::release()
{
    // The new count goes into a local because the member no longer exists after delete this.
    const std::int32_t count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}
