#pragma once

namespace NetworkViewLayer {

// Fills the slot of GuiLib::EditorDialogRegistry whose dialog this library holds: the remote-folder
// browser ("choosedir"). The host calls it once at start-up, before any property is edited;
// calling it again changes nothing. Main thread only.
void registerEditorDialogs();

} // namespace NetworkViewLayer
