#pragma once

#include <QString>

namespace GuiLib {

struct EditorCall;

// The editors of texts and lists of texts, each in its dialog with the geometry name in brackets:
//   "description"        the text, lines for the list tags ("DropdownItems", "EmailAddresses":
//                        ";"-separated; "HierarchyInfo": "/"-separated) [Description];
//   "passwdef"           the password list, masked [Passwords];
//   "patterns", "filepatterns", "folderpatterns"
//                        file patterns, one per line, validated, stored as type "patterns" [Patterns];
//   "regexp"             one regular expression [RegExp];
//   "stringlist"         a list, one entry per line [StringList];
//   "mltextwithvar"      a multi-line text with "Define variables" [MultiLineTextWithVariables].
QString editDescription(const EditorCall& call);
QString editPasswords(const EditorCall& call);
QString editPatterns(const EditorCall& call);
QString editRegularExpression(const EditorCall& call);
QString editStringList(const EditorCall& call);
QString editTextWithVariables(const EditorCall& call);

} // namespace GuiLib
