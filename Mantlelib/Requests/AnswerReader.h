#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

struct _xmlTextReader;
struct _xmlError;

namespace QVCore {

// The one reader of client-request answers: the scheduler reads every answer with it and hands it
// to the requests, which read their own parts (BasicRequest::readCompleteAnswer). It reads the
// answer's UTF-8 form with libxml2's streaming reader, one node at a time, and refuses what an
// answer never holds: a document type declaration (so no entity is ever declared, let alone loaded),
// references to entities other than the predefined ones, answers above MaxAnswerBytes (the
// transport's bound), answers nested deeper than MaxXmlDepth and elements with more than
// GXmlBounds::MaxXmlAttributes attributes (looked for before parsing). The encoding an answer declares is
// ignored: the text is already UTF-8.
//
// Tokens follow the document as QXmlStreamReader's do: an empty element gives a start and an end
// tag, character data (text, CDATA, white space) comes as characters; comments, processing
// instructions and the XML declaration are passed over. Names are local names in UTF-8. Views into
// the reader stay valid until it moves.
//
// Not thread-safe; readers on different threads are independent.
class AnswerReader
{
public:
    static constexpr qsizetype MaxAnswerBytes = qsizetype(256) * 1024 * 1024;

    // The answer's UTF-8 text; the reader keeps it (move it in) while it reads.
    explicit AnswerReader(QByteArray answer);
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

    bool atEnd() const { return m_token == EndDocument || m_token == Invalid; }
    // The one place the reader moves on, and so where the nesting is bounded.
    bool advance();
    void fail(const QString& message);
    static void recordError(void* reader, ::_xmlError* error);

    QByteArray m_bytes;
    _xmlTextReader* m_reader = nullptr;
    Token m_token = NoToken;
    // A start tag of an empty element was the last token: its end tag comes next.
    bool m_emptyElementOpen = false;
    // Elements open around the current token.
    int m_depth = 0;
    QString m_error;
    QByteArray m_text;
};

} // namespace QVCore
