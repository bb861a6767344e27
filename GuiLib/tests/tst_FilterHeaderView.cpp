// The filter header over the log model: the filter fields write their texts and histories into the
// model's header data, reset and clear them, and save and restore them as one string.
#include "GuiLib/LogPane/FilterComboBox.h"
#include "GuiLib/LogPane/FilterHeaderView.h"
#include "GuiLib/LogPane/LogRoles.h"

#include "tests/LogPaneTestSupport/MemoryLogProvider.h"
#include "tests/LogPaneTestSupport/ShortTimings.h"
#include "tests/LogPaneTestSupport/TestLogModel.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>

using GuiLib::FilterComboBox;
using GuiLib::FilterHeaderView;
namespace LogRoles = GuiLib::LogRoles;

namespace {

// A table view with the filter header over a log model, shown.
struct HeaderBench
{
    HeaderBench()
    {
        // The header goes in before the model, so setModel() hands the model to this header and
        // not to the view's built-in one. The view takes ownership of it.
        view.setHorizontalHeader(header);
        view.setModel(&model);
        view.resize(900, 200);
        view.show();
        // The header's first reading of the model's column values.
        QCoreApplication::processEvents();
    }

    // Reads the model and not the field, so a test that types into a box and then calls this
    // checks that the text was written through.
    QString filterText(int section) const
    {
        return model.headerData(section, Qt::Horizontal, LogRoles::FilterText).toString();
    }
    QStringList history(int section) const
    {
        return model.headerData(section, Qt::Horizontal, LogRoles::FilterHistory).toStringList();
    }
    // A box is recognised by its tool tip, which equals the column's FilterHelp text. This needs a
    // different help text for each column, since the first match wins; nullptr means no box
    // matches.
    FilterComboBox* box(int section) const
    {
        for (FilterComboBox* box : header->findChildren<FilterComboBox*>()) {
            if (box->toolTip() == model.headerData(section, Qt::Horizontal, LogRoles::FilterHelp).toString())
                return box;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order: the view with its header goes first, then the
    // tester, the model and at last the provider the model points to. Keep the declarations in
    // this order.
    LogPaneTest::MemoryLogProvider provider;
    LogPaneTest::TestLogModel model{&provider};
    // Checks the model's signals and indexes while the tests change it, and reports a broken model
    // as a test failure.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QTableView view;
    // A plain pointer without a delete: the constructor gives the header to the view, which
    // destroys it.
    FilterHeaderView* header = new FilterHeaderView;
};

// Types a filter text into a box and leaves it, as a user does.
void typeAndLeave(FilterComboBox* box, const QString& text)
{
    // Selecting everything first makes the typed text replace the old one instead of adding to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
    // The event is sent straight to the box, so leaving does not depend on the window being active
    // or on another widget taking the focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
}

// Builds one section's entry of the saved string, with a null character after each field, the last
// included. The first field counts those that follow it: "4", "0", "x", "a", "b" is section 0 with
// the text "x" and the history "a", "b".
QString record(const QStringList& fields)
{
    QString text;
    for (const QString& field : fields)
        text += field + QChar(0);
    return text;
}

// The fixed first entry of each box's history; choosing it clears the filter.
const QString kNoFiltering = QStringLiteral("no filtering");

} // namespace

class tst_FilterHeaderView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fieldsMirrorTheModel();
    void fieldsAboveTheTitles();
    void choosingNoFilteringClearsTheFilter();
    void leavingAddsTheTextOnce();
    void enterKeepsTheTypedText();
    void atMostTenItems();
    void valuesFollowTheHistory();
    void valuesAreBounded();
    void valuesWaitForTheListToClose();
    void resetAllFilters();
    void clearFilterHistoryKeepsTexts();
    void saveState();
    void restoreIntoFreshHeader();
    void damagedStatesChangeNothing_data();
    void damagedStatesChangeNothing();
    void restoreStopsAtDamage();
};

// The timings are shortened for the whole run. Tests that wait a fixed time and then count layout
// changes, such as the 200 ms in resetAllFilters, rely on the delays being shorter than that.
void tst_FilterHeaderView::initTestCase()
{
    GuiTest::useFixedFont();
    GuiLib::LogPaneTimings::setCurrent(LogPaneTest::shortTimings());
}

void tst_FilterHeaderView::fieldsMirrorTheModel()
{
    // The model is filled before the header exists, so the fields can get these texts only by
    // reading the model when it is attached, not from change signals.
    LogPaneTest::MemoryLogProvider provider;
    LogPaneTest::TestLogModel model(&provider);
    model.setHeaderData(3, Qt::Horizontal, "Flyers", LogRoles::FilterTextQuiet);
    model.setHeaderData(3, Qt::Horizontal, QStringList{kNoFiltering, "Brochures", "Flyers"}, LogRoles::FilterHistoryQuiet);
    model.setHeaderData(4, Qt::Horizontal, "Inbox", LogRoles::FilterTextQuiet);
    QTableView view;
    auto* header = new FilterHeaderView;
    view.setHorizontalHeader(header);
    view.setModel(&model);

    // The boxes are taken by position here, so child order has to match section order; the tool
    // tip comparison below confirms it for section 3.
    const QList<FilterComboBox*> boxes = header->findChildren<FilterComboBox*>();
    QCOMPARE(boxes.size(), 8);
    FilterComboBox* flow = boxes.at(3);
    QCOMPARE(flow->toolTip(), model.headerData(3, Qt::Horizontal, LogRoles::FilterHelp).toString());
    QVERIFY(flow->isEditable());
    QVERIFY(!flow->completer());
    QCOMPARE(flow->historyTexts(), (QStringList{kNoFiltering, "Brochures", "Flyers"}));
    // "Flyers" is selected as an entry of the history: "no filtering" is 0, "Brochures" 1,
    // "Flyers" 2.
    QCOMPARE(flow->currentIndex(), 2);
    QCOMPARE(flow->currentText(), QStringLiteral("Flyers"));
    QCOMPARE(boxes.at(4)->currentText(), QStringLiteral("Inbox"));
    // A filter text that is not in the history is shown in the field without being added to the
    // list.
    QCOMPARE(boxes.at(4)->historyTexts(), QStringList{kNoFiltering});
    QCOMPARE(boxes.at(0)->currentText(), QString());
}

void tst_FilterHeaderView::fieldsAboveTheTitles()
{
    HeaderBench bench;
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(&bench.model);
    // An ordinary header over the same model gives the height of one row; the filter header needs
    // two, fields above titles.
    QCOMPARE(bench.header->sizeHint().height(), 2 * plain.sizeHint().height());

    bench.header->hideSection(2);
    bench.header->resizeSection(1, 120);
    QVERIFY(QTest::qWaitForWindowExposed(&bench.view));
    // Painted at once, so that the fields' places are checked after the header has drawn itself
    // with the changed sections.
    bench.header->viewport()->repaint();
    const int half = bench.header->height() / 2;
    FilterComboBox* type = bench.box(1);
    QVERIFY(type->isVisible());
    // The field fills the upper half of its section: it starts at the section's left edge and has
    // the 120 pixels set above as its width.
    QCOMPARE(type->geometry(), QRect(bench.header->sectionViewportPosition(1), 0, 120, half));
    QVERIFY(!bench.box(2)->isVisible());
}

void tst_FilterHeaderView::choosingNoFilteringClearsTheFilter()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(1);
    typeAndLeave(box, "err");
    // Index 1 is "err", which leaving the field put right after "no filtering".
    box->setCurrentIndex(1);
    QCOMPARE(bench.filterText(1), QStringLiteral("err"));
    box->setCurrentIndex(0);
    QCOMPARE(bench.filterText(1), QString());
    // The field goes empty; it does not show the words "no filtering" as if they were a filter.
    QCOMPARE(box->lineEdit()->text(), QString());
}

