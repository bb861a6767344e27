#pragma once

#include "Foundation/Exceptions/GException.h"

#include <new>

// Out of memory. Also a std::bad_alloc, so code that only knows the standard library catches it.
// Building it takes no memory, since the heap is exhausted when it is thrown.
class GMemoryException : public GException, public std::bad_alloc
{
public:
    static constexpr std::uint32_t Code = 2451; // "Out of memory"

    GMemoryException();
    GMemoryException(const GMemoryException& other) = default;
    ~GMemoryException() override;

    const char* what() const noexcept override;
};
