#include "TorvexSupportCommon/Properties/GenericValueOverrider.h"

#include "Foundation/QtBridge/GflTranslators.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace TorvexSupportCommon {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

const QString kHiddenPassword = QStringLiteral("*******");

bool hasAny(const QString& text, const QStringList& keys)
{
    return std::any_of(keys.cbegin(), keys.cend(), [&](const QString& key) { return text.contains(key); });
}

// A password is masked whatever editor is current: a definition without a subtype leaves none.
bool isMasked(const QString& valueType, const QString& editorList)
{
    return (valueType == XMLValues::EDITORTYPE_STRING && editorList.contains(XMLValues::EDITOR_HIDDEN))
        || valueType == XMLValues::EDITORTYPE_PASSWORD;
}

bool offersPasswordList(const QString& valueType, const QString& editorList)
{
    return (valueType == XMLValues::EDITORTYPE_STRINGLIST && editorList == XMLValues::EDITOR_PASSWDEF)
        || editorList.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(XMLValues::EDITOR_PASSWDEF);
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
    return valueType == XMLValues::EDITORTYPE_PATH || currentEditor.contains(XMLValues::EDITOR_CHOOSEFILE)
        || currentEditor.contains(XMLValues::EDITOR_CHOOSEFOLDER);
}

// The editor lists whose values are value descriptions, for the display and the detail text.
QStringList describedDisplayKeys()
{
    return {XMLValues::EDITOR_SCRIPTEXP, XMLValues::EDITOR_PATTERNS, XMLValues::EDITOR_FILEPATTERNS,
            XMLValues::EDITOR_FOLDERPATTERNS, XMLValues::EDITOR_REGEXP, XMLValues::EDITOR_TYPES,
            XMLValues::EDITOR_ASKPLUGIN2, XMLValues::EDITOR_EINFOEDIT, XMLValues::EDITOR_MAPEINFOEDIT,
            XMLValues::EDITOR_ACCOUNTSDEF, XMLValues::EDITOR_METADADTAFIELDSEDIT,
            XMLValues::EDITOR_METADADTAFIELDSREAD, XMLValues::EDITOR_GLOBALDATAFIELDS,
            XMLValues::EDITOR_USERDATAFIELDS, XMLValues::EDITOR_SCR_METADATAFIELDS, XMLValues::EDITOR_STRINGLIST,
            XMLValues::EDITOR_METADATAFIELDS};
}

QStringList describedDetailKeys()
{
    QStringList keys = describedDisplayKeys();
    keys.replace(keys.indexOf(XMLValues::EDITOR_MAPEINFOEDIT), XMLValues::EDITOR_PASSWDEF);
    return keys;
}

