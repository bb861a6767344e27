#include "NetworkLib/Messages/GNListingCutException.h"

#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QString>

namespace {

GString textOf(const GBuffer& bytes)
{
    return gflToGString(QString::fromUtf8(bytes.constData(), bytes.length()));
}

} // namespace

GNListingCutException::GNListingCutException(const GBuffer& folder, const GBuffer& serverWords)
    : GNException(GNMessages::ListingCut), m_folder(textOf(folder)), m_serverWords(textOf(serverWords))
{
}

void GNListingCutException::getLocalizedMessage(GLocalizedMessage& message) const
{
    GNException::getLocalizedMessage(message);
    message.addTextArgument(m_folder);
    message.addTextArgument(m_serverWords);
}
