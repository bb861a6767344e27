/*
 * Implements a text value as a byte buffer plus one counted reference to the encoding that reads
 * it. Constructors and assign store the bytes, exchange the reference through adopt and, where the
 * caller names an encoding, let it normalise the bytes in place. Work on characters goes through
 * UTF-16, so a position or count in units is doubled before it becomes a byte offset. Searching
 * and cutting convert a copy, while editing converts the string itself and leaves it in Unicode.
 */
#include "Foundation/Core/GString.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"

#include <QChar>

#include <algorithm>

namespace {

GEncoding* unicodeEncoding()
{
    return GUnicodeEncoding::instance();
}

// The Unicode form of a string: empty without an encoding, the bytes themselves when already
// Unicode, else the conversion followed by precomposition. One result object, so it is never copied
// on the way out.
GBuffer unicodeBytesOf(const GString& text)
{
    GBuffer units;
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    if (!text.encoding() || !unicode)
        return units;
    if (text.encoding() == unicode) {
        units = text.bytes();
    } else {
        text.encoding()->toPrecomposedUnicode(text.bytes(), unicode, units);
    }
    return units;
}

} // namespace

GString::GString() : m_encoding(nullptr) {}

GString::GString(const GBuffer& bytes, GEncoding* encoding) : m_bytes(bytes), m_encoding(nullptr)
{
    // adopt has to come first: normalize is called through m_encoding, which is still null here.
    // With a null encoding the bytes stay as given.
    adopt(encoding);
    if (m_encoding)
        m_encoding->normalize(m_bytes);
}

GString::GString(const char* bytes, int count, GEncoding* encoding) : m_bytes(bytes, count), m_encoding(nullptr)
{
    adopt(encoding);
    if (m_encoding)
        m_encoding->normalize(m_bytes);
}

GString::GString(const char* text, GEncoding* encoding) : m_encoding(nullptr)
{
    // m_encoding must already be null here, because assign ends in adopt, which compares the old
    // pointer and releases it.
    assign(text, encoding);
}

GString::GString(const char* text) : m_encoding(nullptr)
{
    // Null text gives an empty string that is still labelled ASCII.
    if (text)
        m_bytes.assign(text, static_cast<int>(std::char_traits<char>::length(text)));
    adopt(GASCIIEncoding::instance());
}

GString::GString(std::int32_t value) : m_bytes(value), m_encoding(nullptr)
{
    adopt(GASCIIEncoding::instance());
}

GString::GString(std::uint32_t value) : m_bytes(value), m_encoding(nullptr)
{
    adopt(GASCIIEncoding::instance());
}

GString::GString(std::int64_t value) : m_bytes(value), m_encoding(nullptr)
{
    adopt(GASCIIEncoding::instance());
}

GString::GString(double value, const GBuffer& format) : m_encoding(nullptr)
{
    m_bytes.assignNumber(value, format);
    adopt(GASCIIEncoding::instance());
}

GString::GString(const GString& other) : m_bytes(other.m_bytes), m_encoding(nullptr)
{
    // The copy takes its own reference. The bytes are not normalised again but taken over as the
    // other string holds them.
    adopt(other.m_encoding);
}

GString::~GString()
{
    // Gives back the reference this string holds, if it has one.
    adopt(nullptr);
}

GString& GString::operator=(const GString& other)
{
    if (this != &other) {
        m_bytes = other.m_bytes;
        adopt(other.m_encoding);
    }
    return *this;
}

void GString::adopt(GEncoding* encoding)
{
    // The same encoding again (lines read one after another) needs no reference counting.
    if (encoding == m_encoding)
        return;
    // The new encoding is counted and stored before the old one is released, so m_encoding never
    // points at an encoding whose reference this string has already given up.
    if (encoding)
        encoding->addRef();
    GEncoding* old = m_encoding;
    m_encoding = encoding;
    if (old)
        old->release();
}

void GString::assign(const char* bytes, int count, GEncoding* encoding)
{
    m_bytes.assign(bytes, count);
    adopt(encoding);
    if (m_encoding)
        m_encoding->normalize(m_bytes);
}

