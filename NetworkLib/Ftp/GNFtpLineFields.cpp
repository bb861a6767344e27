#include "NetworkLib/Ftp/GNFtpLineFields.h"

#include <QDateTime>

#include <cstdio>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace GNFtpLine {

namespace {

// Null-terminated views: they are written with "%s" and compared with a field's length first.
constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
}

// Whether the month of the year has the day, by the Gregorian calendar QDate keeps (every line's date
// is judged; a QDate costs many times as much). The month is 1 to 12.
bool dayOfMonth(int year, int month, int day)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day >= 1 && day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace

#if defined(__SSE2__) || defined(_M_X64)
namespace {

// The blanks of 16 bytes, one bit each, the first byte's lowest.
std::uint32_t blanksOf(const unsigned char* bytes)
{
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i blanks = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')));
    return std::uint32_t(_mm_movemask_epi8(blanks));
}

int lowestBit(std::uint32_t bits)
{
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long at = 0;
    _BitScanForward(&at, bits);
    return int(at);
#else
    return __builtin_ctz(bits);
#endif
}

} // namespace

void split(const char* bytes, int length, Line& line)
{
    line.bytes = bytes;
    line.length = length;
    line.fields.clear();
    // Every line of a listing is split: sixteen bytes at a time, where fields begin and end found
    // from their blanks' bits (the line's start counts as after a blank).
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    bool inField = false;
    std::uint32_t before = 1;
    for (int base = 0; base < length; base += 16) {
        std::uint32_t blanks;
        if (length - base >= 16) {
            blanks = blanksOf(data + base);
        } else {
            // The last bytes, as many blanks after them as fill sixteen.
            unsigned char tail[16];
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, data + base, std::size_t(length - base));
            blanks = blanksOf(tail);
        }
        // A field begins at a byte that is no blank after one that is, and ends at a blank after a
        // byte that is not.
        const std::uint32_t after = (blanks << 1 | before) & 0xffff;
        std::uint32_t changes = (~blanks & after) | (blanks & ~after & 0xffff);
        while (changes) {
            const int at = base + lowestBit(changes);
            changes &= changes - 1;
            if (at >= length)
                break;
            if (!inField)
                line.fields.push_back(Field{at, length});
            else
                line.fields.back().end = at;
            inField = !inField;
        }
        before = blanks >> 15 & 1;
    }
}
#else
void split(const char* bytes, int length, Line& line)
{
    line.bytes = bytes;
    line.length = length;
    line.fields.clear();
    int i = 0;
    while (i < length) {
        while (i < length && isBlank(bytes[i]))
            ++i;
        if (i >= length)
            break;
        const int start = i;
        while (i < length && !isBlank(bytes[i]))
            ++i;
        line.fields.push_back(Field{start, i});
    }
}
#endif

int afterOneBlank(const Line& line, const Field& f)
{
    return f.end < line.length && isBlank(line.bytes[f.end]) ? f.end + 1 : f.end;
}

int afterBlanks(const Line& line, const Field& f)
{
    int at = f.end;
    while (at < line.length && isBlank(line.bytes[at]))
        ++at;
    return at;
}

bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool number(std::string_view text, std::int64_t& value)
{
    if (text.empty())
        return false;
    // Eighteen digits always fit; past them each digit is checked against the limit.
    std::int64_t total = 0;
    bool fits = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
        if (digit > 9)
            return false;
        if (i >= 18 && total > (INT64_MAX - std::int64_t(digit)) / 10)
            fits = false;
        if (fits)
            total = total * 10 + std::int64_t(digit);
    }
    if (!fits)
        return false;
    value = total;
    return true;
}

bool byteSize(std::string_view text, std::int64_t& value)
{
    if (!startsWithDigit(text))
        return false;
    if (number(text, value))
        return true;
    if (!isDigits(text))
        return false;
    value = 0;
    return true;
}

