#include "Kitwrangler/Journal/ListedFiles.h"

#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>

namespace Korvane {

ListedFiles::ListedFiles(const QString& baseFolder, const QString& storeFolder, const QString& leftOutList)
    : m_baseFolder(baseFolder)
    , m_storeFolder(storeFolder)
    , m_leftOutList(leftOutList)
{
}

bool ListedFiles::Names(const QString& path) const
{
    return NamesRelative(QDir(m_baseFolder).relativeFilePath(path));
}

bool ListedFiles::NamesRelative(const QString& relative) const
{
    read();
    return m_resolved.contains(ResolvedPath(QDir::cleanPath(relative)));
}

QStringList ListedFiles::NamesIn(const QString& folder) const
{
    read();
    return m_byFolder.value(QDir::cleanPath(folder)).values();
}

void ListedFiles::read() const
{
    if (m_read)
        return;
    m_read = true;
    const QDir lists(m_storeFolder);
    for (const QString& list : lists.entryList({QStringLiteral("*.lst"), QStringLiteral(".*.lst.replaced-*")},
             QDir::Files | QDir::Hidden | QDir::System)) {
        if (list == m_leftOutList)
            continue;
        for (const QString& entry : ReadFileList(lists.filePath(list))) {
            const QString relative = QDir::cleanPath(ZipEntryRelativePath(entry));
            if (!IsContainedRelativePath(relative))
                continue;
            const QFileInfo file(relative);
            m_byFolder[file.path()].insert(file.fileName());
            m_resolved.insert(ResolvedPath(relative));
        }
    }
}

} // namespace Korvane
