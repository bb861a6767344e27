#include "GuiLib/LogPane/BasicLogProvider.h"

namespace GuiLib {

BasicLogProvider::~BasicLogProvider() = default;

bool BasicLogProvider::spareReady()
{
    return true;
}

QStringList BasicLogProvider::unansweredSources() const
{
    return {};
}

void BasicLogProvider::requestRecentAgain(RecentFilter&, bool)
{
}

void BasicLogProvider::cancelSearch()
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
