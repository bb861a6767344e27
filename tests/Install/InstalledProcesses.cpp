#include "InstalledProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <optional>

namespace InstallTest {

namespace {

constexpr char kMarkName[] = "TORVEX_INSTALL_TEST_RUN";

// The whole "name=value" entry a marked process carries; empty while this process is unmarked.
QByteArray markEntry()
{
    const QByteArray value = qgetenv(kMarkName);
    return value.isEmpty() ? QByteArray() : QByteArray(kMarkName) + '=' + value;
}

// Whether the process's environment, as it started its program, holds `entry` whole. An environment
// is a few KiB; one past 1 MiB is not read through.
bool carries(const QDir& processes, const QString& pid, const QByteArray& entry)
{
    QFile environment(processes.filePath(pid + QStringLiteral("/environ")));
    if (!environment.open(QIODevice::ReadOnly))
        return false;
    return environment.read(1 << 20).split('\0').contains(entry);
}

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

void markStartedProcesses()
{
    if (markEntry().isEmpty())
        qputenv(kMarkName, QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
}

QProcessEnvironment environmentOfAnotherRun()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(kMarkName));
    return environment;
}

QVector<RunningProgram> processesStartedHere(const QString& program)
{
    QVector<RunningProgram> found;
    const QByteArray mark = markEntry();
    if (mark.isEmpty())
        return found;
    QHash<qint64, qint64> parents;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || QFileInfo(processes.filePath(entry + QStringLiteral("/exe"))).symLinkTarget() != program
            || !carries(processes, entry, mark))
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
