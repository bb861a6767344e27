#include "Kitwrangler/Journal/FileSteps.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace Korvane {

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

bool RemovePlainFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && QFile::remove(path);
}

QStringList DeepestFirst(QStringList folders)
{
    folders.removeDuplicates();
    std::sort(folders.begin(), folders.end(), std::greater<QString>());
    return folders;
}

} // namespace Korvane
