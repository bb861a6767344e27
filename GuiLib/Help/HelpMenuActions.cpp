/*
 * Builds the Help menu in the constructor from the host number, the language and the branding, and
 * handles its clicks. Most slots pass a branding key and a built-in default to one of three open
 * functions, which choose the target and hand it to the shell helpers or explain the failure. The
 * pack installer entries go through startPackInstaller instead. While the menu is built,
 * m_separatorPending carries from group to group whether a line is still owed.
 */
#include "GuiLib/Help/HelpMenuActions.h"

#include "AboutLayer/CustomizationLocation.h"
#include "AboutLayer/GTCTorvexBranding.h"
#include "BasicQtGui/Shell/ShellOpening.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/Help/HelpLinks.h"
#include "GuiLib/Help/PackInstaller.h"
#include "XmlVocabulary/XMLKey.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace GuiLib {

namespace {

using QVCore::XMLKey;

// This host gets the online documentation directly in the menu instead of the resources submenu.
constexpr int kTorvexClient = 3;
// Part of the licence file's name, so it has to match the installed PDF.
const QString kLegalCompanyName = QStringLiteral("Korvane Software");

// instance() is dereferenced unchecked and so must not be null here. The branding is asked anew at
// each use: texts and hidden entries while the menu is built, targets only on a click.
const GTCTorvexBranding& branding()
{
    return *GTCTorvexBranding::instance();
}

} // namespace

// buildMenu reads the members set above and is called from nowhere else, so a later change of the
// branding does not reach the entries' texts or visibility.
HelpMenuActions::HelpMenuActions(int hostApplication, const QString& language, QWidget* parent)
    : QMenu(tr("&Help"), parent), m_hostApplication(hostApplication), m_language(language)
{
    buildMenu();
}

// An empty replacement means "not renamed", so a blank name cannot remove an entry; hiding is a
// separate setting.
QString HelpMenuActions::entryText(const QString& key, const QString& builtInText) const
{
    const QString replacement = branding().helpItemName(key);
    return replacement.isEmpty() ? builtInText : replacement;
}

bool HelpMenuActions::isHidden(const QString& key) const
{
    return branding().isHelpItemHidden(key);
}

// The action belongs to the given menu, but the handler runs on this object, also for entries of
// the submenu. Handler takes no parameters, so the checked flag of triggered is dropped.
QAction* HelpMenuActions::addEntry(QMenu* menu, const QString& text, Handler handler)
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Draws the line owed by a group that has shown at least one entry. A fully hidden group leaves
// the flag false, which avoids a leading or doubled separator.
void HelpMenuActions::addSeparatorIfPending()
{
    if (m_separatorPending) {
        addSeparator();
        m_separatorPending = false;
    }
}

void HelpMenuActions::buildMenu()
{
    if (!isHidden(XMLKey::HELP_ABOUTPRODUCT)) {
        // aboutClicked is a signal, so the click is passed on to whoever uses the menu.
        addEntry(this, entryText(XMLKey::HELP_ABOUTPRODUCT, tr("&About %1").arg(branding().productName())),
                 &HelpMenuActions::aboutClicked);
        m_separatorPending = true;
    }
    addSeparatorIfPending();

    // Home page and updates form one group; its line is left to the branches on isCustomized()
    // below.
    if (!isHidden(XMLKey::HELP_COMPANYHOMEPAGE)) {
        addEntry(this, entryText(XMLKey::HELP_COMPANYHOMEPAGE, tr("&Korvane home page")),
                 &HelpMenuActions::homepageKorvaneClicked);
        m_separatorPending = true;
    }
    if (!isHidden(XMLKey::HELP_CHECKFORUPDATES)) {
        addEntry(this, entryText(XMLKey::HELP_CHECKFORUPDATES, tr("Check for &updates")),
                 &HelpMenuActions::checkForUpdatesClicked);
        m_separatorPending = true;
    }

    // The Meridale entry is added without asking isHidden, so this branch is sure to have an entry
    // and can draw its line unconditionally. The configurators are offered to hosts 0 to 2 only,
    // so host 4 lacks them although it shares its web pages with 0.
    if (!branding().isCustomized()) {
        addEntry(this, entryText(XMLKey::HELP_MANAGELANGUAGES, tr("Mana&ge languages...")),
                 &HelpMenuActions::manageLanguagesClicked);
        if (m_hostApplication >= 0 && m_hostApplication <= 2)
            addEntry(this, tr("Manage co&nfigurators..."), &HelpMenuActions::manageConfiguratorsClicked);
        addEntry(this, tr("&Meridale home page..."), &HelpMenuActions::meridaleHomePageClicked);
        addSeparator();
        m_separatorPending = false;
    } else {
        addSeparatorIfPending();
    }

    if (!isHidden(XMLKey::HELP_PRODUCTHELP)) {
        QAction* help = addEntry(this, entryText(XMLKey::HELP_PRODUCTHELP, tr("&Torvex help (html)")),
                                 &HelpMenuActions::helpClicked);
        // The key goes through tr(), so a translation can assign another one.
        help->setShortcut(QKeySequence(tr("F1")));
        addSeparator();
        m_separatorPending = false;
    } else {
        addSeparatorIfPending();
    }

    if (!isHidden(XMLKey::HELP_README)) {
        addEntry(this, entryText(XMLKey::HELP_README, tr("&Read me (PDF)")), &HelpMenuActions::readMeClicked);
        m_separatorPending = true;
    }
    // A shown licence closes the group for Read me as well. With the licence hidden, a line is
    // drawn only if Read me was added.
    if (!isHidden(XMLKey::HELP_LICENSEAGREEMENT)) {
        addEntry(this, entryText(XMLKey::HELP_LICENSEAGREEMENT, tr("&License agreement (PDF)")),
                 &HelpMenuActions::licenseAgreementClicked);
        addSeparator();
        m_separatorPending = false;
    } else {
        addSeparatorIfPending();
    }

    // Settles the separator on every path, so the two support entries below begin without one
    // pending.
    addOnlineResources();

    if (!isHidden(XMLKey::HELP_KB))
        addEntry(this, entryText(XMLKey::HELP_KB, tr("&Knowledge base")), &HelpMenuActions::knowlegeBaseClicked);
    if (!isHidden(XMLKey::HELP_GETSUPPORT))
        addEntry(this, entryText(XMLKey::HELP_GETSUPPORT, tr("Get su&pport")), &HelpMenuActions::getSupportClicked);
}

