// The condition dialog: the precedence choice, the warning for an unreadable condition, sample
// evaluations after the last change, the condition it writes, and the dialog as the editor
// dispatch opens it for "conditionwithvar" (with the real text-with-variables dialog for a left
// side).
#include "GuiLib/PropertiesExplorer/Conditions/ConditionDialog.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesTextDialog.h"
#include "GuiLib/PropertiesExplorer/tests/ConditionTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using GuiLib::ConditionDialog;
using GuiLib::ConditionRow;
using GuiTest::ModalDialogDriver;
using QVCore::StaticVariableManager;
using namespace ConditionTesting;

namespace {

// The host setting that names the sample job selected last. Tests set it before they build the
// dialog, which then evaluates for that job from the start.
const QString kLastJobKey = QStringLiteral("Workspace/SampleJobsView/LastSelection");

QWidget* precedenceChoice(const QWidget* dialog)
{
    return dialog->findChild<QWidget*>(QStringLiteral("precedenceWidget"));
}

// Checked, this button stands for precedence 1, where OR binds first; unchecked, for precedence 0.
QRadioButton* orThenAnd(const QWidget* dialog)
{
    return dialog->findChild<QRadioButton*>(QStringLiteral("orThenAndButton"));
}

QWidget* conditionList(const QWidget* dialog)
{
    return dialog->findChild<QWidget*>(QStringLiteral("conditionList"));
}

// Picks the button by its role in the button box, so the caption does not matter.
void clickButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
}

// A failed read just warns and gives back the condition as the reader left it; the comparison in
// the calling test is what fails then.
Condition readBack(const QString& text)
{
    Condition condition;
    QString error;
    if (!StaticVariableManager::getConditionFromXML(text, condition, error))
        qWarning("condition not read back: %s", qPrintable(error));
    return condition;
}

// Size over 1000 OR name contains x AND urgent: the lines the acceptance flow builds.
Condition jobCondition(int precedence)
{
    // The operators are 13 (Greater than), 3 (Contains) and 9 (True); the last argument is the
    // data type: 3 integer, 0 text, 2 boolean. Connector 1 is OR and 0 is AND, so {1, 0} mixes
    // them and the precedence decides how the lines group.
    return condition({item("[Job.Size]", 13, "1000", 0, 3), item("[Job.Name]", 3, "x", 0, 0),
                      item("[Job.Urgent]", 9, "", 0, 2)},
                     {1, 0}, precedence);
}

// The condition property as the dispatch opens its dialog, the user acting on it; gives the answer.
QString editCondition(const QString& value, const std::function<void(QWidget*)>& user)
{
    // The driver has to be armed before editProperty is called, because that call does not return
    // until the dialog has closed. The user's actions therefore run inside it.
    ModalDialogDriver driver;
    driver.onNextModal(user);
    bool cancelled = false;
    QMap<QString, QString> dataMap;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("conditionwithvar"), value, QStringLiteral("Title"), QString(), &dataMap,
         QStringLiteral("bool"), QStringLiteral("conditionwithvar"), QStringLiteral("Ctx"), QStringLiteral("Tag"),
         QString(), QStringLiteral("Prop"), nullptr, nullptr}, &cancelled);
    // The check sits in a lambda called on the spot because the test macros leave with a plain
    // return, which a function that gives a QString cannot contain. A failure is recorded, but
    // this function still returns its answer, so callers that need to stop ask currentTestFailed.
    [&] { GUITEST_VERIFY_DRIVER(driver); }();
    return answer;
}

} // namespace

namespace QTest {

// Lets QCOMPARE print both conditions when they differ. The specialization has to stand before the
// first comparison of conditions, or the general template would already be in use.
template <>
inline char* toString(const Condition& condition)
{
    QStringList items;
    // toString hands over a character array that the caller must free; the scoped array pointer
    // does so with delete[] once the text has been copied.
    for (const ConditionItem& one : condition.items)
        items << QString::fromUtf8(QScopedArrayPointer<char>(toString(one)).data());
    QStringList connectors;
    for (int connector : condition.connectors)
        connectors << QString::number(connector);
    // QtTest frees the returned text with delete[], so it has to be a copy made by qstrdup and not
    // a pointer into a temporary string. The job condition ends in "connectors 1,0 precedence 1"
    // when OR binds first.
    return qstrdup(qPrintable(QStringLiteral("[%1] connectors %2 precedence %3")
                                  .arg(items.join(QLatin1Char(',')), connectors.join(QLatin1Char(',')))
                                  .arg(condition.precedence)));
}

} // namespace QTest

