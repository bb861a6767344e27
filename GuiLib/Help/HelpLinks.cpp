/*
 * Supplies the help entries' fixed web addresses by joining one of two site roots with a path. The
 * two functions that take a host number answer an unknown one with an empty string, which
 * HelpMenuActions passes on as an empty link unless the branding has its own.
 */
#include "GuiLib/Help/HelpLinks.h"

namespace GuiLib::HelpLinks {

namespace {

const QString kMakerSite = QStringLiteral("https://www.korvane.example");
const QString kCommunitySite = QStringLiteral("https://www.meridale.example");

// The path has to begin with a slash, as the root ends without one.
QString onMakerSite(const char* pathAndQuery)
{
    return kMakerSite + QLatin1String(pathAndQuery);
}

} // namespace

QString makerHomePage()
{
    return onMakerSite("/");
}

QString checkForUpdates(int hostApplication)
{
    switch (hostApplication) {
    case 0:
    case 4: return onMakerSite("/update.php?id=4707");
    case 1: return onMakerSite("/update.php?id=4706");
    case 2: return onMakerSite("/update.php?id=4705");
    case 3: return onMakerSite("/downloadCL.php");
    default: return QString();
    }
}

// Host 3 shares the manuals of 0 and 4 here, although checkForUpdates gives it a page of its own.
QString onlineDocumentation(int hostApplication)
{
    switch (hostApplication) {
    case 0:
    case 3:
    case 4: return onMakerSite("/manuals.php?id=4707");
    case 1: return onMakerSite("/manuals.php?id=4706");
    case 2: return onMakerSite("/manuals.php?id=4705");
    default: return QString();
    }
}

QString scriptLibrary()
{
    return onMakerSite("/scripts.php");
}

QString knowledgeBase()
{
    return onMakerSite("/kboverview.php?id=4707");
}

QString getSupport()
{
    return onMakerSite("/contentpage.php?id=901");
}

QString communityHomePage()
{
    return kCommunitySite + QLatin1Char('/');
}

QString automatingApplications()
{
    // "%20" is an encoded blank. QString::arg would take it for a place marker, so the parts are
    // joined with +.
    return kCommunitySite + QStringLiteral("/en/Get%20Applications.aspx");
}

QString flowLibrary()
{
    return kCommunitySite + QStringLiteral("/en/Get%20Flows.aspx");
}

} // namespace GuiLib::HelpLinks
