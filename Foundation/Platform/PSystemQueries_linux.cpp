// System information from /proc, uname and sysinfo.
#include "Foundation/Platform/PSystemQueries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <langinfo.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace PSystemQueries {

namespace {

// A file that cannot be opened looks the same as an empty one: both give an empty array, in which
// fieldOf finds nothing and numbers read as zero.
QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of a "key : value" line of /proc/cpuinfo or /proc/meminfo; empty when absent.
QString fieldOf(const QByteArray& text, const QString& key)
{
    // The key must start a line and be followed by nothing but blanks before the colon, so "model"
    // does not match the "model name" line. The capture ends at the first blank: "MemTotal: 16384
    // kB" gives "16384". Only the first match counts, so /proc/cpuinfo answers for the first
    // processor it lists.
    const QRegularExpression line(QStringLiteral("^%1\\s*:\\s*(\\S+)").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(text)).captured(1);
}

// The kernel's "kB" means 1024 bytes: a field of 16384 gives 16777216. An absent field reads as
// zero, which callers take as unknown.
std::uint64_t kibibytes(const QByteArray& meminfo, const char* key)
{
    return fieldOf(meminfo, QString::fromLatin1(key)).toULongLong() * 1024;
}

// Turns uname's machine name into the numbers listed at Processor::architecture. The 32-bit ARM
// test takes a prefix because the name carries a version: "armv7l" gives 5. A name that matches
// nothing gives 0xFFFF.
std::uint32_t architectureOf(const QString& machine)
{
    if (machine == QLatin1String("x86_64"))
        return 9;
    if (QRegularExpression(QStringLiteral("^i[3-6]86$")).match(machine).hasMatch())
        return 0;
    if (machine == QLatin1String("ia64"))
        return 6;
    if (machine == QLatin1String("aarch64"))
        return 12;
    if (machine.startsWith(QLatin1String("arm")))
        return 5;
    return 0xFFFF;
}

std::uint32_t versionPart(const QStringList& parts, int index)
{
    // A release with fewer numbers than asked for is normal, so a missing part counts as zero:
    // "6.8" has build number 0.
    return index < parts.size() ? parts[index].toUInt() : 0;
}

// The fields of /proc/<id>/stat after the parenthesised command name.
QStringList statFields(const QString& id)
{
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(id));
    // The command name may itself hold blanks and parentheses, so only the last ')' ends it for
    // certain.
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    // Skips the parenthesis and the blank after it. "42 (a) b) S 1 42" gives "S", "1", "42", so
    // index 0 is the state and index 1 the parent's id.
    return QString::fromLatin1(stat.mid(close + 2)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int sessionOf(const QString& id)
{
    bool ok = false;
    // Where the file is missing, the empty text fails to parse and the answer is -1 as well.
    const qlonglong session = readProcFile(QStringLiteral("/proc/%1/sessionid").arg(id)).trimmed().toLongLong(&ok);
    // The kernel writes (unsigned) -1 for a process outside any login session.
    return ok && session >= 0 && session < 0xFFFFFFFFLL ? static_cast<int>(session) : -1;
}

// The file name of a process's executable. The kernel marks a replaced or removed executable
// " (deleted)"; one run from memory ("memfd:name") has no file, so the program it was started as
// (its first argument) stands.
QString executableName(const QString& id)
{
    const QString procFolder = QStringLiteral("/proc/") + id;
    // The link cannot be read for a kernel thread or, without the needed rights, for another
    // user's process; the name then stays empty.
    QString target = QFile::symLinkTarget(procFolder + QStringLiteral("/exe"));
    if (target.isEmpty())
        return {};
    const QLatin1String deleted(" (deleted)");
    // The mark must go before the file name is taken: "/memfd:tool (deleted)" first becomes
    // "/memfd:tool", then "memfd:tool", which the test below recognises.
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    const QString name = QFileInfo(target).fileName();
    if (!name.startsWith(QLatin1String("memfd:")))
        return name;
    const QByteArray command = readProcFile(procFolder + QStringLiteral("/cmdline"));
    // The arguments in cmdline are separated by null bytes, so the text before the first one is
    // the program as it was started, possibly with a folder.
    return QFileInfo(QString::fromLocal8Bit(command.left(command.indexOf('\0')))).fileName();
}

} // namespace

Processor processor()
{
    Processor result;
    // sysconf answers -1 on failure; converted unchecked, that would become a huge unsigned count,
    // so it is turned into zero.
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    result.count = online > 0 ? static_cast<std::uint32_t>(online) : 0;
    struct utsname names;
    if (::uname(&names) == 0) {
        result.machineName = QString::fromLatin1(names.machine);
        result.architecture = architectureOf(result.machineName);
    }
    const QByteArray cpuinfo = readProcFile(QStringLiteral("/proc/cpuinfo"));
    // These field names are the ones x86 kernels write; where cpuinfo lacks them, level and
    // revision are zero.
    result.level = fieldOf(cpuinfo, QStringLiteral("cpu family")).toUInt();
    // The model goes above the low eight bits and the stepping into them: model 158 with stepping
    // 10 gives 158 * 256 + 10 = 40458.
    result.revision = (fieldOf(cpuinfo, QStringLiteral("model")).toUInt() << 8)
        | fieldOf(cpuinfo, QStringLiteral("stepping")).toUInt();
    return result;
}

OperatingSystem operatingSystem()
{
    OperatingSystem result;
    struct utsname names;
    if (::uname(&names) != 0)
        return result;
    // Any run of other characters separates the numbers: "6.8.0-45-generic" splits into 6, 8, 0
    // and 45, of which the first three are used.
    const QStringList parts =
        QString::fromLatin1(names.release).split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    result.majorVersion = versionPart(parts, 0);
    result.minorVersion = versionPart(parts, 1);
    result.buildNumber = versionPart(parts, 2);
    result.platformId = 2; // the NT family, as the version code answers
    result.description = QStringLiteral("%1 %2 %3").arg(QString::fromLocal8Bit(names.sysname),
                                                        QString::fromLocal8Bit(names.release),
                                                        QString::fromLocal8Bit(names.version));
    return result;
}

Memory memory()
{
    Memory result;
    const QByteArray meminfo = readProcFile(QStringLiteral("/proc/meminfo"));
    result.totalPhysical = kibibytes(meminfo, "MemTotal");
    result.availablePhysical = kibibytes(meminfo, "MemAvailable");
    // What Windows calls the page file is the commit limit: memory and swap together.
    result.totalSwap = kibibytes(meminfo, "SwapTotal");
    result.availableSwap = kibibytes(meminfo, "SwapFree");
    // With 16 GiB of memory and 4 GiB of swap this gives 20 GiB. It is a sum of the two sizes, not
    // the kernel's own CommitLimit figure.
    result.totalPageFile = result.totalPhysical + result.totalSwap;
    result.availablePageFile = result.availablePhysical + result.availableSwap;
    struct rlimit limit;
    constexpr std::uint64_t userAddressSpace = std::uint64_t(1) << 47;
    // A limit set on the process's address space counts only when it is below 2^47 bytes (128
    // TiB); without a limit, or when it cannot be read, that ceiling stands.
    result.totalVirtual = ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        ? std::min<std::uint64_t>(limit.rlim_cur, userAddressSpace)
        : userAddressSpace;
    const std::uint64_t used = kibibytes(readProcFile(QStringLiteral("/proc/self/status")), "VmSize");
    // The subtraction is unsigned and would wrap to a huge number if the use exceeded the total,
    // as it can when the limit is lowered after the memory was mapped.
    result.availableVirtual = used < result.totalVirtual ? result.totalVirtual - used : 0;
    return result;
}

std::vector<Process> processes()
{
    std::vector<Process> result;
    const uid_t user = ::getuid();
    // /proc holds one folder per process, named by its id, among others such as "sys" or "self";
    // only the numeric names are kept.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const int id = entry.toInt(&numeric);
        if (!numeric)
            continue;
        const QStringList fields = statFields(entry);
        struct stat owner;
        // A process may end between the listing and these reads, so one whose files have gone is
        // left out. Two fields are the least needed, as the parent's id is the second.
        if (fields.size() < 2 || ::stat(QFile::encodeName(QStringLiteral("/proc/") + entry).constData(), &owner) != 0)
            continue;
        Process process;
        process.id = id;
        process.parentId = fields[1].toInt();
        // An empty name does not drop the process: searches by id still need it, and callers that
        // want names filter for themselves.
        process.name = executableName(entry);
        process.ownedByCurrentUser = owner.st_uid == user;
        result.push_back(process);
    }
    return result;
}

int currentProcessId()
{
    return static_cast<int>(::getpid());
}

int currentSessionId()
{
    // The kernel resolves "self" to the process that reads it.
    return sessionOf(QStringLiteral("self"));
}

std::vector<int> sessionIds()
{
    std::vector<int> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        entry.toInt(&numeric);
        const int session = numeric ? sessionOf(entry) : -1;
        // Many processes share a session, so each number is added once, in the order first met.
        // Processes outside any session gave -1 and are passed over.
        if (session >= 0 && std::find(result.begin(), result.end(), session) == result.end())
            result.push_back(session);
    }
    return result;
}

QString localeEncodingName()
{
    // This follows the locale last set with setlocale; until the program sets one, the plain "C"
    // locale's character set is named.
    return QString::fromLatin1(::nl_langinfo(CODESET));
}

QString libraryExtension()
{
    return QStringLiteral("so");
}

} // namespace PSystemQueries
