#include "Mantlelib/Requests/AnswerReader.h"

#include "Foundation/QtBridge/GflXmlBounds.h"

#include <QCoreApplication>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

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

// The answer goes to the parser in pieces of this size; what it reports of a piece is queued.
constexpr qsizetype kAnswerPiece = 64 * 1024;

// The most memory one queue of a reader's storage may hold to be passed on to the thread's next
// reader; a piece of an answer needs about a quarter of it.
constexpr std::size_t kKeptQueueBytes = std::size_t(1) << 20;

const char* charsOf(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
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

AnswerReader::QueueStorage& AnswerReader::spareStorage()
{
    static thread_local QueueStorage spare;
    return spare;
}

AnswerReader::AnswerReader(QByteArray answer, bool attributesChecked)
    : m_bytes(std::move(answer))
{
    // A reader made while another one of this thread reads starts with storage of its own.
    QueueStorage& spare = spareStorage();
    m_events.swap(spare.events);
    m_attributes.swap(spare.attributes);
    m_texts.swap(spare.texts);
    if (m_bytes.size() > MaxAnswerBytes) {
        fail(tr("The answer is larger than %1 bytes.").arg(MaxAnswerBytes));
        return;
    }
    if (declaresDocumentType(m_bytes)) {
        fail(tr("The answer declares a document type."));
        return;
    }
    if (!attributesChecked && GXmlBounds::hasElementWithTooManyAttributes(QByteArrayView(m_bytes))) {
        fail(GXmlBounds::tooManyAttributesMessage());
        return;
    }
    initializeLibxml();
    // Only what a reader of tokens needs: no tree is built.
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &AnswerReader::startElement;
    handler.endElementNs = &AnswerReader::endElement;
    handler.characters = &AnswerReader::characters;
    handler.ignorableWhitespace = &AnswerReader::characters;
    handler.cdataBlock = &AnswerReader::cdataBlock;
    handler.internalSubset = &AnswerReader::internalSubset;
    handler.reference = &AnswerReader::reference;
    handler.serror = &AnswerReader::recordError;
    m_parser = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
    if (!m_parser || xmlSwitchEncoding(m_parser, XML_CHAR_ENCODING_UTF8) != 0) {
        fail(tr("The answer could not be read."));
        return;
    }
    xmlCtxtUseOptions(m_parser, kOptions);
}

AnswerReader::~AnswerReader()
{
    // The storage goes to the thread's next reader unless an unusual answer (a text or a queue much
    // larger than a piece gives) made it too large to keep while the thread waits.
    QueueStorage& spare = spareStorage();
    const auto keepable = [](const auto& queue) { return queue.capacity() * sizeof queue[0] <= kKeptQueueBytes; };
    if (spare.events.capacity() == 0 && keepable(m_events) && keepable(m_attributes) && keepable(m_texts)) {
        m_events.clear();
        m_attributes.clear();
        m_texts.clear();
        spare.events.swap(m_events);
        spare.attributes.swap(m_attributes);
        spare.texts.swap(m_texts);
    }
    if (m_parser) {
        if (m_parser->myDoc)
            xmlFreeDoc(m_parser->myDoc);
        xmlFreeParserCtxt(m_parser);
    }
}

QByteArrayView AnswerReader::viewOf(const char* text)
{
    return text ? QByteArrayView(text, qsizetype(std::strlen(text))) : QByteArrayView();
}

void AnswerReader::recordError(void* reader, xmlError* error)
{
    auto* self = static_cast<AnswerReader*>(reader);
    if (error && error->level >= XML_ERR_ERROR && self->m_laterError.isEmpty())
        self->m_laterError = QString::fromUtf8(error->message).trimmed();
}

void AnswerReader::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    m_token = Invalid;
}

void AnswerReader::failLater(const QString& message)
{
    if (m_laterError.isEmpty())
        m_laterError = message;
    if (m_parser)
        xmlStopParser(m_parser);
}

void AnswerReader::startElement(void* reader, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
                                const xmlChar**, int attributeCount, int, const xmlChar** attributes)
{
    auto* self = static_cast<AnswerReader*>(reader);
    if (++self->m_depth > GXmlBounds::MaxXmlDepth) {
        self->failLater(GXmlBounds::tooDeepMessage());
        return;
    }
    Event event{StartElement};
    event.localName = charsOf(localName);
    event.prefix = charsOf(prefix);
    event.firstAttribute = self->m_attributes.size();
    event.attributeCount = std::size_t(attributeCount);
    // Five pointers per attribute: local name, prefix, namespace, value, end of the value.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* at = attributes + 5 * i;
        const char* value = charsOf(at[3]);
        std::size_t length = std::size_t(charsOf(at[4]) - value);
        // Without entity substitution the parser hands a value's '&' back as a reference.
        xmlChar* decoded = nullptr;
        if (std::memchr(value, '&', length)) {
            decoded = xmlStringLenDecodeEntities(self->m_parser, at[3], int(length), XML_SUBSTITUTE_REF, 0, 0, 0);
            if (!decoded) {
                self->failLater(tr("The answer could not be read."));
                return;
            }
            value = charsOf(decoded);
            length = std::strlen(value);
        }
        self->m_attributes.push_back({charsOf(at[0]), charsOf(at[1]), self->m_texts.size(), length});
        self->m_texts.append(value, length);
        xmlFree(decoded);
    }
    self->m_events.push_back(event);
}

