// The e-mail info dialog in single and map mode: addresses in and out, the messages for missing
// and invalid addresses, the "<all>" key, new keys, the order of the result, the html flag, and
// "Define variables".
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "TorvexSupportCommon/Properties/XMLValueProcessor.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TableTranslator.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

using EditorDialogTesting::button;
using GuiLib::EmailInfoDialog;
using GuiTest::ModalDialogDriver;

using Infos = QList<EmailInfo>;

namespace {

// Serves both as dialog input and as expected result, so members not set here keep their defaults
// on both sides of a comparison.
EmailInfo info(const QString& key, const QString& sendTo, const QString& body = QString(), bool useHtml = false)
{
    EmailInfo entry;
    entry.subfolderName = key;
    entry.sendTo = sendTo;
    entry.body = body;
    entry.useHtml = useHtml;
    return entry;
}

// Gives null when the dialog has no such child. The single mode test relies on that to show that
// the key widgets are not built at all, rather than hidden.
template <class T>
T* child(const QDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

QTextEdit* addresses(const QDialog& dialog)
{
    return child<QTextEdit>(dialog, "addressesEdit");
}

QTextEdit* body(const QDialog& dialog)
{
    return child<QTextEdit>(dialog, "bodyEdit");
}

// Null in single mode, which has no key list; only map mode tests may dereference it.
QListWidget* keyList(const QDialog& dialog)
{
    return child<QListWidget>(dialog, "keyList");
}

// Keeps the order on show, which is the order the entries came in or were added, not the sorted
// order of the result. For map mode only.
QStringList listedKeys(const QDialog& dialog)
{
    QStringList keys;
    for (int row = 0; row < keyList(dialog)->count(); ++row)
        keys << keyList(dialog)->item(row)->text();
    return keys;
}

// What the foot of the dialog shows: the message (or "-" when hidden), whether the icon and the
// fixed error label are shown, and whether OK is enabled.
struct Foot
{
    QString message;
    bool icon;
    bool fixedError;
    bool ok;

    // QCOMPARE needs this to compare two states. All four parts count, so a right message with a
    // wrong OK state still fails.
    bool operator==(const Foot& other) const
    {
        return message == other.message && icon == other.icon && fixedError == other.fixedError && ok == other.ok;
    }
};

// Asks isHidden() rather than isVisible(), because most dialogs here are never shown and
// isVisible() is false for every child of a window that is not shown. Text left in a hidden
// message label does not matter, since "-" takes its place.
Foot foot(const QDialog& dialog)
{
    const QLabel* message = child<QLabel>(dialog, "messageLabel");
    return {message->isHidden() ? QStringLiteral("-") : message->text(),
            !child<QLabel>(dialog, "errorIcon")->isHidden(), !child<QLabel>(dialog, "fixedErrorLabel")->isHidden(),
            button(&dialog, QStringLiteral("OK"))->isEnabled()};
}

// The state with nothing to complain about: no message, no icon, no fixed error, OK enabled.
const Foot kClean = {QStringLiteral("-"), false, false, true};

} // namespace

// Lets a Foot travel through QVariant, which the data column and QFETCH of mapModeMessages need.
Q_DECLARE_METATYPE(Foot)

namespace QTest {
// With this QCOMPARE prints both states when they differ, the flags as 0 or 1. The test library
// frees the string with delete[], so it has to come from qstrdup.
template <>
char* toString(const Foot& shown)
{
    return qstrdup(qPrintable(QStringLiteral("{\"%1\", icon %2, fixed error %3, OK %4}")
                                  .arg(shown.message)
                                  .arg(shown.icon)
                                  .arg(shown.fixedError)
                                  .arg(shown.ok)));
}
} // namespace QTest

// The constructor takes parent, title, entries, context name, map mode and property name. Its
// fifth argument decides between one message without a key and a list of messages, each under its
// own key, and with that which problems hold OK back.
class tst_EmailInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void singleModeConstruction();
    void singleModeEmptyInput();
    void singleModeJoinsTypedLines();
    void singleModeInvalidAddressOnlyMarks();
    void singleModeKeepsTheHtmlFlag();
    void mapModeMessages_data();
    void mapModeMessages();
    void mapModeJudgesTheEntryOnShowByItsEditor();
    void mapModeFixedErrorLeavesOnceClean();
    void mapModeEmptyInput();
    void allKeyInAnyCase();
    void allKeyTypedInEnglishWhileShownTranslated();
    void newKeys();
    void resultOrderedByKey();
    void refusedRenamesKeepTheKey();
    void renamesFollowTheNameRule_data();
    void renamesFollowTheNameRule();
    void returnKeepsATakenKeyTyped();
    void okIsOffOverATakenKey();
    void sharedKeyShowsTheLaterRecord();
    void removingAnInvalidEntryFreesOk();
    void defineVariablesButtonShown_data();
    void defineVariablesButtonShown();
    void defineVariablesInsertsIntoTheBody_data();
    void defineVariablesInsertsIntoTheBody();
};

