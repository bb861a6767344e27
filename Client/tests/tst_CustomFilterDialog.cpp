// The custom filter editor, offscreen: a new filter's first document, the name checks, values
// written and read back, the value widget following attribute and operator, adding and removing
// rows in nested groups, the nesting limit, byte counts that do not fit, and the remove dialog.
#include "FilterEditorSupport.h"
#include "FilterTestSupport.h"

#include "Client/FiltersPane/CustomFilterDialog.h"
#include "Client/FiltersPane/CustomFilterDialogTool.h"
#include "Client/FiltersPane/CustomFilterFile.h"
#include "Client/FiltersPane/CustomFilterValueWidget.h"
#include "Client/FiltersPane/RemoveCustomFilterDialog.h"
#include "tests/GuiTestSupport/DateFieldTesting.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <functional>

using namespace Client09;
using namespace FilterTest;
using GuiTest::ModalDialogDriver;

namespace {

// Handed to each CustomFilterDialogTool made here, in init() and again in the tests that write
// filter files by hand, so the rebuilt store works from the same id list.
const QString kFilterIdsKey = QStringLiteral("FilterPane/CustomFilterIds");
// In milliseconds; init() gives it to the dialog driver of each test.
constexpr int kDialogWaitMs = 5000;

// The root row holds the top group as its child 0. Inside a group, child 0 is the head line and
// the rows start at 1, which is why the tests ask for childRow(topGroup(dialog), 1) to get the
// first rule.
CustomFilterRow* topGroup(const CustomFilterDialog& dialog)
{
    return childRow(dialog.rootRow(), 0);
}

// The document element of a saved filter.
QDomElement savedRoot(const QString& id)
{
    // Read from disk on each call, so a check on the result is a check on what was written, not on
    // what a dialog still holds in memory.
    return loadCustomFilterFile(CustomFilterDialogTool::filterFilePath(id));
}

} // namespace

// Qt Test runs init() and cleanup() around each test and around each data row, so every one starts
// with cleared filters, a new store and a new dialog driver. Most tests build a dialog on the
// store, set its rows through the row widgets, call CreateFilter() directly and then look at the
// dialog's result and at the saved file. Tests that need existing filters write the files and the
// id list first and then build the store again.
class tst_CustomFilterDialog : public QObject
{
    Q_OBJECT

private:
    // A new filter with one rule set up by `setUp`, saved; answers its saved rule element.
    QDomElement saveOneRule(const std::function<void(CustomFilterRow*)>& setUp);
    // The first rule of the filter opened again for editing.
    CustomFilterRow* reopenedRule(const QString& id);

    // Made once for the whole run, unlike the members below, which belong to a single test.
    std::unique_ptr<Bench> m_bench;
    // Dialogs get this as a plain pointer, so it must outlive them; a test replaces it only while
    // no dialog uses it.
    std::unique_ptr<CustomFilterDialogTool> m_store;
    // Answers the message boxes a test expects; cleanup() checks it when the test is over.
    std::unique_ptr<ModalDialogDriver> m_driver;
    // Keeps the dialog of the last reopenedRule() call alive, because the row that call returns
    // belongs to it.
    std::unique_ptr<CustomFilterDialog> m_reopened;
    // Set by saveOneRule(), so that a test can open the same filter again.
    QString m_savedId;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newFilterStartsWithOneEmptyRule();
    void namesMustBeGivenAndUnique();
    void keepingItsOwnNameIsAllowed();
    void dateIsWrittenInTheStoredForm();
    void theCalendarPopupTakesNoTypedDate();
    void yearsTheFileCannotHoldAreRefused_data();
    void yearsTheFileCannotHoldAreRefused();
    void sizesAreWrittenInBytes();
    void numberRangeWithOneSide();
    void periodsKeepTheirUnit();
    void valueWidgetFollowsAttributeAndOperator();
    void rowsAreAddedAndRemovedInNestedGroups();
    void lastRowOfAGroupPassesRemovalUpward();
    void groupsNestAtMost64Deep();
    void filesReadAsTheyStand();
    void byteCountsMustFitIn64Bits();
    void controlCharactersAreRefusedAtTheField_data();
    void controlCharactersAreRefusedAtTheField();
    void removeDialogListsFiltersById();
};

void tst_CustomFilterDialog::initTestCase()
{
    GuiTest::useFixedFont();
    m_bench = std::make_unique<Bench>();
}

// The filters are cleared before the store is built, so the store does not start with those of the
// test before.
void tst_CustomFilterDialog::init()
{
    Bench::clear();
    m_store = std::make_unique<CustomFilterDialogTool>(kFilterIdsKey);
    m_driver = std::make_unique<ModalDialogDriver>(kDialogWaitMs);
}

