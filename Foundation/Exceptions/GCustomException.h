#pragma once

#include "Foundation/Exceptions/GException.h"

#include <memory>

// A failure that carries its own text (for example the operating system's); without a text it
// reads as its code's message.
class GCustomException : public GException
{
public:
    GCustomException(std::uint32_t code, const GString* text);
    GCustomException(const GCustomException& other);
    ~GCustomException() override;

    void getLocalizedMessage(GLocalizedMessage& message) const override;

private:
    std::unique_ptr<GString> m_text;
};
