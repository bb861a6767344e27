#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors that choose from what is offered, with the geometry name in brackets:
//   "askplugin", "filetype"  one item of the owner's library (file types: none are shipped) [Library];
//   "types"                  several file types, each once (none are shipped) [Types];
//   "askplugin2"             several library items, repeats allowed [Library2];
//   "calendardate"           a date on a calendar, stored as "yyyy-MM-dd"; a stored text that is no
//                            such date starts at today.
QString chooseLibraryItem(const EditorCall& call);
QString chooseTypes(const EditorCall& call);
QString chooseLibraryItems(const EditorCall& call);
QString chooseDate(const EditorCall& call);

} // namespace GuiLib
