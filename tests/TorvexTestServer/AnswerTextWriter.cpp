#include "tests/TorvexTestServer/AnswerTextWriter.h"

#include <QStringEncoder>

#include <cstring>

namespace TorvexTestServer {

namespace {

constexpr qsizetype kAnswerTextFirstCapacity = 64 * 1024;

// The replacement of a character in text (or in an attribute value), nullptr when it is written
// as it is, "" when it is left out.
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
    case 0xFFFE:
    case 0xFFFF: return "";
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
    m_text.append('\n');
    m_text.append(depth, ' ');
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
    // Copies the runs between characters that need escaping in one go each.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char *replacement = answerTextEscape(value[i].unicode(), inAttribute);
        if (!replacement)
            continue;
        appendUtf8(value.sliced(runStart, i - runStart));
        m_text.append(replacement);
        runStart = i + 1;
    }
    appendUtf8(value.sliced(runStart));
}

void AnswerTextWriter::appendUtf8(QStringView run)
{
    if (run.isEmpty())
        return;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype start = m_text.size();
    m_text.resize(start + encoder.requiredSpace(run.size()));
    char *end = encoder.appendToBuffer(m_text.data() + start, run);
    m_text.truncate(end - m_text.constData());
}

} // namespace TorvexTestServer
