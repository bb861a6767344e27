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
