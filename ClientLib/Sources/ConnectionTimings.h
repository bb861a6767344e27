#pragma once

namespace ClientLib09 {

// The intervals that keep connections alive. Read by each connection and controller when it is
// made; tests shorten them so that a run takes seconds.
struct ConnectionTimings
{
    int checkIntervalMs = 10000; // the controller's connection check
    int refreshSoonMs = 500; // the one-shot refresh after connecting
    int recycleIntervalMs = 60000; // how often a connection looks at its proxy's call count
    int connectTimeoutSeconds = 1; // each connect attempt of a call or a transfer
    // A call on which nothing moves (no byte sent or received) this long fails as the server not
    // answering, and the server shows as not responding: with the check interval, within 30 s of
    // its last answer.
    int callIdleSeconds = 15;
    // The same for the connect probe, which any live server answers at once: a server that does not
    // answer is tried again as briefly as one that is stopped.
    int probeIdleSeconds = 3;
    // At the end of the process, the longest the connections' closing calls are waited for, all
    // at once; then what still runs is cut. Removing a connection waits for nothing.
    int closeGraceMs = 250;
    // The longest the end waits for a thread whose calls were cut; one that still runs is left.
    int shutdownWaitMs = 10000;
    int requestPollIntervalMs = 2000; // between status checks of pending data requests

    static ConnectionTimings current();
    static void setCurrent(const ConnectionTimings& timings);
};

} // namespace ClientLib09
