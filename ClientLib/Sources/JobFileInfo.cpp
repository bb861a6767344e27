#include "ClientLib/Sources/JobFileInfo.h"

JobFileInfo& JobFileInfo::operator=(const JobFileInfo& other)
{
    fileType = other.fileType;
    modified = other.modified;
    modifiedTime = other.modifiedTime;
    filesCountUnknown = other.filesCountUnknown;
    if (other.filesCount > 0)
        filesCount = other.filesCount;
    if (other.sizeKnown)
        setSize(other.size);
    return *this;
}

void JobFileInfo::setSize(qint64 newSize)
{
    if (newSize <= 0)
        return;
    size = newSize;
    sizeKnown = true;
}

bool JobFileInfo::assignmentChanges(const JobFileInfo& other) const
{
    const bool takesCount = other.filesCount > 0 && other.filesCount != filesCount;
    const bool takesSize = other.sizeKnown && other.size > 0 && (other.size != size || !sizeKnown);
    return fileType != other.fileType || modified != other.modified || modifiedTime != other.modifiedTime
        || filesCountUnknown != other.filesCountUnknown || takesCount || takesSize;
}
