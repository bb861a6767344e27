#pragma once

#include "Mantlelib/Records/Variable.h"
#include "Mantlelib/Variables/VariableError.h"

#include <QList>
#include <QString>

namespace QVCore {
namespace ReferenceParser {

// One run of a text with variables: plain text, a well-formed reference, or a faulty one.
// Positions are UTF-16 offsets, `end` past the run's last character.
struct Piece
{
    int start = 0;
    int end = 0;
    // Set for a faulty reference; `variable` is then empty.
    bool faulty = false;
    VariableError::Kind fault = VariableError::MissingClosingBracket;
    // The reference; empty for plain text.
    Variable variable;

    bool isReference() const { return !faulty && !variable.fullName.isEmpty(); }
};

// Splits a text into its runs, in order. Never fails: what is not a reference is plain text or a
// faulty reference. Linear in the text's length apart from argument values (see README).
QList<Piece> parse(const QString& text);

// Where the reader ends an argument value that starts at `valueStart` (0 to the text's length): the
// offset of the `"` that closes it, -1 when none does.
int valueEnd(const QString& text, int valueStart);

} // namespace ReferenceParser
} // namespace QVCore