void tst_FilterHeaderView::leavingAddsTheTextOnce()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(1);
    QSignalSpy layouts(&bench.model, &GuiLib::BasicLogModel::dataLayoutChanged);
    typeAndLeave(box, "err");
    QCOMPARE(bench.filterText(1), QStringLiteral("err"));
    QCOMPARE(box->historyTexts(), (QStringList{kNoFiltering, "err"}));
    QCOMPARE(bench.history(1), (QStringList{kNoFiltering, "err"}));
    // The layout change comes later from the event loop, not during typeAndLeave(), so it has to
    // be waited for. Typing three letters and leaving gives one change in all.
    QVERIFY(layouts.wait());
    QCOMPARE(layouts.size(), 1);

    // Duplicates are found without regard to case: the filter takes the new spelling "ERR", but
    // the history keeps the one entry "err".
    typeAndLeave(box, "ERR");
    QCOMPARE(bench.filterText(1), QStringLiteral("ERR"));
    QCOMPARE(box->historyTexts(), (QStringList{kNoFiltering, "err"}));
}

void tst_FilterHeaderView::enterKeepsTheTypedText()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(6);
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), "brochure");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // The text sorts before "no filtering", which must stay first without taking its place.
    QCOMPARE(box->historyTexts(), (QStringList{kNoFiltering, "brochure"}));
    QCOMPARE(box->currentText(), QStringLiteral("brochure"));
    QCOMPARE(bench.filterText(6), QStringLiteral("brochure"));

    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "price");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->historyTexts(), (QStringList{kNoFiltering, "brochure", "price"}));
    QCOMPARE(bench.filterText(6), QStringLiteral("price"));

    // Choosing "no filtering" afterwards still clears the filter.
    QTest::qWait(10);
    box->setCurrentIndex(0);
    QCOMPARE(bench.filterText(6), QString());
}

