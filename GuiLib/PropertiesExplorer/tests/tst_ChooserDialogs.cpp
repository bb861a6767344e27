// The library, list and date choosers: which item starts selected, the note on what the library
// lacks and what OK gives, hiding and showing available items, the buttons' enabling, moving
// entries, and the calendar's date.
#include "GuiLib/PropertiesExplorer/Choosers/CalendarDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromLibraryDialog.h"
#include "GuiLib/PropertiesExplorer/Choosers/SelectFromListDialog.h"
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TableTranslator.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using EditorDialogTesting::button;
using GuiLib::SelectFromLibraryDialog;
using GuiLib::SelectFromListDialog;
using GuiTest::ModalDialogDriver;

namespace {

// Found by object name because the dialog holds two list widgets, and a search by type alone could
// give either.
QListWidget* availableList(const SelectFromListDialog& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("availableList"));
}

QListWidget* chosenList(const SelectFromListDialog& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("chosenList"));
}

// The available texts as shown: hidden items left out.
QStringList shownTexts(const QListWidget* list)
{
    // Hidden items keep their rows, so a position in this result is not a row of the list: with
    // "y" hidden in x, y, z, the text "z" comes second here but is item 2.
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            texts << list->item(row)->text();
    }
    return texts;
}

// Making a row current also selects it in a single-selection list, and the buttons follow the
// selection. The row counts hidden items too.
void select(QListWidget* list, int row)
{
    list->setCurrentRow(row);
}

// The enabled buttons among those named, in the order named.
QStringList enabledButtons(const QWidget* dialog, const QStringList& texts)
{
    // A button that does not exist is left out just like a disabled one, so the result cannot tell
    // the two apart; listWithoutRepeatsHasNoMoveButtons checks for absence on its own.
    QStringList enabled;
    for (const QString& text : texts) {
        const QPushButton* found = button(dialog, text);
        if (found && found->isEnabled())
            enabled << text;
    }
    return enabled;
}

// The expected lists in the tests must name buttons in this order, because enabledButtons keeps
// it.
const QStringList kListButtons = {"Add >", "< Remove", "<< Remove All", "Move Up", "Move Down"};

} // namespace

class tst_ChooserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void libraryStartsAtTheCurrentValue_data();
    void libraryStartsAtTheCurrentValue();
    void libraryDoubleClickAccepts();
    void listWithoutRepeatsHidesChosenItems();
    void listWithoutRepeatsHasNoMoveButtons();
    void okAndCancelAreAsWideAsEachOther_data();
    void okAndCancelAreAsWideAsEachOther();
    void listWithRepeatsMovesWithinBounds();
    void listShowsAgainOnlyAnUnambiguousItem();
    void removeAllEmptiesAndDisables();
    void listKeepsChosenValuesOutsideTheLibrary_data();
    void listKeepsChosenValuesOutsideTheLibrary();
    void listResultAfterOk();
    void calendarReturnsItsDate();
};

// Each row gives the library and the current value, then what the dialog must make of them: the
// texts listed, the one selected and the note. A current value that the library lacks is put in
// front of the library's items.
void tst_ChooserDialogs::libraryStartsAtTheCurrentValue_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("currentValue");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("selected"); // empty: nothing selected, OK disabled
    QTest::addColumn<QString>("note");     // empty: none shown
    const QString notListed = QStringLiteral("The current value is not in the library; it stays choosable at the top.");
    QTest::newRow("current value b") << QStringList{"a", "b", "c"} << "b" << QStringList{"a", "b", "c"} << "b" << "";
    // An empty current value selects the first item and adds neither an entry nor a note.
    QTest::newRow("no current value: the first") << QStringList{"a", "b"} << "" << QStringList{"a", "b"} << "a" << "";
    QTest::newRow("case matters: the value stays choosable")
        << QStringList{"a", "B"} << "b" << QStringList{"b", "a", "B"} << "b" << notListed;
    QTest::newRow("value not listed: it stays choosable")
        << QStringList{"a", "b"} << "z" << QStringList{"z", "a", "b"} << "z" << notListed;
    // With neither items nor a value the list is empty, so nothing can be selected and OK must be
    // off; the note is the text handed to the constructor.
    QTest::newRow("no items: why") << QStringList() << "" << QStringList() << ""
                                   << "No library items are available to Product.";
    QTest::newRow("no items, a value: why, and the value stays choosable")
        << QStringList() << "Coated FOGRA39" << QStringList{"Coated FOGRA39"} << "Coated FOGRA39"
        << "No library items are available to Product. The current value stays choosable.";
}

