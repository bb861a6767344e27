/*
 * Does the file work of the application: a private temporary folder per process, whole-or-nothing
 * saving and copying, and guarded removal, search and measuring of folders. The temporary folder
 * is made on first need by tempRoot and claimed through a lock file, which other processes test
 * before they clear leftovers. Copies are built under another name and renamed at the end, and
 * failures are turned into a WriteFailure by looking at the target's state. The shared state is
 * the folder's path and its lock, set under the mutex.
 */
#include "Mantlelib/Files/BaseFileHandler.h"

#include "Foundation/QtBridge/GflFileWrites.h"
#include "Foundation/QtBridge/GflTranslators.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace QVCore {

namespace {

// Files are copied in pieces of at most 256 KiB, so memory use does not grow with the file's size.
constexpr qint64 kCopyChunk = 256 * 1024;
// Random names tried before a folder that must be new is given up.
constexpr int kFreshNameAttempts = 16;
const QString kTempRootPrefix = QStringLiteral("Mantlelib-");
// In each temporary folder, held by the process that uses it.
const QString kOwnerLockName = QStringLiteral(".owner.lock");
// Beside an entry of the temporary folder that may hold the user's work.
const QString kKeptMark = QStringLiteral(".kept");

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// Compares text only, so callers pass resolved paths. The added slash keeps "/data/ab" from
// counting as inside "/data/a", and the length test excludes the root itself.
bool isStrictlyInside(const QString& path, const QString& root)
{
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.length() > base.length() && path.startsWith(base, kPathCase);
}

bool isLinkOrJunction(const QFileInfo& info)
{
    return info.isSymLink() || info.isJunction();
}

// The path with every existing part resolved, so that links and ".." cannot hide where it lies.
QString resolvedPath(const QString& path)
{
    // Climbs to the nearest part that exists and remembers the names below it: for "/data/new/sub"
    // with only "/data" present, it resolves "/data" and appends "new/sub" again.
    QFileInfo existing(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList missing;
    // A dangling link does not exist but is still a link. Stopping at it leaves no canonical path,
    // so the result is empty and the caller refuses the path.
    while (!existing.exists() && !existing.isSymLink()) {
        const QString parent = existing.absolutePath();
        if (parent == existing.absoluteFilePath())
            return QString();
        missing.prepend(existing.fileName());
        existing = QFileInfo(parent);
    }
    const QString base = existing.canonicalFilePath();
    if (base.isEmpty())
        return QString();
    return missing.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + missing.join(QLatin1Char('/')));
}

bool removeTree(const QString& folder)
{
    QDir dir(folder);
    bool removed = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    // Links and junctions are removed themselves and never entered, so nothing outside the tree is
    // deleted. Each removal stands before "&& removed", so one failure does not stop the others.
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isJunction())
            removed = dir.rmdir(path) && removed;
        else if (entry.isSymLink() || !entry.isDir())
            removed = QFile::remove(path) && removed;
        else
            removed = removeTree(path) && removed;
    }
    return dir.rmdir(folder) && removed;
}

