// Code-page conversions over iconv; the Windows build uses the national-language conversions instead.
#include "Foundation/Platform/PCodePageConversion.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

constexpr unsigned kDefaultAnsiCodePage = 1252;

const char* hostUtf16()
{
    const char16_t probe = 1;
    return *reinterpret_cast<const unsigned char*>(&probe) == 1 ? "UTF-16LE" : "UTF-16BE";
}

// iconv's name of a Windows code page number; the CP<number> form covers the Windows and DOS pages.
std::string iconvName(unsigned codePage)
{
    switch (codePage) {
    case 10000: return "MACINTOSH";
    case 20127: return "US-ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 20932: return "EUC-JP";
    case 50220: return "ISO-2022-JP";
    case 51949: return "EUC-KR";
    case 54936: return "GB18030";
    case 65001: return "UTF-8";
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28605)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

enum class Direction { ToUtf16, FromUtf16 };

const iconv_t kNotOpen = reinterpret_cast<iconv_t>(-1);

iconv_t openDescriptor(unsigned codePage, Direction direction)
{
    const std::string name = iconvName(codePage);
    return direction == Direction::ToUtf16 ? iconv_open(hostUtf16(), name.c_str()) : iconv_open(name.c_str(), hostUtf16());
}

// The calling thread's conversion descriptors, opened on first use and closed when the thread ends:
// opening one loads the code page's conversion module and closing it unloads it again, which costs
// far more than a conversion. A code page iconv does not know is remembered as such.
class ThreadConverters
{
public:
    // Null once the thread's descriptors are closed (conversions while the thread ends).
    static ThreadConverters* forThisThread()
    {
        thread_local bool closed = false; // trivially destroyed: readable until the thread is gone
        if (closed)
            return nullptr;
        thread_local ThreadConverters converters(closed);
        return &converters;
    }

    ThreadConverters(const ThreadConverters&) = delete;
    ThreadConverters& operator=(const ThreadConverters&) = delete;
    ~ThreadConverters()
    {
        for (const Entry& entry : m_entries) {
            if (entry.cd != kNotOpen)
                iconv_close(entry.cd);
        }
        m_closed = true;
    }

    // The descriptor in its initial state, or kNotOpen.
    iconv_t get(unsigned codePage, Direction direction)
    {
        for (const Entry& entry : m_entries) {
            if (entry.codePage == codePage && entry.direction == direction) {
                if (entry.cd != kNotOpen)
                    iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
                return entry.cd;
            }
        }
        const iconv_t cd = openDescriptor(codePage, direction);
        m_entries.push_back({codePage, direction, cd});
        return cd;
    }

private:
    explicit ThreadConverters(bool& closed) : m_closed(closed) {}

    struct Entry
    {
        unsigned codePage;
        Direction direction;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
    bool& m_closed;
};

// A conversion with the calling thread's descriptor for one code page and direction (a descriptor
// of its own while the thread ends).
class Converter
{
public:
    Converter(unsigned codePage, Direction direction)
    {
        ThreadConverters* converters = ThreadConverters::forThisThread();
        m_owned = converters == nullptr;
        m_cd = m_owned ? openDescriptor(codePage, direction) : converters->get(codePage, direction);
    }
    ~Converter()
    {
        if (m_owned && isOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool isOpen() const { return m_cd != kNotOpen; }

    // Converts as much as it can; answers 0 when all input was used, else the errno that stopped it.
    int convert(const char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        char* inPtr = const_cast<char*>(in);
        const size_t rc = iconv(m_cd, &inPtr, &inLeft, &out, &outLeft);
        in = inPtr;
        return rc == static_cast<size_t>(-1) ? errno : 0;
    }

    // Writes what a stateful encoding still owes to end in its initial state (for example the shift
    // back of ISO-2022-JP); answers 0 when it is written, else the errno that stopped it (E2BIG: no
    // room, nothing written).
    int finish(char*& out, size_t& outLeft)
    {
        const size_t rc = iconv(m_cd, nullptr, nullptr, &out, &outLeft);
        return rc == static_cast<size_t>(-1) ? errno : 0;
    }

private:
    iconv_t m_cd;
    bool m_owned;
};

// Room for one step of output; the conversion grows it when iconv asks for more (E2BIG).
struct Output {
    std::string bytes;
    size_t used = 0;

    void prepare(char*& out, size_t& outLeft, size_t atLeast)
    {
        bytes.resize(used + atLeast * 2 + 16);
        out = &bytes[used];
        outLeft = bytes.size() - used;
    }
    void commit(const char* out) { used = static_cast<size_t>(out - bytes.data()); }
};

// Ends the conversion in the encoding's initial state: writes what a stateful encoding still owes,
// growing the output while iconv asks for room. False when iconv cannot write it.
bool finishAll(Converter& converter, Output& output)
{
    while (true) {
        char* out = nullptr;
        size_t outLeft = 0;
        output.prepare(out, outLeft, 0);
        const int error = converter.finish(out, outLeft);
        output.commit(out);
        if (error == 0)
            return true;
        if (error != E2BIG)
            return false;
    }
}

// Converts all the input into `output`: grows the output whenever iconv asks for room, and hands
// every other stop to `mend(in, inLeft, out, outLeft)`, which writes what stands for the input that
// stopped it (room for the input left is prepared) and steps past it, or answers false to give up.
// The output ends in the encoding's initial state. True when all the input was converted.
template <typename Mend>
bool convertAll(Converter& converter, const char* in, size_t inLeft, Output& output, Mend mend)
{
    char* out = nullptr;
    size_t outLeft = 0;
    output.prepare(out, outLeft, inLeft);
    while (true) {
        const int error = converter.convert(in, inLeft, out, outLeft);
        output.commit(out);
        if (error == 0)
            break;
        output.prepare(out, outLeft, inLeft);
        if (error == E2BIG)
            continue;
        if (!mend(in, inLeft, out, outLeft))
            return false;
        output.commit(out);
    }
    return finishAll(converter, output);
}

} // namespace

namespace PCodePageConversion {

unsigned systemAnsiCodePage()
{
    const char* setting = std::getenv("TORVEX_ANSI_CODEPAGE");
    if (!setting || !*setting)
        return kDefaultAnsiCodePage;
    char* end = nullptr;
    const unsigned long value = std::strtoul(setting, &end, 10);
    if (*end != '\0' || value == 0 || value > 65535)
        return kDefaultAnsiCodePage;
    return static_cast<unsigned>(value);
}

bool toUtf16(unsigned codePage, const char* bytes, int count, Decode mode, std::u16string& units)
{
    units.clear();
    Converter converter(codePage, Direction::ToUtf16);
    if (!converter.isOpen())
        return false;
    Output output;
    const size_t byteCount = count > 0 ? static_cast<size_t>(count) : 0;
    // EILSEQ (invalid sequence) or EINVAL (sequence cut off at the end): U+FFFD for one byte.
    const auto replaceByte = [mode](const char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        if (mode == Decode::Strict)
            return false;
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        ++in;
        --inLeft;
        return true;
    };
    const bool converted = convertAll(converter, bytes, byteCount, output, replaceByte);
    if (!converted)
        return false;
    units.assign(reinterpret_cast<const char16_t*>(output.bytes.data()), output.used / 2);
    return true;
}

bool fromUtf16(unsigned codePage, const char16_t* units, int count, char replacement, std::string& bytes,
               bool& replaced)
{
    bytes.clear();
    replaced = false;
    Converter converter(codePage, Direction::FromUtf16);
    if (!converter.isOpen())
        return false;
    Output output;
    const size_t byteCount = count > 0 ? static_cast<size_t>(count) * 2 : 0;
    // A character without a counterpart, or a surrogate without its partner: one replacement byte for
    // the whole character, written in the encoding's initial state (after the shift back of a
    // stateful encoding), where it stands for itself.
    const auto replaceCharacter = [&converter, replacement, &replaced](const char*& in, size_t& inLeft, char*& out,
                                                                        size_t& outLeft) {
        if (converter.finish(out, outLeft) != 0)
            return false;
        *out++ = replacement;
        --outLeft;
        replaced = true;
        char16_t unit;
        std::memcpy(&unit, in, sizeof unit);
        size_t skip = 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) {
            char16_t next;
            std::memcpy(&next, in + 2, sizeof next);
            if (next >= 0xDC00 && next <= 0xDFFF)
                skip = 4;
        }
        in += skip;
        inLeft -= skip;
        return true;
    };
    if (!convertAll(converter, reinterpret_cast<const char*>(units), byteCount, output, replaceCharacter)) {
        replaced = false;
        return false;
    }
    bytes.assign(output.bytes, 0, output.used);
    return true;
}

} // namespace PCodePageConversion