void tst_ChooserDialogs::libraryStartsAtTheCurrentValue()
{
    QFETCH(QStringList, items);
    QFETCH(QString, currentValue);
    QFETCH(QStringList, shown);
    QFETCH(QString, selected);
    QFETCH(QString, note);
    // The host has to exist before the dialog, whose constructor already calls it: the operations
    // read below hold exactly one prepareDialog although the dialog has not been run yet.
    GuiTest::FakeAppProxy host;
    SelectFromLibraryDialog dialog(nullptr, QStringLiteral("Library"), QStringLiteral("Choose one"), currentValue,
                                   items, QStringLiteral("No library items are available to Product."));
    QCOMPARE(dialog.size(), QSize(320, 240));
    QCOMPARE(dialog.minimumSize(), QSize(320, 240));
    QCOMPARE(host.operations(), QStringList{QStringLiteral("prepareDialog")});
    QListWidget* list = dialog.findChild<QListWidget*>();
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    QCOMPARE(texts, shown);
    const auto* noteLabel = dialog.findChild<QLabel*>(QStringLiteral("noteLabel"));
    // The dialog is not shown yet, so isVisible would be false for each child; isVisibleTo tells
    // whether the label would appear once the dialog does.
    QCOMPARE(noteLabel->isVisibleTo(&dialog) ? noteLabel->text() : QString(), note);
    QCOMPARE(dialog.selectedItem(), selected);
    // An entry can be current without being selected, so the number of selected items is checked
    // apart from selectedItem.
    QCOMPARE(list->selectedItems().size(), selected.isEmpty() ? 0 : 1);
    QCOMPARE(button(&dialog, QStringLiteral("OK"))->isEnabled(), !selected.isEmpty());

    // OK gives what starts selected; after choosing another item, that one.
    if (!selected.isEmpty()) {
        EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
        QCOMPARE(dialog.selectedItem(), selected);
    }
    // The last row is the last library item even when a foreign value stands on top: with z, a, b,
    // row 2 gives "b". Without library items the list holds at most the current value, so there is
    // no other item to choose.
    if (!items.isEmpty()) {
        select(list, list->count() - 1);
        QVERIFY(button(&dialog, QStringLiteral("OK"))->isEnabled());
        EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
        QCOMPARE(dialog.selectedItem(), items.last());
    }
}

void tst_ChooserDialogs::libraryDoubleClickAccepts()
{
    GuiTest::FakeAppProxy host;
    SelectFromLibraryDialog dialog(nullptr, QStringLiteral("Library"), QString(), QStringLiteral("b"),
                                   {"a", "b", "c"});
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        QListWidget* list = modal->findChild<QListWidget*>();
        // The item's rectangle is in viewport coordinates, so the clicks go to the viewport and
        // not to the list itself. Item 2 is "c", while the dialog starts at "b", so accepting
        // without the new selection would show.
        const QRect rect = list->visualItemRect(list->item(2));
        // A single click comes first, as it does when a user double clicks.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }, QDialog::Accepted);
    QCOMPARE(dialog.selectedItem(), QStringLiteral("c"));
}

