#include "NetworkLib/Messages/GNListingTooLongException.h"

#include "NetworkLib/Kit/GNKit.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QString>

GNListingTooLongException::GNListingTooLongException(const GBuffer& folder)
    : GNException(GNMessages::ListingTooLong),
      m_folder(gflToGString(QString::fromUtf8(folder.constData(), folder.length())))
{
}

void GNListingTooLongException::getLocalizedMessage(GLocalizedMessage& message) const
{
    GNException::getLocalizedMessage(message);
    message.addTextArgument(m_folder);
    message.addTextArgument(gflToGString(QString::number(GNKit::MaxListingEntries)));
    message.addTextArgument(gflToGString(QString::number(GNKit::MaxListingBytes / (1024 * 1024))));
}
