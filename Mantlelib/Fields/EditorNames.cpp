/*
 * Translates between the data type names shown to the user and the stored editor key and type.
 * Both directions search kDataTypes, but test for the dropdown list first, because its type
 * carries items and has no row there. Names match in any letter case; stored types must match
 * exactly.
 */
#include "Mantlelib/Fields/EditorNames.h"

#include "Mantlelib/Fields/EditorKeys.h"
#include "Mantlelib/MantleKeys.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

namespace {

struct DataType
{
    const char* name;
    const char* editorType;
};

// "Dropdown list" is not here: its type carries its items.
constexpr DataType kDataTypes[] = {
    {"Single-line text", "string"},
    {"Password", "password"},
    {"Date", "date"},
    {"Number", "number"},
    {"Hours and minutes", "time"},
    {"No-yes list", "bool"},
};

constexpr char kDropdownList[] = "Dropdown list";

} // namespace

void EditorNames::getEditorKey(const QString& dataType, const QString& currentEditorKey, const QString& items,
                               QString& editorKey, QString& editorType)
{
    // An empty current key falls back to the inline editor, for a dropdown list too.
    editorKey = currentEditorKey.isEmpty() ? QVCore::XMLValues::EDITOR_INLINE : currentEditorKey;
    if (dataType.compare(QLatin1String(kDropdownList), Qt::CaseInsensitive) == 0) {
        editorType = QVCore::enumType(items);
        return;
    }
    // Set before the search, so it stands when no row matches.
    editorType = QVCore::XMLValues::EDITORTYPE_STRING;
    for (const DataType& type : kDataTypes) {
        if (dataType.compare(QLatin1String(type.name), Qt::CaseInsensitive) == 0)
            editorType = QLatin1String(type.editorType);
    }
}

QString EditorNames::getEditorName(const QString& editorKey, const QString& editorType)
{
    if (editorKey == QVCore::XMLValues::EDITOR_DYNAMICLIST || QVCore::isEnumType(editorType))
        return QLatin1String(kDropdownList);
    for (const DataType& type : kDataTypes) {
        if (editorType == QLatin1String(type.editorType))
            return QLatin1String(type.name);
    }
    // The first row doubles as the fallback, so the single-line text has to stay at the top of the
    // table.
    return QLatin1String(kDataTypes[0].name);
}
