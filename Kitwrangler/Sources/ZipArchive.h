#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QString>

#include <minizip/unzip.h>

#include <functional>
#include <optional>

namespace Korvane {

class InstallJournal;

// Reads one zip archive: walks its entries, reads an entry into memory or writes it below a
// folder. Never writes archives.
//
// Entry names are decoded (a UTF-8 name record in the extra field, else UTF-8, else code page 437)
// and made fit for the file system. Writing below a folder refuses entries whose path would leave
// it (absolute, drive prefix, ".." component), symbolic-link entries and paths that pass through an
// existing link; files are written under a temporary name and renamed into place only once their
// CRC checked, and permissions from the entry only ever add to the file's own, never group or other
// write. An entry is read whole only when exactly its declared size inflated and its CRC checked:
// minizip compares the CRC only after the whole declared size was read, so a deflate stream that
// ends early would otherwise pass as good. Failures of folder extraction leave a translated text in
// LastError; other failures are logged at level -2 (LogDebug) and show as results without bytes.
//
// Threads: an object is used by one thread at a time.
class ZipArchive : public QObject
{
    Q_OBJECT

public:
    // Entries read into memory stop here: a larger one cannot be read (no result).
    static const qint64 kMemoryExtractionLimit = 16 * 1024 * 1024;

    explicit ZipArchive(const QString& archivePath);
    ~ZipArchive() override;

    // Opens the archive when needed and goes to its first entry; the entry count (0 or less: nothing
    // to walk).
    int StartIterate();
    // Goes to the next entry; true when its information was read. An entry that cannot be reached ends
    // the walk (AtEnd, EndedEarly): a directory that declares more entries than it holds is never
    // walked to its declared count.
    bool Next();
    // The last walk ended at an entry that could not be reached, before the declared count.
    bool EndedEarly() const { return m_endedEarly; }
    // Walks every entry; false when the archive cannot be opened, holds no entry, or its entries end
    // before the declared count. declaredTotal (when given) gets the sum of the entries' declared
    // uncompressed sizes.
    bool WalkAllEntries(qint64* declaredTotal = nullptr);
    // The declared uncompressed size of the current entry.
    qint64 CurrentDeclaredSize() const { return qint64(m_currentInfo.uncompressed_size); }
    bool AtEnd() const { return m_currentIndex >= m_entryCount; }
    void StopIterate() { m_currentIndex = m_entryCount; }
    int CurrentIndex() const { return m_currentIndex; }
    // A null string when the entry's information could not be read.
    QString CurrentName() const { return m_currentName; }

    // The uncompressed bytes of the current entry; none when it cannot be read whole (also above the
    // limit).
    std::optional<QByteArray> ExtractCurrentToMemory(const QString& password);
    // The bytes of the first entry whose whole name matches; none when none does (the walk then is at
    // its end) or when that entry cannot be read whole (the walk is on it).
    std::optional<QByteArray> ExtractToMemory(const QRegularExpression& pattern, const QString& password);

    // Why the current entry may not be written below a folder, as a last-error text naming it; empty
    // when it may.
    QString CurrentEntryRefusal(const QString& targetFolder) const;
    // Writes the current entry below the target folder; false with LastError saying why, and nothing
    // under the entry's name, also when it inflates to more or fewer bytes than it declares (nothing
    // past that size is written). What it changes goes through journal when given: the folders it
    // makes, the file it writes, and the file it replaces, which is kept there (so it can be
    // restored); without one a replaced file is deleted.
    bool ExtractCurrentToFolder(const QString& targetFolder, const QString& password,
        InstallJournal* journal = nullptr);
    const QString& LastError() const { return m_lastError; }

    bool OpenArchive();

private:
    bool readCurrentInfo();
    bool openCurrentEntry(const QString& password);
    bool isFolderEntry(const QString& relativePath) const;
    bool isLinkEntry() const;
    bool extractFolder(const QString& targetFolder, const QString& relativePath, InstallJournal& journal);
    bool extractFile(const QString& targetFolder, const QString& relativePath, const QString& password,
        InstallJournal& journal);
    // How reading the open current entry ended.
    enum class EntryRead { Whole, ReadFailed, TakeFailed, BeyondDeclared, ShortOfDeclared };
    // Reads the open current entry to its end in chunks of chunkSize, handing each to take (false:
    // stop); no byte past the declared size is handed on. Whole only when exactly the declared size
    // inflated; inflated gets the bytes handed on. The entry stays open (its close checks the CRC).
    EntryRead readCurrentEntry(int chunkSize, const std::function<bool(const char*, int)>& take, qint64& inflated);
    bool copyEntryTo(QFile& file, const QString& targetPath);
    // The last-error text of a file that could not be written, with why.
    QString writeFailure(const QString& targetPath, qint64 bytesWanted, const QString& systemText) const;
    // Gives file the permissions current plus those the entry's Unix mode adds.
    void addPermissionsFromEntry(QFileDevice& file, QFile::Permissions current) const;

    QString m_archivePath;
    unzFile m_handle = nullptr;
    int m_currentIndex = 0;
    int m_entryCount = 0;
    bool m_endedEarly = false;
    unz_file_info m_currentInfo = {};
    QString m_currentName;
    QString m_lastError;
};

} // namespace Korvane
