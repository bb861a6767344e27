#include "Kitwrangler/Sources/ReplacedFiles.h"

#include <QFile>
#include <QFileInfo>

namespace Korvane {

namespace {

const int kNameAttempts = 100;

} // namespace

ReplacedFiles::~ReplacedFiles()
{
    DiscardAll();
}

bool ReplacedFiles::MoveAside(const QString& path)
{
    const QFileInfo info(path);
    // A file replaced twice in one run keeps its first, original version.
    if (m_kept.contains(path))
        return QFile::remove(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString aside = info.path() + QStringLiteral("/.") + info.fileName()
            + QStringLiteral(".replaced-%1").arg(attempt);
        // QFile::rename never replaces an existing file, so a taken name only means: try the next.
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        if (!QFile::rename(path, aside))
            return false;
        m_kept.insert(path, aside);
        return true;
    }
    return false;
}

bool ReplacedFiles::Restore(const QString& path)
{
    const auto kept = m_kept.constFind(path);
    if (kept == m_kept.constEnd())
        return false;
    if (!QFile::rename(kept.value(), path))
        return false;
    m_kept.erase(kept);
    return true;
}

void ReplacedFiles::DiscardAll()
{
    for (const QString& aside : std::as_const(m_kept))
        QFile::remove(aside);
    m_kept.clear();
}

} // namespace Korvane