void tst_EmailInfoDialog::singleModeConstruction()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QStringLiteral("Mail"), {info("", "a@x.com;b@x.com", "Hello <b>you</b>")},
                           QStringLiteral("Submit"), false, QStringLiteral("Notify"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Mail"));
    QCOMPARE(dialog.size(), QSize(650, 420));
    QCOMPARE(dialog.minimumSize(), QSize(650, 420));
    // Map mode's widgets must be missing altogether here, so all three lookups give null.
    QVERIFY(!keyList(dialog));
    QVERIFY(!child<QLineEdit>(dialog, "keyEdit"));
    QVERIFY(!button(&dialog, QStringLiteral("Add")));
    // Addresses are stored in one string with ";" between them and edited one to a line;
    // emailInfos() joins them again.
    QCOMPARE(addresses(dialog)->toPlainText(), QStringLiteral("a@x.com\nb@x.com"));
    // Had the editor read the body as HTML, toPlainText() would give it without the tags, so this
    // shows that the body is edited as source text.
    QCOMPARE(body(dialog)->toPlainText(), QStringLiteral("Hello <b>you</b>"));
    QCOMPARE(addresses(dialog)->height(), 80);
    QCOMPARE(foot(dialog), kClean);
    QVERIFY(button(&dialog, QStringLiteral("OK"))->isDefault());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(host.operations(), QStringList{QStringLiteral("prepareDialog")});
    const QPushButton* variables = button(&dialog, QStringLiteral("Define variables"));
    // The width is one and a half times the caption's, cut to a whole pixel as the dialog is
    // expected to do. Minimum and maximum agree, so a layout cannot stretch the button.
    QCOMPARE(variables->minimumWidth(),
             int(variables->fontMetrics().horizontalAdvance(QStringLiteral("Define variables")) * 1.5));
    QCOMPARE(variables->maximumWidth(), variables->minimumWidth());
}

// Single mode always answers with an entry: given none, it returns one empty entry, whereas map
// mode returns an empty list. A missing address is no error here, so OK stays on.
void tst_EmailInfoDialog::singleModeEmptyInput()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {}, QString(), false, QString());
    QVERIFY(addresses(dialog)->toPlainText().isEmpty());
    QCOMPARE(foot(dialog), kClean);
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QCOMPARE(dialog.emailInfos(), Infos{EmailInfo()});
    QVERIFY(dialog.emailInfos().first().isEmpty());
}

void tst_EmailInfoDialog::singleModeJoinsTypedLines()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {}, QString(), false, QString());
    // The function runs while the dialog is open and modal; the run ends when the OK click at its
    // end closes the dialog.
    EDITOR_DIALOG_RUN(dialog, [](QWidget* modal) {
        // The addresses editor has the focus.
        QWidget* typed = modal->focusWidget();
        QCOMPARE(typed, modal->findChild<QTextEdit*>(QStringLiteral("addressesEdit")));
        QTest::keyClicks(typed, QStringLiteral("a@x.com"));
        QTest::keyClick(typed, Qt::Key_Return);
        QTest::keyClick(typed, Qt::Key_Return);
        QTest::keyClicks(typed, QStringLiteral("   b@y.org  "));
        modal->findChild<QTextEdit*>(QStringLiteral("bodyEdit"))->setPlainText(QStringLiteral("Line 1\nLine 2"));
        QTest::mouseClick(button(modal, QStringLiteral("OK")), Qt::LeftButton);
    }, QDialog::Accepted);
    QCOMPARE(dialog.emailInfos(), Infos{info("", "a@x.com;b@y.org", "Line 1\nLine 2")});
}

