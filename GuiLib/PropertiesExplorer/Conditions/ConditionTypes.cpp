/*
 * Turns the numbers of a condition item into the editor names that the value property uses, and
 * looks up left-side variables in one shared catalogue. A left side goes first through
 * singleVariableName, and the name it returns is then fit for variableDataType.
 */
#include "GuiLib/PropertiesExplorer/Conditions/ConditionTypes.h"

#include "GuiLib/PropertiesExplorer/Variables/VariablesModel.h"
#include "Mantlelib/Variables/BaseVariableManager.h"
#include "XmlVocabulary/XMLValues.h"

namespace GuiLib {

namespace {

using QVCore::XMLValues;

QString conditionVariableGroup(const QString& fullName)
{
    // "A.B" gives "A"; a name without a dot is returned whole.
    return fullName.section(QLatin1Char('.'), 0, 0);
}

QString conditionVariableName(const QString& fullName)
{
    // "A.B" gives "B"; without a dot the result is empty, and a third part is dropped.
    return fullName.section(QLatin1Char('.'), 1, 1);
}

} // namespace

QString editorTypeForDataType(int dataType)
{
    switch (dataType) {
    case 2:
        return XMLValues::EDITORTYPE_BOOL;
    case 3:
    case 4:
        return XMLValues::EDITORTYPE_NUMBER;
    case 5:
        return XMLValues::EDITORTYPE_DATE;
    case 6:
        return XMLValues::EDITORTYPE_STRINGLIST;
    default:
        return XMLValues::EDITORTYPE_STRING;
    }
}

QString editorForValueKind(int valueKind)
{
    switch (valueKind) {
    case 1:
        return XMLValues::EDITOR_SLTEXTWITHVAR;
    case 2:
        return XMLValues::EDITOR_SCRIPTEXP;
    default:
        return XMLValues::EDITOR_INLINE;
    }
}

QString singleVariableName(const QString& leftSide)
{
    Variable variable;
    if (!QVCore::BaseVariableManager::instance()->parseVariable(leftSide, variable))
        return QString();
    const QString& name = variable.fullName;
    // Parsing alone is not enough: a well-formed variable that the catalogue lacks counts as no
    // variable.
    const bool known =
        conditionVariablesModel()->hasVariable(conditionVariableGroup(name), conditionVariableName(name));
    return known ? name : QString();
}

int variableDataType(const QString& fullName)
{
    return conditionVariablesModel()->variableType(conditionVariableGroup(fullName), conditionVariableName(fullName));
}

VariablesModel* conditionVariablesModel()
{
    // Held by pointer and never deleted, so no destructor runs during process exit.
    static VariablesModel* const model = new VariablesModel;
    return model;
}

} // namespace GuiLib
