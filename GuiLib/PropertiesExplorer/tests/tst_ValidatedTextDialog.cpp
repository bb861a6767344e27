// The validated text dialog: the error line and OK follow the validator on every change (never on
// the initial text), the text goes in and out as plain text, the label row hides when empty, and
// "Define variables" inserts what the variables editor gives.
#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QRegularExpressionValidator>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using EditorDialogTesting::button;
using EditorDialogTesting::label;
using GuiLib::ValidatedTextDialog;

namespace {

// Gives the tests the edit field itself, for changes made the way a user makes them and for
// looking at its document; dialog.text() gives only the result.
QTextEdit* textEdit(const ValidatedTextDialog& dialog)
{
    return dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"));
}

// "accepting": OK enabled, the error line hidden; "refusing": OK disabled, the error text and its
// icon shown; anything else is "inconsistent".
QString state(const ValidatedTextDialog& dialog)
{
    // Uses isHidden() because most of these dialogs are never shown: isVisible() would be false
    // for every child then, while isHidden() tells whether the widget itself was hidden.
    const bool okEnabled = button(&dialog, QStringLiteral("OK"))->isEnabled();
    const bool errorShown = !label(&dialog, QStringLiteral("Syntax error"))->isHidden();
    const bool iconShown = !dialog.findChild<QLabel*>(QStringLiteral("errorIcon"))->isHidden();
    if (okEnabled && !errorShown && !iconShown)
        return QStringLiteral("accepting");
    if (!okEnabled && errorShown && iconShown)
        return QStringLiteral("refusing");
    return QStringLiteral("inconsistent");
}

const QString kAccepting = QStringLiteral("accepting");
const QString kRefusing = QStringLiteral("refusing");

// Goes to the end first, so the text is added and replaces no selection. The insertion changes the
// document, which is what makes the dialog ask its validator.
void typeAtEnd(QTextEdit* edit, const QString& text)
{
    edit->moveCursor(QTextCursor::End);
    edit->insertPlainText(text);
}

} // namespace

// Each test makes its fake host before the dialog, so the host is there when the dialog is built
// and is destroyed after it.
class tst_ValidatedTextDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void construction();
    void patternsSequence();
    void validatorJudgesEachChange_data();
    void validatorJudgesEachChange();
    void emptyLabelHidesItsRow();
    void markupRoundTripsAsPlainText();
    void defineVariables_data();
    void defineVariables();
    void variablesButtonOnlyWhenAsked();
};