void GString::assign(const GBuffer& bytes, GEncoding* encoding)
{
    m_bytes = bytes;
    adopt(encoding);
    if (m_encoding)
        m_encoding->normalize(m_bytes);
}

void GString::assign(const char* text, GEncoding* encoding)
{
    // Without an encoding nothing can tell where the text ends, so the length is 0 and the result
    // is an empty string without an encoding.
    const int length = encoding ? encoding->cStringLength(text) : 0;
    assign(text, length, encoding);
}

void GString::assignNumber(std::int32_t value)
{
    m_bytes.assignNumber(value);
    adopt(GASCIIEncoding::instance());
}

void GString::assignNumber(std::uint32_t value)
{
    m_bytes.assignNumber(value);
    adopt(GASCIIEncoding::instance());
}

void GString::assignNumber(double value, int decimals)
{
    // Out-of-range requests are pulled to the nearest limit: 120 decimals become 99, and -3
    // becomes 0.
    decimals = std::clamp(decimals, 0, 99);
    GBuffer format;
    GStringUtils::makeFixedFormat(decimals, format);
    m_bytes.assignNumber(value, format);
    adopt(GASCIIEncoding::instance());
}

void GString::setEncoding(GEncoding* encoding)
{
    // The bytes are neither converted nor normalised, so the same bytes are read by the new
    // encoding's rules from here on. makeUnicode is the call that converts.
    adopt(encoding);
}

void GString::clear()
{
    m_bytes.resize(0);
    adopt(nullptr);
}

bool GString::isUnicode() const
{
    // The first test matters when the Unicode encoding is not set up: two null pointers would
    // otherwise compare equal and a string without an encoding would pass as Unicode.
    return m_encoding && m_encoding == unicodeEncoding();
}

int GString::convertTo(GBuffer& target, GEncoding* targetEncoding) const
{
    // A string without an encoding counts as empty text, which fits every target exactly. Past
    // this point targetEncoding is dereferenced unless it is the string's own, so it must not be
    // null.
    if (!m_encoding) {
        target.resize(0);
        return GEncoding::Exact;
    }
    if (targetEncoding == m_encoding) {
        target = m_bytes;
        return GEncoding::Exact;
    }
    const int result = targetEncoding->convertFrom(m_bytes, m_encoding, target);
    targetEncoding->normalize(target);
    return result;
}

void GString::makeUnicode()
{
    GEncoding* unicode = unicodeEncoding();
    // Does nothing when there is no Unicode encoding, so callers can still hold a string in its
    // old encoding afterwards.
    if (!unicode || m_encoding == unicode)
        return;
    if (m_encoding) {
        GBuffer units = unicodeBytesOf(*this);
        m_bytes.swap(units);
    }
    adopt(unicode);
}

std::uint32_t GString::hash() const
{
    // Hashing the Unicode form keeps the hash in step with operator==: "A" in ASCII and "A" in
    // UTF-16 compare equal and must land on the same hash. A Unicode string skips the conversion.
    if (isUnicode())
        return m_bytes.hash();
    GBuffer units;
    if (GEncoding* unicode = unicodeEncoding())
        convertTo(units, unicode);
    return units.hash();
}

int GString::toInt() const
{
    // ASCII bytes are parsed directly; text in another encoding is converted to ASCII first, so
    // the parser sees one byte per digit even for UTF-16.
    if (m_encoding && m_encoding == GASCIIEncoding::instance())
        return m_bytes.toInt();
    GBuffer ascii;
    if (GEncoding* target = GASCIIEncoding::instance())
        convertTo(ascii, target);
    return ascii.toInt();
}

std::string GString::toStdString(GEncoding* targetEncoding) const
{
    GBuffer converted;
    convertTo(converted, targetEncoding);
    return converted.toStdString();
}