// Looks at the files of a folder before its subfolders, both by name, so the nearest match on a
// branch wins. Depth 0 means this folder alone, 1 adds its direct subfolders, and a negative depth
// is passed on unchanged and so sets no limit.
QString findIn(const QString& folder, const QString& name, int depth, Qt::CaseSensitivity nameCase)
{
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.fileName().compare(name, nameCase) == 0)
            return file.absoluteFilePath();
    }
    if (depth == 0)
        return QString();
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& subfolder : folders) {
        // Following links could lead out of the folder or round in a circle without end.
        if (isLinkOrJunction(subfolder))
            continue;
        const QString found = findIn(subfolder.absoluteFilePath(), name, depth < 0 ? depth : depth - 1, nameCase);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool removeEntry(const QFileInfo& entry)
{
    if (entry.isDir() && !isLinkOrJunction(entry))
        return removeTree(entry.absoluteFilePath());
    // A junction may refuse removal as a file, so it is then removed as an empty folder, which
    // leaves what it points to alone.
    return QDir().remove(entry.absoluteFilePath()) || (entry.isJunction() && QDir().rmdir(entry.absoluteFilePath()));
}

QFileInfoList entriesOf(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Empties the temporary folder of a process that has ended, but for the entries it marked as
// possibly the user's work (and their marks); the folder itself goes once nothing is kept.
void removeLeftoversIn(const QString& root)
{
    for (const QFileInfo& entry : entriesOf(root)) {
        const QString name = entry.fileName();
        if (name == kOwnerLockName)
            continue;
        // A mark is judged by its partner: "job.kept" stays while "job" exists, even as a dangling
        // link, and goes once "job" is gone. Any other entry stays only if its own mark exists.
        const bool isMark = name.endsWith(kKeptMark) && !entry.isDir();
        const QString partner = isMark ? entry.absoluteFilePath().chopped(kKeptMark.size()) : QString();
        const bool kept = isMark ? (QFileInfo::exists(partner) || QFileInfo(partner).isSymLink())
                                 : QFileInfo::exists(entry.absoluteFilePath() + kKeptMark);
        if (!kept)
            removeEntry(entry);
    }
}

// The system's temporary folders of this name that may be another process's: real folders of this
// user that no one else may enter.
bool mayBeOwnTempRoot(const QFileInfo& folder, const QFileInfo& ownRoot)
{
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // A single permission bit for the group or for others disqualifies the folder, as does another
    // owner. A link is refused too, because clearing it would empty the folder it points to.
    return folder.isDir() && !isLinkOrJunction(folder) && folder.ownerId() == ownRoot.ownerId()
        && !(folder.permissions() & others);
}

} // namespace

BaseFileHandler::BaseFileHandler() = default;

BaseFileHandler::~BaseFileHandler()
{
    // What is still inside may be open in another program (a job being edited), so only an empty
    // folder goes now; the rest goes at the next start but for what was marked as kept.
    if (m_tempRoot.isEmpty())
        return;
    const QFileInfoList entries = entriesOf(m_tempRoot);
    const bool empty = std::all_of(entries.cbegin(), entries.cend(),
                                   [](const QFileInfo& entry) { return entry.fileName() == kOwnerLockName; });
    // Releasing the lock deletes its file, which must happen before rmdir, since rmdir removes
    // only an empty folder.
    m_tempRootOwner.reset();
    if (empty)
        QDir().rmdir(m_tempRoot);
}

BaseFileHandler* BaseFileHandler::GetInstance()
{
    // Created on the first call and destroyed at program end, when the destructor tidies the
    // temporary folder.
    static BaseFileHandler handler;
    return &handler;
}

QString BaseFileHandler::sizeToString(qint64 bytes) const
{
    QLocale locale = gflInterfaceLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (bytes < 1024)
        return tr("%1 bytes").arg(locale.toString(bytes));
    const char* const units[] = {QT_TR_NOOP("%1 KB"), QT_TR_NOOP("%1 MB"), QT_TR_NOOP("%1 GB"), QT_TR_NOOP("%1 TB")};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // 1536 bytes give 1.5 and stay in KB; 1048576 bytes give 1024.0, are divided once more and
    // show as 1.0 MB. The limit of 3 keeps the index inside the table, so larger sizes remain in
    // TB.
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return tr(units[unit]).arg(locale.toString(value, 'f', 1));
}

bool BaseFileHandler::isDriveReady(const QString& path) const
{
    QFileInfo existing(path);
    // The path itself need not exist yet: the nearest existing folder above it tells the drive.
    // Reaching a root that does not exist means there is no such drive.
    while (!existing.exists()) {
        const QString parent = existing.absolutePath();
        if (parent == existing.absoluteFilePath())
            return false;
        existing = QFileInfo(parent);
    }
    const QStorageInfo storage(existing.absoluteFilePath());
    return storage.isValid() && storage.isReady();
}

QString BaseFileHandler::tempRoot()
{
    // Held while the folder is made, so that threads asking at the same time get one folder
    // between them. uniqueTempPath takes the same mutex only after this method has returned.
    QMutexLocker locker(&m_mutex);
    for (int attempt = 0; m_tempRoot.isEmpty() && attempt < kFreshNameAttempts; ++attempt) {
        QTemporaryDir root(QDir::tempPath() + QLatin1Char('/') + kTempRootPrefix + QStringLiteral("XXXXXX"));
        // An empty result is not remembered, so a later call tries again.
        if (!root.isValid())
            return QString();
        // The QTemporaryDir object ends with this pass of the loop and would otherwise take the
        // folder with it.
        root.setAutoRemove(false);
        // A start that is removing leftovers may have taken a folder so new that it had no lock yet;
        // then it is that start's to remove, and another one is made.
        auto owner = std::make_unique<QLockFile>(root.filePath(kOwnerLockName));
        // With 0, age alone does not make a lock stale, so a process that runs for days keeps its
        // folder.
        owner->setStaleLockTime(0);
        if (!owner->tryLock(0)) {
            QDir().rmdir(root.path());
            continue;
        }
        m_tempRoot = root.path();
        m_tempRootOwner = std::move(owner);
    }
    return m_tempRoot;
}

QString BaseFileHandler::shownTempFolder()
{
    const QString root = tempRoot();
    // The system's folder is only a fallback for showing; nothing is created for it here.
    return root.isEmpty() ? QDir::tempPath() : root;
}

WriteFailure BaseFileHandler::whyTempFolderRefuses(qint64 bytesWanted)
{
    const QString root = tempRoot();
    // Where the private folder would be made while it cannot be.
    const QString folder = root.isEmpty() ? QDir::tempPath() + QLatin1Char('/') + kTempRootPrefix : root;
    // The file name "download" only completes a path to examine; no such file is written.
    const WriteFailure failure = whyNotWritten(folder + QStringLiteral("/download"), bytesWanted, QString());
    // An unexplained cause is given back as a default WriteFailure, so a reason is named only when
    // one was found.
    return failure.reason == WriteFailure::Other ? WriteFailure() : failure;
}

bool BaseFileHandler::keepAfterEnd(const QString& path)
{
    // Both paths are made canonical, because a temporary folder reached through a link would
    // otherwise not match as a prefix. A path that does not exist has no canonical form and is
    // refused.
    const QString root = QFileInfo(tempRoot()).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || !isStrictlyInside(canonical, root))
        return false;
    // The mark belongs to the top-level entry: for "job/pages/1.xml" below the root it is
    // "job.kept", which keeps the whole of "job". removeLeftoversIn looks for marks at that level
    // only.
    const QString entry = canonical.mid(root.size() + 1).section(QLatin1Char('/'), 0, 0);
    QFile mark(root + QLatin1Char('/') + entry + kKeptMark);
    return mark.exists() || mark.open(QIODevice::WriteOnly);
}

