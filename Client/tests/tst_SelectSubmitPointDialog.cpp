// The submit point chooser offscreen: what it answers when cancelled and after sorting and
// filtering, the highlighted row as the choice under the user's clicks and keys, its filter, the header's column menu and the "Icon" column, and its header state and
// geometry across choosers and across a restart (another run of this program), and its columns'
// widths fitted to the texts and titles of each chooser's language unless the user set them.
#include "SubmittingTestSupport.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "Client/Submitting/FilterSPModel.h"
#include "Client/Submitting/SearchSP.h"
#include "Client/Submitting/SelectSPHeader.h"
#include "Client/Submitting/SelectSubmitPointDialog.h"
#include "Client/Submitting/SelectSubmitPointView.h"
#include "Client/Submitting/SubmitPointPicture.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/GuiTestSupport/LayoutCheck.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QTextStream>

#include <memory>

using Client09::SelectSubmitPointDialog;
using GuiTest::ModalDialogDriver;

namespace {

// Set for the run that stands for a restart: it opens a chooser, prints what it restored, and ends.
const char* const kProbeVariable = "TORVEX_CHOOSER_PROBE";

// One chooser over its own model, shown, with its model under a tester.
struct Chooser
{
    // The dialog is built on the model's pointer, so the model has to be there first. The tester
    // watches the model the view shows, not the one built here, and reports a broken model rule as
    // a failure of the running test.
    explicit Chooser(const QList<ClientLib09::SubmitPointRecord>& points = SubmittingTest::fivePoints())
        : model(SelectSubmitPointDialog::buildModel(points)), dialog(std::make_unique<SelectSubmitPointDialog>(model.get()))
    {
        tester = std::make_unique<QAbstractItemModelTester>(
            dialog->view()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        dialog->show();
    }
    // The tester goes before the dialog whose view model it watches. The source model goes last,
    // when the members are destroyed, because the dialog was built on it.
    ~Chooser()
    {
        tester.reset();
        dialog.reset();
    }

    Client09::SelectSubmitPointView* view() const { return dialog->view(); }
    Client09::SelectSPHeader* header() const { return dialog->view()->header(); }
    QPushButton* ok() const
    {
        return dialog->findChild<QDialogButtonBox*>(QStringLiteral("SubmitPointButtons"))->button(QDialogButtonBox::Ok);
    }
    // Callers read the rows right after this call, so they rely on setText() having filtered the
    // view by the time it returns.
    void search(const QString& text)
    {
        auto* field = dialog->findChild<Client09::SearchSP*>(QStringLiteral("SubmitPointSearch"));
        field->setText(text);
    }
    // The display names of the rows as shown, top to bottom.
    QStringList shownDisplayNames() const
    {
        // Rows are counted in the view's model, so the names come filtered and sorted as the user
        // would see them. Column 4 holds the display name.
        QStringList names;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            names << view()->model()->index(row, 4).data().toString();
        return names;
    }
    void selectShownRow(int row) { view()->selectRow(row); }
    // Logical columns in the order shown.
    QList<int> visualOrder() const
    {
        // The place in the list is the visual place and the value is the logical column: 0, 3, 1,
        // 2, 4 means that column 3 is shown second.
        QList<int> order;
        for (int visual = 0; visual < header()->count(); ++visual)
            order << header()->logicalIndex(visual);
        return order;
    }

    // Keep this declared before the dialog: members are initialised in the order of declaration,
    // and the dialog takes this pointer.
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<SelectSubmitPointDialog> dialog;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// What a chooser restores: the visual order, the hidden columns, the sort and the dialog's size.
QString restoredState()
{
    // Nothing is changed on this chooser, so whatever is read below was set up by its construction
    // and showing from the settings as they stand.
    Chooser chooser;
    QStringList hidden;
    for (int column = 0; column < chooser.header()->count(); ++column) {
        if (chooser.header()->isSectionHidden(column))
            hidden << QString::number(column);
    }
    QStringList order;
    for (int column : chooser.visualOrder())
        order << QString::number(column);
    // The sort is written as column/order with 0 for ascending and 1 for descending, so "sort 2/1"
    // is column 2 descending. "checked" tells about the menu action of column 4 alone, the column
    // that the restart test hides.
    return QStringLiteral("order %1 hidden %2 sort %3/%4 size %5x%6 checked %7")
        .arg(order.join(QLatin1Char(',')), hidden.join(QLatin1Char(',')))
        .arg(chooser.header()->sortIndicatorSection())
        .arg(int(chooser.header()->sortIndicatorOrder()))
        .arg(chooser.dialog->width())
        .arg(chooser.dialog->height())
        .arg(chooser.header()->actions().at(4)->isChecked() ? "yes" : "no");
}

// Both the test run and the run that stands for a restart pass through here, so the two read and
// write the same settings.
void nameTheApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TorvexTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_SelectSubmitPointDialog"));
}

} // namespace

// The tests work in two ways. Those about the chooser's answer to its caller run the blocking
// selectSubmitPoint() and act on the modal dialog from a function given to ModalDialogDriver; the
// others build a Chooser, or restoredState(), and look at the dialog directly. Places in
// fivePoints() identify the points throughout, whatever row they are shown in.
class tst_SelectSubmitPointDialog : public QObject
{
    Q_OBJECT

private slots:
    // Sort, column order, widths and dialog size outlive a chooser in the settings, so without
    // this one test's header would show up in the next.
    void init() { QSettings().clear(); }

