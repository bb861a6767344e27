#pragma once

#include "GuiLib/LogPane/LogPaneTimings.h"

namespace LogPaneTest {

// Delays for tests and benchmarks: search steps at once, the filter layout change after 20 ms,
// the status line after 10 ms, a refresh every 50 ms; the scroll restore keeps its 50 ms.
GuiLib::LogPaneTimings shortTimings();

} // namespace LogPaneTest
