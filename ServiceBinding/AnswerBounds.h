#pragma once

#include <cstddef>

struct soap;

namespace sarvolt {

// Makes a context refuse an answer whose XML is past the bounds every reader of outside XML keeps
// (GXmlBounds: at most MaxXmlAttributes attributes on an element, elements nested at most
// MaxXmlDepth deep), before the toolkit parses it: the toolkit checks each attribute against all
// before it, so one element with thousands of attributes holds the connection for seconds.
// The bytes are looked at as the toolkit hands them to its parser: after the HTTP header, with
// chunks joined and compressed answers inflated. In a DIME answer only the envelope's records are
// looked at, in a MIME answer only the root part: attachments are any bytes. An answer past the
// bounds fails with SOAP_LEVEL (too deep) or SOAP_OCCURS (too many attributes), like any answer the
// toolkit cannot read. A toolkit plugin, so it lives and dies with the context. False when the
// context is null or the plugin cannot be registered.
bool attachAnswerBounds(struct soap* context);
// The code of the bound the answer the context read last passed; SOAP_OK when it kept within them.
// The toolkit may report a refusal in the middle of its HTTP handling as another code (the HTTP
// status): a failed call reports this one instead.
int answerBoundsRefusal(struct soap* context);

// The scan itself, for a text handed over in pieces of any size.
class AnswerShape
{
public:
    // Starts a new answer whose bytes are the document itself (no HTTP header).
    void reset();
    // Looks at the next piece; SOAP_OK, or the code of the bound the answer passed (kept for
    // every later piece).
    int scan(const char* data, std::size_t length);
    int result() const { return m_result; }

private:
    // Whether the byte is looked at as XML; false for framing and attachments.
    bool frame(unsigned char byte);
    // How many of the next `available` bytes are surely XML to the framing, and passing them.
    std::size_t xmlRunAhead(std::size_t available) const;
    void passXmlRun(std::size_t length);
    int lex(unsigned char byte);

    enum class Framing { Undecided, Plain, Dime, Mime, Done };
    enum class Lexer { Text, Open, Bang, Comment, CData, Instruction, Declaration, StartTag, EndTag, Quoted };

    Framing m_framing = Framing::Undecided;
    int m_result = 0;
    // DIME: the record header being read, what to skip and how many envelope bytes follow.
    unsigned char m_dimeHeader[12] = {};
    std::size_t m_dimeHeaderRead = 0;
    unsigned long long m_dimeSkip = 0;
    unsigned long long m_dimeData = 0;
    unsigned long long m_dimeDataPadding = 0;
    bool m_dimeChunked = false;
    // MIME: how much of the blank line that ends the root part's headers was seen.
    int m_mimeBlankLine = 0;

    Lexer m_lexer = Lexer::Text;
    Lexer m_quotedIn = Lexer::Text;
    char m_quote = 0;
    int m_bangRead = 0;
    int m_closingRun = 0; // '-' of "-->", ']' of "]]>"
    int m_brackets = 0;
    bool m_lastWasQuestionMark = false;
    bool m_lastWasSlash = false;
    bool m_rootSeen = false;
    int m_depth = 0;
    int m_attributes = 0;
};

} // namespace sarvolt
