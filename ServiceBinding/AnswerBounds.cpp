/*
 * Scans the bytes of an incoming answer with a small state machine that keeps only counters and
 * flags, so memory stays fixed whatever the answer's size. Three context callbacks drive it:
 * prepareReceive starts a new answer, prepareBytes decides from the first bytes what is arriving
 * and hands body bytes to AnswerShape::scan, and parseHeader marks the point where the HTTP header
 * ends. Inside the scan, frame first decides whether a byte belongs to the XML, and lex then
 * follows tags, quotes and nesting. A bound that is passed becomes the callback's return code and
 * stays readable through answerBoundsRefusal until the next receive begins.
 */
#include "ServiceBinding/AnswerBounds.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "ServiceBinding/ContextPlugin.h"

#include <algorithm>
#include <cstring>

namespace sarvolt {

namespace {

// Lowest bit of a record's first header byte: the payload carries on in the next record.
constexpr unsigned char kDimeChunkFlag = 0x01;

// Rounds up to a multiple of four, the alignment of DIME fields: 5 gives 8, 8 stays 8, 0 stays 0.
// The 64-bit type keeps a length near the 32-bit limit from wrapping to 0.
unsigned long long padded(unsigned long long length)
{
    return (length + 3) & ~3ull;
}

unsigned bigEndian16(const unsigned char* at)
{
    return (unsigned(at[0]) << 8) | at[1];
}

// Widened before shifting, as a first byte of 0x80 or more shifted by 24 would not fit a signed
// int.
unsigned long long bigEndian32(const unsigned char* at)
{
    return (static_cast<unsigned long long>(at[0]) << 24) | (static_cast<unsigned long long>(at[1]) << 16)
        | (static_cast<unsigned long long>(at[2]) << 8) | at[3];
}

bool isSpace(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

} // namespace

// Assigning a fresh object also covers fields added later, as long as they have default
// initializers.
void AnswerShape::reset()
{
    *this = AnswerShape();
}

// The state lives in the members, so a piece may end anywhere, even inside a tag or a record
// header. Once a bound is passed or the framing is Done, further pieces are not looked at and the
// stored result is returned again.
int AnswerShape::scan(const char* data, std::size_t length)
{
    for (std::size_t i = 0; i < length && m_result == SOAP_OK && m_framing != Framing::Done;) {
        // Text is most of a large answer (a text answer's markup comes escaped), and only a tag
        // opening in it changes anything: the bytes before the next '<' are passed over at once.
        if (m_lexer == Lexer::Text) {
            const std::size_t run = xmlRunAhead(length - i);
            const void* open = run > 0 ? std::memchr(data + i, '<', run) : nullptr;
            const std::size_t text = open ? std::size_t(static_cast<const char*>(open) - (data + i)) : run;
            if (text > 0) {
                passXmlRun(text);
                i += text;
                continue;
            }
        }
        // Reached when the next byte is '<', when the lexer is inside markup, or when the framing
        // has to judge the byte itself.
        const auto byte = static_cast<unsigned char>(data[i++]);
        if (frame(byte))
            m_result = lex(byte);
    }
    return m_result;
}

// Must agree with frame: it may count only bytes for which frame would return true. With 100 bytes
// available and 10 envelope bytes left in a DIME record, the answer is 10. While the framing is
// undecided it is 0, so the first byte goes through frame.
std::size_t AnswerShape::xmlRunAhead(std::size_t available) const
{
    switch (m_framing) {
    case Framing::Plain:
        return available;
    case Framing::Mime:
        return m_mimeBlankLine == 4 ? available : 0;
    case Framing::Dime:
        return m_dimeHeaderRead == sizeof m_dimeHeader && m_dimeSkip == 0
            ? std::size_t(std::min<unsigned long long>(available, m_dimeData))
            : 0;
    case Framing::Undecided:
    case Framing::Done:
        return 0;
    }
    return 0;
}

// Leaves the DIME count as frame would have left it after taking the same bytes one by one.
void AnswerShape::passXmlRun(std::size_t length)
{
    if (m_framing == Framing::Dime)
        m_dimeData -= length;
}

// Consumes one byte of the transport's framing and tells whether lex should see it. Sets up the
// counters that xmlRunAhead reads.
bool AnswerShape::frame(unsigned char byte)
{
    switch (m_framing) {
    case Framing::Undecided:
        // The toolkit tells the framings apart by the first byte as well.
        if ((byte & 0xFC) == 0x0C) {
            m_framing = Framing::Dime;
            // This byte is already the first of the twelve header bytes, so it is judged again
            // under the new framing.
            return frame(byte);
        }
        // A leading '-' begins a MIME boundary line and is not XML; the first byte of a plain
        // document is, and goes straight to lex.
        m_framing = byte == '-' ? Framing::Mime : Framing::Plain;
        return m_framing == Framing::Plain;
    case Framing::Plain:
        return true;
    case Framing::Mime:
        if (m_mimeBlankLine == 4)
            return true;
        // Counts how much of CR LF CR LF has matched: an even count waits for CR, an odd one for
        // LF. On a mismatch a CR still counts as the first of a new match, so CR CR LF CR LF runs
        // 1, 1, 2, 3, 4. Ordinary header lines fall back to 0 at their first character.
        m_mimeBlankLine = byte == (m_mimeBlankLine % 2 == 0 ? '\r' : '\n') ? m_mimeBlankLine + 1
                                                                            : (byte == '\r' ? 1 : 0);
        return false;
    case Framing::Dime:
        if (m_dimeHeaderRead < sizeof m_dimeHeader) {
            m_dimeHeader[m_dimeHeaderRead++] = byte;
            if (m_dimeHeaderRead == sizeof m_dimeHeader) {
                m_dimeChunked = m_dimeHeader[0] & kDimeChunkFlag;
                // The options, id and type fields lie between header and data, each padded on its
                // own: lengths 0, 5 and 41 give 0 + 8 + 44 = 52 bytes to skip.
                m_dimeSkip = padded(bigEndian16(m_dimeHeader + 2)) + padded(bigEndian16(m_dimeHeader + 4))
                    + padded(bigEndian16(m_dimeHeader + 6));
                m_dimeData = bigEndian32(m_dimeHeader + 8);
                // For 10 data bytes this is 2.
                m_dimeDataPadding = padded(m_dimeData) - m_dimeData;
            }
            return false;
        }
        if (m_dimeSkip > 0) {
            --m_dimeSkip;
            return false;
        }
        if (m_dimeData > 0) {
            --m_dimeData;
            return true;
        }
        if (m_dimeDataPadding > 0)
            --m_dimeDataPadding;
        if (m_dimeDataPadding == 0) {
            // The envelope goes on in the next record only while records are chunks of it.
            m_dimeHeaderRead = 0;
            if (!m_dimeChunked)
                m_framing = Framing::Done;
        }
        return false;
    case Framing::Done:
        return false;
    }
    return false;
}

// Advances the tag state by one XML byte and returns a code other than SOAP_OK only when a bound
// is passed. It checks no names and no well-formedness.
int AnswerShape::lex(unsigned char byte)
{
    switch (m_lexer) {
    case Lexer::Text:
        if (byte == '<')
            m_lexer = Lexer::Open;
        return SOAP_OK;
    case Lexer::Open:
        if (byte == '/') {
            m_lexer = Lexer::EndTag;
        } else if (byte == '!') {
            m_lexer = Lexer::Bang;
            m_bangRead = 0;
        } else if (byte == '?') {
            m_lexer = Lexer::Instruction;
            m_lastWasQuestionMark = false;
        } else {
            m_lexer = Lexer::StartTag;
            m_attributes = 0;
            m_lastWasSlash = false;
            // The byte is looked at again as part of the tag, since it may itself be significant
            // there.
            return lex(byte);
        }
        return SOAP_OK;
    case Lexer::Bang:
        // "<!--" a comment, "<![" a CDATA section, anything else a declaration.
        ++m_bangRead;
        // A single '-' decides nothing yet; the second byte tells a comment from a declaration.
        if (m_bangRead == 1 && byte == '-')
            return SOAP_OK;
        // Cleared after the opening dashes, so they cannot count towards the "--" that closes the
        // comment.
        m_closingRun = 0;
        m_brackets = 0;
        if (m_bangRead == 2 && byte == '-')
            m_lexer = Lexer::Comment;
        else if (m_bangRead == 1 && byte == '[')
            m_lexer = Lexer::CData;
        else {
            m_lexer = Lexer::Declaration;
            return lex(byte);
        }
        return SOAP_OK;
    case Lexer::Comment:
        // Two or more, not exactly two: a longer run of dashes before '>' closes it as well. CDATA
        // sections treat ']' the same way.
        if (byte == '>' && m_closingRun >= 2)
            m_lexer = Lexer::Text;
        m_closingRun = byte == '-' ? m_closingRun + 1 : 0;
        return SOAP_OK;
    case Lexer::CData:
        if (byte == '>' && m_closingRun >= 2)
            m_lexer = Lexer::Text;
        m_closingRun = byte == ']' ? m_closingRun + 1 : 0;
        return SOAP_OK;
    case Lexer::Instruction:
        if (byte == '>' && m_lastWasQuestionMark)
            m_lexer = Lexer::Text;
        m_lastWasQuestionMark = byte == '?';
        return SOAP_OK;
    case Lexer::Declaration:
        if (byte == '"' || byte == '\'') {
            m_quote = char(byte);
            m_quotedIn = Lexer::Declaration;
            m_lexer = Lexer::Quoted;
        } else if (byte == '[') {
            // A DOCTYPE's internal subset holds declarations with their own '>'; the outer
            // declaration ends only at a '>' outside the brackets.
            ++m_brackets;
        } else if (byte == ']') {
            --m_brackets;
        } else if (byte == '>' && m_brackets <= 0) {
            m_lexer = Lexer::Text;
        }
        return SOAP_OK;
    case Lexer::StartTag:
        if (byte == '"' || byte == '\'') {
            m_quote = char(byte);
            m_quotedIn = Lexer::StartTag;
            m_lexer = Lexer::Quoted;
            m_lastWasSlash = false;
        } else if (byte == '=') {
            // Attributes are counted by their '=' outside quotes, so one inside a value adds
            // nothing. Exactly MaxXmlAttributes pass, the next one is refused.
            if (++m_attributes > GXmlBounds::MaxXmlAttributes)
                return SOAP_OCCURS;
            m_lastWasSlash = false;
        } else if (byte == '>') {
            m_lexer = Lexer::Text;
            m_rootSeen = true;
            // An empty element leaves the depth alone, as no end tag will lower it. For an element
            // holding one empty child the depth goes 1, 1, 0.
            if (!m_lastWasSlash && ++m_depth > GXmlBounds::MaxXmlDepth)
                return SOAP_LEVEL;
            if (m_lastWasSlash && m_depth == 0 && m_framing == Framing::Plain)
                m_framing = Framing::Done;
        } else if (!isSpace(byte)) {
            // White space is left out of this, so a slash followed by a space and '>' still marks
            // an empty element.
            m_lastWasSlash = byte == '/';
        }
        return SOAP_OK;
    case Lexer::EndTag:
        if (byte == '>') {
            m_lexer = Lexer::Text;
            // Keeps a stray end tag from making the depth negative, which would let later elements
            // nest deeper than the bound.
            if (m_depth > 0)
                --m_depth;
            // Past the document's root only its trailing bytes (or a MIME part's attachments) follow.
            if (m_depth == 0 && m_rootSeen && m_framing != Framing::Dime)
                m_framing = Framing::Done;
        }
        return SOAP_OK;
    // Inside quotes only the same quote character matters; '>', '=' and the other kind of quote
    // are plain text. Control then returns to the state that opened the quotes.
    case Lexer::Quoted:
        if (char(byte) == m_quote)
            m_lexer = m_quotedIn;
        return SOAP_OK;
    }
    return SOAP_OK;
}

namespace {

// Declared ahead because AnswerBounds::attach stores their addresses.
int prepareReceive(struct soap* context);
int prepareBytes(struct soap* context, const char* data, size_t length);
int parseHeader(struct soap* context);

const char kBoundsPluginId[] = "torvex-answer-bounds";

// One context's scan state, plus the callbacks that were installed before, which the new ones go
// on calling.
struct AnswerBounds
{
    // Until the toolkit has parsed the HTTP header, the bytes it reads are the header's (and the
    // start of the body, which the toolkit hands over again, joined and inflated, once the header
    // is read).
    enum class Phase { Start, Header, Compressed, Body };

