// The single-line text with variables: updating and inserting references at the caret, the
// error line, sample evaluations after the last change, the dialog without sample jobs, and the
// dialog as the editor dispatch opens it for "sltextwithvar".
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesTextDialog.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "GuiLib/PropertiesExplorer/tests/VariablesTesting.h"
#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using GuiLib::VariablesTextDialog;
using GuiLib::VariablesView;
using GuiTest::ModalDialogDriver;
using namespace VariablesTesting;

namespace {

// The name and the type must both match: findChild() gives null otherwise, and the callers use the
// result unchecked.
QLineEdit* lineEdit(const QWidget* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("textEdit"));
}

QWidget* child(const QWidget* dialog, const char* name)
{
    return dialog->findChild<QWidget*>(QLatin1String(name));
}

QString errorText(const QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("errorLabel"))->text();
}

// isVisible() is true only when the parents are shown too, so this says something about the error
// line only after the dialog has been shown.
bool errorShown(const QWidget* dialog)
{
    return child(dialog, "errorLabel")->isVisible() && child(dialog, "errorIcon")->isVisible();
}

bool okEnabled(const QWidget* dialog)
{
    return child(dialog, "okButton")->isEnabled();
}

// Shows the dialog as the active window: the caret handlers act only while the text has the focus.
bool showActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    // The text has to take the focus by itself when the window becomes active; nothing here gives
    // it.
    return QTest::qWaitForWindowActive(&dialog) && lineEdit(&dialog)->hasFocus();
}

// Puts the caret where a user clicks it, with the focus in the text.
void placeCaret(QWidget* dialog, int position)
{
    QLineEdit* edit = lineEdit(dialog);
    // The mouse reason matters: a line edit that gets the focus by Tab selects its text, while a
    // click leaves the caret and the selection alone.
    edit->setFocus(Qt::MouseFocusReason);
    edit->setCursorPosition(position);
}

// The arguments of the reference in the text, as the core library reads them back.
QList<Argument> readArguments(const QString& text)
{
    Variable current;
    QList<VariableError> errors;
    QList<Variable> variables;
    int spanStart = 0;
    int spanEnd = 0;
    // Only the list of variables is used; the other outputs are there because the call needs them.
    QVCore::StaticVariableManager::validateTextProperty(text, 0, current, errors, spanStart, spanEnd, variables);
    // A text with no reference, or with several, gives an empty list, so a caller looking for an
    // argument finds none.
    return variables.size() == 1 ? variables.first().arguments : QList<Argument>();
}

// `start` edited through the dispatch's "sltextwithvar" dialog, as a property's editor opens it.
QString editWithVariables(const QString& start, bool* cancelled)
{
    QMap<QString, QString> dataMap;
    // The call returns when the dialog has closed. The caller must therefore have registered the
    // dialogs and queued its ModalDialogDriver step before, or nobody would press a button.
    return GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("sltextwithvar"), start, QStringLiteral("Title"), QString(), &dataMap,
         QStringLiteral("string"), QStringLiteral("sltextwithvar"), QStringLiteral("Ctx"), QStringLiteral("Tag"),
         QString(), QStringLiteral("Prop"), nullptr, nullptr},
        cancelled);
}

// Return in the refusing argument field and in the text: the dialog stays, nothing is inserted and
// the field keeps what it shows.
void returnTakesNothing(QWidget* dialog, QLineEdit* refusing, const QString& text)
{
    // Taken before the first key press, so that a field cleared or altered by Return is noticed.
    const QString shown = refusing->text();
    for (QWidget* where : {static_cast<QWidget*>(refusing), static_cast<QWidget*>(lineEdit(dialog))}) {
        where->setFocus(Qt::MouseFocusReason);
        // Return means something in both places: in an argument field it can insert the reference,
        // and in a dialog it can press the default button. A check that fails here leaves just
        // this helper; the calling test goes on with the failure recorded.
        QTest::keyClick(where, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(lineEdit(dialog)->text(), text);
        QCOMPARE(refusing->text(), shown);
    }
}

} // namespace

