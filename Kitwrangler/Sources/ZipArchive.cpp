/*
 * Walks the entries of a zip archive through minizip and extracts them to memory or to a folder.
 * StartIterate opens the archive on first use and Next moves on; both load the entry's name and
 * attributes into m_currentName and m_currentInfo, which the extraction methods then work on. Both
 * kinds of extraction read through readCurrentEntry, which holds an entry to its declared size. A
 * file is written under a temporary name beside its target and takes the target's place only when
 * it is complete, with the journal told of each step beforehand.
 */
#include "Kitwrangler/Sources/ZipArchive.h"

#include "Kitwrangler/Sources/InstallJournal.h"
#include "Kitwrangler/Sources/LogInterface.h"
#include "Kitwrangler/Sources/WriteFailure.h"
#include "Kitwrangler/Sources/ZipEntryName.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <climits>

#include <vector>

namespace Korvane {

namespace {

const uLong kLongestNameOrExtra = 0x10000;
const int kMemoryChunk = 4096;
// Files are copied in larger pieces than the 4 KiB of a memory read: fewer calls per entry.
const int kFileChunk = 256 * 1024;
const int kTemporaryNameAttempts = 100;

const char kMemoryContext[] = "ZipArchive::ExtractCurrentToMemory";

// Unix mode bits of the external attributes and the permission each adds. Group and other write are
// left out: an archive never makes a file writable by others.
const struct
{
    uLong modeBit;
    QFile::Permission permission;
} kModePermissions[] = {
    {0400, QFile::ReadOwner},
    {0200, QFile::WriteOwner},
    {0100, QFile::ExeOwner},
    {0040, QFile::ReadGroup},
    {0010, QFile::ExeGroup},
    {0004, QFile::ReadOther},
    {0001, QFile::ExeOther},
};

const uLong kDosFolderAttribute = 0x10;
const uLong kUnixFileTypeMask = 0170000;
const uLong kUnixSymbolicLink = 0120000;

// A fresh file beside target, opened for writing; it gets the default permissions of a new file. It is
// announced to journal (as replacing the file there, or as a new one) before it is made.
bool openTemporarySibling(const QString& target, bool replacing, QFile& file, InstallJournal& journal)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // In the target's own folder, so that the later move is a plain rename. For "b.dat" and
        // the random number 0xbeef the name is ".b.dat.part-0000beef".
        file.setFileName(info.path() + QStringLiteral("/.") + info.fileName()
            + QStringLiteral(".part-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // A name that is taken is never announced: the next start would delete that file.
        if (file.exists())
            continue;
        if (!journal.Announce(target, file.fileName(), replacing))
            return false;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        // If the name exists now, someone took it after the check above and another is tried;
        // otherwise the open failed for a reason that a new name would not cure.
        if (!file.exists())
            return false;
    }
    return false;
}

} // namespace

ZipArchive::ZipArchive(const QString& archivePath)
    : m_archivePath(QDir::toNativeSeparators(archivePath))
    , m_lastError(tr("No last error, the user should not get this message."))
{
}

ZipArchive::~ZipArchive()
{
    if (m_handle)
        unzClose(m_handle);
}

bool ZipArchive::OpenArchive()
{
    // The handle stays open until the destructor, so later walks reuse it.
    if (m_handle)
        return true;
    m_handle = unzOpen64(QFile::encodeName(m_archivePath).constData());
    if (m_handle)
        return true;
    LogDebug(QStringLiteral("Can't open zip archive: ") + m_archivePath, QStringLiteral("ZipArchive:: OpenArchive"));
    return false;
}

int ZipArchive::StartIterate()
{
    m_currentIndex = 0;
    m_entryCount = 0;
    m_endedEarly = false;
    if (!OpenArchive())
        return 0;
    unz_global_info globalInfo;
    if (unzGetGlobalInfo(m_handle, &globalInfo) != UNZ_OK) {
        LogDebug(QStringLiteral("Error with zipfile in unzGetGlobalInfo"), QStringLiteral("ZipArchive::StartIterate"));
        return 0;
    }
    // The count field of a zip's directory is 16 bits wide (zip64 counts beyond int are not packs).
    m_entryCount = globalInfo.number_entry > uLong(INT_MAX) ? INT_MAX : int(globalInfo.number_entry);
    if (m_entryCount <= 0)
        return m_entryCount;
    if (unzGoToFirstFile(m_handle) != UNZ_OK) {
        LogDebug(QStringLiteral("Error with zipfile in unzGoToFirstFile"), QStringLiteral("ZipArchive::StartIterate"));
        m_endedEarly = true;
        // Placed at the end, so a loop over the entries does not run; the declared count is still
        // returned, and m_endedEarly tells the difference.
        m_currentIndex = m_entryCount;
        return m_entryCount;
    }
    // The result is not needed here: an unreadable first entry keeps a null name and fails when it
    // is extracted.
    readCurrentInfo();
    return m_entryCount;
}

// Adds up the sizes the directory declares, without inflating anything. False for an archive that
// is empty or cannot be opened, and for one whose directory breaks off before the declared count;
// the total then covers only the entries that were reached.
bool ZipArchive::WalkAllEntries(qint64* declaredTotal)
{
    qint64 total = 0;
    const int count = StartIterate();
    for (; !AtEnd(); Next())
        total += CurrentDeclaredSize();
    if (declaredTotal)
        *declaredTotal = total;
    return count > 0 && !m_endedEarly;
}

// False both at the end and for an entry whose information cannot be read, so a loop must test for
// the end and not this result. In the second case the index has moved on and the walk can
// continue.
bool ZipArchive::Next()
{
    ++m_currentIndex;
    if (m_currentIndex >= m_entryCount)
        return false;
    if (unzGoToNextFile(m_handle) != UNZ_OK) {
        // Staying on the last entry would match it again for every index up to the declared count.
        LogDebug(QStringLiteral("Error with zipfile in unzGoToNextFile"), QStringLiteral("ZipArchive::Next"));
        m_endedEarly = true;
        // With 10 entries declared and a failure after the third, the index goes from 2 straight
        // to 10.
        m_currentIndex = m_entryCount;
        return false;
    }
    return readCurrentInfo();
}

bool ZipArchive::readCurrentInfo()
{
    // Cleared first, so that a failure below leaves a null name and not the name and attributes of
    // the entry before.
    m_currentName = QString();
    m_currentInfo = {};
    unz_file_info info;
    // The first call only fetches the two lengths; they are capped before buffers of that size are
    // made, and the second call fills the buffers.
    if (unzGetCurrentFileInfo(m_handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.size_filename > kLongestNameOrExtra || info.size_file_extra > kLongestNameOrExtra)
        return false;
    // One byte more than the name needs, for the terminating null that minizip adds when there is
    // room; the truncation below takes it off again.
    QByteArray name(qsizetype(info.size_filename) + 1, '\0');
    QByteArray extra(qsizetype(info.size_file_extra) + 1, '\0');
    if (unzGetCurrentFileInfo(m_handle, &info, name.data(), uLong(name.size()), extra.data(), uLong(extra.size()),
            nullptr, 0)
        != UNZ_OK)
        return false;
    name.truncate(qsizetype(info.size_filename));
    extra.truncate(qsizetype(info.size_file_extra));
    m_currentInfo = info;
    m_currentName = DecodeZipEntryName(name, extra);
    return true;
}

bool ZipArchive::openCurrentEntry(const QString& password)
{
    // An empty password means that none is used. Any other is passed as Latin-1, so characters
    // outside that set do not survive the conversion.
    if (password.isEmpty())
        return unzOpenCurrentFile(m_handle) == UNZ_OK;
    return unzOpenCurrentFilePassword(m_handle, password.toLatin1().constData()) == UNZ_OK;
}

// Gives the contents only if the entry was read to exactly its declared size and its CRC matched.
// Once opened, the entry is closed exactly once on each way out, since minizip reads one entry at
// a time per handle.
std::optional<QByteArray> ZipArchive::ExtractCurrentToMemory(const QString& password)
{
    if (!m_handle || !openCurrentEntry(password)) {
        LogDebug(QStringLiteral("Error with zipfile in unzOpenCurrentFilePassword"), QLatin1String(kMemoryContext));
        return std::nullopt;
    }
    // The declared size bounds what is read, so this bounds the memory.
    if (CurrentDeclaredSize() > kMemoryExtractionLimit) {
        LogDebug(QStringLiteral("Entry too large to read into memory: ") + m_currentName, QLatin1String(kMemoryContext));
        unzCloseCurrentFile(m_handle);
        return std::nullopt;
    }
    QByteArray bytes;
    qint64 inflated = 0;
    const EntryRead read = readCurrentEntry(
        kMemoryChunk,
        [&bytes](const char* chunk, int size) {
            // Taking a chunk cannot fail here, so TakeFailed does not arise from this call.
            bytes.append(chunk, size);
            return true;
        },
        inflated);
    switch (read) {
    case EntryRead::Whole:
        // Read to its declared size, so the close compares the CRC.
        if (unzCloseCurrentFile(m_handle) == UNZ_OK)
            return bytes;
        LogDebug(QStringLiteral("Error with zipfile in unzCloseCurrentFile"), QLatin1String(kMemoryContext));
        return std::nullopt;
    case EntryRead::ReadFailed:
    case EntryRead::TakeFailed:
        LogDebug(QStringLiteral("Error with zipfile in unzReadCurrentFile"), QLatin1String(kMemoryContext));
        break;
    case EntryRead::BeyondDeclared:
        LogDebug(QStringLiteral("Entry inflates beyond its declared size: ") + m_currentName,
            QLatin1String(kMemoryContext));
        break;
    case EntryRead::ShortOfDeclared:
        LogDebug(QStringLiteral("Entry ends before its declared size: ") + m_currentName, QLatin1String(kMemoryContext));
        break;
    }
    unzCloseCurrentFile(m_handle);
    return std::nullopt;
}

// Extracts the first entry whose whole name matches: the pattern "readme" does not find
// "readme.txt". If that entry cannot be extracted, later matches are not tried. The walk is
// started afresh, so the caller's position in the archive is lost.
std::optional<QByteArray> ZipArchive::ExtractToMemory(const QRegularExpression& pattern, const QString& password)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern.pattern()), pattern.patternOptions());
    StartIterate();
    while (m_currentIndex < m_entryCount) {
        if (!m_currentName.isNull() && whole.match(m_currentName).hasMatch())
            return ExtractCurrentToMemory(password);
        Next();
    }
    return std::nullopt;
}

