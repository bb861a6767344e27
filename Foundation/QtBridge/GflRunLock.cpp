#include "Foundation/QtBridge/GflRunLock.h"

#include "Foundation/Platform/PDurableFiles.h"
#include "Foundation/Platform/PSystemError.h"

#include <string>

GflRunLock::~GflRunLock()
{
    unlock();
}

GflRunLock::Result GflRunLock::tryLockFolder(const QString& folder)
{
    unlock();
    m_folder = true;
    return taken(PDurableFiles::tryLockFolder(folder, m_handle));
}

GflRunLock::Result GflRunLock::tryLockFile(const QString& file)
{
    unlock();
    m_folder = false;
    return taken(PDurableFiles::tryLockFile(file, m_handle));
}

void GflRunLock::unlock()
{
    if (m_handle == kNone)
        return;
    if (m_folder)
        PDurableFiles::unlockFolder(m_handle);
    else
        PDurableFiles::unlockFile(m_handle);
    m_handle = kNone;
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