// Each test function and each data row runs with its own fake host and a newly installed
// catalogue. Some tests build the dialog themselves and drive it directly; others go through
// TorvexEditorManager::editProperty(), which blocks until the dialog closes, so their steps are
// queued in a ModalDialogDriver first. Those tests also have to call
// registerPropertyEditorDialogs(), because cleanup() empties the registry. The last two tests
// switch to the built-in catalogue with resetCatalogue().
class tst_VariablesTextDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void updateReplacesTheReferenceAtTheCaret();
    void longArgumentValuesComeBackWhole();
    void insertAtTheCaret_data();
    void insertAtTheCaret();
    void invalidTextDisablesOkAndIgnoresInserts();
    void unknownVariablesOnlyWarn();
    void burstOfEditsEvaluatesOnce();
    void withoutSampleJobs();
    void dispatchOpensTheDialog_data();
    void dispatchOpensTheDialog();
    void propertyEditedWithSampleJobs();
    void argumentValuesThatWouldNotReadBack_data();
    void argumentValuesThatWouldNotReadBack();
    void aHalfTypedSegmentIsRefused();

private:
    // Made anew by init(), so the call counts, sample jobs and prepared answers of one test do not
    // show up in the next.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_VariablesTextDialog::init()
{
    installCatalogue();
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
}

void tst_VariablesTextDialog::cleanup()
{
    m_host.reset();
    // The registry is a single shared object; assigning a default-made one drops the dialogs that
    // a test registered.
    GuiLib::EditorDialogRegistry::instance() = {};
    resetCatalogue();
}

void tst_VariablesTextDialog::updateReplacesTheReferenceAtTheCaret()
{
    const QString text = QStringLiteral("A [Job.Name] B [Job.Size] C [Iptc.City] D");
    VariablesTextDialog dialog(nullptr, QStringLiteral("Title"), text, QStringLiteral("Prop"));
    QVERIFY(showActive(dialog));
    // "[Job.Size]" starts at 15, so the caret goes to 19, between "Job" and the dot, well inside
    // the second reference.
    placeCaret(&dialog, int(text.indexOf(QStringLiteral("[Job.Size]"))) + 4);
    // A caret inside a reference turns the button to updating and makes the view show that
    // variable.
    QCOMPARE(insertButton(&dialog)->text(), QStringLiteral("Update variable"));
    QCOMPARE(variables(&dialog)->currentItem()->text(), QStringLiteral("Size"));

    // Working in the view leaves the reference that will be replaced marked.
    variables(&dialog)->setFocus(Qt::MouseFocusReason);
    // The marked range includes both brackets, which is the range the update replaces.
    QCOMPARE(lineEdit(&dialog)->selectedText(), QStringLiteral("[Job.Size]"));

    auto* caseCombo = dialog.findChild<QComboBox*>(QStringLiteral("caseCombo"));
    // The entry is found by its data, the same word that is written into the reference, and not by
    // its label. findData() gives -1 for a missing entry, which would leave the combo box without
    // a choice.
    caseCombo->setCurrentIndex(caseCombo->findData(QStringLiteral("upper")));
    QTest::mouseClick(insertButton(&dialog), Qt::LeftButton);
    // The references on both sides must stay untouched; only the one that was marked gets the new
    // argument.
    QCOMPARE(lineEdit(&dialog)->text(), QStringLiteral("A [Job.Name] B [Job.Size:Case=\"upper\"] C [Iptc.City] D"));
    // Once replaced, the reference no longer counts as the one being edited, so the button offers
    // an insert again.
    QCOMPARE(insertButton(&dialog)->text(), QStringLiteral("Insert variable"));
}

