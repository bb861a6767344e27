#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVector>

namespace InstallTest {

// A process that runs a given program file: a program started detached, whose id its starter
// never learns, is found this way (through /proc, Linux).
struct RunningProgram
{
    qint64 pid = 0;
    QStringList arguments; // without the program
};

// Gives this test process a mark of its own in its environment, which every process it starts
// inherits, and every process those start in turn. A program started detached is nobody's child
// any more; the mark is how the test still tells the runs it caused from the same program run by
// another test or by the user beside it. Call before the test starts anything.
void markStartedProcesses();

// This test's processes whose program file is `program` (an absolute, clean path), each start once:
// those carrying the mark of markStartedProcesses(), without a child one of them forked and has not
// yet replaced by its own program. Empty while this process is unmarked.
QVector<RunningProgram> processesStartedHere(const QString& program);

// This process's environment without its mark: a program started with it is, to
// processesStartedHere(), as foreign as another test's or the user's run.
QProcessEnvironment environmentOfAnotherRun();

// Runs the program to its end with stdout and stderr merged; the exit code, or -1 when it did not
// start or end normally. An application object is made for the while when there is none.
int runToEnd(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

// Asks the process to end (SIGTERM, through the kill command) and waits until it is gone; false
// when it still runs after a generous wait. Only for a process processesStartedHere() found.
bool stopProcess(qint64 pid);

} // namespace InstallTest
