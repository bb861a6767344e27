#pragma once

#include <QString>

namespace GuiLib {

class VariablesModel;

// What a condition line derives from its data type, value kind and left side. Main thread only.

// The value property's editor type: 2 "bool", 3 and 4 "number", 5 "date", 6 "stringlist",
// anything else "string".
QString editorTypeForDataType(int dataType);
// The value property's editor: 1 "sltextwithvar", 2 "scriptexp", anything else "inline".
QString editorForValueKind(int valueKind);
// The full name ("Group.Name") of the variable that the left side consists of alone, when the
// catalogue of the condition lines knows it; else empty.
QString singleVariableName(const QString& leftSide);
// The data type of a variable named "Group.Name"; 0 (Text) when the catalogue does not know it.
int variableDataType(const QString& fullName);

// The variables catalogue that every condition line shares: made on first use, kept until the
// process ends, never refreshed.
VariablesModel* conditionVariablesModel();

} // namespace GuiLib
