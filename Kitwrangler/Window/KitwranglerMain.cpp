// The main window: construction, the sources, filling the tree, searching and background arrivals.
#include "Kitwrangler/Window/KitwranglerMain.h"

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/ElidedLabel.h"
#include "Kitwrangler/Window/MessageBoxes.h"
#include "Kitwrangler/Window/PackTree.h"
#include "Kitwrangler/Window/SearchWidgetPack.h"

#include "BasicQtGui/Search/SearchWidgetMenu.h"
#include "BasicQtGui/Shell/ShellOpening.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Korvane {

namespace {

struct SourceItem
{
    const char* icon;
    const char* text;
    const char* toolTip;
};

const SourceItem kSourceItems[] = {
    {":/Images/img_Installed.png", QT_TRANSLATE_NOOP("Korvane::KitwranglerMain", "Installed"),
        QT_TRANSLATE_NOOP(
            "Korvane::KitwranglerMain", "Show packs for Korvane applications currently installed on this computer")},
    {":/Images/img_Web.png", QT_TRANSLATE_NOOP("Korvane::KitwranglerMain", "Web"),
        QT_TRANSLATE_NOOP("Korvane::KitwranglerMain", "Show packs available for download on the Korvane web site")},
    {":/Images/img_Local.png", QT_TRANSLATE_NOOP("Korvane::KitwranglerMain", "Local"),
        QT_TRANSLATE_NOOP("Korvane::KitwranglerMain", "Show Korvane packs residing on hard disk or optical medium")},
};

const QString kVersion = QStringLiteral("1.5");
const QString kBuild = QStringLiteral("01, update 5 Final Build 270284");

} // namespace

KitwranglerMain::KitwranglerMain(const QString& showOnlyType)
    : QMainWindow(nullptr)
    , m_addresses(WebAddresses::FromSettings())
    , m_catalog(m_addresses.applicationsList)
{
    setWindowTitle(tr("Korvane Kit Wrangler"));
    resize(600, 380);
    buildWidgets();
    buildActions();
    connectSignals();

    if (DownloadedFileCache* cache = DownloadedFileCache::Instance()) {
        cache->Prefetch(m_addresses.packList);
        cache->Prefetch(m_addresses.applicationsList);
    }
    ReloadPacks();
    m_searchField->SelectType(showOnlyType);
    search();
    widenForTitles();
    // Once every widget is in and the search field has its width, so the place holds its minimum size.
    WindowPlacement::placeCentred(this);
}

KitwranglerMain::~KitwranglerMain() = default;

namespace {

void forgetLayoutSizes(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout())
            forgetLayoutSizes(inner);
    }
}

} // namespace

QString KitwranglerMain::sourceTitle(int source) const
{
    switch (source) {
    case InstalledSource: return tr("Installed Packs");
    case WebSource: return tr("Packs on Korvane Web Site");
    default: return tr("Packs in '%1'").arg(LocalPacksFolder());
    }
}

void KitwranglerMain::widenForTitles()
{
    // Every source's title shows whole beside the search field, as wide as its filter makes it, at
    // the size the window opens; the screen bounds it when the window is placed.
    const QString shown = m_title->text();
    int widest = width();
    for (int source = InstalledSource; source <= LocalSource; ++source) {
        m_title->setText(sourceTitle(source));
        // Before the window shows, its layouts keep the sizes they worked out until told.
        forgetLayoutSizes(centralWidget()->layout());
        centralWidget()->updateGeometry();
        layout()->invalidate();
        widest = qMax(widest, sizeHint().width());
    }
    m_title->setText(shown);
    resize(widest, height());
}