// Values beyond QLineEdit's default limit of 32,767 characters, in the text and in the argument
// fields, come back whole when the reference is written again.
void tst_VariablesTextDialog::longArgumentValuesComeBackWhole()
{
    const QString search(40000, QLatin1Char('x'));
    const QString text = QStringLiteral("[Job.Name:Search=\"%1\"]").arg(search);
    // 18 characters before the value and 2 after it, plus 40,000. At the default limit a field
    // would keep 32,767 of the value and lose 7,233.
    QCOMPARE(text.size(), 40020);
    VariablesTextDialog dialog(nullptr, QStringLiteral("Title"), text, QStringLiteral("Prop"));
    QVERIFY(showActive(dialog));
    QCOMPARE(lineEdit(&dialog)->text(), text);
    // Moving into the reference makes the view read it and fill the argument fields, which is how
    // the long value reaches "searchEdit".
    placeCaret(&dialog, 4);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("searchEdit"))->text().size(), search.size());

    auto* caseCombo = dialog.findChild<QComboBox*>(QStringLiteral("caseCombo"));
    caseCombo->setCurrentIndex(caseCombo->findData(QStringLiteral("upper")));
    QTest::mouseClick(insertButton(&dialog), Qt::LeftButton);
    // Case is written before Search although it was chosen later, so the order in the reference
    // does not follow the order of editing.
    QCOMPARE(lineEdit(&dialog)->text(), QStringLiteral("[Job.Name:Case=\"upper\",Search=\"%1\"]").arg(search));
    // text() gives the updated line at once; the dialog has not been accepted yet.
    QCOMPARE(dialog.text(), lineEdit(&dialog)->text());
}

void tst_VariablesTextDialog::insertAtTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    // The text has two spaces, at 8 and 9, and caret 9 stands between them, so one space is left
    // on each side.
    QTest::newRow("in the middle") << "Proof of  done" << 9 << "Proof of [Iptc.City] done";
    // No space is added: the reference goes exactly where the caret is.
    QTest::newRow("at the end") << "Proof of" << 8 << "Proof of[Iptc.City]";
    // The text is 10 characters long, so caret 10 is right behind the closing bracket. That place
    // no longer belongs to the reference, and the button inserts instead of updating.
    QTest::newRow("after a reference") << "[Job.Name]" << 10 << "[Job.Name][Iptc.City]";
}

void tst_VariablesTextDialog::insertAtTheCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    VariablesTextDialog dialog(nullptr, QStringLiteral("Title"), text, QStringLiteral("Prop"));
    QVERIFY(showActive(dialog));
    // Setting the caret where it already stands signals no move. Going to 0 first makes the next
    // call a real move, also for the rows whose caret is at the end of the text.
    placeCaret(&dialog, 0);
    placeCaret(&dialog, caret);
    // Chosen after the caret is placed, because a caret move may change what the view shows.
    choose(&dialog, QStringLiteral("Iptc"), QStringLiteral("City"));
    QCOMPARE(insertButton(&dialog)->text(), QStringLiteral("Insert variable"));
    QTest::mouseClick(insertButton(&dialog), Qt::LeftButton);
    QCOMPARE(lineEdit(&dialog)->text(), expected);
}

void tst_VariablesTextDialog::invalidTextDisablesOkAndIgnoresInserts()
{
    const QString text = QStringLiteral("Open [Job.Name");
    VariablesTextDialog dialog(nullptr, QStringLiteral("Title"), text, QStringLiteral("Prop"));
    QVERIFY(showActive(dialog));
    // At opening the error line stays hidden.
    QVERIFY(!errorShown(&dialog));
    // The missing bracket does not turn OK off at opening; that happens with the caret move below.
    QVERIFY(okEnabled(&dialog));

    // 2 is in the plain word "Open": the move checks the whole text, not just what is at the
    // caret.
    placeCaret(&dialog, 2);
    QVERIFY(errorShown(&dialog));
    QVERIFY(!errorText(&dialog).isEmpty());
    QVERIFY(!okEnabled(&dialog));
    // Called directly, so that the refusal is tested in the handler itself, whatever the state of
    // the button.
    dialog.insertUpdateVariableHandler(QStringLiteral("[Job.Size]"));
    QCOMPARE(lineEdit(&dialog)->text(), text);

    // The caret still stands at 2, so it has to go to the end before the bracket can close the
    // reference.
    QTest::keyClick(lineEdit(&dialog), Qt::Key_End);
    QTest::keyClicks(lineEdit(&dialog), QStringLiteral("]"));
    // Moves from 15 to 14, back inside the closed reference, so the checks below see the state
    // after a caret move too.
    QTest::keyClick(lineEdit(&dialog), Qt::Key_Left);
    QVERIFY(!errorShown(&dialog));
    QVERIFY(okEnabled(&dialog));
}

