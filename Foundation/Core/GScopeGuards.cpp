/*
 * Ties unlocking and cleanup calls to the end of a scope: constructors record what is to be done,
 * destructors do it unless the guard was dismissed or its function is null.
 */
#include "Foundation/Core/GScopeGuards.h"

GCriticalSectionLock::GCriticalSectionLock(GCriticalSection* section)
    : m_section(section), m_held(false)
{
    m_section->lock();
    m_held = true;
}

GCriticalSectionLock::~GCriticalSectionLock()
{
    if (m_held) {
        m_section->unlock();
        m_held = false;
    }
}

ScopeGuard0::ScopeGuard0(Function function)
    : m_dismissed(false), m_function(function)
{
}

ScopeGuard0::~ScopeGuard0()
{
    if (m_dismissed || !m_function)
        return;
    // Destructors are noexcept by default, so an escaping exception would terminate the program.
    try {
        m_function();
    } catch (...) {
    }
}

ScopeGuard1::ScopeGuard1(Function function, void* argument)
    : m_dismissed(false), m_function(function), m_argument(argument)
{
}

ScopeGuard1::~ScopeGuard1()
{
    if (m_dismissed || !m_function)
        return;
    try {
        m_function(m_argument);
    } catch (...) {
    }
}
