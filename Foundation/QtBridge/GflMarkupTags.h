#pragma once

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <string>

namespace GXmlBounds {

// A lexical pass over XML markup that finds the start and end tags without parsing: comments, CDATA
// sections, processing instructions and declarations (a document type with its internal subset) are
// passed over, and a '>' inside a quoted attribute value does not end its tag. Only ASCII is looked
// at, so it serves UTF-8 bytes (Char = char) and UTF-16 text (Char = QChar) alike, and malformed
// markup only ends the pass early. Linear in the text's length; nothing is copied.
template <typename Char>
class MarkupTags
{
public:
    // One tag: `open` is its '<', `close` its '>' or, for a tag the text never closes, the text's end.
    struct Tag
    {
        const Char* open;
        const Char* close;
        bool closed;
        bool isEndTag() const { return open + 1 < close && open[1] == Char('/'); }
    };

    MarkupTags(const Char* begin, const Char* end) : m_at(begin), m_end(end) {}

    // The next start or end tag; false once the text has no more.
    bool next(Tag& tag)
    {
        while ((m_at = nextMarkupOpen(m_at, m_end)) < m_end) {
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                skipPast("]]>");
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!")) {
                skipDeclaration();
            } else {
                tag.open = m_at;
                tag.close = tagClose(m_at + 1);
                tag.closed = tag.close < m_end;
                m_at = tag.closed ? tag.close + 1 : m_end;
                return true;
            }
        }
        return false;
    }

private:
    // The first '>' from `at` on outside quoted values, or the text's end.
    const Char* tagClose(const Char* at) const
    {
        Char quote {};
        for (; at < m_end; ++at) {
            if (quote != Char()) {
                if (*at == quote)
                    quote = Char();
            } else if (*at == Char('"') || *at == Char('\'')) {
                quote = *at;
            } else if (*at == Char('>')) {
                return at;
            }
        }
        return m_end;
    }

    // The first '<' from `at` on, or `end`: text between tags is passed over in one search. An empty
    // input may have no storage at all, and memchr must never see a null pointer, even for 0 bytes.
    static const char* nextMarkupOpen(const char* at, const char* end)
    {
        if (at == end)
            return end;
        const void* found = std::memchr(at, '<', size_t(end - at));
        return found ? static_cast<const char*>(found) : end;
    }

    static const QChar* nextMarkupOpen(const QChar* at, const QChar* end)
    {
        const qsizetype found = QStringView(at, end).indexOf(u'<');
        return found < 0 ? end : at + found;
    }

    bool startsWith(const char* ascii) const
    {
        const Char* at = m_at;
        for (; *ascii; ++ascii, ++at) {
            if (at == m_end || *at != Char(*ascii))
                return false;
        }
        return true;
    }

    void skipPast(const char* ascii)
    {
        while (m_at < m_end && !startsWith(ascii))
            ++m_at;
        m_at = std::min(m_end, m_at + std::char_traits<char>::length(ascii));
    }

    void skipQuoted()
    {
        const Char quote = *m_at++;
        while (m_at < m_end && *m_at != quote)
            ++m_at;
        if (m_at < m_end)
            ++m_at;
    }

    // A declaration (a document type with its internal subset): up to its '>' outside brackets,
    // quotes, comments and processing instructions.
    void skipDeclaration()
    {
        int brackets = 0;
        m_at += 2;
        while (m_at < m_end) {
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (*m_at == Char('"') || *m_at == Char('\'')) {
                skipQuoted();
            } else {
                const Char c = *m_at++;
                if (c == Char('['))
                    ++brackets;
                else if (c == Char(']'))
                    --brackets;
                else if (c == Char('>') && brackets <= 0)
                    return;
            }
        }
    }

    const Char* m_at;
    const Char* const m_end;
};

} // namespace GXmlBounds
