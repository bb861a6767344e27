#include "Mantlelib/Fields/EditorKeys.h"

#include "XmlVocabulary/XMLValues.h"

#include <QStringTokenizer>

namespace QVCore {

namespace {

constexpr QLatin1Char kKeySeparator(';');
constexpr QLatin1Char kFilterSeparator('|');

} // namespace

QStringList editorListKeys(const QString& editorList)
{
    return editorList.split(kKeySeparator, Qt::SkipEmptyParts);
}

bool isEditorKey(QStringView key, const QString& vocabularyKey)
{
    // The one key that carries more: the file chooser's filter.
    if (vocabularyKey == XMLValues::EDITOR_CHOOSEFILE)
        return key.contains(vocabularyKey);
    return key == vocabularyKey;
}

bool editorListHolds(const QString& editorList, const QString& vocabularyKey)
{
    for (const QStringView key : qTokenize(editorList, kKeySeparator, Qt::SkipEmptyParts)) {
        if (isEditorKey(key, vocabularyKey))
            return true;
    }
    return false;
}

QString firstEditorKey(const QString& editorList)
{
    for (const QStringView key : qTokenize(editorList, kKeySeparator, Qt::SkipEmptyParts))
        return key.toString();
    return QString();
}

QString fileChooserFilter(QStringView key)
{
    int part = 0;
    for (const QStringView text : qTokenize(key, kFilterSeparator, Qt::SkipEmptyParts)) {
        if (++part == 2)
            return text.toString();
    }
    return QString();
}

bool isEnumType(const QString& editorType)
{
    return editorType.startsWith(XMLValues::EDITORTYPE_ENUM);
}

QString enumItems(const QString& editorType)
{
    return isEnumType(editorType) ? editorType.section(QLatin1Char(':'), 1) : QString();
}

bool isSecretInput(const QString& editorType, const QString& editorList)
{
    return editorType == XMLValues::EDITORTYPE_PASSWORD || editorListHolds(editorList, XMLValues::EDITOR_HIDDEN)
        || editorListHolds(editorList, XMLValues::EDITOR_PASSWDEF);
}

QString maskedSecret(const QString& value)
{
    return QString(value.size(), QLatin1Char('*'));
}

} // namespace QVCore