void tst_VariablesTextDialog::unknownVariablesOnlyWarn()
{
    VariablesTextDialog dialog(nullptr, QStringLiteral("Title"), QStringLiteral("[Foo.A] and [Bar.B] <b>"),
                               QStringLiteral("Prop"));
    // Shown without waiting for the focus: this warning must be there at opening, unlike the error
    // for a missing bracket.
    dialog.show();
    QVERIFY(errorShown(&dialog));
    // The unknown names are listed in the order of the text and without brackets; "<b>" is plain
    // text and is not listed.
    QCOMPARE(errorText(&dialog), QStringLiteral("Foo.A; Bar.B - unknown variable(s)"));
    // The line repeats names from the edited text. With the default format a label guesses whether
    // its text is markup and may render it.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("errorLabel"))->textFormat(), Qt::PlainText);
    // An unknown variable is still well formed, so the text can be accepted, unlike one with a
    // missing bracket.
    QVERIFY(okEnabled(&dialog));
}

void tst_VariablesTextDialog::burstOfEditsEvaluatesOnce()
{
    const QString job = m_host->addSampleJob({"0A1", "brochure.pdf", 100, "obj-1", "Check"});
    m_host->setSampleFlowId(QStringLiteral("flow-1"));
    // The remembered selection gives the dialog its job at opening. It must be set before the
    // dialog is made, as nothing in this test clicks a job.
    m_host->setValue(QStringLiteral("Workspace/SampleJobsView/LastSelection"), job);
    // The view sends a reference of its own for evaluation. No variable is chosen in this test, so
    // it is "Database.Text" with empty arguments.
    m_host->answerEvaluation(QStringLiteral("[Database.Text:Connection=\"\",SQL=\"\"]"), QStringLiteral("from the view"));
    // 3,003 characters, longer than the 2,048 a tooltip takes, and starting with markup, so one
    // value tests both the cut and the plain text.
    const QString sample = QStringLiteral("<i>") + QString(3000, QLatin1Char('s'));
    m_host->answerEvaluation(QStringLiteral("Size [Job.Size]abc"), sample);

    VariablesTextDialog dialog(nullptr, QStringLiteral("Title"), QStringLiteral("Size [Job.Size]"),
                               QStringLiteral("Prop"));
    QVERIFY(showActive(dialog));
    // The opening causes an evaluation of its own. Waiting for it keeps it out of the count for
    // the typing below.
    QTRY_COMPARE(m_host->callCount(QStringLiteral("evaluateVariables")), 1);

    lineEdit(&dialog)->end(false);
    // Three changes in quick succession; one evaluation each would bring the count to 4 instead of
    // 2.
    QTest::keyClicks(lineEdit(&dialog), QStringLiteral("abc"));
    QTRY_COMPARE(m_host->callCount(QStringLiteral("evaluateVariables")), 2);
    // The wait above ends as soon as the count is 2, so this further 400 ms gives a late third
    // evaluation time to show up.
    QTest::qWait(400);
    QCOMPARE(m_host->callCount(QStringLiteral("evaluateVariables")), 2);

    const QVariantList arguments = m_host->calls().last().arguments;
    // One call carries both references, the view's first and the whole text second, followed by
    // the values of the sample job, the flow and the property.
    QCOMPARE(arguments,
             (QVariantList{QStringList{"[Database.Text:Connection=\"\",SQL=\"\"]", "Size [Job.Size]abc"}, "0A1",
                           "flow-1", "Prop", "obj-1", false}));
    auto* display = dialog.findChild<QLabel*>(QStringLiteral("sampleValueDisplay"));
    QCOMPARE(display->text(), sample);
    QCOMPARE(display->textFormat(), Qt::PlainText);
    // The sample is cut to 2,048 characters before it is converted, so the cut cannot split an
    // escaped character such as "&lt;". The label above still holds the whole sample.
    QCOMPARE(display->toolTip(), Qt::convertFromPlainText(sample.left(2048), Qt::WhiteSpaceNormal));
    // The answer for the view's reference goes to its own field, apart from the one for the text.
    QCOMPARE(dialog.findChild<QTextEdit*>(QStringLiteral("sampleValueEdit"))->toPlainText(),
             QStringLiteral("from the view"));
}

