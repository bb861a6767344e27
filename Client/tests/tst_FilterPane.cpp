// The filters pane over the fake engine, offscreen: its items, the choice remembered per view, the
// groups' open state, the context menu, new, edit, duplicate and remove of custom filters, the
// fallback when a chosen filter goes, unreadable filters named at start and the font height.
#include "FilterEditorSupport.h"
#include "FilterTestSupport.h"

#include "Client/FiltersPane/CustomFilterDialog.h"
#include "Client/FiltersPane/CustomFilterDialogTool.h"
#include "Client/FiltersPane/CustomFilterRules.h"
#include "Client/FiltersPane/CustomFilterValueWidget.h"
#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/FiltersPane/RemoveCustomFilterDialog.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

using namespace Client09;
using namespace FilterTest;
using GuiTest::ModalDialogDriver;

namespace {

// In milliseconds. Each test's ModalDialogDriver gets it, and it is also the longest that the
// start-up test polls for its message box.
constexpr int kFilterWaitMs = 5000;

// The first item of the type that is not a server item.
BaseFilterItem* fixedItem(const FilterPane& pane, int type)
{
    // The iterator takes a non-const tree, hence the cast. The loop only reads, so the pane stays
    // unchanged.
    for (QTreeWidgetItemIterator it(const_cast<FilterPane*>(&pane)); *it; ++it) {
        auto* item = dynamic_cast<BaseFilterItem*>(*it);
        // Server items are told apart by class because their filterType() is a connection id,
        // which can equal the number of a fixed filter. Groups and custom filters do match, so
        // CustomFilter finds the first custom filter in tree order.
        if (item && !dynamic_cast<ServerFilterItem*>(item) && item->filterType() == type)
            return item;
    }
    return nullptr;
}

// Looks a custom filter up by its shown name. Two of the same name would give the first in tree
// order, and nullptr means that none has it, which the tests use to show that a filter is gone.
CustomFilterItem* customItem(const FilterPane& pane, const QString& name)
{
    for (QTreeWidgetItemIterator it(const_cast<FilterPane*>(&pane)); *it; ++it) {
        auto* item = dynamic_cast<CustomFilterItem*>(*it);
        if (item && item->text(0) == name)
            return item;
    }
    return nullptr;
}

// Takes the direct children in order, hidden ones included, so the expected lists do not depend on
// which view is shown.
QStringList childTexts(const QTreeWidgetItem* group)
{
    QStringList texts;
    for (int i = 0; i < group->childCount(); ++i)
        texts.append(group->child(i)->text(0));
    return texts;
}

// What the context menu at the item offered: the texts of its enabled actions, or "no menu".
QStringList contextMenuAt(FilterPane& pane, QTreeWidgetItem* item)
{
    // This text is what the caller gets when no popup is open at the time the timer fires.
    QStringList offered{QStringLiteral("no menu")};
    // Queued before the menu is asked for: a menu run with its own event loop would hold up the
    // emit below until it is closed. The timer then fires inside that loop, reads the actions and
    // closes the menu.
    QTimer::singleShot(0, &pane, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        offered.clear();
        for (const QAction* action : menu->actions())
            offered.append(action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
        menu->close();
    });
    // The item is brought into view first, so that the centre of its rectangle is a point in the
    // visible part of the tree.
    pane.scrollToItem(item);
    emit pane.customContextMenuRequested(pane.visualItemRect(item).center());
    // Where no menu opened, the timer is still pending. It has to fire here, because its lambda
    // writes to the local list by reference and must not run after this function has returned.
    QCoreApplication::processEvents();
    return offered;
}

// Only the name is set. That is enough for the rules these tests write, which look at nothing but
// Job Name.
JobInfo09 jobNamed(const QString& name)
{
    JobInfo09 job;
    job.name = name;
    return job;
}

// Fills the editor: the name, and the first rule of the top group as "Job Name contains <text>".
ModalDialogDriver::Action writeFilter(const QString& name, const QString& contains)
{
    // The strings are captured by value, since the action runs later, when the dialog opens, and
    // the caller's temporaries are gone by then.
    return [name, contains](QWidget* modal) {
        auto* dialog = qobject_cast<CustomFilterDialog*>(modal);
        // A failing check returns from this lambda only. The failure is recorded, and the test
        // that opened the dialog goes on after it.
        QVERIFY(dialog);
        dialog->nameField()->setText(name);
        // The inner call takes the top group at index 0 below the root row. Within that group the
        // first rule is at index 1, not 0.
        CustomFilterRow* rule = childRow(childRow(dialog->rootRow(), 0), 1);
        choose(rule, QStringLiteral("Job Name"), QStringLiteral("contains"));
        // The value widget is fetched after the field and operator are chosen, so a widget
        // replaced by that choice cannot leave an old pointer in use here.
        rule->valueWidget()->textField()->setText(contains);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
}

} // namespace

// One Bench serves the whole run, while each test gets its own fake engine and dialog driver from
// init(). Tests prepare filter files, settings and servers first and then call startPane(),
// because the pane is expected to show at once what it finds there.
class tst_FilterPane : public QObject
{
    Q_OBJECT

private:
    // Kept out of init() so that a test can write its filters before the pane exists. A second
    // call within a test stands for a restart of the client.
    void startPane();

