#include "Kitwrangler/Sources/KitwranglerSettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace Korvane {

namespace {

const QString kDefaultLanguageKey = QStringLiteral("DefaultLanguage");

} // namespace

void SetSettingsIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kitwran"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("korvane.example"));
}

QString DefaultLanguage()
{
    return QSettings().value(kDefaultLanguageKey).toString();
}

void SetDefaultLanguage(const QString& language)
{
    QSettings().setValue(kDefaultLanguageKey, language);
}

} // namespace Korvane