// Here an address without a domain is marked by the icon and the fixed label but does not hold OK
// back, and it is returned as typed. The same address in map mode switches OK off.
void tst_EmailInfoDialog::singleModeInvalidAddressOnlyMarks()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {}, QString(), false, QString());
    addresses(dialog)->setPlainText(QStringLiteral("a@x.com\nnobody"));
    QCOMPARE(foot(dialog), (Foot{QStringLiteral("-"), true, true, true}));
    QVERIFY(child<QLabel>(dialog, "fixedErrorLabel")->text() == QStringLiteral("Invalid email address defined"));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QCOMPARE(dialog.emailInfos().first().sendTo, QStringLiteral("a@x.com;nobody"));

    // The dialog object and its editors outlive the modal run, so the mark can still be seen to go
    // away once the address is mended.
    addresses(dialog)->setPlainText(QStringLiteral("a@x.com"));
    QCOMPARE(foot(dialog), kClean);
}

// Single mode takes the first entry and ignores the others. The html flag has no part in the
// editing, so it must come back with the untouched body.
void tst_EmailInfoDialog::singleModeKeepsTheHtmlFlag()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("", "a@x.com", "<p>Hi</p>", true), info("", "ignored")},
                           QString(), false, QString());
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QCOMPARE(dialog.emailInfos(), Infos{info("", "a@x.com", "<p>Hi</p>", true)});
}

// A missing or an invalid address holds OK back in every row but the first. The fixed label goes
// with invalid addresses only, the icon with both kinds of problem.
void tst_EmailInfoDialog::mapModeMessages_data()
{
    QTest::addColumn<Infos>("entries"); // the first is on show
    QTest::addColumn<Foot>("shown");
    QTest::newRow("all defined") << Infos{info("k1", "a@x.com"), info("k2", "b@x.com")} << kClean;
    QTest::newRow("one key without addresses")
        << Infos{info("k1", "a@x.com"), info("k2", "")}
        << Foot{QStringLiteral("Email address is not defined for key: 'k2'"), true, false, false};
    // The entries come as k3, k2 while the message names 'k2', 'k3': the keys are listed in sorted
    // order, not in entry order.
    QTest::newRow("two keys without addresses")
        << Infos{info("k1", "a@x.com"), info("k3", ""), info("k2", "")}
        << Foot{QStringLiteral("Email address is not defined for keys: 'k2', 'k3'"), true, false, false};
    QTest::newRow("the key on show without addresses")
        << Infos{info("k1", ""), info("k2", "b@x.com")}
        << Foot{QStringLiteral("Email address is not defined for key: 'k1'"), true, false, false};
    // Both problems share one line: missing addresses come first with their keys, then "; " and
    // the invalid one, which is not named.
    QTest::newRow("one missing, one invalid")
        << Infos{info("k1", "a@x.com"), info("k2", "bad"), info("k3", "")}
        << Foot{QStringLiteral("Email address is not defined for key: 'k3'; Invalid email address for the key"), true,
                true, false};
    // From the second invalid entry on, the wording changes to "one of the keys"; still no key is
    // named.
    QTest::newRow("two invalid")
        << Infos{info("k1", "a@x.com"), info("k2", "bad"), info("k3", "worse")}
        << Foot{QStringLiteral("Invalid email address defined for one of the keys"), true, true, false};
    QTest::newRow("invalid on show")
        << Infos{info("k1", "bad"), info("k2", "b@x.com")}
        << Foot{QStringLiteral("Invalid email address for the key"), true, true, false};
    // Whether an invalid entry is the one on show makes no difference: the text is the same as for
    // two entries further down the list.
    QTest::newRow("two invalid, one on show")
        << Infos{info("k1", "bad"), info("k2", "worse")}
        << Foot{QStringLiteral("Invalid email address defined for one of the keys"), true, true, false};
}