// The driver is checked while it still exists. The reopened dialog goes before the store, since it
// was given a plain pointer to it.
void tst_CustomFilterDialog::cleanup()
{
    GUITEST_VERIFY_DRIVER(*m_driver);
    m_reopened.reset();
    m_driver.reset();
    m_store.reset();
}

// Builds a new filter, lets setUp fill its first rule and saves it without showing the dialog. The
// file nests Root, then the top Lop, then the rule, hence the two steps down from the root. If the
// save is refused the answer is a null element, whose attributes read as empty strings, so the
// caller's comparisons fail without a crash.
QDomElement tst_CustomFilterDialog::saveOneRule(const std::function<void(CustomFilterRow*)>& setUp)
{
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    setUp(childRow(topGroup(dialog), 1));
    dialog.CreateFilter();
    m_savedId = dialog.filterId();
    if (dialog.result() != QDialog::Accepted)
        return QDomElement();
    return savedRoot(m_savedId).firstChildElement().firstChildElement();
}

// Opens the saved file in a new dialog held by m_reopened. A second call destroys the dialog of
// the first, so rows obtained earlier must not be used after it.
CustomFilterRow* tst_CustomFilterDialog::reopenedRule(const QString& id)
{
    m_reopened = std::make_unique<CustomFilterDialog>(nullptr, m_store.get(), savedRoot(id), id);
    return childRow(topGroup(*m_reopened), 1);
}

void tst_CustomFilterDialog::newFilterStartsWithOneEmptyRule()
{
    // A null element and an empty id ask for a new filter; the dialog then makes up a valid id
    // itself, as checked below.
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New Custom Filter"));
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("Custom Filter Jobs"));
    QVERIFY(isCustomFilterId(dialog.filterId()));
    QVERIFY(dialog.minimumHeight() >= 480);

    CustomFilterRow* top = topGroup(dialog);
    // The head line and one rule.
    QCOMPARE(rowCount(top), 2);
    const CustomFilterRow* rule = childRow(top, 1);
    QVERIFY(rule && rule->isRule());
    // A rule's level is one more than the number of groups around it: 2 inside the top group
    // alone, 3 one group further in.
    QCOMPARE(rule->level(), 2u);
    // No attribute is chosen yet, and the operators depend on the attribute, so their list is
    // empty too.
    QCOMPARE(rule->attributeBox()->currentIndex(), -1);
    QCOMPARE(rule->attributeBox()->count(), 23);
    QCOMPARE(rule->operatorBox()->count(), 0);
    QCOMPARE(rule->valueWidget()->page(), int(CustomFilterValueWidget::TextPage));

    dialog.CreateFilter();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.filterName(), QStringLiteral("Custom Filter Jobs"));
    // Compared byte for byte, so that a change in layout or attribute order shows. A rule left
    // empty does not block the save; it is written with four empty attributes.
    QCOMPARE(readFile(CustomFilterDialogTool::filterFilePath(dialog.filterId())),
             QByteArray("<!DOCTYPE Root>\n<Root FilterName=\"Custom Filter Jobs\">\n<Lop op=\"and\">\n"
                        "<Exp attr=\"\" op=\"\" val=\"\" vtype=\"\"/>\n</Lop>\n</Root>\n"));
}

void tst_CustomFilterDialog::namesMustBeGivenAndUnique()
{
    CustomFilterDialog first(nullptr, m_store.get(), QDomElement(), QString());
    first.CreateFilter();
    QCOMPARE(first.result(), int(QDialog::Accepted));

    CustomFilterDialog second(nullptr, m_store.get(), QDomElement(), QString());
    // The handler has to be set before CreateFilter(), because the message box is modal and the
    // call does not return until it is answered.
    m_driver->onNextModal(expectMessage(
        QStringLiteral("The filter with the name Custom Filter Jobs already exists.\nPlease enter an unique name.")));
    second.CreateFilter();
    // Rejected is 0, which is also the result of a dialog that has not been closed. The same
    // dialog can therefore be corrected and saved further down.
    QCOMPARE(second.result(), int(QDialog::Rejected));

    // Spaces alone count as no name.
    second.nameField()->setText(QStringLiteral("   "));
    m_driver->onNextModal(expectMessage(QStringLiteral("The filter name cannot be empty.\nPlease enter an unique name.")));
    second.CreateFilter();
    QCOMPARE(second.result(), int(QDialog::Rejected));
    // Only the first filter is in the store; the two refused saves left nothing behind.
    QCOMPARE(m_store->filterIds().size(), 1);

    // A name shown as it was typed, markup and all.
    second.nameField()->setText(QStringLiteral(" <b>Rush</b> "));
    second.CreateFilter();
    QCOMPARE(second.result(), int(QDialog::Accepted));
    // The spaces around the typed name are gone, while the tags within it are kept as plain
    // characters.
    QCOMPARE(m_store->filterName(second.filterId()), QStringLiteral("<b>Rush</b>"));
    CustomFilterDialog third(nullptr, m_store.get(), QDomElement(), QString());
    third.nameField()->setText(QStringLiteral("<b>Rush</b>"));
    m_driver->onNextModal(expectMessage(
        QStringLiteral("The filter with the name <b>Rush</b> already exists.\nPlease enter an unique name.")));
    third.CreateFilter();
    QCOMPARE(third.result(), int(QDialog::Rejected));
}

