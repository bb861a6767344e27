#pragma once

#include <QString>

namespace QVCore {

// Names of files and folders. A server job's file carries its job prefix in its name:
// "_" + prefix + "_" + job name, the prefix being 1 to 32 ASCII letters and digits.
class StaticFileManager
{
public:
    // The last component of a path ("/" or "\" separated, trailing separators ignored): a file or
    // folder name, or a drive ("C:"); empty for a POSIX root or an empty path.
    static QString getFileDirOrDriveName(const QString& path);
    // The job prefix of a file name (the last path component); empty when it has none.
    static QString getPrefix(const QString& fileName);
    // The file name (the last path component) without its prefix; the whole name when it has none.
    static QString fileNameWithoutPrefix(const QString& fileName);
};

} // namespace QVCore
