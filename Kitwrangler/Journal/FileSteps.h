#pragma once

#include <QString>
#include <QStringList>

namespace Korvane {

// The steps on files and folders that a journalled run and the finishing of ended runs share. None
// follows a symbolic link.

// The absolute path of the folder that holds path.
QString FolderOf(const QString& path);

// Deletes the file at path when it is one (not a link, not a folder); true when it was deleted.
bool RemovePlainFile(const QString& path);

// The folders without duplicates, the deepest first, so that a folder's contents go before it.
QStringList DeepestFirst(QStringList folders);

} // namespace Korvane