    // Members are destroyed in reverse order: the pane first, then the driver, then the bench.
    // cleanup() keeps the same order for the first two.
    std::unique_ptr<Bench> m_bench;
    std::unique_ptr<ModalDialogDriver> m_driver;
    std::unique_ptr<FilterPane> m_pane;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheFixedFilters();
    void choiceIsRememberedPerView();
    void groupsKeepTheirOpenStatePerView();
    void contextMenuOffersTheCustomFilterActions_data();
    void contextMenuOffersTheCustomFilterActions();
    void customFiltersAreCreatedEditedDuplicatedAndRemoved();
    void removeStaysOffUntilAFilterIsChosen_data();
    void removeStaysOffUntilAFilterIsChosen();
    void removedChoiceFallsBackToAllJobs();
    void serverItemNumberedLikeAFixedFilterIsToldApart();
    void duplicatingAnUnreadableFilterReportsTheError();
    void editingAnUnreadableFilterSavesANewOne();
    void unreadableFiltersAreNamedOnceAtStart();
    void fontHeightIsReported();
    void namesReadWholeOrEndWithEllipsis_data();
    void namesReadWholeOrEndWithEllipsis();
};

void tst_FilterPane::initTestCase()
{
    // The font is set before any widget is made. fontHeightIsReported() swaps in a larger one for
    // a while and calls this again to return to it.
    GuiTest::useFixedFont();
    m_bench = std::make_unique<Bench>();
}

void tst_FilterPane::init()
{
    // Several tests count files or compare whole lists of ids, so nothing written by the test
    // before may remain.
    Bench::clear();
    // Has to be in place before a pane is made, and before a test casts ServerProxy::instance() to
    // the fake to add servers. It is taken down by destroyInstance() in cleanup().
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
    m_driver = std::make_unique<ModalDialogDriver>(kFilterWaitMs);
}

void tst_FilterPane::cleanup()
{
    GUITEST_VERIFY_DRIVER(*m_driver);
    // The pane goes first, while the driver and the engine it works with still exist.
    m_pane.reset();
    m_driver.reset();
    ClientLib09::ServerProxy::destroyInstance();
}

void tst_FilterPane::startPane()
{
    // On a second call the new pane is built before the assignment deletes the old one. Item
    // pointers taken from the old pane are invalid from then on.
    m_pane = std::make_unique<FilterPane>(nullptr);
    m_pane->resize(260, 600);
    m_pane->show();
}

void tst_FilterPane::startsWithTheFixedFilters()
{
    // Both the files and the id setting are written with 2 before 1, yet Filter 1 is expected
    // first below: the pane orders custom filters by id, not by their place in the setting.
    for (int number : {2, 1})
        writeFilterFile(filterId(number), filterXml(QStringLiteral("Filter %1").arg(number), "<Lop op=\"or\"/>\n"));
    setFilterIds(filterId(2) + QLatin1Char(':') + filterId(1));
    startPane();

    QCOMPARE(m_pane->topLevelItemCount(), 2);
    const QTreeWidgetItem* messageTypes = m_pane->topLevelItem(0);
    const QTreeWidgetItem* jobs = m_pane->topLevelItem(1);
    QCOMPARE(childTexts(messageTypes),
             (QStringList{"All types", "Info", "Warning", "Error", "Info & Warning", "Warning & Error"}));
    QCOMPARE(childTexts(jobs), (QStringList{"All Jobs", "All Messages", "My Jobs", "Alert Jobs", "Active Jobs",
                                            "Finished Jobs", "Filter 1", "Filter 2", "Listed Jobs"}));
    QCOMPARE(jobs->text(0), QStringLiteral("Jobs"));
    // Before the first changeView() the pane is in a state of its own: message types are hidden as
    // in the jobs view, but All Messages and Listed Jobs are shown, which the jobs view hides.
    QVERIFY(messageTypes->isHidden());
    QVERIFY(!fixedItem(*m_pane, AllMessagesFilter)->isHidden());
    QVERIFY(!fixedItem(*m_pane, ListedJobsFilter)->isHidden());
    QVERIFY(fixedItem(*m_pane, AllJobsFilter)->isSelected());
    QCOMPARE(m_pane->currentFilterType(JobsView), int(AllJobsFilter));
    QCOMPARE(m_pane->currentFilterType(MessagesView), int(AllTypesFilter));
    // Zero means that the view has no server chosen.
    QCOMPARE(m_pane->currentServerFilter(JobsView), 0ul);

    m_pane->changeView(JobsView);
    QVERIFY(messageTypes->isHidden());
    QVERIFY(fixedItem(*m_pane, AllMessagesFilter)->isHidden());
    QVERIFY(fixedItem(*m_pane, ListedJobsFilter)->isHidden());
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AllJobsFilter));

    m_pane->changeView(MessagesView);
    QVERIFY(!messageTypes->isHidden());
    QVERIFY(!fixedItem(*m_pane, ListedJobsFilter)->isHidden());
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AllTypesFilter));
}