    void cancelledChooserAnswersMinusOne_data();
    void cancelledChooserAnswersMinusOne();
    void acceptedChooserAnswersTheListPlace();
    void answerIsTheListPlaceAfterSortingAndFiltering_data();
    void answerIsTheListPlaceAfterSortingAndFiltering();
    void searchIsASubstringIgnoringCase_data();
    void searchIsASubstringIgnoringCase();
    void highlightedRowIsTheChoice_data();
    void highlightedRowIsTheChoice();
    void filteringOutTheChoiceMovesItToARowLeft();
    void emptyListLeavesOnlyCancel();
    void iconColumnCannotBeHiddenAndStaysFirst();
    void resetsShowAndOrderEveryColumn();
    void headerAndGeometrySurviveANewChooserAndARestart();
    void keptGeometryComesBackOnTheScreen();
    void opensWideEnoughForEveryColumnWhole();
    void widthsFollowTheLanguageUnlessTheUserSetThem();
    void picturesAreDecodedWithinBounds_data();
    void picturesAreDecodedWithinBounds();
};

void tst_SelectSubmitPointDialog::cancelledChooserAnswersMinusOne_data()
{
    // The number picks the branch in the test: 0 clicks Cancel, 1 closes the window, anything else
    // presses Escape.
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("close button") << 1;
    QTest::newRow("Escape") << 2;
}

void tst_SelectSubmitPointDialog::cancelledChooserAnswersMinusOne()
{
    QFETCH(int, way);
    ModalDialogDriver driver;
    // Has to be registered before selectSubmitPoint(), which does not return until the dialog is
    // closed.
    driver.onNextModal([way](QWidget* modal) {
        auto* dialog = qobject_cast<SelectSubmitPointDialog*>(modal);
        QVERIFY(dialog);
        // Selects a row first, so that -1 can come only from the cancelling and not from a chooser
        // without a choice.
        dialog->view()->selectRow(1);
        if (way == 0)
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        else if (way == 1)
            dialog->close();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(SelectSubmitPointDialog::selectSubmitPoint(SubmittingTest::fivePoints()), -1);
    GUITEST_VERIFY_DRIVER(driver);
}

void tst_SelectSubmitPointDialog::acceptedChooserAnswersTheListPlace()
{
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<SelectSubmitPointDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select submit point"));
        // The row's rectangle and the mouse events below need a window that is laid out and on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Sorted by the (empty) "Icon" column: list order.
        const QRect row = dialog->view()->visualRect(dialog->view()->model()->index(3, 2));
        QVERIFY(row.isValid());
        // No button is pressed in this test: the double click on the row is what accepts the
        // chooser. The unsorted row 3 is also list place 3, hence the answer expected below.
        QTest::mouseClick(dialog->view()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(dialog->view()->viewport(), Qt::LeftButton, {}, row.center());
    });
    QCOMPARE(SelectSubmitPointDialog::selectSubmitPoint(SubmittingTest::fivePoints()), 3);
    GUITEST_VERIFY_DRIVER(driver);
}

void tst_SelectSubmitPointDialog::answerIsTheListPlaceAfterSortingAndFiltering_data()
{
    // "shownRow" is the row after filtering and sorting, "listPlace" the place of the same point
    // in fivePoints(). The rows where the two differ are the ones that would catch an answer given
    // as a view row.
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("shownRow");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<int>("listPlace");
    QTest::newRow("server, descending") << 1 << int(Qt::DescendingOrder) << "" << 0 << "Brochures in" << 0;
    QTest::newRow("flow, ascending") << 2 << int(Qt::AscendingOrder) << "" << 0 << "Wedding albums" << 1;
    QTest::newRow("element, descending") << 3 << int(Qt::DescendingOrder) << "" << 0 << "Flyers" << 4;
    // Ascending by display name gives Brochures in, Covers, Flyers, Wedding albums, Zine xABCx
    // drop. The last is shown in row 4 but has list place 3, which is the answer.
    QTest::newRow("display, ascending") << 4 << int(Qt::AscendingOrder) << "" << 4 << "Zine xABCx drop" << 3;
    // Column 0 has no text to sort by, so the rows left by the filter keep their list order, and
    // the second of them is list place 3.
    QTest::newRow("filtered to the bindery") << 0 << int(Qt::AscendingOrder) << "bindery" << 1 << "Zine xABCx drop" << 3;
    QTest::newRow("filtered, then sorted by flow") << 2 << int(Qt::DescendingOrder) << "press" << 2 << "Wedding albums"
                                                   << 1;
}

void tst_SelectSubmitPointDialog::answerIsTheListPlaceAfterSortingAndFiltering()
{
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    QFETCH(QString, search);
    QFETCH(int, shownRow);
    Chooser chooser;
    // Filter first, then sort, then select: the shown row number in the table means the row after
    // both steps, so selecting earlier would pick another point.
    chooser.search(search);
    chooser.view()->sortByColumn(sortColumn, Qt::SortOrder(order));
    chooser.selectShownRow(shownRow);
    // The name is checked before the answer, so a wrong sort or filter shows up as such and not as
    // a wrong list place. QTEST fetches the expected value by its column name, which is why two
    // columns have no QFETCH.
    QTEST(chooser.shownDisplayNames().at(shownRow), "displayName");
    QTEST(chooser.dialog->selectedIndex(), "listPlace");
    QVERIFY(chooser.ok()->isEnabled());
}

void tst_SelectSubmitPointDialog::searchIsASubstringIgnoringCase_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    // An empty search filters nothing: all five points, in list order.
    QTest::newRow("nothing") << "" << QStringList {"Brochures in", "Wedding albums", "Covers", "Zine xABCx drop", "Flyers"};
    QTest::newRow("ABC in xabcx") << "abc" << QStringList {"Zine xABCx drop"};
    QTest::newRow("any column") << "ALBUMS" << QStringList {"Wedding albums"};
    // Read as a wildcard, the asterisk would match all five points; taken literally it is found in
    // one. The question mark below works the same way.
    QTest::newRow("an asterisk is an asterisk") << "*" << QStringList {"Flyers"};
    QTest::newRow("a question mark is a question mark") << "?" << QStringList {"Flyers"};
    QTest::newRow("a dot is a dot") << "a.b" << QStringList {};
    // As a regular expression this would match every point that has a small letter, thus all five,
    // so the empty result shows that the text is not read as a pattern.
    QTest::newRow("brackets are brackets") << "[a-z]" << QStringList {};
}

void tst_SelectSubmitPointDialog::searchIsASubstringIgnoringCase()
{
    QFETCH(QString, search);
    Chooser chooser;
    chooser.search(search);
    QTEST(chooser.shownDisplayNames(), "shown");
}

void tst_SelectSubmitPointDialog::highlightedRowIsTheChoice_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("then");
    // The list place expected as the answer; -1 stands for no highlighted row, where OK is
    // disabled and the test presses Cancel.
    QTest::addColumn<int>("answer");
    QTest::newRow("opens with the first row highlighted") << "" << "" << 0;
    QTest::newRow("search leaves the highlighted row") << "Brochures in" << "" << 0;
    QTest::newRow("search leaves another row") << "xabcx" << "" << 3;
    QTest::newRow("search leaves a row, which is clicked") << "xabcx" << "click" << 3;
    // The first of the two rows left is highlighted, and one step down reaches the second, list
    // place 3.
    QTest::newRow("search leaves two rows, arrow down") << "bindery" << "down" << 3;
    // Clearing the search brings the other rows back but must not move the choice: it stays on
    // list place 3, though that is no longer the first row.
    QTest::newRow("search leaves a row, then cleared") << "xabcx" << "clear" << 3;
    QTest::newRow("search leaves nothing") << "no such point" << "" << -1;
    // Once a search has left no row, the choice is gone for good: all five rows return, yet none
    // is highlighted until the user picks one.
    QTest::newRow("search leaves nothing, then cleared") << "no such point" << "clear" << -1;
}

