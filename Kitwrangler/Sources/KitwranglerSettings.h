#pragma once

#include <QString>

namespace Korvane {

// The identity Qt's settings are stored under: organisation "Korvane", application "Kitwran",
// organisation domain "korvane.example". Set once the application object exists.
void SetSettingsIdentity();

// The interface language the user chose ("DefaultLanguage"; empty when none was ever chosen). It
// outlives the run: the lang option writes it.
QString DefaultLanguage();
void SetDefaultLanguage(const QString& language);

} // namespace Korvane
