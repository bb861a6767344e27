#include "NetworkViewLayer/Sources/GnvFtpProxySettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

#include <algorithm>

GnvFtpProxySettings GnvFtpProxySettings::read()
{
    const QSettings settings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    GnvFtpProxySettings proxy;
    proxy.host = settings.value(QStringLiteral("FtpProxy/ProxyHost")).toString();
    proxy.type = typeOf(settings.value(QStringLiteral("FtpProxy/ProxyType")).toString());
    proxy.user = settings.value(QStringLiteral("FtpProxy/ProxyUserName")).toString();
    proxy.password = settings.value(QStringLiteral("FtpProxy/ProxyPassword")).toString();
    proxy.port = settings.value(QStringLiteral("FtpProxy/ProxyPort"), 0).toInt();
    return proxy;
}

int GnvFtpProxySettings::typeOf(const QString& text)
{
    static const QStringList kProxyTypeNames = {QStringLiteral("No proxy"), QStringLiteral("Tunneling proxy"),
                                                QStringLiteral("SOCKS4 proxy"), QStringLiteral("SOCKS5 proxy")};
    return std::max(0, int(kProxyTypeNames.indexOf(text)));
}
