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

// Encodes UTF-16 text into `charset` in one call with room to spare, ending in the charset's initial
// state (the shift back of a stateful one); nothing when iconv cannot encode all of it.
inline std::optional<std::string> iconvEncode(const char* charset, const QString& text)
{
    iconv_t cd = iconv_open(charset, "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    const QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    std::string out(units.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(units.data());
    size_t inLeft = units.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const bool converted = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1)
                           && iconv(cd, nullptr, nullptr, &o, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!converted)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}
