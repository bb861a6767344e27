/*
 * Converts lengths from points into text in the preferred unit. The preference is reduced to an
 * index into kUnits, and that row supplies both the divisor and the abbreviation. Unknown
 * abbreviations and numbers outside the table fall back to Points, so the table is not indexed out
 * of range.
 */
#include "Foundation/Localization/GMeasurementUnits.h"

#include "Foundation/Localization/GPreferenceSources.h"
#include "Foundation/Localization/GStringTableRegistry.h"

#include <iterator>

namespace {

struct UnitRow
{
    const char* abbreviation;
    double pointsPerUnit;
};

// A row's position is its unit number, so reordering rows changes what a stored number means. For
// example, 72 points divided by 72 / 2.54 gives 2.54 cm.
constexpr UnitRow kUnits[] = {
    {"pt", 1.0},
    {"pi", 12.0},
    {"in", 72.0},
    {"cm", 72.0 / 2.54},
    {"mm", 7.2 / 2.54},
};
constexpr int kUnitCount = static_cast<int>(std::size(kUnits));

constexpr GStringTablePair kUnitNames[] = {
    {1300, "Points"}, {1301, "Picas"}, {1302, "Inches"}, {1303, "Centimeters"}, {1304, "Millimeters"},
};

} // namespace

namespace GMeasurementUnits {

int unitIndexOfAbbreviation(const GString& abbreviation)
{
    for (int i = 0; i < kUnitCount; ++i) {
        if (abbreviation == GString(kUnits[i].abbreviation))
            return i;
    }
    return Points;
}

GString unitAbbreviation(int index)
{
    return GString(kUnits[index >= 0 && index < kUnitCount ? index : Points].abbreviation);
}

int preferredUnitIndex()
{
    const GString general("General");
    const GString unit("Unit");
    // An abbreviation under "Unit" wins even when it is unrecognised: the result is then Points,
    // and the number is not consulted.
    if (GPreferenceSources::contains(general, unit))
        return unitIndexOfAbbreviation(GPreferenceSources::value(general, unit));
    // Without a "Unit" preference: the unit number under the key "2".
    const int number = GPreferenceSources::value(general, GString("2")).toInt();
    return number >= 0 && number < kUnitCount ? number : Points;
}

GString preferredUnitAbbreviation()
{
    return unitAbbreviation(preferredUnitIndex());
}

void formatLength(GString& text, double points, int decimals)
{
    const UnitRow& unit = kUnits[preferredUnitIndex()];
    // Units larger than 3 points get one more decimal. With decimals at 9, pt (1.0) and mm (about
    // 2.83) use 9, while pi, in and cm use 10.
    const int shown = decimals + (unit.pointsPerUnit > 3.0 ? 1 : 0);
    GString number;
    number.assignNumber(points / unit.pointsPerUnit, shown);
    text.append(number);
    text.append(GString(" "));
    text.append(GString(unit.abbreviation));
}

void registerStrings()
{
    GStringTableRegistry::registerEnglish(kUnitNames);
}

} // namespace GMeasurementUnits