// The state is read straight after construction, with nothing typed or shown, so the dialog must
// judge all entries while it is being built.
void tst_EmailInfoDialog::mapModeMessages()
{
    QFETCH(Infos, entries);
    QFETCH(Foot, shown);
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), entries, QString(), true, QString());
    QCOMPARE(dialog.size(), QSize(700, 480));
    QCOMPARE(dialog.minimumSize(), QSize(700, 480));
    QCOMPARE(child<QLineEdit>(dialog, "keyEdit")->text(), entries.first().subfolderName);
    QCOMPARE(foot(dialog), shown);
}

void tst_EmailInfoDialog::mapModeJudgesTheEntryOnShowByItsEditor()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("k1", "a@x.com"), info("k2", "b@x.com")}, QString(), true,
                           QString());
    // Only the editor is emptied here. The complaint about k1 shows that the entry on show is
    // judged by what its editor holds at the moment.
    addresses(dialog)->clear();
    QCOMPARE(foot(dialog), (Foot{QStringLiteral("Email address is not defined for key: 'k1'"), true, false, false}));
    // Typing in the key editor checks again (the stored entries still have their addresses).
    child<QLineEdit>(dialog, "keyEdit")->setText(QStringLiteral("k1b"));
    QCOMPARE(foot(dialog).ok, false);
    addresses(dialog)->setPlainText(QStringLiteral("c@x.com"));
    QCOMPARE(foot(dialog), kClean);
    // Selecting another row writes the editors back to the entry being left, so the new key and
    // the new address arrive together in the result.
    keyList(dialog)->setCurrentRow(1);
    QCOMPARE(dialog.emailInfos(), (Infos{info("k1b", "c@x.com"), info("k2", "b@x.com")}));
}

void tst_EmailInfoDialog::mapModeFixedErrorLeavesOnceClean()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("k1", "a@x.com"), info("k2", "bad")}, QString(), true,
                           QString());
    // The fixed label is on from the start although the invalid entry k2 is not on show, because
    // the entries passed in already hold a bad address.
    QCOMPARE(foot(dialog), (Foot{QStringLiteral("Invalid email address for the key"), true, true, false}));
    keyList(dialog)->setCurrentRow(1);
    addresses(dialog)->setPlainText(QStringLiteral("b@x.com"));
    // This is the turning point of the test: with every address valid the fixed label goes, and in
    // map mode it is not expected back.
    QCOMPARE(foot(dialog), kClean);
    // From now on map mode says it in the message line only.
    addresses(dialog)->setPlainText(QStringLiteral("worse"));
    QCOMPARE(foot(dialog), (Foot{QStringLiteral("Invalid email address for the key"), true, false, false}));
}

// An empty map is a valid value: OK stays on and the result is an empty list. Everything that
// edits an entry is off until Add creates one.
void tst_EmailInfoDialog::mapModeEmptyInput()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {}, QString(), true, QString());
    for (const QString& text : {QStringLiteral("Add"), QStringLiteral("OK"), QStringLiteral("Cancel")})
        QVERIFY2(button(&dialog, text)->isEnabled(), qPrintable(text));
    QVERIFY(!button(&dialog, QStringLiteral("Remove"))->isEnabled());
    QVERIFY(!button(&dialog, QStringLiteral("Define variables"))->isEnabled());
    QVERIFY(!addresses(dialog)->isEnabled());
    QVERIFY(!body(dialog)->isEnabled());
    QVERIFY(!child<QLineEdit>(dialog, "keyEdit")->isEnabled());
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QVERIFY(dialog.emailInfos().isEmpty());
}

void tst_EmailInfoDialog::allKeyInAnyCase()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("<ALL>", "a@x.com"), info("Proofs", "p@x.com")}, QString(),
                           true, QString());
    // Any spelling of the all-key is brought to "<all>" at once, in the list, the key field and
    // the result alike, while other keys keep their case.
    QCOMPARE(listedKeys(dialog), (QStringList{"<all>", "Proofs"}));
    QCOMPARE(child<QLineEdit>(dialog, "keyEdit")->text(), QStringLiteral("<all>"));
    QCOMPARE(dialog.emailInfos(), (Infos{info("<all>", "a@x.com"), info("Proofs", "p@x.com")}));
    // With "<all>" taken, Add numbers the keys.
    button(&dialog, QStringLiteral("Add"))->click();
    // Numbering starts at 1 and does not count the entries present: with two of them, the new key
    // is still "key 1".
    QCOMPARE(listedKeys(dialog).last(), QStringLiteral("key 1"));
}

