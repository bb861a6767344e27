#pragma once

#include <QElapsedTimer>
#include <QString>

// The client side of the start-up benchmark, in a process of its own: the client's root object over
// the real engine with one connection to the test server, shown until the jobs pane has painted
// every job and then left idle; then, with the client closed, the plain table of the same rows.
namespace StartupClient {

struct Figures
{
    double startupMs = -1; // process start to the first paint with every job
    double processorMs = -1; // the client's processor time (all its threads) to that paint
    qint64 firstJobsPaintNs = 0; // the first paint that shows jobs, on the steady clock
    qint64 allJobsPaintNs = 0; // the first paint with every job, on the steady clock
    long long restingBytes = -1; // resident memory after the idle time
    double plainMs = -1; // the plain table's fill and first paint

    QString toLine() const;
    static bool fromLine(const QByteArray& line, Figures* figures);
};

// Runs the client against the server on 127.0.0.1:port and prints its figures as one line.
int run(const QElapsedTimer& sinceStart, quint16 port, int jobs, int idleMs);

} // namespace StartupClient
