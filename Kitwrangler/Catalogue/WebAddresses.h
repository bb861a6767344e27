#pragma once

#include <QString>
#include <QUrl>

namespace Korvane {

// The maker's web addresses the main window uses, below the base addresses of the settings
// (KitwranglerSettings.h): the pack list and the applications list of the pack server, and the
// community site's page of applications, opened in the web browser.
struct WebAddresses
{
    QString packList;         // <pack server>/scripts/getPackInfo
    QString applicationsList; // <pack server>/scripts/getAppsInfo
    QString applicationsPage; // <community site>/en/Get%20Applications.aspx

    static WebAddresses FromSettings();
};

// The text as the address of a web page to open: its URL when the scheme is http or https and it
// names a host; otherwise an empty URL (other schemes could start programs or open local files).
QUrl WebPageAddress(const QString& text);

} // namespace Korvane
