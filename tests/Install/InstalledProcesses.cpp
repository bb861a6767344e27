#include "InstalledProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <optional>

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

int runToEnd(const QString& program, const QStringList& arguments, QByteArray* output)
{
    std::optional<QCoreApplication> application;
    int argc = 1;
    char name[] = "installed-program-test";
    char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitCode();
}

bool stopProcess(qint64 pid)
{
    QProcess::execute(QStringLiteral("kill"), {QString::number(pid)});
    return QTest::qWaitFor([pid] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, 30000);
}

} // namespace InstallTest
