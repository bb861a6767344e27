/*
 * Parses string files in two nested loops: readStream looks for the word "StringTable" and takes
 * the language and encoding from its header, then readTable turns the entries below it into
 * addString calls. A word that starts no entry goes to handleToken, and false from there ends the
 * table, so the outer loop goes on to the next header. m_language and m_encoding describe the
 * current table and are set before beginTable runs. Conditional blocks are decided by m_symbols,
 * which defineSymbols fills before the first word is read.
 */
#include "Foundation/Localization/GStringFileReaderBase.h"

#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Streams/GBin2TextStream.h"
#include "Foundation/Streams/GBufferedInStreamDecorator.h"
#include "Foundation/Streams/GFileInStream.h"

#include <QtGlobal>

#include <cstdint>
#include <limits>

namespace {

constexpr int ReadChunk = 0x80000;

bool startsWith(const GString& text, const char* prefix)
{
    // The prefix is plain bytes, so its byte length is also the number of characters to compare, 2
    // for "//".
    const GString start(prefix);
    return text.mid(0, start.bytes().length()) == start;
}

} // namespace

std::int32_t gStringFileId(const GString& token, std::int32_t previous)
{
    // With previous 41, "Next," gives 42; after 2147483647 it starts again at 0, as the addition
    // would overflow.
    if (token == GString("Next,"))
        return previous == std::numeric_limits<std::int32_t>::max() ? 0 : previous + 1;
    // The byte parse saturates instead of overflowing.
    GBuffer ascii;
    token.convertTo(ascii, GASCIIEncoding::instance());
    return ascii.toInt();
}

GStringFileReaderBase::GStringFileReaderBase(const GPathName& path) : m_path(path), m_encoding(nullptr) {}

GStringFileReaderBase::~GStringFileReaderBase() = default;

GString GStringFileReaderBase::platformSymbol()
{
#if defined(Q_OS_WIN)
    return GString("WIN");
#elif defined(Q_OS_MACOS)
    return GString("MAC_ENV");
#else
    return GString("Unix_ENV");
#endif
}

void GStringFileReaderBase::read()
{
    GFileInStream stream(m_path);
    readStream(stream);
}

void GStringFileReaderBase::readStream(GInStream& stream)
{
    beginRead();
    defineSymbols();
    GBufferedInStreamDecorator buffered(&stream, ReadChunk);
    GBin2TextStream text(&buffered, nullptr);
    GString token;
    while (text.readWord(token)) {
        if (token != GString("StringTable"))
            continue;
        text.readWord(m_language);
        normalizeLanguage();
        text.readWord(token);
        GBuffer encodingName;
        token.convertTo(encodingName, GASCIIEncoding::instance());
        m_encoding = GStringTableRegistry::encodingForName(encodingName);
        text.changeEncoding(m_encoding);
        text.skipLine();
        beginTable();
        readTable(text);
    }
    text.changeEncoding(GASCIIEncoding::instance());
    endRead();
}

void GStringFileReaderBase::readTable(GBin2TextStream& text)
{
    // A table that opens with "Next," therefore starts at id 1.
    std::int32_t previous = 0;
    GString token;
    GString entry;
    GString piece;
    while (text.readWord(token)) {
        if (token != GString("String")) {
            if (!handleToken(token, text))
                return;
            continue;
        }
        text.readWord(token);
        const std::int32_t id = gStringFileId(token, previous);
        entry.clear();
        text.skipBlanks(false);
        // Quoted pieces on successive lines join into one text: "ab" above "cd" gives abcd. An
        // entry with no quoted piece reaches addString with an empty text.
        while (text.readQuoted(piece)) {
            entry.append(piece);
            text.skipLine();
            text.skipBlanks(false);
        }
        addString(id, entry);
        previous = id;
    }
}

void GStringFileReaderBase::defineSymbols()
{
    const GString symbol = platformSymbol();
    // m_symbols outlives a read, so a second read with this reader must not append the symbol
    // again.
    if (!isDefined(symbol))
        m_symbols.Append(symbol);
}

bool GStringFileReaderBase::isDefined(const GString& symbol) const
{
    return m_symbols.Find(symbol) >= 0;
}

void GStringFileReaderBase::normalizeLanguage()
{
    static const char* const aliases[][2] = {
        {"English", "enUS"}, {"French", "frFR"}, {"German", "deDE"}, {"Spanish", "esES"}, {"\"Neutral\"", "Neutral"},
    };
    for (const auto& alias : aliases) {
        if (m_language == GString(alias[0])) {
            m_language = GString(alias[1]);
            return;
        }
    }
}

bool GStringFileReaderBase::handleToken(const GString& token, GBin2TextStream& text)
{
    GString unicode(token);
    unicode.makeUnicode();
    // The Unicode form has two bytes per character, so a token of fewer than two characters ends
    // the table here, a lone "#" included.
    if (unicode.bytes().length() < 4)
        return false;
    if (startsWith(unicode, "//")) {
        text.skipLine();
        return true;
    }
    if (startsWith(unicode, "#"))
        return handleDirective(unicode, text) || handleUnknownDirective(unicode, text);
    if (startsWith(unicode, "/*"))
        return skipBlockComment(unicode, text);
    return false;
}

bool GStringFileReaderBase::skipBlockComment(const GString&, GBin2TextStream& text)
{
    const GString close("*/");
    GString token;
    while (text.readWord(token)) {
        token.makeUnicode();
        const int at = token.indexOf(close, 0);
        if (at < 0)
            continue;
        const int units = token.bytes().length() / 2;
        const GString rest = token.mid(at + 2, units - at - 2);
        if (!rest.isEmpty()) {
            GBuffer bytes;
            rest.convertTo(bytes, text.encoding());
            text.unread(bytes.length());
        }
        return true;
    }
    return false;
}

bool GStringFileReaderBase::handleUnknownDirective(const GString&, GBin2TextStream&)
{
    return false;
}

bool GStringFileReaderBase::handleDirective(const GString& token, GBin2TextStream& text)
{
    if (token == GString("#endif")) {
        text.skipLine();
        return true;
    }
    const bool ifdef = token == GString("#ifdef");
    if (!ifdef && token != GString("#ifndef"))
        return false;
    GString symbol;
    text.readWord(symbol);
    // On macOS "#ifdef WIN" compares false with true and skips, while "#ifndef WIN" compares false
    // with false and reads on.
    if (isDefined(symbol) != ifdef)
        skipConditionalBlock(text);
    else
        text.skipLine();
    return true;
}

void GStringFileReaderBase::skipConditionalBlock(GBin2TextStream& text)
{
    // Counts the block just entered; a nested "#ifdef" raises it to 2, and its "#endif" brings it
    // back to 1.
    int depth = 1;
    GString token;
    while (depth > 0) {
        text.skipBlanks(true);
        // The end of the input ends an unclosed block too.
        if (!text.readWord(token))
            return;
        if (token == GString("#ifdef") || token == GString("#ifndef"))
            ++depth;
        else if (token == GString("#endif"))
            --depth;
        // Directives count only as the first word of a line. The closing "#endif" line is dropped
        // here too before the loop ends.
        text.skipLine();
    }
}

void GStringFileReaderBase::beginRead() {}

void GStringFileReaderBase::endRead() {}

void GStringFileReaderBase::beginTable() {}
