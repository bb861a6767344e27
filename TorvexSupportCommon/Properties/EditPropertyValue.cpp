/*
 * Answers an editor key in three steps: a constant from a table, a default worked out from the
 * value type, or a call to the installed editor manager. The same table also tells whether a
 * stored value is one that a given key produces, so writing and recognising a choice cannot drift
 * apart. The first two steps leave the cancelled flag as it was, so a caller must give it a
 * starting value before reading it.
 */
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"

#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/IEditorManager.h"
#include "XmlVocabulary/XMLValues.h"

#include <QHash>
#include <QStringList>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLValues;

struct FixedChoice
{
    FolderFilterChoice<QString> stored;
    // The text that names a choice which stores nothing (an empty value names nothing).
    QString namedBy = QString();
};

// The special choices by editor key: what each stores and, for the one that stores nothing, the
// text that names it. Built on first use: keys and values are vocabulary constants.
const QHash<QString, FixedChoice>& fixedValues()
{
    // The nested braces matter: the inner pair fills the stored choice, and a text after it fills
    // namedBy. EDITOR_NONE alone has that second text, because the empty text it stores could not
    // be recognised.
    static const QHash<QString, FixedChoice> values = {
        {XMLValues::EDITOR_NONE, {{QString()}, XMLValues::NONE}},
        {XMLValues::EDITOR_NOBOOL, {{XMLValues::NO}}},
        {XMLValues::EDITOR_AUTOMANAGED, {{XMLValues::AUTOMANAGED}}},
        {XMLValues::EDITOR_AUTOMATIC, {{XMLValues::AUTOMATIC}}},
        {XMLValues::EDITOR_DATAMODEL, {{XMLValues::MDDATAMODEL}}},
        {XMLValues::EDITOR_JOBNAME, {{XMLValues::MDJOBNAME}}},
        {XMLValues::EDITOR_ALL, {{XMLValues::ALLFILES, XMLValues::ALLFOLDERS}}},
        {XMLValues::EDITOR_ALLFILES, {{XMLValues::ALLFILES}}},
        {XMLValues::EDITOR_ALLFOLDERS, {{XMLValues::ALLFOLDERS}}},
        {XMLValues::EDITOR_ALLOTHER, {{XMLValues::ALLOTHERFILES, XMLValues::ALLOTHERFOLDERS}}},
        {XMLValues::EDITOR_ALLOTHERFILES, {{XMLValues::ALLOTHERFILES}}},
        {XMLValues::EDITOR_ALLOTHERFOLDERS, {{XMLValues::ALLOTHERFOLDERS}}},
        {XMLValues::EDITOR_NO, {{XMLValues::NOFILES, XMLValues::NOFOLDERS}}},
        {XMLValues::EDITOR_NOFILES, {{XMLValues::NOFILES}}},
        {XMLValues::EDITOR_NOFOLDERS, {{XMLValues::NOFOLDERS}}},
        {XMLValues::EDITOR_USERDATA, {{XMLValues::UP_USERDATA}}},
        {XMLValues::EDITOR_SYSTEMDATA, {{XMLValues::UP_SYSTEMDATA}}},
        {XMLValues::EDITOR_DEFAULT, {{XMLValues::UP_DEFAULT}}},
    };
    return values;
}

QString inlineDefault(const QString& valueType, const QString& defaultValue)
{
    // The passed default counts for numbers alone: with a default of 5 a number gives 5, while a
    // Boolean still gives YES.
    if (valueType == XMLValues::EDITORTYPE_BOOL)
        return XMLValues::YES;
    if (valueType == XMLValues::EDITORTYPE_NUMBER)
        return defaultValue.isEmpty() ? QStringLiteral("0") : defaultValue;
    if (QVCore::isEnumType(valueType))
        return QVCore::enumItemList(valueType).value(0);
    return QString();
}

} // namespace

const FolderFilterChoice<QString>* fixedChoice(const QString& editorKey)
{
    // The pointer leads into the static table, which does not change once built, so it stays valid
    // and is not the caller's to delete.
    const auto fixed = fixedValues().constFind(editorKey);
    return fixed != fixedValues().cend() ? &fixed->stored : nullptr;
}

bool namesFixedChoice(const QString& editorKey, const QString& value)
{
    const auto fixed = fixedValues().constFind(editorKey);
    // Without this test an empty value would match every key in the table: namedBy is empty in
    // each row but that of EDITOR_NONE, and that row stores an empty text.
    if (fixed == fixedValues().cend() || value.isEmpty())
        return false;
    return value == fixed->stored.text || value == fixed->stored.folderFilterText || value == fixed->namedBy;
}

QString editPropertyValue(const QString& editorKey, const QString& currentValue, const QString& title,
                          const QString& hint, bool* cancelled, QMap<QString, QString>* dataMap,
                          const QString& valueType, const QString& currentEditor, const QString& contextName,
                          const QString& tagName, const QString& defaultValue, const QString& propertyName,
                          IPropertyParent* owner, QWidget* parent, const QString& editorList)
{
    if (const FolderFilterChoice<QString>* fixed = fixedChoice(editorKey))
        return fixed->forType(valueType);
    if (editorKey == XMLValues::EDITOR_INLINE)
        return inlineDefault(valueType, defaultValue);
    // The request is filled by position, and neighbours such as title and hint are both strings,
    // so a swapped pair would still compile.
    return TorvexSupportUI::IEditorManager::instance()->editProperty(
        {editorKey, currentValue, title, hint, dataMap, valueType, currentEditor, contextName, tagName, defaultValue,
         propertyName, owner, parent, editorList},
        cancelled);
}

} // namespace TorvexSupportCommon
