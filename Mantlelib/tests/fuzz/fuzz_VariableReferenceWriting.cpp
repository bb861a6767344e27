// libFuzzer entry point: the writer of references against the reader. The input, split at its NUL
// characters, gives the argument values of one reference. Nothing may crash; the reference reads
// back exactly when no value has a fault (so where a value ends never depends on the items around
// it); a value with a fault has a message; a reference that reads back alone reads back the same
// inside a text, with the caret in it.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "Mantlelib/Variables/BaseVariableManager.h"
#include "Mantlelib/Variables/StaticVariableManager.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // Names the argument fields write, and one a value might spell out.
    static const QStringList names = {QStringLiteral("Index"), QStringLiteral("After"), QStringLiteral("Before"),
                                      QStringLiteral("Path")};
    Variable written(QStringLiteral("Metadata.Text"));
    bool allReadBack = true;
    const QStringList values = input.split(QChar(0));
    for (qsizetype i = 0; i < values.size() && i < 16; ++i) {
        const QString fault = QVCore::StaticVariableManager::argumentValueFault(values[i]);
        allReadBack = allReadBack && fault.isEmpty();
        written.arguments.append({names[i % names.size()], values[i]});
    }
    FUZZ_CHECK(QVCore::StaticVariableManager::referenceReadsBack(written) == allReadBack);

    const QString reference = QVCore::StaticVariableManager::referenceText(written);
    Variable read;
    const bool alone = QVCore::BaseVariableManager::instance()->parseVariable(reference, read);
    FUZZ_CHECK((alone && read == written) == allReadBack);
    if (!allReadBack)
        return 0;

    const QString text = QStringLiteral("a]") + reference + QStringLiteral("[[b");
    Variable current;
    QList<VariableError> errors;
    QList<Variable> variables;
    int spanStart = 0;
    int spanEnd = 0;
    const bool valid = QVCore::StaticVariableManager::validateTextProperty(text, 3, current, errors, spanStart,
                                                                          spanEnd, variables);
    FUZZ_CHECK(valid && variables.size() == 1);
    FUZZ_CHECK(current == written);
    FUZZ_CHECK(text.mid(spanStart, spanEnd - spanStart) == reference);
    return 0;
}
