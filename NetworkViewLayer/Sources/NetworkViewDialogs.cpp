#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"

#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"

#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"

namespace NetworkViewLayer {

void registerEditorDialogs()
{
    auto& registry = GuiLib::EditorDialogRegistry::instance();
    registry.ftpBrowseDialog = GuiLib::EditorDialogRegistry::FtpBrowse::of<GnvFtpBrowseDlg>(&GnvFtpBrowseDlg::remotePath);
}

} // namespace NetworkViewLayer
