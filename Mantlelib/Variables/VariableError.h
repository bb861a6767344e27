#pragma once

#include <QString>

// One fault of a text with variables: what is wrong, and where (UTF-16 offset and length of the
// faulty reference in the text).
struct VariableError
{
    enum Kind {
        // A "[" that no "]" closes (a literal "[" is written "[[").
        MissingClosingBracket,
        // The reference's name is not group "." name of letters, digits and "_".
        InvalidVariableName,
        // What follows ":" is not name="value" items joined by ",".
        InvalidArgument,
    };

    Kind kind = MissingClosingBracket;
    int position = 0;
    int length = 0;
    // The faulty reference as it stands in the text.
    QString text;
};
