#pragma once

#include "Foundation/Exceptions/GException.h"

// A failure known only by its code.
class GSimpleException : public GException
{
public:
    explicit GSimpleException(std::uint32_t code) : GException(code) {}
};

// A failure of the network library, with the codes of its own string table.
class GNException : public GException
{
public:
    explicit GNException(std::uint32_t code) : GException(code) {}
};

// A progress center was told to stop.
class GAbortException : public GException
{
public:
    static constexpr std::uint32_t Code = 2459; // "Action has been canceled"

    GAbortException() : GException(Code) {}
};
