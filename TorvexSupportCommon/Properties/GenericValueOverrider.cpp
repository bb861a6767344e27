#include "TorvexSupportCommon/Properties/GenericValueOverrider.h"

#include "Foundation/QtBridge/GflTranslators.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <optional>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLValues;

const QString kHiddenPassword = QStringLiteral("*******");

QString longDate(const QString& value)
{
    const QDate date = QDate::fromString(value, Qt::ISODate);
    return date.isValid() ? gflInterfaceLocale().toString(date, QLocale::LongFormat) : QString();
}

QString longDateTime(const QString& value)
{
    const QDateTime dateTime = QDateTime::fromString(value, Qt::ISODate);
    return dateTime.isValid() ? gflInterfaceLocale().toString(dateTime, QLocale::LongFormat) : QString();
}

// A path is shown as this platform writes paths; the stored value keeps its own form.
QString nativeSeparators(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool choosesPath(const QString& valueType, const QString& currentEditor)
{
    const EditorKeyRow* row = findEditorKey(currentEditor);
    return valueType == XMLValues::EDITORTYPE_PATH || (row && row->shown == Shown::Path);
}

// Whether the editor list holds a key whose values are value descriptions.
bool offersDescriptions(const QString& editorList)
{
    return firstHeldRow(editorList, [](const EditorKeyRow& row) { return isValueDescription(row.stored); });
}

// The row whose summary stands for a secret's value: a list of passwords, offered by the list or
// described by the value; null for any other secret.
const EditorKeyRow* secretSummaryRow(const QString& editorList, const QString& value)
{
    const auto hidden = [](const EditorKeyRow& row) { return row.shown == Shown::HiddenSummary; };
    if (const EditorKeyRow* offered = firstHeldRow(editorList, hidden))
        return offered;
    const EditorKeyRow* described = findEditorKey(XMLValueProcessor(value).type());
    return described && hidden(*described) ? described : nullptr;
}

// Whether the value is a value description with values, of a list that offers such descriptions.
bool describesValues(const QString& editorList, const QString& value)
{
    return offersDescriptions(editorList) && !XMLValueProcessor(value).values().isEmpty();
}

enum class Text { Display, Detail };

// What a secret shows as; none for a value that is no secret. The one place the value texts ask
// QVCore::isSecretInput, before any other rule: a secret never shows as a placeholder's name, a
// dialog editor's summary or a value description's items. A list of passwords (offered by the
// list, or described by the value) reads as its summary in the value column; in details it, and
// in both texts any other value description with values, is seven asterisks, which tell neither
// how many values there are nor how long; any other secret is masked (QVCore::maskedSecret).
std::optional<QString> secretText(Text text, const QString& valueType, const QString& value, const QString& editorList)
{
    if (!QVCore::isSecretInput(valueType, editorList))
        return std::nullopt;
    if (value.isEmpty())
        return QString();
    const EditorKeyRow* passwords = secretSummaryRow(editorList, value);
    if (passwords && text == Text::Display)
        return GenericValueOverrider::tr(passwords->summary);
    if (passwords || describesValues(editorList, value))
        return kHiddenPassword;
    return QVCore::maskedSecret(value);
}

// The detail rule of the current editor's row when it has one of its own.
Detail detailWhileCurrent(const QString& currentEditor)
{
    const EditorKeyRow* row = findEditorKey(currentEditor);
    if (row && (row->detail == Detail::AsStoredWhileCurrent || row->detail == Detail::NothingWhileCurrent))
        return row->detail;
    return Detail::Value;
}

// Where a special choice's stored value shows as its placeholder name: while the list offers the
// choice, while the choice is the current editor, and either way for a path.
enum class Offered { ListHolds, PathOrListHolds, PathOrCurrent };

struct Placeholder
{
    const QString* key; // the choice, whose stored value (fixedChoice) is the placeholder
    Offered offered;
    const char* name;   // untranslated, context "TorvexSupportCommon::GenericValueOverrider"
};

// In the order the rules apply.
constexpr Placeholder kPlaceholders[] = {
    {&XMLValues::EDITOR_AUTOMANAGED, Offered::PathOrListHolds,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Auto-managed")},
    {&XMLValues::EDITOR_DATAMODEL, Offered::ListHolds,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Data model")},
    {&XMLValues::EDITOR_JOBNAME, Offered::ListHolds,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Job name")},
    {&XMLValues::EDITOR_AUTOMATIC, Offered::ListHolds,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Automatic")},
    {&XMLValues::EDITOR_SYSTEMDATA, Offered::PathOrCurrent,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "System data")},
    {&XMLValues::EDITOR_USERDATA, Offered::PathOrCurrent,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "User data")},
    {&XMLValues::EDITOR_DEFAULT, Offered::PathOrCurrent,
     QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Default")},
};

bool isOffered(const Placeholder& placeholder, bool isPath, const QString& currentEditor, const QString& editorList)
{
    switch (placeholder.offered) {
    case Offered::ListHolds:
        return editorListHolds(editorList, *placeholder.key);
    case Offered::PathOrListHolds:
        return isPath || editorListHolds(editorList, *placeholder.key);
    case Offered::PathOrCurrent:
        return isPath || currentEditor == *placeholder.key;
    }
    return false;
}

// Whether the value is the placeholder of a choice that every path offers ("#automanaged#",
// "systemdata", ...), which is no path of its own.
bool isPathPlaceholder(const QString& value)
{
    return std::any_of(std::begin(kPlaceholders), std::end(kPlaceholders), [&value](const Placeholder& placeholder) {
        return placeholder.offered != Offered::ListHolds && value == fixedChoice(*placeholder.key)->text;
    });
}

// A special value shown by its placeholder name; none when the value is no placeholder here.
std::optional<QString> placeholderName(const QString& valueType, const QString& currentEditor, const QString& value,
                                       const QString& editorList)
{
    const bool isPath = valueType == XMLValues::EDITORTYPE_PATH;
    for (const Placeholder& placeholder : kPlaceholders) {
        if (value == fixedChoice(*placeholder.key)->text && isOffered(placeholder, isPath, currentEditor, editorList))
            return GenericValueOverrider::tr(placeholder.name);
    }
    return std::nullopt;
}

// The summary of a value description; none when its described type has none.
std::optional<QString> describedDisplayText(const QString& value)
{
    const XMLValueProcessor description(value);
    const EditorKeyRow* row = findEditorKey(description.type());
    switch (row ? row->shown : Shown::Value) {
    case Shown::DescribedValues:
        return description.values().join(QStringLiteral("; "));
    case Shown::DescribedSingleValue: {
        const QStringList values = description.values();
        return values.size() == 1 ? values.first() : GenericValueOverrider::tr(row->summary);
    }
    case Shown::DescribedSummary:
    case Shown::HiddenSummary:
        return GenericValueOverrider::tr(row->summary);
    default:
        return std::nullopt;
    }
}

// The content of a value description, one item a line; none when its described type shows none.
std::optional<QString> describedDetailText(const QString& value)
{
    const XMLValueProcessor description(value);
    const QStringList values = description.values();
    const EditorKeyRow* row = findEditorKey(description.type());
    QString text;
    switch (row ? row->detail : Detail::Value) {
    case Detail::DescribedFields:
        for (const DataFieldDefinition& field : description.dataFields())
            text += field.tag + QLatin1String(" = ") + field.value + QLatin1Char('\n');
        return text;
    case Detail::DescribedScopes:
        for (const DataFieldDefinition& field : description.dataFields())
            text += field.scopeOrModel + QLatin1Char('\n');
        return text;
    case Detail::DescribedNothing:
        return text;
    case Detail::DescribedEmailInfo: {
        const QList<EmailInfo> infos = description.emailInfos();
        if (infos.isEmpty())
            return text;
        if (!infos.first().sendTo.isEmpty())
            text += GenericValueOverrider::tr("To: %1").arg(infos.first().sendTo);
        if (!infos.first().body.isEmpty())
            text += QLatin1String("\n\n") + infos.first().body;
        return text;
    }
    // Passwords are never shown in clear, not even one per line.
    case Detail::DescribedPasswords:
        return values.isEmpty() ? QString() : kHiddenPassword;
    case Detail::DescribedValues:
        return values.join(QLatin1Char('\n'));
    case Detail::DescribedUserNames:
        // An account is "user;password": only the user name is shown.
        for (const QString& account : values)
            text += account.section(QLatin1Char(';'), 0, 0) + QLatin1Char('\n');
        return text;
    case Detail::DescribedFirstValue:
        if (!values.isEmpty())
            return values.first();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

QString GenericValueOverrider::displayText(const QString& valueType, const QString& currentEditor,
                                           const QString& value, const QString& editorList)
{
    if (const auto secret = secretText(Text::Display, valueType, value, editorList))
        return *secret;
    if (const auto placeholder = placeholderName(valueType, currentEditor, value, editorList))
        return *placeholder;
    if (currentEditor == XMLValues::EDITOR_INLINE) {
        if (valueType == XMLValues::EDITORTYPE_DATE)
            return longDate(value);
        if (valueType == XMLValues::EDITORTYPE_DATETIME)
            return longDateTime(value);
        return value;
    }
    const EditorKeyRow* current = findEditorKey(currentEditor);
    if (current && editorListHolds(editorList, *current->key)) {
        switch (current->shown) {
        case Shown::OneLine: {
            static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
            return value.split(lineBreak, Qt::SkipEmptyParts).join(QLatin1Char(' '));
        }
        case Shown::LongDate:
            return longDate(value);
        case Shown::Summary:
            return value.isEmpty() ? QString() : tr(current->summary);
        default:
            break;
        }
    }
    if (offersDescriptions(editorList)) {
        if (const auto summary = describedDisplayText(value))
            return *summary;
    }
    if (choosesPath(valueType, currentEditor))
        return nativeSeparators(value);
    // A special choice's stored value reads as the name of the choice that stored it.
    if (namesFixedChoice(currentEditor, value))
        return GenericPropertyEditor::editorName(currentEditor, valueType);
    return value;
}

QString GenericValueOverrider::detailText(const QString& valueType, const QString& currentEditor,
                                          const QString& value, const QString& editorList)
{
    if (const auto secret = secretText(Text::Detail, valueType, value, editorList))
        return *secret;
    if (offersDescriptions(editorList)) {
        if (const auto detail = describedDetailText(value))
            return *detail;
    }
    switch (detailWhileCurrent(currentEditor)) {
    case Detail::AsStoredWhileCurrent:
        return value;
    case Detail::NothingWhileCurrent:
        return QString();
    default:
        break;
    }
    if (choosesPath(valueType, currentEditor) && !value.isEmpty() && !isPathPlaceholder(value))
        return nativeSeparators(value);
    return value;
}

} // namespace TorvexSupportCommon
