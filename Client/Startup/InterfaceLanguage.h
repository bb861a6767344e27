#pragma once

namespace Client09 {

// Chooses the interface language and installs its translators: the setting
// "UserInterface/Language", else the start language the installer left (used once); a language
// with no installed translation becomes "English". The language in effect is stored back in the
// setting. Needs the application object and its settings names.
void setUpInterfaceLanguage(bool customisedBranding);

} // namespace Client09