bool groupedSize(std::string_view text, std::int64_t& value)
{
    // Every size begins with a digit; most fields a listing tries do not.
    if (!startsWithDigit(text))
        return false;
    if (byteSize(text, value))
        return true;
    const std::size_t first = findEither(text, ',', '.');
    if (first == 0 || first > 3 || first == std::string_view::npos)
        return false;
    const char separator = text[first];
    std::int64_t total = 0;
    if (!number(text.substr(0, first), total))
        return false;
    bool fits = true;
    for (std::size_t at = first; at < text.size(); at += 4) {
        std::int64_t group = 0;
        if (text[at] != separator || at + 4 > text.size() || !number(text.substr(at + 1, 3), group))
            return false;
        fits = fits && total <= (INT64_MAX - group) / 1000;
        if (fits)
            total = total * 1000 + group;
    }
    value = fits ? total : 0;
    return true;
}

bool equalsNoCase(std::string_view text, std::string_view word)
{
    return text.size() == word.size() && startsWithNoCase(text, word);
}

bool startsWithNoCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerAscii(text[i]) != lowerAscii(word[i]))
            return false;
    return true;
}

int monthOf(std::string_view text)
{
    if (text.size() != 3)
        return 0;
    // The three letters in lower case, as one number, against the months' (a byte of no letter
    // makes none of them).
    constexpr auto key = [](char a, char b, char c) {
        return std::uint32_t(std::uint8_t(a)) << 16 | std::uint32_t(std::uint8_t(b)) << 8 | std::uint32_t(std::uint8_t(c));
    };
    switch (key(lowerAscii(text[0]), lowerAscii(text[1]), lowerAscii(text[2]))) {
    case key('j', 'a', 'n'): return 1;
    case key('f', 'e', 'b'): return 2;
    case key('m', 'a', 'r'): return 3;
    case key('a', 'p', 'r'): return 4;
    case key('m', 'a', 'y'): return 5;
    case key('j', 'u', 'n'): return 6;
    case key('j', 'u', 'l'): return 7;
    case key('a', 'u', 'g'): return 8;
    case key('s', 'e', 'p'): return 9;
    case key('o', 'c', 't'): return 10;
    case key('n', 'o', 'v'): return 11;
    case key('d', 'e', 'c'): return 12;
    default: return 0;
    }
}

