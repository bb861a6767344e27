// The editor-key vocabulary of GenericPropertyEditor: names, hints and menu order.
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"

#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/EditorsSortOrder.h"
#include "TorvexSupportCommon/Properties/FolderFilterChoice.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QHash>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

// The tests run from top to bottom and the first match wins. These are free functions, so they
// call GenericPropertyEditor::tr by name, which keeps their texts in the same translation context
// as the tables further down.
QString descriptionHint(const QString& tagName, const QString& contextName)
{
    // This test looks for the name anywhere in the tag, so a tag with something before or after it
    // matches too. The tests below need the whole tag to be equal.
    if (tagName.contains(XMLKey::DROPDOWNITEMS))
        return GenericPropertyEditor::tr("Enter a list of dropdown items, one per line");
    if (tagName == XMLKey::EMAILADDRESSES)
        return GenericPropertyEditor::tr("Enter a list of e-mail addresses, one per line");
    if (tagName == XMLKey::EMAILBODYTEXT)
        return GenericPropertyEditor::tr("Enter a e-mail body text");
    if (tagName == XMLKey::HIERARCHYINFO)
        return GenericPropertyEditor::tr("Enter a hierarchy info");
    // The flow wording needs both the description tag and an empty context name. With a context
    // name, the same tag falls through to the general text below.
    if (tagName == XMLKey::DESCRIPTION && contextName.isEmpty())
        return GenericPropertyEditor::tr("Enter a description for the flow");
    // The fallback means that the description editor has a hint for every tag.
    return GenericPropertyEditor::tr("Enter a description...");
}

// The hint tells the user what the expression has to yield, so it is chosen by the property's
// value type alone.
QString scriptExpressionHint(const QString& valueType)
{
    if (valueType == XMLValues::EDITORTYPE_BOOL)
        return GenericPropertyEditor::tr(
            "Enter a JavaScript expression that evaluates to boolean value (true or false)");
    // An enum type carries its own values, as in "enum:a;b", so there is no single constant to
    // compare with and a function decides. The other types here are compared as whole strings.
    if (QVCore::isEnumType(valueType))
        return GenericPropertyEditor::tr("Enter a JavaScript expression that evaluates to one of the enumerated "
                                         "values available for the property");
    if (valueType == XMLValues::EDITORTYPE_PATH)
        return GenericPropertyEditor::tr(
            "Enter a JavaScript expression that evaluates to a file or folder path string");
    if (valueType == XMLValues::EDITORTYPE_NUMBER)
        return GenericPropertyEditor::tr("Enter a JavaScript expression that evaluates to a numeric value");
    if (valueType == XMLValues::EDITORTYPE_STRING)
        return GenericPropertyEditor::tr("Enter a JavaScript expression that evaluates to a string value");
    // For both filter types the expression yields true or false, whatever the property itself
    // stores. They are told apart by value type here, and each returns its complete sentence.
    if (valueType == XMLValues::EDITORTYPE_FILEFILTER)
        return GenericPropertyEditor::tr("Enter a JavaScript expression.\n\n"
                                         "A file matches the filter if the expression evaluates to boolean value true");
    if (valueType == XMLValues::EDITORTYPE_FOLDERFILTER)
        return GenericPropertyEditor::tr(
            "Enter a JavaScript expression.\n\n"
            "A folder matches the filter if the expression evaluates to boolean value true");
    // Types not tested above, such as a date, get this text without a statement about the result.
    return GenericPropertyEditor::tr("Enter a JavaScript expression");
}

} // namespace

