#pragma once

// Running the Kitwrangler program itself from a test: offscreen, with private XDG folders and a
// temporary folder of its own in the test's sandbox, installing into the sandbox's common folder.
#include "InstallerTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace KitwranglerTests {

// Version v of the German language pack the program's tests install: its Client.qm holds "v<v>", and
// version 1 has Old.qm too, which version 2 drops.
inline KitwranglerFixtures::PackBlueprint GermanPack(int version)
{
    KitwranglerFixtures::PackBlueprint pack
        = KitwranglerFixtures::PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version)
              .withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm"), "v" + QByteArray::number(version));
    if (version == 1)
        pack.withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Old.qm"), "dropped in 2");
    return pack;
}

// A file that only some version 2 of the German pack has, in a folder of its own.
inline const QString kNewInVersion2 = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Help/new.html");

// The folder of LongNamesPack's files.
inline const QString kLongNamesFolder = QStringLiteral("Korvane/TorvexClient/Long/");

// Version v (1 or 2) of a pack for TorvexClient 10 whose files have names as long as a name may be,
// so that the hidden names a run gives their siblings have to be cut: 241 and 255 bytes, and two of
// 250 bytes that share their first 246 (cut alike), which both versions hold (the update replaces
// them), a name of 251 bytes only version 1 holds (the update removes it) and one of 248 bytes only
// version 2 holds. Each file holds "v<v> ", its name's first character and its last four.
inline KitwranglerFixtures::PackBlueprint LongNamesPack(int version)
{
    KitwranglerFixtures::PackBlueprint pack
        = KitwranglerFixtures::PackBlueprint::languagePack(QStringLiteral("client10_de"), QStringLiteral("deDE"), version)
              .withField(QStringLiteral("UniqueID"), QStringLiteral("client10_de"))
              .withField(QStringLiteral("Target"), QStringLiteral("TorvexClient"))
              .withField(QStringLiteral("TargetVersion"), QStringLiteral("10"));
    QStringList names = {QString(238, QLatin1Char('a')) + QStringLiteral(".qm"),
        QString(252, QLatin1Char('b')) + QStringLiteral(".qm"), QString(246, QLatin1Char('s')) + QStringLiteral("1.qm"),
        QString(246, QLatin1Char('s')) + QStringLiteral("2.qm")};
    names.append(version == 1 ? QString(243, QLatin1Char('d')) + QStringLiteral(".dropped") // 251 bytes
                              : QString(244, QLatin1Char('n')) + QStringLiteral(".new"));    // 248 bytes
    for (const QString& name : std::as_const(names))
        pack.withFile(kLongNamesFolder + name, "v" + QByteArray::number(version) + ' ' + name.left(1).toUtf8() + name.right(4).toUtf8());
    return pack;
}

// The log's lines (UTF-8) without their time stamps ("hh:mm:ss.zzz: ").
inline QStringList LogLines(const QString& path)
{
    QStringList lines;
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d: "));
    for (const QString& line : QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = stamp.match(line);
        lines.append(match.hasMatch() ? line.mid(match.capturedLength()) : QStringLiteral("no time stamp: ") + line);
    }
    return lines;
}

// Starts and ends the program in the sandbox, whose folders "common", "config", "data", "tmp" and
// "packs" (its working folder) it makes.
class ProgramRuns
{
public:
    // How a run is started: the program alone, or behind a command that prepares what it runs on.
    struct Launch
    {
        QStringList wrapper; // the command and its arguments, followed by the program's path and arguments
        QString common;      // the common folder the run sees; the sandbox's when empty
    };

    explicit ProgramRuns(const InstallerSandbox& sandbox) : m_sandbox(sandbox)
    {
        for (const char* folder : {"common", "config", "data", "tmp", "packs"})
            QDir(m_sandbox.folder()).mkpath(QString::fromLatin1(folder));
    }

    void start(QProcess& program, const QStringList& arguments, const Launch& launch = Launch()) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), launch.common.isEmpty() ? m_sandbox.common() : launch.common);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_sandbox.path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_sandbox.path(QStringLiteral("data")));
        environment.insert(QStringLiteral("TMPDIR"), m_sandbox.path(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (launch.wrapper.value(0) == QLatin1String("strace")) {
            // A sanitizer's leak check cannot run in a traced process (it fails the run).
            const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
        }
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_sandbox.path(QStringLiteral("packs")));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (launch.wrapper.isEmpty())
            program.start(QStringLiteral(KITWRANGLER_PROGRAM), arguments);
        else
            program.start(launch.wrapper.first(), launch.wrapper.mid(1) + QStringList{KITWRANGLER_PROGRAM} + arguments);
    }

    // Waits for the end; a program still running after waitMs is killed. The exit code, or -1 when it
    // did not end, -2 when it left its work folder behind, -3 when it crashed.
    int finish(QProcess& program, int waitMs = 60000) const
    {
        if (!program.waitForFinished(waitMs)) {
            program.kill();
            program.waitForFinished();
            qWarning("Kitwrangler did not end (waiting for a dialog?)");
            return -1;
        }
        // The private work folder is gone with the process, and so is its lock.
        const QStringList left = workFolders();
        if (!left.isEmpty()) {
            qWarning("work folder left behind: %s", qPrintable(left.join(", ")));
            return -2;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3;
    }

    int run(const QStringList& arguments, const Launch& launch = Launch()) const
    {
        QProcess program;
        start(program, arguments, launch);
        return finish(program);
    }

    // A start that does nothing but what every start does first (here: discovers an empty folder).
    int plainStart(const QString& log = QStringLiteral("k.log")) const
    {
        return run({QStringLiteral("--log=") + log, QStringLiteral("--discover=") + emptyFolder()});
    }

    // A folder with nothing to discover.
    QString emptyFolder() const
    {
        const QString empty = m_sandbox.path(QStringLiteral("empty"));
        QDir().mkpath(empty);
        return empty;
    }

    // The work folders and their locks in the runs' temporary folder.
    QStringList workFolders() const
    {
        return QDir(m_sandbox.path(QStringLiteral("tmp")))
            .entryList({QStringLiteral("Kitwrangler*")}, QDir::AllEntries | QDir::Hidden, QDir::Name);
    }

    QString log(const QString& name = QStringLiteral("k.log")) const
    {
        return m_sandbox.path(QStringLiteral("packs/") + name);
    }

private:
    const InstallerSandbox& m_sandbox;
};

