#pragma once

#include <QString>

// The proxy of the remote-folder browser, from the user settings "FtpProxy/*" of the application's
// organisation and name. Read only: the client never writes them.
struct GnvFtpProxySettings
{
    QString host; // no proxy when empty
    int type = 0; // 0 none, 1 tunnelling, 2 SOCKS4, 3 SOCKS5
    QString user;
    QString password;
    int port = 0;

    // Absent keys give the defaults above; an unknown type text gives 0.
    static GnvFtpProxySettings read();
    // "No proxy" 0, "Tunneling proxy" 1, "SOCKS4 proxy" 2, "SOCKS5 proxy" 3; anything else 0.
    static int typeOf(const QString& text);
};