void tst_FilterHeaderView::atMostTenItems()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(3);
    // Leaving puts the newest text right after "no filtering". The limit of ten counts that entry
    // too, so nine texts remain: "text 11" at index 1 down to "text 3" at index 9, while "text 0"
    // to "text 2" have dropped off.
    for (int i = 0; i < 12; ++i)
        typeAndLeave(box, QStringLiteral("text %1").arg(i));
    QCOMPARE(box->count(), 10);
    QCOMPARE(box->itemText(0), kNoFiltering);
    QCOMPARE(box->itemText(1), QStringLiteral("text 11"));
    QCOMPARE(box->itemText(9), QStringLiteral("text 3"));
    QCOMPARE(bench.history(3).size(), 10);

    // Whatever goes in front, "no filtering" comes back to the front; the oldest entry drops off.
    box->insertItem(0, "a first");
    QCOMPARE(box->count(), 10);
    QCOMPARE(box->itemText(0), kNoFiltering);
    QCOMPARE(box->itemText(1), QStringLiteral("a first"));
    // The inserted text takes one of the nine places, so "text 3" is gone and "text 4" is now the
    // oldest.
    QCOMPARE(box->itemText(9), QStringLiteral("text 4"));
    box->removeItem(1);
    QCOMPARE(box->itemText(0), kNoFiltering);
    // Changes made directly to the box's items reach the model's history as well, not only typed
    // texts.
    QCOMPARE(bench.history(3), box->historyTexts());
}

