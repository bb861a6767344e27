// Screenshots under Xvfb: the "Filters" dock in the jobs view and in the messages view, with
// custom filters and two servers (one connected, one not), the custom filter editor with a nested
// group, the removal dialog with nothing chosen yet, and a new filter's editor in the demo's French.
#include "FilterTestSupport.h"

#include "Client/FiltersPane/CustomFilterDialog.h"
#include "Client/FiltersPane/CustomFilterDialogTool.h"
#include "Client/FiltersPane/CustomFilterFile.h"
#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/FiltersPane/RemoveCustomFilterDialog.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QDateTimeEdit>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace Client09;
using namespace FilterTest;

namespace {

// Returns the first item in tree order whose first column is exactly `text`, or null. The callers
// hand the result straight to setCurrentItem, so the names they pass must match the pane's English
// texts.
QTreeWidgetItem* itemNamed(FilterPane& pane, const QString& text)
{
    for (QTreeWidgetItemIterator it(&pane); *it; ++it) {
        if ((*it)->text(0) == text)
            return *it;
    }
    return nullptr;
}

} // namespace

// The tests share one settings bench, two filter files and a fake engine with two servers. They
// run in the order of declaration, and the files change on the way: the nested group test rewrites
// filter 1, and the refused date test turns filter 2 into "Recent". The dock is pictured first,
// with the files as initTestCase wrote them. French is installed only inside the last test, so the
// others look items up by their English names.
class tst_FilterScreenshots : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Bench> m_bench;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void filtersDockInBothViews();
    void editorWithANestedGroup();
    void editorWithARefusedDate();
    void removalWithNothingChosen();
    void newFilterInFrench();
};

void tst_FilterScreenshots::initTestCase()
{
    // Set before any widget is made, so that the pictures do not depend on the fonts of the
    // machine.
    GuiTest::useFixedFont();
    m_bench = std::make_unique<Bench>();
    Bench::clear();
    // An empty group is enough here: the dock shows a filter's name, and the editor tests write
    // rules of their own.
    writeFilterFile(filterId(1), filterXml(QStringLiteral("Big alerts"), "<Lop op=\"or\"/>\n"));
    writeFilterFile(filterId(2), filterXml(QStringLiteral("Reports this week"), "<Lop op=\"or\"/>\n"));
    setFilterIds(filterId(1) + QLatin1Char(':') + filterId(2));

    auto* engine = new ClientLib09::FakeServerProxy;
    // Installed before the first pane is created. From here on the engine is reached through
    // ServerProxy, and destroyInstance ends it in cleanupTestCase.
    ClientLib09::ServerProxy::install(engine);
    engine->addServer(QStringLiteral("Prepress"));
    ClientLib09::FakeConnection& down = engine->addServer(QStringLiteral("Archive"));
    // Only "Archive" is changed; "Prepress" stays as addServer made it, which gives the dock one
    // server of each kind.
    down.setConnected(false);
    down.setStatusText(QStringLiteral("Server not found"));
}

void tst_FilterScreenshots::cleanupTestCase()
{
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_FilterScreenshots::filtersDockInBothViews()
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Jobs"), &window));
    // The window on the stack owns the dock, and the dock owns the pane, so neither needs a
    // delete.
    auto* dock = new QDockWidget(QStringLiteral("Filters"), &window);
    auto* pane = new FilterPane(dock);
    dock->setWidget(pane);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(520, 460);
    pane->refreshServerFilters();

    // The view is changed before the item is chosen, because the pane keeps a choice for each
    // view.
    pane->changeView(JobsView);
    pane->setCurrentItem(itemNamed(*pane, QStringLiteral("Alert Jobs")));
    GUITEST_SCREENSHOT(&window, "filters-jobs-view");

    pane->changeView(MessagesView);
    pane->setCurrentItem(itemNamed(*pane, QStringLiteral("Warning")));
    GUITEST_SCREENSHOT(&window, "filters-messages-view");
}

