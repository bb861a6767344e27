#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

namespace Client09 {

// What a local copy of a job (a file, or a folder with everything in it) is on disk, read without
// its contents: sizes, last-modified and birth times, and for a folder the names of its entries
// (links as links, never followed). Two stamps of one path differ once the copy was written, or
// replaced by another file (an editor's save writes a new file and renames it over the old one,
// which may keep the old time or size, but not both with the same birth), or once entries of a
// folder were added, removed or changed. Changing the permissions changes nothing. A stamp of a
// path that does not exist differs from that of any copy.
class LocalCopyStamp
{
public:
    LocalCopyStamp() = default;
    static LocalCopyStamp of(const QString& path);

    bool operator==(const LocalCopyStamp& other) const { return m_digest == other.m_digest; }
    bool operator!=(const LocalCopyStamp& other) const { return !(*this == other); }

private:
    explicit LocalCopyStamp(QByteArray digest)
        : m_digest(std::move(digest))
    {
    }

    QByteArray m_digest;
};

} // namespace Client09
