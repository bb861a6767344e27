/*
 * Keeps one constant table that says, for each editor key, which dialog edits it, how its value is
 * stored and how it is shown, and gives callers read access to it. The table is checked during
 * compilation, so a row whose columns contradict each other stops the build. Rows hold pointers to
 * the key constants, not their texts, because those strings can be read at run time only. Callers
 * get pointers into the table itself, either its whole range or the row of one key.
 */
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"

#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QHash>

#include <iterator>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

// Fills the summary column of rows whose value column shows something other than a fixed text;
// rowsAgree refuses it in the others. The texts those give go through QT_TRANSLATE_NOOP, which
// marks them for translation but leaves them as they are, so code that shows one has to translate
// it in the same context. Columns are filled by position: a row that needs a variant must spell
// out StandsForInline::No or Yes before it.
constexpr const char* kNoSummary = nullptr;

// Each row: key, dialog, stored form, value column, summary, detail, special value, back to
// inline, typed text, and where they are given, stands for inline, the variant of a shared dialog
// and the tag whose tool tip notes the owner's text (see EditorKeyRow). The order counts
// only among rows that one editor list can hold together: the special-value rule takes the first
// WhenOffered row the list holds. A new row goes at the end.
constexpr EditorKeyRow kRows[] = {
    {&XMLValues::EDITOR_SLTEXTWITHVAR, EditorDialog::TextWithVariablesLine, Stored::AsIs, Shown::Summary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Single-line text with variables defined"),
     Detail::AsStoredWhileCurrent, Special::No, BackToInline::TakesDefault, TypedText::Kept, StandsForInline::Yes},
    {&XMLValues::EDITOR_MLTEXTWITHVAR, EditorDialog::TextWithVariables, Stored::AsIs, Shown::Summary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Multi-line text with variables defined"),
     Detail::AsStoredWhileCurrent, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_CONDITIONWITHVAR, EditorDialog::Condition, Stored::AsIs, Shown::Summary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Condition with variables defined"),
     Detail::AsStoredWhileCurrent, Special::WhileCurrent, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_ASKPLUGIN2, EditorDialog::LibraryItems, Stored::Values, Shown::DescribedSingleValue,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Select many from library defined"),
     Detail::DescribedValues, Special::WhenOffered, BackToInline::TakesDefault, TypedText::None},
    {&XMLValues::EDITOR_EINFOEDIT, EditorDialog::EmailInfo, Stored::EmailInfos, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Email info defined"),
     Detail::DescribedEmailInfo, Special::WhenOffered, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_MAPEINFOEDIT, EditorDialog::EmailInfo, Stored::EmailInfos, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Email info map defined"),
     Detail::Value, Special::WhenOffered, BackToInline::TakesDefault, TypedText::Kept, StandsForInline::No,
     Variant::EmailInfoMap},
    {&XMLValues::EDITOR_ACCOUNTSDEF, EditorDialog::Accounts, Stored::Values, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Email accounts defined"),
     Detail::DescribedUserNames, Special::WhenOffered, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_METADADTAFIELDSEDIT, EditorDialog::None, Stored::FieldSet, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Editable metadata fields defined"),
     Detail::DescribedNothing, Special::WhenOffered, BackToInline::TakesDefault, TypedText::None},
    {&XMLValues::EDITOR_METADADTAFIELDSREAD, EditorDialog::None, Stored::FieldSet, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Read-only metadata fields defined"),
     Detail::DescribedNothing, Special::WhenOffered, BackToInline::TakesDefault, TypedText::None},
    {&XMLValues::EDITOR_SCRIPTEXP, EditorDialog::None, Stored::Values, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Script expression defined"),
     Detail::DescribedFirstValue, Special::WhenOffered, BackToInline::TakesDefault, TypedText::None,
     StandsForInline::Yes},
    {&XMLValues::EDITOR_METADATAFIELDS, EditorDialog::MetadataFields, Stored::FieldSet, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Metadata fields defined"),
     Detail::DescribedNothing, Special::WhenOffered, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_DBCONNECTIONS, EditorDialog::DataSources, Stored::AsIs, Shown::Summary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Database connections defined"),
     Detail::NothingWhileCurrent, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_UPDATEXMPRULES, EditorDialog::XmpUpdateRules, Stored::AsIs, Shown::Summary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Update XMP rules defined"),
     Detail::NothingWhileCurrent, Special::WhenOffered, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_ASKPLUGIN, EditorDialog::LibraryItem, Stored::AsIs, Shown::Value,
     kNoSummary, Detail::AsStoredWhileCurrent, Special::No, BackToInline::TakesDefault, TypedText::None,
     StandsForInline::No, Variant::Plain, &XMLKey::ADOBEPDFPRESET},
    {&XMLValues::EDITOR_FILETYPE, EditorDialog::LibraryItem, Stored::AsIs, Shown::Value,
     kNoSummary, Detail::AsStoredWhileCurrent, Special::No, BackToInline::TakesDefault, TypedText::None,
     StandsForInline::No, Variant::FileTypes},
    {&XMLValues::EDITOR_DESCRIPTION, EditorDialog::Text, Stored::AsIs, Shown::OneLine,
     kNoSummary, Detail::AsStoredWhileCurrent, Special::No, BackToInline::KeepsValue, TypedText::Kept},
    {&XMLValues::EDITOR_CHOOSEFILE, EditorDialog::File, Stored::AsIs, Shown::Path,
     kNoSummary, Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::None},
    {&XMLValues::EDITOR_CHOOSEFOLDER, EditorDialog::Folder, Stored::AsIs, Shown::Path,
     kNoSummary, Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::None},
    {&XMLValues::EDITOR_CHOOSEDIR, EditorDialog::RemoteFolder, Stored::AsIs, Shown::Value,
     kNoSummary, Detail::Value, Special::No, BackToInline::KeepsValue, TypedText::Kept},
    {&XMLValues::EDITOR_PASSWDEF, EditorDialog::Passwords, Stored::Values, Shown::HiddenSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Passwords defined"),
     Detail::DescribedPasswords, Special::WhenOffered, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_PATTERNS, EditorDialog::Patterns, Stored::Values, Shown::DescribedValues,
     kNoSummary, Detail::DescribedValues, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    // File and folder patterns are stored as "patterns" descriptions.
    {&XMLValues::EDITOR_FILEPATTERNS, EditorDialog::Patterns, Stored::Values, Shown::Value,
     kNoSummary, Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_FOLDERPATTERNS, EditorDialog::Patterns, Stored::Values, Shown::Value,
     kNoSummary, Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_REGEXP, EditorDialog::RegularExpression, Stored::Values, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Regular expression defined"),
     Detail::DescribedFirstValue, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_TYPES, EditorDialog::Types, Stored::FileTypes, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "File types defined"),
     Detail::DescribedValues, Special::No, BackToInline::TakesDefault, TypedText::None},
    {&XMLValues::EDITOR_STRINGLIST, EditorDialog::StringList, Stored::Values, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "String list defined"),
     Detail::DescribedValues, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_GLOBALDATAFIELDS, EditorDialog::GlobalDataFields, Stored::GlobalDataFields, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Global data fields defined"),
     Detail::DescribedScopes, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_USERDATAFIELDS, EditorDialog::DataFields, Stored::UserDataFields, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Private data fields defined"),
     Detail::DescribedFields, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_SCR_METADATAFIELDS, EditorDialog::DataFields, Stored::ScriptMetadataFields, Shown::DescribedSummary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Metadata fields defined"),
     Detail::DescribedFields, Special::WhenOffered, BackToInline::TakesDefault, TypedText::Kept, StandsForInline::No,
     Variant::ScriptFields},
    {&XMLValues::EDITOR_EXTERNAL, EditorDialog::External, Stored::AsIs, Shown::Value,
     kNoSummary, Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::None},
    {&XMLValues::EDITOR_XPATHEXP, EditorDialog::LocationPath, Stored::AsIs, Shown::Summary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Values from dataset defined"),
     Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_XMPPATHFROMEMBEDDEDDATASET, EditorDialog::LocationPath, Stored::AsIs, Shown::Value,
     kNoSummary, Detail::Value, Special::No, BackToInline::KeepsValue, TypedText::Kept, StandsForInline::No,
     Variant::XmpPathOnly},
    {&XMLValues::EDITOR_DATABASEQUERY, EditorDialog::SqlStatement, Stored::AsIs, Shown::Summary,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Values from ODBC data source defined"),
     Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::Kept},
    {&XMLValues::EDITOR_CALENDARDATE, EditorDialog::Date, Stored::AsIs, Shown::LongDate,
     kNoSummary, Detail::Value, Special::No, BackToInline::TakesDefault, TypedText::None},
};