bool ZipArchive::isFolderEntry(const QString& relativePath) const
{
    // Either sign is enough: the trailing slash of the zip format, or the folder bit that DOS and
    // Windows tools set.
    return relativePath.endsWith(QLatin1Char('/')) || (m_currentInfo.external_fa & kDosFolderAttribute) != 0;
}

bool ZipArchive::isLinkEntry() const
{
    // The upper 16 bits hold the Unix mode: 0120777 masked with 0170000 gives 0120000, a link.
    return ((m_currentInfo.external_fa >> 16) & kUnixFileTypeMask) == kUnixSymbolicLink;
}

// The reason why the current entry must not be extracted, or an empty string. Callers test for a
// null name first, as an unreadable entry has nothing to judge.
QString ZipArchive::CurrentEntryRefusal(const QString& targetFolder) const
{
    const QString relativePath = ZipEntryRelativePath(m_currentName);
    if (!IsContainedRelativePath(relativePath))
        return tr("Refused the entry %1: its path leads outside the target folder.").arg(m_currentName);
    if (isLinkEntry())
        return tr("Refused the entry %1: it is a symbolic link.").arg(m_currentName);
    // The entry itself may be harmless while a link already on the disk would lead it elsewhere.
    // This comes after the containment test, so only a path that stays below the target folder is
    // followed.
    const QString link = FirstLinkBelow(targetFolder, relativePath);
    if (!link.isEmpty())
        return tr("Refused the entry %1: %2 is a symbolic link.").arg(m_currentName, link);
    return QString();
}