void tst_FilterPane::choiceIsRememberedPerView()
{
    startPane();
    QSignalSpy filterChanges(Messanger::instance(), &Messanger::updateFilter);
    // This first change goes through the Messanger signal, which shows that the pane is connected
    // to it. The later ones call the slot directly.
    emit Messanger::instance()->changeView(JobsView);
    m_pane->setCurrentItem(fixedItem(*m_pane, AlertJobsFilter));
    QCOMPARE(m_pane->currentFilterType(JobsView), int(AlertJobsFilter));

    m_pane->changeView(MessagesView);
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AllTypesFilter));
    QCOMPARE(m_pane->currentFilterType(MessagesView), int(AllTypesFilter));
    // The choice of the view not shown can still be asked for, and showing the messages view has
    // not changed it.
    QCOMPARE(m_pane->currentFilterType(JobsView), int(AlertJobsFilter));
    m_pane->setCurrentItem(fixedItem(*m_pane, WarningMessagesFilter));

    m_pane->changeView(JobsView);
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AlertJobsFilter));
    QVERIFY(fixedItem(*m_pane, AlertJobsFilter)->isSelected());
    QCOMPARE(m_pane->currentFilterType(MessagesView), int(WarningMessagesFilter));
    // Five steps ran since the spy was set: three view changes and two choices. The check asks for
    // a lower bound and leaves the exact number open.
    QVERIFY(filterChanges.count() >= 4);
}

void tst_FilterPane::groupsKeepTheirOpenStatePerView()
{
    // With a server in the engine the Servers group has an item of its own below All Servers once
    // refreshServerFilters() has read the connections.
    static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance())->addServer(QStringLiteral("First"));
    startPane();
    m_pane->refreshServerFilters();
    QTreeWidgetItem* jobs = fixedItem(*m_pane, JobsGroupFilter);
    QTreeWidgetItem* servers = fixedItem(*m_pane, ServersGroupFilter);
    QCOMPARE(m_pane->topLevelItem(2), servers);
    m_pane->changeView(JobsView);
    // A single click opens and closes a group.
    m_pane->click(m_pane->indexFromItem(servers));
    QVERIFY(!servers->isExpanded());

    m_pane->changeView(MessagesView);
    // The group was closed in the jobs view only, so the messages view still has it open.
    QVERIFY(servers->isExpanded());
    // The key is the view number, a colon and the group number: 0:7 is the Servers group in the
    // jobs view, and 1:0 further down is the Jobs group in the messages view.
    QCOMPARE(QSettings().value(QStringLiteral("Workspace/Filters/GroupExpandFlags/0:7")).toBool(), false);
    jobs->setExpanded(false);

    m_pane->changeView(JobsView);
    QVERIFY(!servers->isExpanded());
    QVERIFY(jobs->isExpanded());
    m_pane->changeView(MessagesView);
    QVERIFY(!jobs->isExpanded());
    QCOMPARE(QSettings().value(QStringLiteral("Workspace/Filters/GroupExpandFlags/1:0")).toBool(), false);
}