constexpr bool hasSummary(Shown shown)
{
    // DescribedSingleValue belongs here because it falls back to the summary unless there is
    // exactly one value, HiddenSummary because it shows the summary in place of passwords.
    // DescribedValues does not: the row of EDITOR_PATTERNS shows its values and has no summary.
    return shown == Shown::Summary || shown == Shown::DescribedSummary || shown == Shown::DescribedSingleValue
        || shown == Shown::HiddenSummary;
}

constexpr bool describedShown(Shown shown)
{
    // Summary is left out although it shows a text too: it depends on the key being current, not
    // on a described type, so a value stored as it is will do, as in the row of
    // EDITOR_DATABASEQUERY.
    return shown == Shown::DescribedSummary || shown == Shown::DescribedValues || shown == Shown::DescribedSingleValue
        || shown == Shown::HiddenSummary;
}

constexpr bool describedDetail(Detail detail)
{
    // Tests by exclusion, unlike the two functions above: a constant newly added to Detail counts
    // as described until it is named here, and rowsAgree then refuses it in a row that stores its
    // value as it is.
    return detail != Detail::Value && detail != Detail::AsStoredWhileCurrent && detail != Detail::NothingWhileCurrent;
}

// The dialog whose forms a variant sets apart.
constexpr EditorDialog dialogOf(Variant variant)
{
    switch (variant) {
    case Variant::EmailInfoMap:
        return EditorDialog::EmailInfo;
    case Variant::FileTypes:
        return EditorDialog::LibraryItem;
    case Variant::XmpPathOnly:
        return EditorDialog::LocationPath;
    case Variant::ScriptFields:
        return EditorDialog::DataFields;
    case Variant::Plain:
        break;
    }
    // Reached for Plain, and for a variant that has no case yet; rowsAgree then refuses that
    // variant in a row that has a dialog, since None does not match it.
    return EditorDialog::None;
}

