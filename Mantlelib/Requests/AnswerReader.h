#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <string>
#include <vector>

struct _xmlParserCtxt;
struct _xmlError;

namespace QVCore {

// The one reader of client-request answers: the scheduler reads every answer with it and hands it
// to the requests, which read their own parts (BasicRequest::readCompleteAnswer). It reads the
// answer's UTF-8 form with libxml2's push parser, a piece at a time, and refuses what an
// answer never holds: a document type declaration (so no entity is ever declared, let alone loaded),
// references to entities other than the predefined ones, answers above MaxAnswerBytes (the
// transport's bound), answers nested deeper than MaxXmlDepth and elements with more than
// GXmlBounds::MaxXmlAttributes attributes (looked for before parsing). The encoding an answer declares is
// ignored: the text is already UTF-8.
//
// Tokens follow the document as QXmlStreamReader's do: an empty element gives a start and an end
// tag, character data (text, CDATA, white space) comes as characters; comments, processing
// instructions and the XML declaration are passed over. A text is one token however the parser
// cuts it, a CDATA section one of its own. A fault is reported once the tokens before it were read.
// Names are local names in UTF-8. Views into the reader stay valid until it moves.
//
// Not thread-safe; readers on different threads are independent.
class AnswerReader
{
public:
    static constexpr qsizetype MaxAnswerBytes = qsizetype(256) * 1024 * 1024;

    // The answer's UTF-8 text; the reader keeps it (move it in) while it reads. With
    // `attributesChecked` the caller has already found no element with too many attributes
    // (GXmlBounds::hasElementWithTooManyAttributes on these bytes), and the reader does not look again.
    explicit AnswerReader(QByteArray answer, bool attributesChecked = false);
    ~AnswerReader();

    AnswerReader(const AnswerReader&) = delete;
    AnswerReader& operator=(const AnswerReader&) = delete;

    // Moves to the next token; false at the end of the document or on a fault.
    bool readNext();
    bool isStartElement() const { return m_token == StartElement; }
    bool isEndElement() const { return m_token == EndElement; }
    bool isCharacters() const { return m_token == Characters; }
    bool hasError() const { return m_token == Invalid; }
    QString errorString() const { return m_error; }

    // Reads to the next start tag inside the current element: false at the current element's end
    // tag (where the reader is left) or on a fault.
    bool readNextStartElement();
    // On a start tag: reads to the element's end tag and answers the character data inside it, that
    // of child elements included.
    QByteArrayView readElementText();
    // On a start tag: reads to the element's end tag.
    void skipCurrentElement();

    // The current element's local name, and its name with the prefix.
    QByteArrayView name() const;
    QByteArrayView qualifiedName() const;
    // On a start tag: the value of the attribute with the local name; empty when absent.
    QByteArray attribute(QByteArrayView localName) const;
    // On a start tag: every attribute (name with prefix, value), namespace declarations left out.
    QList<QPair<QString, QString>> attributes() const;
    // On characters: the text.
    QByteArrayView text() const;

private:
    enum Token { NoToken, StartElement, EndElement, Characters, EndDocument, Invalid };

    // What the parser reported, queued until the reader moves to it. Names point into the parser's
    // dictionary; texts and attribute values lie in m_texts.
    struct Event
    {
        Token token;
        bool cdata = false;
        const char* localName = nullptr;
        const char* prefix = nullptr;
        std::size_t textAt = 0;
        std::size_t textLength = 0;
        std::size_t firstAttribute = 0;
        std::size_t attributeCount = 0;
    };
    struct Attribute
    {
        const char* localName;
        const char* prefix;
        std::size_t valueAt;
        std::size_t valueLength;
    };
    // The queues' storage. A thread's readers pass it on from answer to answer, so that each answer
    // does not grow it anew from nothing.
    struct QueueStorage
    {
        std::vector<Event> events;
        std::vector<Attribute> attributes;
        std::string texts;
    };
    static QueueStorage& spareStorage();

    bool atEnd() const { return m_token == EndDocument || m_token == Invalid; }
    // The one place the reader moves on.
    bool advance();
    // Parses pieces of the answer until an event is queued whose successor is known (a text may go
    // on in the next piece); false when the answer ended or failed with nothing queued.
    bool queueEvents();
    void fail(const QString& message);
    // A fault the parser met: reported once the events before it were read.
    void failLater(const QString& message);
    void appendText(const char* text, int length, bool cdata);
    const Event& current() const { return m_events[m_current]; }
    static QByteArrayView viewOf(const char* text);

    static void startElement(void* reader, const unsigned char* localName, const unsigned char* prefix,
                             const unsigned char* uri, int namespaceCount, const unsigned char** namespaces,
                             int attributeCount, int defaultedCount, const unsigned char** attributes);
    static void endElement(void* reader, const unsigned char* localName, const unsigned char* prefix,
                           const unsigned char* uri);
    static void characters(void* reader, const unsigned char* text, int length);
    static void cdataBlock(void* reader, const unsigned char* text, int length);
    static void internalSubset(void* reader, const unsigned char* name, const unsigned char* externalId,
                               const unsigned char* systemId);
    static void reference(void* reader, const unsigned char* name);
    static void recordError(void* reader, ::_xmlError* error);

    QByteArray m_bytes;
    _xmlParserCtxt* m_parser = nullptr;
    qsizetype m_parsed = 0;
    bool m_parserDone = false;
    QString m_laterError;
    std::vector<Event> m_events;
    std::vector<Attribute> m_attributes;
    std::string m_texts;
    std::size_t m_current = 0;
    std::size_t m_next = 0;
    Token m_token = NoToken;
    // Elements open around the parser's place.
    int m_depth = 0;
    QString m_error;
    QByteArray m_text;
    mutable QByteArray m_qualifiedName;
};

} // namespace QVCore
