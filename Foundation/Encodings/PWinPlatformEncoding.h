#pragma once

#include "Foundation/Encodings/GPlatformEncoding.h"

#include <cstdint>

// The encoding of one Windows code page, named "WinPlatformEncoding_CodePage" followed by the code
// page number, converting through the system's code-page conversions.
class PWinPlatformEncoding : public GPlatformEncoding
{
public:
    explicit PWinPlatformEncoding(std::uint32_t codePage);

    // Strict decoding answers 1; bytes that are not valid in the code page answer 4 with a lenient
    // decoding (U+FFFD in place of each invalid byte) in the output.
    int toUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& output) const override;
    // Characters the code page lacks become '@' (result 2); a code page the system does not know
    // answers 4 with an empty output.
    int fromUnicode(const GBuffer& units, GBuffer& output) const override;
    GBuffer& precompose(GBuffer& units) const override;
    const GBuffer& name() const override;

    std::uint32_t codePage() const { return m_codePage; }

private:
    std::uint32_t m_codePage;
    GBuffer m_name;
};
