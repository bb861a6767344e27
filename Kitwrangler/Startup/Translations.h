#pragma once

#include <QString>
#include <QStringList>

namespace Korvane {

// Installs every translation file of the language found in
// "<common app data>/Korvane/<application folder>[/<sub-folder>]/i18n/<language>/Strings", else in
// "<program folder>[/i18n]/<language>/Strings": the files matching the name filters and "qt_*.qm".
// Translators live as long as the application object. An empty or unknown language installs nothing.
void InstallTranslations(const QString& applicationFolder, const QString& language, const QStringList& nameFilters,
    const QString& subFolder);

// The name of a language in that language, by the beginning of its code ("deDE" -> "Deutsch");
// "English" (translated) for codes it does not know.
QString LanguageDisplayName(const QString& code);

} // namespace Korvane
