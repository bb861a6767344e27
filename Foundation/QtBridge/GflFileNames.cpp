#include "Foundation/QtBridge/GflFileNames.h"

namespace {

bool isReplacedInFileName(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 32 || code == 127)
        return true;
    if (code == 0xFFFD || code == 0xFFFC)
        return true;
    switch (code) {
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return false;
    }
}

} // namespace

QString gflSanitizeFileName(const QString& name)
{
    QString cleaned = name;
    for (QChar& c : cleaned) {
        if (isReplacedInFileName(c))
            c = QLatin1Char('_');
    }
    return cleaned.normalized(QString::NormalizationForm_C);
}

QString gflReplaceColons(const QString& text)
{
    QString copy = text;
    copy.replace(QLatin1Char(':'), QLatin1Char('_'));
    return copy;
}
