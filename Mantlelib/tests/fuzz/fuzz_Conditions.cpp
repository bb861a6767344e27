// libFuzzer entry point: arbitrary text as a condition with variables. Nothing may crash; a refused
// text gives an error text and no lines; an accepted condition is valid and survives writing and
// reading again unchanged.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "Mantlelib/Variables/StaticVariableManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Condition condition;
    QString error;
    if (!QVCore::StaticVariableManager::getConditionFromXML(text, condition, error)) {
        fuzzCheck(!error.isEmpty(), "refused without an error text");
        fuzzCheck(condition.items.isEmpty() && condition.connectors.isEmpty(), "refused with lines left");
        return 0;
    }
    fuzzCheck(condition.isValid(), "an accepted condition is not valid");
    const QString written = QVCore::StaticVariableManager::getXMLfromCondition(condition);
    Condition again;
    fuzzCheck(QVCore::StaticVariableManager::getConditionFromXML(written, again, error),
        "a written condition is refused");
    fuzzCheck(again == condition, "a condition does not survive writing and reading");
    fuzzCheck(QVCore::StaticVariableManager::getXMLfromCondition(again) == written, "a condition writes otherwise");
    return 0;
}