// The column's values come after the history and a separator; they are never announced or saved
// as history, and Enter, leaving, reset and clearing treat the history as before.
void tst_FilterHeaderView::valuesFollowTheHistory()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(3);
    typeAndLeave(box, "zeta");
    // Given unsorted on purpose: the box lists the values alphabetically without regard to case,
    // so "brochures" comes before "Flyers".
    box->setColumnValues({"Photos", "brochures", "Flyers"});
    QCOMPARE(box->historyTexts(), (QStringList{kNoFiltering, "zeta"}));
    QCOMPARE(box->valueTexts(), (QStringList{"brochures", "Flyers", "Photos"}));
    // Two history entries, the separator and three values. The separator is at index 2 and cannot
    // be chosen.
    QCOMPARE(box->count(), 6);
    QVERIFY(!(box->model()->flags(box->model()->index(2, 0)) & Qt::ItemIsEnabled));
    QCOMPARE(box->currentText(), QStringLiteral("zeta"));
    QCOMPARE(bench.history(3), (QStringList{kNoFiltering, "zeta"}));
    QVERIFY(!bench.header->saveState().contains("Photos"));

    // Enter sorts a typed text in among the history, never among the values.
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "zulu");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "apple");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // Enter sorts the text in alphabetically, so "apple" lands before "zeta" although it was typed
    // last. Leaving the field puts a text in front instead, as "photos" shows below.
    QCOMPARE(box->historyTexts(), (QStringList{kNoFiltering, "apple", "zeta", "zulu"}));
    QCOMPARE(box->valueTexts(), (QStringList{"brochures", "Flyers", "Photos"}));
    QCOMPARE(bench.history(3), box->historyTexts());
    QCOMPARE(bench.filterText(3), QStringLiteral("apple"));

    // Picking a value filters by it; leaving the field does not make it history.
    box->setCurrentIndex(box->findText("Flyers"));
    QCOMPARE(bench.filterText(3), QStringLiteral("Flyers"));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
    QCOMPARE(bench.history(3), (QStringList{kNoFiltering, "apple", "zeta", "zulu"}));
    // A typed text is history even when a value holds it.
    typeAndLeave(box, "photos");
    QCOMPARE(bench.history(3), (QStringList{kNoFiltering, "photos", "apple", "zeta", "zulu"}));

    bench.header->resetAllFilters();
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(bench.filterText(3), QString());
    bench.header->clearFilterHistory();
    QCOMPARE(box->historyTexts(), QStringList{kNoFiltering});
    // Clearing the history removes only the typed entries; the column's values stay on offer.
    QCOMPARE(box->valueTexts(), (QStringList{"brochures", "Flyers", "Photos"}));
    QCOMPARE(box->currentText(), QString());
}

// At most kMaximumValues values, the most common ones; a disabled last item counts the others.
void tst_FilterHeaderView::valuesAreBounded()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(6);
    QStringList ranked;
    // The most common value comes first: "job 39" down to "job 00". The two-digit padding makes
    // alphabetical and numerical order agree.
    for (int i = 39; i >= 0; --i)
        ranked.append(QStringLiteral("job %1").arg(i, 2, 10, QLatin1Char('0')));
    box->setColumnValues(ranked);
    QStringList shown = ranked.mid(0, FilterComboBox::kMaximumValues);
    // The cut is made by rank, the display is alphabetical. The leading values of the ranking are
    // kept and then appear in ascending order, hence the reversal.
    std::reverse(shown.begin(), shown.end());
    QCOMPARE(box->valueTexts(), shown);
    const int last = box->count() - 1;
    // 40 values were given and the limit lets 30 through, which leaves 10 to be counted here.
    QCOMPARE(box->itemText(last), QStringLiteral("10 more: type to filter"));
    QVERIFY(!(box->model()->flags(box->model()->index(last, 0)) & Qt::ItemIsEnabled));
    // "No filtering", the separator, the values and the closing line with the count.
    QCOMPARE(box->count(), 1 + 1 + FilterComboBox::kMaximumValues + 1);

    // With no values the separator and the closing line go too, leaving "no filtering" alone.
    box->setColumnValues({});
    QCOMPARE(box->count(), 1);
    QCOMPARE(bench.history(6), QStringList());
}

// New values wait while the list is open, so the list does not move under the pointer; when the
// chosen value is gone from the new list, the field and the filter keep it.
void tst_FilterHeaderView::valuesWaitForTheListToClose()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(4);
    box->setColumnValues({"Inbox", "Approve"});
    box->setCurrentIndex(box->findText("Inbox"));
    QCOMPARE(bench.filterText(4), QStringLiteral("Inbox"));
    QVERIFY(QTest::qWaitForWindowExposed(&bench.view));

    box->showPopup();
    // The list must really be on screen before new values arrive, or they would not meet an open
    // list.
    QVERIFY(QTest::qWaitForWindowExposed(box->view()->window()));
    box->setColumnValues({"Print"});
    QCOMPARE(box->valueTexts(), (QStringList{"Approve", "Inbox"}));
    // Created after "Inbox" was chosen, so it counts only what the exchange of the values causes.
    QSignalSpy changes(&bench.model, &QAbstractItemModel::headerDataChanged);
    box->hidePopup();
    // Retried, since the waiting values may be taken over only after hidePopup() has returned.
    QTRY_COMPARE(box->valueTexts(), QStringList{"Print"});
    QCOMPARE(box->currentText(), QStringLiteral("Inbox"));
    QCOMPARE(bench.filterText(4), QStringLiteral("Inbox"));
    // No header data changed, so exchanging the values does not set the same filter again.
    QCOMPARE(changes.size(), 0);
}

