#include "Foundation/QtBridge/GflXmlBounds.h"

#include "Foundation/QtBridge/GflMarkupTags.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <optional>
#include <utility>

namespace GXmlBounds {

namespace {

// Whether some tag holds more than `limit` attributes: its '=' outside quoted values.
template <typename Char>
bool hasTagWithMoreAttributesThan(const Char* begin, const Char* end, int limit)
{
    MarkupTags<Char> tags(begin, end);
    typename MarkupTags<Char>::Tag tag;
    while (tags.next(tag)) {
        int attributes = 0;
        Char quote {};
        for (const Char* at = tag.open + 1; at < tag.close; ++at) {
            if (quote != Char()) {
                if (*at == quote)
                    quote = Char();
            } else if (*at == Char('"') || *at == Char('\'')) {
                quote = *at;
            } else if (*at == Char('=') && ++attributes > limit) {
                return true;
            }
        }
    }
    return false;
}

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
    return hasTagWithMoreAttributesThan(utf8.data(), utf8.data() + utf8.size(), MaxXmlAttributes);
}

bool hasElementWithTooManyAttributes(QStringView text)
{
    return hasTagWithMoreAttributesThan(text.data(), text.data() + text.size(), MaxXmlAttributes);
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
