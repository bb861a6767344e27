#include "ServiceBinding/AnswerText.h"

#include "sarvoltH.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace sarvolt {

namespace {

// Longer than any entity name XML knows and any character reference with a few leading zeros.
constexpr std::size_t kLongestEntity = 32;

// Writes the character's UTF-8 form; never more bytes than its reference had.
char* writeUtf8(char* out, unsigned long code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

// A character reference's number ("#65" or "#x41", without '&' and ';'); 0 when it names no
// character a text can hold.
unsigned long characterReference(const char* name, std::size_t length)
{
    const bool hex = length > 1 && (name[1] == 'x' || name[1] == 'X');
    std::size_t at = hex ? 2 : 1;
    if (at == length)
        return 0;
    unsigned long code = 0;
    for (; at < length; ++at) {
        const char c = name[at];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return 0;
        code = code * (hex ? 16 : 10) + unsigned(digit);
        if (code > 0x10FFFF)
            return 0;
    }
    return code >= 0xD800 && code <= 0xDFFF ? 0 : code;
}

// Writes what the entity reference between '&' and ';' stands for (never longer than the
// reference); null for one XML does not define.
char* writeEntity(char* out, const char* name, std::size_t length)
{
    const auto is = [&](const char* known, std::size_t knownLength) {
        return length == knownLength && !std::memcmp(name, known, knownLength);
    };
    if (is("lt", 2))
        *out++ = '<';
    else if (is("gt", 2))
        *out++ = '>';
    else if (is("amp", 3))
        *out++ = '&';
    else if (is("quot", 4))
        *out++ = '"';
    else if (is("apos", 4))
        *out++ = '\'';
    else if (length > 1 && name[0] == '#') {
        const unsigned long code = characterReference(name, length);
        return code ? writeUtf8(out, code) : nullptr;
    } else {
        return nullptr;
    }
    return out;
}

// Makes the next received piece current; false at the end of the answer (the error set).
bool receiveMore(struct soap* context)
{
    if (!soap_recv(context))
        return true;
    if (!context->error)
        context->error = SOAP_EOF;
    return false;
}

// The rest of an entity reference that the receive buffer cut: its first bytes are in `name`,
// the buffer has been used up. The bytes up to ';' are taken one at a time.
bool finishEntity(struct soap* context, std::string& name)
{
    for (;;) {
        if (context->bufidx >= context->buflen && !receiveMore(context))
            return false;
        const char c = context->buf[context->bufidx++];
        if (c == ';')
            return true;
        if (c == '<' || name.size() >= kLongestEntity) {
            context->error = SOAP_SYNTAX_ERROR;
            return false;
        }
        name += c;
    }
}

// The decoded text, in the context's memory: the answers a caller takes are released with the
// context's other answers. Grown geometrically, and sized up front from the HTTP body's length when
// the answer has one (the text is nearly all of it), so that a large answer is neither zero-filled
// nor copied from block to block as it grows.
class ContextText
{
public:
    explicit ContextText(struct soap* context)
        : m_context(context)
    {
    }

    // Room for `extra` more bytes and the terminating zero; false with the context's error set.
    bool reserve(std::size_t extra)
    {
        if (m_capacity - m_size > extra)
            return true;
        std::size_t capacity = std::max<std::size_t>(m_capacity * 2, kFirstCapacity);
        capacity = std::max(capacity, m_size + extra + 1);
        auto* grown = static_cast<char*>(soap_malloc(m_context, capacity));
        if (!grown)
            return false;
        if (m_size)
            std::memcpy(grown, m_data, m_size);
        if (m_data)
            soap_dealloc(m_context, m_data);
        m_data = grown;
        m_capacity = capacity;
        return true;
    }

    // Sized for the rest of the HTTP body when its length is known, within a bound, as a peer
    // could announce any length.
    bool reserveForBody()
    {
        const std::uint64_t announced = m_context->length;
        return reserve(std::size_t(std::min<std::uint64_t>(announced, kLargestFirstCapacity)));
    }

    char* end() { return m_data + m_size; }
    void setEnd(char* end) { m_size = std::size_t(end - m_data); }
    std::size_t size() const { return m_size; }

    // Gives back the room of a text that stayed empty.
    void discard()
    {
        if (m_data)
            soap_dealloc(m_context, m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

    char* take()
    {
        if (!reserve(0))
            return nullptr;
        m_data[m_size] = '\0';
        return m_data;
    }

private:
    static constexpr std::size_t kFirstCapacity = 4096;
    static constexpr std::size_t kLargestFirstCapacity = 16 * 1024 * 1024;

    struct soap* m_context;
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Decodes plain text and entity references from the current receive buffer into `text` up to
// the first '<' (left in the buffer, `atMarkup` set) or the buffer's end; an entity reference the
// buffer cuts is finished from the next piece. Decoding never lengthens the text, so the piece's
// length is room enough. False with the context's error set for an entity reference XML does not
// define or an answer that ends.
bool decodePiece(struct soap* context, ContextText& text, bool& atMarkup)
{
    const char* in = context->buf + context->bufidx;
    const char* const end = context->buf + context->buflen;
    if (!text.reserve(std::size_t(end - in)))
        return false;
    char* out = text.end();
    while (in != end) {
        const char c = *in;
        if (c == '<') {
            atMarkup = true;
            break;
        }
        if (c != '&') {
            *out++ = c;
            ++in;
            continue;
        }
        const char* const name = in + 1;
        const std::size_t searched = std::min<std::size_t>(std::size_t(end - name), kLongestEntity + 1);
        std::size_t length = 0;
        while (length < searched && name[length] != ';')
            ++length;
        if (length == searched) {
            if (searched > kLongestEntity)
                break;
            // Cut by the end of the piece: the rest comes from the next one.
            std::string cut(name, end);
            text.setEnd(out);
            context->bufidx = context->buflen;
            if (!finishEntity(context, cut) || !text.reserve(cut.size()))
                return false;
            char* const written = writeEntity(text.end(), cut.data(), cut.size());
            if (!written)
                break;
            text.setEnd(written);
            return true;
        }
        out = writeEntity(out, name, length);
        if (!out)
            break;
        in = name + length + 1;
    }
    if (in != end && !atMarkup) {
        context->error = SOAP_SYNTAX_ERROR;
        return false;
    }
    context->bufidx = std::size_t(in - context->buf);
    text.setEnd(out);
    return true;
}

// Reads plain text and entity references into `text` up to the first '<' (left in the buffer)
// or a character the toolkit holds back. False with the context's error set when the answer
// ends or holds an entity reference XML does not define.
bool readPlainText(struct soap* context, ContextText& text)
{
    bool atMarkup = false;
    while (!context->ahead && !atMarkup) {
        if (context->bufidx >= context->buflen && !receiveMore(context))
            return false;
        if (!decodePiece(context, text, atMarkup))
            return false;
    }
    return true;
}

} // namespace

char* readAnswerTextContent(struct soap* context)
{
    ContextText text(context);
    if (!text.reserveForBody() || !readPlainText(context, text))
        return nullptr;
    // From markup on (or the end tag), the toolkit's reader: nested elements, CDATA and comments
    // read as they always did, and the end tag is left for the toolkit.
    const char* rest = soap_string_in(context, 1, -1, -1, nullptr);
    if (!rest)
        return nullptr;
    if (text.size() == 0) {
        text.discard();
        return const_cast<char*>(rest);
    }
    const std::size_t restLength = std::strlen(rest);
    if (!text.reserve(restLength))
        return nullptr;
    std::memcpy(text.end(), rest, restLength);
    text.setEnd(text.end() + restLength);
    return text.take();
}

namespace {

// What the toolkit's string writer puts for a character of an element's content in place of the
// character itself; null for a character written as it is.
const char* answerTextEscape(unsigned char c)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case 0x7F:
        return "&#x7F;";
    default:
        return nullptr;
    }
}

// Whether the toolkit writes the character as a numeric reference: control characters but tab and
// line feed, and the bytes of multi-byte characters unless strings hold UTF-8.
bool answerTextWritesReference(unsigned char c, soap_mode mode)
{
    if (c == 0x09 || c == 0x0A)
        return false;
    return c < 0x20 || (c >= 0x80 && !(mode & SOAP_C_UTFSTRING));
}

// Gathers what is written into pieces the context takes in one call each: an answer escapes every
// few bytes, and the context's own call per run and per escape cost more than the copy.
class AnswerTextPieces
{
public:
    explicit AnswerTextPieces(struct soap* context)
        : m_context(context)
    {
    }

    bool put(const char* bytes, std::size_t length)
    {
        if (m_used + length > sizeof m_piece && !flush())
            return false;
        if (length > sizeof m_piece)
            return soap_send_raw(m_context, bytes, length) == SOAP_OK;
        std::memcpy(m_piece + m_used, bytes, length);
        m_used += length;
        return true;
    }

    bool flush()
    {
        const std::size_t used = std::exchange(m_used, 0);
        return soap_send_raw(m_context, m_piece, used) == SOAP_OK;
    }

private:
    struct soap* m_context;
    char m_piece[16384];
    std::size_t m_used = 0;
};

} // namespace

int writeAnswerTextContent(struct soap* context, const char* text)
{
    const soap_mode mode = context->mode;
    // Which bytes end a run, for this mode.
    bool special[256] = {};
    for (int c = 1; c < 256; ++c)
        special[c] = answerTextEscape(static_cast<unsigned char>(c))
            || answerTextWritesReference(static_cast<unsigned char>(c), mode);
    AnswerTextPieces pieces(context);
    const char* run = text;
    for (const char* at = text;; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        if (c && !special[c])
            continue;
        if (!pieces.put(run, std::size_t(at - run)))
            return context->error;
        if (!c)
            return pieces.flush() ? SOAP_OK : context->error;
        if (const char* escape = answerTextEscape(c)) {
            if (!pieces.put(escape, std::strlen(escape)))
                return context->error;
        } else if (!pieces.flush() || soap_pututf8(context, c)) {
            return context->error;
        }
        run = at + 1;
    }
}

} // namespace sarvolt

// The toolkit's calling conventions for a type with its own serializers, which it declares outside
// the binding's namespace: an xsd:string held as
// a UTF-8 C string, written like any other string and read with the reader above. Ids and
// references are entered as plain strings, so an answer text may refer to any string element.

void soap_default_xsd__answerText(struct soap*, char** text)
{
    *text = nullptr;
}

void soap_serialize_xsd__answerText(struct soap* context, char* const* text)
{
    soap_reference(context, *text, SOAP_TYPE_sarvolt_string);
}

const char* soap_xsd__answerText2s(struct soap*, char* text)
{
    return text;
}

int soap_s2xsd__answerText(struct soap* context, const char* value, char** text)
{
    return soap_s2char(context, value, text, 1, 0, -1, nullptr);
}

int soap_out_xsd__answerText(struct soap* context, const char* tag, int id, char* const* text, const char* type)
{
    // What the toolkit's string element writer does, with the content written by the fast writer.
    id = soap_element_id(context, tag, id, *text, nullptr, 0, type, SOAP_TYPE_sarvolt_string, nullptr);
    if (id < 0)
        return context->error;
    if (!**text)
        return (context->mode & SOAP_C_NILSTRING) ? soap_element_null(context, tag, id, type)
                                                  : soap_element_empty(context, tag, id, type);
    if (soap_element_begin_out(context, tag, id, type) || sarvolt::writeAnswerTextContent(context, *text)
        || soap_element_end_out(context, tag))
        return context->error;
    return SOAP_OK;
}

char** soap_in_xsd__answerText(struct soap* context, const char* tag, char** text, const char*)
{
    if (soap_element_begin_in(context, tag, 1, nullptr))
        return nullptr;
    if (!text && !(text = static_cast<char**>(soap_malloc(context, sizeof(char*)))))
        return nullptr;
    if (context->null) {
        *text = nullptr;
    } else if (context->body) {
        *text = sarvolt::readAnswerTextContent(context);
        if (!*text
            || !soap_id_enter(context, context->id, *text, SOAP_TYPE_sarvolt_string, sizeof(char*), nullptr, nullptr,
                nullptr, nullptr))
            return nullptr;
    } else {
        // An empty-element tag is an empty text, unless it refers to another element's text.
        *text = *context->href == '#' ? nullptr : soap_strdup(context, "");
    }
    text = static_cast<char**>(soap_id_lookup(
        context, context->href, reinterpret_cast<void**>(text), SOAP_TYPE_sarvolt_string, sizeof(char*), 0, nullptr));
    if (context->body && soap_element_end_in(context, tag))
        return nullptr;
    return text;
}