void tst_FilterHeaderView::resetAllFilters()
{
    // The second round leaves section 0 without a filter, so the reset must also reach the other
    // sections when the first has nothing to clear.
    for (bool sectionZeroEmpty : {false, true}) {
        HeaderBench bench;
        QCOMPARE(bench.header->count(), 8);
        QSignalSpy layouts(&bench.model, &GuiLib::BasicLogModel::dataLayoutChanged);
        for (int section = sectionZeroEmpty ? 1 : 0; section < 8; ++section)
            typeAndLeave(bench.box(section), QStringLiteral("t%1").arg(section));
        // The layout change caused by the typing has to arrive before the spy is cleared;
        // otherwise it would be counted with the reset's.
        QVERIFY(layouts.wait());
        layouts.clear();

        bench.header->resetAllFilters();
        QTest::qWait(200);
        // Clearing up to eight filters gives a single layout change. The fixed wait before it
        // leaves time for surplus ones to show up.
        QCOMPARE(layouts.size(), 1);
        for (int section = 0; section < 8; ++section) {
            QCOMPARE(bench.filterText(section), QString());
            QCOMPARE(bench.box(section)->currentText(), QString());
        }
        // A reset clears the texts and keeps the histories; clearFilterHistory() does the
        // opposite.
        QCOMPARE(bench.box(7)->historyTexts(), (QStringList{kNoFiltering, "t7"}));
    }
}

void tst_FilterHeaderView::clearFilterHistoryKeepsTexts()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(2);
    typeAndLeave(box, "a");
    typeAndLeave(box, "b");
    typeAndLeave(box, "x");
    // The three texts and "no filtering".
    QCOMPARE(bench.history(2).size(), 4);

    bench.header->clearFilterHistory();
    QCOMPARE(box->historyTexts(), QStringList{kNoFiltering});
    QCOMPARE(box->currentText(), QStringLiteral("x"));
    QCOMPARE(bench.filterText(2), QStringLiteral("x"));
    // The model's history becomes an empty list, while the box still offers "no filtering" by
    // itself.
    QCOMPARE(bench.history(2), QStringList());
}

void tst_FilterHeaderView::saveState()
{
    HeaderBench bench;
    FilterComboBox* box = bench.box(0);
    typeAndLeave(box, "b");
    typeAndLeave(box, "a");
    // Set without leaving the field, so "x" is the filter text but not part of the history.
    box->setEditText("x");
    QCOMPARE(bench.history(0), (QStringList{kNoFiltering, "a", "b"}));

    const QString saved = bench.header->saveState();
    // The count 4 covers the section, the text and two history entries. "No filtering" is not
    // saved, as each box supplies it.
    QString expected = record({"4", "0", "x", "a", "b"});
    // An untouched section is saved too, with the smallest count of 2: its number and an empty
    // text.
    for (int section = 1; section < 8; ++section)
        expected += record({"2", QString::number(section), ""});
    QCOMPARE(saved, expected);

    {
        QSettings settings;
        // The string contains null characters, so it goes through the settings to show that they
        // survive storage.
        settings.setValue("LogPane/Header", saved);
    }
    HeaderBench fresh;
    fresh.header->restoreState(QSettings().value("LogPane/Header").toString());
    QCOMPARE(fresh.header->saveState(), saved);
    QCOMPARE(fresh.box(0)->currentText(), QStringLiteral("x"));
    QCOMPARE(fresh.box(0)->historyTexts(), (QStringList{kNoFiltering, "a", "b"}));
}

