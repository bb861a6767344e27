#pragma once

#include <QString>

// The few volume and attribute services of the files stream that differ between platforms.
namespace GTCoVolumes {

// The volume label of a drive root ("C:/"), asked for fixed and CD-ROM drives only; on POSIX the
// name of the mount point at that root. Empty when there is none.
QString volumeLabel(const QString& root);

// Makes a received companion file hidden. On POSIX its "._" name already is; nothing to do.
void markHidden(const QString& path);

} // namespace GTCoVolumes