// Shown translated, the all-key is still taken when a user types it as it is stored: the entry on
// show keeps its key, and the result holds one "<all>".
void tst_EmailInfoDialog::allKeyTypedInEnglishWhileShownTranslated()
{
    // The translator must be installed before the dialog is built, since the all-key is expected
    // to be translated at that point.
    GuiTest::TableTranslator french;
    french.add(QStringLiteral("GuiLib::EmailInfoDialog"), QStringLiteral("<all>"), QStringLiteral("<tous>"));
    QCoreApplication::installTranslator(&french);
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("<all>", "a@x.com"), info("Proofs", "p@x.com")}, QString(),
                           true, QString());
    // Taken out again before the first check, so later tests run untranslated. The list still
    // shows "<tous>", so the dialog has to go on using the text it was built with.
    QCoreApplication::removeTranslator(&french);
    QCOMPARE(listedKeys(dialog), (QStringList{"<tous>", "Proofs"}));
    keyList(dialog)->setCurrentRow(1);
    auto* key = child<QLineEdit>(dialog, "keyEdit");
    key->selectAll();
    // Nothing on show reads "<all>" now, so comparing the typed key with the listed ones alone
    // would let it through and give two all-keys.
    QTest::keyClicks(key, QStringLiteral("<all>"));
    QVERIFY(EditorDialogTesting::isWarned(key));
    keyList(dialog)->setCurrentRow(0);
    // The result carries the stored form "<all>", never the translated one, and the refused entry
    // is still "Proofs".
    QCOMPARE(dialog.emailInfos(), (Infos{info("<all>", "a@x.com"), info("Proofs", "p@x.com")}));
}

// The first Add on an empty map takes "<all>"; once that is in use the next ones are "key 1" and
// "key 2". Each new entry becomes the selected one.
void tst_EmailInfoDialog::newKeys()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {}, QString(), true, QString());
    for (int added = 0; added < 3; ++added) {
        button(&dialog, QStringLiteral("Add"))->click();
        // A new entry has no address, which would hold OK back, so each one gets an address for
        // the run below to end with Accepted.
        addresses(dialog)->setPlainText(QStringLiteral("a@x.com"));
    }
    QCOMPARE(listedKeys(dialog), (QStringList{"<all>", "key 1", "key 2"}));
    QCOMPARE(keyList(dialog)->selectedItems().first()->text(), QStringLiteral("key 2"));
    QCOMPARE(child<QLineEdit>(dialog, "keyEdit")->text(), QStringLiteral("key 2"));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QCOMPARE(dialog.emailInfos(),
             (Infos{info("<all>", "a@x.com"), info("key 1", "a@x.com"), info("key 2", "a@x.com")}));
}

// The list keeps the order of the input, the result is sorted by key with case counting: capitals
// come before small letters, so Alpha, alpha, zeta. Keys that differ only in case stay two entries
// when they come in that way, though such a key cannot be typed.
void tst_EmailInfoDialog::resultOrderedByKey()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(),
                           {info("zeta", "z@x.com", "", true), info("Alpha", "A@x.com"), info("alpha", "a@x.com")},
                           QString(), true, QString());
    QCOMPARE(listedKeys(dialog), (QStringList{"zeta", "Alpha", "alpha"}));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    // Each entry keeps the html flag it came with.
    QCOMPARE(dialog.emailInfos(),
             (Infos{info("Alpha", "A@x.com"), info("alpha", "a@x.com"), info("zeta", "z@x.com", "", true)}));
}

void tst_EmailInfoDialog::refusedRenamesKeepTheKey()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("k1", "a@x.com"), info("k2", "b@x.com")}, QString(), true,
                           QString());
    // "k2" belongs to the other entry, so the rename is refused; the body typed next must still be
    // stored when the selection moves on, under the old key.
    child<QLineEdit>(dialog, "keyEdit")->setText(QStringLiteral("k2"));
    body(dialog)->setPlainText(QStringLiteral("kept"));
    keyList(dialog)->setCurrentRow(1);
    // An empty key is refused in the same way, so k2 keeps its name when the first row is selected
    // again.
    child<QLineEdit>(dialog, "keyEdit")->clear();
    keyList(dialog)->setCurrentRow(0);
    QCOMPARE(listedKeys(dialog), (QStringList{"k1", "k2"}));
    QCOMPARE(dialog.emailInfos(), (Infos{info("k1", "a@x.com", "kept"), info("k2", "b@x.com")}));
}

