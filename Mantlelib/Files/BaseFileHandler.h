#pragma once

#include <QCoreApplication>
#include <QMutex>
#include <QString>

#include <memory>

class QByteArray;
class QDomDocument;
class QTemporaryDir;

namespace QVCore {

// The process-wide file handler: temporary files and folders, copies, removal, file search and
// the display text of sizes. Temporary names all lie in one private folder (owner-only access)
// that is created on first use; their users remove what they made, and the folder goes with the
// handler when it is empty by then. Safe to use from several threads.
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
    // A path in the temporary folder that names nothing yet: prefix, a unique part, extension.
    QString makeTempFileName(const QString& prefix, const QString& extension);
    // Makes a new, empty folder in the temporary folder named from `name`, a unique part and
    // `suffix`, and gives its path. Removing it is the caller's business (removeFolder with
    // tempRoot()).
    bool createTempFolder(QString& folder, const QString& name, const QString& suffix);

    // Writes the bytes to the path through a temporary file that replaces the target only once it
    // is complete.
    bool saveFile(const QByteArray& contents, const QString& path) const;
    // saveFile of the document as its own serialiser writes it.
    bool saveDomDocument(const QDomDocument& document, const QString& path) const;

    // Copies a file, or a folder with its content, to the target. Without `overwrite` an existing
    // target file is kept and the copy fails. Links inside a copied folder are skipped, and a
    // folder is never copied into itself.
    bool copy(const QString& source, const QString& target, bool overwrite, bool preserveTimes) const;
    // Copies one file (CopyOption flags); the target is replaced only by a complete copy.
    bool copyFile(const QString& source, const QString& target, int options) const;

    // Removes a folder with its content. Refuses (false) anything that is not strictly inside
    // `root`, and the folder itself when it is a link; links inside are removed, never followed.
    bool removeFolder(const QString& folder, const QString& root) const;

    // The first file named `name` below the folder, in name order, files before sub-folders,
    // going at most `depth` levels down (-1: no limit); linked folders are not entered.
    // Empty when there is none.
    QString findFile(const QString& folder, const QString& name, int depth, int options) const;

private:
    BaseFileHandler();
    QString uniqueTempPath(const QString& prefix, const QString& extension);

    QMutex m_mutex;
    std::unique_ptr<QTemporaryDir> m_tempRoot;
};

} // namespace QVCore