// As the user does it: the chooser opens, the search field is clicked and typed into, the row
// left is clicked or the arrow key pressed or the search cleared, and OK is clicked when enabled.
void tst_SelectSubmitPointDialog::highlightedRowIsTheChoice()
{
    QFETCH(QString, search);
    QFETCH(QString, then);
    QFETCH(int, answer);
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SelectSubmitPointDialog*>(modal);
        QVERIFY(dialog);
        // Typed keys and clicks need an active window, otherwise the search field would not have
        // the focus as it does for a user.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        Client09::SelectSubmitPointView* view = dialog->view();
        QLineEdit* field = dialog->findChild<Client09::SearchSP*>(QStringLiteral("SubmitPointSearch"))->lineEdit();
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        auto shownRows = [view] { return view->model()->rowCount(); };
        if (!search.isEmpty()) {
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            QTest::keyClicks(field, search);
            // Retries, because the rows may change some time after the last key. A search in the
            // table must leave fewer than five rows, or this runs into its timeout.
            QTRY_VERIFY(shownRows() < 5);
        }
        if (then == QLatin1String("click")) {
            // visualRect() is in viewport coordinates, so the click goes to the viewport and not
            // to the view itself.
            const QRect row = view->visualRect(view->model()->index(0, 2));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        } else if (then == QLatin1String("down")) {
            // Sent straight to the view, although the search field was the last thing clicked.
            QTest::keyClick(view, Qt::Key_Down);
        } else if (then == QLatin1String("clear")) {
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            // With the whole text selected, one Backspace empties the field in a single edit.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTRY_COMPARE(shownRows(), 5);
        }
        // OK follows the highlighted row: enabled exactly when one is highlighted, and it is the one
        // the chooser answers.
        const QModelIndex current = view->currentIndex();
        // The first comparison ties the button to the highlight, the second ties both to the
        // table, so a button and a highlight that are wrong together are still caught.
        QCOMPARE(ok->isEnabled(), current.isValid());
        QCOMPARE(ok->isEnabled(), answer >= 0);
        if (current.isValid()) {
            // The current row and the selected row are separate things in Qt. A current row that
            // is not selected would be chosen without looking chosen.
            QVERIFY(view->selectionModel()->isRowSelected(current.row(), QModelIndex()));
            // Asked through the view's model, this role still gives the place in the original
            // list, whatever the filter has done to the row numbers.
            QCOMPARE(int(view->model()->index(current.row(), 0).data(SelectSubmitPointDialog::SubmitPointIndexRole).toUInt()),
                     answer);
            // Each branch has to close the dialog, or selectSubmitPoint() below would never
            // return.
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        }
    });
    QCOMPARE(SelectSubmitPointDialog::selectSubmitPoint(SubmittingTest::fivePoints()), answer);
    GUITEST_VERIFY_DRIVER(driver);
}