void GString::append(const GString& other)
{
    // An empty string takes over the other's encoding along with its bytes, even if it had one of
    // its own.
    if (!m_encoding || isEmpty()) {
        *this = other;
        return;
    }
    if (!other.m_encoding || other.isEmpty())
        return;
    // Equal encodings are joined byte by byte and the encoding is kept: ASCII plus ASCII stays
    // ASCII. Different encodings fall through to the Unicode path, so the result no longer has
    // either single-byte encoding.
    if (m_encoding == other.m_encoding) {
        m_bytes += other.m_bytes;
        return;
    }
    makeUnicode();
    const GBuffer units = unicodeBytesOf(other);
    m_bytes += units;
}

GString operator+(const GString& a, const GString& b)
{
    GString sum(a);
    sum.append(b);
    return sum;
}

bool operator==(const GString& a, const GString& b)
{
    // Also covers two strings without an encoding, which are compared by their bytes.
    if (a.encoding() == b.encoding())
        return a.bytes() == b.bytes();
    GEncoding* unicode = GUnicodeEncoding::instance();
    // Without the Unicode encoding there is no common form to compare, so strings of different
    // encodings count as unequal.
    if (!unicode)
        return false;
    GBuffer left;
    GBuffer right;
    a.convertTo(left, unicode);
    b.convertTo(right, unicode);
    return left == right;
}

bool operator!=(const GString& a, const GString& b)
{
    return !(a == b);
}

void GString::mapCase(char32_t (*mapping)(char32_t))
{
    if (!m_encoding || isEmpty())
        return;
    makeUnicode();
    const int n = unitCount();
    auto* units = reinterpret_cast<char16_t*>(m_bytes.data());
    for (int i = 0; i < n; ++i) {
        // Half of a surrogate pair means nothing to the mapping, so characters above U+FFFF keep
        // their case. One unit is written for each unit read, and the length never changes.
        if (!QChar::isSurrogate(units[i]))
            units[i] = static_cast<char16_t>(mapping(static_cast<char32_t>(units[i])));
    }
}

void GString::toLower()
{
    // The lambda selects the overload taking a code point and, having no captures, converts to the
    // plain function pointer mapCase expects.
    mapCase([](char32_t c) { return QChar::toLower(c); });
}

void GString::toUpper()
{
    mapCase([](char32_t c) { return QChar::toUpper(c); });
}

GString GString::fromUnicodeUnits(const GBuffer& units)
{
    GString text;
    // Writes the bytes directly instead of calling assign, which would normalise them, so mid
    // returns exactly the units it cut out.
    text.m_bytes = units;
    text.adopt(unicodeEncoding());
    return text;
}

GString GString::mid(int position, int count) const
{
    // mid(3, 2) reads 4 bytes from byte 6. A count of -1 means the rest of the string and must not
    // be doubled.
    return fromUnicodeUnits(unicodeBytesOf(*this).mid(position * 2, count == -1 ? -1 : count * 2));
}

int GString::indexOf(const GString& other, int from) const
{
    const GBuffer needle = unicodeBytesOf(other);
    // An empty needle is found at 0, whatever from is.
    if (needle.isEmpty())
        return 0;
    return unicodeBytesOf(*this).find(needle, from, true);
}

int GString::indexOfChar(char16_t unit, int from) const
{
    return unicodeBytesOf(*this).indexOfUnit(unit, from);
}

int GString::lastIndexOfChar(char16_t unit, int notAfter) const
{
    return unicodeBytesOf(*this).lastIndexOfUnit(unit, notAfter);
}

void GString::replaceUnits(int position, int count, const GBuffer& units)
{
    // The string must already be Unicode, and the range must lie inside it; the callers see to
    // both.
    m_bytes.replace(position * 2, count * 2, units.constData(), units.length());
}

void GString::insert(int position, const GString& other)
{
    makeUnicode();
    // A position outside the string is moved to the nearest end, whereas insertChar ignores such a
    // call.
    replaceUnits(std::clamp(position, 0, unitCount()), 0, unicodeBytesOf(other));
}

void GString::insertChar(int position, char16_t unit)
{
    makeUnicode();
    if (position < 0 || position > unitCount())
        return;
    // The unit's two bytes are copied in host order, the order the shared Unicode encoding uses.
    m_bytes.replace(position * 2, 0, reinterpret_cast<const char*>(&unit), 2);
}