class tst_ConditionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyTextShowsOneLineWithoutPrecedence();
    void mixedConnectorsShowThePrecedence_data();
    void mixedConnectorsShowThePrecedence();
    void unreadableTextWarnsAndOpens();
    void withoutSampleJobsNothingIsEvaluated();
    void burstOfChangesEvaluatesOnce();
    void longResultIsShownWholeAndItsToolTipCut();
    void conditionXmlReadsBack_data();
    void conditionXmlReadsBack();
    void controlCharactersAreRefused_data();
    void controlCharactersAreRefused();
    void longLinesAreKeptWhole();
    void dispatchOpensTheDialog_data();
    void dispatchOpensTheDialog();
    void emptyLinesAreRefused_data();
    void emptyLinesAreRefused();
    void leftSideThroughTheTextWithVariablesDialog();
    void userBuildsAMixedCondition();
    void anEmptiedNumberIsRefusedAtTheField();
    void aValueTheNewTypeRefusesIsRefusedAtOnce_data();
    void aValueTheNewTypeRefusesIsRefusedAtOnce();

private:
    // Made anew by init for each test and data row, so call counts start at zero. Tests that need
    // the dispatching host reset this one first.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_ConditionDialog::initTestCase()
{
    installCatalogue();
}

void tst_ConditionDialog::init()
{
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
}

void tst_ConditionDialog::cleanup()
{
    // Runs after each test function, failed ones included. Some tests register the real editor
    // dialogs in a registry shared by the whole program; emptying it here keeps them from reaching
    // the next test.
    m_host.reset();
    GuiLib::EditorDialogRegistry::instance() = {};
}