void BaseFileHandler::removeLeftoverTempFolders()
{
    // The own folder comes first, since its owner is the measure for the others and it must itself
    // be skipped.
    const QString own = tempRoot();
    if (own.isEmpty())
        return;
    const QFileInfo ownRoot(own);
    const QFileInfoList folders = QDir(QDir::tempPath())
                                      .entryInfoList({kTempRootPrefix + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        if (folder.absoluteFilePath() == ownRoot.absoluteFilePath() || !mayBeOwnTempRoot(folder, ownRoot))
            continue;
        // Taken only when the process that held it has ended (or none ever did); a live one keeps it.
        QLockFile owner(folder.absoluteFilePath() + QLatin1Char('/') + kOwnerLockName);
        owner.setStaleLockTime(0);
        if (!owner.tryLock(0))
            continue;
        removeLeftoversIn(folder.absoluteFilePath());
        // The lock file has to go before the folder can. The rmdir then fails harmlessly, by
        // intent, while kept entries remain.
        owner.unlock();
        QDir().rmdir(folder.absoluteFilePath());
    }
}

QString BaseFileHandler::uniqueTempPath(const QString& prefix, const QString& extension)
{
    const QString root = tempRoot();
    if (root.isEmpty())
        return QString();
    QMutexLocker locker(&m_mutex);
    // The folder is private, so a fresh random part is enough to name nothing that exists.
    for (;;) {
        const QString path = root + QLatin1Char('/') + prefix
            + QString::number(QRandomGenerator::global()->generate64(), 36) + extension;
        // exists() follows links and is false for a dangling one, so the link is tested
        // separately. The name is not reserved: nothing is created here, and the caller must do so
        // itself.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

QString BaseFileHandler::makeTempFileName(const QString& prefix, const QString& extension)
{
    return uniqueTempPath(prefix, extension);
}

bool BaseFileHandler::createTempFolder(QString& folder, const QString& name, const QString& suffix)
{
    for (int attempt = 0; attempt < kFreshNameAttempts; ++attempt) {
        const QString path = uniqueTempPath(name, suffix);
        if (path.isEmpty())
            return false;
        // mkdir fails when another thread took the name in between; then try another.
        if (QDir().mkdir(path)) {
            // The caller's variable is set only on success, so after a failure it still holds its
            // former value.
            folder = path;
            return true;
        }
    }
    return false;
}

bool BaseFileHandler::saveFile(const QByteArray& contents, const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The contents go to a temporary file that replaces the target only in commit. A short write
    // skips the commit, and the former file stays as it was.
    return file.write(contents) == contents.size() && file.commit();
}

bool BaseFileHandler::saveDomDocument(const QDomDocument& document, const QString& path) const
{
    return saveFile(document.toByteArray(), path);
}

bool BaseFileHandler::copy(const QString& source, const QString& target, bool overwrite, bool preserveTimes,
                           WriteFailure* failure) const
{
    WriteFailure ignored;
    WriteFailure& why = failure ? *failure : ignored;
    why = WriteFailure();
    // Whatever is not a folder goes to copyFile, so a missing source is reported there as
    // unreadable.
    if (!QFileInfo(source).isDir())
        return copyFile(source, target, (overwrite ? Overwrite : 0) | (preserveTimes ? PreserveTimes : 0), &why);
    // The overwrite choice does not reach folders: an existing target is refused, and nothing is
    // merged into it.
    return copyFolder(source, target, preserveTimes, why);
}

bool BaseFileHandler::copyFolder(const QString& source, const QString& target, bool preserveTimes,
                                 WriteFailure& failure) const
{
    const QString sourcePath = QFileInfo(source).canonicalFilePath();
    const QString targetPath = resolvedPath(target);
    // Copying "/a" to "/a/b" would make the copy part of its own source, so the walk could meet
    // what it has just written. Both paths are resolved first, so a link cannot disguise this.
    if (targetPath.isEmpty() || targetPath.compare(sourcePath, kPathCase) == 0 || isStrictlyInside(targetPath, sourcePath)) {
        failure = WriteFailure(WriteFailure::Other);
        return false;
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        failure = WriteFailure(WriteFailure::NameExists);
        return false;
    }
    // Only the last folder of the target path is created; its parent must already be there.
    const QString folder = QFileInfo(targetPath).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        failure = WriteFailure(WriteFailure::FolderMissing);
        return false;
    }
    // Built beside the target under a hidden name of its own, so that the target's name shows only
    // a whole copy; mkdir fails on a name taken meanwhile.
    QString partial;
    // The partial folder lies in the target's own parent, so that the final step is a rename
    // within one folder. For a target "photos" the name is ".photos.", a random part and ".part".
    for (int attempt = 0; partial.isEmpty() && attempt < kFreshNameAttempts; ++attempt) {
        const QString candidate = folder + QStringLiteral("/.") + QFileInfo(targetPath).fileName() + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".part");
        if (QDir().mkdir(candidate))
            partial = candidate;
    }
    if (partial.isEmpty()) {
        failure = whyNotWritten(folder + QStringLiteral("/.part"), 1, QString());
        return false;
    }
    if (copyTree(sourcePath, partial, preserveTimes, failure)) {
        if (QDir().rename(partial, targetPath))
            return true;
        // Looked up again, because the name may have been taken while the tree was being copied.
        const QFileInfo now(targetPath);
        failure = now.exists() || now.isSymLink() ? WriteFailure(WriteFailure::NameExists)
                                                  : whyNotWritten(targetPath, 1, QString());
    }
    // Reached when either the copying or the rename failed. The result of the removal is ignored,
    // so the reported failure stays the first cause.
    removeTree(partial);
    return false;
}

bool BaseFileHandler::copyTree(const QString& source, const QString& target, bool preserveTimes,
                               WriteFailure& failure) const
{
    // A folder that cannot be listed would pass for an empty one.
    if (!QDir(source).isReadable()) {
        failure = WriteFailure(WriteFailure::SourceUnreadable);
        return false;
    }
    for (const QFileInfo& entry : entriesOf(source)) {
        // Links are left out without an error, so a successful copy may hold fewer entries than
        // its source.
        if (isLinkOrJunction(entry))
            continue;
        const QString into = target + QLatin1Char('/') + entry.fileName();
        if (!entry.isDir()) {
            if (!copyFile(entry.absoluteFilePath(), into, preserveTimes ? PreserveTimes : 0, &failure))
                return false;
            continue;
        }
        if (!QDir().mkdir(into)) {
            failure = whyNotWritten(into, 1, QString());
            return false;
        }
        // The first failure ends the whole walk; copyFolder then removes what was built so far.
        // The choice about times reaches files only, not the folders made here.
        if (!copyTree(entry.absoluteFilePath(), into, preserveTimes, failure))
            return false;
    }
    return true;
}

bool BaseFileHandler::copyFile(const QString& source, const QString& target, int options, WriteFailure* failure) const
{
    WriteFailure ignored;
    WriteFailure& why = failure ? *failure : ignored;
    why = WriteFailure();
    const QFileInfo targetInfo(target);
    // A folder in the target's place is refused even with Overwrite, which replaces files and
    // links only.
    if (targetInfo.isDir() || ((targetInfo.exists() || targetInfo.isSymLink()) && !(options & Overwrite))) {
        why = WriteFailure(WriteFailure::NameExists);
        return false;
    }
    QFile input(source);
    if (!QFileInfo(source).isFile() || !input.open(QIODevice::ReadOnly)) {
        why = WriteFailure(WriteFailure::SourceUnreadable);
        return false;
    }
    if (!QFileInfo(targetInfo.absolutePath()).isDir()) {
        why = WriteFailure(WriteFailure::FolderMissing);
        return false;
    }
    // Unbuffered, so that a write that does not fit fails at once, with its own error.
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = whyNotWritten(target, 1, output.errorString());
        return false;
    }
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kCopyChunk);
        // An empty read counts as a failure only together with an error.
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
            why = WriteFailure(WriteFailure::SourceUnreadable);
            return false;
        }
        const qint64 written = gflWriteAll(output, chunk.constData(), chunk.size());
        if (written != chunk.size()) {
            // The missing part is what is asked for: if 200000 of 262144 bytes were written, the
            // space check looks for the other 62144.
            why = whyNotWritten(target, chunk.size() - written, output.errorString());
            return false;
        }
    }
    // Bytes that went short of what the source said it holds are a read that failed unnoticed.
    if (output.size() != QFileInfo(source).size()) {
        why = WriteFailure(WriteFailure::SourceUnreadable);
        return false;
    }
    if (!output.commit()) {
        why = whyNotWritten(target, 1, output.errorString());
        return false;
    }
    if (options & PreserveTimes) {
        // The time is set after the commit, when the copy has its final name. ExistingOnly keeps
        // this step from creating an empty file if the copy has vanished meanwhile.
        QFile copied(target);
        if (!copied.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
            || !copied.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime)) {
            why = whyNotWritten(target, 1, copied.errorString());
            return false;
        }
    }
    return true;
}

