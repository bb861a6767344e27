// libFuzzer entry point: arbitrary text as a text with variables, validated with the caret at its
// start, middle and end. Nothing may crash; every fault and span lies in the text; a text is valid
// exactly when it has no fault; the reference under the caret reads back alone to the same variable.
#include "Mantlelib/Variables/BaseVariableManager.h"
#include "Mantlelib/Variables/StaticVariableManager.h"

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

bool sameVariable(const Variable& a, const Variable& b)
{
    if (a.fullName != b.fullName || a.arguments.size() != b.arguments.size())
        return false;
    for (qsizetype i = 0; i < a.arguments.size(); ++i) {
        if (a.arguments[i].name != b.arguments[i].name || a.arguments[i].value != b.arguments[i].value)
            return false;
    }
    return true;
}

} // namespace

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
        check(valid == errors.isEmpty(), "validity and faults disagree");
        for (const VariableError& error : errors) {
            check(error.position >= 0 && error.length > 0 && error.position + error.length <= length,
                  "a fault outside the text");
            check(text.mid(error.position, error.length) == error.text, "a fault's text is not the text's");
            check(!QVCore::StaticVariableManager::formatVariableError(error, QStringLiteral("p")).isEmpty(),
                  "a fault without a message");
        }
        for (const Variable& variable : variables)
            check(variable.fullName.contains(QLatin1Char('.')), "a variable without a group");
        if (current.fullName.isEmpty()) {
            check(spanStart == caret && spanEnd == caret, "an empty span away from the caret");
            continue;
        }
        check(0 <= spanStart && spanStart < caret && caret < spanEnd && spanEnd <= length, "a span around no caret");
        Variable alone;
        check(QVCore::BaseVariableManager::instance()->parseVariable(text.mid(spanStart, spanEnd - spanStart), alone),
              "the reference under the caret does not read alone");
        check(sameVariable(alone, current), "the reference under the caret reads back otherwise");
    }
    return 0;
}