void tst_ValidatedTextDialog::construction()
{
    GuiTest::FakeAppProxy host;
    ValidatedTextDialog dialog(nullptr, QStringLiteral("Patterns"), QStringLiteral("One pattern per line"),
                               QStringLiteral("*.pdf"), QStringLiteral("Include"), nullptr, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Patterns"));
    QCOMPARE(dialog.size(), QSize(440, 280));
    QCOMPARE(dialog.minimumSize(), QSize(440, 280));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    // Building the dialog asks the host for this one thing and nothing else.
    QCOMPARE(host.operations(), QStringList{QStringLiteral("prepareDialog")});
    QCOMPARE(state(dialog), kAccepting);
    QVERIFY(!textEdit(dialog)->document()->isUndoRedoEnabled());
    QVERIFY(!textEdit(dialog)->acceptRichText());
    // The initial text is not judged, so a stored value the validator refuses can be kept.
    TorvexSupportCommon::FilePatternsValidator patterns;
    // "report" has no wildcard and would be refused as a change, as the table of
    // validatorJudgesEachChange() shows.
    ValidatedTextDialog refused(nullptr, QString(), QString(), QStringLiteral("report"), QString(), &patterns, false);
    QCOMPARE(state(refused), kAccepting);
}

void tst_ValidatedTextDialog::patternsSequence()
{
    GuiTest::FakeAppProxy host;
    TorvexSupportCommon::FilePatternsValidator patterns;
    ValidatedTextDialog dialog(nullptr, QStringLiteral("Patterns"), QString(), QStringLiteral("*.pdf\n*.p?f"),
                               QString(), &patterns, false);
    QCOMPARE(state(dialog), kAccepting);

    // The first two lines remain good patterns; a single bad line is enough to refuse the whole
    // text.
    typeAtEnd(textEdit(dialog), QStringLiteral("\nreport"));
    QCOMPARE(state(dialog), kRefusing);

    // Deleting the line again: select from the end of the second line to the end and remove it.
    QTextCursor cursor = textEdit(dialog)->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    // The step back takes in the line break as well. Without it an empty third line would remain
    // and the text would end in a newline.
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QCOMPARE(dialog.text(), QStringLiteral("*.pdf\n*.p?f"));
    QCOMPARE(state(dialog), kAccepting);
}

void tst_ValidatedTextDialog::validatorJudgesEachChange_data()
{
    QTest::addColumn<QString>("validatorKind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    // An empty line between patterns is passed over, not refused.
    QTest::newRow("patterns: wildcards") << "patterns" << "*.pdf\n\n*.p?f" << true;
    QTest::newRow("patterns: drive letter") << "patterns" << "C:\\*.pdf" << false;
    QTest::newRow("patterns: slash") << "patterns" << "in/*.pdf" << false;
    QTest::newRow("patterns: no wildcard") << "patterns" << "report" << false;
    QTest::newRow("patterns: empty") << "patterns" << "" << true;
    // The validator has no pattern set and so accepts every string. The text is only the input
    // being judged and is never compiled as an expression, so its open bracket does no harm.
    QTest::newRow("regular expression: anything") << "regexp" << "([a-z" << true;
    QTest::newRow("no validator") << "none" << "C:\\*.pdf" << true;
}

void tst_ValidatedTextDialog::validatorJudgesEachChange()
{
    QFETCH(QString, validatorKind);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    GuiTest::FakeAppProxy host;
    TorvexSupportCommon::FilePatternsValidator patterns;
    QRegularExpressionValidator regularExpression;
    // The cast gives the branches a common type; pointers to two different validator classes would
    // not combine in a conditional expression.
    QValidator* validator = validatorKind == QLatin1String("patterns") ? static_cast<QValidator*>(&patterns)
        : validatorKind == QLatin1String("regexp")                     ? &regularExpression
                                                                       : nullptr;
    // Starts from a text other than those in the table, so that setting the text is a real change
    // and gets judged.
    ValidatedTextDialog dialog(nullptr, QString(), QString(), QStringLiteral("*.pdf"), QString(), validator, false);
    textEdit(dialog)->setPlainText(text);
    QCOMPARE(state(dialog), acceptable ? kAccepting : kRefusing);
    // A refused text is still returned as it stands; the validator holds OK but corrects nothing.
    QCOMPARE(dialog.text(), text);
}

void tst_ValidatedTextDialog::emptyLabelHidesItsRow()
{
    GuiTest::FakeAppProxy host;
    ValidatedTextDialog withoutLabel(nullptr, QString(), QString(), QString(), QString(), nullptr, false);
    QVERIFY(withoutLabel.findChild<QLabel*>(QStringLiteral("descriptionLabel"))->isHidden());

    // With the automatic text format a QLabel would take these tags for rich text and show bold
    // type. The plain format shows them as written.
    const QString description = QStringLiteral("Lines of <b>text</b>");
    ValidatedTextDialog withLabel(nullptr, QString(), description, QString(), QString(), nullptr, false);
    const QLabel* shown = withLabel.findChild<QLabel*>(QStringLiteral("descriptionLabel"));
    QVERIFY(!shown->isHidden());
    QVERIFY(shown->wordWrap());
    QCOMPARE(shown->text(), description);
    QCOMPARE(shown->textFormat(), Qt::PlainText);
}

void tst_ValidatedTextDialog::markupRoundTripsAsPlainText()
{
    GuiTest::FakeAppProxy host;
    // Tags, an image reference and an entity, each of which a rich text document would interpret.
    // The text must come back character for character, with "&amp;" not turned into "&".
    const QString stored = QStringLiteral("a <b>x</b>\n<img src=\"file:///etc/hostname\">\n&amp; done");
    ValidatedTextDialog dialog(nullptr, QString(), QString(), stored, QString(), nullptr, false);
    QCOMPARE(textEdit(dialog)->document()->toPlainText(), stored);
    EDITOR_DIALOG_RUN(dialog, GuiTest::ModalDialogDriver::clickButtonText(QStringLiteral("OK")), QDialog::Accepted);
    QCOMPARE(dialog.text(), stored);
}

void tst_ValidatedTextDialog::defineVariables_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    // The cursor sits after "Hello " with "world" selected.
    QTest::newRow("inserted at the cursor") << false << "[Job.Name]" << "Hello [Job.Name]!";
    QTest::newRow("markup inserted as text") << false << "<i>[Job.Name]</i>" << "Hello <i>[Job.Name]</i>!";
    QTest::newRow("cancelled") << true << "" << "Hello world!";
    // Confirming the editor with an empty answer must not replace the selection, or "world" would
    // be deleted.
    QTest::newRow("nothing defined") << false << "" << "Hello world!";
}

void tst_ValidatedTextDialog::defineVariables()
{
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    GuiTest::FakeAppProxy host;
    if (cancel)
        host.editors().cancel();
    else
        host.editors().answer(answer);
    ValidatedTextDialog dialog(nullptr, QString(), QString(), QStringLiteral("Hello world!"),
                               QStringLiteral("Job name"), nullptr, true);
    QTextCursor cursor = textEdit(dialog)->textCursor();
    // "Hello " takes positions 0 to 5, so 6 to 11 covers "world" and leaves the "!" outside.
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect in the field only when the cursor
    // is set back.
    textEdit(dialog)->setTextCursor(cursor);

    button(&dialog, QStringLiteral("Define variables"))->click();
    QCOMPARE(dialog.text(), result);

    QCOMPARE(host.editors().calls().size(), 1);
    const GuiTest::EditPropertyCall& call = host.editors().calls().first();
    QCOMPARE(call.editorKey, QStringLiteral("sltextwithvar"));
    // The editor starts empty although "world" is selected: the selection is replaced by the
    // answer but not offered for editing.
    QVERIFY(call.currentValue.isEmpty());
    QCOMPARE(call.title, QStringLiteral("Define text with variables"));
    QVERIFY(call.description.isEmpty());
    // The dialog has to pass a flag here, since the flag is how it learns that the editor was
    // cancelled.
    QVERIFY(call.cancelled);
    QCOMPARE(call.editorType, QStringLiteral("string"));
    QCOMPARE(call.contextName, QStringLiteral("description"));
    QVERIFY(call.propertyTag.isEmpty());
    // The text given to the constructor after the initial value is passed on as the property name.
    QCOMPARE(call.propertyName, QStringLiteral("Job name"));
    QVERIFY(!call.owner);
    QCOMPARE(call.parent, &dialog);
}

void tst_ValidatedTextDialog::variablesButtonOnlyWhenAsked()
{
    GuiTest::FakeAppProxy host;
    ValidatedTextDialog dialog(nullptr, QString(), QString(), QStringLiteral("text"), QString(), nullptr, false);
    // The button is created in any case and only hidden when it was not asked for.
    QVERIFY(button(&dialog, QStringLiteral("Define variables"))->isHidden());
    // Even when reached another way, the slot opens nothing without the button.
    QMetaObject::invokeMethod(&dialog, "defineVarBtnClicked");
    QVERIFY(host.editors().calls().isEmpty());
    QCOMPARE(dialog.text(), QStringLiteral("text"));
}

// Provides main() with a QApplication; the moc output is included after it because the Q_OBJECT
// class lives in this source file.
QTEST_MAIN(tst_ValidatedTextDialog)
#include "tst_ValidatedTextDialog.moc"