WriteFailure BaseFileHandler::whyNotWritten(const QString& path, qint64 bytesWanted, const QString& systemText) const
{
    // The cause is worked out afterwards from the state of the path and the bytes wanted. The
    // system's own text is passed on only when that gives no answer.
    switch (gflWriteFailureCause(path, bytesWanted).kind) {
    case GflWriteFailureCause::NotAFolder:
    case GflWriteFailureCause::FolderMissing:
        return WriteFailure(WriteFailure::FolderMissing);
    case GflWriteFailureCause::FolderNotWritable:
        return WriteFailure(WriteFailure::NoPermission);
    case GflWriteFailureCause::NoSpace:
        return WriteFailure(WriteFailure::NoSpace);
    case GflWriteFailureCause::Unknown:
        break;
    }
    return WriteFailure(WriteFailure::Other, systemText);
}

bool BaseFileHandler::removeFolder(const QString& folder, const QString& root) const
{
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    const QFileInfo info(folder);
    // The link test must come before the path is resolved, because the canonical path would
    // already be that of the link's destination.
    if (rootPath.isEmpty() || isLinkOrJunction(info) || !info.isDir())
        return false;
    const QString path = info.canonicalFilePath();
    // The root itself does not count as inside, so it can never be removed through this method.
    if (!isStrictlyInside(path, rootPath))
        return false;
    if (!removeTree(path))
        return false;
    // keepAfterEnd puts marks directly under the temporary root, so only a direct child can have
    // one. Removing "job" takes "job.kept" with it; for "job/pages" no mark is looked for.
    if (QFileInfo(path).absolutePath() == rootPath)
        QFile::remove(path + kKeptMark);
    return true;
}

QString BaseFileHandler::findFile(const QString& folder, const QString& name, int depth, int options) const
{
    if (name.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return findIn(folder, name, depth, (options & FindCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

qint64 BaseFileHandler::sizeOf(const QString& path) const
{
    const QFileInfo info(path);
    // A link counts as 0, whatever it points to, and so does a missing path; the caller cannot
    // tell these from an empty file.
    if (info.isSymLink() || !info.exists())
        return 0;
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    // Without the flag to follow links, the iterator does not enter linked folders, so no file is
    // counted through them. The sum is of file lengths, not of the disk space they take.
    QDirIterator entries(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        total += entries.fileInfo().size();
    }
    return total;
}

} // namespace QVCore