void tst_FilterPane::contextMenuOffersTheCustomFilterActions_data()
{
    QTest::addColumn<int>("view"); // 2: before the first view
    // A filter type to look up with fixedItem(), or -1 for the server item, which that function
    // skips.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("offered");

    // Away from a custom filter the menu still opens in these places, but only New can be used,
    // since the other three need a filter to act on.
    const QStringList onlyNew = {"New Custom Filter", "Edit Custom Filter (disabled)",
                                 "Duplicate Custom Filter (disabled)", "Remove Custom Filter (disabled)"};
    const QStringList all = {"New Custom Filter", "Edit Custom Filter", "Duplicate Custom Filter",
                             "Remove Custom Filter"};
    const QStringList none = {"no menu"};
    QTest::newRow("Jobs group") << 0 << int(JobsGroupFilter) << onlyNew;
    QTest::newRow("All Jobs") << 0 << int(AllJobsFilter) << onlyNew;
    QTest::newRow("Finished Jobs in the messages view") << 1 << int(FinishedJobsFilter) << onlyNew;
    QTest::newRow("custom filter") << 0 << int(CustomFilter) << all;
    // The same item that offers all four actions in the jobs view offers no menu until a view has
    // been set.
    QTest::newRow("before any view") << 2 << int(CustomFilter) << none;
    QTest::newRow("Listed Jobs") << 1 << int(ListedJobsFilter) << none;
    QTest::newRow("Message Type group") << 1 << int(MessageTypeGroupFilter) << none;
    QTest::newRow("Info") << 1 << int(InfoMessagesFilter) << none;
    QTest::newRow("Servers group") << 0 << int(ServersGroupFilter) << none;
    QTest::newRow("All Servers") << 0 << int(AllServersFilter) << none;
    QTest::newRow("server item") << 0 << -1 << none;
}

void tst_FilterPane::contextMenuOffersTheCustomFilterActions()
{
    QFETCH(int, view);
    QFETCH(int, type);
    QFETCH(QStringList, offered);
    writeFilterFile(filterId(1), filterXml(QStringLiteral("Rush"), "<Lop op=\"or\"/>\n"));
    setFilterIds(filterId(1));
    auto* engine = static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance());
    engine->addServer(QStringLiteral("First"));
    startPane();
    m_pane->refreshServerFilters();
    if (view != 2)
        m_pane->changeView(ViewType(view));

    // Child 0 of the Servers group is All Servers, so child 1 is the server added above.
    QTreeWidgetItem* item = type >= 0 ? static_cast<QTreeWidgetItem*>(fixedItem(*m_pane, type))
                                      : fixedItem(*m_pane, ServersGroupFilter)->child(1);
    QVERIFY(item);
    QCOMPARE(contextMenuAt(*m_pane, item), offered);
}

