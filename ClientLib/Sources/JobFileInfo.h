#pragma once

#include <QString>
#include <QtGlobal>

// The file record of a job. Assignment merges: a refresh that does not carry a size or a file count
// leaves the known ones in place. Move construction takes everything; assigning a temporary merges.
class JobFileInfo
{
public:
    JobFileInfo() = default;
    JobFileInfo(const JobFileInfo& other) = default;
    JobFileInfo(JobFileInfo&& other) noexcept = default;
    JobFileInfo& operator=(const JobFileInfo& other);

    // Stores a size and marks it known, only when it is greater than 0.
    void setSize(qint64 size);

    // Whether assigning other to this record would change it.
    bool assignmentChanges(const JobFileInfo& other) const;

    QString fileType;
    qint64 size = 0;
    qint64 filesCount = 0;
    // No file count: a single file rather than a folder.
    bool filesCountUnknown = true;
    QString modified;
    uint modifiedTime = 0;
    bool sizeKnown = false;
};