// "Condition with variables defined" and its kin: the summary of a value set by a dialog editor
// whose value is not a value description.
const QHash<QString, const char*>& definedByEditor()
{
    static const QHash<QString, const char*> texts = {
        {XMLValues::EDITOR_CONDITIONWITHVAR,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Condition with variables defined")},
        {XMLValues::EDITOR_SLTEXTWITHVAR,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Single-line text with variables defined")},
        {XMLValues::EDITOR_MLTEXTWITHVAR,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Multi-line text with variables defined")},
        {XMLValues::EDITOR_UPDATEXMPRULES,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Update XMP rules defined")},
        {XMLValues::EDITOR_XPATHEXP,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Values from dataset defined")},
        {XMLValues::EDITOR_DATABASEQUERY,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Values from ODBC data source defined")},
        {XMLValues::EDITOR_DBCONNECTIONS,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Database connections defined")},
    };
    return texts;
}

// The summary of a value description, by its described type.
const QHash<QString, const char*>& definedByDescription()
{
    static const QHash<QString, const char*> texts = {
        {XMLValues::EDITOR_SCRIPTEXP,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Script expression defined")},
        {XMLValues::EDITOR_REGEXP,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Regular expression defined")},
        {XMLValues::EDITOR_TYPES,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "File types defined")},
        {XMLValues::EDITOR_MAPEINFOEDIT,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Email info map defined")},
        {XMLValues::EDITOR_EINFOEDIT,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Email info defined")},
        {XMLValues::EDITOR_ACCOUNTSDEF,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Email accounts defined")},
        {XMLValues::EDITOR_METADADTAFIELDSEDIT,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Editable metadata fields defined")},
        {XMLValues::EDITOR_METADADTAFIELDSREAD,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Read-only metadata fields defined")},
        {XMLValues::EDITOR_GLOBALDATAFIELDS,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Global data fields defined")},
        {XMLValues::EDITOR_USERDATAFIELDS,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Private data fields defined")},
        {XMLValues::EDITOR_SCR_METADATAFIELDS,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Metadata fields defined")},
        {XMLValues::EDITOR_METADATAFIELDS,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "Metadata fields defined")},
        {XMLValues::EDITOR_STRINGLIST,
         QT_TRANSLATE_NOOP("TorvexSupportCommon::GenericValueOverrider", "String list defined")},
    };
    return texts;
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
    if ((isPath || editorList.contains(XMLValues::EDITOR_AUTOMANAGED)) && value == XMLValues::AUTOMANAGED)
        return GenericValueOverrider::tr("Auto-managed");
    if (editorList.contains(XMLValues::EDITOR_DATAMODEL) && value == XMLValues::MDDATAMODEL)
        return GenericValueOverrider::tr("Data model");
    if (editorList.contains(XMLValues::EDITOR_JOBNAME) && value == XMLValues::MDJOBNAME)
        return GenericValueOverrider::tr("Job name");
    if (editorList.contains(XMLValues::EDITOR_AUTOMATIC) && value == XMLValues::AUTOMATIC)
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
    const QString type = description.type();
    if (type == XMLValues::EDITOR_PATTERNS)
        return description.values().join(QStringLiteral("; "));
    if (type == XMLValues::EDITOR_ASKPLUGIN2) {
        const QStringList values = description.values();
        return values.size() == 1 ? values.first() : GenericValueOverrider::tr("Select many from library defined");
    }
    const auto text = definedByDescription().constFind(type);
    if (text == definedByDescription().cend())
        return std::nullopt;
    return GenericValueOverrider::tr(*text);
}

// The content of a value description, one item a line; none when its described type shows none.
std::optional<QString> describedDetailText(const QString& valueType, const QString& value)
{
    const XMLValueProcessor description(value);
    const QString type = description.type();
    const QStringList values = description.values();
    if (valueType == XMLValues::EDITORTYPE_PASSWORD && !values.isEmpty())
        return kHiddenPassword;
    QString text;
    if (type == XMLValues::EDITOR_SCR_METADATAFIELDS || type == XMLValues::EDITOR_USERDATAFIELDS) {
        for (const DataFieldDefinition& field : description.dataFields())
            text += field.tag + QLatin1String(" = ") + field.value + QLatin1Char('\n');
        return text;
    }
    if (type == XMLValues::EDITOR_GLOBALDATAFIELDS) {
        for (const DataFieldDefinition& field : description.dataFields())
            text += field.scopeOrModel + QLatin1Char('\n');
        return text;
    }
    if (type == XMLValues::EDITOR_METADADTAFIELDSEDIT || type == XMLValues::EDITOR_METADADTAFIELDSREAD
        || type == XMLValues::EDITOR_METADATAFIELDS) {
        return text;
    }
    if (type == XMLValues::EDITOR_EINFOEDIT) {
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
    if (type == XMLValues::EDITOR_PASSWDEF)
        return values.isEmpty() ? QString() : kHiddenPassword;
    if (type == XMLValues::EDITOR_ASKPLUGIN2 || type == XMLValues::EDITOR_TYPES || type == XMLValues::EDITOR_PATTERNS
        || type == XMLValues::EDITOR_STRINGLIST) {
        return values.join(QLatin1Char('\n'));
    }
    if (type == XMLValues::EDITOR_ACCOUNTSDEF) {
        // An account is "user;password": only the user name is shown.
        for (const QString& account : values)
            text += account.section(QLatin1Char(';'), 0, 0) + QLatin1Char('\n');
        return text;
    }
    if ((type == XMLValues::EDITOR_SCRIPTEXP || type == XMLValues::EDITOR_REGEXP) && !values.isEmpty())
        return values.first();
    return std::nullopt;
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
    if (isMasked(valueType, editorList))
        return masked(value);
    // A password list is never shown in clear, whatever its current editor, unless that editor is
    // another dialog editor whose summary names no value.
    const bool otherSummary = currentEditor != XMLValues::EDITOR_PASSWDEF
        && (definedByEditor().contains(currentEditor) || describedDisplayKeys().contains(currentEditor));
    if (offersPasswordList(valueType, editorList) && !otherSummary)
        return value.isEmpty() ? QString() : tr("Passwords defined");
    if (currentEditor == XMLValues::EDITOR_INLINE) {
        if (valueType == XMLValues::EDITORTYPE_DATE)
            return longDate(value);
        if (valueType == XMLValues::EDITORTYPE_DATETIME)
            return longDateTime(value);
        return value;
    }
    if (editorList.contains(XMLValues::EDITOR_DESCRIPTION) && currentEditor == XMLValues::EDITOR_DESCRIPTION) {
        static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
        return value.split(lineBreak, Qt::SkipEmptyParts).join(QLatin1Char(' '));
    }
    if (editorList.contains(currentEditor)) {
        if (currentEditor == XMLValues::EDITOR_CALENDARDATE)
            return longDate(value);
        const auto defined = definedByEditor().constFind(currentEditor);
        if (defined != definedByEditor().cend())
            return value.isEmpty() ? QString() : tr(*defined);
    }
    if (hasAny(editorList, describedDisplayKeys())) {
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
    if (hasAny(editorList, describedDetailKeys())) {
        if (const auto detail = describedDetailText(valueType, value))
            return *detail;
    }
    // Secrets are masked before any rule that shows the value as it is.
    if (valueType == XMLValues::EDITORTYPE_PASSWORD)
        return masked(value);
    if (offersPasswordList(valueType, editorList))
        return value.isEmpty() ? QString() : kHiddenPassword;
    if (hasAny(currentEditor, {XMLValues::EDITOR_SLTEXTWITHVAR, XMLValues::EDITOR_MLTEXTWITHVAR,
                               XMLValues::EDITOR_CONDITIONWITHVAR}))
        return value;
    if (hasAny(currentEditor, {XMLValues::EDITOR_DBCONNECTIONS, XMLValues::EDITOR_UPDATEXMPRULES}))
        return QString();
    if (hasAny(currentEditor, {XMLValues::EDITOR_ASKPLUGIN, XMLValues::EDITOR_FILETYPE, XMLValues::EDITOR_DESCRIPTION}))
        return value;
    const QStringList specialPaths = {XMLValues::AUTOMANAGED, XMLValues::UP_SYSTEMDATA, XMLValues::UP_USERDATA,
                                      XMLValues::UP_DEFAULT};
    if (choosesPath(valueType, currentEditor) && !value.isEmpty() && !specialPaths.contains(value))
        return nativeSeparators(value);
    const QStringList shownInClear = {XMLKey::NAME, XMLKey::FTPDIRECTORY, XMLKey::FTPSERVER, XMLKey::SUBJECT};
    if ((!shownInClear.contains(tagName) || value.isEmpty()) && isMasked(valueType, editorList))
        return masked(value);
    return value;
}

} // namespace TorvexSupportCommon