// Keys are compared without regard to case and without the blanks around them, and a key of blanks
// only counts as empty. When a key is refused, the entry stays "k1".
void tst_EmailInfoDialog::renamesFollowTheNameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("kept");
    QTest::newRow("another key") << "k2" << true << "k1";
    QTest::newRow("another key in other case") << "K2" << true << "k1";
    QTest::newRow("another key with blanks around") << " k2 " << true << "k1";
    // The entry's own key is not exempt: "K1" typed over "k1" is refused like a key of another
    // entry.
    QTest::newRow("its own key in other case") << "K1" << true << "k1";
    QTest::newRow("blanks only") << "  " << true << "k1";
    // Blanks are left out for the comparison only; an accepted key is stored with the blanks it
    // was typed with.
    QTest::newRow("a new key, as typed") << " k3 " << false << " k3 ";
}

// The key typed for the entry on show, key by key: refused keys turn the field red while the list
// shows the kept key; the next selection stores what was kept.
void tst_EmailInfoDialog::renamesFollowTheNameRule()
{
    QFETCH(QString, typed);
    QFETCH(bool, red);
    QFETCH(QString, kept);
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("k1", "a@x.com"), info("k2", "b@x.com")}, QString(), true,
                           QString());
    auto* key = child<QLineEdit>(dialog, "keyEdit");
    key->selectAll();
    // On the way to "k2" the field holds "k", which no entry has. The list must nevertheless show
    // "k1" afterwards, so a refused key falls back to the key the entry had before the typing, not
    // to the last acceptable piece of it.
    QTest::keyClicks(key, typed);
    QCOMPARE(EditorDialogTesting::isWarned(key), red);
    QCOMPARE(listedKeys(dialog).first(), kept);
    keyList(dialog)->setCurrentRow(1);
    // Moving the selection stores the entry, and the list must read the same as it did before the
    // move.
    QCOMPARE(listedKeys(dialog), (QStringList{kept, "k2"}));
    QCOMPARE(dialog.emailInfos().first(), info(kept, "a@x.com"));
}

// Add, an address, a key another entry has, Return: the dialog stays open with the key typed, red,
// and the list shows the key kept so far; once the key is mended, Return presses OK and the entry
// is stored under the typed key.
void tst_EmailInfoDialog::returnKeepsATakenKeyTyped()
{
    // Works through the open dialog with real key presses, because what Return does depends on the
    // default button and on the widget that receives it.
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("Proofs", "a@x.com")}, QString(), true, QString());
    EDITOR_DIALOG_RUN(
        dialog,
        [&dialog](QWidget*) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            button(&dialog, QStringLiteral("Add"))->click();
            // A line edit selects its whole text when it gets the focus by Tab, but not by mouse.
            // The mouse reason keeps the selection in the hands of the test.
            addresses(dialog)->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(addresses(dialog), QStringLiteral("b@x.com"));
            auto* key = child<QLineEdit>(dialog, "keyEdit");
            key->setFocus(Qt::MouseFocusReason);
            key->selectAll();
            // Differs from "Proofs" only in case, which is enough for the key to count as taken.
            QTest::keyClicks(key, QStringLiteral("proofs"));
            QVERIFY(EditorDialogTesting::isWarned(key));

            // Return must neither accept the dialog nor put the old key back into the field: the
            // user needs the refused text to correct it.
            QTest::keyClick(key, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QCOMPARE(key->text(), QStringLiteral("proofs"));
            QVERIFY(EditorDialogTesting::isWarned(key));
            QVERIFY(!key->toolTip().isEmpty());
            // The added entry still goes by "<all>", the key Add gave it, as none of the typed
            // pieces was taken over.
            QCOMPARE(listedKeys(dialog), (QStringList{"Proofs", "<all>"}));
            // Nor does Return elsewhere close it while the key is refused.
            QTest::keyClick(keyList(dialog), Qt::Key_Return);
            QVERIFY(dialog.isVisible());

            key->setFocus(Qt::MouseFocusReason);
            // Typed at the end of the refused key and not over it, this gives "proofs 2", which is
            // free; the warning must go before Return can press OK.
            QTest::keyClicks(key, QStringLiteral(" 2"));
            QVERIFY(!EditorDialogTesting::isWarned(key));
            QTest::keyClick(key, Qt::Key_Return);
        },
        QDialog::Accepted);
    // "Proofs" comes first because the result is sorted with capitals before small letters.
    QCOMPARE(dialog.emailInfos(), (Infos{info("Proofs", "a@x.com"), info("proofs 2", "b@x.com")}));
}

