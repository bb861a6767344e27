#pragma once

namespace GuiLib {

// Fills the slots of EditorDialogRegistry whose dialogs this library holds: the single-line text
// with variables, the condition, the XMP update rules, the data sources, the SQL statement and the
// location path. The host calls it once at start-up, before any property is edited; calling it
// again changes nothing. Main thread only.
void registerPropertyEditorDialogs();

} // namespace GuiLib
