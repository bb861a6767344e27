#pragma once

#include "Mantlelib/Fields/EditorKeys.h"

#include <QString>
#include <QStringList>

namespace TorvexSupportCommon {

// The dialog the editor dispatch (GuiLib::TorvexEditorManager) runs for a key, one value per
// dispatch function; None: the dispatch answers the current value and leaves the cancelled flag
// alone (keys this framework answers itself, and keys no dialog edits).
enum class EditorDialog {
    None,
    File,
    Folder,
    Text,
    Passwords,
    Patterns,
    RegularExpression,
    LibraryItem,
    Types,
    StringList,
    LibraryItems,
    RemoteFolder,
    EmailInfo,
    Accounts,
    GlobalDataFields,
    DataFields,
    MetadataFields,
    TextWithVariablesLine,
    TextWithVariables,
    Condition,
    External,
    XmpUpdateRules,
    LocationPath,
    SqlStatement,
    Date,
    DataSources,
};

// How a value the key sets is kept: as it is, or as a value description (XMLValueProcessor) whose
// type is the key and whose items are of one kind. The value texts read a value description by its
// type's row; the processor writes and reads each kind's items.
enum class Stored {
    AsIs,
    Values,               // "Value" items (XMLValueProcessor::values)
    FileTypes,            // "Value" items, each with its file patterns in the attribute "patterns"
    EmailInfos,           // "Value" items that are e-mail infos (XMLValueProcessor::emailInfos)
    GlobalDataFields,     // "globaldatafield" items with their scope (XMLValueProcessor::dataFields)
    UserDataFields,       // "userdatafield" items
    ScriptMetadataFields, // "codewrightmetadatafield" items with their model
    FieldSet,             // the fields of a field set (Mantlelib's TorvexFields); only the type is read here
};

constexpr bool isValueDescription(Stored stored)
{
    return stored != Stored::AsIs;
}

// What the value column shows (GenericValueOverrider::displayText). "While current": while the key
// is the current editor and the editor list holds it. "Described": for a value description whose
// described type is the key, while the editor list holds a key that stores value descriptions.
enum class Shown {
    Value,                // by the general rules (placeholders, masks, paths)
    Path,                 // while it is the current editor (after the described rows): the value as a
                          // path, with this platform's separators
    OneLine,              // while current: the lines joined by one blank, empty lines left out
    LongDate,             // while current: the ISO 8601 date in the long format of the interface's
                          // locale (gflInterfaceLocale), empty when unreadable
    Summary,              // while current: the summary, empty for an empty value
    DescribedSummary,     // described: the summary
    DescribedValues,      // described: the values joined by "; "
    DescribedSingleValue, // described: the one value when there is exactly one, else the summary
    HiddenSummary,        // whenever the list holds it, and described: the summary, empty for an empty
                          // value; its values are passwords, which make the value a secret
                          // (QVCore::isSecretInput), so no other rule shows it
};

// What the detail text (tool tips) shows (GenericValueOverrider::detailText). "While current":
// while the current editor holds the key; "described" as for Shown.
enum class Detail {
    Value,                // by the general rules
    AsStoredWhileCurrent, // while current: the value as stored, before the path and mask rules
    NothingWhileCurrent,  // while current: nothing
    DescribedFields,      // described: "tag = value" per data field, one a line
    DescribedScopes,      // described: the scope of each data field, one a line
    DescribedNothing,     // described: nothing
    DescribedEmailInfo,   // described: "To: " and the first info's recipients, then its body
    DescribedPasswords,   // described: seven asterisks for any passwords, never one of them
    DescribedValues,      // described: the values, one a line
    DescribedUserNames,   // described: the user of each "user;password" value, one a line
    DescribedFirstValue,  // described: the first value; by the general rules when there is none
};

// Whether a value the key set counts as special (GenericProperty::hasSpecialValue; an empty value
// never does): while it is the current editor and the list holds it; or whenever the list holds
// it, but with an editor choice only while it is the current editor.
enum class Special { No, WhileCurrent, WhenOffered };

// What going back to the inline field from the key gives, for a list of "inline" and this key
// alone: the inline default, or the value the key's dialog produced.
enum class BackToInline { TakesDefault, KeepsValue };

// Whether the key sets what the inline field would, in another form worked out when the job runs
// (a script expression, a single-line text with variables): beside another key it gives the
// property an editor choice, as "inline" does (GenericProperty::hasEditorChoice), and while it is
// current with a value every dependent property shows, whatever the value.
enum class StandsForInline { No, Yes };

// What sets apart keys that share one dialog (EditorDialog): the dispatch reads it, never the key.
// Plain for a key whose dialog is its own, and for the plain form of a shared one.
enum class Variant {
    Plain,
    EmailInfoMap, // the e-mail dialog in map mode: infos under keys, kept as "EInfoMap" (Plain: one
                  // info, kept as "EInfo", which is no value when it says nothing)
    FileTypes,    // the library chooser offers the file types (Plain: the owner's library items)
    XmpPathOnly,  // the location path dialog builds an XMP path alone, stored as it is (Plain: a
                  // whole location, with its value type)
    ScriptFields, // the data-field dialog's script metadata fields, each with its model and backing
                  // file (Plain: private data fields, each with its value)
};

// Whether the key's dialog takes typed text. Every field of such a dialog keeps what is typed whole
// or refuses it where it is typed (guardLineEdit and StorableTextEdit of StorableText.h, or the
// property editors of a form, which guard their own fields); the text-keeping test types into it.
enum class TypedText { None, Kept };

// One editor key of a property's editor list, as the properties framework and the editor dispatch
// treat it: the one place to add a dialog editor key or to change what one does. The key's name,
// hint and menu place are the vocabulary of GenericPropertyEditor (editorName, editorHint,
// sortEditors); the keys whose value is a fixed choice ("none", "automatic", "all", ...) are
// answered by editPropertyValue and have no row.
struct EditorKeyRow
{
    const QString* key; // its constant of QVCore::XMLValues
    EditorDialog dialog;
    Stored stored;
    Shown shown;
    // The value column's "... defined" text for Summary, DescribedSummary and DescribedSingleValue,
    // untranslated (context "TorvexSupportCommon::GenericValueOverrider"); null for the others.
    const char* summary;
    Detail detail;
    Special special;
    BackToInline backToInline;
    TypedText typedText;
    // Given in the rows where it is Yes.
    StandsForInline standsForInline = StandsForInline::No;
    // Given in the rows of keys that share a dialog.
    Variant variant = Variant::Plain;
    // The tag of the one property whose tool tip, while the key is its current editor with a value,
    // adds the owner's auxiliary text in brackets (IPropertyParent::auxiliaryText: what a PDF preset
    // chosen from the library holds); null for every other key.
    const QString* auxiliaryTextTag = nullptr;
};

// The rows in table order, for range-based for.
struct EditorKeyRows
{
    const EditorKeyRow* first;
    const EditorKeyRow* last;

