#include "Kitwrangler/Catalogue/WebAddresses.h"

#include "Kitwrangler/Startup/KitwranglerSettings.h"

namespace Korvane {

WebAddresses WebAddresses::FromSettings()
{
    const QString packServer = PackServerAddress();
    return {packServer + QStringLiteral("/scripts/getPackInfo"), packServer + QStringLiteral("/scripts/getAppsInfo"),
        CommunitySiteAddress() + QStringLiteral("/en/Get%20Applications.aspx")};
}

QUrl WebPageAddress(const QString& text)
{
    const QUrl address(text.trimmed());
    const QString scheme = address.scheme();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return address;
}

} // namespace Korvane