void tst_ChooserDialogs::listWithoutRepeatsHidesChosenItems()
{
    GuiTest::FakeAppProxy host;
    // The last argument turns repeats off: a value can be chosen once, and its item on the left is
    // hidden while it is chosen.
    SelectFromListDialog dialog(nullptr, QStringLiteral("Types"), QStringLiteral("Choose types"), {"y"},
                                {"x", "y", "z"}, false);
    QCOMPARE(dialog.size(), QSize(512, 352));
    QCOMPARE(dialog.minimumSize(), QSize(512, 352));
    QCOMPARE(shownTexts(availableList(dialog)), (QStringList{"x", "z"}));
    QCOMPARE(dialog.selectedItems(), QStringList{"y"});
    // Neither list has a selection, so the buttons that act on one are off; Remove All needs just
    // a chosen entry.
    QCOMPARE(enabledButtons(&dialog, kListButtons), QStringList{"<< Remove All"});

    select(availableList(dialog), 0);
    QCOMPARE(enabledButtons(&dialog, kListButtons), (QStringList{"Add >", "<< Remove All"}));
    button(&dialog, QStringLiteral("Add >"))->click();
    // New entries go to the end: "x" follows "y" although the library lists it first.
    QCOMPARE(dialog.selectedItems(), (QStringList{"y", "x"}));
    QCOMPARE(shownTexts(availableList(dialog)), QStringList{"z"});
    // The added item is hidden and must lose its selection too, or Add could be pressed on an item
    // nobody sees.
    QVERIFY(availableList(dialog)->selectedItems().isEmpty());

    select(chosenList(dialog), 1);
    button(&dialog, QStringLiteral("< Remove"))->click();
    QCOMPARE(dialog.selectedItems(), QStringList{"y"});
    // "x" is shown again at its place in the library, not at the end.
    QCOMPARE(shownTexts(availableList(dialog)), (QStringList{"x", "z"}));

    // A double click on either side adds or removes.
    QListWidgetItem* z = availableList(dialog)->item(2);
    // "z" is row 2 because the hidden "y" still counts.
    select(availableList(dialog), 2);
    // The signal is emitted directly, with the row made current beforehand, as the first click of
    // a real double click would do.
    emit availableList(dialog)->itemDoubleClicked(z);
    QCOMPARE(dialog.selectedItems(), (QStringList{"y", "z"}));
    select(chosenList(dialog), 0);
    // Row 0 is "y"; removing it leaves "z" chosen and brings "y" back between the other library
    // items.
    emit chosenList(dialog)->itemDoubleClicked(chosenList(dialog)->item(0));
    QCOMPARE(dialog.selectedItems(), QStringList{"z"});
    QCOMPARE(shownTexts(availableList(dialog)), (QStringList{"x", "y"}));
}

void tst_ChooserDialogs::listWithoutRepeatsHasNoMoveButtons()
{
    GuiTest::FakeAppProxy host;
    SelectFromListDialog dialog(nullptr, QString(), QString(), {}, {"x"}, false);
    // The lookup gives null for a missing button: without repeats the move buttons are absent, not
    // just disabled.
    QVERIFY(!button(&dialog, QStringLiteral("Move Up")));
    QVERIFY(!button(&dialog, QStringLiteral("Move Down")));
}

using DialogMaker = std::function<std::unique_ptr<QDialog>()>;
// A column of test data is stored in a QVariant, so the std::function type has to be known to the
// meta-type system.
Q_DECLARE_METATYPE(DialogMaker)

void tst_ChooserDialogs::okAndCancelAreAsWideAsEachOther_data()
{
    // The translation context is the class whose "Cancel" gets the long text, so it has to match
    // the dialog that the row makes.
    QTest::addColumn<QString>("context");
    // The row holds a maker and not a finished dialog, because the dialog takes its button texts
    // while it is built, and the test has to install its translator before that.
    QTest::addColumn<DialogMaker>("make");
    // The foot of buttons alone, as of the remote-folder browser.
    QTest::newRow("buttons alone") << QStringLiteral("GuiLib::SelectFromListDialog") << DialogMaker([] {
        return std::unique_ptr<QDialog>(new SelectFromListDialog(nullptr, QString(), QString(), {}, {"x"}, false));
    });
    // The foot that tells what keeps OK off beside the buttons.
    QTest::newRow("with a message") << QStringLiteral("GuiLib::ValidatedTextDialog") << DialogMaker([] {
        return std::unique_ptr<QDialog>(
            new ValidatedTextDialog(nullptr, QString(), QString(), QString(), QString(), nullptr, false));
    });
}

