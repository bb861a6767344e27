#pragma once

#include <cstdint>

// Base of every failure the foundation library reports. The code is the string id of the
// failure's message in the string tables.
class GException
{
public:
    explicit GException(std::uint32_t code);
    GException(const GException& other) = default;
    virtual ~GException();

    GException& operator=(const GException&) = delete;

    virtual std::uint32_t getCode() const;

private:
    std::uint32_t m_code;
};
