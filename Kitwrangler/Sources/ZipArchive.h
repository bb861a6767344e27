#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QString>

#include <minizip/unzip.h>

namespace Korvane {

class ReplacedFiles;

// Reads one zip archive: walks its entries, reads an entry into memory or writes it below a
// folder. Never writes archives.
//
// Entry names are decoded (a UTF-8 name record in the extra field, else UTF-8, else code page 437)
// and made fit for the file system. Writing below a folder refuses entries whose path would leave
// it (absolute, drive prefix, ".." component), symbolic-link entries and paths that pass through an
// existing link; files are written under a temporary name and renamed into place only once their
// CRC checked, and permissions from the entry only ever add to the file's own, never group or other
// write. Failures of folder extraction leave a translated text in LastError; other failures are
// logged at level -2 (LogDebug) and show as empty results.
//
// Threads: an object is used by one thread at a time.
class ZipArchive : public QObject
{
    Q_OBJECT

public:
    // Entries read into memory stop here: a larger one counts as missing (an empty result).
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

    // The uncompressed bytes of the current entry (incomplete after a failure; empty above the limit).
    QByteArray ExtractCurrentToMemory(const QString& password);
    // The bytes of the first entry whose whole name matches; empty when none does (the walk then is
    // at its end, else on that entry).
    QByteArray ExtractToMemory(const QRegularExpression& pattern, const QString& password);

    // Why the current entry may not be written below a folder, as a last-error text naming it; empty
    // when it may.
    QString CurrentEntryRefusal(const QString& targetFolder) const;
    // Writes the current entry below the target folder; false with LastError saying why (also when it
    // inflates beyond its declared size: nothing past that size is written). A file it replaces is handed to replacedFiles when given (so it can be restored), else deleted.
    bool ExtractCurrentToFolder(const QString& targetFolder, const QString& password,
        ReplacedFiles* replacedFiles = nullptr);
    const QString& LastError() const { return m_lastError; }

    bool OpenArchive();

private:
    bool readCurrentInfo();
    bool openCurrentEntry(const QString& password);
    bool isFolderEntry(const QString& relativePath) const;
    bool isLinkEntry() const;
    bool extractFolder(const QString& targetFolder, const QString& relativePath);
    bool extractFile(const QString& targetFolder, const QString& relativePath, const QString& password,
        ReplacedFiles* replacedFiles);
    bool copyEntryTo(QFile& file, const QString& targetPath);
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
