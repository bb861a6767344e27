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

// The local source's folder of the main window ("PacksFolder"; empty when none was chosen).
QString PacksFolder();
void SetPacksFolder(const QString& folder);

// The base addresses of the maker's pack server ("PackServerAddress", default
// "https://www.korvane.example") and of its community site ("CommunitySiteAddress", default
// "https://www.meridale.example"), without a trailing '/'. The pack and applications lists and the
// community page lie below them.
QString PackServerAddress();
QString CommunitySiteAddress();

} // namespace Korvane
