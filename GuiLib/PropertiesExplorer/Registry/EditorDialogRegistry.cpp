#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"

namespace GuiLib {

EditorDialogRegistry& EditorDialogRegistry::instance()
{
    static EditorDialogRegistry registry;
    return registry;
}

} // namespace GuiLib