void AnswerReader::endElement(void* reader, const xmlChar* localName, const xmlChar* prefix, const xmlChar*)
{
    auto* self = static_cast<AnswerReader*>(reader);
    --self->m_depth;
    Event event{EndElement};
    event.localName = charsOf(localName);
    event.prefix = charsOf(prefix);
    self->m_events.push_back(event);
}

// The parser hands a text over in parts (around references, at the ends of pieces); like the nodes
// of a tree, adjacent parts make one text, and CDATA one of its own.
void AnswerReader::appendText(const char* text, int length, bool cdata)
{
    if (m_events.empty() || m_events.back().token != Characters || m_events.back().cdata != cdata)
        m_events.push_back(Event{Characters, cdata, nullptr, nullptr, m_texts.size(), 0});
    m_texts.append(text, std::size_t(length));
    m_events.back().textLength += std::size_t(length);
}

void AnswerReader::characters(void* reader, const xmlChar* text, int length)
{
    static_cast<AnswerReader*>(reader)->appendText(charsOf(text), length, false);
}

void AnswerReader::cdataBlock(void* reader, const xmlChar* text, int length)
{
    static_cast<AnswerReader*>(reader)->appendText(charsOf(text), length, true);
}

void AnswerReader::internalSubset(void* reader, const xmlChar*, const xmlChar*, const xmlChar*)
{
    static_cast<AnswerReader*>(reader)->failLater(tr("The answer declares a document type."));
}

void AnswerReader::reference(void* reader, const xmlChar*)
{
    static_cast<AnswerReader*>(reader)->failLater(tr("The answer refers to an entity."));
}

bool AnswerReader::queueEvents()
{
    m_events.clear();
    m_attributes.clear();
    m_texts.clear();
    m_next = 0;
    // A text at the end of the queue may go on in the next piece.
    while (!m_parserDone && m_laterError.isEmpty()
           && (m_events.empty() || m_events.back().token == Characters)) {
        const qsizetype piece = std::min(kAnswerPiece, m_bytes.size() - m_parsed);
        const bool last = m_parsed + piece == m_bytes.size();
        xmlParseChunk(m_parser, m_bytes.constData() + m_parsed, int(piece), last ? 1 : 0);
        m_parsed += piece;
        m_parserDone = last || m_parser->disableSAX;
        if (!m_parser->wellFormed && m_laterError.isEmpty())
            m_laterError = tr("The answer is not well-formed XML.");
    }
    if (m_parserDone && m_laterError.isEmpty() && !m_parser->wellFormed)
        m_laterError = tr("The answer is not well-formed XML.");
    return !m_events.empty();
}

bool AnswerReader::advance()
{
    if (atEnd())
        return false;
    if (m_next == m_events.size() && !queueEvents()) {
        if (m_laterError.isEmpty()) {
            m_token = EndDocument;
            return false;
        }
        fail(m_laterError);
        return false;
    }
    m_current = m_next++;
    m_token = current().token;
    return true;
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
    return m_token == StartElement || m_token == EndElement ? viewOf(current().localName) : QByteArrayView();
}

QByteArrayView AnswerReader::qualifiedName() const
{
    if (m_token != StartElement && m_token != EndElement)
        return QByteArrayView();
    const Event& event = current();
    if (!event.prefix)
        return viewOf(event.localName);
    m_qualifiedName = QByteArray(event.prefix) + ':' + event.localName;
    return QByteArrayView(m_qualifiedName);
}

QByteArray AnswerReader::attribute(QByteArrayView localName) const
{
    if (m_token != StartElement)
        return QByteArray();
    const Event& event = current();
    for (std::size_t i = 0; i < event.attributeCount; ++i) {
        const Attribute& at = m_attributes[event.firstAttribute + i];
        if (viewOf(at.localName) == localName)
            return QByteArray(m_texts.data() + at.valueAt, qsizetype(at.valueLength));
    }
    return QByteArray();
}

QList<QPair<QString, QString>> AnswerReader::attributes() const
{
    QList<QPair<QString, QString>> all;
    if (m_token != StartElement)
        return all;
    const Event& event = current();
    for (std::size_t i = 0; i < event.attributeCount; ++i) {
        const Attribute& at = m_attributes[event.firstAttribute + i];
        const QString local = QString::fromUtf8(at.localName);
        all.append({at.prefix ? QString::fromUtf8(at.prefix) + QLatin1Char(':') + local : local,
                    QString::fromUtf8(m_texts.data() + at.valueAt, qsizetype(at.valueLength))});
    }
    return all;
}

QByteArrayView AnswerReader::text() const
{
    if (m_token != Characters)
        return QByteArrayView();
    const Event& event = current();
    return QByteArrayView(m_texts.data() + event.textAt, qsizetype(event.textLength));
}

} // namespace QVCore