// Mail per folder as the dispatch opens it: Add (the new entry is "<all>"), an address, a key another
// entry has (red): OK is off with the reason beside it, and a click on it closes nothing, so no
// entry goes to the server as "<all>". Cancel leaves the value as it was.
void tst_EmailInfoDialog::okIsOffOverATakenKey()
{
    GuiTest::FakeAppProxy host;
    using TorvexSupportCommon::XMLValueProcessor;
    // The dispatch takes and returns the value as XML, so the input is built with the same
    // converter that names the editor key.
    const QString stored = XMLValueProcessor::emailInfoToXml(QStringLiteral("mapeinfoedit"), {info("Proofs", "a@x.com")});
    ModalDialogDriver driver;
    // Has to be set up before editProperty, which does not return until the dialog has been
    // closed.
    driver.onNextModal([](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        button(modal, QStringLiteral("Add"))->click();
        // The driver hands over a QWidget, while the lookup helpers take a QDialog.
        auto* dialog = qobject_cast<QDialog*>(modal);
        addresses(*dialog)->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(addresses(*dialog), QStringLiteral("b@x.com"));
        auto* key = child<QLineEdit>(*dialog, "keyEdit");
        QCOMPARE(key->text(), QStringLiteral("<all>"));
        key->setFocus(Qt::MouseFocusReason);
        key->selectAll();
        // The address is valid by now, so the taken key is the only thing left that can hold OK
        // back.
        QTest::keyClicks(key, QStringLiteral("Proofs"));
        QVERIFY(EditorDialogTesting::isWarned(key));
        QVERIFY(EditorDialogTesting::okIsHeld(modal, button(modal, QStringLiteral("OK"))));
        QCOMPARE(key->text(), QStringLiteral("Proofs"));
        button(modal, QStringLiteral("Cancel"))->click();
    });
    bool cancelled = false;
    QMap<QString, QString> dataMap;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("mapeinfoedit"), stored, QStringLiteral("Title"), QString(), &dataMap, QStringLiteral("string"),
         QStringLiteral("mapeinfoedit"), QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(), QStringLiteral("Prop"),
         nullptr, nullptr},
        &cancelled);
    // The steps above run inside the driver's callback, so their outcome is checked here, ahead of
    // the answer that depends on them.
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(cancelled);
    QCOMPARE(answer, stored);
    // Inside XML the all-key is written with its angle brackets escaped, so this is the form to
    // search for.
    QVERIFY(!answer.contains(QStringLiteral("&lt;all&gt;")));
}

void tst_EmailInfoDialog::sharedKeyShowsTheLaterRecord()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("k", "first@x.com"), info("k", "second@x.com")}, QString(),
                           true, QString());
    QCOMPARE(listedKeys(dialog), QStringList{"k"});
    QCOMPARE(addresses(dialog)->toPlainText(), QStringLiteral("second@x.com"));
    body(dialog)->setPlainText(QStringLiteral("edited"));
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QCOMPARE(dialog.emailInfos(), Infos{info("k", "second@x.com", "edited")});
}