// The search for a name already in use must leave out the filter being edited, or no filter could
// be saved again without renaming it. The name of another filter is still refused.
void tst_CustomFilterDialog::keepingItsOwnNameIsAllowed()
{
    int number = 1;
    for (const char* name : {"Rush", "Late"}) {
        writeFilterFile(filterId(number), filterXml(QLatin1String(name), "<Lop op=\"or\"/>\n"));
        ++number;
    }
    setFilterIds(filterId(1) + QLatin1Char(':') + filterId(2));
    // The store from init() was built when there were no filters, so it is made again now that the
    // files and the id list exist.
    m_store = std::make_unique<CustomFilterDialogTool>(kFilterIdsKey);

    // A saved root together with its id opens the dialog for editing; the id stays the same, so
    // saving goes to the same filter.
    CustomFilterDialog edit(nullptr, m_store.get(), savedRoot(filterId(1)), filterId(1));
    QCOMPARE(edit.windowTitle(), QStringLiteral("Edit Custom Filter"));
    QCOMPARE(edit.filterId(), filterId(1));
    QCOMPARE(edit.nameField()->text(), QStringLiteral("Rush"));
    edit.CreateFilter();
    QCOMPARE(edit.result(), int(QDialog::Accepted));

    CustomFilterDialog rename(nullptr, m_store.get(), savedRoot(filterId(1)), filterId(1));
    rename.nameField()->setText(QStringLiteral("Late"));
    m_driver->onNextModal(
        expectMessage(QStringLiteral("The filter with the name Late already exists.\nPlease enter an unique name.")));
    rename.CreateFilter();
    QCOMPARE(rename.result(), int(QDialog::Rejected));
}

void tst_CustomFilterDialog::dateIsWrittenInTheStoredForm()
{
    // Day and month differ, and the minute has one digit, so a swapped order or an added zero
    // would show in the saved text.
    const QDateTime date(QDate(2024, 3, 5), QTime(15, 7));
    const QDomElement rule = saveOneRule([&](CustomFilterRow* row) {
        choose(row, QStringLiteral("Modified"), QStringLiteral("is"));
        row->valueWidget()->dateEdit()->setDateTime(date);
    });
    // Day, month and two-digit year, then a twelve-hour time without leading zeros: 15:07 becomes
    // 3:7 PM.
    QCOMPARE(rule.attribute(QStringLiteral("val")), QStringLiteral("05/03/24 3:7 PM"));
    QCOMPARE(rule.attribute(QStringLiteral("vtype")), QStringLiteral("Date"));
    const CustomFilterRow* again = reopenedRule(m_savedId);
    QCOMPARE(again->valueWidget()->page(), int(CustomFilterValueWidget::DatePage));
    // The text leads back to the same date and time, with 24 read as 2024 and PM taken into
    // account.
    QCOMPARE(again->valueWidget()->dateEdit()->dateTime(), date);
}

// Digits typed on a date field's calendar popup, then Return: the field keeps its date and time
// (the popup's own date entry misread the digits and gave the field its first date).
void tst_CustomFilterDialog::theCalendarPopupTakesNoTypedDate()
{
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    CustomFilterRow* row = childRow(topGroup(dialog), 1);
    choose(row, QStringLiteral("Modified"), QStringLiteral("is"));
    QDateTimeEdit* field = row->valueWidget()->dateEdit();
    const QDateTime date(QDate(2024, 3, 5), QTime(15, 7));
    field->setDateTime(date);
    dialog.show();
    // The popup and the typed keys need an active window, so the test waits for it first.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(GuiTest::typeOnCalendarPopup(field, QStringLiteral("07042027")));
    QCOMPARE(field->dateTime(), date);
}

