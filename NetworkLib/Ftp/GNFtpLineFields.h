#pragma once

#include "Foundation/Core/GBuffer.h"

#include <cstdint>
#include <string_view>
#include <vector>

// What the readers of the listing families share: a line split at blanks into fields, and the
// small readers of numbers, months, dates and clock times that servers write.
//
// A family knows its lines by their shape (its columns, markers, and where the name stands), never
// by whether the date they write can be: the readers here read a date's and a clock's fields by
// their shapes, whatever their numbers, and the writers of the time text (dateText and its
// siblings) are the one judge of whether a date and clock can be, writing no time text for one that
// cannot. Such a line is still its family's entry, listed under its own name without a time.
namespace GNFtpLine {

struct Field
{
    int start;
    int end;
};

struct Line
{
    const char* bytes = nullptr;
    int length = 0;
    std::vector<Field> fields;

    std::string_view text(const Field& f) const { return {bytes + f.start, std::size_t(f.end - f.start)}; }
    std::string_view field(std::size_t i) const { return text(fields[i]); }
    std::size_t count() const { return fields.size(); }
    // The line from byte `from` to its end.
    std::string_view rest(int from) const { return {bytes + from, std::size_t(length - from)}; }
};

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where the first `a` or `b` stands, or npos. Listings ask it of every line, and
// std::string_view::find_first_of calls memchr once per byte.
inline std::size_t findEither(std::string_view text, char a, char b)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == a || text[i] == b)
            return i;
    return std::string_view::npos;
}

// Where the first `byte` stands, or npos: for the few bytes of a field, without a call to memchr.
inline std::size_t findByte(std::string_view text, char byte)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == byte)
            return i;
    return std::string_view::npos;
}

// Whether the text begins with an ASCII digit: every number and numeric date does, and most fields a
// listing tries are settled by it.
inline bool startsWithDigit(std::string_view text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// Whether c is one of the bytes of set (which holds no NUL); inline, for the same reason.
inline bool isOneOf(char c, std::string_view set)
{
    for (const char s : set)
        if (s == c)
            return true;
    return false;
}

// Splits at blanks (space, tab) into the line's list, which keeps its storage.
void split(const char* bytes, int length, Line& line);
// Where the rest after the field starts, less the one blank that separates it.
int afterOneBlank(const Line& line, const Field& f);
// Where the rest after the field starts, less all the blanks that follow it.
int afterBlanks(const Line& line, const Field& f);

bool isDigits(std::string_view text);
// Plain digits whose number 64 bits hold, read exactly; false for any other text.
bool number(std::string_view text, std::int64_t& value);
// A byte count of plain digits: read exactly, or 0 (no byte count) when beyond what 64 bits hold,
// which no real file's size is; never a shortened number. False for any other text.
bool byteSize(std::string_view text, std::int64_t& value);
// As byteSize, or digits in groups of three after ',' or '.' ("12,345", "1.234.567").
bool groupedSize(std::string_view text, std::int64_t& value);
bool equalsNoCase(std::string_view text, std::string_view word);
bool startsWithNoCase(std::string_view text, std::string_view word);
// "Jan" to "Dec" in any case: 1 to 12; else 0.
int monthOf(std::string_view text);
// A month's name as servers in other locales write it too, in any case of its ASCII letters, with a
// '.' or ',' after it or not: English abbreviated and in full, German ("M\xc3\xa4rz", "Okt."),
// Hungarian ("m\xc3\xa1rc", "szept"), their accented letters in UTF-8 or in the 8-bit code pages,
// and "JUI" (July, as one OpenVMS locale writes it). 1 to 12; else 0.
int monthName(std::string_view text);
// One or two digits ("4", "04"); -1 for any other text.
int smallNumber(std::string_view text);
// "h:mm", "hh:mm", "hh:mm:ss", "hh:mm:ss.ff" by their digits alone: whether the text is written as a
// clock, and its numbers, whatever their range ("24:00", "25:00", "12:60", "23:59:60"); seconds 0
// when absent.
bool clock(std::string_view text, int& hour, int& minute, int& second, bool& hasSeconds);
// Whether a clock's numbers are a time of the day (0:00:00 to 23:59:59), or "24:00" (24:00:00), the
// end of the day.
bool clockCanBe(int hour, int minute, int second);
// The digits of a year, however many: its number, or a year past all those a time text holds
// (LastYear) when beyond what an int holds. False for any other text.
bool yearNumber(std::string_view text, int& year);
// "d-MMM-yy" or "d-MMM-yyyy", the year of four digits or more (VMS, NonStop; the month as monthName
// reads it).
bool dayMonthNameYear(std::string_view text, int& year, int& month, int& day);
// A size with a unit of 1024 bytes to the power of its place in "KMGT" (either case, "B" after it or
// not): "33.5k", "2M", "2KB"; 0 (no byte count) when the count or the bytes are beyond 64 bits.
bool sizeWithUnit(std::string_view text, std::int64_t& value);
// Three numbers split by one separator character: the middle one of one or two digits, the first
// and the last of any number of digits (a year: yearNumber). Each part's digit count is checked by
// the caller.
bool threeNumbers(std::string_view text, char separator, int& a, int& b, int& c, int& aDigits, int& cDigits);
// count × unit, or 0 (no byte count) when the product is beyond what 64 bits hold, which no real
// file's size is.
std::int64_t byteCount(std::int64_t count, std::int64_t unit);
// A two-digit year: 69-99 are 19xx, 00-68 20xx.
int fullYear(int year, int digits);

// The years a time text can hold: four digits, 1 to 9999.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

// Whether a date and clock can be: a day of its month in the years a time text holds, and a clock
// that can be (clockCanBe); "24:00" of the last day of the last year cannot. The judge of every time
// text the writers below write.
bool canBe(int year, int month, int day, int hour, int minute, int second);

// The time text every reader of the listing reads alike: "Mar 14 2021", "Mar 14 2021 09:26" or
// "Mar 14 2021 09:26:03" (the clock left out for a day), "24:00" written as the next day's 0:00.
// None (out emptied) for a date or clock that cannot be (canBe): the entry has no time.
enum class Precision { Day, Minute, Second };
void dateText(GBuffer& out, int year, int month, int day, int hour, int minute, int second, Precision precision);
// A date without a year as "ls" writes it, "Mar 14 09:26"; the year is the reader's to add, and with
// it the day that "Mar 14 24:00" (hour 24) ends. None for a day that no year has or a clock that
// cannot be.
void dateTextWithoutYear(GBuffer& out, int month, int day, int hour, int minute);
// The same from seconds since 1970 in UTC, as the computer's local time; none outside the years.
void dateTextFromUtc(GBuffer& out, std::int64_t secondsSinceEpoch);

} // namespace GNFtpLine
