#pragma once

#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"
#include "PackTreeTestSupport.h"

#include "BasicQtGui/Shell/ShellOpener.h"
#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Window/KitwranglerMain.h"
#include "Kitwrangler/Window/PackTree.h"
#include "tests/KitwranglerFixtures/HttpFixture.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace KitwranglerTests {

// The maker's web site on 127.0.0.1: the pack list, the applications list, pack files and icons,
// served from a folder the test fills. start() points the settings' base addresses at it.
class PackWebSite
{
public:
    bool start()
    {
        if (!m_folder.isValid() || !m_http.start(m_folder.path()))
            return false;
        pointSettingsHere();
        return true;
    }
    QString errorString() const { return m_http.errorString(); }

    // The base addresses of the settings lead here (the settings may have been cleared since). The
    // pack server's address names the current run, so that a request an earlier test left on its
    // way is not counted as this test's.
    void pointSettingsHere() const
    {
        QSettings settings;
        settings.setValue(QStringLiteral("PackServerAddress"), m_http.url(runPrefix()));
        settings.setValue(QStringLiteral("CommunitySiteAddress"), m_http.url(QStringLiteral("/community")));
    }

    // Empties the served folder (no lists, packs or icons) and starts a new run: the pack server's
    // requests are counted from here, once the settings point here again.
    void clear()
    {
        QDir folder(m_folder.path());
        for (const QString& name : folder.entryList(QDir::Files))
            folder.remove(name);
        ++m_run;
    }

    QString url(const QString& pathAndQuery) const { return m_http.url(pathAndQuery); }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    const KitwranglerFixtures::HttpFixture& http() const { return m_http; }

    // Serves the pack's file under the name and gives its address.
    QString servePack(const QString& name, const KitwranglerFixtures::PackBlueprint& pack) const
    {
        KitwranglerFixtures::WritePack(path(name), pack);
        return fileAddress(name);
    }
    // Serves a square PNG of the colour and gives its address.
    QString serveIcon(const QString& name, const QColor& colour) const
    {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(path(name), "PNG");
        return fileAddress(name);
    }
    QString fileAddress(const QString& name) const { return url(QStringLiteral("/files/") + name); }

    // The pack list as given (each pack's "Url" as the test set it).
    void listPacks(const QVector<KitwranglerFixtures::PackBlueprint>& packs) const
    {
        WriteFile(path(QStringLiteral("getPackInfo.xml")), KitwranglerFixtures::PackListXml(packs));
    }
    // Serves each pack as "<key>_v<version>.zelpack" and lists it with that address.
    void publishPacks(QVector<KitwranglerFixtures::PackBlueprint> packs) const
    {
        for (KitwranglerFixtures::PackBlueprint& pack : packs) {
            const QString name = pack.key + QStringLiteral("_v") + packVersionOf(pack) + QStringLiteral(".zelpack");
            pack.withField(QStringLiteral("Url"), servePack(name, pack));
        }
        listPacks(packs);
    }
    void listApplications(const QVector<KitwranglerFixtures::ApplicationBlueprint>& applications) const
    {
        WriteFile(path(QStringLiteral("getAppsInfo.xml")), KitwranglerFixtures::ApplicationListXml(applications));
    }
    // The pack list answers only after this long.
    void delayPackList(int milliseconds) const
    {
        WriteFile(path(QStringLiteral("getPackInfo.delay")), QByteArray::number(milliseconds));
    }

    // The pack list's address in this run, and how often it was asked for.
    QString packListAddress() const { return url(packListPath()); }
    int packListRequests() const { return m_http.requestCount(packListPath()); }

private:
    static QString packVersionOf(const KitwranglerFixtures::PackBlueprint& pack)
    {
        for (const auto& field : pack.manifest) {
            if (field.first == QLatin1String("PackVersion"))
                return field.second;
        }
        return QStringLiteral("1");
    }

    QString runPrefix() const { return QStringLiteral("/run%1").arg(m_run); }
    QString packListPath() const { return runPrefix() + QStringLiteral("/scripts/getPackInfo"); }

    QTemporaryDir m_folder;
    KitwranglerFixtures::HttpFixture m_http;
    int m_run = 0;
};

// What each main-window test starts from: the web site (started once), and for every test a fresh
// sandbox, cleared settings pointing at the site, an empty applications list and a new download
// cache.
class MainWindowBench
{
public:
    bool start()
    {
        Korvane::SetSettingsIdentity();
        return site.start();
    }
    bool reset()
    {
        cache.reset();
        QSettings().clear();
        site.clear();
        site.pointSettingsHere();
        site.listApplications({});
        sandbox = std::make_unique<InstallerSandbox>();
        cache = std::make_unique<Korvane::DownloadedFileCache>();
        return sandbox->isValid();
    }
    void finish() { cache.reset(); }

