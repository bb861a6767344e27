#pragma once

#include <QMap>
#include <QString>

namespace Korvane {

// Files that an extraction replaced, kept aside under a hidden name in their own folder (so moving
// them back is a rename) until they are either restored or discarded.
class ReplacedFiles
{
public:
    ReplacedFiles() = default;
    ~ReplacedFiles(); // discards what is still kept
    ReplacedFiles(const ReplacedFiles&) = delete;
    ReplacedFiles& operator=(const ReplacedFiles&) = delete;

    // Moves the existing file at path aside; false when it could not be moved.
    bool MoveAside(const QString& path);
    // Puts the file kept for path back (whatever is at path now must be gone); false when none is kept
    // or it could not be moved back.
    bool Restore(const QString& path);
    // Deletes every file kept aside.
    void DiscardAll();

private:
    QMap<QString, QString> m_kept; // path -> where its old file waits
};

} // namespace Korvane
