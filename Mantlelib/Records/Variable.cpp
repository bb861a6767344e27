/*
 * Looks arguments up by scanning the list in order with case-sensitive name comparison;
 * getArgValue gives an empty string for absent names too, so findArgument tells the cases apart.
 */
#include "Mantlelib/Records/Variable.h"

Variable::Variable(const QString& fullName, const QList<Argument>& arguments)
    : fullName(fullName)
    , arguments(arguments)
{
}

bool Variable::findArgument(const QString& name) const
{
    for (const Argument& argument : arguments) {
        if (argument.name == name)
            return true;
    }
    return false;
}

QString Variable::getArgValue(const QString& name) const
{
    for (const Argument& argument : arguments) {
        if (argument.name == name)
            return argument.value;
    }
    return QString();
}