// The foot of an editor dialog: OK as wide as a Cancel whose translation is longer, so the pair
// reads as one row in every language.
void tst_ChooserDialogs::okAndCancelAreAsWideAsEachOther()
{
    QFETCH(QString, context);
    QFETCH(DialogMaker, make);
    GuiTest::FakeAppProxy host;
    GuiTest::TableTranslator longCancel;
    longCancel.add(context, QStringLiteral("Cancel"), QStringLiteral("Leave the choice as it was"));
    // The translator is installed just for the construction, so the long Cancel does not reach
    // dialogs built afterwards.
    QCoreApplication::installTranslator(&longCancel);
    const std::unique_ptr<QDialog> dialog = make();
    QCoreApplication::removeTranslator(&longCancel);
    const QPushButton* ok = button(dialog.get(), QStringLiteral("OK"));
    const QPushButton* cancel = button(dialog.get(), QStringLiteral("Leave the choice as it was"));
    QVERIFY(ok && cancel);
    // Widths are settled when the layout is applied, so the dialog is shown and awaited before
    // they are read.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Makes sure the translation really widened Cancel beyond a plain OK button; without that,
    // equal widths would prove nothing about OK following Cancel.
    QVERIFY(cancel->width() > QPushButton(QStringLiteral("OK")).sizeHint().width());
    QCOMPARE(ok->width(), cancel->width());
}

void tst_ChooserDialogs::listWithRepeatsMovesWithinBounds()
{
    GuiTest::FakeAppProxy host;
    // With repeats allowed, choosing a value does not hide its item on the left, so "y" can be
    // added a second time.
    SelectFromListDialog dialog(nullptr, QString(), QString(), {"y"}, {"x", "y"}, true);
    QCOMPARE(shownTexts(availableList(dialog)), (QStringList{"x", "y"}));

    select(availableList(dialog), 1);
    button(&dialog, QStringLiteral("Add >"))->click();
    QCOMPARE(shownTexts(availableList(dialog)), (QStringList{"x", "y"}));
    select(availableList(dialog), 0);
    button(&dialog, QStringLiteral("Add >"))->click();
    QCOMPARE(dialog.selectedItems(), (QStringList{"y", "y", "x"}));

    // The entries are y, y, x: the first cannot go up, the last cannot go down, and the middle one
    // can do both.
    select(chosenList(dialog), 0);
    QCOMPARE(enabledButtons(&dialog, {"Move Up", "Move Down"}), QStringList{"Move Down"});
    select(chosenList(dialog), 1);
    QCOMPARE(enabledButtons(&dialog, {"Move Up", "Move Down"}), (QStringList{"Move Up", "Move Down"}));
    select(chosenList(dialog), 2);
    QCOMPARE(enabledButtons(&dialog, {"Move Up", "Move Down"}), QStringList{"Move Up"});

    // Row 2, the "x", is still selected from the step before and moves to row 1.
    button(&dialog, QStringLiteral("Move Up"))->click();
    QCOMPARE(dialog.selectedItems(), (QStringList{"y", "x", "y"}));
    // The selection has to travel with the moved entry. The second click relies on it: it takes
    // the same "x" on to row 0, and not the "y" that now stands in row 2.
    QCOMPARE(chosenList(dialog)->selectedItems(), QList<QListWidgetItem*>{chosenList(dialog)->item(1)});
    button(&dialog, QStringLiteral("Move Up"))->click();
    QCOMPARE(dialog.selectedItems(), (QStringList{"x", "y", "y"}));
    QCOMPARE(enabledButtons(&dialog, {"Move Up", "Move Down"}), QStringList{"Move Down"});
    button(&dialog, QStringLiteral("Move Down"))->click();
    QCOMPARE(dialog.selectedItems(), (QStringList{"y", "x", "y"}));
}

