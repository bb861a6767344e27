#include "GuiLib/LogPane/BasicLogProvider.h"

namespace GuiLib {

BasicLogProvider::~BasicLogProvider() = default;

bool BasicLogProvider::canRefresh()
{
    return true;
}

bool BasicLogProvider::spareReady()
{
    return true;
}

void BasicLogProvider::reset()
{
}

QString BasicLogProvider::providerName()
{
    return QString();
}

bool BasicLogProvider::anyConnection(QueryFilter& queryFilter)
{
    return queryFilter.hasMoreRows(0);
}

} // namespace GuiLib