// A row names a summary exactly when its value column shows one, only a key that stores value
// descriptions reads them, and a variant belongs to the row's dialog. (That no two rows have one
// key is a test: the keys are not constants.)
constexpr bool rowsAgree()
{
    // Evaluated during compilation, so each column has to be a constant: an enum value, a literal
    // or the address of a key, whose text cannot be read here.
    for (const EditorKeyRow& row : kRows) {
        // Plain is let through first because dialogOf answers None for it, which would refuse each
        // plain row that has a dialog. For EDITOR_FILETYPE, Variant::FileTypes gives LibraryItem,
        // the row's own dialog, and passes; with EditorDialog::Text in that row the build would
        // stop.
        if (row.variant != Variant::Plain && dialogOf(row.variant) != row.dialog)
            return false;
        // Comparing the two answers catches both mistakes: a summary column with no text to show,
        // and a text that the value column would not use.
        if (hasSummary(row.shown) != (row.summary != nullptr))
            return false;
        // One column that reads descriptions is enough to need them, as for EDITOR_MAPEINFOEDIT,
        // whose detail goes by the general rules but whose value column reads them. The reverse is
        // allowed: EDITOR_FILEPATTERNS stores a description and shows it by the general rules in
        // both columns.
        if ((describedShown(row.shown) || describedDetail(row.detail)) && !isValueDescription(row.stored))
            return false;
    }
    return true;
}
// The message names no row, so after a failed build hold the rows changed last against the three
// conditions of rowsAgree.
static_assert(rowsAgree(), "an editor key row contradicts itself");

} // namespace

EditorKeyRows editorKeyRows()
{
    // Hands out two pointers, not a copy; the second lies one past the last row, as range-based
    // for expects. The table lives as long as the program, so the range and pointers to its rows
    // stay valid.
    return {std::begin(kRows), std::end(kRows)};
}

QStringList editorChoiceKeys(const QString& editorList)
{
    QStringList keys = editorListKeys(editorList);
    // Each call takes out one occurrence, in place: the keys popup, inline and hidden leave
    // inline, while a second popup would stay and count as a choice.
    removeFirstKey(keys, XMLValues::EDITOR_POPUP);
    removeFirstKey(keys, XMLValues::EDITOR_HIDDEN);
    return keys;
}

const EditorKeyRow* findEditorKey(const QString& key)
{
    // Built on first use: the keys are vocabulary constants.
    static const QHash<QString, const EditorKeyRow*> rows = [] {
        QHash<QString, const EditorKeyRow*> byKey;
        // Inserting replaces an entry with the same key, so of two rows sharing a key the hash
        // would keep the later one, while firstHeldRow takes the earlier. Keys therefore have to
        // be unique in the table.
        for (const EditorKeyRow& row : kRows)
            byKey.insert(*row.key, &row);
        return byKey;
    }();
    if (const auto row = rows.constFind(key); row != rows.cend())
        return *row;
    // A key the hash misses may still match by the rule of isEditorKey, which is asked row by row.
    // Table order decides if several rows would match, and an unknown key costs a full walk.
    for (const EditorKeyRow& row : kRows) {
        if (isEditorKey(key, *row.key))
            return &row;
    }
    // Null is an ordinary answer, for instance for the keys with a fixed result, so callers have
    // to test for it before they read a column.
    return nullptr;
}

} // namespace TorvexSupportCommon
