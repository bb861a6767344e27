#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors of structured values, with the geometry name in brackets (which editor keys run
// each: their rows' dialog, EditorKeyRows.cpp, through editorFor in TorvexEditorManager.cpp):
//   editEmailInfo        e-mail information per key for "mapeinfoedit" [EInfoMap], else one; one
//                        with neither body nor addresses stores nothing [EInfo];
//   editAccounts         mail accounts, user and password joined by ";" [Accounts];
//   editGlobalDataFields global data fields [GlobalDataFields];
//   editDataFields       data fields [the editor key];
//   editMetadataFields   metadata field definitions [MetadataFieldsEdit].
QString editEmailInfo(const EditorCall& call);
QString editAccounts(const EditorCall& call);
QString editGlobalDataFields(const EditorCall& call);
QString editDataFields(const EditorCall& call);
QString editMetadataFields(const EditorCall& call);

} // namespace GuiLib
