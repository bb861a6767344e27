#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"

#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesTextDialog.h"

namespace GuiLib {

void registerPropertyEditorDialogs()
{
    EditorDialogRegistry& registry = EditorDialogRegistry::instance();
    registry.variablesTextDialog =
        EditorDialogRegistry::VariablesText::of<VariablesTextDialog>(&VariablesTextDialog::text);
}

} // namespace GuiLib
