#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors that choose from what is offered, with the geometry name in brackets (which editor
// keys run each: their rows' dialog, EditorKeyRows.cpp, through editorFor in TorvexEditorManager.cpp):
//   chooseLibraryItem   one item of the owner's library, or of the file types for the context
//                       "FileType" and the key "filetype" (none are shipped) [Library];
//   chooseTypes         several file types, each once (none are shipped) [Types];
//   chooseLibraryItems  several library items, repeats allowed [Library2];
//   chooseDate          a date on a calendar, stored as "yyyy-MM-dd"; a stored text that is no
//                       such date starts at today.
QString chooseLibraryItem(const EditorCall& call);
QString chooseTypes(const EditorCall& call);
QString chooseLibraryItems(const EditorCall& call);
QString chooseDate(const EditorCall& call);

} // namespace GuiLib