void tst_FilterHeaderView::restoreIntoFreshHeader()
{
    // Section 5 stands out of order and names "no filtering" in its history. Restoring has to go
    // by the section number in the entry and must not list "no filtering" twice.
    QString saved = record({"4", "0", "x", "a", "b"}) + record({"3", "5", "J0", kNoFiltering});
    for (int section = 1; section < 8; ++section) {
        if (section != 5)
            saved += record({"2", QString::number(section), ""});
    }
    HeaderBench bench;
    QSignalSpy layouts(&bench.model, &GuiLib::BasicLogModel::dataLayoutChanged);
    bench.header->restoreState(saved);
    QCOMPARE(bench.box(0)->historyTexts(), (QStringList{kNoFiltering, "a", "b"}));
    QCOMPARE(bench.box(0)->currentText(), QStringLiteral("x"));
    QCOMPARE(bench.filterText(0), QStringLiteral("x"));
    QCOMPARE(bench.history(0), (QStringList{kNoFiltering, "a", "b"}));
    QCOMPARE(bench.box(5)->historyTexts(), QStringList{kNoFiltering});
    QCOMPARE(bench.filterText(5), QStringLiteral("J0"));
    QString expected = record({"4", "0", "x", "a", "b"});
    // Saving again puts the sections in order, and section 5 shrinks from a count of 3 to 2
    // because "no filtering" is left out.
    for (int section = 1; section < 8; ++section)
        expected += record({"2", QString::number(section), section == 5 ? "J0" : ""});
    QCOMPARE(bench.header->saveState(), expected);
    QTest::qWait(100);
    // Restoring the filters announces no layout change, even after time for a delayed one.
    QCOMPARE(layouts.size(), 0);
}

void tst_FilterHeaderView::damagedStatesChangeNothing_data()
{
    QTest::addColumn<QString>("saved");
    QTest::newRow("empty") << QString();
    QTest::newRow("garbage") << "garbage";
    // The count promises four fields and only three follow.
    QTest::newRow("runs past the end") << record({"4", "0", "x", "a"});
    // The largest int: adding it to a read position would overflow, so it has to be compared with
    // what is left of the string.
    QTest::newRow("huge count") << record({"2147483647", "0", "x"});
    QTest::newRow("count beyond int") << record({"99999999999", "0", "x"});
    // Section and text are both required, so 2 is the smallest valid count.
    QTest::newRow("count below 2") << record({"1", "0", "x"});
    QTest::newRow("negative count") << record({"-3", "0", "x"});
    QTest::newRow("section not a number") << record({"2", "zero", "x"});
    // The eight sections are numbered 0 to 7, so 8 is the first one outside.
    QTest::newRow("section beyond the header") << record({"2", "8", "x"});
    QTest::newRow("negative section") << record({"3", "-1", "x", "h"});
    QTest::newRow("only separators") << QString(5, QChar(0));
}

void tst_FilterHeaderView::damagedStatesChangeNothing()
{
    QFETCH(QString, saved);
    HeaderBench bench;
    // A fresh header's own state is the reference: after a damaged string it must save exactly the
    // same again.
    const QString before = bench.header->saveState();
    bench.header->restoreState(saved);
    QCOMPARE(bench.header->saveState(), before);
    // Checked on the boxes as well, because the saved string leaves "no filtering" out and would
    // not show it missing or doubled.
    for (int section = 0; section < 8; ++section)
        QCOMPARE(bench.box(section)->historyTexts(), QStringList{kNoFiltering});
}

void tst_FilterHeaderView::restoreStopsAtDamage()
{
    HeaderBench bench;
    // The middle entry has "x" where a count belongs, so the start of the next entry is unknown
    // and reading ends there. Section 1, read before it, keeps its filter and history; section 2
    // stays empty although its own entry is well formed.
    bench.header->restoreState(record({"3", "1", "err", "warn"}) + record({"x"}) + record({"2", "2", "Mail"}));
    QCOMPARE(bench.filterText(1), QStringLiteral("err"));
    QCOMPARE(bench.box(1)->historyTexts(), (QStringList{kNoFiltering, "warn"}));
    QCOMPARE(bench.filterText(2), QString());
}

QTEST_MAIN(tst_FilterHeaderView)
#include "tst_FilterHeaderView.moc"
