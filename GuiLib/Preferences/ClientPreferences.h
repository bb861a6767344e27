#pragma once

#include <QString>

namespace GuiLib {

// TorvexClient's preference definitions for the preferences dialog: the groups "User interface",
// "Torvex server" and "Notifications" with their preferences and defaults. Group names stay
// untranslated (the dialog translates them in "PreferenceGroup"); preference names and tool tips are
// translated in "GuiLib::UserPreferences", with the branding's product name. The language's choices
// are the installed interface languages, its value the host's setting "UserInterface/Language"
// ("English" when none is stored). Needs a registered IAppProxy.
QString createClientPreferencesXml();

} // namespace GuiLib
