// The pack tree: grouping by application and language, filters, search, view state, check boxes
// and the cards, under QAbstractItemModelTester.
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"
#include "PackTreeTestSupport.h"

#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/PackStatus.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/GSelectableTreeWidget.h"
#include "Kitwrangler/Window/PackCard.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/LayoutCheck.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::PackRows;
using KitwranglerTests::ShownRows;
using Korvane::ApplicationManifest;
using Korvane::PackInfo;
using Korvane::PackTree;

// QAbstractItemModelTester watches the one-column trees only: QTreeWidget's own model gives every
// column of a row the row's children, which the tester rightly refuses in the two-column
// (checkable) trees.

namespace {

ApplicationManifest application(
    const QString& display, const QString& name, const QString& major, const QVector<QPair<QString, QString>>& packs)
{
    const ApplicationBlueprint blueprint{display, name, major, QStringLiteral("0"), packs};
    QDomDocument document;
    document.setContent(blueprint.xml());
    ApplicationManifest manifest;
    manifest.Read(document.documentElement());
    return manifest;
}

PackInfo pack(const QString& name, const QString& type, const QString& target, const QString& language, int version)
{
    PackInfo info;
    info.uniqueId = name.section(QLatin1Char(' '), 0, 0);
    info.name = name;
    info.type = type;
    info.target = target;
    info.targetVersion = QStringLiteral("1");
    info.language = language;
    info.packVersion = version;
    return info;
}

PackInfo languagePack(const QString& language, int version, const QString& target = QStringLiteral("TorvexClient"))
{
    return pack(language + QStringLiteral(" language"), QStringLiteral("Language"), target, language, version);
}

PackInfo configurator(const QString& name, int version = 1)
{
    return pack(name, QStringLiteral("Configurator"), QStringLiteral("Shared"), QString(), version);
}

} // namespace

class tst_PackTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void configuratorUnderTwoApplications();
    void languageSubCategories();
    void ungroupedRows();
    void oldVersions_data();
    void oldVersions();
    void applicationFilters_data();
    void applicationFilters();
    void typeFilterAndConfigurators();
    void twoWordSearch();
    void stateSurvivesClearAndRefill();
    void requiredBoxCannotChange();
    void cards_data();
    void cards();
    void statusTexts_data();
    void statusTexts();
    void updateIconReplacesTheCard();
    void selectedCardTakesTheHighlight();
    void contextMenuAtGlobalPosition();

private:
    void fill(PackTree& tree, const QVector<PackInfo>& packs);

    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
    QVector<ApplicationManifest> m_applications;
    QVector<ApplicationManifest> m_installed;
};

void tst_PackTree::initTestCase()
{
    GuiTest::useFixedFont();
    Korvane::SetSettingsIdentity();
    m_applications = {
        application(QStringLiteral("Client 9"), QStringLiteral("TorvexClient"), QStringLiteral("09"),
            {{QStringLiteral("TorvexClient"), QStringLiteral("1")}, {QStringLiteral("Shared"), QStringLiteral("1")}}),
        application(QStringLiteral("Designer 3"), QStringLiteral("Designer"), QStringLiteral("03"),
            {{QStringLiteral("Shared"), QStringLiteral("1")}})};
    m_installed = {m_applications.first()};
}

void tst_PackTree::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
}

void tst_PackTree::fill(PackTree& tree, const QVector<PackInfo>& packs)
{
    tree.BeginUpdate(m_applications);
    for (const PackInfo& info : packs)
        tree.AddPack(info, {}, Korvane::PackStatusMissing, QString(), m_applications, m_installed, true, false);
    tree.EndUpdate();
}

void tst_PackTree::configuratorUnderTwoApplications()
{
    PackTree tree(false, true);
    QAbstractItemModelTester tester(tree.TreeWidget()->model());
    fill(tree, {configurator(QStringLiteral("Layout tools"))});
    QCOMPARE(ShownRows(tree),
        (QStringList{"Client 9", "Client 9/Layout tools v1", "Designer 3", "Designer 3/Layout tools v1"}));
    const QList<QTreeWidgetItem*> rows = PackRows(tree);
    QCOMPARE(rows.at(0)->data(0, PackTree::IndexRole), rows.at(1)->data(0, PackTree::IndexRole));
    QVERIFY(rows.at(0)->parent()->isExpanded());

    for (QTreeWidgetItem* row : rows)
        row->setSelected(true);
    QVector<QStringList> paths;
    QVector<bool> installed;
    const QVector<PackInfo> selected = tree.SelectedPacks(&paths, &installed);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(0).name, selected.at(1).name);
    std::sort(installed.begin(), installed.end());
    QCOMPARE(installed, (QVector<bool>{false, true}));
    QVERIFY(tree.HasConfigurators());
}

