/*
 * Stores, edits, searches and parses a byte string whose memory is either its own or borrowed.
 * Changes that need new memory go through takeOwned, which copies the pieces into a fresh block
 * before giveBack releases the old one, so sources inside the old block stay readable. Owned
 * storage keeps room for two bytes past m_length; edits may overwrite them, so terminate writes
 * the zeros again whenever c_str or data hands out text. New sizes are computed in long long and
 * pass checkedSize before anything changes. Null or empty input to the assigning methods mostly
 * just sets the length to 0 and keeps the storage for reuse.
 */
#include "Foundation/Core/GBuffer.h"

#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GCharCode.h"
#include "Foundation/Exceptions/GMemoryException.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
// Two zero bytes, so that c_str can answer an empty text that is terminated for 8-bit and for
// 16-bit readers alike.
const char EmptyText[2] = {0, 0};
constexpr int NumberAreaBytes = 1024;

// Sizes are ints and capacities 31 bits: a request beyond them cannot be served.
int checkedSize(long long size)
{
    if (size > INT_MAX)
        throw GMemoryException();
    return static_cast<int>(size);
}

// Adds a third to the request so that a run of appends does not allocate each time: 30 needed
// bytes give 40. Small requests get at least 8.
int grownCapacity(long long needed)
{
    return std::max(checkedSize(needed + needed / 3), 8);
}