void tst_FilterPane::customFiltersAreCreatedEditedDuplicatedAndRemoved()
{
    startPane();
    m_pane->changeView(JobsView);
    QTreeWidgetItem* jobs = fixedItem(*m_pane, JobsGroupFilter);

    // The action is handed over before the call that opens the dialog, because the lines after
    // that call already read the result.
    m_driver->onNextModal(writeFilter(QStringLiteral("Rush"), QStringLiteral("report")));
    m_pane->showNewCustomFilterDialog();
    CustomFilterItem* rush = customItem(*m_pane, QStringLiteral("Rush"));
    QVERIFY(rush);
    // A filter made while the pane is open goes to the very end of the group, behind Listed Jobs.
    // Only a new pane puts it in id order.
    QCOMPARE(jobs->child(jobs->childCount() - 1), rush);
    QCOMPARE(filterIdsSetting(), rush->filterId());
    QVERIFY(rush->rules()->acceptsJob(jobNamed(QStringLiteral("report.pdf"))));

    m_pane->setCurrentItem(rush);
    QCOMPARE(m_pane->currentCustomFilterId(), rush->filterId());
    // Compares pointers: the pane hands out the rules object of the item itself. The messages view
    // has no custom filter chosen and so gives null.
    QCOMPARE(m_pane->currentCustomFilter(JobsView), rush->rules());
    QCOMPARE(m_pane->currentCustomFilter(MessagesView), nullptr);
    // Set up after the filter was chosen, so it counts only what the edit causes. The same item
    // stays current, yet one selection change is expected, which tells listeners that the rules
    // behind it are new.
    QSignalSpy selectionChanges(m_pane.get(), &QTreeWidget::itemSelectionChanged);
    m_driver->onNextModal(writeFilter(QStringLiteral("Rush hour"), QStringLiteral("invoice")));
    m_pane->showEditCustomFilterDialog();
    QCOMPARE(rush->text(0), QStringLiteral("Rush hour"));
    QCOMPARE(selectionChanges.count(), 1);
    QVERIFY(!m_pane->currentCustomFilter(JobsView)->acceptsJob(jobNamed(QStringLiteral("report.pdf"))));
    QVERIFY(m_pane->currentCustomFilter(JobsView)->acceptsJob(jobNamed(QStringLiteral("invoice.pdf"))));

    // Called by name through the meta-object. invokeMethod() returns false when no such slot is
    // found, so the check also covers the name. It works on the current item, here the edited
    // filter.
    QVERIFY(QMetaObject::invokeMethod(m_pane.get(), "DuplicateCustomFilter"));
    CustomFilterItem* copy = customItem(*m_pane, QStringLiteral("Rush hour [Copy]"));
    QVERIFY(copy);
    QVERIFY(copy->rules()->acceptsJob(jobNamed(QStringLiteral("invoice.pdf"))));
    QVERIFY(QFileInfo::exists(CustomFilterDialogTool::filterFilePath(copy->filterId())));

    // The id is copied now, because the item it belongs to is gone after the removal and the file
    // path still has to be checked.
    const QString copyId = copy->filterId();
    m_pane->setCurrentItem(copy);
    QVERIFY(QMetaObject::invokeMethod(m_pane.get(), "RemoveCustomFilter"));
    QVERIFY(!customItem(*m_pane, QStringLiteral("Rush hour [Copy]")));
    QVERIFY(!QFileInfo::exists(CustomFilterDialogTool::filterFilePath(copyId)));

    // A restart shows the filters in id order before Listed Jobs.
    m_driver->onNextModal(writeFilter(QStringLiteral("Late"), QStringLiteral("late")));
    m_pane->showNewCustomFilterDialog();
    const QStringList ids = m_pane->customFilterStore()->filterIds();
    QCOMPARE(ids.size(), 2);
    startPane();
    // The former group item went with the old pane and has to be looked up again. In the new one
    // the six fixed filters are children 0 to 5, the two custom ones 6 and 7, and Listed Jobs is
    // 8.
    jobs = fixedItem(*m_pane, JobsGroupFilter);
    QCOMPARE(static_cast<CustomFilterItem*>(jobs->child(6))->filterId(), ids.at(0));
    QCOMPARE(static_cast<CustomFilterItem*>(jobs->child(7))->filterId(), ids.at(1));
    QCOMPARE(jobs->child(8)->text(0), QStringLiteral("Listed Jobs"));

    m_driver->onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<RemoveCustomFilterDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->filterList()->count(), 2);
        dialog->filterList()->item(0)->setSelected(true);
        ModalDialogDriver::clickButtonText(QStringLiteral("Remove"))(modal);
    });
    m_pane->showRemoveCustomFilterDialog();
    QCOMPARE(m_pane->customFilterStore()->filterIds(), QStringList{ids.at(1)});
    // Six fixed filters, two custom ones and Listed Jobs made nine children; one removal leaves
    // eight.
    QCOMPARE(jobs->childCount(), 8);
    QVERIFY(!QFileInfo::exists(CustomFilterDialogTool::filterFilePath(ids.at(0))));
}

void tst_FilterPane::removeStaysOffUntilAFilterIsChosen_data()
{
    QTest::addColumn<int>("filters");
    QTest::addColumn<QString>("reason");
    QTest::newRow("two filters") << 2 << "Choose the filters to remove.";
    QTest::newRow("none") << 0 << "There is no custom filter to remove.";
}

