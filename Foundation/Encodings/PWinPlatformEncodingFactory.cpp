/*
 * Hands out one encoding per code page from a cache that holds a reference to each. The default
 * and Shift-JIS getters go through that cache on their first call, then keep the pointer with a
 * reference of their own.
 */
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"

#include "Foundation/Encodings/PWinPlatformEncoding.h"
#include "Foundation/Platform/PCodePageConversion.h"

namespace {
constexpr std::uint32_t kShiftJISCodePage = 932;
}

PWinPlatformEncodingFactory::~PWinPlatformEncodingFactory()
{
    // Each holder gives back its own reference. Where the system code page is 932, both fields and
    // the cache share one object, so it is released three times.
    if (m_default)
        m_default->release();
    if (m_shiftJIS)
        m_shiftJIS->release();
    for (auto& entry : m_cache)
        entry.second->release();
}

PWinPlatformEncoding* PWinPlatformEncodingFactory::encodingFor(std::uint32_t codePage)
{
    auto found = m_cache.find(codePage);
    if (found != m_cache.end())
        return found->second;
    auto* encoding = new PWinPlatformEncoding(codePage);
    encoding->addRef();
    m_cache.emplace(codePage, encoding);
    return encoding;
}

GPlatformEncoding* PWinPlatformEncodingFactory::defaultEncoding()
{
    if (!m_default) {
        m_default = encodingFor(PCodePageConversion::systemAnsiCodePage());
        m_default->addRef();
    }
    return m_default;
}

GPlatformEncoding* PWinPlatformEncodingFactory::shiftJISEncoding()
{
    if (!m_shiftJIS) {
        m_shiftJIS = encodingFor(kShiftJISCodePage);
        m_shiftJIS->addRef();
    }
    return m_shiftJIS;
}
