#pragma once

#include "Foundation/Core/GString.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"

// A refused SFTP server key (GNMessages::ServerKeyChanged or ServerKeyUnchecked): the message names
// the server ("host" or "[host]:port"), the key's SHA-256 fingerprint and the known-hosts file.
class GNHostKeyException : public GNException
{
public:
    GNHostKeyException(std::uint32_t code, const GString& server, const GString& fingerprint, const GString& file);

    void getLocalizedMessage(GLocalizedMessage& message) const override;

private:
    GString m_server;
    GString m_fingerprint;
    GString m_file;
};
