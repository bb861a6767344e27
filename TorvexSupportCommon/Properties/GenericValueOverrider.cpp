#include "TorvexSupportCommon/Properties/GenericValueOverrider.h"

#include "Foundation/QtBridge/GflTranslators.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

const QString kHiddenPassword = QStringLiteral("*******");

// The row whose value may be a secret, when the list holds it.
const EditorKeyRow* hiddenSummaryRow(const QString& editorList)
{
    return firstHeldRow(editorList, [](const EditorKeyRow& row) { return row.shown == Shown::HiddenSummary; });
}

QString masked(const QString& value)
{
    return QString(value.size(), QLatin1Char('*'));
}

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

// Whether the current editor is a dialog editor whose value column names no value: its summary, or
// that of the value descriptions it stores. The row of a value that may be a secret is not one: its
// value is hidden, not summarised.
bool summarizes(const QString& currentEditor)
{
    const EditorKeyRow* row = findEditorKey(currentEditor);
    return row && row->shown != Shown::HiddenSummary &&
           (row->shown == Shown::Summary || isValueDescription(row->stored));
}

// The row that hides the value: the list holds a row whose value may be a secret, and no other dialog
// editor whose summary names no value is current.
const EditorKeyRow* hidingRow(const QString& editorList, const QString& currentEditor)
{
    const EditorKeyRow* hidden = hiddenSummaryRow(editorList);
    return hidden && !summarizes(currentEditor) ? hidden : nullptr;
}

// The detail rule of the current editor's row when it has one of its own.
Detail detailWhileCurrent(const QString& currentEditor)
{
    const EditorKeyRow* row = findEditorKey(currentEditor);
    if (row && (row->detail == Detail::AsStoredWhileCurrent || row->detail == Detail::NothingWhileCurrent))
        return row->detail;
    return Detail::Value;
}

// The special choices whose stored value reads as the name of the editor that set it.
bool isSpecialChoice(const QString& currentEditor, const QString& value)
{
    static const QStringList editors = {
        XMLValues::EDITOR_DEFAULT, XMLValues::EDITOR_NONE, XMLValues::EDITOR_AUTOMATIC, XMLValues::EDITOR_NOBOOL,
        XMLValues::EDITOR_NO, XMLValues::EDITOR_ALL, XMLValues::EDITOR_ALLOTHER, XMLValues::EDITOR_NOFILES,
        XMLValues::EDITOR_ALLFILES, XMLValues::EDITOR_ALLOTHERFILES, XMLValues::EDITOR_NOFOLDERS,
        XMLValues::EDITOR_ALLFOLDERS, XMLValues::EDITOR_ALLOTHERFOLDERS, XMLValues::EDITOR_DATAMODEL,
        XMLValues::EDITOR_JOBNAME, XMLValues::EDITOR_USERDATA, XMLValues::EDITOR_SYSTEMDATA};
    static const QStringList values = {
        XMLValues::DEFAULT, XMLValues::NONE, XMLValues::AUTOMATIC, XMLValues::NO, XMLValues::NOFILES,
        XMLValues::ALLFILES, XMLValues::ALLOTHERFILES, XMLValues::NOFOLDERS, XMLValues::ALLFOLDERS,
        XMLValues::ALLOTHERFOLDERS, XMLValues::MDDATAMODEL, XMLValues::MDJOBNAME, XMLValues::UP_USERDATA,
        XMLValues::UP_SYSTEMDATA};
    return editors.contains(currentEditor) && values.contains(value);
}