// One year below the range and two above it. Kept as two digits they would come back as other
// years: 0001 as 2001, 2200 as 2000 and 9999 as 2099.
void tst_CustomFilterDialog::yearsTheFileCannotHoldAreRefused_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("0001") << "0001";
    QTest::newRow("2200") << "2200";
    QTest::newRow("9999") << "9999";
}

// A year the filter file cannot hold (its dates have two-digit years: 2000 to 2099), typed into a
// rule's date and left: the field keeps it, red, saying which dates a filter keeps; Return and OK
// save nothing. A year it holds is saved and opens again as typed.
void tst_CustomFilterDialog::yearsTheFileCannotHoldAreRefused()
{
    QFETCH(QString, year);
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    CustomFilterRow* row = childRow(topGroup(dialog), 1);
    choose(row, QStringLiteral("Modified"), QStringLiteral("is"));
    QDateTimeEdit* field = row->valueWidget()->dateEdit();
    field->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(15, 7)));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // With the year section selected, the typed digits replace the year alone and leave the day,
    // month and time as they were.
    const auto typeYear = [field](const QString& typed) {
        field->setFocus(Qt::MouseFocusReason);
        field->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(field, typed);
    };
    typeYear(year);
    // Tab leaves the field, which ends the editing; the checks that follow show that the year is
    // not corrected at that point.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->date(), QDate(year.toInt(), 3, 5));
    QVERIFY(field->findChild<QLineEdit*>()->text().contains(year));
    QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), QColor(255, 151, 151));
    QVERIFY2(field->toolTip().contains(QStringLiteral("2000")) && field->toolTip().contains(QStringLiteral("2099")),
             qPrintable(field->toolTip()));
    // The button is switched off as long as the date cannot be kept, and it gives the same reason
    // as the field.
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    QCOMPARE(ok->toolTip(), field->toolTip());
    // The click and the Return key are two separate ways to save, and both must leave the dialog
    // open and the store empty.
    QTest::mouseClick(ok, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(m_store->filterIds().isEmpty());

    // No Tab this time: the button has to come back as soon as the year typed is one the file can
    // hold.
    typeYear(QStringLiteral("2050"));
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(reopenedRule(dialog.filterId())->valueWidget()->dateEdit()->dateTime(),
             QDateTime(QDate(2050, 3, 5), QTime(15, 7)));
}

// A size is saved as a count of bytes followed by the unit it was entered in. The unit serves to
// show the number again: 2 GB is 2 x 1073741824 = 2147483648 bytes, and dividing by the same
// factor on opening gives 2.
void tst_CustomFilterDialog::sizesAreWrittenInBytes()
{
    const QDomElement rule = saveOneRule([](CustomFilterRow* row) {
        choose(row, QStringLiteral("Size"), QStringLiteral("is greater than"));
        row->valueWidget()->unitsWidget()->numberField()->setText(QStringLiteral("2"));
        row->valueWidget()->unitsWidget()->unitBox()->setCurrentIndex(0);
    });
    QCOMPARE(rule.attribute(QStringLiteral("val")), QStringLiteral("2147483648;GB"));
    const CustomFilterRow* again = reopenedRule(m_savedId);
    QCOMPARE(again->valueWidget()->unitsWidget()->numberField()->text(), QStringLiteral("2"));
    QCOMPARE(again->valueWidget()->unitsWidget()->unitBox()->currentData().toString(), QStringLiteral("GB"));

    // One and a half gigabytes show as one.
    writeFilterFile(m_savedId, filterXml(QStringLiteral("Custom Filter Jobs"),
                                         "<Lop op=\"and\">\n<Exp attr=\"Size\" op=\"is\" val=\"1610612736;GB\" "
                                         "vtype=\"Units\"/>\n</Lop>\n"));
    // 1610612736 / 1073741824 is 1.5, and the field takes whole numbers, so the fraction is cut
    // off. This call also destroys the dialog that the row above belongs to.
    QCOMPARE(reopenedRule(m_savedId)->valueWidget()->unitsWidget()->numberField()->text(), QStringLiteral("1"));
}

