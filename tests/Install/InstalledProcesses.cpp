#include "InstalledProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace InstallTest {

QVector<RunningProgram> processesRunning(const QString& program)
{
    QVector<RunningProgram> found;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || QFileInfo(processes.filePath(entry + QStringLiteral("/exe"))).symLinkTarget() != program)
            continue;
        QFile commandLine(processes.filePath(entry + QStringLiteral("/cmdline")));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments = QString::fromLocal8Bit(commandLine.readAll()).split(QChar(0), Qt::SkipEmptyParts);
        if (!arguments.isEmpty())
            arguments.removeFirst();
        found.append({pid, arguments});
    }
    return found;
}

bool stopProcess(qint64 pid)
{
    QProcess::execute(QStringLiteral("kill"), {QString::number(pid)});
    return QTest::qWaitFor([pid] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, 30000);
}

} // namespace InstallTest
