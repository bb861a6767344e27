/*
 * Gathers the files of one job into a fresh folder and clears such folders away once no submission
 * needs them. The calls build on each other: privateFolder() gives the parent, create() makes a
 * folder in it, copyInto() fills it, and remove() or removeUnused() deletes it. Nothing is held in
 * memory between calls, so the disk is the state, and a folder that cannot be made comes back as
 * an empty string.
 */
#include "Client/Submitting/JobFolder.h"

#include "Foundation/FileHandler/FileHandler.h"
#include "Mantlelib/Files/StaticFileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Client09::JobFolder {

namespace {

const QString kPrivateFolderName = QStringLiteral("JobFolders");

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool isRealFolder(const QString& path)
{
    // QFileInfo looks through a link, so isDir() is also true for a link to a folder; isSymLink()
    // tells the two apart.
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool entryExists(const QString& path)
{
    // exists() is false for a link whose target is gone, yet its name is taken all the same.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The name a path takes inside a job folder: its file, folder or drive name; a root without a
// name travels as "JOB", as the engine names it.
QString nameInFolder(const QString& path)
{
    QString name = QVCore::StaticFileManager::getFileDirOrDriveName(path);
    name.remove(QLatin1Char(':'));
    return name.isEmpty() ? QStringLiteral("JOB") : name;
}

} // namespace

QString privateFolder(const QString& dataFolder)
{
    const QString path = QDir(dataFolder).absoluteFilePath(kPrivateFolderName);
    if (!entryExists(path) && !QDir().mkdir(path, kOwnerOnly))
        return QString();
    // A link or a file in its place is never used: job folders would land wherever it points.
    if (!isRealFolder(path) || !QFile::setPermissions(path, kOwnerOnly))
        return QString();
    return path;
}

QString create(const QString& privateFolder)
{
    if (privateFolder.isEmpty())
        return QString();
    const QString folder = Korvane::FileHandler::instance().makeTempFileName(QStringLiteral("tmp"), privateFolder);
    // mkdir fails on a name taken meanwhile, so a folder made here is always a new, empty one.
    if (!QDir().mkdir(folder) || !isRealFolder(folder))
        return QString();
    return QDir(folder).absolutePath();
}

// The copies are made one at a time because each name is checked against what already lies in the
// folder. After a failure the earlier copies stay there, and deleting the folder is left to the
// caller.
bool copyInto(const QString& folder, const QStringList& paths, QString* failedPath)
{
    Korvane::FileHandler& files = Korvane::FileHandler::instance();
    const QDir target(folder);
    for (const QString& path : paths) {
        QString destination = target.filePath(nameInFolder(path));
        if (entryExists(destination))
            destination = target.filePath(files.nextFreeName(destination));
        if (!files.copy(path, destination)) {
            if (failedPath)
                *failedPath = path;
            return false;
        }
    }
    return true;
}

void remove(const QString& folder)
{
    if (!folder.isEmpty())
        Korvane::FileHandler::instance().remove(folder, true);
}

bool isJobFolder(const QString& dataFolder, const QString& path)
{
    const QString folder = QDir(dataFolder).absoluteFilePath(kPrivateFolderName);
    // absolutePath() is the parent folder, so "JobFolders/x" passes while "JobFolders" itself and
    // "JobFolders/x/y" do not.
    return !path.isEmpty() && isRealFolder(folder) && isRealFolder(path)
        && QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(folder);
}

void removeUnused(const QString& dataFolder, const QStringList& pendingPaths)
{
    const QString folder = QDir::cleanPath(QDir(dataFolder).absoluteFilePath(kPrivateFolderName));
    if (!isRealFolder(folder))
        return;
    const QDir privateDir(folder);
    const QStringList entries = privateDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : entries) {
        const QString entry = privateDir.filePath(name);
        // The added slash keeps whole names apart: a pending ".../tmp12/a.pdf" keeps "tmp12" but
        // not "tmp1". Both sides are compared as cleaned text, so the pending paths have to be
        // absolute.
        const bool pending = std::any_of(pendingPaths.cbegin(), pendingPaths.cend(), [&entry](const QString& path) {
            const QString clean = QDir::cleanPath(path);
            return clean == entry || clean.startsWith(entry + QLatin1Char('/'));
        });
        if (pending)
            continue;
        if (isRealFolder(entry))
            remove(entry);
        else
            QFile::remove(entry);
    }
}

} // namespace Client09::JobFolder