void tst_PackTree::languageSubCategories()
{
    PackTree tree(false, true);
    QAbstractItemModelTester tester(tree.TreeWidget()->model());
    fill(tree,
        {languagePack(QStringLiteral("deDE"), 1), languagePack(QStringLiteral("enUS"), 1),
            languagePack(QStringLiteral("frFR"), 1, QStringLiteral("Elsewhere"))});
    QCOMPARE(ShownRows(tree),
        (QStringList{"Client 9", "Client 9/Deutsch", "Client 9/Deutsch/deDE language v1", "Client 9/English",
            "Client 9/English/enUS language v1", "Packs for non-installed applications",
            "Packs for non-installed applications/frFR language v1"}));
    const QTreeWidgetItem* others = tree.TreeWidget()->topLevelItem(1);
    QCOMPARE(others->data(0, PackTree::IndexRole).toInt(), int(PackTree::CategoryApplication));
    QVERIFY(!others->isExpanded());
    const QTreeWidgetItem* german = tree.TreeWidget()->topLevelItem(0)->child(0);
    QCOMPARE(german->data(0, PackTree::IndexRole).toInt(), int(PackTree::CategoryLanguage));
    QVERIFY(german->isExpanded());
    QVERIFY(!german->flags().testFlag(Qt::ItemIsSelectable));
}

void tst_PackTree::ungroupedRows()
{
    PackTree tree(true, false);
    fill(tree, {configurator(QStringLiteral("Layout tools")), languagePack(QStringLiteral("deDE"), 1)});
    QCOMPARE(ShownRows(tree), (QStringList{"Deutsch", "Deutsch/deDE language v1", "Layout tools v1"}));
    const QTreeWidgetItem* row = PackRows(tree).last();
    QCOMPARE(row->data(0, PackTree::ApplicationInstalledRole).toBool(), true);
    QVERIFY(row->flags().testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!row->flags().testFlag(Qt::ItemIsSelectable));
    QVERIFY(tree.TreeWidget()->topLevelItem(0)->isFirstColumnSpanned());
}

void tst_PackTree::oldVersions_data()
{
    QTest::addColumn<bool>("showOld");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("highest only") << false
                                  << QStringList{"Client 9", "Client 9/Deutsch", "Client 9/Deutsch/deDE language v3"};
    QTest::newRow("all versions") << true
                                  << QStringList{"Client 9", "Client 9/Deutsch", "Client 9/Deutsch/deDE language v1",
                                         "Client 9/Deutsch/deDE language v2", "Client 9/Deutsch/deDE language v3"};
}

void tst_PackTree::oldVersions()
{
    QFETCH(bool, showOld);
    QFETCH(QStringList, shown);
    PackTree tree(false, true);
    QAbstractItemModelTester tester(tree.TreeWidget()->model());
    fill(tree,
        {languagePack(QStringLiteral("deDE"), 3), languagePack(QStringLiteral("deDE"), 1),
            languagePack(QStringLiteral("deDE"), 2)});
    tree.ApplyFilters(false, false, showOld, QString(), m_installed);
    QStringList rows = ShownRows(tree);
    rows.sort(); // equal names keep no particular order
    QCOMPARE(rows, shown);
}

void tst_PackTree::applicationFilters_data()
{
    QTest::addColumn<bool>("applicationOnly");
    QTest::addColumn<bool>("installedOnly");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("none") << false << false << ""
                          << "" << QStringList{"Client 9", "Designer 3", "Packs for non-installed applications"};
    QTest::newRow("application only, no app option") << true << false << ""
                                                     << "" << QStringList{};
    QTest::newRow("application only") << true << true << "Designer"
                                      << "03" << QStringList{"Designer 3"};
    QTest::newRow("application only, other version") << true << false << "Designer"
                                                     << "04" << QStringList{};
    QTest::newRow("installed only") << false << true << ""
                                    << "" << QStringList{"Client 9"};
}