// View -> Remove Custom Filter: with nothing chosen Remove is off and the note beside it says why;
// neither a click nor Return closes the dialog. Choosing a filter turns Remove on, and it removes
// that one.
void tst_FilterPane::removeStaysOffUntilAFilterIsChosen()
{
    QFETCH(int, filters);
    QFETCH(QString, reason);
    QStringList ids;
    for (int number = 1; number <= filters; ++number) {
        writeFilterFile(filterId(number), filterXml(QStringLiteral("Filter %1").arg(number), "<Lop op=\"or\"/>\n"));
        ids << filterId(number);
    }
    setFilterIds(ids.join(QLatin1Char(':')));
    startPane();

    QStringList seen;
    // Capturing by reference works here because the action runs while
    // showRemoveCustomFilterDialog() is being called, with the locals still alive.
    m_driver->onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<RemoveCustomFilterDialog*>(modal);
        QVERIFY(dialog);
        auto* remove = dialog->findChild<QPushButton*>(QStringLiteral("RemoveButton"));
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("RemoveReason"));
        QVERIFY(remove && note);
        // Puts button, note and tooltip into one text. With nothing chosen among two filters it
        // reads "off | Choose the filters to remove. | Choose the filters to remove."; a hidden
        // note counts as empty, so a choice gives "on |  | ".
        const auto state = [&] {
            const QString shown = note->isVisible() ? note->text() : QString();
            return QStringLiteral("%1 | %2 | %3").arg(remove->isEnabled() ? "on" : "off", shown, remove->toolTip());
        };
        seen << state();
        // click() does nothing on a disabled button. Return is sent to the list as well, since a
        // key press there could reach a dialog's default button.
        remove->click();
        QTest::keyClick(dialog->filterList(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        if (filters == 0) {
            ModalDialogDriver::clickButtonText(QStringLiteral("Cancel"))(modal);
            return;
        }
        QListWidget* list = dialog->filterList();
        // The second filter is clicked, not the first, so the ids left at the end show that the
        // chosen one went and not simply the first in the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        seen << state();
        remove->click();
    });
    m_pane->showRemoveCustomFilterDialog();
    // arg() replaces both places marked %1, so the reason is expected in the note and in the
    // tooltip.
    const QString off = QStringLiteral("off | %1 | %1").arg(reason);
    if (filters == 0) {
        QCOMPARE(seen, QStringList{off});
        return;
    }
    QCOMPARE(seen, (QStringList{off, QStringLiteral("on |  | ")}));
    QCOMPARE(m_pane->customFilterStore()->filterIds(), QStringList{ids.at(0)});
}

void tst_FilterPane::removedChoiceFallsBackToAllJobs()
{
    for (int number : {1, 2})
        writeFilterFile(filterId(number), filterXml(QStringLiteral("Filter %1").arg(number), "<Lop op=\"or\"/>\n"));
    setFilterIds(filterId(1) + QLatin1Char(':') + filterId(2));
    startPane();
    m_pane->changeView(JobsView);
    m_pane->setCurrentItem(customItem(*m_pane, QStringLiteral("Filter 1")));
    m_pane->changeView(MessagesView);
    m_pane->setCurrentItem(customItem(*m_pane, QStringLiteral("Filter 2")));
    QCOMPARE(m_pane->currentFilterType(JobsView), int(CustomFilter));

    // The other view's choice goes.
    m_pane->removeCustomFilters({filterId(1)});
    // The hidden view falls back at once, without being shown, and the current item of the
    // messages view is left alone.
    QCOMPARE(m_pane->currentFilterType(JobsView), int(AllJobsFilter));
    QCOMPARE(m_pane->currentItem(), customItem(*m_pane, QStringLiteral("Filter 2")));
    // The shown view's choice goes.
    m_pane->removeCustomFilters({filterId(2)});
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AllJobsFilter));
    // The messages view also falls back to All Jobs here, not to All types, which is where it
    // starts.
    QCOMPARE(m_pane->currentFilterType(MessagesView), int(AllJobsFilter));
    m_pane->changeView(JobsView);
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AllJobsFilter));
}

