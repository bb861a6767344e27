#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dispatch/ChoiceEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "GuiLib/PropertiesExplorer/Dispatch/FileEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/RecordEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/RegisteredEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/TextEditors.h"
#include "GuiLib/PropertiesExplorer/External/ExternalPropertyEditor.h"
#include "GuiLib/Widgets/FileDialogs.h"
#include "TorvexSupportCommon/Properties/EditorKeyRows.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"

#include <QDomDocument>
#include <QFile>

namespace GuiLib {

namespace {

using TorvexSupportCommon::EditorDialog;
using Editor = QString (*)(const EditorCall&);

std::optional<QMap<QString, QString>>& overriddenLocations()
{
    static std::optional<QMap<QString, QString>> locations;
    return locations;
}

QMap<QString, QString> defaultLocations()
{
    return overriddenLocations() ? *overriddenLocations() : TorvexEditorManager::loadDefaultLocations();
}

// The function that runs each dialog of the editor key rows.
Editor editorFor(EditorDialog dialog)
{
    switch (dialog) {
    case EditorDialog::None:
        return nullptr;
    case EditorDialog::File:
        return [](const EditorCall& call) { return chooseFile(call, defaultLocations()); };
    case EditorDialog::Folder:
        return [](const EditorCall& call) { return chooseFolder(call, defaultLocations()); };
    case EditorDialog::Text:
        return editDescription;
    case EditorDialog::Passwords:
        return editPasswords;
    case EditorDialog::Patterns:
        return editPatterns;
    case EditorDialog::RegularExpression:
        return editRegularExpression;
    case EditorDialog::LibraryItem:
        return chooseLibraryItem;
    case EditorDialog::Types:
        return chooseTypes;
    case EditorDialog::StringList:
        return editStringList;
    case EditorDialog::LibraryItems:
        return chooseLibraryItems;
    case EditorDialog::RemoteFolder:
        return chooseRemoteFolder;
    case EditorDialog::EmailInfo:
        return editEmailInfo;
    case EditorDialog::Accounts:
        return editAccounts;
    case EditorDialog::GlobalDataFields:
        return editGlobalDataFields;
    case EditorDialog::DataFields:
        return editDataFields;
    case EditorDialog::MetadataFields:
        return editMetadataFields;
    case EditorDialog::TextWithVariablesLine:
        return editTextWithVariablesLine;
    case EditorDialog::TextWithVariables:
        return editTextWithVariables;
    case EditorDialog::Condition:
        return editCondition;
    case EditorDialog::External:
        return ExternalPropertyEditor::edit;
    case EditorDialog::XmpUpdateRules:
        return editXmpUpdateRules;
    case EditorDialog::LocationPath:
        return editLocationPath;
    case EditorDialog::SqlStatement:
        return editSqlStatement;
    case EditorDialog::Date:
        return chooseDate;
    case EditorDialog::DataSources:
        return editDataSources;
    }
    return nullptr;
}

QWidget* dialogParent(IPropertyParent* owner, QWidget* parent)
{
    QWidget* resolved = owner ? owner->parentWidget() : parent;
    return resolved ? resolved : IAppProxy::instance()->mainWindow();
}

} // namespace

QString TorvexEditorManager::editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled)
{
    const TorvexSupportCommon::EditorKeyRow* row = TorvexSupportCommon::findEditorKey(edit.editorKey);
    const Editor editor = row ? editorFor(row->dialog) : nullptr;
    if (!editor)
        return edit.currentValue;
    const EditorCall call{*row,             edit.editorKey,    edit.currentValue, edit.title,        edit.description,
                          cancelled,        edit.dataMap,      edit.editorType,   edit.currentEditor,
                          edit.contextName, edit.propertyTag,  edit.propertyName, edit.owner,
                          dialogParent(edit.owner, edit.parent), edit.editorList};
    // Nothing a secret's dialog or chooser sets is remembered: no chosen path, no visited folder.
    std::optional<UntracedChoosing> untraced;
    if (call.isSecret())
        untraced.emplace();
    return editor(call);
}

QMap<QString, QString> TorvexEditorManager::loadDefaultLocations()
{
    QFile resource(QStringLiteral(":/xml/xml_DefaultLocations_WIN.xml"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    QDomDocument document;
    if (!document.setContent(&resource))
        return {};
    return TorvexSupportCommon::XMLValueProcessor(document.toString(1)).defaultLocations();
}

void TorvexEditorManager::overrideDefaultLocations(std::optional<QMap<QString, QString>> locations)
{
    overriddenLocations() = std::move(locations);
}

} // namespace GuiLib