// A printf format that formats exactly one double: flags, width and precision as digits, and one
// of the floating-point conversions; "%%" may appear anywhere.
bool isSingleDoubleFormat(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        // strchr also finds the terminating zero of its set, so *p is tested first; without that
        // the scan would run past the end of a format such as "%-".
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        // Whatever is left here must be the conversion letter. A '*' or a length modifier fails
        // the test, since it would make printf read an argument other than the one double that is
        // passed.
        if (!*p || !std::strchr("eEfFgGaA", *p))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// printf writes the process locale's decimal point; the texts of this library always use '.'.
void useDotAsDecimalPoint(char* text)
{
    const char* point = std::localeconv()->decimal_point;
    if (!point || !*point || std::strcmp(point, ".") == 0)
        return;
    char* found = std::strstr(text, point);
    if (!found)
        return;
    // The locale's decimal point may be longer than one byte. The rest of the text moves up behind
    // the single '.', and the + 1 takes the terminating zero along.
    const std::size_t pointLength = std::strlen(point);
    *found = '.';
    std::memmove(found + 1, found + pointLength, std::strlen(found + pointLength) + 1);
}

void dropTrailingZeros(char* text)
{
    if (!std::strchr(text, '.') || std::strpbrk(text, "eE"))
        return; // an exponent ends in digits that are not fraction digits
    std::size_t length = std::strlen(text);
    // "1.500" becomes "1.5". "2.00" becomes "2." here, and the step after the loop removes the
    // point. The '.' known to be present stops the loop before it reaches digits of the whole
    // part.
    while (length > 0 && text[length - 1] == '0')
        text[--length] = 0;
    if (length > 0 && text[length - 1] == '.')
        text[--length] = 0;
}

bool isCBlank(char c)
{
    // The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    // Unlike isspace, the test does not depend on the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}

// The other constructors delegate here first, because the assigning methods read m_owned and may
// release the old storage. The object also counts as constructed from then on, so its destructor
// runs if the rest of a constructor throws.
GBuffer::GBuffer()
    : m_data(nullptr), m_length(0), m_capacity(0), m_owned(0)
{
}

GBuffer::GBuffer(const char* text)
    : GBuffer()
{
    assignText(text);
}

GBuffer::GBuffer(const char* bytes, int count)
    : GBuffer()
{
    assign(bytes, count);
}

GBuffer::GBuffer(std::int32_t value)
    : GBuffer()
{
    assignNumber(value);
}

GBuffer::GBuffer(std::uint32_t value)
    : GBuffer()
{
    assignNumber(value);
}

GBuffer::GBuffer(std::int64_t value)
    : GBuffer()
{
    // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no terminating
    // zero, so the length comes from the end pointer it returns.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    assign(text, static_cast<int>(result.ptr - text));
}

GBuffer::GBuffer(double value, const GBuffer& format)
    : GBuffer()
{
    assignNumber(value, format);
}

GBuffer::GBuffer(const GBuffer& other)
    : GBuffer()
{
    *this = other;
}

GBuffer::~GBuffer()
{
    giveBack();
}

GBuffer& GBuffer::operator=(const GBuffer& other)
{
    if (this == &other)
        return *this;
    // An empty source passes on neither its storage nor its borrowed pointer; this buffer keeps
    // what it has.
    if (other.isEmpty()) {
        m_length = 0;
    } else if (other.isOwned()) {
        // Take the source's two spare bytes along with its content, into the storage this one has
        // when it is large enough.
        if (isOwned() && capacity() >= other.m_length + 2LL)
            std::memmove(m_data, other.m_data, static_cast<std::size_t>(other.m_length) + 2);
        else
            takeOwned(checkedSize(other.m_length + 2LL), other.m_data, other.m_length + 2);
        // takeOwned counted the two spare bytes as content, so the length has to be set back to
        // the source's.
        m_length = other.m_length;
    } else {
        // Both buffers now point at the same borrowed memory, which must outlive each of them.
        giveBack();
        m_data = other.m_data;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
    }
    return *this;
}

GBuffer& GBuffer::operator=(const char* text)
{
    assignText(text);
    return *this;
}

void GBuffer::assign(const char* bytes, int count)
{
    if (count <= 0 || !bytes) {
        m_length = 0;
        return;
    }
    // The bytes may be part of this buffer's own content, as when midInto targets its own source.
    // memmove copes with the overlap here, and takeOwned copies before it releases.
    if (isOwned() && capacity() >= count + 2LL) {
        std::memmove(m_data, bytes, static_cast<std::size_t>(count));
        m_length = count;
    } else {
        takeOwned(checkedSize(count + 2LL), bytes, count);
    }
}

void GBuffer::assignText(const char* text)
{
    if (!text) {
        m_length = 0;
        return;
    }
    const int length = checkedSize(static_cast<long long>(std::strlen(text)));
    if (isOwned() && capacity() >= length + 2LL) {
        std::memmove(m_data, text, static_cast<std::size_t>(length));
        m_length = length;
    } else {
        takeOwned(checkedSize(length + 2LL), text, length);
    }
    terminate();
}

// Takes the pointer without copying, so the memory must outlive this buffer and the copies that
// share it. It must not lie in this buffer's own storage, which is released first. A capacity
// smaller than count is raised to count.
void GBuffer::borrow(const char* bytes, int count, int capacity)
{
    if (count <= 0 || !bytes) {
        m_length = 0;
        return;
    }
    giveBack();
    m_data = const_cast<char*>(bytes);
    m_length = count;
    m_capacity = static_cast<std::uint32_t>(std::max(capacity, count));
}

void GBuffer::borrowText(const char* text)
{
    if (!text) {
        m_length = 0;
        return;
    }
    const int length = checkedSize(static_cast<long long>(std::strlen(text)));
    // Counting the terminating zero into the capacity lets c_str look at it and answer the
    // borrowed text without a copy.
    borrow(text, length, length + 1);
}

void GBuffer::assignNumber(std::int32_t value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    assign(text, static_cast<int>(result.ptr - text));
}

void GBuffer::assignNumber(std::uint32_t value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    assign(text, static_cast<int>(result.ptr - text));
}

// Formats into a local area and then copies the result, so format may be this very buffer. The
// format is checked before printf sees it, because a wrong conversion would read an argument that
// was not passed.
void GBuffer::assignNumber(double value, const GBuffer& format)
{
    // Calling c_str on a private copy leaves the caller's format as it is, where it might
    // otherwise turn borrowed memory into owned.
    const GBuffer formatText(format.constData(), format.length());
    if (!isSingleDoubleFormat(formatText.c_str())) {
        m_length = 0;
        return;
    }
    // Infinities become the largest finite double of the same sign, so they print as digits.
    value = std::clamp(value, -DBL_MAX, DBL_MAX);
    char text[NumberAreaBytes];
    // snprintf cuts longer output to fit the area, terminating zero included.
    std::snprintf(text, sizeof text, formatText.c_str(), value);
    useDotAsDecimalPoint(text);
    dropTrailingZeros(text);
    assign(text, static_cast<int>(std::strlen(text)));
}

void GBuffer::swap(GBuffer& other)
{
    std::swap(m_data, other.m_data);
    std::swap(m_length, other.m_length);
    // m_capacity and m_owned are bit-fields, to which std::swap cannot bind references, so they
    // are exchanged by hand.
    const std::uint32_t capacity = m_capacity;
    const std::uint32_t owned = m_owned;
    m_capacity = other.m_capacity;
    m_owned = other.m_owned;
    other.m_capacity = capacity;
    other.m_owned = owned;
}

// Makes room for n content bytes plus the two spare ones and keeps the content. The test looks at
// capacity alone, so borrowed memory that is large enough stays borrowed.
void GBuffer::reserve(int n)
{
    if (n < 0 || capacity() >= n + 2LL)
        return;
    takeOwned(checkedSize(n + 2LL), m_data, m_length);
}

// Shrinking changes just the length if two spare bytes fit behind it. Borrowed text "abc" with
// capacity 4 is copied even by resize(3), as 5 bytes are needed. Bytes gained by growing are not
// set here; the caller has to fill them.
void GBuffer::resize(int n)
{
    if (n < 0)
        return;
    reserve(n);
    m_length = n;
}

const char* GBuffer::c_str() const
{
    if (!m_data)
        return EmptyText;
    if (!isOwned()) {
        // Read the byte after borrowed content only when it lies inside the borrowed memory.
        if (capacity() > m_length && m_data[m_length] == 0)
            return m_data;
        // The bytes move to new storage although the method is const. Pointers taken from
        // constData before this call still point at the borrowed memory.
        makeOwned();
    }
    terminate();
    return m_data;
}

char* GBuffer::data()
{
    if (!m_data)
        return nullptr;
    if (!isOwned())
        makeOwned();
    terminate();
    return m_data;
}

GBuffer& GBuffer::operator+=(const GBuffer& other)
{
    append(other.m_data, other.m_length);
    return *this;
}

void GBuffer::append(const char* bytes, int count)
{
    if (count <= 0 || !bytes)
        return;
    // The sum is taken in long long, because two int lengths can overflow an int.
    const long long needed = static_cast<long long>(m_length) + count + 2;
    // Borrowed memory is left even when it has room, so appending does not write into somebody
    // else's bytes.
    if (!isOwned() || capacity() < needed) {
        takeOwned(grownCapacity(needed), m_data, m_length, bytes, count);
    } else {
        std::memmove(m_data + m_length, bytes, static_cast<std::size_t>(count));
        m_length += count;
    }
}

void GBuffer::appendByte(char byte)
{
    // The 3 stands for the new byte and the two spare ones. Growth is by about a third: at length
    // 30 the request is 30 + 10 + 1 = 41, which reserve turns into a capacity of 43.
    if (capacity() < m_length + 3LL)
        reserve(std::max(checkedSize(m_length + (m_length + 1LL) / 3 + 1), 8));
    m_data[m_length++] = byte;
}

void GBuffer::appendUnit16(std::uint16_t unit)
{
    if (capacity() < m_length + 4LL)
        reserve(std::max(checkedSize(m_length + (m_length + 2LL) / 3 + 2), 8));
    std::memcpy(m_data + m_length, &unit, sizeof unit);
    m_length += 2;
}

void GBuffer::appendCode(const GCharCode& code)
{
    append(reinterpret_cast<const char*>(code.bytes()), code.length());
}

// Exchanges count bytes at position for byteCount new ones; insertion and removal are the cases
// where one of the counts is 0. Out-of-range arguments are clamped instead of refused. Replacing 2
// bytes at position 1 of "abcdef" by "XYZ" leaves a tail of 3, moves it from 3 to 4 and gives
// "aXYZdef".
void GBuffer::replace(int position, int count, const char* bytes, int byteCount)
{
    position = std::clamp(position, 0, m_length);
    count = std::clamp(count, 0, m_length - position);
    if (!bytes || byteCount < 0)
        byteCount = 0;
    // Moving the tail could overwrite a replacement taken from this buffer before it is copied.
    // The second call gets bytes from separate storage, so the recursion ends there.
    if (byteCount > 0 && m_data && bytes >= m_data && bytes < m_data + capacity()) {
        const GBuffer replacement(bytes, byteCount); // the bytes move with the storage
        replace(position, count, replacement.m_data, byteCount);
        return;
    }
    const int tail = m_length - position - count;
    const long long newLength = static_cast<long long>(m_length) - count + byteCount;
    if (!isOwned() || capacity() < newLength + 2) {
        takeOwned(grownCapacity(newLength + 2), m_data, position, bytes, byteCount,
                  m_data + position + count, tail);
    } else {
        // The tail has to move before the new bytes go in, or a longer replacement would overwrite
        // its start.
        std::memmove(m_data + position + byteCount, m_data + position + count,
                     static_cast<std::size_t>(tail));
        if (byteCount > 0)
            std::memcpy(m_data + position, bytes, static_cast<std::size_t>(byteCount));
        m_length = static_cast<int>(newLength);
    }
}

void GBuffer::remove(int position, int count)
{
    replace(position, count, nullptr, 0);
}

GBuffer GBuffer::mid(int position, int count) const
{
    GBuffer result;
    midInto(position, count, result);
    return result;
}

// A position outside the content gives an empty target, while position == length is allowed and
// also yields nothing. A count of -1 or one that is too large means up to the end. The result is a
// copy, even when this buffer borrows.
void GBuffer::midInto(int position, int count, GBuffer& target) const
{
    if (position < 0 || position > m_length) {
        target.m_length = 0;
        return;
    }
    if (count == -1 || count > m_length - position)
        count = m_length - position;
    target.assign(m_data + position, count);
}

int GBuffer::indexOf(char byte, int from) const
{
    for (int i = std::max(from, 0); i < m_length; ++i) {
        if (m_data[i] == byte)
            return i;
    }
    return -1;
}

int GBuffer::indexOfAny(const char* set, int setCount, int from) const
{
    for (int i = std::max(from, 0); i < m_length; ++i) {
        // memchr works with an explicit count, so a zero byte can be a member of the set. An empty
        // set matches nothing here, and in indexOfNotAny it lets the first byte examined match.
        if (setCount > 0 && std::memchr(set, m_data[i], static_cast<std::size_t>(setCount)))
            return i;
    }
    return -1;
}

int GBuffer::indexOfNotAny(const char* set, int setCount, int from) const
{
    for (int i = std::max(from, 0); i < m_length; ++i) {
        if (setCount <= 0 || !std::memchr(set, m_data[i], static_cast<std::size_t>(setCount)))
            return i;
    }
    return -1;
}

int GBuffer::lastIndexOf(char byte, int notAfter) const
{
    for (int i = std::min(notAfter, m_length - 1); i >= 0; --i) {
        if (m_data[i] == byte)
            return i;
    }
    return -1;
}

// Reads the unit in the host's byte order. memcpy is used because the content need not be aligned
// for 16-bit access. The index is not checked; callers keep it below unitCount().
std::uint16_t GBuffer::unitAt(int index) const
{
    std::uint16_t unit;
    std::memcpy(&unit, m_data + 2 * static_cast<std::size_t>(index), sizeof unit);
    return unit;
}

int GBuffer::indexOfUnit(std::uint16_t unit, int from) const
{
    for (int i = std::max(from, 0); i < unitCount(); ++i) {
        if (unitAt(i) == unit)
            return i;
    }
    return -1;
}

int GBuffer::indexOfAnyUnit(const std::uint16_t* set, int setCount, int from) const
{
    for (int i = std::max(from, 0); i < unitCount(); ++i) {
        if (std::find(set, set + std::max(setCount, 0), unitAt(i)) != set + std::max(setCount, 0))
            return i;
    }
    return -1;
}

int GBuffer::indexOfNotAnyUnit(const std::uint16_t* set, int setCount, int from) const
{
    for (int i = std::max(from, 0); i < unitCount(); ++i) {
        if (std::find(set, set + std::max(setCount, 0), unitAt(i)) == set + std::max(setCount, 0))
            return i;
    }
    return -1;
}

int GBuffer::lastIndexOfUnit(std::uint16_t unit, int notAfter) const
{
    for (int i = std::min(notAfter, unitCount() - 1); i >= 0; --i) {
        if (unitAt(i) == unit)
            return i;
    }
    return -1;
}

int GBuffer::find(const GBuffer& needle, int from, bool wide) const
{
    // An empty needle is found at 0, whatever from says.
    if (needle.isEmpty())
        return 0;
    if (isEmpty() || needle.m_length > m_length)
        return -1;
    from = std::max(from, 0);
    if (!wide) {
        for (int start = from; start <= m_length - needle.m_length; ++start) {
            if (std::memcmp(m_data + start, needle.m_data, static_cast<std::size_t>(needle.m_length)) == 0)
                return start;
        }
        return -1;
    }
    const std::size_t compared = static_cast<std::size_t>(needle.m_length / 2) * 2;
    // Starts are units while lengths are bytes: 10 bytes and a 4-byte needle allow starts 0 to 3,
    // and start 3 compares bytes 6 to 9. An odd last needle byte is not compared.
    for (int start = from; start <= (m_length - needle.m_length) / 2; ++start) {
        if (std::memcmp(m_data + 2 * static_cast<std::size_t>(start), needle.m_data, compared) == 0)
            return start;
    }
    return -1;
}

std::uint32_t GBuffer::hash() const
{
    // Starts from the length, then rotates left by 4 bits and mixes in each byte. "A" goes from 1
    // to 0x10 ^ 0x41 = 0x51. The unsigned cast keeps bytes above 0x7F from spreading their sign
    // into the upper bits.
    std::uint32_t h = static_cast<std::uint32_t>(m_length);
    for (int i = 0; i < m_length; ++i)
        h = (h >> 28) ^ (h << 4) ^ static_cast<unsigned char>(m_data[i]);
    return h;
}

int GBuffer::toInt() const
{
    // Parsed here rather than by atoi, whose overflow is undefined: values beyond int saturate.
    int i = 0;
    while (i < m_length && isCBlank(m_data[i]))
        ++i;
    bool negative = false;
    if (i < m_length && (m_data[i] == '+' || m_data[i] == '-'))
        negative = m_data[i++] == '-';
    long long value = 0;
    // The limit is INT_MAX + 1 so that INT_MIN can be reached once negated; the positive case is
    // cut to INT_MAX at the end. Limiting at each digit also keeps value * 10 far inside long
    // long. Parsing stops at the first non-digit, so " -42x" gives -42 and text without digits
    // gives 0.
    for (; i < m_length && m_data[i] >= '0' && m_data[i] <= '9'; ++i)
        value = std::min(value * 10 + (m_data[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

std::string GBuffer::toStdString() const
{
    return m_length > 0 ? std::string(m_data, static_cast<std::size_t>(m_length)) : std::string();
}

void GBuffer::giveBack()
{
    // The allocator is told the block's size, so m_capacity must stay exactly what takeOwned
    // allocated for as long as the storage is owned.
    if (isOwned())
        GAllocator::instance().deallocate(m_data, capacity());
    m_data = nullptr;
    m_length = 0;
    m_capacity = 0;
    m_owned = 0;
}

void GBuffer::takeOwned(int capacity, const char* a, int aCount, const char* b, int bCount,
                        const char* c, int cCount)
{
    // Allocation comes first: if it throws, the buffer still has its old content. The capacity
    // must cover the sum of the counts, which is not checked here.
    char* storage = static_cast<char*>(GAllocator::instance().allocate(static_cast<std::size_t>(capacity)));
    char* end = storage;
    for (const auto& [piece, count] : {std::pair{a, aCount}, std::pair{b, bCount}, std::pair{c, cCount}}) {
        // Empty pieces are skipped because their pointer may be null.
        if (count > 0) {
            std::memcpy(end, piece, static_cast<std::size_t>(count));
            end += count;
        }
    }
    giveBack();
    m_data = storage;
    m_length = static_cast<int>(end - storage);
    m_capacity = static_cast<std::uint32_t>(capacity);
    m_owned = 1;
}

void GBuffer::makeOwned() const
{
    // The visible content stays the same and just its location changes, which is why const methods
    // may do this.
    const_cast<GBuffer*>(this)->takeOwned(checkedSize(m_length + 2LL), m_data, m_length);
}

void GBuffer::terminate() const
{
    // Needs owned storage with at least m_length + 2 bytes; the zeros lie outside the counted
    // length.
    m_data[m_length] = 0;
    m_data[m_length + 1] = 0;
}

bool operator==(const GBuffer& a, const GBuffer& b)
{
    return a.length() == b.length()
        && (a.length() == 0
            || std::memcmp(a.constData(), b.constData(), static_cast<std::size_t>(a.length())) == 0);
}

bool operator!=(const GBuffer& a, const GBuffer& b)
{
    return !(a == b);
}

GBuffer operator+(const GBuffer& a, const GBuffer& b)
{
    // If b is empty and a borrows, the result goes on sharing a's memory; otherwise append moves
    // it into storage of its own and a is untouched.
    GBuffer result(a);
    result += b;
    return result;
}
