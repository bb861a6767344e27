#pragma once

#include "Foundation/Core/GString.h"

// The units a length (in points, 1/72 inch) is shown in, and the user's preferred one (preference
// "General"/"Unit").
namespace GMeasurementUnits {

enum Unit { Points = 0, Picas = 1, Inches = 2, Centimeters = 3, Millimeters = 4 };

// The row whose abbreviation equals the text; points when none does.
int unitIndexOfAbbreviation(const GString& abbreviation);
GString unitAbbreviation(int index);
int preferredUnitIndex();
GString preferredUnitAbbreviation();
// Appends the length in the preferred unit with `decimals` decimals (one more for units above 3
// points), trailing zeros removed, then a blank and the unit's abbreviation: "36 pt", "0.5 in".
void formatLength(GString& text, double points, int decimals);
// Registers the unit names ("Points" ... "Millimeters", ids 1300 to 1304) for "enUS".
void registerStrings();

} // namespace GMeasurementUnits
