#pragma once

#include "Kitwrangler/Catalogue/PackCatalog.h"
#include "Kitwrangler/Catalogue/WebAddresses.h"
#include "Kitwrangler/Packs/PackInfo.h"

#include <QMainWindow>
#include <QStandardItemModel>
#include <QStringList>
#include <QVector>

#include <memory>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;

namespace Korvane {

class ElidedLabel;
class PackTree;
class SearchWidgetPack;

// The pack installer's window: three sources of packs (installed, the maker's web site, a local
// folder) on the left, the pack tree of the chosen source with a title, a search field with its
// filter menu and an "Actions" button, and the buttons of the current source at the bottom. It
// installs, updates, saves and removes the selected packs through the flows of PackDecisions.h,
// and keeps the installed view's update status fresh by fetching the pack list in the background.
// It opens at 600 x 380, or wider where every source's title needs it beside the search field,
// centred and wholly on its screen (WindowPlacement::placeCentred).
//
// Web addresses come from the settings when the window is built (WebAddresses). Web pages open
// through the replaceable shell opener, and only http and https addresses. A pack downloaded for
// installation is installed only when it holds the listed pack and version; one that does not is
// told, deleted and dropped from the download cache, so that Install downloads it again. Names
// from outside become one safe file-name component before they name a download's file.
//
// Reloads do not nest: a reload asked for while one runs (a background arrival during the web
// source's load) runs once that one ends. Every source keeps its expanded and selected rows.
//
// Child widgets carry object names for tests and style sheets: "sourcesList", "titleLabel",
// "searchField", "actionsButton", "packTree", "versionLabel", "browseButton", "retryButton",
// "uninstallButton", "installButton"; the actions (children of the window): "installAction",
// "downloadAction", "uninstallAction", "learnMoreAction", "browseConfiguratorsAction",
// "retryAction", "refreshAction", "showAction". The actions menu is the "Actions" button's menu.
//
// Main thread only. Downloads wait in nested event loops, during which background arrivals run.
class KitwranglerMain : public QMainWindow
{
    Q_OBJECT

public:
    enum Source { InstalledSource = 0, WebSource = 1, LocalSource = 2 };
    // The role of a sources list item that holds its Source.
    static constexpr int SourceRole = Qt::UserRole + 1;

    // showOnlyType: the showonly option, the pack type the search field starts checked on.
    explicit KitwranglerMain(const QString& showOnlyType);
    ~KitwranglerMain() override;

public slots:
    void sourceChanged(int inCurrentRow);
    void selectionChanged();
    void search();
    void ShowMenu();
    void ShowContextMenu(const QPoint& inPosition);
    void InstallPacks();
    void DownloadPacks();
    void RemovePacks();
    void LearnMore();
    void BrowseAllConfigurators();
    void BrowseLocalFolder();
    void RefreshPacks(bool inRedownloadPackList);
    void RefreshPacks();
    void FileDownloaded(const QString& address);

private:
    void buildWidgets();
    void buildActions();
    void connectSignals();

    void ReloadPacks();
    void reloadOnce();
    // The title above the tree for a source.
    QString sourceTitle(int source) const;
    // At least as wide as the longest of the sources' titles needs.
    void widenForTitles();
    bool loadLocalFolder();
    void nameApplicationFilter();
    void UpdateActions();
    // Whether the packs can be installed from the current source; allUpdates tells whether each
    // is newer than its installed version (or, in the installed view, has a newer version online).
    bool CanInstall(const QVector<PackInfo>& packs, const QVector<bool>& applicationInstalled, bool& allUpdates) const;
    QString LocalPacksFolder() const;

    bool DownloadPack(const QString& address, const QString& displayName, const QString& target, bool showError);
    // The pack's file for installation, in the work folder: downloaded (and checked to hold the
    // listed pack) for the web and installed views, the pack's own file for the local view; empty
    // when there is none.
    QString packFileToInstall(const PackInfo& pack, const QStringList& filePaths);
    // Saves one pack to target; false only when a local copy failed (which ends a save of several).
    bool savePack(const PackInfo& pack, const QStringList& filePaths, const QString& target);
    void reportFailedDownload(const QString& displayName, const QString& problem, bool show);

    QListWidget* m_sources;
    PackTree* m_tree;
    ElidedLabel* m_title;
    SearchWidgetPack* m_searchField;
    std::unique_ptr<QMenu> m_actionsMenu;
    QAction* m_installAction = nullptr;
    QAction* m_downloadAction = nullptr;
    QAction* m_uninstallAction = nullptr;
    QAction* m_learnMoreAction = nullptr;
    QAction* m_retryAction = nullptr;
    QAction* m_refreshAction = nullptr;
    QAction* m_showAction = nullptr;
    QAction* m_browseConfiguratorsAction = nullptr;
    QPushButton* m_actionsButton;
    QPushButton* m_browseButton;
    QPushButton* m_retryButton;
    QPushButton* m_uninstallButton;
    QPushButton* m_installButton;
    bool m_packListSeen = false;
    QStandardItemModel m_viewStates[3];
    int m_currentSource = InstalledSource;
    bool m_contextMode = false;
    bool m_reloading = false;
    bool m_reloadRequested = false;
    const WebAddresses m_addresses;
    PackCatalog m_catalog;
};

} // namespace Korvane
