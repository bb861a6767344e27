#include "Foundation/Exceptions/GException.h"

#include "Foundation/Exceptions/GExceptionContext.h"
#include "Foundation/Exceptions/GMemoryException.h"

#include <new>

GException::GException(std::uint32_t code)
    : m_code(code)
{
    // Describing the context needs memory, which an exhausted heap does not have.
    if (code == GMemoryException::Code)
        return;
    // Running out of memory while describing only loses the context. The process-wide new-handler
    // is left alone: swapping it would change what other threads' failing allocations throw.
    try {
        GExceptionContextRegistry::describeTop(m_context);
    } catch (const std::bad_alloc&) {
    }
}

GException::GException(const GException& other)
    : m_code(other.m_code), m_context(other.m_context)
{
}

GException::~GException() = default;

void GException::getLocalizedMessage(GLocalizedMessage& message) const
{
    message = GLocalizedMessage(static_cast<std::int32_t>(m_code));
}

void GException::getFullMessage(GLocalizedMessage& message) const
{
    GLocalizedMessage localized;
    getLocalizedMessage(localized);
    if (m_context.isEmpty()) {
        message = localized;
        return;
    }
    message = m_context;
    message.append(GLocalizedMessage(GString(": ")));
    message.append(localized);
}

std::uint32_t GException::getCode() const
{
    return m_code;
}

void GException::getMessage(GString& text) const
{
    GLocalizedMessage localized;
    getLocalizedMessage(localized);
    localized.formatCurrent(text);
}
