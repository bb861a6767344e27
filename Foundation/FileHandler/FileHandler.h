#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Korvane {

// Robust file and folder operations: copies are built under a hidden name (".~#~" + name) and take
// their final name only when complete; renames and removals are retried while another process holds
// an entry; a folder is removed by first renaming it out of the way; "._" companion files follow their
// main entry. Failures are answered by results and reported to the file-operation report hub, never
// thrown. Every operation is virtual so a host may override hooks, reporting or single operations.
// Safe to call from several threads at once.
class FileHandler
{
public:
    // Opaque value of the host, handed unchanged to the destination hooks.
    using Context = void*;

    FileHandler() = default;
    FileHandler(const FileHandler&) = delete;
    FileHandler& operator=(const FileHandler&) = delete;

    virtual ~FileHandler();

    // The client's single file handler, made on first use and kept for the life of the process.
    static FileHandler& instance();

    // Copies a file or a folder tree; resultPath receives the final destination path.
    virtual bool copy(const QString& source, const QString& destination, Context context = nullptr);
    virtual bool copy(const QString& source, const QString& destination, QString& resultPath,
                      QString& hookText, Context context);
    // Renames a file or folder within its own folder.
    virtual bool renameAddPrefix(const QString& path, const QString& newName, Context context);
    // Gives the source user read and write permission, then copies it.
    virtual bool copyWithAccess(const QString& source, const QString& destination, Context context);
    // Removes a file or a folder tree; a missing path counts as removed. The flag changes nothing.
    virtual bool remove(const QString& path, bool flag = true);
    virtual bool removeCompanion(const QString& path);
    // Moves a file or a folder. The flag changes nothing.
    virtual bool rename(const QString& source, const QString& destination, bool flag, Context context);
    virtual bool rename(const QString& source, const QString& destination, QString& resultPath,
                        QString& hookText, bool flag, Context context);
    virtual bool removeFile(const QString& path);
    virtual bool removeFolder(const QString& path);
    // Removes the folder's entries whose names contain a match of the pattern; the folder stays.
    virtual bool cleanupFolder(const QString& path, const QRegularExpression& pattern);
    virtual bool cleanupFolder(const QString& path);
    virtual QByteArray readFile(const QString& path, bool& ok);
    virtual bool deleteToRecycleBin(const QString& path);
    // One rename attempt that never replaces an existing destination and never copies.
    virtual bool renameEntry(const QString& source, const QString& destination);
    // Entries of a tree, the root included (1 for a file or a missing path).
    virtual int countEntries(const QString& path);
    virtual bool canReadAllFiles(const QString& path);
    virtual int countFiles(const QString& path);
    virtual QStringList listEntries(const QString& path, bool files, bool folders, bool relative);
    virtual int countChildren(const QString& path);
    // Bytes available to the user on the path's volume; all bits set when unknown.
    virtual quint64 freeSpace(const QString& path);
    virtual qint64 totalSize(const QString& path, bool withCompanions);
    virtual qint64 companionSize(const QString& path);
    // Creates a uniquely named folder (the base's name, '_' and five hex digits) and returns its
    // absolute path; empty when it could not be created. An empty folder means the temporary folder.
    virtual QString makeTempFolder(const QString& base, const QString& folder);
    virtual Context setDefaultContext(Context context);
    // A free path made of the base, '_' and five hex digits; nothing is created.
    virtual QString makeTempFileName(const QString& base, const QString& folder);
    // Breadth-first search by name (ignoring case) or by wildcard pattern; absolute path or empty.
    virtual QString findEntry(const QString& folder, const QString& name);
    virtual QString findEntryMatching(const QString& folder, const QString& pattern);
    // Depth-first search for a file; a maximum depth of 0 or less means no limit.
    virtual QString findFile(const QString& folder, const QString& name, int maximumDepth, int depth);
    virtual QString trimSeparators(const QString& path, bool leading, bool trailing, bool toForward);
    virtual QString formatSize(qint64 size);
    virtual bool isSameVolume(const QString& a, const QString& b);
    virtual bool makeWritable(const QString& path);
    virtual QString effectiveSuffix(const QString& path);
    virtual QString toLongPath(const QString& path);
    virtual bool isVolumeReady(const QString& root);
    virtual Context& resolveContext(Context& context);
    virtual bool isUncPath(const QString& path);
    virtual bool copyFile(const QString& source, const QString& destination, QString& resultPath,
                          QString& hookText, Context context);
    virtual bool copyFolder(const QString& source, const QString& destination, QString& resultPath,
                            QString& hookText, Context context);
    virtual bool renameFile(const QString& source, const QString& destination, QString& resultPath,
                            QString& hookText, Context context);
    virtual bool renameFolder(const QString& source, const QString& destination, QString& resultPath,
                              QString& hookText, Context context);
    // The first free name of the form base + n (+ "." + suffix), n from 2.
    virtual QString nextFreeName(const QString& path);

    // Hooks. A destination hook that answers false ends the operation with false, silently.
    virtual bool acceptFileDestination(const QString& name, const QFileInfo& info, const QDir& folder,
                                       QString& hookText, Context context);
    virtual bool acceptFolderDestination(const QString& name, const QDir& parent,
                                         const QString& destination, QString& hookText, Context context);
    virtual void beginRename(const QString& path);
    virtual void endRename(const QString& path);
    virtual QString mapListedPath(const QString& path);

    virtual void reportError(const QString& message, const QString& operation);
    virtual void reportWarning(const QString& message, const QString& operation);
    virtual void reportInfo(const QString& message, const QString& operation);

    // Waits between the attempts of a removal (500 ms) and of a rename (1000 ms); tests shorten them.
    void setRetryIntervals(int removeWaitMs, int renameWaitMs);

protected:
    // One attempt to delete a file; errorText receives the reason of a failure.
    virtual bool removeFileOnce(const QString& path, QString& errorText);

private:
    // The attempts of renaming a file or folder (kind "file" or "folder") into place, with its companion.
    bool renameWithRetries(const QString& source, const QString& destination, const QString& resultPath,
                           const QString& kind, const QString& operation, Context context);
    bool cleanupEntries(const QString& path, const QRegularExpression* pattern);
    // Grants the user the wanted ReadUser (and WriteUser) permission the path lacks; a link the caller
    // exempts is left alone, as changing it would change its target.
    bool repairPermissions(const QString& path, QFileDevice::Permissions wanted, bool isExemptLink,
                           const QString& message, const QString& operation);

    QMutex m_tempNameMutex;
    Context m_defaultContext = nullptr;
    QMutex m_tempFolderMutex;
    int m_removeWaitMs = 500;
    int m_renameWaitMs = 1000;
};

} // namespace Korvane
