#pragma once

class QSettings;

namespace ClientLib09 {

// The intervals and bounds that keep connections alive. Read by each connection, controller and
// proxy when it is made; the client reads the user's bounds from its settings at start
// (readSettings), tests shorten them so that a run takes seconds.
struct ConnectionTimings
{
    int checkIntervalMs = 10000; // the controller's connection check
    int refreshSoonMs = 500; // the one-shot refresh after connecting
    // How long a connect (of a call, a transfer or a probe) waits on one of the server's addresses
    // before it tries the next one beside it. The connect itself is bounded as its call is: a probe's
    // by notRespondingSeconds, a work call's by its server's probe.
    int connectTimeoutSeconds = 1;
    // Whether a server is alive is judged by its probe (CheckConnect, on a connection of its own):
    // one it leaves unanswered this long makes it "Server not responding" and cuts the calls that
    // wait on it. The connect probe waits as long, so a slow server that answers connects.
    int notRespondingSeconds = 15;
    // While a call waits on a server, its probe goes out this often (the first this long after the
    // call began). A call is never cut for its length while the probe is answered. With the check
    // interval, a hung server shows within 30 s of its last answer.
    int probeIntervalMs = 2000;
    // Whether a call's own connection is alive is judged by that connection: TCP keep-alive asks the
    // server's system every probe interval once nothing moved for as long, and one that leaves it
    // unanswered for the not-responding bound ends the call (kConnectionLost), as does one that
    // leaves the call's data unacknowledged that long. A live server's system answers while the
    // server works, so a slow answer is never cut.
    int keepAliveIdleSeconds() const;
    int keepAliveIntervalSeconds() const;
    int keepAliveCount() const;
    // At the end of the process, the longest the connections' closing calls are waited for, all
    // at once; then what still runs is cut. Removing a connection waits for nothing.
    int closeGraceMs = 250;
    // The longest the end waits for a thread whose calls were cut; one that still runs is left.
    int shutdownWaitMs = 10000;
    int requestPollIntervalMs = 2000; // between status checks of pending data requests

    static ConnectionTimings current();
    static void setCurrent(const ConnectionTimings& timings);

    // The bounds a user may set in the group "Network" of the client's settings
    // ("ConnectTimeoutSeconds", "NotRespondingSeconds", "ProbeIntervalSeconds"), over the current
    // ones; a value that is not a whole number within its range is left out with a warning.
    static void readSettings(QSettings& settings);
};

} // namespace ClientLib09
