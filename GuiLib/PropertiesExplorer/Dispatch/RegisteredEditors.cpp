#include "GuiLib/PropertiesExplorer/Dispatch/RegisteredEditors.h"

#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <optional>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using QVCore::XMLValues;

EditorDialogRegistry& registry()
{
    return EditorDialogRegistry::instance();
}

// Runs a dialog of a text-valued slot and answers its result.
template <typename Slot>
QString editInSlotDialog(const Slot& slot, std::unique_ptr<QDialog> dialog, const EditorCall& call,
                         const QString& geometryName)
{
    return editInDialog(*dialog, call, geometryName, [&slot](QDialog& accepted) { return slot.read(accepted); });
}

// Runs a dialog of texts with variables (parent, title, text, property name), started from the
// current value where that is its text (EditorCall::valueIsOwnText), else empty.
template <typename Slot>
QString editTextInSlotDialog(const Slot& slot, const EditorCall& call, const QString& geometryName)
{
    if (slot.isEmpty())
        return call.currentValue;
    const QString text = call.valueIsOwnText() ? call.startingValue() : QString();
    return editInSlotDialog(slot, slot.make(call.parent, call.title, text, call.propertyName), call, geometryName);
}

} // namespace

QString editTextWithVariablesLine(const EditorCall& call)
{
    return editTextInSlotDialog(registry().variablesTextDialog, call, QStringLiteral("SingleLineTextWithVariables"));
}

QString editCondition(const EditorCall& call)
{
    return editTextInSlotDialog(registry().conditionDialog, call, QStringLiteral("ConditionWithVariables"));
}

QString editXmpUpdateRules(const EditorCall& call)
{
    const auto& slot = registry().updateXMPRulesDialog;
    if (slot.isEmpty())
        return call.currentValue;
    return editInSlotDialog(slot, slot.make(call.startingValue(), call.owner, call.parent), call,
                            QStringLiteral("UpdateXMPRules"));
}

QString editLocationPath(const EditorCall& call)
{
    const auto& slot = registry().locationPathDialog;
    if (slot.isEmpty())
        return call.currentValue;
    const bool pathOnly = call.row.variant == TorvexSupportCommon::Variant::XmpPathOnly;
    QVCore::LocationInfo start;
    if (pathOnly) {
        start.locationPath = call.startingValue();
        start.valueType = XMLValues::XMPVALUETYPE_STRING;
    } else {
        start = QVCore::LocationInfo(call.startingValue());
    }
    // A secret starts the dialog cleared, which is no location: OK on it untouched keeps the value as
    // Cancel does.
    if (!start.IsValidInfo())
        start.Clear();
    const std::unique_ptr<QDialog> dialog =
        slot.make(call.parent, TorvexEditorManager::tr("Build location path"), &start, !pathOnly);
    const auto answerOf = [pathOnly](const QVCore::LocationInfo& location) {
        return pathOnly ? location.locationPath : location.ToString();
    };
    QString untouched;
    if (!runEditorDialog(*dialog, call, QString(), [&] { untouched = answerOf(slot.read(*dialog)); }))
        return call.cancel();
    const QVCore::LocationInfo chosen = slot.read(*dialog);
    if (!chosen.IsValidInfo())
        return call.cancel();
    return call.acceptedAnswer(answerOf(chosen), untouched);
}

QString editSqlStatement(const EditorCall& call)
{
    const auto& slot = registry().sqlStatementDialog;
    if (slot.isEmpty())
        return call.currentValue;
    const Variable statement = QVCore::DBRequestInfo(call.startingValue()).ToVariable();
    // A secret's statement starts with no table chosen, so that every table chosen, the first too, is
    // an answer.
    const std::unique_ptr<QDialog> dialog = slot.make(statement, nullptr, call.isSecret());
    return editInDialog(*dialog, call, QString(), [&slot](QDialog& accepted) {
        return QVCore::DBRequestInfo(slot.read(accepted)).ToString();
    });
}

QString editDataSources(const EditorCall& call)
{
    const auto& slot = registry().dataSourceDialog;
    if (slot.isEmpty())
        return call.currentValue;
    return editInSlotDialog(slot, slot.make(call.startingValue(), call.parent), call,
                            QStringLiteral("DatabaseConnections"));
}

QString chooseRemoteFolder(const EditorCall& call)
{
    const auto& slot = registry().ftpBrowseDialog;
    if (slot.isEmpty() || !call.dataMap)
        return call.currentValue;
    QMap<QString, QString>& settings = *call.dataMap;
    // The password in the map is only handed to the browser: never logged, never kept here.
    const QString remotePath = QStringLiteral("FTPRemotePath");
    QString substitutedPort;
    if (settings.value(XMLKey::FTPPORT) == XMLValues::DEFAULT) {
        substitutedPort = settings.value(XMLKey::FTPSERVERTYPE) == XMLValues::SFTP ? QStringLiteral("22")
                                                                                  : QStringLiteral("21");
        settings.insert(XMLKey::FTPPORT, substitutedPort);
    }
    const std::optional<QString> pathBefore =
        settings.contains(remotePath) ? std::optional<QString>(settings.value(remotePath)) : std::nullopt;
    settings.insert(remotePath, call.startingValue());

    // A secret's browser starts with no folder chosen, so that every folder chosen, the log-on folder
    // too, is an answer.
    const std::unique_ptr<QDialog> dialog = slot.make(call.dataMap, call.parent, Qt::WindowFlags(), call.isSecret());
    dialog->setWindowTitle(call.title);
    QString untouched;
    const bool accepted =
        runEditorDialog(*dialog, call, QStringLiteral("FTPDir"), [&] { untouched = slot.read(*dialog); });
    if (!substitutedPort.isEmpty() && settings.value(XMLKey::FTPPORT) == substitutedPort)
        settings.insert(XMLKey::FTPPORT, XMLValues::DEFAULT);
    const QString answer = accepted ? call.acceptedAnswer(settings.value(remotePath), untouched) : call.cancel();
    // A path the field does not take (a cancelled browser's start, a kept secret's untouched answer)
    // leaves no trace in the map: the field would count it as a change and take the browser as its
    // editor.
    if (!accepted || answer != settings.value(remotePath)) {
        if (pathBefore)
            settings.insert(remotePath, *pathBefore);
        else
            settings.remove(remotePath);
    }
    return answer;
}

} // namespace GuiLib