// The table holds untranslated source texts that QT_TR_NOOP only marks for translation; tr() runs
// at each call. Translating while the static table is built would fix the names in the language of
// the first call. Where an entry has two texts, the first is the file wording and the second the
// folder wording: EDITOR_ALL gives "All folders" for a folder filter and "All files" for a file
// filter.
QString GenericPropertyEditor::editorName(const QString& editorKey, const QString& valueType)
{
    // Source texts by key; "all", "allother", "no" and "patterns" name folders for a folder
    // filter. Built on first use: the keys are vocabulary constants.
    static const QHash<QString, FolderFilterChoice<const char*>> names = {
        {XMLValues::EDITOR_ACCOUNTSDEF, {QT_TR_NOOP("Define mail accounts")}},
        {XMLValues::EDITOR_ALL, {QT_TR_NOOP("All files"), QT_TR_NOOP("All folders")}},
        {XMLValues::EDITOR_ALLFILES, {QT_TR_NOOP("All files")}},
        {XMLValues::EDITOR_ALLFOLDERS, {QT_TR_NOOP("All folders")}},
        {XMLValues::EDITOR_ALLOTHER, {QT_TR_NOOP("All other files"), QT_TR_NOOP("All other folders")}},
        {XMLValues::EDITOR_ALLOTHERFILES, {QT_TR_NOOP("All other files")}},
        {XMLValues::EDITOR_ALLOTHERFOLDERS, {QT_TR_NOOP("All other folders")}},
        {XMLValues::EDITOR_ASKPLUGIN, {QT_TR_NOOP("Select from library")}},
        {XMLValues::EDITOR_ASKPLUGIN2, {QT_TR_NOOP("Select many from library")}},
        {XMLValues::EDITOR_AUTOMANAGED, {QT_TR_NOOP("Auto-managed")}},
        {XMLValues::EDITOR_AUTOMATIC, {QT_TR_NOOP("Automatic")}},
        {XMLValues::EDITOR_CHOOSEDIR, {QT_TR_NOOP("Choose FTP directory")}},
        {XMLValues::EDITOR_CHOOSEFILE, {QT_TR_NOOP("Choose file")}},
        {XMLValues::EDITOR_EXTERNAL, {QT_TR_NOOP("External editor")}},
        {XMLValues::EDITOR_CHOOSEFOLDER, {QT_TR_NOOP("Choose folder")}},
        {XMLValues::EDITOR_DATAMODEL, {QT_TR_NOOP("Data model")}},
        {XMLValues::EDITOR_DESCRIPTION, {QT_TR_NOOP("Edit multi-line text")}},
        {XMLValues::EDITOR_EINFOEDIT, {QT_TR_NOOP("Define email info")}},
        {XMLValues::EDITOR_FILETYPE, {QT_TR_NOOP("File type")}},
        {XMLValues::EDITOR_JOBNAME, {QT_TR_NOOP("Job name")}},
        {XMLValues::EDITOR_INLINE, {QT_TR_NOOP("Inline value")}},
        {XMLValues::EDITOR_MAPEINFOEDIT, {QT_TR_NOOP("Define email info map")}},
        {XMLValues::EDITOR_METADATAFIELDS, {QT_TR_NOOP("Define metadata fields")}},
        {XMLValues::EDITOR_SCR_METADATAFIELDS, {QT_TR_NOOP("Define metadata fields")}},
        {XMLValues::EDITOR_GLOBALDATAFIELDS, {QT_TR_NOOP("Define global data fields")}},
        {XMLValues::EDITOR_USERDATAFIELDS, {QT_TR_NOOP("Define private data fields")}},
        {XMLValues::EDITOR_METADADTAFIELDSEDIT, {QT_TR_NOOP("Define metadata fields (Editable)")}},
        {XMLValues::EDITOR_METADADTAFIELDSREAD, {QT_TR_NOOP("Define metadata fields (Read Only)")}},
        {XMLValues::EDITOR_NO, {QT_TR_NOOP("No files"), QT_TR_NOOP("No folders")}},
        {XMLValues::EDITOR_NOFILES, {QT_TR_NOOP("No files")}},
        {XMLValues::EDITOR_NOFOLDERS, {QT_TR_NOOP("No folders")}},
        {XMLValues::EDITOR_NOBOOL, {QT_TR_NOOP("No")}},
        {XMLValues::EDITOR_NONE, {QT_TR_NOOP("None")}},
        {XMLValues::EDITOR_PASSWDEF, {QT_TR_NOOP("Define passwords")}},
        {XMLValues::EDITOR_STRINGLIST, {QT_TR_NOOP("Define string list")}},
        {XMLValues::EDITOR_PATTERNS, {QT_TR_NOOP("Define file patterns"), QT_TR_NOOP("Define folder patterns")}},
        {XMLValues::EDITOR_FILEPATTERNS, {QT_TR_NOOP("Define file patterns")}},
        {XMLValues::EDITOR_FOLDERPATTERNS, {QT_TR_NOOP("Define folder patterns")}},
        {XMLValues::EDITOR_REGEXP, {QT_TR_NOOP("Define regular expression")}},
        {XMLValues::EDITOR_SCRIPTEXP, {QT_TR_NOOP("Define script expression")}},
        {XMLValues::EDITOR_XPATHEXP, {QT_TR_NOOP("Define values from dataset")}},
        {XMLValues::EDITOR_XMPPATHFROMEMBEDDEDDATASET, {QT_TR_NOOP("Define XMP location path")}},
        {XMLValues::EDITOR_DATABASEQUERY, {QT_TR_NOOP("Define values from ODBC data source")}},
        {XMLValues::EDITOR_SYSTEMDATA, {QT_TR_NOOP("System data")}},
        {XMLValues::EDITOR_TYPES, {QT_TR_NOOP("Define file types")}},
        {XMLValues::EDITOR_SLTEXTWITHVAR, {QT_TR_NOOP("Define single-line text with variables")}},
        {XMLValues::EDITOR_MLTEXTWITHVAR, {QT_TR_NOOP("Define multi-line text with variables")}},
        {XMLValues::EDITOR_CONDITIONWITHVAR, {QT_TR_NOOP("Define condition with variables")}},
        {XMLValues::EDITOR_UPDATEXMPRULES, {QT_TR_NOOP("Define update XMP rules")}},
        {XMLValues::EDITOR_DBCONNECTIONS, {QT_TR_NOOP("Define database connections")}},
        {XMLValues::EDITOR_USERDATA, {QT_TR_NOOP("Private data")}},
        {XMLValues::EDITOR_DEFAULT, {QT_TR_NOOP("Default")}},
        {XMLValues::EDITOR_PRINTSETTINGS, {QT_TR_NOOP("Define print settings")}},
        {XMLValues::EDITOR_REMOUNTVOLUMES, {QT_TR_NOOP("Define remount volumes")}},
        {XMLValues::EDITOR_CALENDARDATE, {QT_TR_NOOP("Date picker")}},
    };
    // A key with more after its vocabulary key (a file chooser's filter) has that key's name.
    const EditorKeyRow* row = findEditorKey(editorKey);
    // When findEditorKey returns a row, that row's own key is looked up, so a file chooser key
    // followed by its filter still finds "Choose file". Without a row the key is tried as it
    // stands, so a key can have a name here without having a row.
    const auto name = names.constFind(row ? *row->key : editorKey);
    if (name != names.cend())
        return tr(name->forType(valueType));
    // createButton and dialogTitle show the result directly, so returning the key keeps the menu
    // entry, tool tip or title from being blank.
    return editorKey;
}