void tst_ConditionDialog::emptyTextShowsOneLineWithoutPrecedence()
{
    QWidget parent;
    ConditionDialog dialog(&parent, QStringLiteral("Title"), QString(), QStringLiteral("Prop"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Title"));
    // An empty text opens with one blank line to fill in, not with an empty list.
    QCOMPARE(rows(&dialog).size(), 1);
    // Without this, isVisible would be false whatever the dialog decided about the choice.
    dialog.show();
    QVERIFY(!precedenceChoice(&dialog)->isVisible());
    // That line alone is no condition.
    QCOMPARE(dialog.conditionXml(), QString());
}

void tst_ConditionDialog::mixedConnectorsShowThePrecedence_data()
{
    QTest::addColumn<int>("precedence");
    QTest::newRow("AND first") << 0;
    QTest::newRow("OR first") << 1;
}

void tst_ConditionDialog::mixedConnectorsShowThePrecedence()
{
    QFETCH(int, precedence);
    // The job condition joins its lines with OR and then AND, the mix for which the precedence has
    // a meaning.
    const QString text = StaticVariableManager::getXMLfromCondition(jobCondition(precedence));
    ConditionDialog dialog(nullptr, QStringLiteral("Title"), text, QStringLiteral("Prop"));
    dialog.show();
    QVERIFY(precedenceChoice(&dialog)->isVisible());
    QCOMPARE(orThenAnd(&dialog)->isChecked(), precedence == 1);

    // Both connectors OR: the choice goes.
    chooseText(combo(rows(&dialog).last(), "connectorChoice"), QStringLiteral("OR"));
    // The last line's connector was the AND; with OR in both places the grouping no longer changes
    // the result, so there is nothing to choose.
    QVERIFY(!precedenceChoice(&dialog)->isVisible());
}

void tst_ConditionDialog::unreadableTextWarnsAndOpens()
{
    QWidget parent;
    QString title;
    QString text;
    QWidget* boxParent = nullptr;
    Qt::TextFormat format = Qt::AutoText;
    ModalDialogDriver driver;
    // The box is shown while the dialog is being constructed, so the driver is armed before that.
    // What it sees is copied out and compared afterwards, when the box no longer exists.
    driver.onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        boxParent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    // Both the condition and the property name contain markup, to show that the box prints them as
    // typed and does not interpret them.
    ConditionDialog dialog(&parent, QStringLiteral("Title"), QStringLiteral("<Condition><b>"),
                           QStringLiteral("<b>Prop</b>"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(title, QStringLiteral("Condition warning"));
    // Just the beginning is compared, because the reader's own reason follows the colon.
    QVERIFY2(text.startsWith(QStringLiteral("Condition with variables in property '<b>Prop</b>' is incomplete or "
                                            "invalid: ")),
             qPrintable(text));
    QCOMPARE(format, Qt::PlainText);
    // The box belongs to the caller's widget: the dialog itself is still under construction and
    // not on screen.
    QCOMPARE(boxParent, &parent);
    // The unreadable text is dropped and the dialog opens as for an empty one, with one blank
    // line.
    QCOMPARE(rows(&dialog).size(), 1);
}

void tst_ConditionDialog::withoutSampleJobsNothingIsEvaluated()
{
    ConditionDialog dialog(nullptr, QStringLiteral("Title"), QString(), QStringLiteral("Prop"));
    dialog.show();
    // Without sample jobs the view is not even created, while the labels exist but stay hidden.
    QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("sampleJobsView")));
    for (const char* name : {"sampleJobsLabel", "sampleValueLabel", "sampleValueDisplay"})
        QVERIFY2(!dialog.findChild<QWidget*>(QLatin1String(name))->isVisible(), name);
    // Adding a line changes the condition, which with a sample job would lead to an evaluation.
    // The events are processed before counting, so that a delayed call would have had its chance
    // to arrive.
    chooseText(combo(&dialog, "adderChoice"), QStringLiteral("OR"));
    QCoreApplication::processEvents();
    QCOMPARE(m_host->callCount(QStringLiteral("evaluateVariables")), 0);
    // The host is asked for its jobs once, and not again after the change.
    QCOMPARE(m_host->callCount(QStringLiteral("sampleJobs")), 1);
}

void tst_ConditionDialog::burstOfChangesEvaluatesOnce()
{
    // The job, the flow and the last selection are set before the dialog is built, since it reads
    // them as it opens.
    const QString job = m_host->addSampleJob({"0A1", "brochure.pdf", 100, "obj-1", "Check"});
    m_host->setSampleFlowId(QStringLiteral("flow-1"));
    m_host->setValue(kLastJobKey, job);
    const QString text = StaticVariableManager::getXMLfromCondition(condition({item("[Job.Name]", 1, "a")}, {}));
    // The fake host answers by the exact text of the condition, so the stored XML must be the same
    // text that the dialog sends first.
    m_host->answerEvaluation(text, QStringLiteral("false"));
    ConditionDialog dialog(nullptr, QStringLiteral("Title"), text, QStringLiteral("Prop"));
    dialog.show();
    // The evaluation comes from the event loop some time after construction, so the count is
    // awaited and not read at once.
    QTRY_COMPARE(m_host->callCount(QStringLiteral("evaluateVariables")), 1);
    auto* display = dialog.findChild<QLabel*>(QStringLiteral("sampleValueDisplay"));
    QVERIFY(display->isVisible());
    QCOMPARE(display->text(), QStringLiteral("false"));

    // Three changes follow one another without a return to the event loop. Together they may cost
    // one evaluation, so the count goes from 1 to 2 and not to 4.
    chooseText(combo(&dialog, "adderChoice"), QStringLiteral("AND"));
    chooseText(combo(&dialog, "adderChoice"), QStringLiteral("OR"));
    // The two added lines brought AND and OR, so the precedence choice is on offer by now.
    orThenAnd(&dialog)->click();
    const QString last = dialog.conditionXml();
    QTRY_COMPARE(m_host->callCount(QStringLiteral("evaluateVariables")), 2);
    // The call carries the condition as it stands after the third change, with the number and
    // object of the sample job, the flow and the property name; an evaluation of a state in
    // between would differ in the first argument.
    QCOMPARE(m_host->calls().last().arguments,
             (QVariantList{QStringList{last}, "0A1", "flow-1", "Prop", "obj-1", true}));
    QCOMPARE(readBack(last).precedence, 1);
}

void tst_ConditionDialog::longResultIsShownWholeAndItsToolTipCut()
{
    const QString job = m_host->addSampleJob({"0A1", "brochure.pdf", 100, "obj-1", "Check"});
    m_host->setValue(kLastJobKey, job);
    const QString text = StaticVariableManager::getXMLfromCondition(condition({item("[Job.Name]", 1, "a")}, {}));
    // The result is 3003 characters long and starts with a tag, so one text tests both the cut and
    // the plain display.
    const QString result = QStringLiteral("<i>") + QString(3000, QLatin1Char('r'));
    m_host->answerEvaluation(text, result);
    ConditionDialog dialog(nullptr, QStringLiteral("Title"), text, QStringLiteral("Prop"));
    auto* display = dialog.findChild<QLabel*>(QStringLiteral("sampleValueDisplay"));
    QTRY_COMPARE(display->text(), result);
    // As plain text the label shows the "<i>" itself instead of switching to italics.
    QCOMPARE(display->textFormat(), Qt::PlainText);
    // A tool tip guesses whether its text is rich, so the result is escaped first. The cut comes
    // before the escaping: 2048 characters of the result, that is "<i>" and 2045 times "r".
    QCOMPARE(display->toolTip(), Qt::convertFromPlainText(result.left(2048), Qt::WhiteSpaceNormal));
}

void tst_ConditionDialog::conditionXmlReadsBack_data()
{
    QTest::addColumn<Condition>("stored");
    QTest::newRow("one line") << condition({item("[Job.Name]", 4, "draft")}, {});
    QTest::newRow("mixed, OR first") << jobCondition(1);
    // Rational, date and text lines, each with an operator its type offers: 11 for type 4, 16 for
    // type 5 and 7 for type 0.
    QTest::newRow("value kinds") << condition({item("[Job.Ratio]", 11, "[Job.Size]", 1, 4),
                                              item("[Job.Due]", 16, "2026-02-03", 0, 5),
                                              item("Size [Job.Size]", 7, "^1.*$", 2, 0)},
                                             {0, 0});
}

void tst_ConditionDialog::conditionXmlReadsBack()
{
    QFETCH(Condition, stored);
    ConditionDialog dialog(nullptr, QStringLiteral("Title"), StaticVariableManager::getXMLfromCondition(stored),
                           QStringLiteral("Prop"));
    // The parsed conditions are compared and not the XML, so a different layout of the same
    // content would pass.
    QCOMPARE(readBack(dialog.conditionXml()), stored);
}

// A control character typed into a line's value is refused at once, with the reason at the field;
// a left side holding one (it comes whole from the text-with-variables editor) is refused at OK
// with a message naming the line, the character and its place. OK takes the condition once it is
// gone.
void tst_ConditionDialog::controlCharactersAreRefused_data()
{
    // The object name of the widget to type into; the two rows take different paths through the
    // test, told apart by refusedAtOnce.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refusedAtOnce");
    QTest::addColumn<QString>("message");

    // Positions count from 1: after "dr" the control character is the third.
    QTest::newRow("value") << "valueEditor" << QStringLiteral("dr\u0001aft") << true
                           << "The text holds the control character U+0001 at position 3, which cannot be stored. "
                              "The change was not taken.";
    // "[Job.Name]" has ten characters, so the one behind it is at position 11.
    QTest::newRow("left side") << "leftSideEdit" << QStringLiteral("[Job.Name]\u001F") << false
                               << "The left side of line 1 holds the control character U+001F at position 11, which "
                                  "cannot be stored. Remove it, then press OK again.";
}

void tst_ConditionDialog::controlCharactersAreRefused()
{
    QFETCH(QString, editor);
    QFETCH(QString, typed);
    QFETCH(bool, refusedAtOnce);
    QFETCH(QString, message);
    ConditionDialog dialog(nullptr, QStringLiteral("Title"),
                           StaticVariableManager::getXMLfromCondition(condition({item("[Job.Name]", 4, "draft")}, {})),
                           QStringLiteral("Prop"));
    auto* holder = dialog.findChild<QWidget*>(editor);
    QVERIFY(holder);
    // The name may belong to the line edit itself or to a widget that contains one, so both are
    // tried.
    QLineEdit* edit = qobject_cast<QLineEdit*>(holder) ? qobject_cast<QLineEdit*>(holder) : holder->findChild<QLineEdit*>();
    QVERIFY(edit);
    const QString before = edit->text();
    // Typed, and the field left with Return, which hands the value over.
    edit->selectAll();
    // insert replaces the selected text in one go, as pasting does, since a control character
    // cannot be typed like a letter.
    edit->insert(typed);
    QTest::keyClick(edit, Qt::Key_Return);

    if (refusedAtOnce) {
        // The earlier text is back in the field, and the reason appears as a tool tip instead of a
        // message box.
        QCOMPARE(edit->text(), before);
        QCOMPARE(QToolTip::text(), message);
    } else {
        ModalDialogDriver driver;
        driver.onNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Condition error"));
            QCOMPARE(box->text(), message);
            box->button(QMessageBox::Ok)->click();
        });
        // The box opens inside this click, so the driver has to be armed by now; the click returns
        // when the box is closed.
        clickButton(&dialog, QDialogButtonBox::Ok);
        GUITEST_VERIFY_DRIVER(driver);
        // The result is 0, the same number as Rejected, until the dialog is accepted, so this
        // shows that OK did not go through.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Puts the old left side back, after which OK must work without reopening the dialog.
        edit->selectAll();
        edit->insert(before);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    clickButton(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Both ways end at the stored condition: nothing of the refused text is left behind.
    QCOMPARE(readBack(dialog.conditionXml()), condition({item("[Job.Name]", 4, "draft")}, {}));
}

// A left side and a value longer than a line edit's default limit come back whole, untouched and
// when pasted.
void tst_ConditionDialog::longLinesAreKeptWhole()
{
    // A QLineEdit takes 32767 characters unless told otherwise, so 40000 would be cut if the limit
    // were left alone.
    const QString leftSide = QStringLiteral("[Job.Name]") + QString(40000, QLatin1Char('l'));
    const QString value = QString(40000, QLatin1Char('v'));
    ConditionDialog dialog(nullptr, QStringLiteral("Title"),
                           StaticVariableManager::getXMLfromCondition(condition({item(qPrintable(leftSide), 4, qPrintable(value))}, {})),
                           QStringLiteral("Prop"));
    // Read before a field is touched: opening the dialog alone must not shorten the stored texts.
    QCOMPARE(readBack(dialog.conditionXml()), condition({item(qPrintable(leftSide), 4, qPrintable(value))}, {}));

    QLineEdit* edit = dialog.findChild<QWidget*>(QStringLiteral("valueEditor"))->findChild<QLineEdit*>();
    const QString pasted = value + QStringLiteral("w");
    edit->selectAll();
    // insert obeys the length limit, so a limit that was too small would cut the 40001 characters
    // here.
    edit->insert(pasted);
    QTest::keyClick(edit, Qt::Key_Return);
    clickButton(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(readBack(dialog.conditionXml()), condition({item(qPrintable(leftSide), 4, qPrintable(pasted))}, {}));
}

// The rows differ in how the dialog closes and in whether the value came from this same editor.
// The counts are the lines shown on opening and the lines in the answer.
void tst_ConditionDialog::dispatchOpensTheDialog_data()
{
    QTest::addColumn<QString>("currentEditor");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("shownLines");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("storedLines");
    QTest::newRow("accepted") << "conditionwithvar" << true << 3 << false << 3;
    // Cancel must give back the stored value although the test changes the first line before
    // pressing it.
    QTest::newRow("cancelled keeps the value") << "conditionwithvar" << false << 3 << true << 3;
    // Its one empty line is no condition.
    QTest::newRow("another editor starts empty") << "inline" << true << 1 << false << 0;
}

void tst_ConditionDialog::dispatchOpensTheDialog()
{
    QFETCH(QString, currentEditor);
    QFETCH(bool, accept);
    QFETCH(int, shownLines);
    QFETCH(bool, cancelled);
    QFETCH(int, storedLines);
    // Registers the real dialogs, so the dispatch finds one for "conditionwithvar"; cleanup takes
    // them out again.
    GuiLib::registerPropertyEditorDialogs();
    const QString value = StaticVariableManager::getXMLfromCondition(jobCondition(0));
    int opened = 0;
    QString expected;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<ConditionDialog*>(modal);
        QVERIFY(dialog);
        opened = rows(modal).size();
        // Changes an operator so that the accepted answer differs from the stored value; otherwise
        // OK and Cancel could not be told apart.
        chooseText(combo(rows(modal).first(), "operatorChoice"), QStringLiteral("Not equal to"));
        // Read while the dialog is open, because it is gone when editProperty returns.
        expected = dialog->conditionXml();
        clickButton(modal, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    bool wasCancelled = false;
    QMap<QString, QString> dataMap;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("conditionwithvar"), value, QStringLiteral("Title"), QString(), &dataMap,
         QStringLiteral("bool"), currentEditor, QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(),
         QStringLiteral("Prop"), nullptr, nullptr}, &wasCancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(opened, shownLines);
    // The text must be passed on exactly as the dialog wrote it, or, when cancelled, exactly as it
    // was stored.
    QCOMPARE(answer, accept ? expected : value);
    QCOMPARE(wasCancelled, cancelled);
    // In the row that starts empty, the changed operator alone does not make the blank line a
    // condition, so the answer reads back with no lines.
    QCOMPARE(readBack(answer).items.size(), storedLines);
}

void tst_ConditionDialog::emptyLinesAreRefused_data()
{
    QTest::addColumn<Condition>("stored");
    QTest::addColumn<QString>("adder");   // the line the user adds and leaves empty, or none
    QTest::addColumn<QString>("message"); // why OK is refused; empty: accepted
    QTest::addColumn<QString>("result");  // the condition OK gives once the empty line is gone

    const Condition rush = condition({item("[Job.Name]", 3, "rush")}, {});
    const QString rushText = StaticVariableManager::getXMLfromCondition(rush);
    QTest::newRow("a line added and left empty")
        << rush << "AND"
        << "Line 2 has neither a left side nor a value. Choose a variable for it, or remove it by choosing \"----\" "
           "as its connector, then press OK again."
        << rushText;
    QTest::newRow("the first line empty")
        << condition({item("", 1, ""), item("[Job.Name]", 3, "rush")}, {0}) << ""
        << "Line 1 has neither a left side nor a value. Choose a variable for it, then press OK again." << "";
    // A value without a left side is enough for a line to count as filled, so OK takes it as it
    // stands.
    QTest::newRow("a line with a value only is kept")
        << condition({item("[Job.Name]", 3, "rush"), item("", 1, "[Job.Name]", 1)}, {1}) << "" << ""
        << StaticVariableManager::getXMLfromCondition(
               condition({item("[Job.Name]", 3, "rush"), item("", 1, "[Job.Name]", 1)}, {1}));
    // The dialog shows one blank line here too, but as it is the only one, it means that there is
    // no condition and is not refused.
    QTest::newRow("one empty line alone: no condition") << Condition() << "" << "" << "";
}

// OK on a line that compares nothing with nothing among others says which line and what to do,
// and leaves the dialog open; once the line is removed, OK gives the condition without it.
void tst_ConditionDialog::emptyLinesAreRefused()
{
    QFETCH(Condition, stored);
    QFETCH(QString, adder);
    QFETCH(QString, message);
    QFETCH(QString, result);
    ConditionDialog dialog(nullptr, QStringLiteral("Title"), StaticVariableManager::getXMLfromCondition(stored),
                           QStringLiteral("Prop"));
    // The choice that adds a line stands below the lines, so it is looked up in the condition list
    // and not in a row.
    if (!adder.isEmpty())
        chooseText(combo(conditionList(&dialog), "adderChoice"), adder);
    if (!message.isEmpty()) {
        QString shown;
        ModalDialogDriver driver;
        driver.onNextModal([&shown](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            // Title and text are joined so that one comparison covers both.
            shown = box->windowTitle() + QStringLiteral(": ") + box->text();
            box->button(QMessageBox::Ok)->click();
        });
        clickButton(&dialog, QDialogButtonBox::Ok);
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(shown, QStringLiteral("Condition error: ") + message);
        // The dialog has not been accepted, so the line can still be mended.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Without an adder the blank line is the first one, which has no connector to remove it
        // with, so this row ends at the refusal.
        if (adder.isEmpty())
            return;
        // Choosing "----" as its connector removes the line that was added last; the next OK must
        // then succeed.
        chooseText(combo(rows(&dialog).last(), "connectorChoice"), QStringLiteral("----"));
    }
    clickButton(&dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.conditionXml(), result);
}

// A left side chosen in the real text-with-variables dialog, reached through the host.
void tst_ConditionDialog::leftSideThroughTheTextWithVariablesDialog()
{
    // The plain host goes before the dispatching one comes, so the two do not exist side by side.
    // The new host is declared before the dialog and therefore outlives it.
    m_host.reset();
    auto host = std::make_unique<DispatchingHost>();
    // The dispatching host opens the real editors, so they have to be registered for the left
    // side's dialog to be found.
    GuiLib::registerPropertyEditorDialogs();
    ConditionDialog dialog(nullptr, QStringLiteral("Title"), QString(), QStringLiteral("Prop"));
    ModalDialogDriver driver;
    QString titleShown;
    driver.onNextModal([&titleShown](QWidget* modal) {
        QVERIFY(qobject_cast<GuiLib::VariablesTextDialog*>(modal));
        titleShown = modal->windowTitle();
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("textEdit"));
        edit->setText(QStringLiteral("[Job.Size]"));
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    // This opens the modal dialog and returns when it is closed, so the driver is armed first and
    // verified afterwards.
    editLeftSide(rows(&dialog).first());
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(titleShown, QStringLiteral("Define text with variables"));
    // The row is fetched again after the edit and not kept from before it.
    ConditionRow* row = rows(&dialog).first();
    QCOMPARE(typeLabel(row), QStringLiteral("Integer"));
    // The integer type (3) comes from the chosen variable; the operator is 1 (Equal to) and the
    // value is still empty.
    QCOMPARE(row->conditionItem(), item("[Job.Size]", 1, "", 0, 3));

    // Cancelled: nothing changes.
    driver.onNextModal(ModalDialogDriver::reject());
    // The driver is armed anew for this second dialog, since one action serves one modal dialog.
    editLeftSide(row);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(row->conditionItem(), item("[Job.Size]", 1, "", 0, 3));
}

// A user edits a condition property: builds three lines joined by OR and AND, picks OR then
// AND, presses OK, and finds the same lines and precedence on reopening.
void tst_ConditionDialog::userBuildsAMixedCondition()
{
    GuiLib::registerPropertyEditorDialogs();
    GuiTest::FakeEditorManager& editors = m_host->editors();
    // The answers are queued and used in order, one for each of the three left sides edited below:
    // size, name, urgent.
    editors.answer(QStringLiteral("[Job.Size]"));
    editors.answer(QStringLiteral("[Job.Name]"));
    editors.answer(QStringLiteral("[Job.Urgent]"));
    bool precedenceSeen = false;
    ModalDialogDriver driver;
    driver.onNextModal([&precedenceSeen](QWidget* modal) {
        QWidget* list = conditionList(modal);
        ConditionRow* size = rows(list).first();
        editLeftSide(size);
        chooseText(combo(size, "operatorChoice"), QStringLiteral("Greater than"));
        typeValue(size, QStringLiteral("1000"));

        chooseText(combo(list, "adderChoice"), QStringLiteral("OR"));
        // The added line is the last row; it is fetched after the choice, since it does not exist
        // before.
        ConditionRow* name = rows(list).last();
        editLeftSide(name);
        chooseText(combo(name, "operatorChoice"), QStringLiteral("Contains"));
        typeValue(name, QStringLiteral("x"));
        // With a single connector there is nothing to group, so the choice must still be hidden.
        QVERIFY(!precedenceChoice(modal)->isVisible());

        chooseText(combo(list, "adderChoice"), QStringLiteral("AND"));
        // Urgent is boolean, and its line gets operator 9 (True) without a choice; jobCondition
        // expects just that.
        editLeftSide(rows(list).last());
        // Noted while the dialog is open, because nothing is visible any more once it has closed.
        precedenceSeen = precedenceChoice(modal)->isVisible();
        orThenAnd(modal)->click();
        clickButton(modal, QDialogButtonBox::Ok);
    });
    bool cancelled = false;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("conditionwithvar"), QString(), QStringLiteral("Title"), QString(), nullptr,
         QStringLiteral("bool"), QStringLiteral("inline"), QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(),
         QStringLiteral("Prop"), nullptr, nullptr}, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(precedenceSeen);
    QVERIFY(!cancelled);
    // The condition built by hand must equal jobCondition(1): OR, then AND, with OR binding first.
    QCOMPARE(readBack(answer), jobCondition(1));

    Condition reopened;
    bool precedenceShown = false;
    // This time the dispatch gets "conditionwithvar" as the current editor, so the dialog reads
    // the stored answer. It is closed with Cancel, as the reopening is just for looking.
    driver.onNextModal([&](QWidget* modal) {
        reopened = readBack(qobject_cast<ConditionDialog*>(modal)->conditionXml());
        precedenceShown = precedenceChoice(modal)->isVisible() && orThenAnd(modal)->isChecked();
        clickButton(modal, QDialogButtonBox::Cancel);
    });
    GuiLib::TorvexEditorManager::editProperty(
        {QStringLiteral("conditionwithvar"), answer, QStringLiteral("Title"), QString(), nullptr,
         QStringLiteral("bool"), QStringLiteral("conditionwithvar"), QStringLiteral("Ctx"), QStringLiteral("Tag"),
         QString(), QStringLiteral("Prop"), nullptr, nullptr}, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(reopened, jobCondition(1));
    QVERIFY(precedenceShown);
}

// A line on Job.Size holding 5 whose value is emptied and left, in the dialog as the dispatch opens
// it: the field stays empty, red, with the range in its tool tip; Return and OK hold, the note beside
// OK saying why, and the line still holds 5. Mended, Return gives the typed number (OK), and the
// dialog opens on it again.
void tst_ConditionDialog::anEmptiedNumberIsRefusedAtTheField()
{
    GuiLib::registerPropertyEditorDialogs();
    const QString stored = StaticVariableManager::getXMLfromCondition(condition({item("[Job.Size]", 1, "5", 0, 3)}, {}));
    const QString answer = editCondition(stored, [](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        auto* dialog = qobject_cast<ConditionDialog*>(modal);
        ConditionRow* row = rows(modal).first();
        auto* field = valueEditor(row)->findChild<QLineEdit*>();
        QVERIFY(field);
        // Focus events reach a widget only in the active window, and the checks below depend on
        // the field gaining and losing focus.
        QApplication::setActiveWindow(modal);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Tab leaves the field, which is the moment when an emptied number is judged.
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        // The field is not filled with the old 5 again: the user keeps seeing what was typed,
        // while the line below the surface holds on to the last good value.
        QCOMPARE(field->text(), QString());
        QVERIFY(EditorDialogTesting::isWarned(field));
        QVERIFY2(field->toolTip().contains(QStringLiteral("from 0 to 999999")), qPrintable(field->toolTip()));
        QCOMPARE(row->conditionItem().value, QStringLiteral("5"));
        QPushButton* ok = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        QVERIFY(EditorDialogTesting::okIsHeld(modal, ok));
        field->setFocus(Qt::MouseFocusReason);
        // Return would normally press OK; with a refused field it must neither close the dialog
        // nor set a result.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(modal->isVisible());
        QCOMPARE(dialog->result(), 0);

        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("7"));
        // The warning goes as soon as the text is a valid number, before the field is left, and OK
        // is released with it.
        QVERIFY(!EditorDialogTesting::isWarned(field));
        QVERIFY(ok->isEnabled());
        // One Return does two things: it hands the 7 to the line and accepts the dialog, which
        // ends editCondition.
        QTest::keyClick(field, Qt::Key_Return);
    });
    // value(0) gives a default item when the list is empty, so a lost line shows as a wrong value
    // and not as an access out of range.
    QCOMPARE(readBack(answer).items.value(0).value, QStringLiteral("7"));
    editCondition(answer, [](QWidget* modal) {
        auto* field = valueEditor(rows(modal).first())->findChild<QLineEdit*>();
        QCOMPARE(field->text(), QStringLiteral("7"));
        clickButton(modal, QDialogButtonBox::Cancel);
    });
}

void tst_ConditionDialog::aValueTheNewTypeRefusesIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("then");    // what the user does with the refused value
    QTest::addColumn<QString>("answered"); // the line OK gives: left side|operator|value|data type
    // The stored operator 3 (Contains) is not offered for an integer, so the line falls back to 1
    // (Equal to).
    QTest::newRow("a number typed over it") << "5" << "[Job.Size]|1|5|3";
    // The operator stays at 1 after the detour through the integer: the earlier Contains is not
    // restored, while the value "rush" is.
    QTest::newRow("back to a text variable") << "[Job.Name]" << "[Job.Name]|1|rush|0";
}

// "[Job.Name] Contains rush" as the dispatch opens it; the left side becomes [Job.Size] in the real
// text-with-variables dialog: the number field refuses "rush" at once, as it would refuse it typed
// (red, the reason in its tool tip and beside OK, OK off; Return and a click on OK hold), and the
// line keeps no value meanwhile. Mended with a number, or with the left side a text again (which
// takes "rush"), Return gives the line, and the dialog opens on it again.
void tst_ConditionDialog::aValueTheNewTypeRefusesIsRefusedAtOnce()
{
    QFETCH(QString, then);
    QFETCH(QString, answered);
    m_host.reset();
    const auto host = std::make_unique<DispatchingHost>();
    GuiLib::registerPropertyEditorDialogs();
    const auto chooseLeftSide = [](ConditionRow* row, const QString& variable) {
        // The text dialog opens on top of the condition dialog, while the outer driver is still
        // busy with its own action, so it gets a driver of its own.
        ModalDialogDriver driver;
        driver.onNextModal([variable](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("textEdit"));
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, variable);
            QTest::mouseClick(EditorDialogTesting::button(modal, QStringLiteral("OK")), Qt::LeftButton);
        });
        // The click returns when the text dialog has closed, and the new type has reached the row
        // by then.
        QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("leftSideButton")), Qt::LeftButton);
        GUITEST_VERIFY_DRIVER(driver);
    };
    const QString stored =
        StaticVariableManager::getXMLfromCondition(condition({item("[Job.Name]", 3, "rush", 0, 0)}, {}));
    const QString answer = editCondition(stored, [&](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        QApplication::setActiveWindow(modal);
        ConditionRow* row = rows(modal).first();
        chooseLeftSide(row, QStringLiteral("[Job.Size]"));
        // A failed check inside chooseLeftSide leaves just that lambda, so the failure has to be
        // asked for here before going on with a row that did not change.
        if (QTest::currentTestFailed())
            return;
        // Looked up after the change of the left side, because the new type may bring another
        // editor widget.
        auto* field = valueEditor(row)->findChild<QLineEdit*>();
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("rush"));
        QVERIFY(EditorDialogTesting::isWarned(field));
        const QString reason =
            QStringLiteral("Value cannot be \"rush\": enter a whole number from 0 to 999999. It stays empty.");
        QCOMPARE(FieldRefusal::refusal(field), reason);
        // The refused "rush" is visible in the field but does not count as the line's value, so it
        // cannot be stored as a number.
        QCOMPARE(row->conditionItem().value, QString());
        QPushButton* ok = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        QVERIFY(EditorDialogTesting::okIsHeld(modal, ok));
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(modal->isVisible());

        // The two ways of mending are told apart by the bracket: a variable goes to the left side,
        // anything else is typed into the value field.
        if (then.startsWith(QLatin1Char('['))) {
            chooseLeftSide(row, then);
            // The type changed back, so the field is fetched once more; the old pointer may belong
            // to an editor that is being replaced.
            field = valueEditor(row)->findChild<QLineEdit*>();
            QCOMPARE(field->text(), QStringLiteral("rush"));
            field->setFocus(Qt::MouseFocusReason);
        } else {
            // Selecting the text first makes the typed number replace "rush" instead of being
            // added to it.
            field->selectAll();
            QTest::keyClicks(field, then);
        }
        QVERIFY(!EditorDialogTesting::isWarned(field));
        // The refusing field's end is told once control is back in the event loop.
        QTRY_VERIFY(ok->isEnabled());
        // OK is enabled by now, so Return hands over the value and closes the dialog; before that
        // it would have been held.
        QTest::keyClick(field, Qt::Key_Return);
    });
    // A failure inside the dialog's action does not end this function by itself, and the answer
    // would then mean nothing.
    if (QTest::currentTestFailed())
        return;
    const ConditionItem line = readBack(answer).items.value(0);
    // Joined into one text, so a failure shows the left side, operator, value and data type
    // together.
    QCOMPARE(QStringList({line.leftSide, QString::number(line.comparisonOperator), line.value,
                          QString::number(line.dataType)}).join(QLatin1Char('|')),
             answered);
    // Opens the answer once more: a value that was accepted must not be refused when it is loaded
    // again.
    editCondition(answer, [&](QWidget* modal) {
        auto* field = valueEditor(rows(modal).first())->findChild<QLineEdit*>();
        QCOMPARE(field->text(), line.value);
        QVERIFY(!EditorDialogTesting::isWarned(field));
        clickButton(modal, QDialogButtonBox::Cancel);
    });
}

// Widgets, focus and modal dialogs need the QApplication that this main function creates.
QTEST_MAIN(tst_ConditionDialog)
#include "tst_ConditionDialog.moc"
