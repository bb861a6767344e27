/*
 * Stores a failure's code at construction and returns it unchanged.
 */
#include "Foundation/Core/GException.h"

GException::GException(std::uint32_t code)
    : m_code(code)
{
}

GException::~GException() = default;

std::uint32_t GException::getCode() const
{
    return m_code;
}
