#include "Foundation/QtBridge/GflRunLock.h"

#include "Foundation/Platform/PDurableFiles.h"
#include "Foundation/Platform/PSystemError.h"

#include <string>

GflRunLock::~GflRunLock()
{
    unlock();
}

GflRunLock::Result GflRunLock::tryLockFile(const QString& file)
{
    unlock();
    return taken(PDurableFiles::tryLockFile(file, m_handle));
}

GflRunLock::Result GflRunLock::tryLockRunFile(const QString& file)
{
    unlock();
    const Result result = taken(PDurableFiles::tryLockRunFile(file, m_handle));
    if (result == Result::Taken)
        m_runFile = file;
    return result;
}

void GflRunLock::unlock()
{
    if (m_handle == kNone)
        return;
    if (m_runFile.isEmpty())
        PDurableFiles::unlockFile(m_handle);
    else
        PDurableFiles::unlockRunFile(m_handle, m_runFile);
    m_handle = kNone;
    m_runFile.clear();
}

GflRunLock::Result GflRunLock::taken(std::uint32_t result)
{
    m_error.clear();
    if (result == 0)
        return Result::Taken;
    m_handle = kNone;
    if (PDurableFiles::isBusy(result))
        return Result::Busy;
    std::string text;
    m_error = PSystemError::text(result, text) ? QString::fromStdString(text) : QString::number(result);
    return Result::Failed;
}
