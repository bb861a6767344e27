#pragma once

// The system's iconv as an independent reference for the differential tests.
#include <QString>

#include <cerrno>
#include <iconv.h>
#include <optional>
#include <string>

// Decodes bytes of `charset` into UTF-16; nothing when iconv rejects them.
inline std::optional<QString> iconvDecode(const char* charset, const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(bytes.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        return std::nullopt;
    const size_t used = out.size() - outLeft;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.data()), static_cast<qsizetype>(used / 2));
}
