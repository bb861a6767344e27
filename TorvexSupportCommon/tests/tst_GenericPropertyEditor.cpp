// The in-place property editor: which fields and button it shows for an editor list, how values
// come in and go out, and the dialog editors it runs (scripted by the fake editor manager).
#include "PropertyTestSupport.h"

#include "TorvexSupportCommon/Properties/DropDownBox.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "tests/GuiTestSupport/DateFieldTesting.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TableTranslator.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using TorvexSupportCommon::DropDownBox;
using TorvexSupportCommon::GenericPropertyEditor;

namespace {

// An editor's inputs, in the order tests most often vary them.
struct EditorSetup
{
    // Not explicit, so tests can pass a braced list in place of a setup and stop at the last input
    // they care about. An empty list gives a plain string of the UserPreferences context, with an
    // empty value and the inline editor.
    EditorSetup(const QString& type = QStringLiteral("string"), const QString& editors = QStringLiteral("inline"),
         const QString& value = QString(), const QString& current = QStringLiteral("inline"),
         const QString& context = QStringLiteral("UserPreferences"), const QString& tag = QStringLiteral("Tag"),
         const QMap<QString, QString>& dataMap = {})
        : type(type), editors(editors), value(value), current(current), context(context), tag(tag), dataMap(dataMap)
    {
    }

    QString type;
    // Editor names separated by semicolons. Some names are not choices for the user but change the
    // field: "hidden" masks it, and "automanaged" goes with typed backslashes becoming slashes.
    QString editors;
    QString value;
    // Which editor of the list counts as the one in use. It decides between the typing field and
    // the read-only display, and what invokeLastEditor repeats; an empty string means that no
    // editor was named.
    QString current;
    QString context;
    // The property's key. It matters beyond identification: "UserInterface/Language" keeps its
    // choices untranslated, and "ApplicationData/RunCleanupStartingAt" gives a string the time
    // mask.
    QString tag;
    QMap<QString, QString> dataMap;
};

// Builds a parentless editor that the returned pointer owns. The constructor takes tag, context,
// data map and current editor in another order than EditorSetup holds them, so the fields are
// passed by name. The fixed first argument reappears in dialog titles, as in "Choose folder: Input
// folder".
std::unique_ptr<GenericPropertyEditor> makeEditor(const EditorSetup& setup, bool inPlace = false)
{
    auto editor = std::make_unique<GenericPropertyEditor>(
        QStringLiteral("Input folder"), setup.type, setup.editors, setup.tag, setup.context, setup.dataMap, setup.current,
        QString(), nullptr, nullptr, nullptr, inPlace);
    // The value goes in after construction through setValue, the same way a host supplies one, so
    // a signal spy attached to the returned editor misses this first call.
    editor->setValue(setup.value, QString());
    return editor;
}

// The editor's line edit that takes input (not the read-only display).
QLineEdit* inputField(const GenericPropertyEditor& editor)
{
    // The search is recursive and would also meet the line edits inside a combo box or a date
    // field. Those are skipped by their parent, so what remains is the editor's own field, or null
    // when it offers just a dialog.
    for (QLineEdit* lineEdit : editor.findChildren<QLineEdit*>()) {
        if (!lineEdit->isReadOnly() && !qobject_cast<QComboBox*>(lineEdit->parentWidget())
            && !qobject_cast<QAbstractSpinBox*>(lineEdit->parentWidget()))
            return lineEdit;
    }
    return nullptr;
}

// The counterpart of inputField: the read-only line edit that shows a value set by a dialog. It is
// found even while hidden, so a test must check isVisible to learn which of the two fields is in
// use.
QLineEdit* displayField(const GenericPropertyEditor& editor)
{
    for (QLineEdit* lineEdit : editor.findChildren<QLineEdit*>()) {
        if (lineEdit->isReadOnly())
            return lineEdit;
    }
    return nullptr;
}

// Clicks the editor's button and answers the menu it opens: its entries, in order.
QStringList openMenu(GenericPropertyEditor& editor)
{
    // The editor must have a button, as the pointer is used unchecked. The menu has to open
    // without blocking, because the code after the click reads it while it is still showing.
    editor.findChild<QToolButton*>()->click();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("<no menu>")};
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries.append(action->text());
    // The menu is still open on return. The caller either hides it or, like choose, goes on to use
    // it.
    return entries;
}

// Opens the menu and chooses the entry with that text.
void choose(GenericPropertyEditor& editor, const QString& entry)
{
    // Called for its effect, not its result: it leaves the menu open, and the menu is then fetched
    // again as the active popup.
    openMenu(editor);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed check returns from this helper alone. The test is marked as failed, but the calling
    // test function runs on.
    QVERIFY(menu);
    // actions() returns a list by value, so it is kept in a local: both iterators of the search
    // must come from the same list.
    const QList<QAction*> actions = menu->actions();
    const auto action = std::find_if(actions.cbegin(), actions.cend(), [&](QAction* a) { return a->text() == entry; });
    QVERIFY2(action != actions.cend(), qPrintable(entry));
    // The menu goes away before the action runs, as it does when a user picks an entry. Otherwise
    // it would still be the active popup while the dialog editor works.
    menu->hide();
    (*action)->trigger();
}

// The darkest grey in the left half of a widget's picture: text drawn at half opacity is lighter.
int darkestInLabel(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int darkest = 255;
    // Leaves out the border and the drop-down arrow by reading the middle half of the height and
    // the left half of the width. A picture of 220 by 26 pixels is read in rows 6 to 18 and
    // columns 3 to 109.
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = 3; x < image.width() / 2; ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    // Stays 255, which is white, when the area holds no pixel darker than that.
    return darkest;
}

// Deletes the editor while its dialog is open, as a host that closes the view would.
class ClosingEditorManager : public TorvexSupportUI::IEditorManager
{
public:
    // Set by the test after the editor is built. Being a QPointer it turns null when the editor is
    // deleted, which lets the test confirm that the deletion took place.
    QPointer<QWidget> editor;

    QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool*) override
    {
        // The editor goes first, and the data map is written after it. This works only if the map
        // handed over in the edit does not live inside the editor.
        delete editor;
        edit.dataMap->insert(QStringLiteral("changed"), QStringLiteral("yes"));
        // Both a new value and a changed map come back, either of which counts as an edit for a
        // living editor. That makes the absence of a signal afterwards meaningful.
        return QStringLiteral("new");
    }
};

} // namespace