bool ZipArchive::ExtractCurrentToFolder(const QString& targetFolder, const QString& password,
    InstallJournal* journal)
{
    if (m_currentName.isNull() || !m_handle) {
        // The name is unknown here, so the entry is given by its position counted from 1.
        m_lastError = tr("Can't read file %1 from %2. %2 is probably corrupt.")
                          .arg(QStringLiteral("#%1").arg(m_currentIndex + 1), m_archivePath);
        return false;
    }
    // Asked again for each entry even if the caller has checked the whole archive, because the
    // folders on the disk can have changed since.
    const QString refusal = CurrentEntryRefusal(targetFolder);
    if (!refusal.isEmpty()) {
        m_lastError = refusal;
        return false;
    }
    const QString relativePath = ZipEntryRelativePath(m_currentName);
    std::optional<InstallJournal> dropped; // without a journal a replaced file goes once the entry is in place
    InstallJournal& changes = journal ? *journal : dropped.emplace();
    if (isFolderEntry(relativePath))
        return extractFolder(targetFolder, relativePath, changes);
    return extractFile(targetFolder, relativePath, password, changes);
}

bool ZipArchive::extractFolder(const QString& targetFolder, const QString& relativePath, InstallJournal& journal)
{
    QString folderPath = relativePath;
    // All trailing slashes go, so "a/b//" becomes "a/b"; an entry known as a folder only by its
    // attribute may have none.
    while (folderPath.endsWith(QLatin1Char('/')))
        folderPath.chop(1);
    const QString absolute = QFileInfo(targetFolder + QLatin1Char('/') + folderPath).absoluteFilePath();
    if (!journal.MakeFolders(absolute)) {
        m_lastError = tr("Can't create folder %1: %2.").arg(absolute, WriteFailureReason(absolute, 1, QString()));
        return false;
    }
    QFile folder(absolute);
    addPermissionsFromEntry(folder, folder.permissions());
    return true;
}