// Two editors take their hint from the functions above, because it depends on the tag, the context
// or the exact value type; the rest are looked up in a table. Unlike in editorName, the key is
// compared whole: one with more text after its vocabulary key matches none of the entries and gets
// an empty hint.
QString GenericPropertyEditor::editorHint(const QString& editorKey, const QString& valueType,
                                          const QString& contextName, const QString& tagName)
{
    // The only use of tagName and contextName; they have no effect on the hint of another key.
    if (editorKey == XMLValues::EDITOR_DESCRIPTION)
        return descriptionHint(tagName, contextName);
    if (editorKey == XMLValues::EDITOR_SCRIPTEXP)
        return scriptExpressionHint(valueType);

    // Source texts by key; "patterns", "regexp" and "types" speak of folders for a folder filter,
    // each in a sentence of its own, translated whole.
    static const char* const filePatterns = QT_TR_NOOP(
        "A file matches the filter if its filename matches at least one of the patterns.\n\n"
        "Enter one or more filename patterns (such as *.pdf or ??Job.*); enter one pattern per line");
    // The two pattern texts are named constants because each is used twice in the table: together
    // under EDITOR_PATTERNS, where the value type chooses, and singly under EDITOR_FILEPATTERNS
    // and EDITOR_FOLDERPATTERNS, where the key has already chosen.
    static const char* const folderPatterns = QT_TR_NOOP(
        "A folder matches the filter if its foldername matches at least one of the patterns.\n\n"
        "Enter one or more foldername patterns (such as *.pdf or ??Job.*); enter one pattern per line");
    // As with the names, the table is built once from source texts, and a pair lists the file
    // wording before the folder wording. EDITOR_REGEXP with a folder filter therefore speaks of
    // the foldername, and with other value types of the filename.
    static const QHash<QString, FolderFilterChoice<const char*>> hints = {
        {XMLValues::EDITOR_MLTEXTWITHVAR, {QT_TR_NOOP("Enter a multi-line text with variables...")}},
        {XMLValues::EDITOR_PASSWDEF, {QT_TR_NOOP("Enter a list of passwords, one per line")}},
        {XMLValues::EDITOR_STRINGLIST, {QT_TR_NOOP("Enter a list of strings, one per line")}},
        {XMLValues::EDITOR_PATTERNS, {filePatterns, folderPatterns}},
        {XMLValues::EDITOR_FILEPATTERNS, {filePatterns}},
        {XMLValues::EDITOR_FOLDERPATTERNS, {folderPatterns}},
        {XMLValues::EDITOR_REGEXP,
         {QT_TR_NOOP("Enter a regular expression (the regexp is automatically anchored at both ends).\n\n"
                     "A file matches the filter if its filename matches the regular expression"),
          QT_TR_NOOP("Enter a regular expression (the regexp is automatically anchored at both ends).\n\n"
                     "A folder matches the filter if its foldername matches the regular expression")}},
        {XMLValues::EDITOR_ASKPLUGIN, {QT_TR_NOOP("Select an item from the list")}},
        {XMLValues::EDITOR_FILETYPE, {QT_TR_NOOP("Select an item from the list")}},
        {XMLValues::EDITOR_TYPES,
         {QT_TR_NOOP("A file matches the filter if its filename extension and/or its Mac file type match at "
                     "least one of the listed types. A folder matches the filter if any of the files at the "
                     "topmost level inside the folder match any of the specified types (or if the list of "
                     "types contains the special \"folder\" type).\n\n"
                     "Select one or more types in the list of available types and press the Add button"),
          QT_TR_NOOP("A folder matches the filter if its foldername extension and/or its Mac folder type match "
                     "at least one of the listed types. A folder matches the filter if any of the folders at "
                     "the topmost level inside the folder match any of the specified types (or if the list of "
                     "types contains the special \"folder\" type).\n\n"
                     "Select one or more types in the list of available types and press the Add button")}},
        {XMLValues::EDITOR_ASKPLUGIN2,
         {QT_TR_NOOP("Select one or more items in the list of available library lists and press the "
                     "'Add button'. The library lists are executed in the order they are listed in the box "
                     "at the right")}},
        {XMLValues::EDITOR_ACCOUNTSDEF, {QT_TR_NOOP("Enter one or more email accounts")}},
        {XMLValues::EDITOR_REMOUNTVOLUMES, {QT_TR_NOOP("Define remount volumes")}},
    };
    const auto hint = hints.constFind(editorKey);
    // The end test comes before the iterator is used, so a missing key yields an empty string and
    // tr() is not reached. runEditor passes that empty hint on to editPropertyValue like any
    // other.
    return hint == hints.cend() ? QString() : tr(hint->forType(valueType));
}

// createButton builds its menu from this result, so the order list decides both where an editor
// stands and whether it appears there at all.
QStringList GenericPropertyEditor::sortEditors(const QStringList& keys)
{
    // The static is filled at the first call and shared by all editors, so the resource is not
    // read again while the process runs.
    static const QStringList order = EditorsSortOrder::read(QLatin1String(EditorsSortOrder::kResourcePath));
    // With an order list of a, b, c, the keys c, x, a come back as a, c: x is dropped because the
    // list does not name it, and b is not added because it was not asked for. The result can
    // therefore be shorter than the input, or empty.
    return EditorsSortOrder::sort(keys, order);
}

} // namespace TorvexSupportCommon
