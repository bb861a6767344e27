// Without a Windows registry no key exists: opening answers "file not found", as Windows does
// for a missing key.
#include "Foundation/Platform/GRegistryKey.h"

namespace {

constexpr std::int32_t kKeyNotFound = 2;

} // namespace

GRegistryKey::~GRegistryKey()
{
    close();
}

void GRegistryKey::open(Handle parent, const GString& subKey, std::uint32_t access)
{
    m_key = parent;
    m_subKey = subKey;
    m_access = access;
    m_status = kKeyNotFound;
}

bool GRegistryKey::readString(const GString&, GString& value, int, std::uint32_t&)
{
    value.clear();
    return false;
}

void GRegistryKey::close()
{
    m_status = Closed;
}
