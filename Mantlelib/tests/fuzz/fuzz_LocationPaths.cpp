// libFuzzer entry point: arbitrary text as a location, in its text form (a LocationInfo element) and
// as a reference to a "Metadata" variable. Nothing may crash; a text that is not a location reads as
// an empty one; a location read survives writing and reading again, and its variable form reads back
// to the same location.
#include "tests/FuzzSupport/FuzzCheck.h"
#include "Mantlelib/Records/LocationInfo.h"
#include "Mantlelib/Variables/BaseVariableManager.h"

namespace {

bool sameLocation(const QVCore::LocationInfo& a, const QVCore::LocationInfo& b)
{
    return a.dataset == b.dataset && a.dataModel == b.dataModel && a.locationPath == b.locationPath
        && a.valueType == b.valueType;
}

// The variable form holds the location whole, but for a missing value type, which it names "Text".
void checkVariableForm(const QVCore::LocationInfo& location)
{
    QVCore::LocationInfo expected = location;
    if (expected.valueType.isEmpty())
        expected.valueType = QStringLiteral("Text");
    FUZZ_CHECK(sameLocation(QVCore::LocationInfo(location.ToVariable()), expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVCore::LocationInfo location(text);
    if (!location.IsEmpty()) {
        const QString written = location.ToString();
        const QVCore::LocationInfo again(written);
        FUZZ_CHECK(sameLocation(again, location));
        FUZZ_CHECK(again.ToString() == written);
        checkVariableForm(location);
    }
    Variable variable;
    if (QVCore::BaseVariableManager::instance()->parseVariable(text, variable)) {
        const QVCore::LocationInfo fromVariable(variable);
        FUZZ_CHECK(fromVariable.IsEmpty() || variable.fullName.startsWith(QLatin1String("Metadata.")));
        if (!fromVariable.IsEmpty() && !fromVariable.valueType.isEmpty())
            checkVariableForm(fromVariable);
    }
    return 0;
}