// The chosen row goes; the row the filter highlights in its place is the choice, and a filter that
// leaves no row leaves nothing chosen.
void tst_SelectSubmitPointDialog::filteringOutTheChoiceMovesItToARowLeft()
{
    Chooser chooser;
    // Nothing is sorted or filtered yet, so row 2 is list place 2, a point that the search below
    // removes.
    chooser.selectShownRow(2);
    QVERIFY(chooser.ok()->isEnabled());
    chooser.search(QStringLiteral("Press North"));
    QVERIFY(chooser.ok()->isEnabled());
    const int chosen = chooser.dialog->selectedIndex();
    // The three list places that the search may leave. The test takes any of them and does not fix
    // which row the filter highlights.
    QVERIFY(chosen == 0 || chosen == 1 || chosen == 4);
    // The row that is current and the row that is selected must have moved together.
    QCOMPARE(chooser.view()->currentIndex().row(), chooser.view()->selectionModel()->selectedRows().first().row());
    chooser.search(QStringLiteral("no such point"));
    QVERIFY(!chooser.ok()->isEnabled());
    QCOMPARE(chooser.dialog->selectedIndex(), -1);
}

void tst_SelectSubmitPointDialog::emptyListLeavesOnlyCancel()
{
    // The list is spelled out because a Chooser without arguments would take the five default
    // points.
    Chooser chooser(QList<ClientLib09::SubmitPointRecord> {});
    QCOMPARE(chooser.view()->model()->rowCount(), 0);
    QVERIFY(!chooser.ok()->isEnabled());
    QCOMPARE(chooser.dialog->selectedIndex(), -1);
}