int monthName(std::string_view text)
{
    struct Name
    {
        std::string_view text;
        int month;
    };
    // Lower-case ASCII letters; other bytes as they stand, in UTF-8 and in the 8-bit code pages
    // (ISO 8859-1 and -2 give the same bytes for these letters).
    static constexpr Name names[] = {
        {"jan", 1}, {"january", 1}, {"januar", 1}, {"j\xc3\xa4n", 1}, {"j\xe4n", 1},
        {"j\xc3\xa4nner", 1}, {"j\xe4nner", 1},
        {"feb", 2}, {"february", 2}, {"februar", 2}, {"febr", 2},
        {"mar", 3}, {"march", 3}, {"m\xc3\xa4r", 3}, {"m\xe4r", 3}, {"m\xc3\xa4rz", 3}, {"m\xe4rz", 3},
        {"mrz", 3}, {"m\xc3\xa1rc", 3}, {"m\xe1rc", 3},
        {"apr", 4}, {"april", 4}, {"\xc3\xa1pr", 4}, {"\xe1pr", 4},
        {"may", 5}, {"mai", 5}, {"m\xc3\xa1j", 5}, {"m\xe1j", 5},
        {"jun", 6}, {"june", 6}, {"juni", 6}, {"j\xc3\xban", 6}, {"j\xfan", 6},
        {"jul", 7}, {"july", 7}, {"juli", 7}, {"j\xc3\xbal", 7}, {"j\xfal", 7}, {"jui", 7},
        {"aug", 8}, {"august", 8},
        {"sep", 9}, {"sept", 9}, {"september", 9}, {"szept", 9},
        {"oct", 10}, {"october", 10}, {"okt", 10}, {"oktober", 10},
        {"nov", 11}, {"november", 11},
        {"dec", 12}, {"december", 12}, {"dez", 12}, {"dezember", 12},
    };
    constexpr std::size_t count = sizeof names / sizeof names[0];
    // A listing tries several fields of every line: only the names of its first byte are looked
    // at, listed by first byte once.
    struct ByFirst
    {
        std::uint8_t first[256] = {};
        std::uint8_t after[256] = {};
        std::uint8_t order[count] = {};
    };
    static const ByFirst byFirst = [] {
        ByFirst index;
        std::uint8_t at = 0;
        for (int byte = 0; byte < 256; ++byte) {
            index.first[byte] = at;
            for (std::size_t i = 0; i < count; ++i)
                if (static_cast<unsigned char>(names[i].text[0]) == byte)
                    index.order[at++] = std::uint8_t(i);
            index.after[byte] = at;
        }
        return index;
    }();
    // Most fields a listing tries begin with a digit or a sign, which no month's name does.
    if (text.empty() || (text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '+')
        return 0;
    while (!text.empty() && (text.back() == '.' || text.back() == ','))
        text.remove_suffix(1);
    // English abbreviations, most listings' names, by their three letters.
    if (text.size() == 3) {
        if (const int month = monthOf(text))
            return month;
    }
    constexpr std::size_t longest = 9;
    if (text.empty() || text.size() > longest)
        return 0;
    char lower[longest];
    for (std::size_t i = 0; i < text.size(); ++i)
        lower[i] = lowerAscii(text[i]);
    const std::string_view key(lower, text.size());
    const auto first = static_cast<unsigned char>(key[0]);
    for (std::uint8_t i = byFirst.first[first]; i < byFirst.after[first]; ++i)
        if (names[byFirst.order[i]].text == key)
            return names[byFirst.order[i]].month;
    return 0;
}

bool sizeWithUnit(std::string_view text, std::int64_t& value)
{
    if (text.size() > 1 && (text.back() == 'B' || text.back() == 'b'))
        text.remove_suffix(1);
    if (text.size() < 2)
        return false;
    constexpr std::string_view units = "kmgt";
    const std::size_t unit = units.find(lowerAscii(text.back()));
    if (unit == std::string_view::npos)
        return false;
    text.remove_suffix(1);
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    std::int64_t count = 0, part = 0;
    if (!isDigits(whole) || (dot != std::string_view::npos && !number(fraction, part)) || fraction.size() > 6)
        return false;
    std::int64_t scale = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i)
        scale *= 10;
    std::int64_t multiplier = 1024;
    for (std::size_t u = 0; u < unit; ++u)
        multiplier *= 1024;
    // Beyond 64 bits anywhere gives no byte count at all, never the part that fits.
    const std::int64_t fractionBytes = part * multiplier / scale;
    value = number(whole, count) && count <= (INT64_MAX - fractionBytes) / multiplier ? count * multiplier + fractionBytes
                                                                                     : 0;
    return true;
}

int smallNumber(std::string_view text)
{
    if (text.empty() || text.size() > 2 || !isDigits(text))
        return -1;
    return text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
}

bool clock(std::string_view text, int& hour, int& minute, int& second, bool& hasSeconds)
{
    // Read digit by digit: every line's time is read, and most fields tried are none.
    const auto digit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1;
    };
    const std::size_t colon = findByte(text, ':');
    if (colon == 0 || colon > 2 || colon == std::string_view::npos || text.size() < colon + 3)
        return false;
    const int h0 = digit(0);
    const int h1 = colon == 2 ? digit(1) : 0;
    const int m0 = digit(colon + 1);
    const int m1 = digit(colon + 2);
    if (h0 < 0 || h1 < 0 || m0 < 0 || m1 < 0)
        return false;
    int s = 0;
    std::string_view rest = text.substr(colon + 3);
    hasSeconds = false;
    if (!rest.empty()) {
        const std::size_t at = colon + 3;
        const int s0 = digit(at + 1);
        const int s1 = digit(at + 2);
        if (rest.size() < 3 || rest[0] != ':' || s0 < 0 || s1 < 0)
            return false;
        s = s0 * 10 + s1;
        hasSeconds = true;
        rest = rest.substr(3);
        // Hundredths or finer, as VMS and ISO listings add them.
        if (!rest.empty() && (rest[0] != '.' || !isDigits(rest.substr(1))))
            return false;
    }
    hour = colon == 2 ? h0 * 10 + h1 : h0;
    minute = m0 * 10 + m1;
    second = s;
    return true;
}

bool clockCanBe(int hour, int minute, int second)
{
    return (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59) ||
           (hour == 24 && minute == 0 && second == 0);
}

