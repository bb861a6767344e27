#include "Mantlelib/Requests/AnswerReader.h"

#include "Foundation/QtBridge/GflXmlBounds.h"

#include <QCoreApplication>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cstring>

namespace QVCore {

namespace {

// No entity substitution and no external subset (no XML_PARSE_NOENT, no XML_PARSE_DTDLOAD), no
// network, and the declared encoding ignored. Large answers hold long texts (thumbnails), so the
// parser's own limits on single texts are lifted; the whole answer is bounded by MaxAnswerBytes.
// Errors go to the reader's own handler, never to the standard error.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;

void initializeLibxml()
{
    // The library's own start must run once before readers on several threads use it.
    static const bool initialized = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialized;
}

QByteArrayView viewOf(const xmlChar* text)
{
    const char* chars = reinterpret_cast<const char*>(text);
    return chars ? QByteArrayView(chars, qsizetype(std::strlen(chars))) : QByteArrayView();
}

bool startsWith(const char* at, const char* end, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    return std::size_t(end - at) >= length && std::memcmp(at, prefix, length) == 0;
}

// Whether the prolog (before the first element) holds a document type declaration. Looked for
// before parsing, so that nothing of one is ever parsed; the parser's document type node is refused
// too should a malformed prolog hide one here.
bool declaresDocumentType(const QByteArray& bytes)
{
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    if (startsWith(at, end, "\xEF\xBB\xBF"))
        at += 3; // a byte-order mark
    for (;;) {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n'))
            ++at;
        if (startsWith(at, end, "<!DOCTYPE"))
            return true;
        const char* close = nullptr;
        if (startsWith(at, end, "<?"))
            close = "?>";
        else if (startsWith(at, end, "<!--"))
            close = "-->";
        if (!close)
            return false;
        const qsizetype found = QByteArrayView(at + 2, end - at - 2).indexOf(QByteArrayView(close));
        if (found < 0)
            return false;
        at += 2 + found + qsizetype(std::strlen(close));
    }
}

QString tr(const char* text)
{
    return QCoreApplication::translate("QVCore::AnswerReader", text);
}

} // namespace

AnswerReader::AnswerReader(QByteArray answer)
    : m_bytes(std::move(answer))
{
    if (m_bytes.size() > MaxAnswerBytes) {
        fail(tr("The answer is larger than %1 bytes.").arg(MaxAnswerBytes));
        return;
    }
    if (declaresDocumentType(m_bytes)) {
        fail(tr("The answer declares a document type."));
        return;
    }
    if (GXmlBounds::hasElementWithTooManyAttributes(QByteArrayView(m_bytes))) {
        fail(GXmlBounds::tooManyAttributesMessage());
        return;
    }
    initializeLibxml();
    m_reader = xmlReaderForMemory(m_bytes.constData(), int(m_bytes.size()), nullptr, "UTF-8", kOptions);
    if (!m_reader) {
        fail(tr("The answer could not be read."));
        return;
    }
    xmlTextReaderSetStructuredErrorHandler(m_reader, &AnswerReader::recordError, this);
}

AnswerReader::~AnswerReader()
{
    if (m_reader)
        xmlFreeTextReader(m_reader);
}

void AnswerReader::recordError(void* reader, xmlError* error)
{
    auto* self = static_cast<AnswerReader*>(reader);
    if (error && error->level >= XML_ERR_ERROR && self->m_error.isEmpty())
        self->m_error = QString::fromUtf8(error->message).trimmed();
}

void AnswerReader::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    m_token = Invalid;
    m_emptyElementOpen = false;
}

