#include "Foundation/Platform/GIPMutex.h"

#include "Foundation/Platform/GIPObjectNames.h"

namespace {
std::string systemName(const GBuffer& prefix, const GBuffer& name)
{
    return prefix.toStdString() + name.toStdString();
}
}

PWin32IPMutexImp::PWin32IPMutexImp(const GBuffer& name)
{
    if (!PInterProcess::openMutex(systemName(GIPObjectNames::mutexScopePrefix(), name), m_handle))
        GIPObjectNames::throwSystemFailure();
}

// A failed close cannot be reported from a destructor; the handle is gone either way.
PWin32IPMutexImp::~PWin32IPMutexImp()
{
    PInterProcess::closeMutex(m_handle);
}

void PWin32IPMutexImp::lockImp()
{
    if (!PInterProcess::lockMutex(m_handle))
        GIPObjectNames::throwSystemFailure();
}

void PWin32IPMutexImp::unlockImp()
{
    if (!PInterProcess::unlockMutex(m_handle))
        GIPObjectNames::throwSystemFailure();
}

template <class Imp>
GIPMutexBase<Imp>::GIPMutexBase(int kind, const GBuffer& name) : Imp(GIPObjectNames::kindPrefix(kind) += name)
{
}

template <class Imp>
GIPMutexBase<Imp>::~GIPMutexBase()
{
    if (!m_held)
        return;
    m_held = false;
    try {
        unlock();
    } catch (...) {
        // The handle is closed next, which releases the mutex anyway.
    }
}

template class GIPMutexBase<PWin32IPMutexImp>;
