#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dispatch/ChoiceEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/EditorCall.h"
#include "GuiLib/PropertiesExplorer/Dispatch/FileEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/RecordEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/RegisteredEditors.h"
#include "GuiLib/PropertiesExplorer/Dispatch/TextEditors.h"
#include "GuiLib/PropertiesExplorer/External/ExternalPropertyEditor.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>

namespace GuiLib {

namespace {

using QVCore::XMLValues;

using Editor = std::function<QString(const EditorCall&)>;

struct EditorRow
{
    QStringList keys;
    Editor edit;
};

std::optional<QMap<QString, QString>>& overriddenLocations()
{
    static std::optional<QMap<QString, QString>> locations;
    return locations;
}

QMap<QString, QString> defaultLocations()
{
    return overriddenLocations() ? *overriddenLocations() : TorvexEditorManager::loadDefaultLocations();
}

// The editor keys after the file chooser, in the order they are tested.
const QList<EditorRow>& editorRows()
{
    static const QList<EditorRow> rows = {
        {{XMLValues::EDITOR_CHOOSEFOLDER}, [](const EditorCall& call) { return chooseFolder(call, defaultLocations()); }},
        {{XMLValues::EDITOR_DESCRIPTION}, editDescription},
        {{XMLValues::EDITOR_PASSWDEF}, editPasswords},
        {{XMLValues::EDITOR_PATTERNS, XMLValues::EDITOR_FILEPATTERNS, XMLValues::EDITOR_FOLDERPATTERNS}, editPatterns},
        {{XMLValues::EDITOR_REGEXP}, editRegularExpression},
        {{XMLValues::EDITOR_ASKPLUGIN, XMLValues::EDITOR_FILETYPE}, chooseLibraryItem},
        {{XMLValues::EDITOR_TYPES}, chooseTypes},
        {{XMLValues::EDITOR_STRINGLIST}, editStringList},
        {{XMLValues::EDITOR_ASKPLUGIN2}, chooseLibraryItems},
        {{XMLValues::EDITOR_CHOOSEDIR}, chooseRemoteFolder},
        {{XMLValues::EDITOR_MAPEINFOEDIT, XMLValues::EDITOR_EINFOEDIT}, editEmailInfo},
        {{XMLValues::EDITOR_ACCOUNTSDEF}, editAccounts},
        {{XMLValues::EDITOR_GLOBALDATAFIELDS}, editGlobalDataFields},
        {{XMLValues::EDITOR_USERDATAFIELDS, XMLValues::EDITOR_SCR_METADATAFIELDS}, editDataFields},
        {{XMLValues::EDITOR_METADATAFIELDS}, editMetadataFields},
        {{XMLValues::EDITOR_SLTEXTWITHVAR}, editTextWithVariablesLine},
        {{XMLValues::EDITOR_MLTEXTWITHVAR}, editTextWithVariables},
        {{XMLValues::EDITOR_CONDITIONWITHVAR}, editCondition},
        {{XMLValues::EDITOR_EXTERNAL}, ExternalPropertyEditor::edit},
        {{XMLValues::EDITOR_UPDATEXMPRULES}, editXmpUpdateRules},
        {{XMLValues::EDITOR_XPATHEXP, XMLValues::EDITOR_XMPPATHFROMEMBEDDEDDATASET}, editLocationPath},
        {{XMLValues::EDITOR_DATABASEQUERY}, editSqlStatement},
        {{XMLValues::EDITOR_CALENDARDATE}, chooseDate},
        {{XMLValues::EDITOR_DBCONNECTIONS}, editDataSources},
    };
    return rows;
}

Editor editorFor(const QString& editorKey)
{
    if (editorKey.contains(XMLValues::EDITOR_CHOOSEFILE))
        return [](const EditorCall& call) { return chooseFile(call, defaultLocations()); };
    for (const EditorRow& row : editorRows()) {
        if (row.keys.contains(editorKey))
            return row.edit;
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
    const Editor editor = editorFor(edit.editorKey);
    if (!editor)
        return edit.currentValue;
    const EditorCall call{edit.editorKey,   edit.currentValue, edit.title,        edit.description,
                          cancelled,        edit.dataMap,      edit.editorType,   edit.currentEditor,
                          edit.contextName, edit.propertyTag,  edit.propertyName, edit.owner,
                          dialogParent(edit.owner, edit.parent)};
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
