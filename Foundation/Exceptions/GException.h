#pragma once

#include "Foundation/Localization/GLocalizedMessage.h"

#include <cstdint>

// Base of every failure the foundation library reports. The code is the string id of the
// failure's message in the string tables; the context describes what the throwing thread was
// working on (the innermost GExceptionContextGuard when the exception was made).
class GException
{
public:
    explicit GException(std::uint32_t code);
    // The copy keeps the context captured by the original.
    GException(const GException& other);
    virtual ~GException();

    GException& operator=(const GException&) = delete;

    // A message whose string id is the code.
    virtual void getLocalizedMessage(GLocalizedMessage& message) const;
    // The context, ": " and the localized message; the localized message alone without a context.
    virtual void getFullMessage(GLocalizedMessage& message) const;
    virtual std::uint32_t getCode() const;
    // The localized message's text in the current language (the context is not part of it).
    void getMessage(GString& text) const;

    const GLocalizedMessage& context() const { return m_context; }

private:
    std::uint32_t m_code;
    GLocalizedMessage m_context;
};