void tst_VariablesTextDialog::withoutSampleJobs()
{
    VariablesTextDialog dialog(nullptr, QStringLiteral("Title"), QStringLiteral("x [Foo.Bar]"), QStringLiteral("Prop"));
    QVERIFY(showActive(dialog));
    // The view is not created at all, while the labels checked next do exist and are merely
    // hidden.
    QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("sampleJobsView")));
    for (const char* name : {"sampleJobsLabel", "sampleValueLabel", "sampleValueDisplay"})
        QVERIFY2(!child(&dialog, name)->isVisible(), name);
    QCOMPARE(errorText(&dialog), QStringLiteral("Foo.Bar - unknown variable(s)"));

    // A caret move that changes the text restarts the timer; the re-validation then finds the
    // text valid and hides the warning. Nothing is ever evaluated.
    placeCaret(&dialog, 4);
    QVERIFY(errorShown(&dialog));
    QTRY_VERIFY(!errorShown(&dialog));
    // The timer has run by now, as the hidden warning shows, so 0 means that the run asked for no
    // evaluation.
    QCOMPARE(m_host->callCount(QStringLiteral("evaluateVariables")), 0);
}

void tst_VariablesTextDialog::dispatchOpensTheDialog_data()
{
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<QString>("editorType");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("cancelled");

    const QString value = QStringLiteral("Hi [Job.Name]");
    // "shown" is the text the dialog opens with and "result" is what editProperty() returns after
    // "!" has been typed or Cancel pressed.
    QTest::newRow("accepted") << "sltextwithvar" << "string" << true << value << "Hi [Job.Name]!" << false;
    // Cancel gives the starting value back and sets the flag; the value alone would look like an
    // OK without changes.
    QTest::newRow("cancelled keeps the value") << "sltextwithvar" << "string" << false << value << value << true;
    // The stored value is not shown for a password, so the typed "!" becomes the whole new value
    // instead of being added to the old one.
    QTest::newRow("password starts empty") << "inline" << "password" << true << "" << "!" << false;
}

