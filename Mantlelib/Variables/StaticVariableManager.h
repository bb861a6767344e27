#pragma once

#include "Mantlelib/Records/Variable.h"
#include "Mantlelib/Variables/Condition.h"
#include "Mantlelib/Variables/VariableError.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <utility>

namespace QVCore {

// Texts with variables and conditions: validation, messages and the condition's text form (both
// formats are in Mantlelib/README.md).
class StaticVariableManager
{
    Q_DECLARE_TR_FUNCTIONS(QVCore::StaticVariableManager)

public:
    // Reads a text with variables. True when every reference in it is well-formed; `errors` then
    // is empty, else it lists the faulty references in text order. `variables` receives every
    // well-formed reference in text order. When the caret (0 to the text's length) stands strictly
    // inside a well-formed reference (after its "[" and before its "]" is passed), `current` is that
    // reference and [spanStart, spanEnd) its characters, "[" to "]"; otherwise `current` has an empty
    // full name and both span ends are the caret.
    static bool validateTextProperty(const QString& text, int caret, Variable& current, QList<VariableError>& errors,
                                     int& spanStart, int& spanEnd, QList<Variable>& variables);
    // Where the well-formed references of a text stand, in text order: for each, the offset of its
    // "[" and the offset past its "]". A "[[" (a literal "[") and a faulty reference are not among them.
    static QList<std::pair<int, int>> referenceSpans(const QString& text);
    // The user's message for one fault, naming the property when a name is given.
    static QString formatVariableError(const VariableError& error, const QString& propertyName);

    // The one writer of references: "[", the full name (the IPTC group spelt "Iptc"), then ":" and
    // the arguments name="value" joined by "," when there are any, and "]". Values are written as
    // they are, never escaped (peers read this form), so a value argumentValueFault refuses reads
    // back otherwise.
    static QString referenceText(const Variable& variable);
    // Why `value`, written as an argument of a reference, would not read back as it is: a `"` in it
    // followed by "]", or by "," and a name and `="`, ends the value there for the reader. Empty
    // when it reads back, which is so wherever its argument stands in a reference. The reader
    // itself judges, so writers and reader cannot disagree.
    static QString argumentValueFault(const QString& value);
    // Whether referenceText(variable) reads back alone as `variable`, its names and every value.
    static bool referenceReadsBack(const Variable& variable);
    // The variables the catalogue does not know, in the given order; true when there is any.
    static bool checkForUnknownVariables(const QList<Variable>& variables, QList<Variable>& unknown);

    // Reads a condition's text. An empty text is a valid condition without items. False, with an
    // error text and `condition` emptied, for a text that is not a readable, valid condition.
    static bool getConditionFromXML(const QString& text, Condition& condition, QString& error);
    // The condition as text, one blank of indentation per level, no XML declaration.
    static QString getXMLfromCondition(const Condition& condition);
};

} // namespace QVCore
