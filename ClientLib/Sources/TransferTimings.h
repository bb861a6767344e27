#pragma once

namespace ClientLib09 {

// The intervals of the transfer managers. Read by each manager when it is made; tests shorten
// them so that a run takes seconds. A transfer has no bound of its own: it waits on its server as
// long as the server answers its probe (ConnectionTimings::notRespondingSeconds).
struct TransferTimings
{
    int dispatchIntervalMs = 1500;  // hands waiting transfers to idle threads
    int cleanUpIntervalMs = 5000;   // deletes finished transfers
    // A failed upload waits before its next attempt, twice as long after each failure up to the
    // longest wait, so a server that keeps refusing is not called back to back.
    int firstRetryDelayMs = 1500;
    int longestRetryDelayMs = 60000;

    // The wait before the attempt that follows the given number of failed ones (1 or more).
    int retryDelayMs(int failedAttempts) const;

    static TransferTimings current();
    static void setCurrent(const TransferTimings& timings);
};

} // namespace ClientLib09