void KitwranglerMain::buildWidgets()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    m_sources = new QListWidget(central);
    m_sources->setObjectName(QStringLiteral("sourcesList"));
    m_sources->setViewMode(QListView::IconMode);
    m_sources->setMovement(QListView::Static);
    m_sources->setGridSize(QSize(74, 74));
    m_sources->setFixedWidth(80);
    for (int source = InstalledSource; source <= LocalSource; ++source) {
        const SourceItem& entry = kSourceItems[source];
        auto* item = new QListWidgetItem(QIcon(QString::fromLatin1(entry.icon)), tr(entry.text), m_sources);
        item->setToolTip(tr(entry.toolTip));
        item->setData(SourceRole, source);
    }
    m_sources->setCurrentRow(0);

    m_title = new ElidedLabel(Qt::ElideMiddle, central);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    // The search field widens for its filter; the title keeps room for its shortest form.
    m_title->setMinimumWidth(m_title->fontMetrics().horizontalAdvance(tr("Installed Packs")));
    m_searchField = new SearchWidgetPack(central, 180);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_actionsButton = new QPushButton(tr("Actions"), central);
    m_actionsButton->setObjectName(QStringLiteral("actionsButton"));
    m_actionsButton->setFixedWidth(
        qMax(120, int(1.5 * m_actionsButton->fontMetrics().horizontalAdvance(m_actionsButton->text()))));

    m_tree = new PackTree(false, true, central);
    m_tree->setObjectName(QStringLiteral("packTree"));

    auto makeButton = [central](const QString& text, const char* name) {
        auto* button = new QPushButton(text, central);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    m_browseButton = makeButton(tr("Browse for folder"), "browseButton");
    m_retryButton = makeButton(tr("Retry"), "retryButton");
    m_uninstallButton = makeButton(tr("Uninstall"), "uninstallButton");
    m_installButton = makeButton(tr("Install"), "installButton");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Sources"), central), 0, 0);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(m_searchField, 0, 2);
    grid->addWidget(m_actionsButton, 0, 3);
    grid->addWidget(m_sources, 1, 0);
    grid->addWidget(m_tree, 1, 1, 1, -1);
    grid->setColumnStretch(0, 0);
    for (int column = 1; column <= 3; ++column)
        grid->setColumnStretch(column, 1);

    auto* version = new QLabel(tr("Kitwrangler v%1").arg(kVersion), central);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setToolTip(tr("Kitwrangler v%1").arg(kBuild));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(version);
    buttons->addStretch();
    for (QPushButton* button : {m_browseButton, m_retryButton, m_uninstallButton, m_installButton})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void KitwranglerMain::buildActions()
{
    m_actionsMenu = std::make_unique<QMenu>();
    auto addAction = [this](const QString& text, const char* name) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        m_actionsMenu->addAction(action);
        return action;
    };
    m_installAction = addAction(tr("Install"), "installAction");
    m_downloadAction = addAction(tr("Download..."), "downloadAction");
    m_actionsMenu->addSeparator();
    m_uninstallAction = addAction(tr("Uninstall"), "uninstallAction");
    m_actionsMenu->addSeparator();
    m_learnMoreAction = addAction(tr("Learn More..."), "learnMoreAction");
    m_browseConfiguratorsAction = addAction(tr("Browse all Configurators..."), "browseConfiguratorsAction");
    m_retryAction = addAction(tr("Retry"), "retryAction");
    m_refreshAction = addAction(tr("Refresh"), "refreshAction");
    m_actionsMenu->addSeparator();
    m_showAction = addAction(tr("Show"), "showAction");
    m_showAction->setMenu(m_searchField->menu());
    m_actionsButton->setMenu(m_actionsMenu.get());
}