void tst_CustomFilterDialog::numberRangeWithOneSide()
{
    const QDomElement rule = saveOneRule([](CustomFilterRow* row) {
        choose(row, QStringLiteral("Files"), QStringLiteral("is in the range"));
        // A failed check inside the lambda returns from the lambda only. The failure is recorded,
        // and the rest of the test still runs.
        QCOMPARE(row->valueWidget()->page(), int(CustomFilterValueWidget::NumberRangePage));
        row->valueWidget()->numberRangeWidget()->lowField()->setText(QStringLiteral("5"));
    });
    // The low side, a semicolon, then the high side, here empty.
    QCOMPARE(rule.attribute(QStringLiteral("val")), QStringLiteral("5;"));
    const CustomFilterRow* again = reopenedRule(m_savedId);
    // A saved range with one side missing is read as no range at all, so the 5 does not come back
    // either.
    QCOMPARE(again->valueWidget()->numberRangeWidget()->lowField()->text(), QString());
    QCOMPARE(again->valueWidget()->numberRangeWidget()->highField()->text(), QString());
}

void tst_CustomFilterDialog::periodsKeepTheirUnit()
{
    const QDomElement rule = saveOneRule([](CustomFilterRow* row) {
        choose(row, QStringLiteral("Modified"), QStringLiteral("is in the last"));
        CustomFilterUnitsWidget* units = row->valueWidget()->unitsWidget();
        units->numberField()->setText(QStringLiteral("3"));
        // Looked up by its data, so the test does not depend on the place of the unit in the list.
        units->unitBox()->setCurrentIndex(units->unitBox()->findData(QStringLiteral("weeks")));
    });
    // Unlike a size, a period is not converted: the number stays as typed and the unit follows it.
    QCOMPARE(rule.attribute(QStringLiteral("val")), QStringLiteral("3;weeks"));
    // The type follows the attribute, not the page shown: the value was entered on the units page,
    // yet Modified is still a date.
    QCOMPARE(rule.attribute(QStringLiteral("vtype")), QStringLiteral("Date"));
    const CustomFilterRow* again = reopenedRule(m_savedId);
    QCOMPARE(again->operatorBox()->currentData().toString(), QStringLiteral("is in the last"));
    QCOMPARE(again->valueWidget()->unitsWidget()->numberField()->text(), QStringLiteral("3"));
    QCOMPARE(again->valueWidget()->unitsWidget()->unitBox()->currentText(), QStringLiteral("weeks"));
}

// Goes through the attributes on a single rule, so each step also tests the change from the page
// before it. It checks which operator is picked by default, which page appears and whether the
// value entered so far survives.
void tst_CustomFilterDialog::valueWidgetFollowsAttributeAndOperator()
{
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    CustomFilterRow* rule = childRow(topGroup(dialog), 1);
    CustomFilterValueWidget* value = rule->valueWidget();

    choose(rule, QStringLiteral("Size"));
    // Choosing an attribute alone also picks an operator for it: "is" for a size, "contains" for a
    // job name further down.
    QCOMPARE(rule->operatorBox()->currentData().toString(), QStringLiteral("is"));
    QCOMPARE(rule->operatorBox()->count(), 4);
    QCOMPARE(value->page(), int(CustomFilterValueWidget::UnitsPage));
    QCOMPARE(value->unitsWidget()->unitBox()->count(), 4);

    choose(rule, QStringLiteral("Job Name"));
    QCOMPARE(rule->operatorBox()->currentText(), QStringLiteral("contains"));
    QCOMPARE(value->page(), int(CustomFilterValueWidget::TextPage));
    value->textField()->setText(QStringLiteral("report"));
    choose(rule, QStringLiteral("Job Name"), QStringLiteral("ends with"));
    // Another operator on the same attribute keeps the text; another attribute, even one with the
    // same kind of field, clears it.
    QCOMPARE(value->textField()->text(), QStringLiteral("report"));
    choose(rule, QStringLiteral("Flow"));
    QCOMPARE(value->textField()->text(), QString());

    choose(rule, QStringLiteral("Status"));
    QCOMPARE(value->page(), int(CustomFilterValueWidget::ChoicePage));
    QCOMPARE(value->choiceBox()->count(), 8);
    value->choiceBox()->setCurrentIndex(5);
    QCOMPARE(value->value(), QStringLiteral("Alert"));
    choose(rule, QStringLiteral("Status"), QStringLiteral("is not"));
    // A chosen entry does not survive a change of operator, unlike a typed text: the box is back
    // at its first entry.
    QCOMPARE(value->choiceBox()->currentIndex(), 0);

    choose(rule, QStringLiteral("Modified"));
    QCOMPARE(value->page(), int(CustomFilterValueWidget::DatePage));
    choose(rule, QStringLiteral("Modified"), QStringLiteral("is in the last"));
    QCOMPARE(value->page(), int(CustomFilterValueWidget::UnitsPage));
    QCOMPARE(value->unitsWidget()->unitBox()->currentText(), QStringLiteral("days"));
    choose(rule, QStringLiteral("Modified"), QStringLiteral("is in the range"));
    QCOMPARE(value->page(), int(CustomFilterValueWidget::DateRangePage));

    // A number takes digits only; a text any text.
    QString letters = QStringLiteral("abc");
    // The validator takes text and cursor position by reference and may change them, so both have
    // to be variables.
    int position = 0;
    choose(rule, QStringLiteral("Files"));
    QCOMPARE(value->textField()->validator()->validate(letters, position), QValidator::Invalid);
    choose(rule, QStringLiteral("Server"));
    QCOMPARE(value->textField()->validator()->validate(letters, position), QValidator::Acceptable);
}