// A special value shown by its name; none when the value is no placeholder for this property.
std::optional<QString> placeholderName(const QString& valueType, const QString& currentEditor, const QString& value,
                        const QString& editorList)
{
    const bool isPath = valueType == XMLValues::EDITORTYPE_PATH;
    if ((isPath || editorListHolds(editorList, XMLValues::EDITOR_AUTOMANAGED)) && value == XMLValues::AUTOMANAGED)
        return GenericValueOverrider::tr("Auto-managed");
    if (editorListHolds(editorList, XMLValues::EDITOR_DATAMODEL) && value == XMLValues::MDDATAMODEL)
        return GenericValueOverrider::tr("Data model");
    if (editorListHolds(editorList, XMLValues::EDITOR_JOBNAME) && value == XMLValues::MDJOBNAME)
        return GenericValueOverrider::tr("Job name");
    if (editorListHolds(editorList, XMLValues::EDITOR_AUTOMATIC) && value == XMLValues::AUTOMATIC)
        return GenericValueOverrider::tr("Automatic");
    if ((isPath || currentEditor == XMLValues::EDITOR_SYSTEMDATA) && value == XMLValues::UP_SYSTEMDATA)
        return GenericValueOverrider::tr("System data");
    if ((isPath || currentEditor == XMLValues::EDITOR_USERDATA) && value == XMLValues::UP_USERDATA)
        return GenericValueOverrider::tr("User data");
    if ((isPath || currentEditor == XMLValues::EDITOR_DEFAULT) && value == XMLValues::UP_DEFAULT)
        return GenericValueOverrider::tr("Default");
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
std::optional<QString> describedDetailText(const QString& valueType, const QString& value)
{
    const XMLValueProcessor description(value);
    const QStringList values = description.values();
    if (valueType == XMLValues::EDITORTYPE_PASSWORD && !values.isEmpty())
        return kHiddenPassword;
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
            text += GenericValueOverrider::tr("To: ") + infos.first().sendTo;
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
    // Secrets first: no other rule may show a password's value.
    if (valueType == XMLValues::EDITORTYPE_PASSWORD)
        return masked(value);
    if (const auto placeholder = placeholderName(valueType, currentEditor, value, editorList))
        return *placeholder;
    // A secret (QVCore::isSecretInput) is masked by its field and every text alike.
    if (QVCore::isSecretInput(valueType, editorList))
        return masked(value);
    // A value that may be a secret is never shown in clear, whatever its current editor, unless that
    // editor is another dialog editor whose summary names no value.
    if (const EditorKeyRow* hidden = hidingRow(editorList, currentEditor))
        return value.isEmpty() ? QString() : tr(hidden->summary);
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
    if (isSpecialChoice(currentEditor, value))
        return GenericPropertyEditor::editorName(currentEditor, valueType);
    return value;
}

QString GenericValueOverrider::detailText(const QString& tagName, const QString& valueType,
                                          const QString& currentEditor, const QString& value,
                                          const QString& editorList)
{
    // A value that may be a secret is hidden before any description of it is read out.
    if (hidingRow(editorList, currentEditor))
        return value.isEmpty() ? QString() : kHiddenPassword;
    if (offersDescriptions(editorList)) {
        if (const auto detail = describedDetailText(valueType, value))
            return *detail;
    }
    // Secrets are masked before any rule that shows the value as it is.
    if (valueType == XMLValues::EDITORTYPE_PASSWORD)
        return masked(value);
    if (hiddenSummaryRow(editorList))
        return value.isEmpty() ? QString() : kHiddenPassword;
    switch (detailWhileCurrent(currentEditor)) {
    case Detail::AsStoredWhileCurrent:
        return value;
    case Detail::NothingWhileCurrent:
        return QString();
    default:
        break;
    }
    const QStringList specialPaths = {XMLValues::AUTOMANAGED, XMLValues::UP_SYSTEMDATA, XMLValues::UP_USERDATA,
                                      XMLValues::UP_DEFAULT};
    if (choosesPath(valueType, currentEditor) && !value.isEmpty() && !specialPaths.contains(value))
        return nativeSeparators(value);
    const QStringList shownInClear = {XMLKey::NAME, XMLKey::FTPDIRECTORY, XMLKey::FTPSERVER, XMLKey::SUBJECT};
    if ((!shownInClear.contains(tagName) || value.isEmpty()) && QVCore::isSecretInput(valueType, editorList))
        return masked(value);
    return value;
}

} // namespace TorvexSupportCommon
