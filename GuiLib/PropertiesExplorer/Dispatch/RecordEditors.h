#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors of structured values, with the geometry name in brackets:
//   "mapeinfoedit"   e-mail information per key [EInfoMap];
//   "einfoedit"      one e-mail information; one with neither body nor addresses stores nothing [EInfo];
//   "accountsdef"    mail accounts, user and password joined by ";" [Accounts];
//   "globaldatafieldsedit"                              global data fields [GlobalDataFields];
//   "userdatafieldsedit", "codewrightmetadatafieldsedit" data fields [the key itself];
//   "metadatafields" metadata field definitions [MetadataFieldsEdit].
// An empty list is stored as an empty value.
QString editEmailInfo(const EditorCall& call);
QString editAccounts(const EditorCall& call);
QString editGlobalDataFields(const EditorCall& call);
QString editDataFields(const EditorCall& call);
QString editMetadataFields(const EditorCall& call);

} // namespace GuiLib