// QtTest finds the private slots by name and runs them in the order declared. init and cleanup
// surround each test and each of its data rows, so tests share nothing but the font and the
// translation and popup state they tidy up themselves.
class tst_GenericPropertyEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void inlineAloneHasNoButton();
    void singleDialogEditorRunsDirectly();
    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row. Both must be declared as slots, and the names must match.
    void dialogOnlyFieldLooksAndActsReadOnly_data();
    void dialogOnlyFieldLooksAndActsReadOnly();
    void menuSwitchesBetweenInlineAndDialog();
    void inlineAfterDescriptionKeepsTheText();
    void folderFilterHintsReadWhole_data();
    void folderFilterHintsReadWhole();
    void maskedWithoutButton();
    void maskedValueGoesToItsDialogAsASecret();
    void badDateBecomesToday();
    void dateChosenByTheUser();
    void datesOfEveryStoredYearShow_data();
    void datesOfEveryStoredYearShow();
    void theCalendarPopupTakesNoTypedDate_data();
    void theCalendarPopupTakesNoTypedDate();
    void choiceList();
    void pleaseSelectAValue();
    void keystrokes_data();
    void keystrokes();
    void pastedTextIsKeptOrRefused_data();
    void pastedTextIsKeptOrRefused();
    void timeMask();
    void cancelledEditorChangesNothing();
    void changedDataMapCounts();
    void dropDownElidesWhenNarrowed();
    void invokeLastEditor();
    void autoManagedPathTypesSlashes();
    void editorClosedDuringItsDialog();
    void editorDeletedWhileItsFieldIsBeingEdited();
    void placeholderAndButtonSize();

private:
    // Borrowed: the editor manager's setInstance owns the fake and deletes it when another
    // instance, or null, takes its place. A test that installs its own manager must therefore
    // clear this pointer.
    GuiTest::FakeEditorManager* m_editors = nullptr;
};

void tst_GenericPropertyEditor::initTestCase()
{
    // The ink and eliding tests depend on how wide and how dark text is drawn, so the font is
    // settled once before they run.
    GuiTest::useFixedFont();
}

void tst_GenericPropertyEditor::init()
{
    // A fresh fake for each test and data row starts with no recorded calls, which is why tests
    // can compare calls().size() with exact numbers.
    m_editors = new GuiTest::FakeEditorManager;
    TorvexSupportUI::IEditorManager::setInstance(m_editors);
}

void tst_GenericPropertyEditor::cleanup()
{
    // A test that fails between opening and closing a menu leaves the popup behind, and the next
    // test's activePopupWidget would find it.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
    // Deletes the fake, so the member is cleared right after.
    TorvexSupportUI::IEditorManager::setInstance(nullptr);
    m_editors = nullptr;
}

void tst_GenericPropertyEditor::inlineAloneHasNoButton()
{
    auto editor = makeEditor({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("text")});
    QVERIFY(editor->findChildren<QToolButton*>().isEmpty());
    // One line edit in total: without a dialog editor in the list there is no separate read-only
    // display either.
    QCOMPARE(editor->findChildren<QLineEdit*>().size(), 1);
    QLineEdit* input = inputField(*editor);
    QVERIFY(input);
    QCOMPARE(input->text(), QStringLiteral("text"));
    // Focus given to the editor as a whole must land in the field, so that a host need not know
    // which child takes typing.
    QCOMPARE(editor->focusProxy(), input);
    QVERIFY(input->hasFrame());
    // An in-place editor drops the field's frame. The temporary editor lives until the end of the
    // full expression, so the field pointer is still valid when hasFrame is called.
    QVERIFY(!inputField(*makeEditor({}, true))->hasFrame());
}

void tst_GenericPropertyEditor::singleDialogEditorRunsDirectly()
{
    auto editor = makeEditor({QStringLiteral("path"), QStringLiteral("choosefolder"), QStringLiteral("C:/in"),
                        QStringLiteral("choosefolder")});
    QLineEdit* display = displayField(*editor);
    QVERIFY(display);
    // The display uses the platform's separators while the value keeps forward slashes: on Windows
    // the field shows C:\in for the stored C:/in.
    QCOMPARE(display->text(), QDir::toNativeSeparators(QStringLiteral("C:/in")));
    // With no inline editor in the list there is no field for typing, not even a hidden one.
    QCOMPARE(inputField(*editor), nullptr);
    auto* button = editor->findChild<QToolButton*>();
    QVERIFY(button);
    // The button of a single dialog editor is limited to 17 pixels; the one that opens a menu gets
    // 18, as menuSwitchesBetweenInlineAndDialog checks.
    QCOMPARE(button->maximumWidth(), 17);
    QCOMPARE(button->toolTip(), QStringLiteral("Choose folder"));
    QVERIFY(!button->icon().isNull());

    QSignalSpy changed(editor.get(), &GenericPropertyEditor::valueChanged);
    // The answer is scripted before the click, because the manager is called during the click and
    // the new value is in place when click() returns.
    m_editors->answer(QStringLiteral("D:/out"));
    button->click();
    QCOMPARE(m_editors->calls().size(), 1);
    const GuiTest::EditPropertyCall call = m_editors->calls().first();
    QCOMPARE(call.editorKey, QStringLiteral("choosefolder"));
    QCOMPARE(call.title, QStringLiteral("Choose folder: Input folder"));
    // The dialog receives the stored form with forward slashes, not the text with native
    // separators that the display shows.
    QCOMPARE(call.currentValue, QStringLiteral("C:/in"));
    QCOMPARE(call.editorType, QStringLiteral("path"));
    QCOMPARE(call.contextName, QStringLiteral("UserPreferences"));
    QCOMPARE(call.parent, nullptr);
    QCOMPARE(editor->value(), QStringLiteral("D:/out"));
    QCOMPARE(display->text(), QDir::toNativeSeparators(QStringLiteral("D:/out")));
    QCOMPARE(changed.size(), 1);
}

