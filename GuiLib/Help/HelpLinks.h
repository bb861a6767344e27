#pragma once

#include <QString>

// The Help menu's built-in web links. The maker's and the community's hosts lie in the reserved
// ".example" domain and reach no one; a partner's customization file replaces them.
namespace GuiLib::HelpLinks {

QString makerHomePage();
// Per host application; empty for a host without one.
QString checkForUpdates(int hostApplication);
QString onlineDocumentation(int hostApplication);
QString scriptLibrary();
QString knowledgeBase();
QString getSupport();
QString communityHomePage();
QString automatingApplications();
QString flowLibrary();

} // namespace GuiLib::HelpLinks
