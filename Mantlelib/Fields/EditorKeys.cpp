/*
 * Splits and tests the strings that hold a property's editor list and editor type. Tests for a
 * vocabulary key go through isEditorKey, so the looser match of the file chooser holds for whole
 * lists, for keys already split and for removal alike. The enum functions take a choice list's
 * type apart and put it together, and isSecretInput combines the type with the list.
 */
#include "Mantlelib/Fields/EditorKeys.h"

#include "XmlVocabulary/XMLValues.h"

#include <QStringTokenizer>

#include <algorithm>

namespace QVCore {

namespace {

constexpr QLatin1Char kKeySeparator(';');
constexpr QLatin1Char kFilterSeparator('|');
// A choice list's type: the word, this separator, its items between kItemSeparator.
constexpr QLatin1Char kItemsStart(':');
constexpr QLatin1Char kItemSeparator(';');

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

bool keysHold(const QStringList& keys, const QString& vocabularyKey)
{
    return std::any_of(keys.cbegin(), keys.cend(),
                       [&vocabularyKey](const QString& key) { return isEditorKey(key, vocabularyKey); });
}

bool removeFirstKey(QStringList& keys, const QString& vocabularyKey)
{
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&vocabularyKey](const QString& key) { return isEditorKey(key, vocabularyKey); });
    if (found == keys.end())
        return false;
    // Later keys that match as well stay in the list.
    keys.erase(found);
    return true;
}

QString firstEditorKey(const QString& editorList)
{
    // The loop returns in its first round; for ";;a;b" the empty parts are skipped and the result
    // is "a".
    for (const QStringView key : qTokenize(editorList, kKeySeparator, Qt::SkipEmptyParts))
        return key.toString();
    return QString();
}

QString fileChooserFilter(QStringView key)
{
    int part = 0;
    // Empty parts do not count, so "choosefile||X" gives "X", and so does "|choosefile|X".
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
    // Taking the section from field 1 on keeps later colons: "enum:a:b;c" gives "a:b;c", and
    // "enum" alone gives an empty string.
    return isEnumType(editorType) ? editorType.section(kItemsStart, 1) : QString();
}

QStringList enumItemList(const QString& editorType)
{
    return enumItems(editorType).split(kItemSeparator, Qt::SkipEmptyParts);
}

QString enumType(const QString& items)
{
    return XMLValues::EDITORTYPE_ENUM + kItemsStart + items;
}

QString enumType(const QStringList& items)
{
    // An item must not hold ";" itself, since enumItemList would give it back as two.
    return enumType(items.join(kItemSeparator));
}

bool isSecretInput(const QString& editorType, const QString& editorList)
{
    return editorType == XMLValues::EDITORTYPE_PASSWORD || editorListHolds(editorList, XMLValues::EDITOR_HIDDEN)
        || editorListHolds(editorList, XMLValues::EDITOR_PASSWDEF);
}

QString maskedSecret(const QString& value)
{
    // size() counts UTF-16 units, so a character stored as a surrogate pair shows as two stars.
    return QString(value.size(), QLatin1Char('*'));
}

} // namespace QVCore
