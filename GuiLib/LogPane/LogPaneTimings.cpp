#include "GuiLib/LogPane/LogPaneTimings.h"

namespace GuiLib {

namespace {

LogPaneTimings processTimings;

} // namespace

LogPaneTimings LogPaneTimings::current()
{
    return processTimings;
}

void LogPaneTimings::setCurrent(const LogPaneTimings& timings)
{
    processTimings = timings;
}

} // namespace GuiLib