void tst_FilterPane::serverItemNumberedLikeAFixedFilterIsToldApart()
{
    // An engine that numbers its connections from 1 gives a server the number of Alert Jobs.
    auto* engine = static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance());
    // The next server added gets this number as its connection id, so its filterType() equals that
    // of the fixed Alert Jobs item.
    engine->setNextConnectionId(AlertJobsFilter);
    engine->addServer(QStringLiteral("Third"));
    startPane();
    m_pane->refreshServerFilters();
    QTreeWidgetItem* server = fixedItem(*m_pane, ServersGroupFilter)->child(1);
    QCOMPARE(server->text(0), QStringLiteral("Third"));
    QCOMPARE(static_cast<ServerFilterItem*>(server)->filterType(), int(AlertJobsFilter));
    m_pane->changeView(JobsView);
    m_pane->setCurrentItem(server);
    QCOMPARE(m_pane->currentServerFilter(JobsView), ulong(AlertJobsFilter));
    m_pane->changeView(MessagesView);
    m_pane->setCurrentItem(fixedItem(*m_pane, AlertJobsFilter));
    // Both views now hold the same number, but the messages view chose the fixed filter and so
    // reports no server, while the jobs view reports the connection.
    QCOMPARE(m_pane->currentServerFilter(MessagesView), 0ul);
    QCOMPARE(m_pane->currentServerFilter(JobsView), ulong(AlertJobsFilter));

    // The connection goes: so does its item, and only the view that chose it changes.
    QVERIFY(engine->removeConnection(AlertJobsFilter));
    m_pane->refreshServerFilters();
    QCOMPARE(fixedItem(*m_pane, ServersGroupFilter)->childCount(), 1);
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AlertJobsFilter));
    // A view whose server is gone falls back to All Servers, unlike one whose custom filter is
    // gone, which falls back to All Jobs. The messages view keeps Alert Jobs although the number
    // is the same.
    QCOMPARE(m_pane->currentFilterType(JobsView), int(AllServersFilter));
    m_pane->changeView(JobsView);
    QCOMPARE(m_pane->currentItem(), fixedItem(*m_pane, AllServersFilter));
}

void tst_FilterPane::duplicatingAnUnreadableFilterReportsTheError()
{
    writeFilterFile(filterId(1), filterXml(QStringLiteral("Rush"), "<Lop op=\"or\"/>\n"));
    setFilterIds(filterId(1));
    startPane();
    m_pane->changeView(JobsView);
    const int items = fixedItem(*m_pane, JobsGroupFilter)->childCount();
    // The file is damaged only after the pane has read it, so the item is there to choose, and the
    // failure comes from reading the file again while duplicating.
    writeFilterFile(filterId(1), "<Root FilterName=\"Rush\"><Lop");
    m_pane->setCurrentItem(customItem(*m_pane, QStringLiteral("Rush")));

    m_driver->onNextModal(expectMessage(QStringLiteral("Error in duplicating custom filter!")));
    QVERIFY(QMetaObject::invokeMethod(m_pane.get(), "DuplicateCustomFilter"));
    QCOMPARE(fixedItem(*m_pane, JobsGroupFilter)->childCount(), items);
    // Only the original file may be there: the failed copy leaves none behind.
    QCOMPARE(QDir(Bench::dataFolder()).entryList(QDir::Files).size(), 1);
}

void tst_FilterPane::editingAnUnreadableFilterSavesANewOne()
{
    writeFilterFile(filterId(1), filterXml(QStringLiteral("Rush"), "<Lop op=\"or\"/>\n"));
    setFilterIds(filterId(1));
    startPane();
    m_pane->changeView(JobsView);
    const QByteArray damaged = "<Root FilterName=\"Rush\"><Lop";
    writeFilterFile(filterId(1), damaged);
    CustomFilterItem* rush = customItem(*m_pane, QStringLiteral("Rush"));
    m_pane->setCurrentItem(rush);

    // The editor opens as for a new filter; what it saves is a filter of its own, and the item of
    // the unreadable one keeps its name and its file.
    const ModalDialogDriver::Action write = writeFilter(QStringLiteral("Rush again"), QStringLiteral("report"));
    // Wraps the usual filling-in to check the title first, which shows that the dialog came up as
    // a new filter and not as an edit.
    m_driver->onNextModal([write](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("New Custom Filter"));
        write(modal);
    });
    m_pane->showEditCustomFilterDialog();
    GUITEST_VERIFY_DRIVER(*m_driver);
    QCOMPARE(rush->text(0), QStringLiteral("Rush"));
    CustomFilterItem* again = customItem(*m_pane, QStringLiteral("Rush again"));
    QVERIFY(again);
    QVERIFY(again->filterId() != filterId(1));
    QVERIFY(again->rules()->acceptsJob(jobNamed(QStringLiteral("report.pdf"))));
    // Compares the bytes, so even a rewrite of the damaged file would be noticed.
    QCOMPARE(readFile(CustomFilterDialogTool::filterFilePath(filterId(1))), damaged);
}