// Writes the entry to a temporary sibling, checks it, and only then exchanges it for the target.
// Until the exchange an existing file is untouched, so a damaged entry or a full disk costs
// nothing but the temporary file.
bool ZipArchive::extractFile(const QString& targetFolder, const QString& relativePath, const QString& password,
    InstallJournal& journal)
{
    const QFileInfo target(targetFolder + QLatin1Char('/') + relativePath);
    const QString targetPath = target.absoluteFilePath();
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir() && !journal.MakeFolders(folder)) {
        m_lastError = tr("Can't create folder %1: %2.").arg(folder, WriteFailureReason(folder, 1, QString()));
        return false;
    }
    // Opened before the temporary file is made, so an entry that cannot be opened leaves none
    // behind. From here on each return has to close it.
    if (!openCurrentEntry(password)) {
        m_lastError = tr("Can't read file %1 from %2. %2 is probably corrupt.").arg(relativePath, m_archivePath);
        return false;
    }
    // A read-only file (no owner write bit) stays as it is, as on Windows, whoever runs the program.
    const bool existing = target.exists();
    QFile written;
    if (existing && target.isDir())
        m_lastError = tr("Can't write %1: a folder of that name is in its place.").arg(targetPath);
    else if (existing && !(target.permissions() & QFile::WriteOwner))
        m_lastError = tr("Can't write %1: the file is read-only.").arg(targetPath);
    else if (!openTemporarySibling(targetPath, existing, written, journal))
        m_lastError = writeFailure(targetPath, CurrentDeclaredSize(), written.errorString());
    // One test for the three failures above, which all leave the file unopened and m_lastError
    // set.
    if (!written.isOpen()) {
        unzCloseCurrentFile(m_handle);
        return false;
    }
    bool copied = copyEntryTo(written, targetPath);
    if (copied) {
        // Closing flushes what is still buffered, so a full disk may show only now; the error has
        // to be looked at before the file counts as copied.
        written.close();
        if (written.error() != QFileDevice::NoError) {
            m_lastError = writeFailure(targetPath, 1, written.errorString());
            copied = false;
        }
    }
    // Copied, it was read to its declared size, so the close compares the CRC.
    if (copied && unzCloseCurrentFile(m_handle) != UNZ_OK) {
        m_lastError = tr("Can't close current file %1.").arg(relativePath);
        written.remove();
        return false;
    }
    if (!copied) {
        written.remove();
        unzCloseCurrentFile(m_handle);
        return false;
    }
    // Done while the file still has its temporary name, so it appears at the target with its final
    // permissions. An existing file's permissions are the starting point, since the new file has
    // only the defaults.
    addPermissionsFromEntry(written, existing ? target.permissions() : written.permissions());
    // QFile::rename does not replace an existing file, so the old one has to leave the name first.
    if (existing && !journal.MoveAside(targetPath)) {
        m_lastError = writeFailure(targetPath, 1, QString());
        written.remove();
        return false;
    }
    if (!written.rename(targetPath)) {
        m_lastError = writeFailure(targetPath, 1, written.errorString());
        written.remove();
        // The old file is already aside at this point; without this the target would be left with
        // neither version.
        if (existing)
            journal.Restore(targetPath);
        return false;
    }
    return true;
}