void tst_ChooserDialogs::listShowsAgainOnlyAnUnambiguousItem()
{
    GuiTest::FakeAppProxy host;
    // The library lists "x" twice. Choosing it hides the first of the two and leaves the second in
    // view.
    SelectFromListDialog dialog(nullptr, QString(), QString(), {"x"}, {"x", "x"}, false);
    QVERIFY(availableList(dialog)->item(0)->isHidden());
    QVERIFY(!availableList(dialog)->item(1)->isHidden());
    select(chosenList(dialog), 0);
    button(&dialog, QStringLiteral("< Remove"))->click();
    QVERIFY(dialog.selectedItems().isEmpty());
    // Two items carry the removed text, so it does not tell which one to bring back, and the
    // hidden item stays hidden.
    QVERIFY(availableList(dialog)->item(0)->isHidden());
}

void tst_ChooserDialogs::removeAllEmptiesAndDisables()
{
    GuiTest::FakeAppProxy host;
    SelectFromListDialog dialog(nullptr, QString(), QString(), {"x", "y"}, {"x", "y", "z"}, true);
    select(chosenList(dialog), 0);
    // Row 0 is selected on the right and nothing on the left, so Add is off; Move Up is off as
    // well because the entry is already at the top.
    QCOMPARE(enabledButtons(&dialog, kListButtons), (QStringList{"< Remove", "<< Remove All", "Move Down"}));
    button(&dialog, QStringLiteral("<< Remove All"))->click();
    QVERIFY(dialog.selectedItems().isEmpty());
    QVERIFY(enabledButtons(&dialog, kListButtons).isEmpty());

    // Without repeats, Remove All must also bring the hidden "x" and "y" back to the left, in
    // library order, besides emptying the right side.
    SelectFromListDialog withoutRepeats(nullptr, QString(), QString(), {"x", "y"}, {"x", "y", "z"}, false);
    button(&withoutRepeats, QStringLiteral("<< Remove All"))->click();
    QCOMPARE(shownTexts(availableList(withoutRepeats)), (QStringList{"x", "y", "z"}));
    QVERIFY(enabledButtons(&withoutRepeats, kListButtons).isEmpty());
}

void tst_ChooserDialogs::listKeepsChosenValuesOutsideTheLibrary_data()
{
    QTest::addColumn<bool>("repeats");
    QTest::newRow("without repeats") << false;
    QTest::newRow("with repeats") << true;
}

// Chosen "old" and "gone" that the library (a, b) does not list: in italics on the right and, once
// removed, at the top of the left list, in italics, until added again; the note says what the
// italics mean. A library that lists a chosen value has no such item.
void tst_ChooserDialogs::listKeepsChosenValuesOutsideTheLibrary()
{
    QFETCH(bool, repeats);
    GuiTest::FakeAppProxy host;
    // "old" is chosen twice, even in the row without repeats, so the test can check that removing
    // one of its entries does not yet bring it back on the left.
    SelectFromListDialog dialog(nullptr, QString(), QString(), {"old", "a", "gone", "old"}, {"a", "b"}, repeats);
    const auto italics = [](const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->font().italic() && !list->item(row)->isHidden())
                texts << list->item(row)->text();
        }
        return texts;
    };
    const auto* note = dialog.findChild<QLabel*>(QStringLiteral("noteLabel"));
    // isHidden tells whether the label itself was hidden, which works before the dialog is shown;
    // isVisible would be false here in either case.
    QVERIFY(!note->isHidden());
    QCOMPARE(note->text(), QStringLiteral("Values in italics are not in the library; removed, they go back to the top "
                                          "of the list on the left."));
    // With repeats "a" stays on the left although it is chosen; the foreign values are not on the
    // left yet in either mode.
    QCOMPARE(shownTexts(availableList(dialog)), (repeats ? QStringList{"a", "b"} : QStringList{"b"}));
    QCOMPARE(italics(chosenList(dialog)), (QStringList{"old", "gone", "old"}));

    // The entries are old, a, gone, old, so row 2 is "gone".
    select(chosenList(dialog), 2);
    button(&dialog, QStringLiteral("< Remove"))->click();
    QCOMPARE(italics(availableList(dialog)), QStringList{"gone"});
    // "old" comes back once no entry holds it.
    select(chosenList(dialog), 0);
    // This takes the first "old" and leaves a, old.
    button(&dialog, QStringLiteral("< Remove"))->click();
    QCOMPARE(italics(availableList(dialog)), QStringList{"gone"});
    // Row 1 is the remaining "old"; once it goes, just "a" is chosen.
    select(chosenList(dialog), 1);
    button(&dialog, QStringLiteral("< Remove"))->click();
    // "old" stands above "gone" although "gone" was removed first: the order follows the chosen
    // values as the dialog got them, not the order of removal.
    QCOMPARE(italics(availableList(dialog)), (QStringList{"old", "gone"}));
    QCOMPARE(dialog.selectedItems(), QStringList{"a"});

    // Undone: added again, it leaves the left list.
    select(availableList(dialog), 1);
    // Row 1 on the left is "gone", as the foreign values stand above the library's items.
    button(&dialog, QStringLiteral("Add >"))->click();
    QCOMPARE(dialog.selectedItems(), (QStringList{"a", "gone"}));
    QCOMPARE(italics(availableList(dialog)), QStringList{"old"});
    QCOMPARE(italics(chosenList(dialog)), QStringList{"gone"});

    // Both modes end with the same left list: "gone" returns below "old", and "a" is shown there
    // whether or not it was hidden before.
    button(&dialog, QStringLiteral("<< Remove All"))->click();
    QCOMPARE(shownTexts(availableList(dialog)), (QStringList{"old", "gone", "a", "b"}));

    SelectFromListDialog inLibrary(nullptr, QString(), QString(), {"a"}, {"a", "b"}, repeats);
    // The count takes in hidden items too, so it proves that no extra item was made for a value
    // the library already lists.
    QCOMPARE(availableList(inLibrary)->count(), 2);
    QVERIFY(inLibrary.findChild<QLabel*>(QStringLiteral("noteLabel"))->isHidden());
}

