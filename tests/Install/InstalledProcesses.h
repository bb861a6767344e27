#pragma once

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

// This user's processes whose program file is `program` (an absolute, clean path).
QVector<RunningProgram> processesRunning(const QString& program);

// Asks the process to end (SIGTERM, through the kill command) and waits until it is gone; false
// when it still runs after a generous wait.
bool stopProcess(qint64 pid);

} // namespace InstallTest