void tst_PackTree::applicationFilters()
{
    QFETCH(bool, applicationOnly);
    QFETCH(bool, installedOnly);
    QFETCH(QString, app);
    QFETCH(QString, appVersion);
    QFETCH(QStringList, categories);
    Korvane::CurrentRunOptions().applicationName = app;
    Korvane::CurrentRunOptions().applicationVersion = appVersion;
    PackTree tree(false, true);
    QAbstractItemModelTester tester(tree.TreeWidget()->model());
    fill(tree,
        {configurator(QStringLiteral("Layout tools")),
            languagePack(QStringLiteral("frFR"), 1, QStringLiteral("Elsewhere"))});
    tree.ApplyFilters(applicationOnly, installedOnly, true, QString(), m_installed);
    QStringList shown;
    for (const QString& row : ShownRows(tree)) {
        if (!row.contains(QLatin1Char('/')))
            shown.append(row);
    }
    QCOMPARE(shown, categories);
}

void tst_PackTree::typeFilterAndConfigurators()
{
    PackTree tree(false, true);
    QAbstractItemModelTester tester(tree.TreeWidget()->model());
    fill(tree, {configurator(QStringLiteral("Layout tools")), languagePack(QStringLiteral("deDE"), 1)});
    QVERIFY(tree.HasConfigurators());
    tree.ApplyFilters(false, false, true, QStringLiteral("Language"), m_installed);
    QCOMPARE(ShownRows(tree), (QStringList{"Client 9", "Client 9/Deutsch", "Client 9/Deutsch/deDE language v1"}));
    QVERIFY(!tree.HasConfigurators());
    tree.ApplyFilters(false, false, true, QStringLiteral("Configurator"), m_installed);
    QCOMPARE(ShownRows(tree),
        (QStringList{"Client 9", "Client 9/Layout tools v1", "Designer 3", "Designer 3/Layout tools v1"}));
    QVERIFY(tree.HasConfigurators());
}

void tst_PackTree::twoWordSearch()
{
    PackTree tree(false, true);
    QAbstractItemModelTester tester(tree.TreeWidget()->model());
    PackInfo german = languagePack(QStringLiteral("deDE"), 1);
    german.name = QStringLiteral("German texts");
    PackInfo described = configurator(QStringLiteral("Forms"));
    described.description = QStringLiteral("Imposition layouts");
    fill(tree, {german, described, configurator(QStringLiteral("Layout tools"))});
    tree.Search({QStringLiteral("GERMAN"), QStringLiteral("designer")}, false, false, true, QString(), m_installed);
    QCOMPARE(ShownRows(tree),
        (QStringList{"Client 9", "Client 9/Deutsch", "Client 9/Deutsch/German texts v1", "Designer 3",
            "Designer 3/Forms v1", "Designer 3/Layout tools v1"}));
    tree.Search({QStringLiteral("imposition")}, false, false, true, QString(), m_installed);
    QCOMPARE(ShownRows(tree), (QStringList{"Client 9", "Client 9/Forms v1", "Designer 3", "Designer 3/Forms v1"}));
    // A category's name counts two levels up: the application above a language.
    tree.Search({QStringLiteral("client")}, false, false, true, QString(), m_installed);
    QCOMPARE(ShownRows(tree),
        (QStringList{"Client 9", "Client 9/Deutsch", "Client 9/Deutsch/German texts v1", "Client 9/Forms v1",
            "Client 9/Layout tools v1"}));
    tree.Search({}, false, false, true, QString(), m_installed);
    QCOMPARE(ShownRows(tree).size(), 8);
    QVERIFY(tree.TreeWidget()->isVisibleTo(&tree));
}

void tst_PackTree::stateSurvivesClearAndRefill()
{
    PackTree tree(false, true);
    QAbstractItemModelTester tester(tree.TreeWidget()->model());
    const QVector<PackInfo> packs = {languagePack(QStringLiteral("deDE"), 2),
        configurator(QStringLiteral("Layout tools")), languagePack(QStringLiteral("enUS"), 1)};
    fill(tree, packs);
    QTreeWidget* widget = tree.TreeWidget();
    QTreeWidgetItem* client = widget->topLevelItem(0);
    client->child(0)->setExpanded(false);        // Deutsch
    widget->topLevelItem(1)->setExpanded(false); // Designer 3
    QTreeWidgetItem* english = client->child(1)->child(0);
    english->setSelected(true);
    client->child(2)->setSelected(true); // Layout tools under Client 9
    QStandardItemModel saved;
    tree.SaveState(saved);
    QCOMPARE(saved.rowCount(), 2);

    tree.Clear();
    QVERIFY(PackRows(tree).isEmpty());
    // Refilled in another order, and English in another version: its selection is not taken over.
    fill(tree, {packs.at(1), languagePack(QStringLiteral("enUS"), 2), packs.at(0)});
    tree.RestoreState(saved);
    client = widget->topLevelItem(0);
    QCOMPARE(client->child(0)->text(0), QStringLiteral("Deutsch"));
    QVERIFY(!client->child(0)->isExpanded());
    QVERIFY(client->child(1)->isExpanded());
    QVERIFY(!widget->topLevelItem(1)->isExpanded());
    QStringList selected;
    for (const QTreeWidgetItem* row : widget->selectedItems())
        selected.append(row->parent()->text(0) + QLatin1Char('/') + row->text(0));
    QCOMPARE(selected, QStringList{"Client 9/Layout tools"});
}