void tst_FilterPane::unreadableFiltersAreNamedOnceAtStart()
{
    writeFilterFile(filterId(1), filterXml(QStringLiteral("Good"), "<Lop op=\"or\"/>\n"));
    const QString bad = writeFilterFile(filterId(2), "<!DOCTYPE Root>\n<Root FilterName=\"Bad\">\n<Lop op=\"and\">\n</Root>\n");
    setFilterIds(filterId(1) + QLatin1Char(':') + filterId(2));
    QString shown;
    m_driver->onNextModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    startPane();
    // The message may come only after startPane() has returned, so the event loop is kept running
    // until the driver has acted.
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), 1, kFilterWaitMs);
    QVERIFY2(shown.contains(bad + QStringLiteral(": ")) && shown.contains(QStringLiteral("(line 4, column")),
             qPrintable(shown));
    QVERIFY(customItem(*m_pane, QStringLiteral("Good")));
    QVERIFY(!customItem(*m_pane, QStringLiteral("Bad")));

    // Only once, and the file and its id stay.
    QTest::qWait(200);
    // The wait above gives a second message time to appear; the count still being one shows that
    // none did.
    QCOMPARE(m_driver->actedCount(), 1);
    QVERIFY(readFile(bad).contains("Bad"));
    QVERIFY(filterIdsSetting().contains(filterId(2)));
}

void tst_FilterPane::fontHeightIsReported()
{
    QSignalSpy sizes(Messanger::instance(), &Messanger::fontSize);
    const QFont large = GuiTest::fixedFont(25);
    QApplication::setFont(large);
    startPane();
    m_pane->changeView(JobsView);
    // grab() paints the pane right away, so a height reported while painting is there without
    // waiting for the window system.
    m_pane->grab();
    // Put back before the checks: a failing one returns from the test and would leave the large
    // font to the tests after it.
    GuiTest::useFixedFont();
    QVERIFY(!sizes.isEmpty());
    QCOMPARE(sizes.last().first().toInt(), QFontMetrics(large).height());
}

void tst_FilterPane::namesReadWholeOrEndWithEllipsis_data()
{
    GuiTest::addLanguageRows();
}

// In a pane narrower than its names, each name shows whole or its start and "…", inside the pane: a
// custom filter's name was cut off at the pane's edge.
void tst_FilterPane::namesReadWholeOrEndWithEllipsis()
{
    QFETCH(QString, language);
    // The result is held in a local for the length of the test. A language without a pack gives
    // null and passes the next check; a pack that exists must be installed.
    const auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    const QString name = QStringLiteral("Quarterly reconciliation of the northern warehouse");
    writeFilterFile(filterId(1), filterXml(name, "<Lop op=\"or\"/>\n"));
    setFilterIds(filterId(1));
    startPane();
    m_pane->resize(150, 600);
    QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    QWidget* viewport = m_pane->viewport();
    // The recorder stands in for the screen and keeps each text with its box. The empty render
    // flags leave out the window background and child widgets, so what is recorded comes from the
    // viewport's own painting.
    GuiTest::TextPaintRecorder recorder(viewport->size());
    viewport->render(&recorder, QPoint(), QRegion(), {});
    QStringList shown;
    for (QTreeWidgetItemIterator it(m_pane.get(), QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        const QRect row = m_pane->visualItemRect(item);
        for (const GuiTest::PaintedText& text : recorder.texts()) {
            // The recorder does not know which item a text belongs to, so it is matched to a row
            // by the height of its middle.
            const double middle = text.box.center().y();
            if (middle < row.top() || middle > row.bottom())
                continue;
            const QString whole = item->text(0);
            // A text painted as "Quarterly rec…" loses its last character and must then be the
            // beginning of the full name. An ellipsis in the middle would not pass.
            const bool cut = text.text.endsWith(QChar(0x2026)) && whole.startsWith(text.text.chopped(1));
            QVERIFY2(text.text == whole || cut, qPrintable(text.text + QStringLiteral(" for ") + whole));
            // The area is widened by one pixel on each side to allow for fractions in the text
            // box.
            QVERIFY2(QRectF(viewport->rect()).adjusted(-1, -1, 1, 1).contains(text.box), qPrintable(text.text));
            shown << text.text;
        }
    }
    // Guards against a loop that checked nothing: the custom filter's name, whole or cut, must
    // have been painted exactly once.
    QVERIFY2(shown.filter(QStringLiteral("Quarterly")).size() == 1, qPrintable(shown.join(QStringLiteral(" | "))));
}

// Makes the QApplication that the widgets need and runs the slots. The moc include below is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_FilterPane)
#include "tst_FilterPane.moc"
