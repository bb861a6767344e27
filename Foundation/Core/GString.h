#pragma once

#include "Foundation/Core/GBuffer.h"

#include <cstdint>
#include <string>

class GEncoding;
template <class T> class GTable;

// The foundation library's text value: bytes together with a counted reference to the encoding that
// says how to read them. A string keeps the encoding it was built in; operations on characters first
// convert it in place to the shared Unicode encoding (UTF-16 in host byte order), and positions and
// counts are then UTF-16 units. Strings of different encodings compare by their Unicode forms.
class GString
{
public:
    // Empty, without an encoding (empty for every purpose that reads characters).
    GString();
    // The constructors that take an encoding normalise the new string in it.
    GString(const GBuffer& bytes, GEncoding* encoding);
    GString(const char* bytes, int count, GEncoding* encoding);
    // A terminated text; its length is the encoding's cStringLength.
    GString(const char* text, GEncoding* encoding);
    // A terminated ASCII text, not normalised.
    GString(const char* text);
    // Numbers, always in ASCII.
    explicit GString(std::int32_t value);
    explicit GString(std::uint32_t value);
    explicit GString(std::int64_t value);
    GString(double value, const GBuffer& format);
    GString(const GString& other);
    ~GString();

    GString& operator=(const GString& other);

    void assign(const char* bytes, int count, GEncoding* encoding);
    void assign(const GBuffer& bytes, GEncoding* encoding);
    void assign(const char* text, GEncoding* encoding);
    void assignNumber(std::int32_t value);
    void assignNumber(std::uint32_t value);
    // Fixed point with `decimals` (0 to 99) decimals, trailing zeros and a trailing '.' removed.
    void assignNumber(double value, int decimals);
    // Replaces the encoding reference only.
    void setEncoding(GEncoding* encoding);
    // Length 0 and no encoding.
    void clear();

    const GBuffer& bytes() const { return m_bytes; }
    GEncoding* encoding() const { return m_encoding; }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    bool isUnicode() const;

    // The string's bytes converted into `target` (normalised there); answers the conversion result.
    int convertTo(GBuffer& target, GEncoding* targetEncoding) const;
    // Converts the string in place into the shared Unicode encoding (precomposed).
    void makeUnicode();
    std::uint32_t hash() const;
    int toInt() const;
    std::string toStdString(GEncoding* targetEncoding) const;

    void append(const GString& other);

    // Character operations: this string becomes Unicode first; positions and counts in UTF-16 units.
    // Case mapping uses the Unicode character tables, never the process locale.
    void toLower();
    void toUpper();
    GString mid(int position, int count) const;
    int indexOf(const GString& other, int from) const;
    int indexOfChar(char16_t unit, int from) const;
    int lastIndexOfChar(char16_t unit, int notAfter) const;
    void insert(int position, const GString& other);
    void insertChar(int position, char16_t unit);
    void remove(int position, int count);
    bool replaceChar(int from, char16_t oldUnit, char16_t newUnit);
    // Replaces every occurrence of `what` at or after `from` by `with`, never rescanning inserted text.
    bool replaceAll(int from, const GString& what, const GString& with);

    // Fills the placeholders of this format text: %1 to %9 select an argument by number, %s the next
    // argument in turn; a placeholder without its argument stays as it is. The result is Unicode.
    void format(const GTable<GString>& arguments);
    void format(const GString& first, const GString& second);
    void format(const GString& first, const GString& second, const GString& third);

    // The process-wide empty string, the answer of lookups that find nothing.
    static const GString& empty();

private:
    // A Unicode string holding `units` as they are (no normalisation).
    static GString fromUnicodeUnits(const GBuffer& units);
    int unitCount() const { return m_bytes.length() / 2; }
    void replaceUnits(int position, int count, const GBuffer& units);
    void adopt(GEncoding* encoding);

    GBuffer m_bytes;
    GEncoding* m_encoding;
};

bool operator==(const GString& a, const GString& b);
bool operator!=(const GString& a, const GString& b);
GString operator+(const GString& a, const GString& b);

inline std::uint32_t gHash(const GString& key)
{
    return key.hash();
}
