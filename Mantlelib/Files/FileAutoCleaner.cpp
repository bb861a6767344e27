/*
 * Gathers paths during its lifetime and, when destroyed, deletes the files and links among them.
 */
#include "Mantlelib/Files/FileAutoCleaner.h"

#include <QFile>
#include <QFileInfo>

namespace QVCore {

FileAutoCleaner::~FileAutoCleaner()
{
    for (const QString& path : std::as_const(m_paths)) {
        const QFileInfo info(path);
        // A broken link or a link to a folder fails isFile(), hence the separate test for links.
        if (info.isSymLink() || info.isFile())
            QFile::remove(path);
    }
}

void FileAutoCleaner::add(const QString& path)
{
    if (!path.isEmpty() && !m_paths.contains(path))
        m_paths.append(path);
}

} // namespace QVCore
