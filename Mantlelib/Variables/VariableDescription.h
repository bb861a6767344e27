#pragma once

#include <QString>
#include <QStringList>

// What the catalogue tells about one variable.
struct VariableDescription
{
    // Group, ".", name.
    QString fullName;
    // Untranslated source text (translation context "VariableDescriptions").
    QString description;
    // 0 Text, 2 Boolean, 3 Integer, 4 Rational, 5 Date.
    int type = 0;
    // The variable yields a list of values (Index, Separator, Prefix and Suffix apply).
    bool isList = false;
    QStringList optionalArguments;
    QStringList requiredArguments;
};
