// libFuzzer entry point: arbitrary text as a text with variables, validated with the caret at its
// start, middle and end. Nothing may crash; every fault and span lies in the text; a text is valid
// exactly when it has no fault; the reference under the caret reads back alone to the same variable.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "Mantlelib/Variables/BaseVariableManager.h"
#include "Mantlelib/Variables/StaticVariableManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const int length = int(text.size());
    for (int caret : {0, length / 2, length}) {
        Variable current;
        QList<VariableError> errors;
        QList<Variable> variables;
        int spanStart = -1;
        int spanEnd = -1;
        const bool valid = QVCore::StaticVariableManager::validateTextProperty(text, caret, current, errors, spanStart,
                                                                             spanEnd, variables);
        fuzzCheck(valid == errors.isEmpty(), "validity and faults disagree");
        for (const VariableError& error : errors) {
            fuzzCheck(error.position >= 0 && error.length > 0 && error.position + error.length <= length,
                      "a fault outside the text");
            fuzzCheck(text.mid(error.position, error.length) == error.text, "a fault's text is not the text's");
            fuzzCheck(!QVCore::StaticVariableManager::formatVariableError(error, QStringLiteral("p")).isEmpty(),
                      "a fault without a message");
        }
        for (const Variable& variable : variables)
            fuzzCheck(variable.fullName.contains(QLatin1Char('.')), "a variable without a group");
        if (current.fullName.isEmpty()) {
            fuzzCheck(spanStart == caret && spanEnd == caret, "an empty span away from the caret");
            continue;
        }
        fuzzCheck(0 <= spanStart && spanStart < caret && caret < spanEnd && spanEnd <= length,
            "a span around no caret");
        Variable alone;
        const QString span = text.mid(spanStart, spanEnd - spanStart);
        fuzzCheck(QVCore::BaseVariableManager::instance()->parseVariable(span, alone),
            "the reference under the caret does not read alone");
        fuzzCheck(alone == current, "the reference under the caret reads back otherwise");
    }
    return 0;
}
