#include "InstalledProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTest>

#include <optional>

namespace InstallTest {

namespace {

// The parent's id from /proc/<pid>/status ("PPid:\t<id>"); 0 when it cannot be read.
qint64 parentOf(const QDir& processes, const QString& pid)
{
    QFile status(processes.filePath(pid + QStringLiteral("/status")));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        if (line.startsWith("PPid:"))
            return line.mid(5).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

QVector<RunningProgram> processesRunning(const QString& program)
{
    QVector<RunningProgram> found;
    QHash<qint64, qint64> parents;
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
        parents.insert(pid, parentOf(processes, entry));
    }
    // A child the program forks shows the program's file until it runs its own (a library starting a
    // helper does so): it is the same start, not another one.
    found.removeIf([&](const RunningProgram& process) { return parents.contains(parents.value(process.pid)); });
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
