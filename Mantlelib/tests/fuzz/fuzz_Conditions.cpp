// libFuzzer entry point: arbitrary text as a condition with variables. Nothing may crash; a refused
// text gives an error text and no lines; an accepted condition is valid and survives writing and
// reading again unchanged.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Condition condition;
    QString error;
    if (!QVCore::StaticVariableManager::getConditionFromXML(text, condition, error)) {
        check(!error.isEmpty(), "refused without an error text");
        check(condition.items.isEmpty() && condition.connectors.isEmpty(), "refused with lines left");
        return 0;
    }
    check(condition.isValid(), "an accepted condition is not valid");
    const QString written = QVCore::StaticVariableManager::getXMLfromCondition(condition);
    Condition again;
    check(QVCore::StaticVariableManager::getConditionFromXML(written, again, error), "a written condition is refused");
    check(again == condition, "a condition does not survive writing and reading");
    check(QVCore::StaticVariableManager::getXMLfromCondition(again) == written, "a condition writes otherwise");
    return 0;
}