void tst_PackTree::requiredBoxCannotChange()
{
    PackTree tree(true, false);
    tree.BeginUpdate(m_applications);
    tree.AddPack(languagePack(QStringLiteral("deDE"), 1), {QStringLiteral("/packs/de.zelpack")}, 3, QString(),
        m_applications, m_installed, true, true);
    tree.AddPack(languagePack(QStringLiteral("deDE"), 2), {QStringLiteral("/packs/de2.zelpack")}, 3, QString(),
        m_applications, m_installed, false, false);
    tree.EndUpdate();
    QTreeWidgetItem* required = PackRows(tree).first();
    QVERIFY(required->isDisabled());
    required->setCheckState(0, Qt::Unchecked);
    QCOMPARE(required->checkState(0), Qt::Checked);
    // Nor through its language's box.
    QTreeWidgetItem* language = required->parent();
    language->setCheckState(0, Qt::Unchecked);
    QCOMPARE(required->checkState(0), Qt::Checked);
    language->setCheckState(0, Qt::Checked);
    QVector<QStringList> paths;
    QCOMPARE(tree.CheckedPacks(&paths).size(), 2);
    QCOMPARE(paths, (QVector<QStringList>{{"/packs/de.zelpack"}, {"/packs/de2.zelpack"}}));
}

void tst_PackTree::cards_data()
{
    QTest::addColumn<QString>("iconUri");
    QTest::addColumn<QString>("iconFile");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<bool>("generic");
    QTest::newRow("no icon: the pack picture") << ""
                                               << "" << 0 << QSize(32, 32) << true;
    QTest::newRow("icon not here yet: the pack picture in its place") << "http://web/icon.png"
                                                                      << "" << 0 << QSize(32, 32) << true;
    QTest::newRow("icon of its own size") << ""
                                          << "icon.png" << 48 << QSize(48, 48) << false;
}

void tst_PackTree::cards()
{
    QFETCH(QString, iconUri);
    QFETCH(QString, iconFile);
    QFETCH(int, width);
    QFETCH(QSize, iconSize);
    QFETCH(bool, generic);
    PackInfo info = configurator(QStringLiteral("Layout <b>tools</b>"));
    info.iconUri = iconUri;
    info.iconInstalledFile = iconFile;
    info.iconWidth = width;
    info.iconHeight = width;
    info.description = QStringLiteral("Sheets & <i>forms</i>");
    info.compatibility = QStringLiteral("Client 9 and later");
    info.localizedNames.insert(QStringLiteral("deDE"), QStringLiteral("Layout-Werkzeuge"));
    Korvane::SetDefaultLanguage(QStringLiteral("deDE"));
    QString iconPath;
    if (!iconFile.isEmpty()) {
        iconPath = m_sandbox->path(iconFile);
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(iconPath, "PNG"));
    }

    PackTree tree(false, false);
    tree.BeginUpdate(m_applications);
    tree.AddPack(info, {}, Korvane::PackStatusUpdate, iconPath, m_applications, m_installed, false, false);
    tree.EndUpdate();
    QWidget* card = tree.TreeWidget()->itemWidget(PackRows(tree).first(), 0);
    QVERIFY(card);
    QStringList texts;
    const QLabel* picture = nullptr;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            texts.append(label->text());
        } else if (!picture && label->pixmap().width() > 20) {
            picture = label;
        }
    }
    QVERIFY(picture);
    const QSize pictureSize = picture->pixmap().size();
    QCOMPARE(texts,
        (QStringList{"Layout-Werkzeuge (version 1)", "Sheets & <i>forms</i>", "Compatibility: Client 9 and later"}));
    QCOMPARE(card->toolTip(), QStringLiteral("Older version 1 currently installed."));
    const QPixmap genericPicture(QStringLiteral(":/Images/img_zelpack.png"));
    QCOMPARE(pictureSize, generic ? genericPicture.size() : iconSize);
    QCOMPARE(picture->pixmap().toImage() == genericPicture.toImage().convertToFormat(picture->pixmap().toImage().format()), generic);
    // A pack with an icon of its own keeps its place while the icon is not there.
    if (!iconUri.isEmpty())
        QCOMPARE(picture->size(), iconSize);
}