void tst_GenericPropertyEditor::dialogOnlyFieldLooksAndActsReadOnly_data()
{
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("current");
    // The list "inline;choosefolder" stands in two rows with opposite results: it is the current
    // editor that decides whether typing is possible, not the mere presence of inline in the list.
    QTest::addColumn<bool>("typed"); // whether typing reaches the value
    QTest::newRow("a dialog editor alone (a remote folder)") << "choosedir" << "choosedir" << false;
    QTest::newRow("dialog editors alone") << "choosefile;choosefolder" << "choosefolder" << false;
    QTest::newRow("inline and a dialog, set by the dialog") << "inline;choosefolder" << "choosefolder" << false;
    QTest::newRow("inline and a dialog, typed") << "inline;choosefolder" << "inline" << true;
    QTest::newRow("inline alone") << "inline" << "inline" << true;
}

// A field set only through its dialog takes focus and selection but no typing, and is drawn on the
// window's colour, so that it does not look like one that takes typing.
void tst_GenericPropertyEditor::dialogOnlyFieldLooksAndActsReadOnly()
{
    QFETCH(QString, editors);
    QFETCH(QString, current);
    QFETCH(bool, typed);
    // The Metadata Explorer context hands over each keystroke at once, so the value can be checked
    // below without leaving the field.
    auto editor = makeEditor({QStringLiteral("string"), editors, QStringLiteral("/Proofs"), current,
                              QStringLiteral("Metadata Explorer")});
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    // The focus proxy is whichever field is in use, the display or the input, so one test body
    // serves both kinds of row.
    auto* field = qobject_cast<QLineEdit*>(editor->focusProxy());
    QVERIFY(field);
    const QPalette& palette = field->palette();
    // A read-only field has its base colour equal to the window colour, and a typing field must
    // have them differ. The comparison checks both directions at once.
    QCOMPARE(palette.color(QPalette::Base) == palette.color(QPalette::Window), !typed);
    QCOMPARE(field->isReadOnly(), !typed);

    QSignalSpy changed(editor.get(), &GenericPropertyEditor::valueChanged);
    editor->setFocus();
    QVERIFY(field->hasFocus());
    field->selectAll();
    QCOMPARE(field->selectedText(), QStringLiteral("/Proofs"));
    QTest::keyClicks(field, QStringLiteral("/x"));
    // The typed text replaces the selection where typing is allowed, giving "/x". A read-only
    // field accepts the selection but keeps "/Proofs".
    QCOMPARE(editor->value(), typed ? QStringLiteral("/x") : QStringLiteral("/Proofs"));
    QCOMPARE(changed.isEmpty(), !typed);
}

void tst_GenericPropertyEditor::menuSwitchesBetweenInlineAndDialog()
{
    auto editor = makeEditor({QStringLiteral("string"), QStringLiteral("inline;choosefolder"), QStringLiteral("typed")});
    // isVisible is false for the children of a window that was not shown, so the visibility checks
    // need this.
    editor->show();
    auto* button = editor->findChild<QToolButton*>();
    QCOMPARE(button->maximumWidth(), 18);
    QCOMPARE(button->toolTip(), QStringLiteral("Click here to see the list of available editors"));
    QLineEdit* input = inputField(*editor);
    QLineEdit* display = displayField(*editor);
    QVERIFY(input->isVisible());
    QVERIFY(!display->isVisible());
    QCOMPARE(openMenu(*editor), (QStringList{"Inline value", "Choose folder"}));
    // The menu was opened just to read its entries. It is closed here because choose opens it
    // anew.
    QApplication::activePopupWidget()->hide();

    QSignalSpy changed(editor.get(), &GenericPropertyEditor::valueChanged);
    m_editors->answer(QStringLiteral("C:/jobs"));
    choose(*editor, QStringLiteral("Choose folder"));
    QCOMPARE(editor->currentEditor(), QStringLiteral("choosefolder"));
    // Current editor, value, visible field and focus proxy change together, and the host still
    // hears of it once.
    QCOMPARE(editor->value(), QStringLiteral("C:/jobs"));
    QVERIFY(display->isVisible());
    QVERIFY(!input->isVisible());
    QCOMPARE(display->text(), QDir::toNativeSeparators(QStringLiteral("C:/jobs")));
    QCOMPARE(editor->focusProxy(), display);
    QCOMPARE(changed.size(), 1);

    // Back to inline: the inline default of a string, no dialog.
    choose(*editor, QStringLiteral("Inline value"));
    QCOMPARE(m_editors->calls().size(), 1);
    QCOMPARE(editor->currentEditor(), QStringLiteral("inline"));
    // Going from a folder dialog back to inline drops the chosen folder instead of leaving it as
    // typed text. The description editor behaves differently, see
    // inlineAfterDescriptionKeepsTheText.
    QCOMPARE(editor->value(), QString());
    QVERIFY(input->isVisible());
    QVERIFY(!display->isVisible());
    QCOMPARE(input->text(), QString());
    QCOMPARE(editor->focusProxy(), input);
    QCOMPARE(changed.size(), 2);

    // Inline while inline only takes the focus.
    choose(*editor, QStringLiteral("Inline value"));
    // The count stays at 2, since choosing the editor already in use changes neither the value nor
    // the editor.
    QCOMPARE(changed.size(), 2);
}

void tst_GenericPropertyEditor::inlineAfterDescriptionKeepsTheText()
{
    auto editor = makeEditor({QStringLiteral("string"), QStringLiteral("inline;description"), QStringLiteral("short")});
    editor->show();
    m_editors->answer(QStringLiteral("line one\nline two"));
    choose(*editor, QStringLiteral("Edit multi-line text"));
    // The single-line display shows the line break as a space; the value itself keeps the break,
    // as the check after the switch proves.
    QCOMPARE(displayField(*editor)->text(), QStringLiteral("line one line two"));
    QCOMPARE(m_editors->calls().first().description, QStringLiteral("Enter a description..."));

    QSignalSpy changed(editor.get(), &GenericPropertyEditor::valueChanged);
    choose(*editor, QStringLiteral("Inline value"));
    QCOMPARE(editor->currentEditor(), QStringLiteral("inline"));
    QCOMPARE(editor->value(), QStringLiteral("line one\nline two"));
    QCOMPARE(m_editors->calls().size(), 1);
    // The value is the same before and after the switch, so this one signal stands for the change
    // of editor alone.
    QCOMPARE(changed.size(), 1);
}