// Inflates the open entry chunk by chunk into take and leaves closing it to the caller. For 10000
// declared bytes and chunks of 4096 the reads give 4096, 4096, 1808 and then 0, which is Whole;
// any further byte would be BeyondDeclared and is not handed to take.
ZipArchive::EntryRead ZipArchive::readCurrentEntry(
    int chunkSize, const std::function<bool(const char*, int)>& take, qint64& inflated)
{
    std::vector<char> chunk(static_cast<size_t>(chunkSize));
    const qint64 declared = CurrentDeclaredSize();
    inflated = 0;
    for (;;) {
        const int read = unzReadCurrentFile(m_handle, chunk.data(), unsigned(chunk.size()));
        if (read == 0)
            return inflated == declared ? EntryRead::Whole : EntryRead::ShortOfDeclared;
        if (read < 0)
            return EntryRead::ReadFailed;
        // The directory's size bounds what an entry may give: more is a lie (a zip bomb).
        if (read > declared - inflated)
            return EntryRead::BeyondDeclared;
        // Counted before take runs, so after TakeFailed the number includes the chunk that was
        // refused.
        inflated += read;
        if (!take(chunk.data(), read))
            return EntryRead::TakeFailed;
    }
}

// Copies the open entry into file and sets m_lastError on failure; removing the partial file and
// closing the entry are left to extractFile.
bool ZipArchive::copyEntryTo(QFile& file, const QString& targetPath)
{
    qint64 inflated = 0;
    const EntryRead read = readCurrentEntry(
        kFileChunk,
        [&file](const char* chunk, int size) {
            // A short write is tried on, so that a failure leaves the system's reason.
            for (qint64 written = 0, last = 0; written < size; written += last) {
                last = file.write(chunk + written, size - written);
                // Zero counts as a failure too, as the loop would otherwise never advance.
                if (last <= 0)
                    return false;
            }
            return true;
        },
        inflated);
    switch (read) {
    case EntryRead::Whole:
        return true;
    case EntryRead::ReadFailed:
        m_lastError = tr("Can't read from %1").arg(m_archivePath);
        break;
    case EntryRead::TakeFailed:
        // The space still wanted is what was not yet inflated. It can be 0 when the last chunk
        // fails, which WriteFailureReason raises to 1.
        m_lastError = writeFailure(targetPath, CurrentDeclaredSize() - inflated, file.errorString());
        break;
    case EntryRead::BeyondDeclared:
        m_lastError = tr("The entry %1 of %2 inflates beyond its declared size.").arg(m_currentName, m_archivePath);
        break;
    case EntryRead::ShortOfDeclared:
        m_lastError = tr("The entry %1 of %2 ends after %3 of its %4 bytes. %2 is probably corrupt.")
                          .arg(m_currentName, m_archivePath, QString::number(inflated),
                              QString::number(CurrentDeclaredSize()));
        break;
    }
    return false;
}

QString ZipArchive::writeFailure(const QString& targetPath, qint64 bytesWanted, const QString& systemText) const
{
    return tr("Can't write %1: %2.").arg(targetPath, WriteFailureReason(targetPath, bytesWanted, systemText));
}

// Only adds to current and never takes a permission away: 0600 with an entry mode of 0666 becomes
// 0644, as the write bits for group and others are not in the table. An entry without a Unix mode
// has 0 here and leaves current as it is.
void ZipArchive::addPermissionsFromEntry(QFileDevice& file, QFile::Permissions current) const
{
    const uLong mode = m_currentInfo.external_fa >> 16;
    QFile::Permissions wanted = current;
    for (const auto& entry : kModePermissions) {
        if (mode & entry.modeBit)
            wanted |= entry.permission;
    }
    // The result is not checked: an entry whose permissions could not be set still counts as
    // extracted.
    if (wanted != file.permissions())
        file.setPermissions(wanted);
}

} // namespace Korvane
