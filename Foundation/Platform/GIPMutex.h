#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Platform/PInterProcess.h"

// A named mutex shared by the processes of the user. The full name is the mutex scope prefix and
// the given name; the mutex is opened, or created when no process has it.
class PWin32IPMutexImp
{
public:
    explicit PWin32IPMutexImp(const GBuffer& name);
    virtual ~PWin32IPMutexImp();

    PWin32IPMutexImp(const PWin32IPMutexImp&) = delete;
    PWin32IPMutexImp& operator=(const PWin32IPMutexImp&) = delete;

protected:
    void lockImp();
    void unlockImp();

private:
    PInterProcess::MutexHandle m_handle = PInterProcess::NoMutex;
};

// An inter-process mutex of one kind (its name gets the kind's prefix). The held flag records only
// this object's ownership; its owner keeps it, and destruction releases a mutex still held.
template <class Imp>
class GIPMutexBase : public Imp
{
public:
    GIPMutexBase(int kind, const GBuffer& name);
    ~GIPMutexBase() override;

    void lock() { Imp::lockImp(); }
    void unlock() { Imp::unlockImp(); }
    bool isHeld() const { return m_held; }
    void setHeld(bool held) { m_held = held; }

private:
    bool m_held = false;
};

using GIPMutex = GIPMutexBase<PWin32IPMutexImp>;
