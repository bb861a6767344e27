#include "Foundation/QtBridge/GflXmlBounds.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace GXmlBounds {

namespace {

// The first '<' from `at` on, or `end`: text between tags is passed over in one search. An empty
// input may have no storage at all, and memchr must never see a null pointer, even for 0 bytes.
const char* nextMarkupOpen(const char* at, const char* end)
{
    if (at == end)
        return end;
    const void* found = std::memchr(at, '<', size_t(end - at));
    return found ? static_cast<const char*>(found) : end;
}

const QChar* nextMarkupOpen(const QChar* at, const QChar* end)
{
    const qsizetype found = QStringView(at, end).indexOf(u'<');
    return found < 0 ? end : at + found;
}

// A lexical pass over the markup, for bytes and for UTF-16 alike: only ASCII is looked at.
template <typename Char>
class MarkupScan
{
public:
    MarkupScan(const Char* begin, const Char* end) : m_at(begin), m_end(end) {}

    bool hasElementWithMoreAttributesThan(int limit)
    {
        while ((m_at = nextMarkupOpen(m_at, m_end)) < m_end) {
            if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<![CDATA["))
                skipPast("]]>");
            else if (startsWith("<?"))
                skipPast("?>");
            else if (startsWith("<!"))
                skipDeclaration();
            else if (attributesOfTag() > limit)
                return true;
        }
        return false;
    }

private:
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

    // A start or end tag: its attributes are its '=' outside quoted values.
    int attributesOfTag()
    {
        int attributes = 0;
        ++m_at;
        while (m_at < m_end) {
            if (*m_at == Char('"') || *m_at == Char('\'')) {
                skipQuoted();
                continue;
            }
            const Char c = *m_at++;
            if (c == Char('='))
                ++attributes;
            else if (c == Char('>'))
                break;
        }
        return attributes;
    }

    const Char* m_at;
    const Char* const m_end;
};

// Reads the text as QXmlStreamReader does, up to its first fault: empty when it neither declares
// an entity nor nests deeper than the bound.
template <typename Input>
QString shapeError(const Input& input)
{
    QXmlStreamReader reader(input);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty())
                return declaresEntitiesMessage();
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > MaxXmlDepth)
                return tooDeepMessage();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return QString();
}

// Empty when the text keeps within the bounds.
QString boundsError(const QString& text)
{
    if (hasElementWithTooManyAttributes(QStringView(text)))
        return tooManyAttributesMessage();
    return shapeError(text);
}

// Empty when the bytes keep within the bounds. Bytes in UTF-16 or UTF-32 are looked at as text; in
// any other encoding the markup's ASCII characters are their own bytes.
QString boundsError(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, u'<');
    if (encoding && *encoding != QStringConverter::Utf8)
        return boundsError(QString(QStringDecoder(*encoding).decode(bytes)));
    if (hasElementWithTooManyAttributes(QByteArrayView(bytes)))
        return tooManyAttributesMessage();
    return shapeError(bytes);
}

// Refuses the input past the bounds (the document cleared, the bound's message as the error), else
// loads it.
template <typename Input, typename Load>
bool loadBounded(QDomDocument& document, const Input& input, QString* error, Load load)
{
    const QString refusal = boundsError(input);
    if (!refusal.isEmpty()) {
        document.clear();
        if (error)
            *error = refusal;
        return false;
    }
    return load();
}

} // namespace

QString tooDeepMessage()
{
    return QCoreApplication::translate("GXmlBounds", "The document is nested deeper than %1 levels.")
        .arg(MaxXmlDepth);
}

QString declaresEntitiesMessage()
{
    return QCoreApplication::translate("GXmlBounds", "The document declares entities.");
}

QString tooManyAttributesMessage()
{
    return QCoreApplication::translate("GXmlBounds", "An element of the document has more than %1 attributes.")
        .arg(MaxXmlAttributes);
}

QString tooLargeMessage()
{
    return QCoreApplication::translate("GXmlBounds", "The file is larger than %1 KiB.")
        .arg(MaxLocalXmlFileBytes / 1024);
}

bool hasElementWithTooManyAttributes(QByteArrayView utf8)
{
    return MarkupScan<char>(utf8.data(), utf8.data() + utf8.size()).hasElementWithMoreAttributesThan(MaxXmlAttributes);
}

bool hasElementWithTooManyAttributes(QStringView text)
{
    return MarkupScan<QChar>(text.data(), text.data() + text.size()).hasElementWithMoreAttributesThan(MaxXmlAttributes);
}

bool exceedsXmlBounds(const QString& text)
{
    return !boundsError(text).isEmpty();
}

bool setBoundedContent(QDomDocument& document, const QString& text, bool namespaceProcessing, QString* error)
{
    return loadBounded(document, text, error,
                       [&] { return document.setContent(text, namespaceProcessing, error); });
}

bool setBoundedContent(QDomDocument& document, const QByteArray& bytes, QString* error)
{
    return setBoundedContent(document, bytes, false, error);
}

bool setBoundedContent(QDomDocument& document, const QByteArray& bytes, bool namespaceProcessing, QString* error)
{
    return loadBounded(document, bytes, error,
                       [&] { return document.setContent(bytes, namespaceProcessing, error); });
}

bool readLocalXmlFile(const QString& path, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // One byte past the bound tells a file at the bound from a larger one, also for a file whose
    // size the system does not report.
    QByteArray read = file.read(MaxLocalXmlFileBytes + 1);
    if (read.size() > MaxLocalXmlFileBytes) {
        if (error)
            *error = tooLargeMessage();
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *bytes = std::move(read);
    return true;
}

bool loadLocalXmlFile(QDomDocument& document, const QString& path, bool namespaceProcessing)
{
    QByteArray bytes;
    QString error;
    if (readLocalXmlFile(path, &bytes, &error) && setBoundedContent(document, bytes, namespaceProcessing, &error))
        return true;
    document.clear();
    if (!QFile::exists(path))
        return false;
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (!reported.contains(path)) {
        reported.insert(path);
        qWarning().noquote() << QCoreApplication::translate("GXmlBounds", "%1 cannot be read, its defaults hold: %2")
                                    .arg(QDir::toNativeSeparators(path), error);
    }
    return false;
}

} // namespace GXmlBounds
