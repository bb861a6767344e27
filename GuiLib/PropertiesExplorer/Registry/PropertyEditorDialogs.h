#pragma once

namespace GuiLib {

// Fills the slots of EditorDialogRegistry whose dialogs this library holds: the single-line text
// with variables ("sltextwithvar"), the condition with variables ("conditionwithvar") and the XMP
// update rules ("updatexmprules"). The host calls it once at start-up, before any property is
// edited; calling it again changes nothing. Main thread only.
void registerPropertyEditorDialogs();

} // namespace GuiLib