    // Waits until the background pack list has arrived (and the window handled it).
    bool waitForPackList() const
    {
        QString file;
        const QString address = site.packListAddress();
        return QTest::qWaitFor([&] { return cache->Lookup(address, file); }, 10000);
    }

    PackWebSite site;
    std::unique_ptr<Korvane::DownloadedFileCache> cache;
    std::unique_ptr<InstallerSandbox> sandbox;
};

// Records what would have been opened with the desktop's programs while it is installed.
class RecordingOpener : public ShellOpener
{
public:
    RecordingOpener() : m_previous(ShellOpener::install(this)) {}
    ~RecordingOpener() override { ShellOpener::install(m_previous); }
    bool open(QWidget*, const QString& target) override
    {
        targets.append(target);
        return true;
    }

    QStringList targets;

private:
    ShellOpener* m_previous;
};

// An application as installed: its manifest in the installed-applications store.
inline bool InstallApplication(const KitwranglerFixtures::ApplicationBlueprint& application)
{
    return WriteFile(
        Korvane::InstalledApplicationsFolder() + QLatin1Char('/') + application.name + application.major + ".man",
        application.xml());
}

inline KitwranglerFixtures::ApplicationBlueprint TorvexClient09()
{
    return {QStringLiteral("Torvex Client"), QStringLiteral("TorvexClient"), QStringLiteral("09"), QStringLiteral("1"),
        {{QStringLiteral("TorvexClient"), QStringLiteral("09")}}};
}

// A configurator of target and version, with its own unique id.
inline KitwranglerFixtures::PackBlueprint Configurator(const QString& key, const QString& name, int version,
    const QString& target = QStringLiteral("TorvexClient"), const QString& targetVersion = QStringLiteral("09"))
{
    return KitwranglerFixtures::PackBlueprint::languagePack(key, QString(), version)
        .withField(QStringLiteral("UniqueID"), key)
        .withField(QStringLiteral("Name"), name)
        .withField(QStringLiteral("Type"), QStringLiteral("Configurator"))
        .withField(QStringLiteral("Target"), target)
        .withField(QStringLiteral("TargetVersion"), targetVersion)
        .withFile(QStringLiteral("Korvane/Configurators/") + key + QStringLiteral(".xml"), "configurator");
}

// The window's parts, by object name.
template <typename T>
T* Part(const Korvane::KitwranglerMain& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}
inline Korvane::PackTree& WindowTree(const Korvane::KitwranglerMain& window)
{
    return *Part<Korvane::PackTree>(window, "packTree");
}
inline void ShowSource(Korvane::KitwranglerMain& window, int source)
{
    Part<QListWidget>(window, "sourcesList")->setCurrentRow(source);
}

// The first row shown for the pack of that name and version; null when none is shown.
inline QTreeWidgetItem* ShownRow(const Korvane::PackTree& tree, const QString& name, int version)
{
    for (QTreeWidgetItem* row : PackRows(tree)) {
        const Korvane::PackInfo* pack = tree.PackOf(row);
        bool hidden = false;
        for (const QTreeWidgetItem* above = row; above; above = above->parent())
            hidden = hidden || above->isHidden();
        if (!hidden && pack->name == name && pack->packVersion == version)
            return row;
    }
    return nullptr;
}

// Selects exactly the rows shown for these packs ("name vN").
inline bool SelectPacks(Korvane::PackTree& tree, const QStringList& packs)
{
    tree.TreeWidget()->clearSelection();
    for (const QString& pack : packs) {
        const qsizetype v = pack.lastIndexOf(QStringLiteral(" v"));
        QTreeWidgetItem* row = ShownRow(tree, pack.left(v), pack.mid(v + 2).toInt());
        if (!row)
            return false;
        row->setSelected(true);
    }
    return true;
}

// Whether the card of the row shows the pack's own picture (its icon arrived) rather than the generic
// pack picture that stands in until then.
inline bool CardShowsIcon(const Korvane::PackTree& tree, QTreeWidgetItem* row)
{
    const QWidget* card = row ? tree.TreeWidget()->itemWidget(row, tree.NameColumn()) : nullptr;
    if (!card)
        return false;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        const QPixmap shown = label->pixmap();
        if (!label->text().isEmpty() || shown.width() <= 20)
            continue;
        const QImage generic = QIcon(QStringLiteral(":/Images/img_zelpack.png")).pixmap(shown.size()).toImage();
        if (shown.toImage().convertToFormat(generic.format()) != generic)
            return true;
    }
    return false;
}

} // namespace KitwranglerTests