void tst_SelectSubmitPointDialog::iconColumnCannotBeHiddenAndStaysFirst()
{
    Chooser chooser;
    Client09::SelectSPHeader* header = chooser.header();
    // One action per column, in logical order, so a place in this list is also a column number in
    // the tests below.
    QCOMPARE(header->actions().size(), 5);
    QStringList texts;
    for (const QAction* action : header->actions()) {
        texts << action->text();
        QVERIFY(action->isChecked());
    }
    QCOMPARE(texts, (QStringList {"Icon", "Server name", "Flow", "Element name", "Display name"}));
    // The first action is checked but disabled, so the user has no way to uncheck it and hide the
    // column.
    QVERIFY(!header->actions().at(0)->isEnabled());
    QVERIFY(header->actions().at(1)->isEnabled());

    // Dragging another column before it sends it back to the first place.
    header->moveSection(header->visualIndex(3), 0);
    // Column 3 dropped on place 0 gives 3, 0, 1, 2, 4 for a moment; with column 0 sent back to the
    // front, the order is 0, 3, 1, 2, 4.
    QCOMPARE(chooser.visualOrder(), (QList<int> {0, 3, 1, 2, 4}));
    // The other direction: the first column itself is moved to the end and must return as well.
    header->moveSection(0, 4);
    QCOMPARE(header->visualIndex(0), 0);
}

