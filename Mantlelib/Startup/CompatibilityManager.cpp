/*
 * Answers the compatibility question with a fixed yes, through one shared object created at the
 * first call to instance().
 */
#include "Mantlelib/Startup/CompatibilityManager.h"

namespace QVCore {

CompatibilityManager* CompatibilityManager::instance()
{
    static CompatibilityManager manager;
    return &manager;
}

void CompatibilityManager::init(const QString&, int, int, const QString&, int, const QString&)
{
}

bool CompatibilityManager::ensureClientCompatibility()
{
    return true;
}

} // namespace QVCore
