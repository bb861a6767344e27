#include "NetworkLib/Ftp/GNFtpConnectionImp.h"

#include "NetworkLib/Ftp/GNFtpItem.h"

GNFtpConnectionLog::~GNFtpConnectionLog() = default;

GNFtpConnectionImp::~GNFtpConnectionImp() = default;

std::int64_t GNFtpConnectionImp::totalSize(const GBuffer& path)
{
    GNFtpItemTable entries;
    listFolder(path, &entries);
    std::int64_t total = 0;
    for (int i = 0; i < entries.count(); ++i) {
        const GNFtpItem& entry = entries[i];
        total += entry.isFolder ? totalSize(entry.fullPath()) : entry.size;
    }
    return total;
}

void GNFtpConnectionImp::remove(const GBuffer& path, bool withCompanion)
{
    if (path.isEmpty())
        return;
    if (isFile(path))
        deleteFile(path, withCompanion);
    else if (isFolder(path))
        deleteFolder(path, withCompanion);
}

bool GNFtpConnectionImp::isEmptyFolder(const GBuffer& path)
{
    if (!isFolder(path))
        return false;
    GNFtpItemTable entries;
    listFolder(path, &entries);
    return entries.isEmpty();
}