void tst_CustomFilterDialog::rowsAreAddedAndRemovedInNestedGroups()
{
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    CustomFilterRow* top = topGroup(dialog);
    CustomFilterRow* first = childRow(top, 1);
    choose(first, QStringLiteral("Job Name"), QStringLiteral("contains"));
    // Both buttons insert right after the row they belong to. The group, added second, lands at
    // index 2 and pushes the new rule to index 3, so with the head line the count is 4.
    first->addButton()->click();
    first->addGroupButton()->click();
    QCOMPARE(rowCount(top), 4);
    CustomFilterRow* nested = childRow(top, 2);
    QVERIFY(nested && !nested->isRule());
    QCOMPARE(nested->level(), 2u);
    CustomFilterRow* nestedRule = childRow(nested, 1);
    QCOMPARE(nestedRule->level(), 3u);
    nestedRule->addButton()->click();
    QCOMPARE(rowCount(nested), 3);

    childRow(nested, 2)->removeButton()->click();
    QCOMPARE(rowCount(nested), 2);
    // The nested group's last rule takes the group with it.
    nestedRule->removeButton()->click();
    // Deferred deletions are carried out by the event loop, which does not run in this test, so
    // they are sent by hand before the rows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rowCount(top), 3);
    // The first rule has kept its place, and the rule added first has moved up from index 3 to
    // index 2.
    QVERIFY(childRow(top, 1) == first && childRow(top, 2)->isRule());

    childRow(top, 2)->removeButton()->click();
    QCOMPARE(rowCount(top), 2);
    // The top group keeps its last rule.
    first->removeButton()->click();
    QCOMPARE(rowCount(top), 2);

    dialog.CreateFilter();
    const QDomElement saved = savedRoot(dialog.filterId()).firstChildElement();
    // Only the remaining rule is in the file, with no trace of the removed group.
    QCOMPARE(saved.childNodes().count(), 1);
    QCOMPARE(saved.firstChildElement().attribute(QStringLiteral("attr")), QStringLiteral("Job Name"));
}

// Removing the last rule of a group is passed on to the group itself. Here the group is in turn
// the last row of the top group, which may not become empty, so the request ends there and neither
// the rule nor the group goes.
void tst_CustomFilterDialog::lastRowOfAGroupPassesRemovalUpward()
{
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    CustomFilterRow* top = topGroup(dialog);
    CustomFilterRow* first = childRow(top, 1);
    first->addGroupButton()->click();
    // The group now stands beside this rule, so the rule may go although it was the top group's
    // only one.
    first->removeButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rowCount(top), 2);
    CustomFilterRow* nested = childRow(top, 1);
    QVERIFY(!nested->isRule());
    // The group is the top group's last row: its last rule stays, and so does the group.
    childRow(nested, 1)->removeButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rowCount(top), 2);
    QCOMPARE(rowCount(nested), 2);
}