void tst_EmailInfoDialog::removingAnInvalidEntryFreesOk()
{
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {info("k1", "a@x.com"), info("k2", "bad")}, QString(), true,
                           QString());
    // Brings the invalid entry on show, since Remove acts on the selected row.
    keyList(dialog)->setCurrentRow(1);
    QVERIFY(!foot(dialog).ok);
    // The removed entry must not be written back from the editors when the selection moves to k1,
    // and its bad address must no longer count against OK.
    button(&dialog, QStringLiteral("Remove"))->click();
    QCOMPARE(listedKeys(dialog), QStringList{"k1"});
    QVERIFY(foot(dialog).ok);
    QCOMPARE(dialog.emailInfos(), Infos{info("k1", "a@x.com")});

    // Removing the last entry leads to the same state as opening an empty map: the fields are
    // cleared, and the empty address field raises no complaint because no key is left to miss one.
    button(&dialog, QStringLiteral("Remove"))->click();
    QVERIFY(listedKeys(dialog).isEmpty());
    QVERIFY(addresses(dialog)->toPlainText().isEmpty());
    QVERIFY(child<QLineEdit>(dialog, "keyEdit")->text().isEmpty());
    QCOMPARE(foot(dialog), kClean);
}

// The button is hidden in one case only: single mode with the context spelled exactly
// "UserPreferences". Another case of the letters or map mode brings it back.
void tst_EmailInfoDialog::defineVariablesButtonShown_data()
{
    QTest::addColumn<bool>("mapMode");
    QTest::addColumn<QString>("context");
    QTest::addColumn<bool>("shown");
    QTest::newRow("single, preferences") << false << "UserPreferences" << false;
    QTest::newRow("single, other context") << false << "Submit" << true;
    QTest::newRow("single, case differs") << false << "userpreferences" << true;
    QTest::newRow("map, preferences") << true << "UserPreferences" << true;
}

void tst_EmailInfoDialog::defineVariablesButtonShown()
{
    QFETCH(bool, mapMode);
    QFETCH(QString, context);
    QFETCH(bool, shown);
    GuiTest::FakeAppProxy host;
    EmailInfoDialog dialog(nullptr, QString(), {}, context, mapMode, QString());
    // The dialog is never shown, so isHidden() tells whether the dialog itself hid the button;
    // isVisible() would be false either way.
    QCOMPARE(!button(&dialog, QStringLiteral("Define variables"))->isHidden(), shown);
}

// The chosen text goes in at the cursor and leaves the rest of the body alone; a cancelled editor
// leaves the body exactly as it was.
void tst_EmailInfoDialog::defineVariablesInsertsIntoTheBody_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("result");
    QTest::newRow("inserted at the cursor") << false << "Dear [Job.Name], hello";
    QTest::newRow("cancelled") << true << "Dear , hello";
}

void tst_EmailInfoDialog::defineVariablesInsertsIntoTheBody()
{
    QFETCH(bool, cancel);
    QFETCH(QString, result);
    GuiTest::FakeAppProxy host;
    // The fake host must have its reply ready before the click below, which asks for it at once.
    if (cancel)
        host.editors().cancel();
    else
        host.editors().answer(QStringLiteral("[Job.Name]"));
    EmailInfoDialog dialog(nullptr, QString(), {info("", "a@x.com", "Dear , hello")}, QStringLiteral("Submit"), false,
                           QStringLiteral("Notify"));
    // textCursor() returns a copy, so moving it has no effect on the editor until it is set back.
    QTextCursor cursor = body(dialog)->textCursor();
    // "Dear " is five characters long, so position 5 lies between the blank and the comma.
    cursor.setPosition(5);
    body(dialog)->setTextCursor(cursor);
    button(&dialog, QStringLiteral("Define variables"))->click();
    QCOMPARE(body(dialog)->toPlainText(), result);
    // One click asks the host once, whether the answer is a text or a cancel.
    QCOMPARE(host.editors().calls().size(), 1);
    const GuiTest::EditPropertyCall& call = host.editors().calls().first();
    QCOMPARE(call.editorKey, QStringLiteral("sltextwithvar"));
    QCOMPARE(call.title, QStringLiteral("Define text with variables"));
    QCOMPARE(call.editorType, QStringLiteral("string"));
    // The dialog passes a context name of its own for the body, not the "Submit" it was built
    // with; the property name is handed on unchanged.
    QCOMPARE(call.contextName, QStringLiteral("EmailBodyText"));
    QCOMPARE(call.propertyName, QStringLiteral("Notify"));
    QCOMPARE(call.parent, &dialog);
}

QTEST_MAIN(tst_EmailInfoDialog)
#include "tst_EmailInfoDialog.moc"