    const EditorKeyRow* begin() const { return first; }
    const EditorKeyRow* end() const { return last; }
};

// Every row, in table order. Where an editor list holds several keys that a rule reads, the first
// row in this order that applies answers.
EditorKeyRows editorKeyRows();

// How every rule matches editor keys: the rules of Mantlelib/Fields/EditorKeys.h, stated there
// once, which the field sets below this library read too.
using QVCore::editorListHolds;
using QVCore::editorListKeys;
using QVCore::isEditorKey;
using QVCore::keysHold;
using QVCore::removeFirstKey;

// The keys of an editor list that choose how the value is set: the list's keys without the first
// "popup" and the first "hidden", which say how the field shows (a pop-up, masked input), not an
// editor.
QStringList editorChoiceKeys(const QString& editorList);

// The row of an editor key (by isEditorKey); null when there is none.
const EditorKeyRow* findEditorKey(const QString& key);

// The first row, in table order, whose key the editor list holds and that `applies` accepts; null
// when there is none.
template <typename Applies>
const EditorKeyRow* firstHeldRow(const QString& editorList, Applies applies)
{
    for (const EditorKeyRow& row : editorKeyRows()) {
        if (applies(row) && editorListHolds(editorList, *row.key))
            return &row;
    }
    return nullptr;
}

} // namespace TorvexSupportCommon