void tst_CustomFilterDialog::groupsNestAtMost64Deep()
{
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    CustomFilterRow* rule = childRow(topGroup(dialog), 1);
    // The top group counts as the first, so 63 more can be added.
    int groups = 1;
    while (rule->addGroupButton()->isEnabled()) {
        rule->addGroupButton()->click();
        // The new group is the latest child of the group around the rule, so it is the last in the
        // list of direct children, wherever it stands in the layout.
        auto* added = qobject_cast<CustomFilterRow*>(rule->parentWidget())->findChildren<CustomFilterRow*>(
            QString(), Qt::FindDirectChildrenOnly).last();
        rule = childRow(added, 1);
        ++groups;
        // Ends the loop with a failure if the button is still enabled at the limit.
        QVERIFY(groups <= 64);
    }
    QCOMPARE(groups, 64);
    QCOMPARE(rule->level(), 65u);

    // Deeper groups of a document are read as rules, so a save stays within the limit.
    QDomDocument deep(QStringLiteral("Root"));
    QDomElement root = deep.createElement(QStringLiteral("Root"));
    root.setAttribute(QStringLiteral("FilterName"), QStringLiteral("Deep"));
    deep.appendChild(root);
    QDomElement parent = root;
    // A chain of 70 groups, six more than the editor allows, with one rule at the bottom.
    for (int i = 0; i < 70; ++i) {
        QDomElement group = deep.createElement(QStringLiteral("Lop"));
        group.setAttribute(QStringLiteral("op"), QStringLiteral("and"));
        parent.appendChild(group);
        parent = group;
    }
    parent.appendChild(deep.createElement(QStringLiteral("Exp")));
    // The document is handed over directly; no file with this id exists until the dialog saves it.
    CustomFilterDialog fromDocument(nullptr, m_store.get(), root, filterId(1));
    fromDocument.CreateFilter();
    QCOMPARE(fromDocument.result(), int(QDialog::Accepted));
    // A root that is not null shows that the saved file can be loaded again.
    QVERIFY(!savedRoot(filterId(1)).isNull());
}

void tst_CustomFilterDialog::filesReadAsTheyStand()
{
    // The first file has a root and nothing in it. The second has an empty nested group and a rule
    // on an attribute the editor does not know.
    writeFilterFile(filterId(1), filterXml(QStringLiteral("Empty"), ""));
    writeFilterFile(filterId(2), filterXml(QStringLiteral("Childless"),
                                           "<Lop op=\"or\">\n<Lop op=\"and\"/>\n<Exp attr=\"Colour\" op=\"is\" "
                                           "val=\"x\" vtype=\"String\"/>\n</Lop>\n"));
    setFilterIds(filterId(1) + QLatin1Char(':') + filterId(2));
    m_store = std::make_unique<CustomFilterDialogTool>(kFilterIdsKey);

    // No top group in the file: a head line and no rule.
    CustomFilterDialog empty(nullptr, m_store.get(), savedRoot(filterId(1)), filterId(1));
    // Only the head line is counted.
    QCOMPARE(rowCount(topGroup(empty)), 1);
    empty.CreateFilter();
    // Saving adds the top group that the file lacked, with "and" as its operator and still without
    // a rule.
    QVERIFY(readFile(CustomFilterDialogTool::filterFilePath(filterId(1))).contains("<Lop op=\"and\"/>"));

    // A nested group without children is a rule; an unknown attribute is chosen as none.
    CustomFilterDialog childless(nullptr, m_store.get(), savedRoot(filterId(2)), filterId(2));
    QVERIFY(childRow(topGroup(childless), 1)->isRule());
    QCOMPARE(childRow(topGroup(childless), 2)->attributeBox()->currentIndex(), -1);
    childless.CreateFilter();
    const QByteArray saved = readFile(CustomFilterDialogTool::filterFilePath(filterId(2)));
    // The empty group has become an empty rule. The rule with the unknown attribute loses its
    // attribute, operator and type but keeps its value, and the outer "or" is unchanged.
    QVERIFY(saved.contains("<Lop op=\"or\">\n<Exp attr=\"\" op=\"\" val=\"\" vtype=\"\"/>\n"
                           "<Exp attr=\"\" op=\"\" val=\"x\" vtype=\"\"/>\n</Lop>"));
}

void tst_CustomFilterDialog::byteCountsMustFitIn64Bits()
{
    CustomFilterUnitsWidget units;
    units.setChoices({QStringLiteral("GB"), QStringLiteral("bytes")}, {QStringLiteral("GB"), QStringLiteral("bytes")});
    // Asks the field's current validator each time, so the answer follows the unit chosen at that
    // moment.
    const auto validate = [&units](const QString& text) {
        QString input = text;
        int position = int(input.size());
        return units.numberField()->validator()->validate(input, position);
    };
    // A gigabyte is 2^30 bytes, so 2^33 - 1 of them make 2^63 - 2^30, which fits a signed 64-bit
    // count. One more makes exactly 2^63, which is one too many. On the negative side -2^33 would
    // still fit, and the number tested is one below that.
    QCOMPARE(validate(QStringLiteral("8589934591")), QValidator::Acceptable);
    QCOMPARE(validate(QStringLiteral("8589934592")), QValidator::Invalid);
    QCOMPARE(validate(QStringLiteral("-8589934593")), QValidator::Invalid);
    // In bytes the factor is 1, so the largest signed 64-bit number itself is accepted.
    units.unitBox()->setCurrentIndex(1);
    QCOMPARE(validate(QStringLiteral("9223372036854775807")), QValidator::Acceptable);
    // The kind's own validator is asked first.
    units.setValidator(m_store->validatorForAttribute(QStringLiteral("Size")));
    // The count would fit, but the validator for sizes refuses it, and that is enough.
    QCOMPARE(validate(QStringLiteral("9223372036854775807")), QValidator::Invalid);
    QCOMPARE(validate(QStringLiteral("12")), QValidator::Acceptable);

    // A stored count read in one unit and written in a larger one does not wrap.
    units.setValue(QStringLiteral("9223372036854775807;bytes"));
    QCOMPARE(units.numberField()->text(), QStringLiteral("9223372036854775807"));
    // The number in the field stays and now means gigabytes, far beyond 64 bits, so value() gives
    // 0 in place of a wrapped count.
    units.unitBox()->setCurrentIndex(0);
    QCOMPARE(units.value(), QStringLiteral("0;GB"));
}