bool yearNumber(std::string_view text, int& year)
{
    if (text.empty())
        return false;
    // Nine digits always fit an int; more are a year past all those a time text holds.
    const bool fits = text.size() <= 9;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        if (fits)
            value = value * 10 + (c - '0');
    }
    year = fits ? value : LastYear + 1;
    return true;
}

bool dayMonthNameYear(std::string_view text, int& year, int& month, int& day)
{
    const std::size_t first = text.find('-');
    if (first == 0 || first > 2 || first == std::string_view::npos || text.size() < first + 5 ||
        text[first + 4] != '-')
        return false;
    std::int64_t d = 0;
    int y = 0;
    const std::string_view yearText = text.substr(first + 5);
    if (!number(text.substr(0, first), d) || (yearText.size() != 2 && yearText.size() < 4) || !yearNumber(yearText, y))
        return false;
    month = monthName(text.substr(first + 1, 3));
    day = int(d);
    year = fullYear(y, int(yearText.size()));
    return month != 0;
}

bool threeNumbers(std::string_view text, char separator, int& a, int& b, int& c, int& aDigits, int& cDigits)
{
    const std::size_t first = findByte(text, separator);
    if (first == std::string_view::npos)
        return false;
    const std::size_t rest = findByte(text.substr(first + 1), separator);
    if (rest == std::string_view::npos)
        return false;
    const std::size_t second = first + 1 + rest;
    std::int64_t y = 0;
    const std::string_view last = text.substr(second + 1);
    if (second - first - 1 > 2 || !yearNumber(text.substr(0, first), a) ||
        !number(text.substr(first + 1, second - first - 1), y) || !yearNumber(last, c))
        return false;
    b = int(y);
    aDigits = int(first);
    cDigits = int(last.size());
    return true;
}

std::int64_t byteCount(std::int64_t count, std::int64_t unit)
{
    if (count < 0 || unit < 0 || (unit > 0 && count > INT64_MAX / unit))
        return 0;
    return count * unit;
}

int fullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    return year < 69 ? 2000 + year : 1900 + year;
}

bool canBe(int year, int month, int day, int hour, int minute, int second)
{
    if (year < FirstYear || year > LastYear || month < 1 || month > 12 || !dayOfMonth(year, month, day) ||
        !clockCanBe(hour, minute, second))
        return false;
    return hour < 24 || year < LastYear || month < 12 || day < 31;
}

void dateText(GBuffer& out, int year, int month, int day, int hour, int minute, int second, Precision precision)
{
    if (precision == Precision::Day)
        hour = minute = second = 0;
    if (!canBe(year, month, day, hour, minute, second)) {
        out.clear();
        return;
    }
    if (hour == 24) {
        const QDate next = QDate(year, month, day).addDays(1);
        year = next.year();
        month = next.month();
        day = next.day();
        hour = 0;
    }
    char text[40];
    const char* const name = kMonths[month - 1].data();
    int n = 0;
    if (precision == Precision::Day)
        n = std::snprintf(text, sizeof text, "%s %d %04d", name, day, year);
    else if (precision == Precision::Minute)
        n = std::snprintf(text, sizeof text, "%s %d %04d %02d:%02d", name, day, year, hour, minute);
    else
        n = std::snprintf(text, sizeof text, "%s %d %04d %02d:%02d:%02d", name, day, year, hour, minute, second);
    out.assign(text, n);
}

void dateTextWithoutYear(GBuffer& out, int month, int day, int hour, int minute)
{
    // 2000 is a leap year: 29 February is a day of some year. "24:00" ends the day.
    if (month < 1 || month > 12 || !dayOfMonth(2000, month, day) || !clockCanBe(hour, minute, 0)) {
        out.clear();
        return;
    }
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%s %d %02d:%02d", kMonths[month - 1].data(), day, hour, minute);
    out.assign(text, n);
}

void dateTextFromUtc(GBuffer& out, std::int64_t secondsSinceEpoch)
{
    // Out of the years the formats read (and of what a server could mean) gives no time.
    if (secondsSinceEpoch < 0 || secondsSinceEpoch > 253402300799LL) {
        out.clear();
        return;
    }
    const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).toLocalTime();
    dateText(out, local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
             local.time().minute(), local.time().second(), Precision::Second);
}

} // namespace GNFtpLine
