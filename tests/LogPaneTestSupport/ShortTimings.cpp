/*
 * Builds timings for quick runs by lowering selected delays on a default-constructed object, so a
 * field not assigned here keeps its default value.
 */
#include "tests/LogPaneTestSupport/ShortTimings.h"

namespace LogPaneTest {

GuiLib::LogPaneTimings shortTimings()
{
    GuiLib::LogPaneTimings timings;
    timings.searchFirstStepMs = 0;
    timings.searchShortStepMs = 0;
    timings.searchStepMs = 0;
    timings.searchErrorStepMs = 0;
    timings.filterLayoutDelayMs = 20;
    timings.refreshIntervalMs = 50;
    timings.statusUpdateDelayMs = 10;
    timings.statusAfterChangeDelayMs = 10;
    return timings;
}

} // namespace LogPaneTest
