// Read-only queries over a file or a folder tree; nothing is changed and nothing reported.
#include "Foundation/FileHandler/FileHandler.h"

#include "Foundation/FileHandler/FileHandlerNames.h"

#include <QFile>

#include <deque>
#include <functional>

namespace Korvane {

using namespace FileHandlerNames;

namespace {

// Visible entries only: hidden and system entries are left out.
constexpr QDir::Filters VisibleEntries = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;
// Hidden and system entries take up space as well, so the size walk includes them, unlike the
// counting and searching walks.
constexpr QDir::Filters AllEntriesForSize =
    QDir::Dirs | QDir::Files | QDir::Drives | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Says what the work list holds at first. WithPathItself queues the path as it is, without
// applying the filters; WithFolderEntries queues its contents and never visits the path. When the
// path is a link to a folder, the first visits just the link, while the second lists the folder it
// points to.
enum class WalkStart { WithPathItself, WithFolderEntries };

// Breadth-first walk over one work list. The visitor answers false to stop the walk. Folders are
// expanded after their visit; a link to a folder is visited but never entered, so link cycles end and
// nothing outside the tree is reached.
void walkTree(const QString& path, WalkStart start, QDir::Filters filters,
              const std::function<bool(const QFileInfo&)>& visit)
{
    std::deque<QFileInfo> pending;
    const auto appendEntriesOf = [&pending, filters](const QString& folder) {
        // A path that is not a listable folder gives an empty list, so the walk ends without a
        // visit.
        const QFileInfoList entries = QDir(folder).entryInfoList(filters, QDir::Unsorted);
        pending.insert(pending.end(), entries.begin(), entries.end());
    };
    if (start == WalkStart::WithPathItself)
        pending.emplace_back(path);
    else
        appendEntriesOf(path);

    while (!pending.empty()) {
        // Copied, not referenced, because pop_front() destroys the element before the visitor sees
        // it.
        const QFileInfo entry = pending.front();
        pending.pop_front();
        if (!visit(entry))
            return;
        if (entry.isDir() && !entry.isSymLink())
            appendEntriesOf(entry.absoluteFilePath());
    }
}

} // namespace

// Looks one level deep: a folder with two files and a subfolder of five files gives 3. A file
// counts as 1, a missing path as 0.
int FileHandler::countChildren(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return 1;
    if (!info.isDir())
        return 0;
    return static_cast<int>(QDir(path).entryInfoList(VisibleEntries, QDir::Unsorted).size());
}

// The path itself is counted too: a folder with two files and a subfolder holding one file gives 1
// + 2 + 1 + 1 = 5.
int FileHandler::countEntries(const QString& path)
{
    int count = 0;
    walkTree(path, WalkStart::WithPathItself, VisibleEntries, [&count](const QFileInfo&) {
        ++count;
        return true;
    });
    return count;
}

int FileHandler::countFiles(const QString& path)
{
    // A file has no entries to walk, so without this case it would count as 0.
    if (QFileInfo(path).isFile())
        return 1;
    int count = 0;
    walkTree(path, WalkStart::WithFolderEntries, VisibleEntries, [&count](const QFileInfo& entry) {
        if (entry.isFile())
            ++count;
        return true;
    });
    return count;
}

// The flag matters just for a single file: 100 bytes with a 20-byte companion gives 120 with it
// and 100 without. In a folder, companions are entries like the others and are added whatever the
// flag says.
qint64 FileHandler::totalSize(const QString& path, bool withCompanions)
{
    const QFileInfo info(path);
    if (info.isFile())
        return info.size() + (withCompanions ? companionSize(path) : 0);
    qint64 total = 0;
    walkTree(path, WalkStart::WithFolderEntries, AllEntriesForSize, [&total](const QFileInfo& entry) {
        if (entry.isFile())
            total += entry.size();
        return true;
    });
    return total;
}

qint64 FileHandler::companionSize(const QString& path)
{
    if (!hasCompanion(path))
        return 0;
    return QFileInfo(companionOf(path)).size();
}

// Tries a real open on each file. A path that yields no file at all, such as an empty folder,
// gives true.
bool FileHandler::canReadAllFiles(const QString& path)
{
    bool allReadable = true;
    walkTree(path, WalkStart::WithPathItself, VisibleEntries, [this, &allReadable](const QFileInfo& entry) {
        if (!entry.isFile())
            return true;
        QFile file(toLongPath(entry.absoluteFilePath()));
        // Overwriting the flag loses no earlier failure, because the first false ends the walk.
        // The file closes at the end of each visit, so one at most is open.
        allReadable = file.open(QIODevice::ReadOnly);
        return allReadable;
    });
    return allReadable;
}

QStringList FileHandler::listEntries(const QString& path, bool files, bool folders, bool relative)
{
    const QFileInfo info(path);
    if (info.isFile() && files)
        return {mapListedPath(relative ? info.fileName() : path)};

    QStringList result;
    // One more than the path, to skip the separator: for "/a/b" this is 5, and "/a/b/c/d.txt"
    // becomes "c/d.txt". This needs an absolute path without a trailing separator.
    const qsizetype prefixLength = path.size() + 1;
    walkTree(path, WalkStart::WithFolderEntries, VisibleEntries, [&](const QFileInfo& entry) {
        const bool isFolder = entry.isDir() && !entry.isSymLink();
        // A link to a file is listed as a file. A link to a folder meets neither condition and is
        // left out.
        if ((isFolder && folders) || (!isFolder && entry.isFile() && files)) {
            const QString absolute = entry.absoluteFilePath();
            result.append(relative ? absolute.mid(prefixLength) : absolute);
        }
        return true;
    });
    return result;
}

// Breadth-first, so the match nearest to the folder wins; within one level the file system's order
// decides. The folder's own name is not compared, and an empty result means no match.
QString FileHandler::findEntry(const QString& folder, const QString& name)
{
    if (!QFileInfo(folder).isDir())
        return QString();
    const QString wanted = name.toLower();
    QString found;
    walkTree(folder, WalkStart::WithFolderEntries, VisibleEntries, [&](const QFileInfo& entry) {
        if (entry.fileName().toLower() == wanted)
            found = entry.absoluteFilePath();
        return found.isEmpty();
    });
    return found;
}

QString FileHandler::findEntryMatching(const QString& folder, const QString& pattern)
{
    if (!QFileInfo(folder).isDir())
        return QString();
    // The expression is anchored to the whole name: "*.txt" matches "Notes.TXT" but not
    // "a.txt.bak".
    const QRegularExpression whole = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    QString found;
    walkTree(folder, WalkStart::WithFolderEntries, VisibleEntries, [&](const QFileInfo& entry) {
        if (whole.match(entry.fileName()).hasMatch())
            found = entry.absoluteFilePath();
        return found.isEmpty();
    });
    return found;
}

// Searches a folder's own files before going down, one subfolder at a time, so a deep match in the
// first subfolder comes before a shallower one in the second. A maximumDepth of 0 or less sets no
// limit.
QString FileHandler::findFile(const QString& folder, const QString& name, int maximumDepth, int depth)
{
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        return QString();
    const QString wanted = name.toLower();
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Unsorted)) {
        if (file.fileName().toLower() == wanted)
            return file.absoluteFilePath();
    }
    // Tested after the files, so those at the deepest level still count: with maximumDepth 1 and a
    // start depth of 0, the folder and its direct subfolders are searched.
    if (maximumDepth > 0 && depth >= maximumDepth)
        return QString();
    // Links to folders are not followed, so the recursion ends even without a depth limit.
    for (const QFileInfo& subfolder : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                        QDir::Unsorted)) {
        const QString found = findFile(subfolder.absoluteFilePath(), name, maximumDepth, depth + 1);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace Korvane
