#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"

// A listing stopped at the kit's cap (GNMessages::ListingTooLong): the message names the folder and
// the cap.
class GNListingTooLongException : public GNException
{
public:
    // The folder as the server names it (bytes, read as UTF-8 for the message).
    explicit GNListingTooLongException(const GBuffer& folder);

    void getLocalizedMessage(GLocalizedMessage& message) const override;

private:
    GString m_folder;
};