void tst_GenericPropertyEditor::folderFilterHintsReadWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("editors");
    // Just the start of the hint is compared, so the "types" rows can end in mid-sentence.
    QTest::addColumn<QString>("opening"); // how the folder filter's hint reads, in the language
    for (const char* language : {"deDE", "frFR"}) {
        // Wrapped in a QByteArray to compare characters; two plain char pointers would be compared
        // as addresses.
        const bool german = QByteArray(language) == "deDE";
        QTest::addRow("%s patterns", language)
            << language << "patterns"
            << (german ? "Ein Ordner passt zum Filter, wenn sein Name zu mindestens einem der Muster passt."
                       : "Un dossier correspond au filtre si son nom correspond à au moins un des modèles.");
        QTest::addRow("%s regexp", language)
            << language << "regexp"
            << (german ? "Geben Sie einen regulären Ausdruck ein (er wird automatisch an beiden Enden verankert).\n\n"
                         "Ein Ordner passt zum Filter, wenn sein Name dem regulären Ausdruck entspricht"
                       : "Saisissez une expression régulière (elle est automatiquement ancrée aux deux extrémités).\n\n"
                         "Un dossier correspond au filtre si son nom correspond à l'expression régulière");
        QTest::addRow("%s types", language)
            << language << "types"
            << (german ? "Ein Ordner passt zum Filter, wenn seine Namenserweiterung oder sein Mac-Ordnertyp"
                       : "Un dossier correspond au filtre si l'extension de son nom ou son type de dossier Mac");
    }
}

// A folder filter's editor hint in a translated language is a sentence of its own, translated
// whole: never a file sentence whose words were replaced.
void tst_GenericPropertyEditor::folderFilterHintsReadWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, editors);
    QFETCH(QString, opening);
    // The language is in place before the editor is built and stays in scope until the hint has
    // been read.
    const GuiTest::PackLanguage pack(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(pack.isInstalled());
    // The same name serves as the whole list and as the current editor, so the button runs the
    // dialog directly, with no menu in between.
    auto editor = makeEditor({QStringLiteral("folderfilter"), editors, QString(), editors});
    // What the dialog returns does not matter here; the test reads the description that the call
    // was given.
    m_editors->answer(QString());
    editor->findChild<QToolButton*>()->click();
    QCOMPARE(m_editors->calls().size(), 1);
    const QString hint = m_editors->calls().first().description;
    QVERIFY2(hint.startsWith(opening), qPrintable(hint));
}

void tst_GenericPropertyEditor::maskedWithoutButton()
{
    // Three names, yet no button: "popup" and "hidden" are not editors to choose from, which
    // leaves inline alone.
    auto editor = makeEditor({QStringLiteral("string"), QStringLiteral("popup;inline;hidden"), QStringLiteral("secret")});
    QVERIFY(editor->findChildren<QToolButton*>().isEmpty());
    QCOMPARE(inputField(*editor)->echoMode(), QLineEdit::Password);
    // The password type masks the field by itself, without "hidden" in the list.
    auto password = makeEditor({QStringLiteral("password"), QStringLiteral("inline")});
    QCOMPARE(inputField(*password)->echoMode(), QLineEdit::Password);
}

// The dialog is handed the editor list with the type, which say whether the value is a secret
// ("hidden" among the editors makes it one for the dialogs too, not only the field).
void tst_GenericPropertyEditor::maskedValueGoesToItsDialogAsASecret()
{
    // The two lists differ in "hidden" alone. Both passes expect the dialog to receive the list
    // exactly as the property declares it, not cut down to the entries of the menu.
    for (const QString& editors : {QStringLiteral("hidden;inline;sltextwithvar"), QStringLiteral("inline;sltextwithvar")}) {
        auto editor = makeEditor({QStringLiteral("string"), editors, QStringLiteral("s3cret")});
        QStringList entries = openMenu(*editor);
        QApplication::activePopupWidget()->hide();
        // What is left after removing the inline entry is the dialog's entry, so its wording need
        // not be repeated here.
        entries.removeOne(QStringLiteral("Inline value"));
        QCOMPARE(entries.size(), 1);
        // Both passes share one fake manager, so calls are counted from where this pass started.
        const qsizetype before = m_editors->calls().size();
        choose(*editor, entries.first());
        QCOMPARE(m_editors->calls().size(), before + 1);
        QCOMPARE(m_editors->calls().last().editorList, editors);
        QCOMPARE(m_editors->calls().last().editorType, QStringLiteral("string"));
    }
}

void tst_GenericPropertyEditor::badDateBecomesToday()
{
    auto date = makeEditor({QStringLiteral("date"), QStringLiteral("inline"), QStringLiteral("2011-02-28")});
    auto* dateEdit = date->findChild<QDateEdit*>();
    QVERIFY(dateEdit);
    QVERIFY(dateEdit->calendarPopup());
    QCOMPARE(date->focusProxy(), dateEdit);
    QCOMPARE(dateEdit->date(), QDate(2011, 2, 28));

    QSignalSpy changed(date.get(), &GenericPropertyEditor::valueChanged);
    // February 30 does not exist. The value itself becomes today's date, not just the date on
    // display, so the two cannot disagree.
    date->setValue(QStringLiteral("2011-02-30"), QString());
    QCOMPARE(date->value(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(dateEdit->date(), QDate::currentDate());
    QCOMPARE(changed.size(), 0); // a value from the host is no edit

    auto dateTime = makeEditor({QStringLiteral("datetime"), QStringLiteral("inline"), QStringLiteral("not a time")});
    const QDateTime now = QDateTime::currentDateTime();
    // The clock moves on between building the editor and reading the time here, and the ISO text
    // holds whole seconds, so the times need to agree within a minute and not exactly.
    QVERIFY(qAbs(QDateTime::fromString(dateTime->value(), Qt::ISODate).secsTo(now)) < 60);
    QVERIFY(dateTime->findChild<QDateTimeEdit*>());
}

void tst_GenericPropertyEditor::dateChosenByTheUser()
{
    auto date = makeEditor({QStringLiteral("date"), QStringLiteral("inline"), QStringLiteral("2011-02-28")});
    QSignalSpy changed(date.get(), &GenericPropertyEditor::valueChanged);
    // Setting the date on the inner field stands in for a user's pick. Unlike setValue on the
    // editor, it counts as an edit and is reported.
    date->findChild<QDateEdit*>()->setDate(QDate(2012, 3, 4));
    QCOMPARE(date->value(), QStringLiteral("2012-03-04"));
    QCOMPARE(changed.size(), 1);

    auto dateTime = makeEditor({QStringLiteral("datetime"), QStringLiteral("inline"), QStringLiteral("2011-02-28T10:00:00")});
    dateTime->findChild<QDateTimeEdit*>()->setDateTime(QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7)));
    // The seconds survive, though a date-and-time field's display format need not show them.
    QCOMPARE(dateTime->value(), QStringLiteral("2012-03-04T05:06:07"));
}

