// The condition dialog with three lines and the XMP update rules dialog with three rules (and with a
// name too long for its list), as X draws them under the client's style sheet, for people to look at.
#include "GuiLib/PropertiesExplorer/Conditions/ConditionDialog.h"
#include "GuiLib/PropertiesExplorer/XmpRules/UpdateXMPRulesDialog.h"
#include "GuiLib/PropertiesExplorer/tests/ConditionTesting.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "Mantlelib/Fields/UpdateXMPRules.h"
#include "Mantlelib/Variables/StaticVariableManager.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QListWidget>
#include <QSplitter>
#include <QTest>

using namespace ConditionTesting;

// Each test fills a dialog with fixed data, brings it to one state and hands it to
// GUITEST_SCREENSHOT under its own name, with checks where the state or the layout could be
// missed. The condition texts are written by StaticVariableManager, so the dialog loads XML in the
// form that class produces. One fake host is shared by all tests, so whatever a test leaves in it
// is still there for the next. Qt Test runs the slots in declaration order, which keeps the sample
// job out of the condition dialogs drawn before it.
class tst_ConditionXmpScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this even if initTestCase failed before it made the host; reset() on a null
    // pointer does nothing.
    void cleanupTestCase() { m_host.reset(); }

    void conditionWithThreeLines();
    void conditionWithRefusedNumber();
    void conditionWithATextOnANumberLine();
    void conditionWithSampleValue();
    void updateXmpRules();
    void updateXmpRulesWithLongName();

private:
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

namespace {

// The [Job.Size] line has to stay first: conditionWithRefusedNumber empties the value editor of
// the first row and expects a number line there.
QString jobConditionText()
{
    return QVCore::StaticVariableManager::getXMLfromCondition(
        condition({item("[Job.Size]", 13, "1000", 0, 3), item("[Job.Name]", 3, "proof", 0, 0),
                   item("[Job.Urgent]", 9, "", 0, 2)},
                  {1, 0}, 1));
}

} // namespace

void tst_ConditionXmpScreenshots::initTestCase()
{
    // A failure here ends the run before any test, since Qt Test skips them all when initTestCase
    // fails; under another platform plugin X would not draw the pictures.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    GuiLib::loadApplicationStyleSheet(qApp);
    installCatalogue();
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
}

