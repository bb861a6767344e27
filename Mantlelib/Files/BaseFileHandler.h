#pragma once

#include "Mantlelib/Files/WriteFailure.h"

#include <QCoreApplication>
#include <QMutex>
#include <QString>

#include <memory>

class QByteArray;
class QDomDocument;
class QLockFile;

namespace QVCore {

// The process-wide file handler: temporary files and folders, copies, removal, file search and
// the display text of sizes. Temporary names all lie in one private folder (owner-only access)
// that is created on first use and marked as this process's for as long as it runs (a lock file in
// it); their users remove what they made, and the folder goes with the handler when it is empty by
// then. What a process that ended left behind goes at the next start (removeLeftoverTempFolders),
// but for what it marked as possibly the user's work (keepAfterEnd). Safe to use from several
// threads.
class BaseFileHandler
{
    Q_DECLARE_TR_FUNCTIONS(QVCore::BaseFileHandler)

public:
    enum CopyOption { Overwrite = 1, PreserveTimes = 2 };
    enum FindOption { FindCaseInsensitive = 1 };

    static BaseFileHandler* GetInstance();
    ~BaseFileHandler();

    BaseFileHandler(const BaseFileHandler&) = delete;
    BaseFileHandler& operator=(const BaseFileHandler&) = delete;

    // "512 bytes", "1.5 KB", "2.0 MB", "3.1 GB", "1.0 TB", numbers and units in the interface's
    // language ("1,5 Ko" in French; gflInterfaceLocale).
    QString sizeToString(qint64 bytes) const;
    // Bytes of a file, or of a folder with everything inside it; links (to files or folders) are
    // not followed and count nothing, nor does a path that names nothing.
    qint64 sizeOf(const QString& path) const;
    // Whether the volume holding the path (or its nearest existing ancestor) is mounted and ready.
    bool isDriveReady(const QString& path) const;

    // The private temporary folder; empty when it cannot be made.
    QString tempRoot();
    // The temporary folder as the user is told of it: the private one, or the system's temporary
    // folder while the private one cannot be made.
    QString shownTempFolder();
    // Why `bytesWanted` more bytes cannot go into the temporary folder, judged from the disk as it is
    // now (the folder cannot be made or written to, its disk has less room); none (not failed())
    // when nothing there says so. Asked before a write that must not start in vain, and after one
    // that failed.
    WriteFailure whyTempFolderRefuses(qint64 bytesWanted);
    // A path in the temporary folder that names nothing yet: prefix, a unique part, extension.
    QString makeTempFileName(const QString& prefix, const QString& extension);
    // Makes a new, empty folder in the temporary folder named from `name`, a unique part and
    // `suffix`, and gives its path. Removing it is the caller's business (removeFolder with
    // tempRoot()).
    bool createTempFolder(QString& folder, const QString& name, const QString& suffix);
    // Marks the entry of the temporary folder that holds `path` (a download being edited, say) as
    // possibly the user's work: once this process has ended, it stays where it is when the rest is
    // removed. The mark goes with the entry (removeFolder). False when the path is not in the folder.
    bool keepAfterEnd(const QString& path);
    // Removes the temporary folders (of this name, in the system's temporary folder) of this user's
    // processes that have ended, but for the entries they marked with keepAfterEnd. A folder whose
    // process still runs, of another user, or that is a link, is left alone.
    void removeLeftoverTempFolders();

    // Writes the bytes to the path through a temporary file that replaces the target only once it
    // is complete.
    bool saveFile(const QByteArray& contents, const QString& path) const;
    // saveFile of the document as its own serialiser writes it.
    bool saveDomDocument(const QDomDocument& document, const QString& path) const;

    // Copies a file, or a folder with its content, to the target, whose folder must exist; the
    // target is whole or absent. Without `overwrite` an existing target file is kept and the copy
    // fails; a folder never replaces or merges into anything already of its name. A folder is built
    // beside its target under a hidden temporary name and takes its name once complete; a failed
    // copy removes what it wrote. Links inside a copied folder are skipped, and a folder is never
    // copied into itself. `failure`, when given, says why a copy failed.
    bool copy(const QString& source, const QString& target, bool overwrite, bool preserveTimes,
              WriteFailure* failure = nullptr) const;
    // Copies one file (CopyOption flags); the target is replaced only by a complete copy.
    bool copyFile(const QString& source, const QString& target, int options, WriteFailure* failure = nullptr) const;
    // Why writing `bytesWanted` more bytes at `path` failed, judged from the disk as it is now
    // (gflWriteFailureCause: its folder missing, not writable, too full) and else from the system's words.
    WriteFailure whyNotWritten(const QString& path, qint64 bytesWanted, const QString& systemText) const;

    // Removes a folder with its content (and its keepAfterEnd mark). Refuses (false) anything that
    // is not strictly inside `root`, and the folder itself when it is a link; links inside are
    // removed, never followed.
    bool removeFolder(const QString& folder, const QString& root) const;

    // The first file named `name` below the folder, in name order, files before sub-folders,
    // going at most `depth` levels down (-1: no limit); linked folders are not entered.
    // Empty when there is none.
    QString findFile(const QString& folder, const QString& name, int depth, int options) const;

private:
    BaseFileHandler();
    QString uniqueTempPath(const QString& prefix, const QString& extension);
    bool copyFolder(const QString& source, const QString& target, bool preserveTimes, WriteFailure& failure) const;
    bool copyTree(const QString& source, const QString& target, bool preserveTimes, WriteFailure& failure) const;

    QMutex m_mutex;
    QString m_tempRoot;
    // Held while the process runs: a later start tells the folder of a live process by it.
    std::unique_ptr<QLockFile> m_tempRootOwner;
};

} // namespace QVCore