void tst_GenericPropertyEditor::datesOfEveryStoredYearShow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    // A QDateTimeEdit starts out with 14 September 1752 as its first date, so this row and those
    // of the year 1600 need a field whose range was widened.
    QTest::newRow("date in year 1") << "date" << "0001-01-01";
    QTest::newRow("date before 1752") << "date" << "1600-05-01";
    QTest::newRow("date in year 9999") << "date" << "9999-12-31";
    QTest::newRow("date and time before 1752") << "datetime" << "1600-05-01T10:00:00";
    QTest::newRow("date and time at the end of 9999") << "datetime" << "9999-12-31T23:59:59";
}

// Every date (and time) that ISO 8601 text holds shows as it is stored: none is moved to the field's
// first or last date while the value keeps another.
void tst_GenericPropertyEditor::datesOfEveryStoredYearShow()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    auto editor = makeEditor({type, QStringLiteral("inline"), value});
    // QDateEdit derives from QDateTimeEdit, so this search finds the field for both types.
    auto* field = editor->findChild<QDateTimeEdit*>();
    QVERIFY(field);
    // A date field reports its date at midnight, so a stored date is turned into the same form for
    // the comparison.
    const QDateTime stored = type == QLatin1String("date") ? QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0))
                                                           : QDateTime::fromString(value, Qt::ISODate);
    // Field and value are checked separately: a field that moved the date to its own limit could
    // otherwise go unnoticed while the value still looked right.
    QCOMPARE(field->dateTime(), stored);
    QCOMPARE(editor->value(), value);
}

void tst_GenericPropertyEditor::theCalendarPopupTakesNoTypedDate_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::newRow("date") << "date" << "2011-02-28";
    QTest::newRow("date and time") << "datetime" << "2011-02-28T10:00:00";
}

// Digits typed on the field's calendar popup, then Return: the field keeps its date (the popup's
// own date entry turned a date it misread into the calendar's first date, which the field took).
void tst_GenericPropertyEditor::theCalendarPopupTakesNoTypedDate()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    auto editor = makeEditor({type, QStringLiteral("inline"), value});
    editor->show();
    // The helper sends key presses to a popup, so the window has to be active first.
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    auto* field = editor->findChild<QDateTimeEdit*>();
    QVERIFY(field);
    // The digits do not spell the stored date, so a field that took anything from them would fail
    // the next comparison.
    QVERIFY(GuiTest::typeOnCalendarPopup(field, QStringLiteral("07042027")));
    QCOMPARE(editor->value(), value);
}

void tst_GenericPropertyEditor::choiceList()
{
    GuiTest::TableTranslator translator;
    translator.add(QStringLiteral("PropertyEnums"), QStringLiteral("High"), QStringLiteral("Hoch"));
    translator.add(QStringLiteral("PropertyEnums"), QStringLiteral("English"), QStringLiteral("Englisch"));
    // Installed just while the two editors are built. The labels are checked after its removal, so
    // they must have been translated during construction.
    QCoreApplication::installTranslator(&translator);
    auto editor = makeEditor({QStringLiteral("enum:Low;High;"), QStringLiteral("inline"), QStringLiteral("High")});
    // The translator knows "English", but the language property's tag keeps the choice as it is,
    // so that language names appear untranslated.
    auto language = makeEditor({QStringLiteral("enum:English;Deutsch"), QStringLiteral("inline"), QStringLiteral("English"),
                          QStringLiteral("inline"), QStringLiteral("UserPreferences"),
                          QStringLiteral("UserInterface/Language")});
    QCoreApplication::removeTranslator(&translator);

    auto* list = editor->findChild<DropDownBox*>();
    QVERIFY(list);
    // Low and High plus an empty row in front of them. The semicolon at the end of the type adds
    // no choice.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(2), QStringLiteral("Hoch"));
    // The item's data holds the stored value while its text holds the translation. Code that reads
    // a choice must use the data, or "Hoch" would be stored for "High".
    QCOMPARE(list->itemData(2).toString(), QStringLiteral("High"));
    QCOMPARE(list->currentIndex(), 2);
    // Row 0 stands for no choice. It is hidden in the open list but still counts in the indexes,
    // so real choices start at 1.
    QVERIFY(qobject_cast<QListView*>(list->view())->isRowHidden(0));
    QCOMPARE(language->findChild<DropDownBox*>()->currentText(), QStringLiteral("English"));

    QSignalSpy changed(editor.get(), &GenericPropertyEditor::valueChanged);
    list->setCurrentIndex(1);
    // Selecting an index from code does not emit activated, which Qt reserves for the user's
    // choice, so the test emits it itself.
    emit list->activated(1);
    QCOMPARE(editor->value(), QStringLiteral("Low"));
    QCOMPARE(changed.size(), 1);
    editor->setValue(QStringLiteral("low"), QString());
    // Matching is case-sensitive: "low" is not "Low", so no row is selected.
    QCOMPARE(list->currentIndex(), -1);

    auto yesNo = makeEditor({QStringLiteral("bool"), QStringLiteral("inline"), QStringLiteral("No")});
    auto* box = yesNo->findChild<DropDownBox*>();
    QCOMPARE(box->itemData(1).toString(), QStringLiteral("Yes"));
    // A bool offers Yes at index 1 and No at index 2, after the same empty first row.
    QCOMPARE(box->currentIndex(), 2);
}

