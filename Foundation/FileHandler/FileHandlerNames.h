#pragma once

#include "Foundation/Platform/PFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

// Names shared by the file handler's operations (internal).
namespace Korvane::FileHandlerNames {

// A copy is built under this prefix; a folder being removed is renamed to it followed by "_del_".
inline const QString HiddenPrefix = QStringLiteral(".~#~");
inline const QString RemovalMark = QStringLiteral("_del_");
inline const QString CompanionPrefix = QStringLiteral("._");

inline QString operationName(const char* operation)
{
    return QStringLiteral("FileHandler::") + QLatin1String(operation);
}

// An entry whose own name begins with "._" is a companion and has none of its own.
inline bool isCompanionName(const QString& name)
{
    return name.startsWith(CompanionPrefix);
}

// "._" followed by the entry's name, in the entry's folder.
inline QString companionOf(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(CompanionPrefix + info.fileName());
}

// Whether the entry has a companion that exists beside it.
inline bool hasCompanion(const QString& path)
{
    return !isCompanionName(QFileInfo(path).fileName()) && QFileInfo::exists(companionOf(path));
}

// An entry exists at the path, a dangling link included.
inline bool entryExists(const QString& path)
{
    return PFileSystem::entryKind(path, false) != PFileSystem::EntryKind::Missing;
}

} // namespace Korvane::FileHandlerNames
