/*
 * Passes its fixed code to GException, which then skips describing the context.
 */
#include "Foundation/Exceptions/GMemoryException.h"

GMemoryException::GMemoryException()
    : GException(Code)
{
}

GMemoryException::~GMemoryException() = default;

const char* GMemoryException::what() const noexcept
{
    return "bad allocation";
}