// Host 3 gets a single entry, the others a submenu. Hiding HELP_ONLINERESOURCES removes the whole
// submenu, online documentation included, but has no effect on host 3, which looks at
// HELP_ONLINEDOC alone.
void HelpMenuActions::addOnlineResources()
{
    const QString onlineDocumentation = entryText(XMLKey::HELP_ONLINEDOC, tr("&Online documentation"));
    if (m_hostApplication == kTorvexClient) {
        if (isHidden(XMLKey::HELP_ONLINEDOC)) {
            addSeparatorIfPending();
            return;
        }
        addEntry(this, onlineDocumentation, &HelpMenuActions::onlineDocumentationClicked);
        addSeparator();
        m_separatorPending = false;
        return;
    }

    if (isHidden(XMLKey::HELP_ONLINERESOURCES)) {
        addSeparatorIfPending();
        return;
    }
    QMenu* resources = addMenu(entryText(XMLKey::HELP_ONLINERESOURCES, tr("Online resources")));
    if (!isHidden(XMLKey::HELP_AUTOMAPP))
        addEntry(resources, entryText(XMLKey::HELP_AUTOMAPP, tr("Au&tomating applications")),
                 &HelpMenuActions::automatingApplicationClicked);
    if (!isHidden(XMLKey::HELP_ONLINEDOC))
        addEntry(resources, onlineDocumentation, &HelpMenuActions::onlineDocumentationClicked);
    if (!isHidden(XMLKey::HELP_LIBRARY)) {
        addEntry(resources, entryText(XMLKey::HELP_LIBRARY, tr("&Flow library")), &HelpMenuActions::flowLibraryClicked);
        // A renamed library is the partner's own; the maker's script page does not go with it.
        if (branding().helpItemName(XMLKey::HELP_LIBRARY).isEmpty())
            addEntry(resources, tr("&Script library"), &HelpMenuActions::scriptLibraryClicked);
    }
    addSeparator();
    m_separatorPending = false;
}

void HelpMenuActions::openLinkOrBuiltIn(const QString& key, const QString& builtInLink)
{
    // A QUrl made from an empty string is invalid, so a missing link and a malformed one both lead
    // to the built-in page.
    const QUrl link(branding().helpItemTarget(key));
    openUrlOrTell(this, link.isValid() ? link : QUrl(builtInLink));
}

// Unlike openLinkOrBuiltIn, a malformed branding link is not replaced here. The built-in link can
// be empty: for host 7 checkForUpdates returns an empty string, and without a branding link
// openUrlOrTell gets an empty URL.
void HelpMenuActions::openLinkOrHostDefault(const QString& key, const QString& builtInLink)
{
    const QString link = branding().helpItemTarget(key);
    openUrlOrTell(this, QUrl(link.isEmpty() ? builtInLink : link));
}

