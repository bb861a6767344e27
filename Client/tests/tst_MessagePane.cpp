// The messages pane over the fake engine, offscreen: the view chosen and stored, the proxies'
// activation, the context menu's enabling, copying from the table, the stored table settings and
// the engine's event 1034.
#include "MessagesTestSupport.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/FiltersPane/Filters.h"
#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/MessagesPane/MessagePane.h"
#include "Client/MessagesPane/MsgCardView.h"
#include "Client/MessagesPane/MsgTableView.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "GuiLib/LogPane/FilterComboBox.h"
#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LogFilters.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/ColumnWidths.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/LayoutCheck.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QModelIndex>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <optional>
#include <utility>

using Client09::MessagePane;

namespace {

// The empty "Flow Element" and the stretched "Message", which give up their room first.
const QList<int> kGiving{GuiLib::ElementColumn, GuiLib::MessageColumn};

} // namespace

class tst_MessagePane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStartShowsTheCards();
    void contextMenuOffersTheTableActionsOnlyForTheTable();
    void copiesOnlyWithControlAlone();
    void tableSettingsAreStoredAndGarbageLeavesTheDefaults();
    void statusLabelStandsInTheStatusBar();
    void statusCountsTheMessagesOfTheShownView();
    void takesEvent1034();
    void columnDropDownsOfferTheLoadedValues();
    void textsFitAfterARestartInEveryLanguage_data();
    void textsFitAfterARestartInEveryLanguage();

private:
    // The enabled state of the context menu's actions, by text, as the menu shows them.
    QMap<QString, bool> contextMenu(MessagePane& pane);
};

void tst_MessagePane::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    GuiTest::useFixedFont();
}

void tst_MessagePane::init()
{
    QSettings().clear();
    MessagesTest::installEngine(20);
}

void tst_MessagePane::cleanup()
{
    ClientLib09::ServerProxy::destroyInstance();
}

QMap<QString, bool> tst_MessagePane::contextMenu(MessagePane& pane)
{
    QMap<QString, bool> offered;
    QTimer::singleShot(0, &pane, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                offered.insert(action->text(), action->isEnabled());
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), pane.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&pane, &event);
    return offered;
}

void tst_MessagePane::firstStartShowsTheCards()
{
    MessagePane pane(nullptr);
    pane.resize(700, 400);
    pane.show();
    QVERIFY(pane.cardView()->isVisible());
    QVERIFY(!pane.messageTable()->isVisible());
    QVERIFY(pane.cardViewAction()->isChecked());
    QVERIFY(pane.cardProxy()->isActive());
    QVERIFY(!pane.tableProxy()->isActive());

    pane.tableViewAction()->trigger();
    QCOMPARE(QSettings().value(QStringLiteral("Messages/IsCardView")), QVariant(false));
    QVERIFY(pane.messageTable()->isVisible());
    QVERIFY(!pane.cardView()->isVisible());
    QVERIFY(!pane.cardProxy()->isActive());
    QVERIFY(pane.tableProxy()->isActive());

    pane.toggleDisplayClicked();
    QVERIFY(pane.cardView()->isVisible());
    QVERIFY(pane.cardViewAction()->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("Messages/IsCardView")), QVariant(true));

    // The next start shows what was chosen last.
    pane.applyTableView();
    MessagePane next(nullptr);
    next.show();
    QVERIFY(next.messageTable()->isVisible());
    QVERIFY(next.tableViewAction()->isChecked());
    QVERIFY(!next.cardProxy()->isActive());
}

void tst_MessagePane::contextMenuOffersTheTableActionsOnlyForTheTable()
{
    MessagePane pane(nullptr);
    pane.resize(700, 400);
    pane.show();
    const QStringList order{"Search all", "Reset column ordering", "Wrap text", "Reset all filters",
                            "Clear filter history", "Toggle Display", "&Refresh"};
    QMap<QString, bool> offered = contextMenu(pane);
    QCOMPARE(pane.contextMenu()->actions().size(), 10);
    QCOMPARE(offered.value(QStringLiteral("Reset column ordering"), true), false);
    QCOMPARE(offered.value(QStringLiteral("Wrap text"), true), false);
    QCOMPARE(offered.value(QStringLiteral("Reset all filters")), true);

    pane.applyTableView();
    offered = contextMenu(pane);
    QCOMPARE(offered.value(QStringLiteral("Reset column ordering")), true);
    QCOMPARE(offered.value(QStringLiteral("Wrap text")), true);
    QStringList texts;
    for (const QAction* action : pane.contextMenu()->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    QCOMPARE(texts.mid(1), order.mid(1));
}

void tst_MessagePane::copiesOnlyWithControlAlone()
{
    MessagePane pane(nullptr);
    pane.applyTableView();
    pane.resize(700, 400);
    pane.show();
    QVERIFY(MessagesTest::refreshAndWait(pane));
    Client09::MsgTableView* table = pane.messageTable();
    QVERIFY(table->model()->rowCount() > 0);
    const QModelIndex cell = table->model()->index(0, GuiLib::FlowColumn);
    table->setCurrentIndex(cell);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), cell.data().toString());

    table->copyText();
    QStringList row;
    for (int column = 0; column < GuiLib::LogColumnCount; ++column)
        row << table->model()->index(0, column).data().toString();
    QCOMPARE(QApplication::clipboard()->text(), row.join(QLatin1Char(',')));
}

