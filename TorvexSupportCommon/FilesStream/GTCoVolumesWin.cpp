#include "TorvexSupportCommon/FilesStream/GTCoVolumes.h"

#include <QDir>

#include <windows.h>

namespace GTCoVolumes {

QString volumeLabel(const QString& root)
{
    const std::wstring rootPath = QDir::toNativeSeparators(root).toStdWString();
    const UINT type = GetDriveTypeW(rootPath.c_str());
    if (type != DRIVE_FIXED && type != DRIVE_CDROM)
        return {};
    wchar_t label[100] = {};
    if (!GetVolumeInformationW(rootPath.c_str(), label, 100, nullptr, nullptr, nullptr, nullptr, 0))
        return {};
    return QString::fromWCharArray(label);
}

void markHidden(const QString& path)
{
    SetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str(), FILE_ATTRIBUTE_HIDDEN);
}

} // namespace GTCoVolumes