void GString::remove(int position, int count)
{
    makeUnicode();
    const int n = unitCount();
    if (position < 0 || position >= n || count <= 0)
        return;
    // A count reaching past the end is cut: remove(8, 5) on 10 units removes 2 units, the 4 bytes
    // from byte 16.
    m_bytes.remove(position * 2, std::min(count, n - position) * 2);
}

bool GString::replaceChar(int from, char16_t oldUnit, char16_t newUnit)
{
    makeUnicode();
    bool replaced = false;
    // The search resumes one unit after each hit, so the loop ends even when oldUnit and newUnit
    // are the same.
    for (int i = m_bytes.indexOfUnit(oldUnit, std::max(from, 0)); i >= 0; i = m_bytes.indexOfUnit(oldUnit, i + 1)) {
        reinterpret_cast<char16_t*>(m_bytes.data())[i] = newUnit;
        replaced = true;
    }
    return replaced;
}

bool GString::replaceAll(int from, const GString& what, const GString& with)
{
    if (what.isEmpty())
        return false;
    makeUnicode();
    const GBuffer needle = unicodeBytesOf(what);
    const GBuffer replacement = unicodeBytesOf(with);
    // Checked again after the conversion, because text with bytes but no encoding has an empty
    // Unicode form.
    if (needle.isEmpty())
        return false;
    bool replaced = false;
    int position = std::max(from, 0);
    while ((position = m_bytes.find(needle, position, true)) >= 0) {
        replaceUnits(position, needle.length() / 2, replacement);
        // Skipping the inserted text keeps the loop finite when the replacement contains the
        // needle. Replacing "a" by "aa" in "aa" hits at 0 and then at 2, and ends with "aaaa".
        position += replacement.length() / 2;
        replaced = true;
    }
    return replaced;
}

void GString::format(const GTable<GString>& arguments)
{
    GEncoding* unicode = unicodeEncoding();
    if (!unicode)
        return;
    // Placeholders are filled in a copy, and this string changes only once the whole text is done.
    GString working(*this);
    working.makeUnicode();
    GTable<GBuffer> units;
    for (int i = 0; i < arguments.count(); ++i)
        units.InsertAt(i, unicodeBytesOf(arguments[i]));
    int nextInTurn = 0;
    // A '%' in the last position has no selector after it and is left alone.
    for (int p = 0; p + 1 < working.unitCount(); ++p) {
        // Fetched anew on each pass, since a replacement can move the buffer.
        const char16_t* text = reinterpret_cast<const char16_t*>(working.m_bytes.constData());
        if (text[p] != u'%')
            continue;
        const char16_t selector = text[p + 1];
        int selected = -1;
        // Numbered placeholders do not advance the %s counter: "%2 %s" with the arguments x and y
        // gives "y x".
        if (selector >= u'1' && selector <= u'9')
            selected = selector - u'1';
        else if (selector == u's')
            selected = nextInTurn++;
        if (selected < 0 || selected >= units.count())
            continue;
        // With "%1!" and the argument "abc", p goes from 0 to 2 and the loop's increment lands on
        // '!'. An empty argument sets p back by one, so the unit that moved into its place is
        // still examined.
        working.replaceUnits(p, 2, units[selected]);
        // Continue right after the inserted text, which is never scanned for placeholders.
        p += units[selected].length() / 2 - 1;
    }
    m_bytes.swap(working.m_bytes);
    adopt(unicode);
    unicode->normalize(m_bytes);
}

void GString::format(const GString& first, const GString& second)
{
    GTable<GString> arguments;
    arguments.InsertAt(0, first);
    arguments.InsertAt(1, second);
    format(arguments);
}

void GString::format(const GString& first, const GString& second, const GString& third)
{
    GTable<GString> arguments;
    arguments.InsertAt(0, first);
    arguments.InsertAt(1, second);
    arguments.InsertAt(2, third);
    format(arguments);
}

const GString& GString::empty()
{
    // Built on the first call. It holds no encoding reference, so it does not depend on the
    // encodings being set up.
    static const GString emptyString;
    return emptyString;
}
