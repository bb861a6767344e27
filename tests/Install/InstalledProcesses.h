#pragma once

#include <QByteArray>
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

// This user's processes whose program file is `program` (an absolute, clean path), each start once:
// a child one of them forked and has not yet replaced by its own program is left out.
QVector<RunningProgram> processesRunning(const QString& program);

// Runs the program to its end with stdout and stderr merged; the exit code, or -1 when it did not
// start or end normally. An application object is made for the while when there is none.
int runToEnd(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

// Asks the process to end (SIGTERM, through the kill command) and waits until it is gone; false
// when it still runs after a generous wait.
bool stopProcess(qint64 pid);

} // namespace InstallTest
