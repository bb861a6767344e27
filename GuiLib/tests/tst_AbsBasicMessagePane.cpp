// The message pane frame through the test pane (view, model, proxy over the in-memory provider):
// the scroll position kept across refreshes, the status line, sorting against filtering feedback,
// the search slots, the row header and the read-only cell editor.
#include "GuiLib/LogPane/AbsBasicMessagePane.h"
#include "GuiLib/LogPane/FilterComboBox.h"
#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "GuiLib/LogPane/VerticalHeader.h"

#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/LogPaneTestSupport/HeaderFilterProxyModel.h"
#include "tests/LogPaneTestSupport/ShortTimings.h"
#include "tests/LogPaneTestSupport/TestLogModel.h"
#include "tests/LogPaneTestSupport/TestMessagePane.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using LogPaneTest::kFirstServer;
using LogPaneTest::TestMessagePane;
namespace LogRoles = GuiLib::LogRoles;

namespace {

// A model of three rows that answers a given status list.
class StatusModel : public QAbstractTableModel
{
public:
    QVariant statusTexts;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == LogRoles::StatusTexts)
            return statusTexts;
        return index.isValid() && role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
};

// The smallest pane: a view over a proxy over a status model.
class StatusPane : public GuiLib::AbsBasicMessagePane
{
public:
    StatusPane()
    {
        proxy.setSourceModel(&model);
        view->setModel(&proxy);
        setTableView(view);
        setLogModel(&model);
        setProxyModel(&proxy);
        mainLayout()->insertWidget(0, view);
    }
    void restoreSettings() override {}
    void saveSettings() override {}
    using GuiLib::AbsBasicMessagePane::statusMessageChangeHandler;

    StatusModel model;
    QSortFilterProxyModel proxy;
    QTableView* view = new QTableView(this);
};

// Row headers whose sizes from contents a test can ask for.
class MeasuredHeader : public QHeaderView
{
public:
    MeasuredHeader()
        : QHeaderView(Qt::Vertical)
    {
    }
    using QHeaderView::sectionSizeFromContents;
};

class MeasuredVerticalHeader : public GuiLib::VerticalHeader
{
public:
    using GuiLib::VerticalHeader::sectionSizeFromContents;
};

int topRowId(const TestMessagePane& pane)
{
    return pane.view()->indexAt(QPoint(1, 1)).data(LogRoles::RecordNumber).toInt();
}

void showPane(QWidget& pane)
{
    pane.resize(900, 400);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
}

} // namespace

class tst_AbsBasicMessagePane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void construction();
    void keepsScrollPosition_data();
    void keepsScrollPosition();
    void refreshTimer();
    void statusLine_data();
    void statusLine();
    void statusLineStopsAtShutDown();
    void emptyStatusMessageIgnored();
    void sortingAgainstFiltering();
    void searchFromThePane();
    void rowHeights_data();
    void rowHeights();
    void readOnlyCellEditor();
    void filtersComeBackAfterRestart();
    void dropDownsOfferTheColumnValues();
};

void tst_AbsBasicMessagePane::initTestCase()
{
    GuiTest::useFixedFont();
    GuiLib::LogPaneTimings::setCurrent(LogPaneTest::shortTimings());
}

void tst_AbsBasicMessagePane::init()
{
    QSettings().clear();
}

