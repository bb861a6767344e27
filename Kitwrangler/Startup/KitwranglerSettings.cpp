#include "Kitwrangler/Startup/KitwranglerSettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace Korvane {

namespace {

const QString kDefaultLanguageKey = QStringLiteral("DefaultLanguage");
const QString kPacksFolderKey = QStringLiteral("PacksFolder");

QString baseAddress(const QString& key, const QString& defaultAddress)
{
    QString address = QSettings().value(key, defaultAddress).toString();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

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

QString PacksFolder()
{
    return QSettings().value(kPacksFolderKey).toString();
}

void SetPacksFolder(const QString& folder)
{
    QSettings().setValue(kPacksFolderKey, folder);
}

QString PackServerAddress()
{
    return baseAddress(QStringLiteral("PackServerAddress"), QStringLiteral("https://www.korvane.example"));
}

QString CommunitySiteAddress()
{
    return baseAddress(QStringLiteral("CommunitySiteAddress"), QStringLiteral("https://www.meridale.example"));
}

} // namespace Korvane
