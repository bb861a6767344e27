#include "GuiLib/PropertiesExplorer/Dispatch/RecordEditors.h"

#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"
#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailAccountsDialog.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLValues.h"

namespace GuiLib {

namespace {

using QVCore::XMLValues;
using TorvexSupportCommon::XMLValueProcessor;

QString storedDataFields(const QString& editorKey, const QList<DataFieldDefinition>& fields)
{
    return fields.isEmpty() ? QString() : XMLValueProcessor::dataFieldsToXml(editorKey, fields);
}

} // namespace

QString editEmailInfo(const EditorCall& call)
{
    const QString& type = call.editorKey;
    const bool mapMode = call.row.variant == TorvexSupportCommon::Variant::EmailInfoMap;
    const XMLValueProcessor processor(call.startingValue());
    const QList<EmailInfo> entries = processor.type() == type ? processor.emailInfos() : QList<EmailInfo>();
    EmailInfoDialog dialog(call.parent, call.title, entries, call.contextName, mapMode, call.propertyName);
    const QString geometryName = mapMode ? QStringLiteral("EInfoMap") : QStringLiteral("EInfo");
    return editInDialog(dialog, call, geometryName, [&type, mapMode](const EmailInfoDialog& accepted) {
        const QList<EmailInfo> infos = accepted.emailInfos();
        // Single mode always gives one entry; one that says nothing is no value.
        const bool empty = infos.isEmpty() || (!mapMode && infos.first().isEmpty());
        return empty ? QString() : XMLValueProcessor::emailInfoToXml(type, infos);
    });
}

QString editAccounts(const EditorCall& call)
{
    const QString& type = XMLValues::EDITOR_ACCOUNTSDEF;
    // A user name is no secret.
    EmailAccountsDialog dialog(call.parent, call.title, call.description,
                               valueListOfType(call.startingValue(EditorCall::Shows::Masked), type));
    return editInDialog(dialog, call, QStringLiteral("Accounts"), [](const EmailAccountsDialog& accepted) {
        return storedValueList(XMLValues::EDITOR_ACCOUNTSDEF, accepted.accounts());
    });
}

QString editGlobalDataFields(const EditorCall& call)
{
    GlobalDataFieldsDialog dialog(call.parent, call.title, XMLValueProcessor(call.startingValue()).dataFields());
    return editInDialog(dialog, call, QStringLiteral("GlobalDataFields"), [&call](const GlobalDataFieldsDialog& accepted) {
        return storedDataFields(call.editorKey, accepted.dataFields());
    });
}

QString editDataFields(const EditorCall& call)
{
    const bool scriptFields = call.row.variant == TorvexSupportCommon::Variant::ScriptFields;
    const auto kind = scriptFields ? DataFieldsDialog::Kind::ScriptFields : DataFieldsDialog::Kind::PrivateFields;
    DataFieldsDialog dialog(call.parent, call.title, XMLValueProcessor(call.startingValue()).dataFields(), kind);
    return editInDialog(dialog, call, call.editorKey, [&call](const DataFieldsDialog& accepted) {
        return storedDataFields(call.editorKey, accepted.dataFields());
    });
}

QString editMetadataFields(const EditorCall& call)
{
    const MetadataFields fields(call.startingValue());
    MetadataFieldsDialog dialog(call.parent, call.title, &fields, call.contextName, false);
    return editInDialog(dialog, call, QStringLiteral("MetadataFieldsEdit"),
                        [](const MetadataFieldsDialog& accepted) { return accepted.fieldsXml(); });
}

} // namespace GuiLib
