#include "Kitwrangler/Zip/TextChecks.h"

#include <QStringDecoder>

namespace Korvane {

QString SanitizeFileName(const QString& name)
{
    QString result = name;
    for (QChar& c : result) {
        const char16_t unit = c.unicode();
        const bool replaced = unit < 32 || unit == 127 || unit == 0xFFFD || unit == 0xFFFC || unit == u'*'
            || unit == u'?' || unit == u'"' || unit == u'<' || unit == u'>' || unit == u'|';
        if (replaced)
            c = QLatin1Char('_');
    }
    return result.normalized(QString::NormalizationForm_C);
}

QString SafeFileNameComponent(const QString& name)
{
    QString component = SanitizeFileName(name);
    for (QChar& c : component) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    }
    for (qsizetype i = 0; i < component.size() && component.at(i) == QLatin1Char('.'); ++i)
        component[i] = QLatin1Char('_');
    return component.isEmpty() ? QStringLiteral("_") : component;
}

bool HasUtf8Bom(const QByteArray& bytes)
{
    return bytes.size() > 2 && bytes.startsWith("\xEF\xBB\xBF");
}

bool IsValidInCodec(const char* codecName, const QByteArray& bytes)
{
    QStringDecoder decoder(codecName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return false;
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

bool IsValidUtf8(const QByteArray& bytes)
{
    return IsValidInCodec("UTF-8", bytes);
}

} // namespace Korvane
