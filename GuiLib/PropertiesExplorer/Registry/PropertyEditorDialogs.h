#pragma once

namespace GuiLib {

// Fills the six slots of EditorDialogRegistry whose dialogs this library holds: the single-line
// text with variables ("sltextwithvar"), the condition with variables ("conditionwithvar"), the XMP
// update rules ("updatexmprules"), the data sources ("dbconnections"), the SQL statement ("dbquery")
// and the location path ("xpathexp", "xmppathfromembeddeddataset"). The host calls it once at
// start-up, before any property is edited; calling it again changes nothing. Main thread only.
void registerPropertyEditorDialogs();

} // namespace GuiLib
