#include "tests/TorvexTestServer/AnswerTextWriter.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace TorvexTestServer {

namespace {

constexpr qsizetype kAnswerTextFirstCapacity = 64 * 1024;
// A line break and the indentation of the deepest element of the answers.
constexpr char kAnswerLineStart[] = "\n                ";

// The replacement of an ASCII character in text (or in an attribute value), nullptr when it is
// written as it is, "" when it is left out.
const char *answerTextEscape(char16_t c, bool inAttribute)
{
    switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    case u'\t': return inAttribute ? "&#9;" : nullptr;
    case u'\n': return inAttribute ? "&#10;" : nullptr;
    case u'\r': return inAttribute ? "&#13;" : "&#xd;";
    default: return c < 0x20 ? "" : nullptr;
    }
}

} // namespace

AnswerTextWriter::AnswerTextWriter()
{
    m_text.reserve(kAnswerTextFirstCapacity);
}

void AnswerTextWriter::closeStartTag()
{
    if (m_inStartTag) {
        m_text.append('>');
        m_inStartTag = false;
    }
}

void AnswerTextWriter::newLine(qsizetype depth)
{
    constexpr qsizetype deepest = qsizetype(sizeof kAnswerLineStart) - 2;
    m_text.append(kAnswerLineStart, std::min(depth, deepest) + 1);
    if (depth > deepest)
        m_text.append(depth - deepest, ' ');
}

void AnswerTextWriter::startElement(const char *name)
{
    closeStartTag();
    // The root starts the text; everything else goes on a line of its own.
    if (!m_open.empty())
        newLine(qsizetype(m_open.size()));
    m_text.append('<');
    m_text.append(name);
    m_open.push_back(name);
    m_inStartTag = true;
    m_lastWasStart = true;
}

void AnswerTextWriter::attribute(const char *name, QStringView value)
{
    m_text.append(' ');
    m_text.append(name);
    m_text.append("=\"");
    escaped(value, true);
    m_text.append('"');
}

void AnswerTextWriter::text(QStringView value)
{
    closeStartTag();
    escaped(value, false);
}

void AnswerTextWriter::textElement(const char *name, QStringView value)
{
    startElement(name);
    text(value);
    endElement();
}

void AnswerTextWriter::emptyElement(const char *name)
{
    startElement(name);
    endElement();
}

void AnswerTextWriter::endElement()
{
    if (m_open.empty())
        return;
    const char *name = m_open.back();
    m_open.pop_back();
    if (m_inStartTag) {
        m_text.append("/>");
        m_inStartTag = false;
    } else {
        if (!m_lastWasStart)
            newLine(qsizetype(m_open.size()));
        m_text.append("</");
        m_text.append(name);
        m_text.append('>');
    }
    m_lastWasStart = false;
}

QByteArray AnswerTextWriter::finish()
{
    while (!m_open.empty())
        endElement();
    m_text.append('\n');
    return std::move(m_text);
}

void AnswerTextWriter::escaped(QStringView value, bool inAttribute)
{
    // Room for the longest form of every character ("&quot;"; UTF-8 needs at most three bytes a
    // unit), written through a pointer and cut back once.
    const qsizetype start = m_text.size();
    m_text.resize(start + value.size() * 6);
    char *out = m_text.data() + start;
    for (qsizetype i = 0; i < value.size();) {
        if (value[i].unicode() >= 0x80) {
            // Beyond ASCII in runs, so that the pairs of surrogates stay together.
            qsizetype end = i + 1;
            while (end < value.size() && value[end].unicode() >= 0x80)
                ++end;
            out = appendUtf8(out, value.sliced(i, end - i));
            i = end;
            continue;
        }
        const char16_t c = value[i].unicode();
        const char *replacement = answerTextEscape(c, inAttribute);
        if (!replacement) {
            *out++ = char(c);
        } else {
            const size_t length = std::strlen(replacement);
            std::memcpy(out, replacement, length);
            out += length;
        }
        ++i;
    }
    m_text.truncate(out - m_text.constData());
}

char *AnswerTextWriter::appendUtf8(char *out, QStringView run)
{
    // U+FFFE and U+FFFF are left out; a lone surrogate becomes U+FFFD.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    if (!run.contains(QChar(0xFFFE)) && !run.contains(QChar(0xFFFF)))
        return encoder.appendToBuffer(out, run);
    QString kept = run.toString();
    kept.remove(QChar(0xFFFE));
    kept.remove(QChar(0xFFFF));
    return encoder.appendToBuffer(out, kept);
}

} // namespace TorvexTestServer
