#include "NetworkLib/Ftp/GNFtpItem.h"

#include "Foundation/QtBridge/GflConversions.h"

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

void GNFtpItemCallback::listingCut(const GBuffer&) {}

void GNFtpItemTable::item(const GNFtpItem& entry)
{
    Append(entry);
}

void GNFtpItemTable::listingCut(const GBuffer& serverWords)
{
    m_cut = true;
    m_cutWords = serverWords;
}

GNFtpItemEmitter::GNFtpItemEmitter(QObject* parent) : QObject(parent)
{
    gnRegisterFtpItemMetaType();
}

void GNFtpItemEmitter::item(const GNFtpItem& entry)
{
    emit signalFtpItem(entry);
}

void GNFtpItemEmitter::listingCut(const GBuffer& serverWords)
{
    emit signalListingCut(gflToQByteArray(serverWords));
}
