/*
 * Keeps three texts beside the code and adds them as arguments only when the message is asked for.
 */
#include "NetworkLib/Messages/GNHostKeyException.h"

GNHostKeyException::GNHostKeyException(std::uint32_t code, const GString& server, const GString& fingerprint,
                                       const GString& file)
    : GNException(code), m_server(server), m_fingerprint(fingerprint), m_file(file)
{
}

void GNHostKeyException::getLocalizedMessage(GLocalizedMessage& message) const
{
    // The base class goes first; the arguments then follow in a fixed order.
    GNException::getLocalizedMessage(message);
    message.addTextArgument(m_server);
    message.addTextArgument(m_fingerprint);
    message.addTextArgument(m_file);
}
