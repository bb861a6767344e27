#pragma once

namespace ClientLib09 {

// The intervals that keep connections alive. Read by each connection and controller when it is
// made; tests shorten them so that a run takes seconds.
struct ConnectionTimings
{
    int checkIntervalMs = 10000; // the controller's connection check
    int refreshSoonMs = 500; // the one-shot refresh after connecting
    int recycleIntervalMs = 60000; // how often a connection looks at its proxy's call count
    int connectTimeoutSeconds = 1; // each connect attempt of a call
    int shutdownWaitMs = 10000; // the longest a removal waits for the connection thread
    int requestPollIntervalMs = 2000; // between status checks of pending data requests

    static ConnectionTimings current();
    static void setCurrent(const ConnectionTimings& timings);
};

} // namespace ClientLib09