void tst_PackTree::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("showingInstalled");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << false << ":/Images/img_Green.png"
                       << "Same version 4 already installed.";
    QTest::newRow("1") << 1 << false << ":/Images/img_Orange.png"
                       << "Older version 4 currently installed.";
    QTest::newRow("2") << 2 << false << ":/Images/img_Green.png"
                       << "Newer version 4 already installed.";
    QTest::newRow("3") << 3 << false << ":/Images/img_Grey.png"
                       << "No version of this pack is currently installed.";
    QTest::newRow("3, installed shown") << 3 << true << ":/Images/img_Grey.png"
                                        << "No version of this pack was found online.";
}

void tst_PackTree::statusTexts()
{
    QFETCH(int, status);
    QFETCH(bool, showingInstalled);
    QFETCH(QString, picture);
    QFETCH(QString, text);
    QCOMPARE(Korvane::PackStatusPicture(status), picture);
    QVERIFY(!QPixmap(picture).isNull());
    QCOMPARE(Korvane::PackStatusText(status, showingInstalled, 4), text);
}

void tst_PackTree::updateIconReplacesTheCard()
{
    PackInfo info = configurator(QStringLiteral("Layout tools"));
    info.iconUri = QStringLiteral("http://web/icon.png");
    PackTree tree(false, true);
    fill(tree, {info, configurator(QStringLiteral("Other"))});
    tree.resize(500, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QString icon = m_sandbox->path(QStringLiteral("icon.png"));
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(icon, "PNG"));
    QList<QPointer<QWidget>> before;
    for (QTreeWidgetItem* row : PackRows(tree))
        before.append(tree.TreeWidget()->itemWidget(row, 0));
    tree.UpdateIcon(QStringLiteral("http://web/icon.png"), icon);
    // Qt deletes a replaced card on a later turn of the event loop: until then it must not show
    // under its successor, as two cards at one place.
    QCOMPARE(GuiTest::layoutProblems(&tree).filter(QStringLiteral("overlaps")), QStringList{});
    int replaced = 0;
    const QList<QTreeWidgetItem*> rows = PackRows(tree);
    for (int i = 0; i < rows.size(); ++i) {
        QWidget* card = tree.TreeWidget()->itemWidget(rows.at(i), 0);
        if (card == before.at(i))
            continue;
        ++replaced;
        bool hasIcon = false;
        for (const QLabel* label : card->findChildren<QLabel*>())
            hasIcon = hasIcon || label->pixmap().size() == QSize(32, 32);
        QVERIFY(hasIcon);
    }
    QCOMPARE(replaced, 2); // the pack shows under both applications
}

void tst_PackTree::selectedCardTakesTheHighlight()
{
    PackTree tree(false, false);
    fill(tree, {configurator(QStringLiteral("Layout tools")), configurator(QStringLiteral("Other tools"))});
    tree.resize(400, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy changed(&tree, &PackTree::itemSelectionChanged);
    QTreeWidgetItem* row = PackRows(tree).first();
    auto* card = qobject_cast<Korvane::GSelectableTreeWidget*>(tree.TreeWidget()->itemWidget(row, 0));
    QVERIFY(card);
    row->setSelected(true);
    QCOMPARE(changed.size(), 1);
    card->grab(); // paints
    const QPalette palette = tree.TreeWidget()->palette();
    const QPalette::ColorGroup group = card->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    QCOMPARE(card->palette().color(QPalette::Active, QPalette::Base), palette.color(group, QPalette::Highlight));
    QCOMPARE(card->palette().color(QPalette::Active, QPalette::Text), palette.color(group, QPalette::HighlightedText));
    row->setSelected(false);
    card->grab();
    QCOMPARE(card->palette().color(QPalette::Active, QPalette::Base),
        QApplication::palette(card).color(QPalette::Active, QPalette::Base));
    tree.Clear();
    QCOMPARE(changed.size(), 2);
}

void tst_PackTree::contextMenuAtGlobalPosition()
{
    PackTree tree(false, true);
    tree.move(30, 40);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy asked(&tree, &PackTree::ShowContextMenuAtGlobal);
    emit tree.TreeWidget()->customContextMenuRequested(QPoint(5, 6));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toPoint(), tree.TreeWidget()->viewport()->mapToGlobal(QPoint(5, 6)));
}

QTEST_MAIN(tst_PackTree)
#include "tst_PackTree.moc"
