#pragma once

#include "Foundation/Core/GString.h"

#include <cstdint>

// A reader of one registry key. It never raises: failures answer false and leave the system's
// result code in the status.
class GRegistryKey
{
public:
    using Handle = std::uintptr_t;
    static constexpr Handle ClassesRoot = 0x80000000u;
    static constexpr std::uint32_t KeyRead = 0x20019u;
    static constexpr std::int32_t Closed = 21;
    static constexpr std::uint32_t StringValue = 1;

    GRegistryKey() = default;
    ~GRegistryKey();
    GRegistryKey(const GRegistryKey&) = delete;
    GRegistryKey& operator=(const GRegistryKey&) = delete;

    void open(Handle parent, const GString& subKey, std::uint32_t access);
    bool isOpen() const { return m_status == 0; }
    // The value's text (trailing NULs dropped) and type; false, text emptied, when the key is not
    // open, the value is missing or longer than maxBytes.
    bool readString(const GString& valueName, GString& value, int maxBytes, std::uint32_t& type);
    void close();
    std::int32_t status() const { return m_status; }

private:
    Handle m_key = 0;
    GString m_subKey;
    std::uint32_t m_access = 0;
    std::int32_t m_status = Closed;
};
