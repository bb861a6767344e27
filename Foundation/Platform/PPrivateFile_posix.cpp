/*
 * Judges the path by one lstat of the entry itself, so a symbolic link fails the regular-file test
 * instead of being followed.
 */
#include "Foundation/Platform/PPrivateFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace PPrivateFile {

bool isOwnedAndProtected(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace PPrivateFile