void tst_VariablesTextDialog::dispatchOpensTheDialog()
{
    QFETCH(QString, currentEditor);
    QFETCH(QString, editorType);
    QFETCH(bool, accept);
    QFETCH(QString, shown);
    QFETCH(QString, result);
    QFETCH(bool, cancelled);

    GuiLib::registerPropertyEditorDialogs();
    QString opened;
    ModalDialogDriver driver;
    driver.onNextModal([&opened, accept](QWidget* modal) {
        // A dialog of another class is recorded as "another", which matches no row, so the
        // comparison after the call reports it.
        opened = qobject_cast<VariablesTextDialog*>(modal) ? lineEdit(modal)->text() : QStringLiteral("another");
        if (!accept) {
            EditorDialogTesting::button(modal, QStringLiteral("Cancel"))->click();
            return;
        }
        // The caret goes behind the closing bracket; a "!" typed inside the reference would change
        // the reference.
        lineEdit(modal)->end(false);
        QTest::keyClicks(lineEdit(modal), QStringLiteral("!"));
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    bool wasCancelled = false;
    QMap<QString, QString> dataMap;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("sltextwithvar"), QStringLiteral("Hi [Job.Name]"), QStringLiteral("Title"), QString(), &dataMap,
         editorType, currentEditor, QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(), QStringLiteral("Prop"),
         nullptr, nullptr}, &wasCancelled);
    // Checked before the results: "opened" stays empty if the step never ran, and the password row
    // expects an empty text.
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(opened, shown);
    QCOMPARE(answer, result);
    QCOMPARE(wasCancelled, cancelled);
}