void tst_CustomFilterDialog::controlCharactersAreRefusedAtTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("code");
    // Two fields and two characters make four rows.
    for (const char* field : {"name", "rule's text"}) {
        // The literal is split because a hex escape takes in every hex digit after it: written as
        // one, \x01b would be the single character 0x1B.
        QTest::newRow(qPrintable(QStringLiteral("%1, U+0001").arg(field))) << field << "a\x01" "b" << "U+0001";
        QTest::newRow(qPrintable(QStringLiteral("%1, ESC").arg(field))) << field << "a\x1B" "b" << "U+001B";
    }
}

// A control character pasted into the filter's name or a rule's text, which the filter file cannot
// hold, is refused where it is pasted, with the reason; what the field shows is what is saved.
void tst_CustomFilterDialog::controlCharactersAreRefusedAtTheField()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, code);
    // Asks a tool tip from an earlier row to go, since the checks below are about the one this
    // paste brings up.
    QToolTip::hideText();
    CustomFilterDialog dialog(nullptr, m_store.get(), QDomElement(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CustomFilterRow* rule = childRow(topGroup(dialog), 1);
    choose(rule, QStringLiteral("Job Name"), QStringLiteral("contains"));
    QLineEdit* edit = field == QLatin1String("name") ? dialog.nameField() : rule->valueWidget()->textField();
    edit->setFocus();
    // With everything selected, the typed word replaces the default name.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Rush"));
    QApplication::clipboard()->setText(pasted);
    edit->paste();

    // The paste is refused as a whole; the harmless letters around the control character do not
    // get in either.
    QCOMPARE(edit->text(), QStringLiteral("Rush"));
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(code), qPrintable(QToolTip::text()));
    dialog.CreateFilter();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QDomElement root = savedRoot(dialog.filterId());
    // Name and value are both compared with the file, whichever of the two took the paste.
    QCOMPARE(root.attribute(QStringLiteral("FilterName")), dialog.nameField()->text());
    QCOMPARE(root.firstChildElement().firstChildElement().attribute(QStringLiteral("val")),
             rule->valueWidget()->textField()->text());
}

// The ids are stored in the order 2, 1, 3 while the list shows 1, 2, 3. Each entry carries its id
// as user data, so the choice does not depend on the names shown.
void tst_CustomFilterDialog::removeDialogListsFiltersById()
{
    for (int number : {2, 1, 3})
        writeFilterFile(filterId(number), filterXml(QStringLiteral("Filter %1").arg(number), "<Lop op=\"or\"/>\n"));
    setFilterIds(QStringList{filterId(2), filterId(1), filterId(3)}.join(QLatin1Char(':')));
    m_store = std::make_unique<CustomFilterDialogTool>(kFilterIdsKey);

    RemoveCustomFilterDialog dialog(nullptr, m_store.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Remove Custom Filter"));
    QListWidget* list = dialog.filterList();
    QCOMPARE(list->count(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(list->item(row)->text(), QStringLiteral("Filter %1").arg(row + 1));
        QCOMPARE(list->item(row)->data(Qt::UserRole).toString(), filterId(row + 1));
    }
    // Selected from the bottom up, so the result also shows the order in which the ids are
    // returned.
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    // Starts with an entry of its own to show that selectedIds() adds to the list it is given and
    // does not replace it.
    QStringList ids{QStringLiteral("kept")};
    dialog.selectedIds(ids);
    QCOMPARE(ids, (QStringList{"kept", filterId(3), filterId(1)}));
}

// The test class is declared in this source file, so its moc code has to be included here as well.
QTEST_MAIN(tst_CustomFilterDialog)
#include "tst_CustomFilterDialog.moc"