void tst_SelectSubmitPointDialog::resetsShowAndOrderEveryColumn()
{
    Chooser chooser;
    Client09::SelectSPHeader* header = chooser.header();
    // Triggering a checked action unchecks it and hides its column, here columns 2 and 4.
    header->actions().at(2)->trigger();
    header->actions().at(4)->trigger();
    QVERIFY(header->isSectionHidden(2));
    QVERIFY(header->isSectionHidden(4));
    QVERIFY(!header->actions().at(2)->isChecked());
    // moveSection() takes visual places, so the logical column is turned into one first. Hidden
    // columns keep their place in this order and still count.
    header->moveSection(header->visualIndex(3), 1);
    QCOMPARE(chooser.visualOrder(), (QList<int> {0, 3, 1, 2, 4}));

    const QList<QAction*> menu = header->contextMenu()->actions();
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu.at(1)->text(), QStringLiteral("Reset Ordering"));
    menu.at(1)->trigger();
    QCOMPARE(chooser.visualOrder(), (QList<int> {0, 1, 2, 3, 4}));
    // The two resets are independent: putting the order back leaves hidden columns hidden.
    QVERIFY(header->isSectionHidden(2));

    const QList<QAction*> showColumns = menu.at(0)->menu()->actions();
    QCOMPARE(menu.at(0)->text(), QStringLiteral("Show Columns"));
    QCOMPARE(showColumns.last()->text(), QStringLiteral("Reset Hidden Columns"));
    // The reset entry comes last, set apart by a separator from the entries above it.
    QVERIFY(showColumns.at(showColumns.size() - 2)->isSeparator());
    showColumns.last()->trigger();
    for (int column = 0; column < 5; ++column) {
        QVERIFY(!header->isSectionHidden(column));
        QVERIFY(header->actions().at(column)->isChecked());
        // Showing every column again must not enable the action of column 0, which stays locked.
        QCOMPARE(header->actions().at(column)->isEnabled(), column != 0);
    }
}

void tst_SelectSubmitPointDialog::headerAndGeometrySurviveANewChooserAndARestart()
{
    // With the settings just emptied, this is what a first start looks like. The pattern has two
    // spaces after "hidden" because that list is empty, and it leaves the width open, since that
    // depends on the columns' texts and the font.
    const QString fresh = restoredState();
    QVERIFY2(QRegularExpression(QStringLiteral("^order 0,1,2,3,4 hidden  sort 0/0 size \\d+x300 checked yes$"))
                 .match(fresh)
                 .hasMatch(),
             qPrintable(fresh));
    {
        Chooser chooser;
        chooser.header()->moveSection(chooser.header()->visualIndex(3), 1);
        chooser.header()->actions().at(4)->trigger();
        chooser.view()->sortByColumn(2, Qt::DescendingOrder);
        chooser.dialog->resize(520, 410);
        // Hidden and then destroyed at the end of the block, so the state must be in the settings
        // before the next chooser is built.
        chooser.dialog->hide();
    }
    // Follows from the steps above: column 3 moved to second place, column 4 hidden and its action
    // unchecked, sorted by column 2 descending (1), and the new size.
    const QString changed = QStringLiteral("order 0,3,1,2,4 hidden 4 sort 2/1 size 520x410 checked no");
    QCOMPARE(restoredState(), changed);

    // Writes out changes that are still in memory. The other process reads the stored settings and
    // might otherwise miss them.
    QSettings().sync();
    QProcess restart;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes main() print restoredState() and end. Without it the child would run the tests, this
    // one included, and start a child of its own.
    environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    restart.setProcessEnvironment(environment);
    restart.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(restart.waitForFinished(30000));
    QCOMPARE(restart.exitCode(), 0);
    // trimmed() takes off the line end that the child prints after its one line, so that the whole
    // output can be compared.
    QCOMPARE(QString::fromUtf8(restart.readAllStandardOutput()).trimmed(), changed);
}

