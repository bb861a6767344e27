#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors whose dialogs other libraries supply through the EditorDialogRegistry, with the
// geometry name in brackets:
//   "sltextwithvar"     a single-line text with variables; it starts from the current value only
//                       when that is such a text or an inline text that is no password
//                       [SingleLineTextWithVariables];
//   "conditionwithvar"  a condition; it starts from the current value only when that is one
//                       [ConditionWithVariables];
//   "updatexmprules"    the XMP update rules [UpdateXMPRules];
//   "xpathexp"          a location, stored in its text form; "xmppathfromembeddeddataset" a location
//                       path alone; an accepted location without a path counts as cancelled;
//   "dbquery"           an SQL statement, stored as a database request; its dialog has no parent;
//   "dbconnections"     the data sources [DatabaseConnections];
//   "choosedir"         a remote FTP or SFTP folder, chosen in the browser on the data map, which
//                       sees the port "Default" as 22 (SFTP) or 21 and keeps "Default" afterwards
//                       unless it changed the port [FTPDir].
// An empty slot answers like an unknown key: the current value, the cancelled flag untouched.
QString editTextWithVariablesLine(const EditorCall& call);
QString editCondition(const EditorCall& call);
QString editXmpUpdateRules(const EditorCall& call);
QString editLocationPath(const EditorCall& call);
QString editSqlStatement(const EditorCall& call);
QString editDataSources(const EditorCall& call);
QString chooseRemoteFolder(const EditorCall& call);

} // namespace GuiLib