// Whether the command runs here (a wrapper tried with "true" as its program).
inline bool WrapperWorks(const QStringList& wrapper)
{
    QProcess probe;
    probe.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral("true")});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Makes the folder read-only by its permissions (the caller gives them back), and gives how a run
// meets it as a user meets it: as itself, unless it may write anyway (the superuser); then as a user
// of a user namespace of its own, where the folder's permissions hold. Nothing when neither can be had.
inline std::optional<ProgramRuns::Launch> ReadOnlyForRuns(const QString& folder)
{
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
        return std::nullopt;
    if (!CanWriteInto(folder))
        return ProgramRuns::Launch();
    const ProgramRuns::Launch unprivileged{{QStringLiteral("unshare"), QStringLiteral("--user")}, QString()};
    if (!WrapperWorks(unprivileged.wrapper))
        return std::nullopt;
    return unprivileged;
}

// Marks a file or folder immutable while it lives (chattr +i), so that no one may delete, rename or
// change it, the superuser neither; the mark is taken off again at its end. Not active where the mark
// cannot be set (it needs the superuser, and a file system that keeps it).
class Immutable
{
public:
    explicit Immutable(const QString& path) : m_path(path) { m_active = chattr(QStringLiteral("+i")); }
    ~Immutable()
    {
        if (m_active)
            chattr(QStringLiteral("-i"));
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool active() const { return m_active; }

private:
    bool chattr(const QString& change) const
    {
        QProcess process;
        process.start(QStringLiteral("chattr"), {change, m_path});
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString m_path;
    bool m_active = false;
};

// A run on a small disk: a file system of size (tmpfs) mounted at seen for the run alone (in a mount
// namespace of a user namespace of its own, so that nothing outside sees it and nothing is left to
// unmount), the common folder copied onto it first and, once the run has ended, back into after.
// With freeKiB not negative, the disk is filled but for that many KiB before the run (by a file
// outside "Korvane", deleted before the copy back). SIGTERM reaches the program. Nothing when no
// file system can be mounted so here.
inline std::optional<ProgramRuns::Launch> OnSmallDisk(
    const QString& size, const QString& seen, const QString& common, const QString& after, int freeKiB = -1)
{
    const QString script = QStringLiteral(
        "size=$1 small=$2 common=$3 after=$4 free=$5; shift 5\n"
        "mount -t tmpfs -o size=$size kitwrangler-test \"$small\" || exit 90\n"
        "cp -a \"$common/.\" \"$small/\" || exit 91\n"
        "if [ \"$free\" -ge 0 ]; then\n"
        "  dd if=/dev/zero of=\"$small/.filler\" bs=4096 2>/dev/null\n"
        "  truncate -s -${free}K \"$small/.filler\" || exit 92\n"
        "fi\n"
        "\"$@\" & child=$!\n"
        "trap 'kill -TERM $child' TERM\n"
        "wait $child; status=$?\n"
        "while kill -0 $child 2>/dev/null; do wait $child; status=$?; done\n"
        "rm -f \"$small/.filler\"\n"
        "cp -a \"$small/.\" \"$after/\"\n"
        "exit $status\n");
    const ProgramRuns::Launch launch{{QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                         QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                         QStringLiteral("sh"), size, seen, common, after, QString::number(freeKiB)},
        seen};
    if (!QDir().mkpath(seen) || !QDir().mkpath(after) || !WrapperWorks(launch.wrapper))
        return std::nullopt;
    // The probe's copy back.
    QDir(after).removeRecursively();
    QDir().mkpath(after);
    return launch;
}

// A test's fresh sandbox and the program's runs in it, as its init() makes them; false when the
// sandbox could not be made.
inline bool MakeProgramSandbox(std::unique_ptr<InstallerSandbox>& sandbox, std::unique_ptr<ProgramRuns>& runs)
{
    sandbox = std::make_unique<InstallerSandbox>();
    runs = std::make_unique<ProgramRuns>(*sandbox);
    return sandbox->isValid();
}

} // namespace KitwranglerTests