void tst_ChooserDialogs::listResultAfterOk()
{
    GuiTest::FakeAppProxy host;
    SelectFromListDialog dialog(nullptr, QString(), QString(), {"b"}, {"a", "b"}, false);
    // An empty available list still accepts whatever is chosen.
    SelectFromListDialog nothingAvailable(nullptr, QString(), QString(), {"b"}, {}, false);
    // OK is pressed without a change, so the choice handed to the constructor must come back as it
    // was.
    EDITOR_DIALOG_RUN(nothingAvailable, ModalDialogDriver::clickButtonText(QStringLiteral("OK")),
                      QDialog::Accepted);
    QCOMPARE(nothingAvailable.selectedItems(), QStringList{"b"});

    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        auto* available = modal->findChild<QListWidget*>(QStringLiteral("availableList"));
        // Row 0 is "a"; the chosen "b" is hidden in row 1.
        available->setCurrentRow(0);
        button(modal, QStringLiteral("Add >"))->click();
        // With entries chosen, OK has the focus.
        QCOMPARE(modal->focusWidget(), button(modal, QStringLiteral("OK")));
        button(modal, QStringLiteral("OK"))->click();
    }, QDialog::Accepted);
    QCOMPARE(dialog.selectedItems(), (QStringList{"b", "a"}));
}

void tst_ChooserDialogs::calendarReturnsItsDate()
{
    // The leap day exists in few years, so a date rebuilt wrongly from its parts would be likely
    // to show.
    const QDate leapDay(2024, 2, 29);
    GuiLib::CalendarDialog dialog(nullptr, leapDay);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select date"));
    QVERIFY(dialog.isSizeGripEnabled());
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::accept(), QDialog::Accepted);
    QCOMPARE(dialog.selectedDate(), leapDay);

    GuiLib::CalendarDialog changed(nullptr, leapDay);
    EDITOR_DIALOG_RUN(changed, [](QWidget* modal) {
        modal->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 3, 1));
        // clickButtonText makes an action for the driver; here it is called at once on the open
        // dialog, after the date has been changed.
        ModalDialogDriver::clickButtonText(QStringLiteral("OK"))(modal);
    }, QDialog::Accepted);
    QCOMPARE(changed.selectedDate(), QDate(2024, 3, 1));
}

// Widgets need the QApplication that this main function creates.
QTEST_MAIN(tst_ChooserDialogs)
#include "tst_ChooserDialogs.moc"