// A user edits a property whose editor is "sltextwithvar" in a host with sample jobs.
void tst_VariablesTextDialog::propertyEditedWithSampleJobs()
{
    const QString reference = QStringLiteral("[Job.Size:Case=\"upper\"]");
    const QString job = m_host->addSampleJob({"0A1", "brochure.pdf", 100, "obj-1", "Check"});
    m_host->setValue(QStringLiteral("Workspace/SampleJobsView/LastSelection"), job);
    // The answer is tied to this exact reference, so the sample appears only if the dialog asks
    // for precisely that text.
    m_host->answerEvaluation(reference, QStringLiteral("100 BYTES"));
    GuiLib::registerPropertyEditorDialogs();

    ModalDialogDriver driver;
    driver.onNextModal([&reference](QWidget* modal) {
        // The dialog must be active before any step, since the caret handlers do nothing while the
        // text lacks the focus.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QLineEdit* edit = lineEdit(modal);
        edit->setFocus(Qt::MouseFocusReason);
        choose(modal, QStringLiteral("Job"), QStringLiteral("Size"));
        auto* caseCombo = modal->findChild<QComboBox*>(QStringLiteral("caseCombo"));
        caseCombo->setCurrentIndex(caseCombo->findData(QStringLiteral("upper")));
        QTest::mouseClick(insertButton(modal), Qt::LeftButton);
        QCOMPARE(edit->text(), reference);

        // Another variable is chosen first, so that the caret move has to bring "Size" back.
        // Without this the view would still show it from the insert, and the checks below would
        // prove nothing.
        choose(modal, QStringLiteral("Iptc"), QStringLiteral("City"));
        placeCaret(modal, 3);
        QCOMPARE(variables(modal)->currentItem()->text(), QStringLiteral("Size"));
        // The move restores the arguments of the reference too, not just its variable.
        QCOMPARE(caseCombo->currentData().toString(), QStringLiteral("upper"));
        QCOMPARE(insertButton(modal)->text(), QStringLiteral("Update variable"));

        edit->end(false);
        // The second character opens a bracket that is never closed, which makes the text invalid.
        QTest::keyClicks(edit, QStringLiteral(" ["));
        QVERIFY(errorShown(modal));
        QVERIFY(!okEnabled(modal));
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Two presses remove the bracket and the space, so the text is again exactly the reference
        // that the sample and the final answer need.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(okEnabled(modal));

        // The evaluation follows the last change with a delay, so the sample has to be waited for
        // before OK closes the dialog.
        QTRY_COMPARE(modal->findChild<QLabel*>(QStringLiteral("sampleValueDisplay"))->text(),
                     QStringLiteral("100 BYTES"));
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    bool cancelled = false;
    const QString answer = editWithVariables(QString(), &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(answer, reference);
    QVERIFY(!cancelled);
}


void tst_VariablesTextDialog::argumentValuesThatWouldNotReadBack_data()
{
    // "listChoice" names the radio button that has to be chosen before the field can be used, or
    // is empty if there is none. "field" is the object name of the input and "argument" the name
    // its value must have in the reference.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("listChoice");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("argument");

    // Every kind of argument field, of the built-in catalogue's variables.
    QTest::newRow("own argument") << "Metadata" << "TextIndexed" << "" << "argument3Edit" << "Path";
    QTest::newRow("index") << "Metadata" << "TextIndexed" << "" << "indexEdit" << "Index";
    QTest::newRow("separator") << "Metadata" << "TextIndexed" << "separatorRadio" << "separatorEdit" << "Separator";
    QTest::newRow("prefix") << "Metadata" << "TextIndexed" << "prefixSuffixRadio" << "prefixEdit" << "Prefix";
    QTest::newRow("suffix") << "Metadata" << "TextIndexed" << "prefixSuffixRadio" << "suffixEdit" << "Suffix";
    QTest::newRow("date format") << "Metadata" << "Date" << "" << "formatEdit" << "Format";
    // The same field as in the row above writes another argument here: the chosen variable decides
    // between "Format" and "Precision".
    QTest::newRow("precision") << "Image" << "Resolution" << "" << "formatEdit" << "Precision";
    QTest::newRow("after") << "Job" << "Name" << "" << "afterEdit" << "After";
    QTest::newRow("before") << "Job" << "Name" << "" << "beforeEdit" << "Before";
    QTest::newRow("search") << "Job" << "Name" << "" << "searchEdit" << "Search";
}

// A value that would not read back from the reference (x"]y would read as x, then plain text y"])
// stays in its field, red, with the reason; neither "Insert variable" nor Return takes it, nor
// Return in the text. A value that reads back goes into the text as typed and reads back whole.
void tst_VariablesTextDialog::argumentValuesThatWouldNotReadBack()
{
    QFETCH(QString, group);
    QFETCH(QString, variable);
    QFETCH(QString, listChoice);
    QFETCH(QString, field);
    QFETCH(QString, argument);
    // The rows name variables of the built-in catalogue, while init() has installed the test one.
    resetCatalogue();
    GuiLib::registerPropertyEditorDialogs();

    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        auto* dialog = qobject_cast<QDialog*>(modal);
        QLineEdit* text = lineEdit(modal);
        // Puts the caret at 3, behind "To ", so the reference is added after the starting text.
        placeCaret(modal, int(text->text().size()));
        choose(modal, group, variable);
        if (!listChoice.isEmpty())
            modal->findChild<QRadioButton*>(listChoice)->click();
        auto* edit = modal->findChild<QLineEdit*>(field);
        // Also shows that the radio button took effect: a field that is hidden or disabled could
        // not be typed into.
        QVERIFY(edit && edit->isVisible() && edit->isEnabled());
        edit->setFocus(Qt::MouseFocusReason);
        // Typed key by key, as the check runs on the field's own changes. The quote is character
        // 2, counted from one, and the bracket right after it would end the value early.
        QTest::keyClicks(edit, QStringLiteral("x\"]y"));

        QCOMPARE(edit->text(), QStringLiteral("x\"]y"));
        QVERIFY(EditorDialogTesting::isWarned(edit));
        const QString reason = FieldRefusal::refusal(edit);
        QVERIFY2(reason.contains(QStringLiteral("position 2 is followed by ]")), qPrintable(reason));
        QCOMPARE(edit->toolTip(), reason);
        QVERIFY(!insertButton(modal)->isEnabled());
        // A disabled button cannot explain itself, so it carries the same reason as the field.
        QCOMPARE(insertButton(modal)->toolTip(), reason);
        returnTakesNothing(dialog, edit, QStringLiteral("To "));
        // A click on the disabled button must do nothing, so the text stays "To ".
        QTest::mouseClick(insertButton(modal), Qt::LeftButton);
        QCOMPARE(text->text(), QStringLiteral("To "));

        // Mended to a value that reads back, though it holds a quote and a bracket.
        edit->setFocus(Qt::MouseFocusReason);
        // The caret is still behind the y. One step left puts it right behind the bracket, and
        // Backspace removes just that.
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("x\"y"));
        // A quote followed by y does not end the value, so the quote alone is accepted.
        QVERIFY(FieldRefusal::refusal(edit).isEmpty());
        QVERIFY(!EditorDialogTesting::isWarned(edit));
        QVERIFY(edit->toolTip() != reason);
        QVERIFY(insertButton(modal)->isEnabled());
        // The same key that was refused before now inserts the reference, and still does not close
        // the dialog.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    bool cancelled = false;
    const QString answer = editWithVariables(QStringLiteral("To "), &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(!cancelled);
    QVERIFY2(answer.startsWith(QStringLiteral("To [")), qPrintable(answer));
    bool found = false;
    // The answer is parsed again instead of compared as text, so the test does not depend on how
    // the quote is written. Name and value must match together: the right value under another
    // argument does not count.
    for (const Argument& read : readArguments(answer))
        found = found || (read.name == argument && read.value == QStringLiteral("x\"y"));
    QVERIFY2(found, qPrintable(answer));
}

// The Segment field takes "12-" as it is typed, yet it is no segment: it stays in its field, red,
// with the reason; Insert is off, Return inserts nothing and closes nothing, and OK is off with the
// reason beside it. Finished ("12-5"), it goes into the reference as typed.
void tst_VariablesTextDialog::aHalfTypedSegmentIsRefused()
{
    // "Job.Name" is taken from the built-in catalogue here, not from the one init() installed.
    resetCatalogue();
    GuiLib::registerPropertyEditorDialogs();
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QLineEdit* text = lineEdit(modal);
        placeCaret(modal, int(text->text().size()));
        choose(modal, QStringLiteral("Job"), QStringLiteral("Name"));
        auto* segment = modal->findChild<QLineEdit*>(QStringLiteral("segmentEdit"));
        QVERIFY(segment && segment->isVisible());
        segment->setFocus(Qt::MouseFocusReason);
        // The field must let the unfinished "12-" stand, since it is a necessary step on the way
        // to "12-5".
        QTest::keyClicks(segment, QStringLiteral("12-"));

        QCOMPARE(segment->text(), QStringLiteral("12-"));
        QVERIFY(EditorDialogTesting::isWarned(segment));
        const QString reason = FieldRefusal::refusal(segment);
        // The reason shows a well-formed segment as an example.
        QVERIFY2(reason.contains(QStringLiteral("3-5")), qPrintable(reason));
        QVERIFY(!insertButton(modal)->isEnabled());
        QCOMPARE(insertButton(modal)->toolTip(), reason);
        returnTakesNothing(modal, segment, QStringLiteral("To "));
        // OK is held as well, so the unfinished value cannot be lost by closing the dialog.
        QVERIFY(EditorDialogTesting::okIsHeld(modal, EditorDialogTesting::button(modal, QStringLiteral("OK"))));

        segment->setFocus(Qt::MouseFocusReason);
        // The digit has to follow the dash, so the caret goes to the end first.
        segment->end(false);
        QTest::keyClicks(segment, QStringLiteral("5"));
        QVERIFY(FieldRefusal::refusal(segment).isEmpty());
        QVERIFY(insertButton(modal)->isEnabled());
        QTest::keyClick(segment, Qt::Key_Return);
        // Checked before OK, so a failure to insert is told apart from a text lost on the way out
        // of the dialog.
        QVERIFY2(text->text().contains(QStringLiteral("Segment=\"12-5\"")), qPrintable(text->text()));
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    bool cancelled = false;
    const QString answer = editWithVariables(QStringLiteral("To "), &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(!cancelled);
    QVERIFY2(answer.contains(QStringLiteral("Segment=\"12-5\"")), qPrintable(answer));
}

// Widgets need a QApplication, which this macro creates; the one without a GUI would not do.
QTEST_MAIN(tst_VariablesTextDialog)
#include "tst_VariablesTextDialog.moc"