void HelpMenuActions::openDocument(const QString& key, const QString& defaultFileName)
{
    // Found where the branding's check found it when it read the customization file.
    const QString target = branding().helpItemTarget(key);
    // Without a branding target the QFileInfo has no name and exists() is false, so control falls
    // through to the default document.
    const QFileInfo branded(target.isEmpty() ? QString() : CustomizationLocation::resolve(target));
    if (branded.exists()) {
        openFileOrTell(this, branded);
        return;
    }
    const QFileInfo document = gflFindDocFile(defaultFileName);
    // Needed because gflFindDocFile returns the English path even when no folder holds the file.
    if (document.exists()) {
        openFileOrTell(this, document);
        return;
    }
    // Lists the places in search order: the branding's file with its full path, if it named one,
    // then the documentation folders.
    QStringList searched;
    if (!target.isEmpty())
        searched << QDir::toNativeSeparators(branded.absoluteFilePath());
    for (const QString& folder : gflDocumentationFolders())
        searched << QDir::toNativeSeparators(folder);
    // Both values are passed in one arg() call, so a "%1" or "%2" inside a path is not taken for a
    // place marker.
    tellNotOpened(this, tr("The document \"%1\" is not installed on this computer. It was looked for in:\n%2")
                            .arg(defaultFileName, searched.join(QLatin1Char('\n'))));
}

void HelpMenuActions::startPackInstaller(const QString& page)
{
    const PackInstallerCommand command = packInstallerCommand(m_hostApplication, m_language, page);
    // The qualifier picks the free function; unqualified, the name would find this member, which
    // hides it.
    if (GuiLib::startPackInstaller(command))
        return;
    // An empty program means the installer was not found, so the box names the folder it belongs
    // in; otherwise it was found but did not start.
    if (command.program.isEmpty())
        tellNotOpened(this, tr("The pack installer is not installed on this computer. It belongs in:\n%1")
                                .arg(packInstallerFolder()));
    else
        tellNotOpened(this, tr("The pack installer could not be started:\n%1").arg(command.program));
}

void HelpMenuActions::homepageKorvaneClicked()
{
    openLinkOrBuiltIn(XMLKey::HELP_COMPANYHOMEPAGE, HelpLinks::makerHomePage());
}

void HelpMenuActions::checkForUpdatesClicked()
{
    openLinkOrHostDefault(XMLKey::HELP_CHECKFORUPDATES, HelpLinks::checkForUpdates(m_hostApplication));
}

void HelpMenuActions::manageLanguagesClicked()
{
    // The page name is an argument for the installer and not shown text, so it stays untranslated.
    startPackInstaller(QStringLiteral("Language"));
}

void HelpMenuActions::manageConfiguratorsClicked()
{
    startPackInstaller(QStringLiteral("Configurator"));
}

void HelpMenuActions::meridaleHomePageClicked()
{
    // Has no branding key, as the entry exists only in a product that is not customised.
    openUrlOrTell(this, QUrl(HelpLinks::communityHomePage()));
}

void HelpMenuActions::helpClicked()
{
    openDocument(XMLKey::HELP_PRODUCTHELP, QStringLiteral("home.htm"));
}

void HelpMenuActions::readMeClicked()
{
    openDocument(XMLKey::HELP_README, QStringLiteral("Torvex Read Me.pdf"));
}

void HelpMenuActions::licenseAgreementClicked()
{
    // With language "enUS" the name is "Korvane Software License (enUS).pdf". The code stays in
    // the name when the search moves on to the English folder.
    openDocument(XMLKey::HELP_LICENSEAGREEMENT, kLegalCompanyName + QStringLiteral(" License (") + m_language +
                                                    QStringLiteral(").pdf"));
}

void HelpMenuActions::automatingApplicationClicked()
{
    openLinkOrBuiltIn(XMLKey::HELP_AUTOMAPP, HelpLinks::automatingApplications());
}

void HelpMenuActions::onlineDocumentationClicked()
{
    openLinkOrHostDefault(XMLKey::HELP_ONLINEDOC, HelpLinks::onlineDocumentation(m_hostApplication));
}

void HelpMenuActions::flowLibraryClicked()
{
    openLinkOrBuiltIn(XMLKey::HELP_LIBRARY, HelpLinks::flowLibrary());
}

void HelpMenuActions::scriptLibraryClicked()
{
    // Takes no branding target: the entry is shown only while the flow library keeps its built-in
    // name.
    openUrlOrTell(this, QUrl(HelpLinks::scriptLibrary()));
}

void HelpMenuActions::knowlegeBaseClicked()
{
    openLinkOrBuiltIn(XMLKey::HELP_KB, HelpLinks::knowledgeBase());
}

void HelpMenuActions::getSupportClicked()
{
    openLinkOrBuiltIn(XMLKey::HELP_GETSUPPORT, HelpLinks::getSupport());
}

} // namespace GuiLib