bool AnswerReader::advance()
{
    if (atEnd())
        return false;
    if (m_emptyElementOpen) {
        m_emptyElementOpen = false;
        m_token = EndElement;
        --m_depth;
        return true;
    }
    for (;;) {
        const int read = xmlTextReaderRead(m_reader);
        if (read == 0 && m_error.isEmpty()) {
            m_token = EndDocument;
            return false;
        }
        if (read != 1) {
            fail(m_error.isEmpty() ? tr("The answer is not well-formed XML.") : m_error);
            return false;
        }
        switch (xmlTextReaderNodeType(m_reader)) {
        case XML_READER_TYPE_ELEMENT:
            if (++m_depth > GXmlBounds::MaxXmlDepth) {
                fail(GXmlBounds::tooDeepMessage());
                return false;
            }
            m_token = StartElement;
            m_emptyElementOpen = xmlTextReaderIsEmptyElement(m_reader) == 1;
            return true;
        case XML_READER_TYPE_END_ELEMENT:
            m_token = EndElement;
            --m_depth;
            return true;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            m_token = Characters;
            return true;
        case XML_READER_TYPE_DOCUMENT_TYPE:
            fail(tr("The answer declares a document type."));
            return false;
        case XML_READER_TYPE_ENTITY_REFERENCE:
        case XML_READER_TYPE_ENTITY:
            fail(tr("The answer refers to an entity."));
            return false;
        default:
            break; // comments, processing instructions
        }
    }
}

bool AnswerReader::readNext()
{
    return advance();
}

bool AnswerReader::readNextStartElement()
{
    while (advance()) {
        if (m_token == StartElement)
            return true;
        if (m_token == EndElement)
            return false;
    }
    return false;
}

QByteArrayView AnswerReader::readElementText()
{
    m_text.truncate(0);
    int depth = 0;
    while (advance()) {
        if (m_token == Characters) {
            const QByteArrayView part = text();
            m_text.append(part.data(), part.size());
        } else if (m_token == StartElement) {
            ++depth;
        } else if (m_token == EndElement && depth-- == 0) {
            break;
        }
    }
    return QByteArrayView(m_text);
}

void AnswerReader::skipCurrentElement()
{
    int depth = 0;
    while (advance()) {
        if (m_token == StartElement)
            ++depth;
        else if (m_token == EndElement && depth-- == 0)
            break;
    }
}

QByteArrayView AnswerReader::name() const
{
    return m_reader ? viewOf(xmlTextReaderConstLocalName(m_reader)) : QByteArrayView();
}

QByteArrayView AnswerReader::qualifiedName() const
{
    return m_reader ? viewOf(xmlTextReaderConstName(m_reader)) : QByteArrayView();
}

QByteArray AnswerReader::attribute(QByteArrayView localName) const
{
    QByteArray value;
    if (m_token != StartElement || xmlTextReaderMoveToFirstAttribute(m_reader) != 1)
        return value;
    do {
        if (!xmlTextReaderIsNamespaceDecl(m_reader) && viewOf(xmlTextReaderConstLocalName(m_reader)) == localName) {
            value = viewOf(xmlTextReaderConstValue(m_reader)).toByteArray();
            break;
        }
    } while (xmlTextReaderMoveToNextAttribute(m_reader) == 1);
    xmlTextReaderMoveToElement(m_reader);
    return value;
}

QList<QPair<QString, QString>> AnswerReader::attributes() const
{
    QList<QPair<QString, QString>> all;
    if (m_token != StartElement || xmlTextReaderMoveToFirstAttribute(m_reader) != 1)
        return all;
    do {
        if (!xmlTextReaderIsNamespaceDecl(m_reader)) {
            all.append({QString::fromUtf8(viewOf(xmlTextReaderConstName(m_reader))),
                        QString::fromUtf8(viewOf(xmlTextReaderConstValue(m_reader)))});
        }
    } while (xmlTextReaderMoveToNextAttribute(m_reader) == 1);
    xmlTextReaderMoveToElement(m_reader);
    return all;
}

QByteArrayView AnswerReader::text() const
{
    return m_token == Characters ? viewOf(xmlTextReaderConstValue(m_reader)) : QByteArrayView();
}

} // namespace QVCore
