#include "NetworkLib/Ftp/GNFtpItem.h"

GBuffer GNFtpItem::fullPath() const
{
    if (path.isEmpty())
        return name;
    GBuffer full(path);
    if (path.constData()[path.length() - 1] != '/')
        full.appendByte('/');
    full += name;
    return full;
}

void gnRegisterFtpItemMetaType()
{
    qRegisterMetaType<GNFtpItem>("GNFtpItem");
}

GNFtpItemCallback::~GNFtpItemCallback() = default;

void GNFtpItemCallback::item(const GNFtpItem&) {}

void GNFtpItemTable::item(const GNFtpItem& entry)
{
    Append(entry);
}

GNFtpItemEmitter::GNFtpItemEmitter(QObject* parent) : QObject(parent)
{
    gnRegisterFtpItemMetaType();
}

void GNFtpItemEmitter::item(const GNFtpItem& entry)
{
    emit signalFtpItem(entry);
}