void tst_MessagePane::tableSettingsAreStoredAndGarbageLeavesTheDefaults()
{
    QSettings().setValue(QStringLiteral("Messages/Header/State"), QByteArray("garbage"));
    QSettings().setValue(QStringLiteral("Messages/Header/History"), QStringLiteral("not a history"));
    QSettings().setValue(QStringLiteral("Messages/WrapText"), true);
    {
        MessagePane pane(nullptr);
        QVERIFY(MessagesTest::refreshAndWait(pane));
        QHeaderView* header = pane.messageTable()->horizontalHeader();
        QCOMPARE(header->sortIndicatorSection(), int(GuiLib::TimeColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(pane.wrapTextAction()->isChecked());
        QVERIFY(pane.messageTable()->wrapsText());
        QCOMPARE(pane.messageTable()->verticalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
        pane.wrapTextAction()->setChecked(false);
        header->moveSection(3, 0);
    }
    QCOMPARE(QSettings().value(QStringLiteral("Messages/WrapText")), QVariant(false));
    MessagePane again(nullptr);
    QHeaderView* header = again.messageTable()->horizontalHeader();
    QCOMPARE(header->visualIndex(3), 0);
    again.messageTable()->resetColOrder();
    QCOMPARE(header->visualIndex(3), 3);
    QVERIFY(!again.wrapTextAction()->isChecked());
}

void tst_MessagePane::statusLabelStandsInTheStatusBar()
{
    QMainWindow window;
    auto* pane = new MessagePane(&window);
    window.setCentralWidget(pane);
    window.show();
    QCOMPARE(pane->statusLabel()->parentWidget(), window.statusBar());
    QVERIFY(!pane->statusLabel()->isVisible());
    pane->changeViewHandler(Client09::MessagesView);
    QVERIFY(pane->statusLabel()->isVisible());
    pane->changeViewHandler(Client09::JobsView);
    QVERIFY(!pane->statusLabel()->isVisible());
}

// The card view with the Error filter shows fewer messages than there are; the status line counts
// those it shows, in either view.
void tst_MessagePane::statusCountsTheMessagesOfTheShownView()
{
    Client09::FilterPane filters(nullptr);
    filters.refreshServerFilters();
    filters.changeView(Client09::MessagesView);
    MessagePane pane(nullptr);
    pane.connectFilterPane(&filters);
    QVERIFY(MessagesTest::refreshAndWait(pane));
    const int all = pane.clientLogModel()->rowCount();
    QVERIFY(all > 0);
    for (QTreeWidgetItemIterator it(&filters); *it; ++it) {
        auto* item = dynamic_cast<Client09::BaseFilterItem*>(*it);
        if (item && item->filterType() == Client09::ErrorMessagesFilter)
            filters.setCurrentItem(*it);
    }
    const int errors = pane.cardProxy()->rowCount();
    QVERIFY(errors > 0 && errors < all);
    const auto shownCount = [&pane] {
        pane.updateMessage();
        return pane.statusLabel()->text().section(QLatin1Char(' '), 1, 1).toInt();
    };
    QCOMPARE(shownCount(), errors);
    pane.applyTableView();
    QCOMPARE(pane.tableProxy()->rowCount(), errors);
    QCOMPARE(shownCount(), errors);
}

// The table's column drop-downs offer the values of the loaded messages; picking a server name of
// two words from the open list shows that server's messages.
void tst_MessagePane::columnDropDownsOfferTheLoadedValues()
{
    MessagePane pane(nullptr);
    QAbstractItemModelTester tester(pane.clientLogModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    pane.resize(900, 400);
    pane.show();
    pane.applyTableView();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(MessagesTest::refreshAndWait(pane));
    const int all = pane.tableProxy()->rowCount();
    QCOMPARE(all, 40);
    const auto boxes = pane.messageTable()->filterHeader()->findChildren<GuiLib::FilterComboBox*>();
    GuiLib::FilterComboBox* servers = boxes.at(GuiLib::TypeColumn);
    QTRY_COMPARE(servers->valueTexts(), (QStringList{"Torvex Mail", "Torvex Prepress"}));
    QCOMPARE(boxes.at(GuiLib::FlowColumn)->valueTexts(), (QStringList{"Invoices", "Photos"}));

    servers->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(servers->view()->window()));
    const QRect prepress = servers->view()->visualRect(servers->model()->index(servers->findText("Torvex Prepress"), 0));
    QTest::mouseClick(servers->view()->viewport(), Qt::LeftButton, {}, prepress.center());
    QCOMPARE(servers->currentText(), QStringLiteral("Torvex Prepress"));
    QTRY_COMPARE(pane.tableProxy()->rowCount(), all / 2);
    for (int row = 0; row < pane.tableProxy()->rowCount(); ++row)
        QCOMPARE(pane.tableProxy()->index(row, GuiLib::TypeColumn).data().toString(), QStringLiteral("Torvex Prepress"));
}

void tst_MessagePane::takesEvent1034()
{
    MessagePane pane(nullptr);
    ClientLib09::RefreshMessageViewEvent refresh;
    QVERIFY(QCoreApplication::sendEvent(&pane, &refresh));
    QEvent other(static_cast<QEvent::Type>(ClientLib09::RefreshMessageViewEventType));
    QVERIFY(!QCoreApplication::sendEvent(&pane, &other));
}

void tst_MessagePane::textsFitAfterARestartInEveryLanguage_data()
{
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    QTest::newRow("French") << true;
}

// A session sorted by a click on a title, then a start (in French too) with messages of no flow
// element, the table only as wide as the texts need when the empty "Flow Element" and the stretched
// "Message" give up their room: the texts and their titles show whole; narrower, the titles wider
// than their texts give up room first; maximised, every title shows whole too.
void tst_MessagePane::textsFitAfterARestartInEveryLanguage()
{
    QFETCH(bool, french);
    auto* engine = static_cast<ClientLib09::FakeServerProxy*>(ClientLib09::ServerProxy::instance());
    for (const auto& [server, name] : {std::pair<ulong, QString>{1, QStringLiteral("Torvex Prepress")},
                                       std::pair<ulong, QString>{2, QStringLiteral("Torvex Mail")}}) {
        QList<LogRecord> records = MessagesTest::sampleMessages(server, name, 20);
        for (LogRecord& record : records)
            record.element.clear();
        engine->setLogRecords(server, records);
    }
    {
        MessagePane pane(nullptr);
        pane.applyTableView();
        pane.resize(1300, 400);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QVERIFY(MessagesTest::refreshAndWait(pane));
        QHeaderView* header = pane.messageTable()->horizontalHeader();
        const QPoint title(header->sectionViewportPosition(GuiLib::FlowColumn) + header->sectionSize(GuiLib::FlowColumn) / 2,
                           header->viewport()->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(header->sortIndicatorSection(), int(GuiLib::FlowColumn));
        QTest::qWait(50);
    }
    QVERIFY(!QSettings().value(QStringLiteral("Messages/Header/WidthsSetByUser")).toBool());

    std::optional<MessagesTest::FrenchTitles> titles;
    if (french)
        titles.emplace();
    MessagePane pane(nullptr);
    QAbstractItemModelTester tester(pane.tableProxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    pane.applyTableView();
    // High enough for every message to be in view.
    pane.resize(1300, 800);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(MessagesTest::refreshAndWait(pane));
    QCOMPARE(pane.tableProxy()->rowCount(), 40);
    Client09::MsgTableView* table = pane.messageTable();
    QCOMPARE(table->model()->headerData(GuiLib::TimeColumn, Qt::Horizontal).toString(),
             french ? QStringLiteral("Horodatage") : QStringLiteral("Time Stamp"));
    QHeaderView* header = table->horizontalHeader();
    QCOMPARE(header->sortIndicatorSection(), int(GuiLib::FlowColumn));
    const QAbstractItemView& view = *table;
    const auto showTableAt = [&](int width) {
        pane.resize(pane.width() - table->width() + width, 800);
        QTRY_COMPARE(table->width(), width);
    };
    showTableAt(GuiTest::widthForTexts(view, kGiving, true));
    QTRY_VERIFY2(GuiTest::cutColumns(view, kGiving, true).isEmpty(), qPrintable(GuiTest::cutColumns(view, kGiving, true).join(", ")));
    QVERIFY(header->sectionSize(GuiLib::ElementColumn) < ColumnFit::titleWidth(header, GuiLib::ElementColumn));
    QVERIFY2(GuiTest::layoutProblems(&pane).isEmpty(), qPrintable(GuiTest::layoutProblems(&pane).join('\n')));

    // Narrower, as wide as the texts and the titles' first letters need: the job prefix's title gives
    // up its room beyond the prefixes before any text is cut.
    showTableAt(GuiTest::widthForTexts(view, kGiving, false));
    QTRY_VERIFY(header->sectionSize(GuiLib::JobPrefixColumn) < ColumnFit::titleWidth(header, GuiLib::JobPrefixColumn));
    QTRY_VERIFY2(GuiTest::cutColumns(view, kGiving, false).isEmpty(), qPrintable(GuiTest::cutColumns(view, kGiving, false).join(", ")));
    QVERIFY2(GuiTest::layoutProblems(&pane).isEmpty(), qPrintable(GuiTest::layoutProblems(&pane).join('\n')));

    pane.resize(1600, 800);
    QTRY_VERIFY(header->sectionSize(GuiLib::ElementColumn) >= ColumnFit::titleWidth(header, GuiLib::ElementColumn));
    QVERIFY2(GuiTest::cutColumns(view, kGiving, true).isEmpty(), qPrintable(GuiTest::cutColumns(view, kGiving, true).join(", ")));
    QVERIFY2(GuiTest::layoutProblems(&pane).isEmpty(), qPrintable(GuiTest::layoutProblems(&pane).join('\n')));
}

QTEST_MAIN(tst_MessagePane)
#include "tst_MessagePane.moc"