void KitwranglerMain::connectSignals()
{
    connect(m_sources, &QListWidget::currentRowChanged, this, &KitwranglerMain::sourceChanged);
    connect(m_tree, &PackTree::itemSelectionChanged, this, &KitwranglerMain::selectionChanged);
    connect(m_searchField, &SearchWidgetPack::search, this, &KitwranglerMain::search);
    connect(m_actionsMenu.get(), &QMenu::aboutToShow, this, &KitwranglerMain::ShowMenu);
    connect(m_installAction, &QAction::triggered, this, &KitwranglerMain::InstallPacks);
    connect(m_downloadAction, &QAction::triggered, this, &KitwranglerMain::DownloadPacks);
    connect(m_uninstallAction, &QAction::triggered, this, &KitwranglerMain::RemovePacks);
    connect(m_learnMoreAction, &QAction::triggered, this, &KitwranglerMain::LearnMore);
    connect(m_browseConfiguratorsAction, &QAction::triggered, this, &KitwranglerMain::BrowseAllConfigurators);
    for (QAction* action : {m_refreshAction, m_retryAction})
        connect(action, &QAction::triggered, this, qOverload<>(&KitwranglerMain::RefreshPacks));
    connect(m_searchField, &SearchWidgetPack::FilterChanged, this, &KitwranglerMain::search);
    connect(m_installButton, &QPushButton::released, this, &KitwranglerMain::InstallPacks);
    connect(m_uninstallButton, &QPushButton::released, this, &KitwranglerMain::RemovePacks);
    connect(m_browseButton, &QPushButton::released, this, &KitwranglerMain::BrowseLocalFolder);
    connect(m_retryButton, &QPushButton::released, this, qOverload<>(&KitwranglerMain::RefreshPacks));
    connect(m_tree, &PackTree::ShowContextMenuAtGlobal, this, &KitwranglerMain::ShowContextMenu);
    if (DownloadedFileCache* cache = DownloadedFileCache::Instance())
        connect(cache, &DownloadedFileCache::FileDownloaded, this, &KitwranglerMain::FileDownloaded);
}

void KitwranglerMain::sourceChanged(int)
{
    ReloadPacks();
}

void KitwranglerMain::selectionChanged()
{
    UpdateActions();
}

void KitwranglerMain::ReloadPacks()
{
    if (m_reloading) {
        m_reloadRequested = true;
        return;
    }
    m_reloading = true;
    do {
        m_reloadRequested = false;
        reloadOnce();
    } while (m_reloadRequested);
    m_reloading = false;
}

void KitwranglerMain::reloadOnce()
{
    nameApplicationFilter();
    m_tree->SaveState(m_viewStates[m_currentSource]);
    m_tree->Clear();
    m_tree->BeginUpdate(m_catalog.Applications());
    m_currentSource = m_sources->currentItem() ? m_sources->currentItem()->data(SourceRole).toInt() : InstalledSource;
    switch (m_currentSource) {
    case InstalledSource:
        m_tree->SetShowingInstalled(true);
        m_title->setText(sourceTitle(InstalledSource));
        m_catalog.LoadInstalled(*m_tree);
        break;
    case WebSource:
        m_tree->SetShowingInstalled(false);
        m_title->setText(sourceTitle(WebSource));
        m_catalog.LoadWeb(*m_tree, m_addresses.packList);
        break;
    default:
        m_tree->SetShowingInstalled(false);
        m_title->setText(sourceTitle(LocalSource));
        if (!loadLocalFolder()) {
            m_tree->EndUpdate();
            UpdateActions();
            return;
        }
        break;
    }
    m_tree->RestoreState(m_viewStates[m_currentSource]);
    QStringList types;
    for (const PackInfo& pack : m_tree->Packs()) {
        if (!types.contains(pack.type))
            types.append(pack.type);
    }
    m_searchField->AddTypes(types);
    search();
    m_tree->EndUpdate();
    UpdateActions();
}

void KitwranglerMain::nameApplicationFilter()
{
    const RunOptions& options = CurrentRunOptions();
    QAction* action = m_searchField->ApplicationAction();
    for (const ApplicationManifest& application : m_catalog.Applications()) {
        if (application.Name() == options.applicationName && application.Major() == options.applicationVersion) {
            action->setText(EscapedMenuText(tr("Packs for %1 only").arg(application.DisplayName())));
            action->setData(application.DisplayName());
            return;
        }
    }
    action->setVisible(false);
    action->setChecked(false);
}

