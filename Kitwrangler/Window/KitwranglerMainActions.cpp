// The main window's actions and buttons: which apply to the selected packs, and the menus.
#include "Kitwrangler/Window/KitwranglerMain.h"

#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/PackStatus.h"
#include "Kitwrangler/Window/PackTree.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace Korvane {

void KitwranglerMain::ShowMenu()
{
    UpdateActions();
}

void KitwranglerMain::ShowContextMenu(const QPoint& inPosition)
{
    m_contextMode = true;
    UpdateActions();
    m_actionsMenu->exec(inPosition);
    m_contextMode = false;
}

bool KitwranglerMain::CanInstall(
    const QVector<PackInfo>& packs, const QVector<bool>& applicationInstalled, bool& allUpdates) const
{
    allUpdates = false;
    if (packs.isEmpty())
        return false;
    const bool installedView = m_currentSource == InstalledSource;
    allUpdates = true;
    for (qsizetype i = 0; i < packs.size(); ++i) {
        if (!applicationInstalled.value(i)) {
            allUpdates = false;
            return false;
        }
        // The installed view updates from the web; the others install over the installed packs.
        if (m_catalog.Status(packs.at(i), !installedView) != PackStatusUpdate) {
            allUpdates = false;
            if (installedView)
                return false;
        }
    }
    return true;
}

void KitwranglerMain::UpdateActions()
{
    // In the context menu only what applies shows; the "Actions" menu shows all four.
    for (QAction* action : {m_installAction, m_downloadAction, m_uninstallAction, m_learnMoreAction})
        action->setVisible(!m_contextMode);
    auto allow = [](QAction* action, bool allowed) {
        action->setEnabled(allowed);
        if (allowed)
            action->setVisible(true);
    };

    m_browseConfiguratorsAction->setVisible(m_tree->HasConfigurators());

    QVector<bool> applicationInstalled;
    const QVector<PackInfo> packs = m_tree->SelectedPacks(nullptr, &applicationInstalled);
    bool allUpdates = false;
    const bool installable = CanInstall(packs, applicationInstalled, allUpdates);
    const QString installText = installable && allUpdates ? tr("Update") : tr("Install");
    m_installAction->setText(installText);
    m_installButton->setText(installText);
    allow(m_installAction, installable);
    allow(m_downloadAction, installable);
    m_installButton->setEnabled(installable);

    bool anyInstalled = false;
    bool requiredInUse = false;
    for (qsizetype i = 0; i < packs.size(); ++i) {
        anyInstalled = anyInstalled || InstalledStatus(packs.at(i)) == PackStatusSame;
        requiredInUse = requiredInUse || (applicationInstalled.value(i) && packs.at(i).required);
    }
    const bool removable = anyInstalled && !requiredInUse;
    allow(m_uninstallAction, removable);
    m_uninstallButton->setEnabled(removable);

    allow(m_learnMoreAction, packs.size() == 1 && !WebPageAddress(packs.first().learnMoreUri).isEmpty());

    m_browseButton->setVisible(m_currentSource == LocalSource);
    const bool offerRetry = m_currentSource == WebSource && !m_catalog.WebListLoaded();
    m_retryAction->setEnabled(offerRetry);
    m_retryAction->setVisible(offerRetry);
    m_retryButton->setVisible(offerRetry);

    m_refreshAction->setEnabled(true);
    m_refreshAction->setVisible(true);
}

} // namespace Korvane
