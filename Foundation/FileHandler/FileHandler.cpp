/*
 * Provides the helpers that file operations share: permission repair, volume and path queries,
 * free names, temporary entries, size texts and whole-file reads. Failures are passed to
 * reportError, which hands them to the Qt bridge together with the operation's name. The
 * destination, rename and listing hooks have neutral bodies here, and resolveContext fills in the
 * default context where a caller gave none.
 */
#include "Foundation/FileHandler/FileHandler.h"

#include "Foundation/FileHandler/FileHandlerNames.h"
#include "Foundation/Platform/PFileSystem.h"
#include "Foundation/QtBridge/GflFileOperationReports.h"

#include <QFile>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <limits>

namespace Korvane {

using namespace FileHandlerNames;

namespace {

// A size moves to the next unit once it would round to 2000 in the current one.
constexpr double SizeUnitBound = 1999.5;

QString folderOrTemp(const QString& folder)
{
    return folder.isEmpty() ? PFileSystem::privateTempFolder() : folder;
}

// The base followed by '_' and five random lower-case hex digits.
QString randomCandidate(const QString& base)
{
    // The bound is 2 to the power of 20, so the value fits five hex digits; 171 gives "_000ab".
    const quint32 value = QRandomGenerator::global()->bounded(0x100000u);
    return base + QStringLiteral("_%1").arg(value, 5, 16, QLatin1Char('0'));
}

} // namespace

FileHandler::~FileHandler() = default;

void FileHandler::setRetryIntervals(int removeWaitMs, int renameWaitMs)
{
    m_removeWaitMs = removeWaitMs;
    m_renameWaitMs = renameWaitMs;
}

// Missing permissions are added to the current ones and none are taken away. False is answered
// only after the error has been reported.
bool FileHandler::repairPermissions(const QString& path, QFileDevice::Permissions wanted, bool isExemptLink,
                                    const QString& message, const QString& operation)
{
    if (isExemptLink)
        return true;
    // The common case, access already granted, takes one query.
    if (PFileSystem::hasAccess(path, wanted.testFlag(QFileDevice::ReadUser), wanted.testFlag(QFileDevice::WriteUser)))
        return true;
    QFile file(path);
    const QFileDevice::Permissions current = file.permissions();
    if ((current & wanted) == wanted)
        return true;
    if (file.setPermissions(current | wanted))
        return true;
    reportError(message + path + QStringLiteral(". ") + file.errorString(), operation);
    return false;
}

QString FileHandler::toLongPath(const QString& path)
{
    return PFileSystem::longPath(path);
}

// Two leading slashes or backslashes and a further character make a UNC path, as in
// "//server/share". A dot in third place marks a device path such as "\\.\name", which is not one.
bool FileHandler::isUncPath(const QString& path)
{
    return (path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\")))
        && path.size() > 2 && path.at(2) != QLatin1Char('.');
}

bool FileHandler::isSameVolume(const QString& a, const QString& b)
{
    return PFileSystem::isSameVolume(a, b);
}

bool FileHandler::isVolumeReady(const QString& root)
{
    const QStorageInfo storage(root);
    // A volume Qt knows nothing about counts as ready; only one known to be not ready answers
    // false.
    return !storage.isValid() || storage.isReady();
}

quint64 FileHandler::freeSpace(const QString& path)
{
    const QStorageInfo storage(path);
    // Unknown free space becomes the largest value, so a comparison with a needed size does not
    // refuse the operation.
    if (!storage.isValid() || storage.bytesAvailable() < 0)
        return std::numeric_limits<quint64>::max();
    return static_cast<quint64>(storage.bytesAvailable());
}

QString FileHandler::effectiveSuffix(const QString& path)
{
    // For a link the target's suffix counts, not that of the link's own name.
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFileInfo(info.symLinkTarget()).suffix();
    return info.suffix();
}

QString FileHandler::trimSeparators(const QString& path, bool leading, bool trailing, bool toForward)
{
    QString result = path;
    // Converting first means that only '/' is left to trim; otherwise '/' is trimmed before '\'.
    if (toForward)
        result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QList<QChar> separators{QLatin1Char('/')};
    if (!toForward)
        separators.append(QLatin1Char('\\'));
    for (const QChar separator : separators) {
        if (leading) {
            while (result.startsWith(separator))
                result.remove(0, 1);
        }
        if (trailing) {
            while (result.endsWith(separator))
                result.chop(1);
        }
    }
    return result;
}

bool FileHandler::deleteToRecycleBin(const QString& path)
{
    return QFile::moveToTrash(path);
}

// Only finds a name that is free at this moment and creates nothing. The mutex keeps searches on
// this object from running at the same time.
QString FileHandler::makeTempFileName(const QString& base, const QString& folder)
{
    QMutexLocker lock(&m_tempNameMutex);
    const QDir dir(folderOrTemp(folder));
    QString candidate;
    do {
        candidate = randomCandidate(base);
    } while (entryExists(dir.filePath(candidate)));
    return dir.filePath(candidate);
}

QString FileHandler::makeTempFolder(const QString& base, const QString& folder)
{
    // Only the last part of base is used, so the new folder lies directly in the chosen one.
    const QString name = QFileInfo(base).fileName();
    QMutexLocker lock(&m_tempFolderMutex);
    QDir dir(folderOrTemp(folder));
    // mkdir is the test for a free name: it never takes over an entry that appeared meanwhile.
    for (;;) {
        const QString candidate = randomCandidate(name);
        if (dir.mkdir(candidate))
            return dir.absoluteFilePath(candidate);
        // If nothing has the candidate's name, mkdir failed for another reason, such as a missing
        // parent folder, and new names would fail forever. An empty string reports that.
        if (!entryExists(dir.filePath(candidate)))
            return QString();
    }
}

// Answers a bare name without its folder. The number goes before the last suffix and starts at 2:
// "a.tar.gz" gives "a.tar2.gz", then "a.tar3.gz".
QString FileHandler::nextFreeName(const QString& path)
{
    const QFileInfo info(path);
    const QDir dir = info.dir();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    for (int n = 2;; ++n) {
        QString name = base + QString::number(n);
        if (!suffix.isEmpty())
            name += QLatin1Char('.') + suffix;
        if (!entryExists(dir.filePath(name)))
            return name;
    }
}

QString FileHandler::formatSize(qint64 size)
{
    double value = static_cast<double>(size);
    if (value < SizeUnitBound)
        return QStringLiteral("%1 bytes").arg(value, 0, 'g');
    static const char* const Units[] = {"KB", "MB", "GB", "TB"};
    for (const char* unit : Units) {
        value /= 1024;
        if (value < SizeUnitBound) {
            // Three digits would turn 999.5 and more into exponent form, so larger values get
            // four: 2000 bytes give "1.95 KB" and 1572864 give "1536 KB".
            const int precision = value < 999.5 ? 3 : 4;
            return QStringLiteral("%1 %2").arg(value, 0, 'g', precision).arg(QLatin1String(unit));
        }
    }
    // Beyond the last unit the value is written as a whole number of TB, however large.
    return QStringLiteral("%1 TB").arg(value, 0, 'f', 0);
}

// An empty file also answers an empty array, so ok is what tells it from a file that could not be
// opened.
QByteArray FileHandler::readFile(const QString& path, bool& ok)
{
    ok = true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    ok = false;
    reportError(file.errorString(), operationName("readFile"));
    return QByteArray();
}

FileHandler::Context FileHandler::setDefaultContext(Context context)
{
    m_defaultContext = context;
    return m_defaultContext;
}

// Writes the default into the caller's own variable, which stays unset if no default was set
// either.
FileHandler::Context& FileHandler::resolveContext(Context& context)
{
    if (!context)
        context = m_defaultContext;
    return context;
}

// This body and the next accept every destination and leave the name as it is.
bool FileHandler::acceptFileDestination(const QString&, const QFileInfo&, const QDir&, QString&, Context)
{
    return true;
}

bool FileHandler::acceptFolderDestination(const QString&, const QDir&, const QString&, QString&, Context)
{
    return true;
}

void FileHandler::beginRename(const QString&) {}

void FileHandler::endRename(const QString&) {}

QString FileHandler::mapListedPath(const QString& path)
{
    return path;
}

void FileHandler::reportError(const QString& message, const QString& operation)
{
    gflReportFileError(message, operation);
}

void FileHandler::reportWarning(const QString& message, const QString& operation)
{
    gflReportFileWarning(message, operation);
}

void FileHandler::reportInfo(const QString& message, const QString& operation)
{
    gflReportFileInfo(message, operation);
}

} // namespace Korvane
