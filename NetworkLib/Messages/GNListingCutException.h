#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"

// An operation that needs a whole folder (a size sum, a delete, a look-up that the listing does not
// answer) met a listing the server cut (GNMessages::ListingCut): the message names the folder and
// quotes the server.
class GNListingCutException : public GNException
{
public:
    // The folder as the server names it and the server's words (bytes, read as UTF-8 for the
    // message).
    GNListingCutException(const GBuffer& folder, const GBuffer& serverWords);

    void getLocalizedMessage(GLocalizedMessage& message) const override;

private:
    GString m_folder;
    GString m_serverWords;
};
