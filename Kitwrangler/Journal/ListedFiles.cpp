#include "Kitwrangler/Journal/ListedFiles.h"

#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>

namespace Korvane {

ListedFiles::ListedFiles(const QString& baseFolder, const QString& storeFolder)
    : m_baseFolder(baseFolder)
    , m_storeFolder(storeFolder)
{
}

bool ListedFiles::Names(const QString& path) const
{
    const QString relative = QDir::cleanPath(QDir(m_baseFolder).relativeFilePath(path));
    const QFileInfo file(relative);
    return byFolder().value(file.path()).contains(file.fileName());
}

QStringList ListedFiles::NamesIn(const QString& folder) const
{
    return byFolder().value(QDir::cleanPath(folder)).values();
}

const QHash<QString, QSet<QString>>& ListedFiles::byFolder() const
{
    if (m_read)
        return m_byFolder;
    m_read = true;
    const QDir lists(m_storeFolder);
    for (const QString& list : lists.entryList({QStringLiteral("*.lst"), QStringLiteral(".*.lst.replaced-*")},
             QDir::Files | QDir::Hidden | QDir::System)) {
        for (const QString& entry : ReadFileList(lists.filePath(list))) {
            const QString relative = QDir::cleanPath(ZipEntryRelativePath(entry));
            if (!IsContainedRelativePath(relative))
                continue;
            const QFileInfo file(relative);
            m_byFolder[file.path()].insert(file.fileName());
        }
    }
    return m_byFolder;
}

} // namespace Korvane
