/*
 * Gives the failure's own text where there is one, and otherwise falls back to the message of its
 * code.
 */
#include "Foundation/Exceptions/GCustomException.h"

GCustomException::GCustomException(std::uint32_t code, const GString* text)
    : GException(code), m_text(text ? std::make_unique<GString>(*text) : nullptr)
{
}

// The text is cloned, so the copy stays valid after the original is destroyed.
GCustomException::GCustomException(const GCustomException& other)
    : GException(other), m_text(other.m_text ? std::make_unique<GString>(*other.m_text) : nullptr)
{
}

GCustomException::~GCustomException() = default;

void GCustomException::getLocalizedMessage(GLocalizedMessage& message) const
{
    if (m_text)
        message = GLocalizedMessage(*m_text);
    else
        GException::getLocalizedMessage(message);
}