void tst_GenericPropertyEditor::pleaseSelectAValue()
{
    const QString explorer = QStringLiteral("Metadata Explorer");
    auto empty = makeEditor({QStringLiteral("enum:Low;High"), QStringLiteral("inline"), QString(), QStringLiteral("inline"),
                       explorer});
    auto chosen = makeEditor({QStringLiteral("enum:Low;High"), QStringLiteral("inline"), QStringLiteral("Low"),
                        QStringLiteral("inline"), explorer});
    auto* list = empty->findChild<DropDownBox*>();
    QCOMPARE(list->placeholderText(), QStringLiteral("Please select a value"));
    QCOMPARE(list->itemText(0), QStringLiteral("Please select a value"));
    QVERIFY(qobject_cast<QListView*>(list->view())->isRowHidden(0));
    // Nothing is chosen at index -1 and at the hidden row 0, so either passes.
    QVERIFY(list->currentIndex() < 1);

    // Half-transparent: the placeholder's darkest ink is far lighter than a value's.
    for (auto* editor : {empty.get(), chosen.get()})
        editor->resize(220, 26);
    const int placeholderInk = darkestInLabel(*list);
    const int valueInk = darkestInLabel(*chosen->findChild<DropDownBox*>());
    // Black text at half opacity on white comes to a grey of about 128. Inks of 0 and 128 pass,
    // while 70 and 125 fail because 125 is not above 130.
    QVERIFY2(valueInk < 80 && placeholderInk > valueInk + 60,
             qPrintable(QStringLiteral("value %1, placeholder %2").arg(valueInk).arg(placeholderInk)));

    auto yesNo = makeEditor({QStringLiteral("bool"), QStringLiteral("inline"), QString(), QStringLiteral("inline"), explorer});
    // The prompt needs both an enum type and this context. A bool here has none, and neither does
    // an enum in the preferences below.
    QCOMPARE(yesNo->findChild<DropDownBox*>()->placeholderText(), QString());
    QCOMPARE(yesNo->findChild<DropDownBox*>()->itemText(0), QString());
    auto elsewhere = makeEditor({QStringLiteral("enum:Low;High"), QStringLiteral("inline")});
    QCOMPARE(elsewhere->findChild<DropDownBox*>()->placeholderText(), QString());
}

void tst_GenericPropertyEditor::keystrokes_data()
{
    QTest::addColumn<QString>("context");
    // True where the context takes each keystroke as a change, false where the text waits until
    // the field is left or Return is pressed.
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("metadata explorer") << "Metadata Explorer" << true;
    QTest::newRow("database connections") << "DatabaseConnections" << true;
    QTest::newRow("preferences") << "UserPreferences" << false;
    QTest::newRow("no owner") << "" << false;
}

