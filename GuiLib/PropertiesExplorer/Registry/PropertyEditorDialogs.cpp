#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"

#include "GuiLib/PropertiesExplorer/Conditions/ConditionDialog.h"
#include "GuiLib/PropertiesExplorer/Databases/DataSourceDialog.h"
#include "GuiLib/PropertiesExplorer/Databases/SqlStatementDialog.h"
#include "GuiLib/PropertiesExplorer/Locations/LocationPathDialog.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesTextDialog.h"
#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesDialog.h"

namespace GuiLib {

void registerPropertyEditorDialogs()
{
    EditorDialogRegistry& registry = EditorDialogRegistry::instance();
    registry.variablesTextDialog =
        EditorDialogRegistry::VariablesText::of<VariablesTextDialog>(&VariablesTextDialog::text);
    registry.conditionDialog =
        EditorDialogRegistry::Condition::of<ConditionDialog>(&ConditionDialog::conditionXml);
    registry.updateXMPRulesDialog =
        EditorDialogRegistry::UpdateXMPRules::of<UpdateXMPRulesDialog>(&UpdateXMPRulesDialog::rulesXml);
    registry.dataSourceDialog = EditorDialogRegistry::DataSource::of<DataSourceDialog>(&DataSourceDialog::dataSourcesXml);
    registry.sqlStatementDialog =
        EditorDialogRegistry::SqlStatement::of<SqlStatementDialog>(&SqlStatementDialog::variable);
    registry.locationPathDialog =
        EditorDialogRegistry::LocationPath::of<LocationPathDialog>(&LocationPathDialog::locationInfo);
}

} // namespace GuiLib