void tst_ConditionXmpScreenshots::conditionWithThreeLines()
{
    GuiLib::ConditionDialog dialog(nullptr, QStringLiteral("Route large proofs"), jobConditionText(),
                                   QStringLiteral("Condition"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("condition-three-lines"));
}

// The first line's number emptied: red, with OK off and the reason beside it.
void tst_ConditionXmpScreenshots::conditionWithRefusedNumber()
{
    GuiLib::ConditionDialog dialog(nullptr, QStringLiteral("Route large proofs"), jobConditionText(),
                                   QStringLiteral("Condition"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Keyboard focus needs an active window, and an X server without a window manager activates
    // none by itself.
    QApplication::setActiveWindow(&dialog);
    auto* field = valueEditor(rows(&dialog).first())->findChild<QLineEdit*>();
    field->setFocus(Qt::MouseFocusReason);
    // With everything selected one Backspace empties the field in a single change, without passing
    // through 100, 10 and 1.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(EditorDialogTesting::isWarned(field));
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("condition-refused-number"));
}

// "[Job.Name] Contains rush" whose left side became [Job.Size]: "rush" refused at once, OK off with
// the reason beside it.
void tst_ConditionXmpScreenshots::conditionWithATextOnANumberLine()
{
    const QString text =
        QVCore::StaticVariableManager::getXMLfromCondition(condition({item("[Job.Name]", 3, "rush", 0, 0)}, {}));
    GuiLib::ConditionDialog dialog(nullptr, QStringLiteral("Rush condition"), text, QStringLiteral("Condition"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The answer is queued first, because editLeftSide is the step that makes the dialog ask for a
    // new left side.
    m_host->editors().answer(QStringLiteral("[Job.Size]"));
    editLeftSide(rows(&dialog).first());
    // The editor is looked up after the left side has changed, so the test does not depend on the
    // row keeping the same widget.
    auto* field = valueEditor(rows(&dialog).first())->findChild<QLineEdit*>();
    QVERIFY(EditorDialogTesting::isWarned(field));
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("condition-text-on-a-number-line"));
}

// Last: the sample job added here stays offered.
void tst_ConditionXmpScreenshots::conditionWithSampleValue()
{
    const QString text = jobConditionText();
    const QString job = m_host->addSampleJob({"0A1B2", "Spring brochure.pdf", 182000, "17", "Check brochure"});
    // The job and its selection are stored before the dialog is built, so the dialog can find them
    // from the start.
    m_host->setValue(QStringLiteral("Workspace/SampleJobsView/LastSelection"), job);
    GuiLib::ConditionDialog dialog(nullptr, QStringLiteral("Route large proofs"), text, QStringLiteral("Condition"));
    // The answer is tied to the XML the dialog gives back, so it comes after construction, and
    // before show() so that it is ready when the dialog asks.
    m_host->answerEvaluation(dialog.conditionXml(), QStringLiteral("true"));
    dialog.show();
    // The result may arrive after show() returns; QTRY_COMPARE keeps the event loop running until
    // the label reads "true", so the picture is not taken too early.
    QTRY_COMPARE(dialog.findChild<QLabel*>(QStringLiteral("sampleValueDisplay"))->text(), QStringLiteral("true"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("condition-sample-value"));
}

void tst_ConditionXmpScreenshots::updateXmpRules()
{
    UpdateXMPRules rules;
    // The field is held by value, yet what is set on it must reach rules, since the XML is written
    // from rules; the check for the location path at the end depends on that.
    QVCore::FlowObjectField title = rules.createUpdateXMPRule(QStringLiteral("Title"));
    title.setProperty(QStringLiteral("LocationPath"), QStringLiteral("/x:xmpmeta/rdf:RDF/rdf:Description/dc:title"));
    title.setProperty(QStringLiteral("Type"), QStringLiteral("Localized text"));
    title.setProperty(QStringLiteral("GenericLang"), QStringLiteral("en"));
    title.setProperty(QStringLiteral("SpecificLang"), QStringLiteral("en-GB"));
    title.setValue(QStringLiteral("[Job.Name]"));
    title.setProperty(QStringLiteral("Subtype"), QStringLiteral("sltextwithvar"));
    QVCore::FlowObjectField pages = rules.createUpdateXMPRule(QStringLiteral("Page count"));
    pages.setProperty(QStringLiteral("Type"), QStringLiteral("Number"));
    pages.setValue(QStringLiteral("12"));
    // Left as created, to show a rule with nothing filled in beside the two others.
    rules.createUpdateXMPRule(QStringLiteral("Update Rule 3"));

    GuiLib::UpdateXMPRulesDialog dialog(rules.toXmlString(), nullptr, nullptr);
    dialog.resize(640, 360);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("update-xmp-rules"));
    // The list leaves the form the room its values need.
    QVERIFY(EditorDialogTesting::showsWholeText(&dialog, QStringLiteral("/x:xmpmeta/rdf:RDF/rdf:Description/dc:title")));
}

// A name longer than the list may grow (to half the dialog, leaving the form what it asks for)
// ends with "…".
void tst_ConditionXmpScreenshots::updateXmpRulesWithLongName()
{
    UpdateXMPRules rules;
    rules.createUpdateXMPRule(QStringLiteral("Title"));
    rules.createUpdateXMPRule(QStringLiteral("Copyright notice of the spring brochure's northern edition"));
    GuiLib::UpdateXMPRulesDialog dialog(rules.toXmlString(), nullptr, nullptr);
    dialog.resize(640, 360);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("update-xmp-rules-long-name"));
    const auto* splitter = dialog.findChild<QSplitter*>();
    // Equal halves still pass. The sizes are read after the picture, when the splitter has been
    // laid out.
    QVERIFY(splitter->sizes().value(0) <= splitter->sizes().value(1));
}

QTEST_MAIN(tst_ConditionXmpScreenshots)
#include "tst_ConditionXmpScreenshots.moc"
