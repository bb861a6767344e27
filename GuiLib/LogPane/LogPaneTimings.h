#pragma once

namespace GuiLib {

// The delays of the log model and the message pane. Read by each model and pane when it is made;
// tests and benchmarks shorten them. Main thread only.
struct LogPaneTimings
{
    int searchFirstStepMs = 100; // from pressing "Search all" to the first step
    int searchShortStepMs = 200; // after counting, an empty chunk or an abort seen in a step
    int searchStepMs = 500; // after a chunk that brought messages, and before showing the results
    int searchErrorStepMs = 5000; // after a failed step, before showing what was found
    int filterLayoutDelayMs = 500; // from the last filter-text edit to dataLayoutChanged()
    int refreshIntervalMs = 2500; // the pane's periodic refresh
    int statusUpdateDelayMs = 1000; // from a refresh or state change to the status line update
    int statusAfterChangeDelayMs = 50; // from a change of the shown rows to the status line update
    int scrollRestoreDelayMs = 50; // from a refresh to scrolling the remembered message back to the top

    static LogPaneTimings current();
    static void setCurrent(const LogPaneTimings& timings);
};

} // namespace GuiLib
