#pragma once

namespace ClientLib09 {

// The intervals of the transfer managers. Read by each manager when it is made; tests shorten
// them so that a run takes seconds.
struct TransferTimings
{
    int dispatchIntervalMs = 1500;  // hands waiting transfers to idle threads
    int cleanUpIntervalMs = 5000;   // deletes finished transfers
    // A failed upload waits before its next attempt, twice as long after each failure up to the
    // longest wait, so a server that keeps refusing is not called back to back.
    int firstRetryDelayMs = 1500;
    int longestRetryDelayMs = 60000;
    // One send and one receive of a transfer may wait this long with nothing moving; a transfer that
    // keeps moving is never cut for its length. The receive bound is longer: the server may be busy
    // with a whole upload before it answers.
    int sendIdleSeconds = 60;
    int receiveIdleSeconds = 120;

    // The wait before the attempt that follows the given number of failed ones (1 or more).
    int retryDelayMs(int failedAttempts) const;

    static TransferTimings current();
    static void setCurrent(const TransferTimings& timings);
};

} // namespace ClientLib09
