#pragma once

#include "Foundation/Encodings/GPlatformEncoding.h"

#include <cstdint>
#include <unordered_map>

class PWinPlatformEncoding;

// Makes one encoding per code page and keeps it until the factory is destroyed. The lazily filled
// fields take no lock: the platform layer asks for the default encodings during its start.
class PWinPlatformEncodingFactory : public GPlatformEncodingFactory
{
public:
    PWinPlatformEncodingFactory() = default;
    ~PWinPlatformEncodingFactory() override;

    // The system ANSI code page's encoding (read once per factory).
    GPlatformEncoding* defaultEncoding() override;
    GPlatformEncoding* shiftJISEncoding() override;

    // The cached encoding of a code page, made on first request; the caller gets no reference.
    PWinPlatformEncoding* encodingFor(std::uint32_t codePage);

private:
    PWinPlatformEncodingFactory(const PWinPlatformEncodingFactory&) = delete;
    PWinPlatformEncodingFactory& operator=(const PWinPlatformEncodingFactory&) = delete;

    // One reference per cached encoding.
    std::unordered_map<std::uint32_t, PWinPlatformEncoding*> m_cache;
    PWinPlatformEncoding* m_shiftJIS = nullptr;
    PWinPlatformEncoding* m_default = nullptr;
};
