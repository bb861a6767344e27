#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors whose dialogs come through the EditorDialogRegistry, with the geometry name in
// brackets (which editor keys run each: their rows' dialog, EditorKeyRows.cpp, through editorFor in
// TorvexEditorManager.cpp):
//   editTextWithVariablesLine  a single-line text with variables; it starts from the current value
//                              only when that is such a text or an inline text, and no secret
//                              [SingleLineTextWithVariables];
//   editCondition              a condition; it starts from the current value only when that is one,
//                              and no secret [ConditionWithVariables];
//   editXmpUpdateRules         the XMP update rules [UpdateXMPRules];
//   editLocationPath           a location, stored in its text form, or for
//                              "xmppathfromembeddeddataset" a location path alone; an accepted
//                              location without a path counts as cancelled;
//   editSqlStatement           an SQL statement, stored as a database request; its dialog has no parent;
//   editDataSources            the data sources [DatabaseConnections];
//   chooseRemoteFolder         a remote FTP or SFTP folder, chosen in the browser on the data map,
//                              which sees the port "Default" as 22 (SFTP) or 21 and keeps "Default"
//                              afterwards unless it changed the port; a cancelled browse leaves the
//                              map's "FTPRemotePath" as it was [FTPDir].
QString editTextWithVariablesLine(const EditorCall& call);
QString editCondition(const EditorCall& call);
QString editXmpUpdateRules(const EditorCall& call);
QString editLocationPath(const EditorCall& call);
QString editSqlStatement(const EditorCall& call);
QString editDataSources(const EditorCall& call);
QString chooseRemoteFolder(const EditorCall& call);

} // namespace GuiLib
