#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors of texts and lists of texts, each in its dialog with the geometry name in brackets
// (which editor keys run each: their rows' dialog, EditorKeyRows.cpp, through editorFor in
// TorvexEditorManager.cpp):
//   editDescription        the text, lines for the list tags ("DropdownItems", "EmailAddresses":
//                          ";"-separated; "HierarchyInfo": "/"-separated) [Description];
//   editPasswords          the password list, masked [Passwords];
//   editPatterns           file patterns, one per line, validated, stored as type "patterns" [Patterns];
//   editRegularExpression  one regular expression [RegExp];
//   editStringList         a list, one entry per line [StringList];
//   editTextWithVariables  a multi-line text with "Define variables" [MultiLineTextWithVariables].
QString editDescription(const EditorCall& call);
QString editPasswords(const EditorCall& call);
QString editPatterns(const EditorCall& call);
QString editRegularExpression(const EditorCall& call);
QString editStringList(const EditorCall& call);
QString editTextWithVariables(const EditorCall& call);

} // namespace GuiLib