void tst_GenericPropertyEditor::keystrokes()
{
    QFETCH(QString, context);
    QFETCH(bool, atOnce);

    auto editor = makeEditor({QStringLiteral("string"), QStringLiteral("inline"), QString(), QStringLiteral("inline"),
                        context});
    QSignalSpy changed(editor.get(), &GenericPropertyEditor::valueChanged);
    QSignalSpy typed(editor.get(), &GenericPropertyEditor::lineTextEdited);
    QLineEdit* input = inputField(*editor);
    QTest::keyClicks(input, QStringLiteral("ab"));
    // lineTextEdited reports each keystroke in both kinds of context; it is valueChanged that
    // differs.
    QCOMPARE(typed.size(), 2);
    QCOMPARE(typed.last().first().toString(), QStringLiteral("ab"));
    QCOMPARE(changed.size(), atOnce ? 2 : 0);
    QCOMPARE(editor->value(), atOnce ? QStringLiteral("ab") : QString());

    // Leaving by keyboard takes the text.
    QTest::keyClick(input, Qt::Key_Tab);
    // Tab adds one signal in both cases, 2 to 3 or 0 to 1, even where the value already held "ab".
    QCOMPARE(changed.size(), atOnce ? 3 : 1);
    QCOMPARE(editor->value(), QStringLiteral("ab"));
    QTest::keyClicks(input, QStringLiteral("c"));
    // Ctrl+Down hands over the text just as Tab does.
    QTest::keyClick(input, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(editor->value(), QStringLiteral("abc"));
    QTest::keyClicks(input, QStringLiteral("d"));
    // Ctrl+Tab does not hand over the text. Where keystrokes wait, the value stays "abc" with the
    // "d" pending in the field until Return takes it.
    QTest::keyClick(input, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(editor->value(), atOnce ? QStringLiteral("abcd") : QStringLiteral("abc"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(editor->value(), QStringLiteral("abcd"));
    QCOMPARE(editor->currentEditor(), QStringLiteral("inline"));
}

// Wherever the editor stands (the submit form, the preferences, the data-source dialog), a stored
// value longer than a line edit's default limit shows whole, a long paste is taken whole, one
// holding a character XML cannot hold is refused with the reason at the field, and CR LF is kept.
void tst_GenericPropertyEditor::pastedTextIsKeptOrRefused_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("toolTip");

    // Longer than the 32767 characters a QLineEdit allows by default, so a field left at that
    // limit would cut it.
    const QString longText(40000, QLatin1Char('x'));
    for (const char* context : {"Metadata Explorer", "UserPreferences", "DatabaseConnections"}) {
        QTest::addRow("%s, 40,000 characters", context) << context << longText << QStringLiteral("Head") + longText
                                                        << "";
        // The position counts from 1 in the text as it would stand after the paste: "Head" fills 1
        // to 4, so the character is at 5. The paste is refused as a whole, and not even "line"
        // gets in.
        QTest::addRow("%s, U+0001", context)
            << context << QStringLiteral("\u0001line") << "Head"
            << "The text holds the control character U+0001 at position 5, which cannot be stored. The change was "
               "not taken.";
        // The leading space must survive too, so the pasted text is neither trimmed nor has its
        // line ends changed.
        QTest::addRow("%s, CR LF", context) << context << QStringLiteral(" one\r\ntwo") << "Head one\r\ntwo" << "";
    }
}

void tst_GenericPropertyEditor::pastedTextIsKeptOrRefused()
{
    QFETCH(QString, context);
    QFETCH(QString, pasted);
    QFETCH(QString, value);
    QFETCH(QString, toolTip);
    // The check below reads whatever tip is showing, so one left by an earlier row is dismissed
    // first.
    QToolTip::hideText();

    const QString stored(40000, QLatin1Char('s'));
    auto editor = makeEditor({QStringLiteral("string"), QStringLiteral("inline"), stored, QStringLiteral("inline"),
                              context});
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QLineEdit* input = inputField(*editor);
    // The long stored value arrives uncut through setValue, before any typing or pasting takes
    // place.
    QCOMPARE(input->text(), stored);

    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("Head"));
    // Hands over "Head" first, so a refused paste has a known value to leave in place.
    QTest::keyClick(input, Qt::Key_Return);
    QApplication::clipboard()->setText(pasted);
    input->paste();
    // Read before Return is pressed: the refusal has to be explained at the paste itself. A null
    // string equals the empty text of the rows that expect no tip.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), toolTip);
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(input->text(), value);
    QCOMPARE(editor->value(), value);
}

void tst_GenericPropertyEditor::timeMask()
{
    auto time = makeEditor({QStringLiteral("time"), QStringLiteral("inline")});
    QLineEdit* input = inputField(*time);
    // Each 9 in a QLineEdit mask demands a digit. Comparing just the start leaves room for a blank
    // character set after the mask.
    QVERIFY(input->inputMask().startsWith(QStringLiteral("99:99")));
    input->home(false);
    QTest::keyClicks(input, QStringLiteral("1a2x34"));
    // The mask drops the letters, and the cursor steps over the colon: 1 and 2 fill the hours, 3
    // and 4 the minutes.
    QCOMPARE(input->text(), QStringLiteral("12:34"));

    // The type here is a plain string; it is the tag that brings the mask.
    auto cleanup = makeEditor({QStringLiteral("string"), QStringLiteral("inline"), QString(), QStringLiteral("inline"),
                         QStringLiteral("UserPreferences"), QStringLiteral("ApplicationData/RunCleanupStartingAt")});
    QVERIFY(inputField(*cleanup)->inputMask().startsWith(QStringLiteral("99:99")));
    QVERIFY(inputField(*makeEditor({}))->inputMask().isEmpty());
}

void tst_GenericPropertyEditor::cancelledEditorChangesNothing()
{
    // The current editor is set to inline although the list holds just the dialog. A cancelled
    // dialog that still switched the editor would show up below.
    auto single = makeEditor({QStringLiteral("path"), QStringLiteral("choosefolder"), QStringLiteral("C:/in"),
                        QStringLiteral("inline")});
    QSignalSpy singleChanged(single.get(), &GenericPropertyEditor::valueChanged);
    m_editors->cancel();
    single->findChild<QToolButton*>()->click();
    QCOMPARE(single->value(), QStringLiteral("C:/in"));
    QCOMPARE(single->currentEditor(), QStringLiteral("inline"));
    QCOMPARE(singleChanged.size(), 0);

    auto mixed = makeEditor({QStringLiteral("string"), QStringLiteral("inline;choosefolder"), QStringLiteral("typed")});
    mixed->show();
    QSignalSpy mixedChanged(mixed.get(), &GenericPropertyEditor::valueChanged);
    m_editors->cancel();
    choose(*mixed, QStringLiteral("Choose folder"));
    QCOMPARE(mixed->value(), QStringLiteral("typed"));
    QCOMPARE(mixed->currentEditor(), QStringLiteral("inline"));
    QVERIFY(inputField(*mixed)->isVisible());
    QCOMPARE(mixedChanged.size(), 0);
    // Cancelled dialogs are recorded as calls too, one for the single editor and one for the menu,
    // so both dialogs really ran.
    QCOMPARE(m_editors->calls().size(), 2);
}

void tst_GenericPropertyEditor::changedDataMapCounts()
{
    const QMap<QString, QString> settings = {{"FTPServer", "ftp.example.com"}, {"FTPPort", "21"}};
    auto editor = makeEditor({QStringLiteral("string"), QStringLiteral("choosedir;inline"), QStringLiteral("/in"),
                        QStringLiteral("choosedir"), QStringLiteral("UserPreferences"),
                        QStringLiteral("FTPDirectory"), settings});
    editor->show();
    QSignalSpy changed(editor.get(), &GenericPropertyEditor::valueChanged);
    // The path comes back unchanged and just the port differs, so the signal counted below is owed
    // to the data map.
    m_editors->answer(QStringLiteral("/in"), {{"FTPPort", "2121"}});
    choose(*editor, QStringLiteral("Choose FTP directory"));
    // The fake keeps a copy of the map from the start of the call, so the old port is still seen
    // here after the dialog has changed it to 2121.
    QCOMPARE(m_editors->calls().first().dataMapAtCall, settings);
    QCOMPARE(editor->dataMap().value(QStringLiteral("FTPPort")), QStringLiteral("2121"));
    QCOMPARE(changed.size(), 1);
}

void tst_GenericPropertyEditor::dropDownElidesWhenNarrowed()
{
    const QString longChoice = QStringLiteral("A rather long choice that needs room");
    auto editor = makeEditor({QStringLiteral("enum:") + longChoice + QStringLiteral(";B"), QStringLiteral("inline"),
                        longChoice});
    editor->resize(400, 26);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    auto* list = editor->findChild<DropDownBox*>();
    QCOMPARE(list->itemText(1), longChoice);

    editor->resize(90, 26);
    // The resize reaches the list through later events, so the test waits instead of checking at
    // once.
    QTRY_VERIFY(list->width() <= 90);
    // The shortened text, ending in the ellipsis U+2026, replaces the item's own text. While the
    // list is narrow, itemText is therefore no source for the value.
    QVERIFY2(list->itemText(1).endsWith(QChar(0x2026)), qPrintable(list->itemText(1)));
    QVERIFY(list->itemText(1).size() < longChoice.size());
    QCOMPARE(list->itemText(2), QStringLiteral("B"));
    // The data keeps the full choice, so narrowing the editor cannot change what is stored.
    QCOMPARE(list->itemData(1).toString(), longChoice);

    editor->resize(400, 26);
    // Widening brings back the full text, which must come from what was kept and not from the
    // shortened label.
    QTRY_COMPARE(list->itemText(1), longChoice);
}

void tst_GenericPropertyEditor::invokeLastEditor()
{
    auto text = makeEditor({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("abc")});
    text->invokeLastEditor();
    // For an inline text, repeating the editor means selecting the whole text, ready to be typed
    // over.
    QCOMPARE(inputField(*text)->selectedText(), QStringLiteral("abc"));

    auto choice = makeEditor({QStringLiteral("enum:Low;High"), QStringLiteral("inline"), QStringLiteral("Low")});
    choice->show();
    choice->invokeLastEditor();
    // A choice list opens its popup instead, and possibly not before control returns to the event
    // loop, hence the wait.
    QTRY_VERIFY(choice->findChild<DropDownBox*>()->view()->isVisible());
    choice->findChild<DropDownBox*>()->hidePopup();

    m_editors->answer(QStringLiteral("D:/again"));
    auto folder = makeEditor({QStringLiteral("path"), QStringLiteral("choosefolder"), QStringLiteral("C:/in"),
                        QStringLiteral("choosefolder")});
    folder->invokeLastEditor();
    QCOMPARE(folder->value(), QStringLiteral("D:/again"));

    // Two dialogs are on offer. The current editor, "description", decides which one runs, with no
    // menu shown.
    auto described = makeEditor({QStringLiteral("string"), QStringLiteral("inline;description;choosefolder"),
                           QStringLiteral("text"), QStringLiteral("description")});
    described->invokeLastEditor();
    QCOMPARE(m_editors->calls().size(), 2);
    QCOMPARE(m_editors->calls().last().editorKey, QStringLiteral("description"));

    // No editor to repeat: an inline-only property whose editor was never named.
    auto unnamed = makeEditor({QStringLiteral("string"), QStringLiteral("inline"), QStringLiteral("x"), QString()});
    unnamed->invokeLastEditor();
    // Still 2, from the folder and description dialogs above.
    QCOMPARE(m_editors->calls().size(), 2);
}

void tst_GenericPropertyEditor::autoManagedPathTypesSlashes()
{
    auto editor = makeEditor({QStringLiteral("path"), QStringLiteral("inline;choosefolder;automanaged"),
                        QStringLiteral("C:/jobs"), QStringLiteral("inline"), QStringLiteral("UserPreferences"),
                        QStringLiteral("Path")});
    QLineEdit* input = inputField(*editor);
    // The typing field shows the path with forward slashes as stored, unlike the read-only
    // display, which uses native separators.
    QCOMPARE(input->text(), QStringLiteral("C:/jobs"));
    QTest::keyClicks(input, QStringLiteral("\\in"));
    // In the preferences typed text waits until the field is left, so Tab is what brings the path
    // into the value.
    QTest::keyClick(input, Qt::Key_Tab);
    QCOMPARE(editor->value(), QStringLiteral("C:/jobs/in"));
}

void tst_GenericPropertyEditor::editorClosedDuringItsDialog()
{
    auto* closing = new ClosingEditorManager;
    TorvexSupportUI::IEditorManager::setInstance(closing); // deletes the fake
    m_editors = nullptr;
    // Ownership is released because the manager deletes the editor during the call. A unique_ptr
    // would delete it a second time.
    auto* editor = makeEditor({QStringLiteral("path"), QStringLiteral("choosefolder"), QStringLiteral("C:/in"),
                         QStringLiteral("choosefolder")})
                       .release();
    closing->editor = editor;
    QSignalSpy changed(editor, &GenericPropertyEditor::valueChanged);
    // The handler is called straight instead of clicking the button, which is a child of the
    // editor and is deleted along with it. After the dialog returns, the handler must not touch
    // its own members.
    editor->buttonClickHandler();
    QVERIFY(closing->editor.isNull());
    // The spy is a separate object and can still be read after the editor it watched is gone.
    QCOMPARE(changed.size(), 0);
}

// A host may delete the editor while its field holds the focus and an edit not yet handed over:
// the field's focus-out, sent while the editor is half destroyed, must not reach it.
void tst_GenericPropertyEditor::editorDeletedWhileItsFieldIsBeingEdited()
{
    QWidget window;
    auto* editor = makeEditor({}).release();
    // From here the window owns the editor, and deleting the editor below also takes it out of the
    // window, so it is not deleted twice.
    editor->setParent(&window);
    window.show();
    // The field can have the focus, and so receive a focus-out later, only in an active window.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* input = inputField(*editor);
    input->setFocus();
    QVERIFY(input->hasFocus());
    // In the default preferences context these keystrokes wait in the field, so there is an edit
    // that a focus-out would try to hand over.
    QTest::keyClicks(input, QStringLiteral("typed"));
    delete editor;
    // Getting this far without a crash is the main result; the check confirms that the field went
    // with its editor.
    QVERIFY(window.findChildren<QLineEdit*>().isEmpty());
}

void tst_GenericPropertyEditor::placeholderAndButtonSize()
{
    auto text = makeEditor({});
    text->setPlaceholderText(QStringLiteral("Type here"));
    QCOMPARE(inputField(*text)->placeholderText(), QStringLiteral("Type here"));
    text->setButtonMaximumSize(5, 5); // no button: nothing to size

    auto folder = makeEditor({QStringLiteral("path"), QStringLiteral("choosefolder")});
    folder->setPlaceholderText(QStringLiteral("No folder"));
    // With a dialog alone, the placeholder goes to the read-only display, since there is no typing
    // field.
    QCOMPARE(displayField(*folder)->placeholderText(), QStringLiteral("No folder"));
    folder->setButtonMaximumSize(30, 12);
    // An explicit size replaces the default limit of 17 pixels.
    QCOMPARE(folder->findChild<QToolButton*>()->maximumSize(), QSize(30, 12));
    auto choice = makeEditor({QStringLiteral("bool"), QStringLiteral("inline")});
    choice->setPlaceholderText(QStringLiteral("ignored"));
    // A choice list ignores the host's placeholder; its own prompt depends on type and context, as
    // in pleaseSelectAValue.
    QCOMPARE(choice->findChild<DropDownBox*>()->placeholderText(), QString());
}

// Creates the QApplication that the widgets need and runs the slots. The test class is declared in
// a source file, so the generated moc code has to be included below it.
QTEST_MAIN(tst_GenericPropertyEditor)
#include "tst_GenericPropertyEditor.moc"