    AnswerShape shape;
    Phase phase = Phase::Start;
    int (*previousInit)(struct soap*) = nullptr;
    int (*previousPrepare)(struct soap*, const char*, size_t) = nullptr;
    int (*previousParse)(struct soap*) = nullptr;

    void attach(struct soap* context)
    {
        // Saved before being overwritten; the other way round each callback would call itself
        // without end.
        previousInit = context->fprepareinitrecv;
        previousPrepare = context->fpreparerecv;
        previousParse = context->fparse;
        context->fprepareinitrecv = prepareReceive;
        context->fpreparerecv = prepareBytes;
        context->fparse = parseHeader;
    }
    void detach(struct soap* context)
    {
        // Overwrites whatever is installed now, so callbacks hooked in after these must be gone by
        // then.
        context->fprepareinitrecv = previousInit;
        context->fpreparerecv = previousPrepare;
        context->fparse = previousParse;
    }
};

// Does not check for null, so it is meant for the callbacks that attach installs.
AnswerBounds& boundsOf(struct soap* context)
{
    return *ContextPlugin::find<AnswerBounds>(context, kBoundsPluginId);
}

int prepareReceive(struct soap* context)
{
    AnswerBounds& bounds = boundsOf(context);
    bounds.shape.reset();
    bounds.phase = AnswerBounds::Phase::Start;
    return bounds.previousInit ? bounds.previousInit(context) : SOAP_OK;
}

int prepareBytes(struct soap* context, const char* data, size_t length)
{
    AnswerBounds& bounds = boundsOf(context);
    // The earlier callback goes first, and its error ends the call before the scan sees the bytes.
    if (bounds.previousPrepare) {
        if (const int code = bounds.previousPrepare(context, data, length))
            return code;
    }
    // Decided once per answer, on the first piece that is not empty.
    if (bounds.phase == AnswerBounds::Phase::Start && length > 0) {
        // Like the toolkit: an HTTP answer starts with its status line, a gzip stream without a
        // header with its magic number; anything else is the document itself.
        static constexpr char kHttp[] = "HTTP/";
        if (length >= 2 && static_cast<unsigned char>(data[0]) == 0x1F && static_cast<unsigned char>(data[1]) == 0x8B)
            bounds.phase = AnswerBounds::Phase::Compressed;
        else if (std::strncmp(data, kHttp, std::min(length, sizeof kHttp - 1)) == 0)
            bounds.phase = AnswerBounds::Phase::Header;
        else
            bounds.phase = AnswerBounds::Phase::Body;
    }
    // Compressed bytes are passed over until the context's mode has SOAP_ENC_ZLIB set; from then
    // on the pieces are scanned as document text.
    if (bounds.phase == AnswerBounds::Phase::Compressed && (context->mode & SOAP_ENC_ZLIB))
        bounds.phase = AnswerBounds::Phase::Body;
    if (bounds.phase != AnswerBounds::Phase::Body)
        return SOAP_OK;
    return bounds.shape.scan(data, length);
}

int parseHeader(struct soap* context)
{
    AnswerBounds& bounds = boundsOf(context);
    // Must run before the phase changes: header bytes it reads come through prepareBytes and would
    // otherwise be scanned as XML.
    const int code = bounds.previousParse ? bounds.previousParse(context) : SOAP_OK;
    bounds.phase = AnswerBounds::Phase::Body;
    return code;
}

} // namespace

bool attachAnswerBounds(struct soap* context)
{
    return ContextPlugin::attach<AnswerBounds>(context, kBoundsPluginId);
}

// A context without the plugin gives SOAP_OK too, so that value alone does not show that an answer
// was looked at.
int answerBoundsRefusal(struct soap* context)
{
    const AnswerBounds* bounds = ContextPlugin::find<AnswerBounds>(context, kBoundsPluginId);
    return bounds ? bounds->shape.result() : SOAP_OK;
}

} // namespace sarvolt