void tst_AbsBasicMessagePane::construction()
{
    StatusPane pane;
    QLabel* label = pane.statusLabel();
    QCOMPARE(label->text(), QStringLiteral("No data loaded"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->minimumHeight(), 20);
    QCOMPARE(label->maximumHeight(), 20);
    QCOMPARE(label->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(pane.paneName(), QString());
}

void tst_AbsBasicMessagePane::keepsScrollPosition_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("bottom") << "bottom";
    QTest::newRow("top") << "top";
    QTest::newRow("middle") << "middle";
}

void tst_AbsBasicMessagePane::keepsScrollPosition()
{
    QFETCH(QString, where);
    TestMessagePane pane;
    QAbstractItemModelTester tester(pane.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    showPane(pane);
    pane.provider().addMessages(kFirstServer, 7000);
    pane.refreshLogs();
    pane.provider().addMessages(kFirstServer, 2000);
    pane.refreshLogs();
    QCOMPARE(pane.proxy()->rowCount(), 9000);

    QScrollBar* scrollBar = pane.view()->verticalScrollBar();
    QVERIFY(scrollBar->maximum() > 0);
    if (where == "bottom")
        scrollBar->setValue(scrollBar->maximum());
    else if (where == "top")
        scrollBar->setValue(scrollBar->minimum());
    else
        scrollBar->setValue(scrollBar->maximum() / 2);
    const int topBefore = topRowId(pane);

    // 2000 newer messages arrive; the oldest 1000 go.
    pane.provider().addMessages(kFirstServer, 2000);
    pane.refreshLogs();
    QCOMPARE(pane.proxy()->rowCount(), 10000);
    if (where == "bottom") {
        QCOMPARE(scrollBar->value(), scrollBar->maximum());
    } else if (where == "top") {
        QCOMPARE(scrollBar->value(), 0);
    } else {
        QVERIFY(!pane.updatesEnabled());
        QTRY_VERIFY(pane.updatesEnabled());
        QCOMPARE(topRowId(pane), topBefore);
    }
}

void tst_AbsBasicMessagePane::refreshTimer()
{
    TestMessagePane pane;
    pane.provider().addMessages(kFirstServer, 5);
    pane.setRefreshingTimer();
    QCOMPARE(pane.model()->rowCount(), 5);
    pane.provider().addMessages(kFirstServer, 2);
    QTRY_COMPARE(pane.model()->rowCount(), 7);
    QTRY_VERIFY(pane.statusLabel()->text().startsWith("Showing 7 messages out of 7 since "));
}

void tst_AbsBasicMessagePane::statusLine_data()
{
    QTest::addColumn<QVariant>("texts");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two texts") << QVariant(QStringList{"12", "Today 08:00"})
                               << "Showing 3 messages out of 12 since Today 08:00";
    QTest::newRow("one text") << QVariant(QStringList{"Searching database: initializing..."})
                              << "Searching database: initializing...";
    QTest::newRow("loading") << QVariant(QStringList{"12", "Today 08:00", "loading newer messages..."})
                             << "Showing 3 messages out of 12 since Today 08:00; loading newer messages...";
    // No message, no date: never "since" with nothing after it.
    QTest::newRow("no date") << QVariant(QStringList{"0", ""}) << "Showing 3 messages out of 0";
    QTest::newRow("no date, a server silent") << QVariant(QStringList{"0", "", "no answer from North"})
                                              << "Showing 3 messages out of 0; no answer from North";
    QTest::newRow("four texts") << QVariant(QStringList{"a", "b", "c", "d"})
                                << "Unexpected error happened; restart Torvex to resolve the problem";
    QTest::newRow("none") << QVariant() << "Unexpected error happened; restart Torvex to resolve the problem";
    QTest::newRow("markup stays text") << QVariant(QStringList{"<b>1</b>", "%1"})
                                       << "Showing 3 messages out of <b>1</b> since %1";
}

void tst_AbsBasicMessagePane::statusLine()
{
    QFETCH(QVariant, texts);
    QFETCH(QString, shown);
    StatusPane pane;
    pane.model.statusTexts = texts;
    pane.updateMessage();
    QCOMPARE(pane.statusLabel()->text(), shown);

    pane.statusLabel()->clear();
    pane.updateStatusLabel();
    QTRY_COMPARE(pane.statusLabel()->text(), shown);
}

void tst_AbsBasicMessagePane::statusLineStopsAtShutDown()
{
    TestMessagePane pane;
    pane.provider().addMessages(kFirstServer, 40);
    pane.refreshLogs();
    pane.model()->setHeaderData(3, Qt::Horizontal, "Flyers", LogRoles::FilterTextQuiet);
    pane.changeState();
    pane.shutDown();
    QCOMPARE(pane.statusLabel()->text(), QStringLiteral("Terminating database search..."));
    pane.updateMessage();
    QCOMPARE(pane.statusLabel()->text(), QStringLiteral("Terminating database search..."));
    QTest::qWait(30);
    QCOMPARE(pane.provider().callCount(LogPaneTest::MemoryLogProvider::CountQuestions), 0);
}

void tst_AbsBasicMessagePane::emptyStatusMessageIgnored()
{
    StatusPane pane;
    pane.statusMessageChangeHandler("Loading messages...");
    QCOMPARE(pane.statusLabel()->text(), QStringLiteral("Loading messages..."));
    pane.statusMessageChangeHandler(QString());
    QCOMPARE(pane.statusLabel()->text(), QStringLiteral("Loading messages..."));
}

void tst_AbsBasicMessagePane::sortingAgainstFiltering()
{
    TestMessagePane pane;
    showPane(pane);
    pane.provider().addMessages(kFirstServer, 50);
    pane.refreshLogs();
    QStringList labels;
    QList<bool> progressShown;
    connect(pane.proxy(), &QAbstractItemModel::layoutAboutToBeChanged, this, [&] {
        labels.append(pane.statusLabel()->text());
        progressShown.append(pane.progressBar()->isVisible());
    });

    GuiLib::FilterHeaderView* header = pane.filterHeader();
    const QPoint flowTitle(header->sectionViewportPosition(3) + 10, header->height() * 3 / 4);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, flowTitle);
    QCOMPARE(labels, QStringList{"Sorting..."});
    QCOMPARE(progressShown, QList<bool>{false});
    QCOMPARE(pane.proxy()->sortColumn(), 3);

    labels.clear();
    progressShown.clear();
    pane.model()->setHeaderData(1, Qt::Horizontal, "err", LogRoles::FilterText);
    QTRY_COMPARE(labels, QStringList{"Filtering..."});
    QCOMPARE(progressShown, QList<bool>{true});
    QVERIFY(!pane.progressBar()->isVisible());
    QCOMPARE(pane.proxy()->rowCount(), 10);
    QTRY_COMPARE(pane.statusLabel()->text().left(32), QStringLiteral("Showing 10 messages out of 50 si"));
}

void tst_AbsBasicMessagePane::searchFromThePane()
{
    TestMessagePane pane;
    pane.provider().addMessages(kFirstServer, 40);
    pane.refreshLogs();
    QVERIFY(!pane.searchAction()->isEnabled());
    pane.model()->setHeaderData(3, Qt::Horizontal, "Brochures", LogRoles::FilterText);
    QTRY_VERIFY(pane.searchAction()->isEnabled());
    QCOMPARE(pane.searchAction()->toolTip(), QStringLiteral("All messages in the database are shown"));

    bool headerEnabledWhileSearching = true;
    pane.provider().setDuringTakePage([&] { headerEnabledWhileSearching = pane.filterHeader()->isEnabled(); });
    pane.searchAction()->trigger();
    QTRY_COMPARE(pane.model()->state(), int(GuiLib::BasicLogModel::SearchResults));
    QVERIFY(!headerEnabledWhileSearching);
    QVERIFY(pane.filterHeader()->isEnabled());
    QCOMPARE(pane.proxy()->rowCount(), 10);
    QTRY_COMPARE(pane.searchAction()->toolTip(),
                 QStringLiteral("To enable searching, adjust the filter so that a smaller number of messages match"));
}

void tst_AbsBasicMessagePane::rowHeights_data()
{
    QTest::addColumn<int>("contentPerDefault"); // in halves of the default height
    QTest::addColumn<bool>("grows");
    QTest::newRow("one and a half") << 3 << false;
    QTest::newRow("twice") << 4 << true;
    QTest::newRow("three times") << 6 << true;
}

void tst_AbsBasicMessagePane::rowHeights()
{
    QFETCH(int, contentPerDefault);
    QFETCH(bool, grows);
    QStandardItemModel model(1, 1);
    model.setVerticalHeaderItem(0, new QStandardItem("one\ntwo\nthree\nfour"));
    MeasuredHeader plain;
    plain.setModel(&model);
    const QSize content = plain.sectionSizeFromContents(0);

    MeasuredVerticalHeader header;
    header.setModel(&model);
    header.setMinimumSectionSize(1);
    const int defaultHeight = content.height() * 2 / contentPerDefault;
    header.setDefaultSectionSize(defaultHeight);
    QCOMPARE(header.sectionSizeFromContents(0).height(), grows ? content.height() : defaultHeight);
    QCOMPARE(header.sectionSizeFromContents(0).width(), content.width());
}

void tst_AbsBasicMessagePane::readOnlyCellEditor()
{
    TestMessagePane pane;
    showPane(pane);
    pane.provider().addMessages(kFirstServer, 3);
    pane.refreshLogs();
    const QPersistentModelIndex cell = pane.proxy()->index(0, GuiLib::FlowColumn);
    const QString text = cell.data().toString();
    pane.view()->edit(cell);
    auto* editor = pane.view()->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QVERIFY(editor->isReadOnly());
    QCOMPARE(editor->text(), text);
    QCOMPARE(editor->geometry(), pane.view()->visualRect(cell));
    QTest::keyClicks(editor, "xyz");
    QCOMPARE(editor->text(), text);

    // A new layout of the proxy closes the editor.
    pane.proxy()->invalidate();
    QTRY_VERIFY(!pane.view()->viewport()->findChild<QLineEdit*>());
    QCOMPARE(cell.data().toString(), text);
}

void tst_AbsBasicMessagePane::filtersComeBackAfterRestart()
{
    {
        TestMessagePane pane;
        pane.model()->setHeaderData(GuiLib::TypeColumn, Qt::Horizontal, QStringList{"no filtering", "err", "warn"},
                                    LogRoles::FilterHistory);
        pane.model()->setHeaderData(GuiLib::TypeColumn, Qt::Horizontal, "err", LogRoles::FilterText);
    }
    TestMessagePane restarted;
    QCOMPARE(restarted.model()->headerData(GuiLib::TypeColumn, Qt::Horizontal, LogRoles::FilterText).toString(),
             QStringLiteral("err"));
    const auto boxes = restarted.filterHeader()->findChildren<GuiLib::FilterComboBox*>();
    QCOMPARE(boxes.at(GuiLib::TypeColumn)->currentText(), QStringLiteral("err"));
    QCOMPARE(boxes.at(GuiLib::TypeColumn)->historyTexts(), (QStringList{"no filtering", "err", "warn"}));

    // The first load already shows only what the filter lets through.
    restarted.provider().addMessages(kFirstServer, 50);
    restarted.refreshLogs();
    QCOMPARE(restarted.proxy()->rowCount(), 10);
}

// Once messages are loaded, a column's drop-down offers their values; picking one from the open
// list filters the view and leaves the history alone, and newer messages add their values.
void tst_AbsBasicMessagePane::dropDownsOfferTheColumnValues()
{
    TestMessagePane pane;
    showPane(pane);
    QAbstractItemModelTester tester(pane.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto boxes = pane.filterHeader()->findChildren<GuiLib::FilterComboBox*>();
    GuiLib::FilterComboBox* type = boxes.at(GuiLib::TypeColumn);
    QCOMPARE(type->valueTexts(), QStringList());
    pane.provider().addMessages(kFirstServer, 40, {"info", "error"});
    pane.refreshLogs();
    QTRY_COMPARE(type->valueTexts(), (QStringList{"Error", "Info"}));
    QCOMPARE(boxes.at(GuiLib::FlowColumn)->valueTexts(), (QStringList{"Brochures", "Flyers", "Invoices", "Photos"}));
    QCOMPARE(boxes.at(GuiLib::TimeColumn)->valueTexts(), QStringList());

    type->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(type->view()->window()));
    const QRect error = type->view()->visualRect(type->model()->index(type->findText("Error"), 0));
    QTest::mouseClick(type->view()->viewport(), Qt::LeftButton, {}, error.center());
    QTRY_VERIFY(!type->view()->isVisible());
    QCOMPARE(type->currentText(), QStringLiteral("Error"));
    QTRY_COMPARE(pane.proxy()->rowCount(), 20);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(type, &leave);
    QCOMPARE(type->historyTexts(), QStringList{"no filtering"});
    QCOMPARE(pane.model()->headerData(GuiLib::TypeColumn, Qt::Horizontal, LogRoles::FilterHistory).toStringList(),
             QStringList());

    pane.provider().addMessages(kFirstServer, 10, {"warning"});
    pane.refreshLogs();
    QTRY_COMPARE(type->valueTexts(), (QStringList{"Error", "Info", "Warning"}));
    QCOMPARE(type->currentText(), QStringLiteral("Error"));
    QCOMPARE(pane.model()->headerData(GuiLib::TypeColumn, Qt::Horizontal, LogRoles::FilterText).toString(),
             QStringLiteral("Error"));
    QCOMPARE(pane.proxy()->rowCount(), 20);
}

QTEST_MAIN(tst_AbsBasicMessagePane)
#include "tst_AbsBasicMessagePane.moc"