void tst_FilterScreenshots::editorWithANestedGroup()
{
    // A job matches if its status is Alert, or if it is both large and recent, or if its name
    // contains "report". A small old job named "report.pdf" matches by the last rule alone. The
    // Units and Date values hold a number and its unit, parted by a semicolon.
    const QByteArray rules = "<Lop op=\"or\">\n"
                             "<Exp attr=\"Status\" op=\"is\" val=\"Alert\" vtype=\"Choice\"/>\n"
                             "<Lop op=\"and\">\n"
                             "<Exp attr=\"Size\" op=\"is greater than\" val=\"1048576;MB\" vtype=\"Units\"/>\n"
                             "<Exp attr=\"Modified\" op=\"is in the last\" val=\"3;weeks\" vtype=\"Date\"/>\n"
                             "</Lop>\n"
                             "<Exp attr=\"Job Name\" op=\"contains\" val=\"report\" vtype=\"String\"/>\n"
                             "</Lop>\n";
    const QString path = writeFilterFile(filterId(1), filterXml(QStringLiteral("Big alerts"), rules));
    CustomFilterDialogTool store(QStringLiteral("FilterPane/CustomFilterIds"));
    // The store is declared before the dialog that points to it, so it outlives the dialog. The
    // loaded filter and its id open the editor on an existing filter.
    CustomFilterDialog dialog(nullptr, &store, loadCustomFilterFile(path), filterId(1));
    GUITEST_SCREENSHOT(&dialog, "custom-filter-editor");
}

// A rule's date in a year the filter file cannot hold: red, OK off with the reason beside it.
void tst_FilterScreenshots::editorWithARefusedDate()
{
    // The value's year has two digits, so 2200 and 2000 would both be written as 00.
    const QByteArray rules = "<Lop op=\"and\">\n"
                             "<Exp attr=\"Modified\" op=\"is after\" val=\"05/03/24 3:7 PM\" vtype=\"Date\"/>\n"
                             "</Lop>\n";
    const QString path = writeFilterFile(filterId(2), filterXml(QStringLiteral("Recent"), rules));
    CustomFilterDialogTool store(QStringLiteral("FilterPane/CustomFilterIds"));
    CustomFilterDialog dialog(nullptr, &store, loadCustomFilterFile(path), filterId(2));
    // The dialog must be on show before the search below, since isVisible is false for every field
    // of a hidden window.
    dialog.show();
    QDateTimeEdit* date = nullptr;
    for (QDateTimeEdit* each : dialog.findChildren<QDateTimeEdit*>()) {
        // Date fields that are not on show are passed over, and the last visible one is kept. The
        // filter has a single rule, so that is the rule's own date.
        if (each->isVisible())
            date = each;
    }
    QVERIFY(date);
    date->setDate(QDate(2200, 3, 5));
    // A date field keeps to its own range of dates. This makes sure that it really took 2200, so
    // that the picture shows the dialog refusing the date and not the field correcting it.
    QCOMPARE(date->date().year(), 2200);
    GUITEST_SCREENSHOT(&dialog, "custom-filter-refused-date");
}

void tst_FilterScreenshots::removalWithNothingChosen()
{
    CustomFilterDialogTool store(QStringLiteral("FilterPane/CustomFilterIds"));
    // No row is selected between opening the dialog and the picture, which is the state wanted
    // here.
    RemoveCustomFilterDialog dialog(nullptr, &store);
    GUITEST_SCREENSHOT(&dialog, "remove-custom-filter");
}

// "New Custom Filter" of the pane's menu in French: the name field shows the whole default name
// ("Travaux du filtre personnalisé"), not its end in a narrow field.
void tst_FilterScreenshots::newFilterInFrench()
{
    // Declared before the pane, so the pane's texts are made in French and the language outlives
    // it.
    const GuiTest::PackLanguage french(QStringLiteral(TORVEX_TRANSLATION_SOURCES), QStringLiteral("frFR"));
    QVERIFY(french.isInstalled());
    FilterPane pane(nullptr);
    pane.resize(260, 600);
    pane.show();
    pane.changeView(JobsView);
    // Filled while the dialog is open and compared after it has closed, because the dialog does
    // not exist any more once the call that opens it returns.
    QString title;
    QString name;
    QStringList cut;
    GuiTest::ModalDialogDriver driver;
    // Registered before the dialog is opened: showNewCustomFilterDialog returns only when the
    // modal dialog is closed, so nothing after that call could reach it.
    driver.onNextModal([&](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        auto* dialog = qobject_cast<CustomFilterDialog*>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        name = dialog->nameField()->text();
        cut = GuiTest::cutFieldTexts(dialog);
        GUITEST_SCREENSHOT(dialog, "custom-filter-new-french");
        // Cancels the dialog, which lets the call that opened it return without a new filter being
        // accepted.
        dialog->reject();
    });
    pane.showNewCustomFilterDialog();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(title, QStringLiteral("Nouveau filtre personnalisé"));
    QCOMPARE(name, QStringLiteral("Travaux du filtre personnalisé"));
    // On failure the message lists the texts that did not fit their fields, one to a line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_FilterScreenshots)
#include "tst_FilterScreenshots.moc"
