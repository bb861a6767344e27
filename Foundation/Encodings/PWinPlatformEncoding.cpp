/*
 * Converts between the bytes of one Windows code page and UTF-16 units through
 * PCodePageConversion. Both directions empty the output first, answer Exact for empty input and
 * tell by their result whether anything was lost. Composition is a separate step on units already
 * decoded, done in place through Qt.
 */
#include "Foundation/Encodings/PWinPlatformEncoding.h"

#include "Foundation/Encodings/GCompositionStability.h"
#include "Foundation/Encodings/GUnicodeUnits.h"
#include "Foundation/Platform/PCodePageConversion.h"

#include <QString>

#include <string>

PWinPlatformEncoding::PWinPlatformEncoding(std::uint32_t codePage)
    : m_codePage(codePage), m_name(("WinPlatformEncoding_CodePage" + std::to_string(codePage)).c_str())
{
}

int PWinPlatformEncoding::toUnicode(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    // Cleared before the input is read, so output must not be the same buffer as bytes.
    output.resize(0);
    if (bytes.isEmpty())
        return Exact;
    std::u16string units;
    if (PCodePageConversion::toUtf16(m_codePage, bytes.constData(), bytes.length(),
                                     PCodePageConversion::Decode::Strict, units)) {
        GUnicodeUnits::assign(output, units.data(), static_cast<int>(units.size()));
        return Exact;
    }
    // The second pass only supplies readable text; the result stays Invalid, and if this pass
    // fails too the output stays empty.
    if (PCodePageConversion::toUtf16(m_codePage, bytes.constData(), bytes.length(),
                                     PCodePageConversion::Decode::Lenient, units))
        GUnicodeUnits::assign(output, units.data(), static_cast<int>(units.size()));
    return Invalid;
}

int PWinPlatformEncoding::fromUnicode(const GBuffer& units, GBuffer& output) const
{
    output.resize(0);
    if (units.isEmpty())
        return Exact;
    std::string bytes;
    bool replaced = false;
    if (!PCodePageConversion::fromUtf16(m_codePage, GUnicodeUnits::units(units), GUnicodeUnits::count(units),
                                        replacementChar(), bytes, replaced))
        return Invalid;
    output.assign(bytes.data(), static_cast<int>(bytes.size()));
    return replaced ? Replaced : Exact;
}

GBuffer& PWinPlatformEncoding::precompose(GBuffer& units) const
{
    const int n = GUnicodeUnits::count(units);
    const char16_t* begin = GUnicodeUnits::units(units);
    // Text the check accepts is answered without the cost of building a QString.
    if (GCompositionStability::isStable(begin, n))
        return units;
    const QString text = QString::fromUtf16(begin, n);
    const QString composed = text.normalized(QString::NormalizationForm_C);
    // The QString holds its own copy of the units, so overwriting the buffer that begin points
    // into is harmless here.
    if (composed != text)
        GUnicodeUnits::assign(units, reinterpret_cast<const char16_t*>(composed.utf16()),
                              static_cast<int>(composed.size()));
    return units;
}

const GBuffer& PWinPlatformEncoding::name() const
{
    return m_name;
}