bool KitwranglerMain::loadLocalFolder()
{
    const QDir folder(LocalPacksFolder());
    if (!folder.exists()) {
        const QString text
            = QObject::tr("Folder '%1' does not exist. No pack will be shown").arg(folder.absolutePath());
        ShowInformation(nullptr, KitwranglerTitle(), text, QMessageBox::Ok);
        LogMessage(LogLevelInfo, text);
        return false;
    }
    QStringList paths;
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.zelpack"), QStringLiteral("*.zelmpack")},
        QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files)
        paths.append(file.absoluteFilePath());
    m_catalog.LoadLocal(*m_tree, paths, QStringList(), QStringList());
    return true;
}

QString KitwranglerMain::LocalPacksFolder() const
{
    const QString folder = PacksFolder();
    return folder.isEmpty() ? QDir(QString()).absolutePath() : folder;
}

void KitwranglerMain::search()
{
    const QString type = m_searchField->CheckedType();
    const QAction* application = m_searchField->ApplicationAction();
    const QAction* installed = m_searchField->InstalledApplicationsAction();
    const QString applicationName = application->data().toString();
    QString summary;
    if (!type.isEmpty() && application->isChecked())
        summary = tr("Showing only %1 packs for %2.").arg(type, applicationName);
    else if (!type.isEmpty() && installed->isChecked())
        summary = tr("Showing only %1 packs for installed applications.").arg(type);
    else if (!type.isEmpty())
        summary = tr("Showing only %1 packs.").arg(type);
    else if (application->isChecked())
        summary = tr("Showing only packs for %1.").arg(applicationName);
    else if (installed->isChecked())
        summary = tr("Showing only packs for installed applications.");
    if (summary.isEmpty()) {
        m_searchField->setInactiveText(tr("Search"));
        m_searchField->setToolTip(QString());
    } else {
        m_searchField->setInactiveText(summary);
        m_searchField->setToolTip(Qt::convertFromPlainText(summary));
    }
    m_tree->Search(m_searchField->getSearchStringList(), application->isChecked(), installed->isChecked(),
        m_searchField->OldVersionsAction()->isChecked(), type, InstalledApplications());
}

void KitwranglerMain::LearnMore()
{
    const QVector<PackInfo> packs = m_tree->SelectedPacks();
    if (packs.size() != 1)
        return;
    const QUrl address = WebPageAddress(packs.first().learnMoreUri);
    if (!address.isEmpty())
        openUrlOrTell(this, address);
}

void KitwranglerMain::BrowseAllConfigurators()
{
    openUrlOrTell(this, QUrl(m_addresses.applicationsPage));
}

void KitwranglerMain::BrowseLocalFolder()
{
    const QString folder
        = QFileDialog::getExistingDirectory(this, QString(), LocalPacksFolder(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    SetPacksFolder(folder);
    ReloadPacks();
}

void KitwranglerMain::RefreshPacks(bool inRedownloadPackList)
{
    if (inRedownloadPackList) {
        if (DownloadedFileCache* cache = DownloadedFileCache::Instance()) {
            cache->Remove(m_addresses.packList);
            cache->Remove(m_addresses.applicationsList);
        }
        m_catalog.LoadApplications(m_addresses.applicationsList);
    }
    ReloadPacks();
}

void KitwranglerMain::RefreshPacks()
{
    RefreshPacks(true);
}

void KitwranglerMain::FileDownloaded(const QString& address)
{
    DownloadedFileCache* cache = DownloadedFileCache::Instance();
    QString localFile;
    if (!m_packListSeen && address == m_addresses.packList) {
        m_packListSeen = true;
        if (cache && cache->Lookup(address, localFile)) {
            m_catalog.SetWebPacks(localFile);
            ReloadPacks();
            const QVector<PackInfo> webPacks = m_catalog.WebPacks();
            for (const PackInfo& pack : webPacks)
                m_catalog.WebIconPath(pack); // fetches the icons in the background
        }
    }
    if (m_currentSource == WebSource && cache && cache->Lookup(address, localFile))
        m_tree->UpdateIcon(address, localFile);
}

} // namespace Korvane