// A geometry kept on a larger screen (or at a smaller scale factor) comes back wholly on this one.
void tst_SelectSubmitPointDialog::keptGeometryComesBackOnTheScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        Chooser chooser;
        QVERIFY(QTest::qWaitForWindowExposed(chooser.dialog.get()));
        // Top left corner in the middle of the screen and twice its size, so the dialog reaches
        // far beyond the right and bottom edges.
        chooser.dialog->setGeometry(QRect(available.center(), available.size() * 2));
        chooser.dialog->hide();
    }
    Chooser chooser;
    QVERIFY(QTest::qWaitForWindowExposed(chooser.dialog.get()));
    // The frame and not the inner geometry is checked, so a title bar outside the screen would
    // fail too.
    const QRect frame = chooser.dialog->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                       .arg(frame.width()).arg(frame.height())));
}

// The header state an English chooser left is put back in a German one: its widths are fitted
// again, so "Symbol" (the "Icon" column) shows whole where the English "Icon" was as wide as its
// title. A width the user set stays, in the next chooser too.
void tst_SelectSubmitPointDialog::widthsFollowTheLanguageUnlessTheUserSetThem()
{
    {
        Chooser english;
        QVERIFY(QTest::qWaitForWindowExposed(english.dialog.get()));
        // Lets the event loop run before the state is kept, so that work left for after the
        // showing is done.
        QTest::qWait(50);
        english.dialog->hide();
    }
    {
        // Installed before the chooser is built, so its titles are made in German; the check of
        // "Symbol" below confirms it.
        const GuiTest::PackLanguage german(QStringLiteral(TORVEX_TRANSLATION_SOURCES), QStringLiteral("deDE"));
        QVERIFY(german.isInstalled());
        Chooser chooser;
        QVERIFY(QTest::qWaitForWindowExposed(chooser.dialog.get()));
        QCOMPARE(chooser.header()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Symbol"));
        // In the English chooser's size the columns share the room; widened, each shows whole.
        QTRY_VERIFY2(GuiTest::layoutProblems(chooser.dialog.get()).isEmpty(),
                     qPrintable(GuiTest::layoutProblems(chooser.dialog.get()).join('\n')));
        chooser.dialog->resize(1000, 300);
        // With 1000 pixels there is room for each title, so a column still narrower than its title
        // kept the width fitted to the other language.
        QTRY_VERIFY(chooser.header()->sectionSize(0) >= ColumnFit::titleWidth(chooser.header(), 0));
        const QStringList titles = GuiTest::paintedTexts(chooser.header());
        QVERIFY2(titles.contains(QStringLiteral("Symbol")), qPrintable(titles.join(QStringLiteral(" | "))));
        // 0x2026 is the ellipsis that Qt paints where it cuts a text short. None among the painted
        // titles means that none was cut.
        QVERIFY2(titles.filter(QChar(0x2026)).isEmpty(), qPrintable(titles.join(QStringLiteral(" | "))));
        // The user's width: a section's edge double-clicked, then the section made narrow.
        emit chooser.header()->sectionHandleDoubleClicked(2);
        chooser.header()->resizeSection(2, 30);
        chooser.dialog->hide();
    }
    Chooser next;
    QVERIFY(QTest::qWaitForWindowExposed(next.dialog.get()));
    // Gives a late fitting the time to happen. If it touched the user's column, the exact width
    // below would no longer match.
    QTest::qWait(50);
    QCOMPARE(next.header()->sectionSize(2), 30);
}

// A submit point's picture as the server sent it: a large one is read scaled down, and one that is
// no picture or claims a size beyond the allocation limit shows the default picture.
void tst_SelectSubmitPointDialog::opensWideEnoughForEveryColumnWhole()
{
    QList<ClientLib09::SubmitPointRecord> points = SubmittingTest::fivePoints();
    // One long name makes its column need far more room than the others, so the dialog's width has
    // to follow the texts.
    points[1].serverName = QStringLiteral("Press North, second building, main hall");
    Chooser chooser(points);
    QVERIFY(QTest::qWaitForWindowExposed(chooser.dialog.get()));
    // The width may grow beyond 400 to fit the columns, while the height stays fixed at 300 on a
    // first opening.
    QVERIFY(chooser.dialog->width() >= 400);
    QCOMPARE(chooser.dialog->height(), 300);
    // Every cell's text and every header's on one line within its column.
    const QAbstractItemModel* shown = chooser.view()->model();
    for (int column = 0; column < chooser.header()->count(); ++column) {
        QVERIFY(chooser.header()->sectionSize(column) >= ColumnFit::titleWidth(chooser.header(), column));
        for (int row = 0; row < shown->rowCount(); ++row) {
            const QModelIndex cell = shown->index(row, column);
            const int textWidth = chooser.view()->fontMetrics().horizontalAdvance(cell.data().toString());
            // Strictly less, so a cell that exactly fills its column fails: some room must be left
            // beside the text.
            QVERIFY2(textWidth < chooser.view()->visualRect(cell).width(), qPrintable(cell.data().toString()));
        }
    }
    // The columns together fit into the view, so no horizontal scrolling is needed to see the last
    // one.
    QVERIFY(chooser.header()->length() <= chooser.view()->viewport()->width());

    // As far as the screen allows.
    points[1].serverName.fill(QLatin1Char('w'), 2000);
    Chooser wide(points);
    QVERIFY(wide.dialog->width() <= wide.dialog->screen()->availableGeometry().width());
}

void tst_SelectSubmitPointDialog::picturesAreDecodedWithinBounds_data()
{
    QTest::addColumn<QByteArray>("thumbnail");
    QTest::addColumn<QSize>("size");
    // The expected size is taken from the picture itself, so replacing the image needs no change
    // here. If the resource were not found, the size would be empty and the rows using it would
    // prove nothing, hence the check.
    const QSize standard = QPixmap(QStringLiteral(":/PxClient/Images/img_SubmitPoint_Large.png")).size();
    QVERIFY(!standard.isEmpty());
    QTest::newRow("small") << TorvexTestServer::thumbnailPng(40, 30, Qt::red) << QSize(40, 30);
    // Scaled to a width of 1024 with the proportions kept: 1024 / 4000 = 0.256, and 1000 x 0.256 =
    // 256.
    QTest::newRow("large, scaled down") << TorvexTestServer::thumbnailPng(4000, 1000, Qt::red) << QSize(1024, 256);
    QTest::newRow("none") << QByteArray() << standard;
    QTest::newRow("not a picture") << QByteArray("hello") << standard;
    // A PNG header that claims 60000 x 60000 pixels.
    QByteArray huge = TorvexTestServer::thumbnailPng(1, 1, Qt::red);
    // A PNG starts with 8 bytes of signature, 4 of chunk length and 4 of chunk type, so the width
    // stands at byte 16 and the height at 20, each with the high byte first. 0x0000EA60 is 60000;
    // at four bytes a pixel such a picture would take 14.4 GB.
    const char side[4] = {0, 0, char(0xEA), char(0x60)};
    huge.replace(16, 4, side, 4);
    huge.replace(20, 4, side, 4);
    QTest::newRow("claims a huge size") << huge << standard;
}

void tst_SelectSubmitPointDialog::picturesAreDecodedWithinBounds()
{
    QFETCH(QByteArray, thumbnail);
    QFETCH(QSize, size);
    // The default picture is recognised by its size alone; the pixels are not compared.
    QCOMPARE(Client09::submitPointPicture(thumbnail).size(), size);
}

// Written out instead of using QTEST_MAIN, because the run that stands for a restart has to print
// and end without starting the tests.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    nameTheApplication();
    // Must stay ahead of the tests: their init() empties the settings, the very state that this
    // run is to restore and report.
    if (qEnvironmentVariableIsSet(kProbeVariable)) {
        // The parent compares the complete output, so nothing else may be printed to stdout in
        // this run.
        QTextStream(stdout) << restoredState() << Qt::endl;
        return 0;
    }
    tst_SelectSubmitPointDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_SelectSubmitPointDialog.moc"
