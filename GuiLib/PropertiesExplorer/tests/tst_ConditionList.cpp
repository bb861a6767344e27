// The lines of a condition with variables: what a line derives from its left side and value,
// adding and removing lines, mixed connectors, and the precedence choice.
#include "GuiLib/PropertiesExplorer/Conditions/ComparisonModel.h"
#include "GuiLib/PropertiesExplorer/Conditions/ConditionList.h"
#include "GuiLib/PropertiesExplorer/Conditions/ConditionRow.h"
#include "GuiLib/PropertiesExplorer/Conditions/ConditionTypes.h"
#include "GuiLib/PropertiesExplorer/Conditions/PrecedenceWidget.h"
#include "GuiLib/PropertiesExplorer/tests/ConditionTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using GuiLib::ConditionList;
using GuiLib::ConditionRow;
using namespace ConditionTesting;

namespace {

// operators() is compared with this whole list, so the order counts as well as the texts. An empty
// left side, plain text and text mixed with variables all get these eight.
const QStringList kTextOperators{"Equal to",    "Not equal to",        "Contains", "Does not contain",
                                 "Starts with", "Does not start with", "Matches",  "Does not match"};
// Both integer and rational variables offer these six, in this order. "Contains" and "Matches" are
// missing, which is what forces the fallback tested further down.
const QStringList kNumberOperators{"Equal to",  "Not equal to", "Less than",
                                   "Less than or equal", "Greater than", "Greater than or equal"};

// A list of one line whose left side the host's editor sets to `leftSide`.
ConditionRow* lineWithLeftSide(ConditionList& list, GuiTest::FakeAppProxy& host, const QString& leftSide)
{
    // value(0) gives a null pointer for a list without lines, where at(0) would assert. The answer
    // has to be queued before editLeftSide(), because the host's editor is asked during that call.
    ConditionRow* row = rows(&list).value(0);
    host.editors().answer(leftSide);
    editLeftSide(row);
    return row;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Tests share nothing but the installed catalogue: the host is renewed around each
// row, and the lists are locals of the test, so they are gone before cleanup() destroys the host.
class tst_ConditionList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void derivedTypes_data();
    void derivedTypes();
    void emptyConditionShowsOneTextLine();
    void adderAppendsLines_data();
    void adderAppendsLines();
    void connectorRemovesItsLine();
    void differentOperators_data();
    void differentOperators();
    void leftSideChoosesOperators_data();
    void leftSideChoosesOperators();
    void booleanLineWritesEmptyValue();
    void regExpTypeLabel();
    void numberLinesRefuseSignsAndFractions_data();
    void numberLinesRefuseSignsAndFractions();
    void cancelledLeftSideChangesNothing();
    void valueBeingTypedSurvives_data();
    void valueBeingTypedSurvives();
    void storedItemsRoundTrip_data();
    void storedItemsRoundTrip();
    void scriptValueToolTipShowsBody();
    void precedence_data();
    void precedence();

private:
    // Holds the host from init() to cleanup(). Tests queue editor answers on it and read back the
    // calls it recorded.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

// Runs once before the first test, so what it installs serves all of them, unlike the host, which
// init() makes anew.
void tst_ConditionList::initTestCase()
{
    installCatalogue();
}

// Runs before each data row, not just each test function, so recorded calls start from zero;
// cancelledLeftSideChangesNothing() counts on that.
void tst_ConditionList::init()
{
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
}

void tst_ConditionList::cleanup()
{
    // An answer or cancel that was queued but not used up means the expected editor never opened.
    // This check makes such a test fail even if its own comparisons passed.
    QCOMPARE(m_host->editors().pendingAnswers(), 0);
    m_host.reset();
}

// An empty name means the left side does not count as one known variable. The dataType in those
// rows is a mere filler, since the test skips it.
void tst_ConditionList::derivedTypes_data()
{
    QTest::addColumn<QString>("leftSide");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("dataType");
    QTest::newRow("integer variable") << "[Job.Size]" << "Job.Size" << 3;
    QTest::newRow("date variable") << "[Job.Due]" << "Job.Due" << 5;
    // Arguments after the colon are dropped from the name: [Job.Name:Case="upper"] yields
    // Job.Name.
    QTest::newRow("with arguments") << "[Job.Name:Case=\"upper\"]" << "Job.Name" << 0;
    QTest::newRow("unknown variable") << "[Job.Colour]" << "" << 0;
    // The variable has to be the whole text. One leading word, or a second variable as in the next
    // row, leaves no single name.
    QTest::newRow("text around") << "a [Job.Size]" << "" << 0;
    QTest::newRow("two variables") << "[Job.Size][Job.Ratio]" << "" << 0;
    QTest::newRow("empty") << "" << "" << 0;
}

void tst_ConditionList::derivedTypes()
{
    QFETCH(QString, leftSide);
    QFETCH(QString, name);
    QFETCH(int, dataType);
    QCOMPARE(GuiLib::singleVariableName(leftSide), name);
    if (!name.isEmpty())
        QCOMPARE(GuiLib::variableDataType(name), dataType);
    // Asking twice has to give equal results.
    QCOMPARE(GuiLib::conditionVariablesModel(), GuiLib::conditionVariablesModel());

    // Several data types share an editor type: 3 and 4 both give "number", while 0, 1 and 7 all
    // give "string".
    const QList<QPair<int, QString>> editorTypes{{0, "string"}, {1, "string"}, {2, "bool"},      {3, "number"},
                                                 {4, "number"}, {5, "date"},   {6, "stringlist"}, {7, "string"}};
    for (const auto& [type, editorType] : editorTypes)
        QCOMPARE(GuiLib::editorTypeForDataType(type), editorType);
    // Value kinds 0 and 3 both lead to the inline editor; 1 and 2 each have an editor of their
    // own.
    const QList<QPair<int, QString>> editors{{0, "inline"}, {1, "sltextwithvar"}, {2, "scriptexp"}, {3, "inline"}};
    for (const auto& [kind, editor] : editors)
        QCOMPARE(GuiLib::editorForValueKind(kind), editor);
}

void tst_ConditionList::emptyConditionShowsOneTextLine()
{
    // No items and no connectors still give one line, so the user has something to fill in.
    ConditionList list({}, {}, QStringLiteral("Prop"), nullptr);
    const QList<ConditionRow*> lines = rows(&list);
    QCOMPARE(lines.size(), 1);
    ConditionRow* row = lines.first();
    QVERIFY(leftSideEdit(row)->text().isEmpty());
    QCOMPARE(leftSideEdit(row)->placeholderText(), QStringLiteral("<Select a variable>"));
    QCOMPARE(operators(row), kTextOperators);
    QCOMPARE(combo(row, "operatorChoice")->currentText(), QStringLiteral("Equal to"));
    QCOMPARE(typeLabel(row), QStringLiteral("Text"));
    // The list is never shown here, so isVisible() would be false for every child. isHidden()
    // tells whether the widget itself was hidden, which is what matters.
    QVERIFY(combo(row, "connectorChoice")->isHidden());
    QVERIFY(!valueEditor(row)->isHidden());
    // The arguments of item() are left side, operator id, value, value kind and data type. Id 1 is
    // "Equal to", so an untouched line already yields a complete item.
    QCOMPARE(row->conditionItem(), item("", 1, "", 0, 0));
    QCOMPARE(list.connectors(), QList<int>());
}

// Connectors are stored as numbers, 0 for AND and 1 for OR. The lines column is the total after
// the choice, counting the line that was there before.
void tst_ConditionList::adderAppendsLines_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("connectors");
    QTest::newRow("OR") << "OR" << 2 << QList<int>{1};
    QTest::newRow("AND") << "AND" << 2 << QList<int>{0};
    QTest::newRow("----") << "----" << 1 << QList<int>();
}

void tst_ConditionList::adderAppendsLines()
{
    QFETCH(QString, choice);
    QFETCH(int, lines);
    QFETCH(QList<int>, connectors);
    ConditionList list({item("[Job.Name]", 1, "a")}, {}, QStringLiteral("Prop"), nullptr);
    QSignalSpy changed(&list, &ConditionList::conditionChanged);
    QComboBox* adder = combo(&list, "adderChoice");
    // "----" is current at first: choose another entry before it to see it do nothing.
    if (choice == QLatin1String("----")) {
        // Signals are blocked so that the list does not take this preparatory step for a choice
        // and append a line. The blocker ends with the block, so the choice below is heard again.
        const QSignalBlocker blocker(adder);
        adder->setCurrentIndex(1);
    }
    chooseText(adder, choice);

    QCOMPARE(rows(&list).size(), lines);
    QCOMPARE(list.connectors(), connectors);
    // The adder falls back to "----" after every choice, which lets the user pick the same
    // connector twice in a row.
    QCOMPARE(adder->currentText(), QStringLiteral("----"));
    // One signal for each line added: 2 - 1 = 1 for AND and OR, 1 - 1 = 0 for "----".
    QCOMPARE(changed.size(), lines - 1);
    if (lines > 1) {
        ConditionRow* added = rows(&list).last();
        // The connector belongs to the new line and joins it to the one above. That is why a list
        // has one connector fewer than it has lines.
        QCOMPARE(combo(added, "connectorChoice")->currentText(), choice);
        QVERIFY(!combo(added, "connectorChoice")->isHidden());
        QCOMPARE(list.conditionItems().last(), item("", 1, "", 0, 0));
    }
}

void tst_ConditionList::connectorRemovesItsLine()
{
    // Connectors {0, 1} join the second line with AND and the third with OR.
    ConditionList list({item("[Job.Name]", 1, "a"), item("[Job.Size]", 13, "5", 0, 3), item("[Job.Due]", 1, "", 0, 5)},
                       {0, 1}, QStringLiteral("Prop"), nullptr);
    QSignalSpy different(&list, &ConditionList::haveDifferentOperators);
    // Choosing "----" on a line's connector removes that line together with its connector.
    // Dropping the second line takes the AND away and leaves {1}.
    chooseText(combo(rows(&list).at(1), "connectorChoice"), QStringLiteral("----"));

    // The rows are fetched again, since the removed one must not be used any more.
    const QList<ConditionRow*> left = rows(&list);
    QCOMPARE(left.size(), 2);
    QCOMPARE(list.conditionItems().last().leftSide, QStringLiteral("[Job.Due]"));
    QCOMPARE(list.connectors(), QList<int>{1});
    // A single OR remains, so the removal has to announce that the connectors no longer differ.
    QCOMPARE(different.last().first().toBool(), false);
    // The first line offers no connector, so nothing removes it.
    QVERIFY(combo(left.first(), "connectorChoice")->isHidden());
}

// afterLastIsOr is the result once the last connector is set to OR: {0, 0} becomes {0, 1}, which
// differs, while {1, 1} stays uniform. The single line has no connector to change, so its value
// there is not used.
void tst_ConditionList::differentOperators_data()
{
    QTest::addColumn<QList<int>>("connectors");
    QTest::addColumn<bool>("different");
    QTest::addColumn<bool>("afterLastIsOr");
    QTest::newRow("AND, AND") << QList<int>{0, 0} << false << true;
    QTest::newRow("AND, OR") << QList<int>{0, 1} << true << true;
    QTest::newRow("OR, OR") << QList<int>{1, 1} << false << false;
    QTest::newRow("single line") << QList<int>() << false << false;
}

void tst_ConditionList::differentOperators()
{
    QFETCH(QList<int>, connectors);
    QFETCH(bool, different);
    QFETCH(bool, afterLastIsOr);
    QList<ConditionItem> items{item("[Job.Name]", 1, "a")};
    // n connectors need n + 1 items, so one more line is added for each connector.
    for (int i = 0; i < connectors.size(); ++i)
        items << item("[Job.Name]", 2, "b");
    ConditionList list(items, connectors, QStringLiteral("Prop"), nullptr);
    QCOMPARE(list.connectors(), connectors);
    // The spy is attached after the list is built, so the one signal counted below comes from the
    // explicit check alone.
    QSignalSpy spy(&list, &ConditionList::haveDifferentOperators);
    list.checkDifferentOperators();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().first().toBool(), different);

    // The last line's connector becomes OR.
    if (!connectors.isEmpty()) {
        chooseText(combo(rows(&list).last(), "connectorChoice"), QStringLiteral("OR"));
        QCOMPARE(spy.last().first().toBool(), afterLastIsOr);
    }
}

// The before column is the operator chosen while the left side is still empty, so it has to be one
// of the text operators. It survives the change of left side if the new type offers it too;
// otherwise the first operator offered takes over.
void tst_ConditionList::leftSideChoosesOperators_data()
{
    QTest::addColumn<QString>("leftSide");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("valueShown");
    QTest::newRow("integer keeps Equal to") << "[Job.Size]" << "Equal to" << kNumberOperators << "Equal to"
                                            << "Integer" << true;
    QTest::newRow("Contains falls back") << "[Job.Size]" << "Contains" << kNumberOperators << "Equal to"
                                         << "Integer" << true;
    QTest::newRow("rational") << "[Job.Ratio]" << "Not equal to" << kNumberOperators << "Not equal to"
                              << "Rational" << true;
    QTest::newRow("text around a variable") << "Size [Job.Size]" << "Contains" << kTextOperators << "Contains"
                                            << "Text" << true;
    // Two variables together count as text, and it is the operator "Matches" that turns the label
    // from Text into RegExp.
    QTest::newRow("two variables") << "[Job.Size][Job.Name]" << "Matches" << kTextOperators << "Matches"
                                   << "RegExp" << true;
    // "Equal to" is not offered for booleans, so "True" becomes current. The operator already says
    // everything, which makes the value field needless.
    QTest::newRow("boolean hides the value") << "[Job.Urgent]" << "Equal to" << QStringList{"True", "False"}
                                             << "True" << "Boolean" << false;
    QTest::newRow("date") << "[Job.Due]" << "Equal to"
                          << QStringList{"Equal to", "Not equal to", "Earlier than", "Earlier than or same",
                                         "Later than", "Later than or same"}
                          << "Equal to" << "Date" << true;
}

void tst_ConditionList::leftSideChoosesOperators()
{
    QFETCH(QString, leftSide);
    QFETCH(QString, before);
    QFETCH(QStringList, offered);
    QFETCH(QString, current);
    QFETCH(QString, type);
    QFETCH(bool, valueShown);
    ConditionList list({}, {}, QStringLiteral("Prop"), nullptr);
    // The operator is set first, because the test is about what a later change of the left side
    // does to it.
    chooseText(combo(rows(&list).first(), "operatorChoice"), before);
    ConditionRow* row = lineWithLeftSide(list, *m_host, leftSide);

    const GuiTest::EditPropertyCall call = m_host->editors().calls().last();
    QCOMPARE(call.editorKey, QStringLiteral("sltextwithvar"));
    QCOMPARE(call.title, QStringLiteral("Define text with variables"));
    QCOMPARE(call.editorType, QStringLiteral("string"));
    QCOMPARE(call.currentEditor, QStringLiteral("sltextwithvar"));
    QCOMPARE(call.propertyName, QStringLiteral("Prop"));
    QCOMPARE(call.parent, row);
    QCOMPARE(leftSideEdit(row)->text(), leftSide);
    QCOMPARE(operators(row), offered);
    QCOMPARE(combo(row, "operatorChoice")->currentText(), current);
    QCOMPARE(typeLabel(row), type);
    QCOMPARE(!valueEditor(row)->isHidden(), valueShown);
    // The stored id has to follow the operator shown, also after a fallback; otherwise the item
    // would keep an operator the user can't see.
    QCOMPARE(row->conditionItem().comparisonOperator, GuiLib::comparisonOperatorId(current));
}

// A boolean line hides its value, and a hidden value must not be written back: "typed before" goes
// in and an empty value comes out.
void tst_ConditionList::booleanLineWritesEmptyValue()
{
    ConditionList list({item("[Job.Urgent]", 10, "typed before", 0, 2)}, {}, QStringLiteral("Prop"), nullptr);
    ConditionRow* row = rows(&list).first();
    QVERIFY(valueEditor(row)->isHidden());
    QCOMPARE(row->conditionItem(), item("[Job.Urgent]", 10, "", 0, 2));
}

void tst_ConditionList::regExpTypeLabel()
{
    ConditionList list({item("[Job.Name]", 1, "a")}, {}, QStringLiteral("Prop"), nullptr);
    ConditionRow* row = rows(&list).first();
    QSignalSpy changed(row, &ConditionRow::conditionChanged);
    // The line starts at "Equal to" and each step picks a different operator, so the four steps
    // must give exactly four signals. They alternate between regular expression operators and
    // others to see the label switch both ways.
    const QList<QPair<QString, QString>> steps{
        {"Matches", "RegExp"}, {"Equal to", "Text"}, {"Does not match", "RegExp"}, {"Contains", "Text"}};
    for (const auto& [choice, label] : steps) {
        chooseText(combo(row, "operatorChoice"), choice);
        QCOMPARE(typeLabel(row), label);
    }
    QCOMPARE(changed.size(), steps.size());
}

// The sign and the decimal point are refused while the digits stay: "-1.5" leaves "15" and "-2.25"
// leaves "225". Rational variables are no exception.
void tst_ConditionList::numberLinesRefuseSignsAndFractions_data()
{
    QTest::addColumn<QString>("leftSide");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");
    QTest::newRow("integer") << "[Job.Size]" << "-1.5" << "15";
    QTest::newRow("rational") << "[Job.Ratio]" << "-2.25" << "225";
    QTest::newRow("text takes anything") << "[Job.Name]" << "-1.5" << "-1.5";
}

void tst_ConditionList::numberLinesRefuseSignsAndFractions()
{
    QFETCH(QString, leftSide);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    ConditionList list({}, {}, QStringLiteral("Prop"), nullptr);
    ConditionRow* row = lineWithLeftSide(list, *m_host, leftSide);
    // Attached after the left side is set, so only the typing can trigger it.
    QSignalSpy changed(row, &ConditionRow::conditionChanged);
    typeValue(row, typed);
    QCOMPARE(row->conditionItem().value, value);
    QCOMPARE(row->conditionItem().valueKind, 0);
    QVERIFY(!changed.isEmpty());
    // The tooltip shows the value that was kept, not the keys that were pressed.
    QCOMPARE(valueEditor(row)->toolTip(), QStringLiteral("The right hand side of the condition:\n\n") + value);
}

void tst_ConditionList::cancelledLeftSideChangesNothing()
{
    ConditionList list({item("[Job.Size]", 13, "5", 0, 3)}, {}, QStringLiteral("Prop"), nullptr);
    ConditionRow* row = rows(&list).first();
    // A cancel is queued for each opening of the editor, one here and one before the double-click,
    // and cleanup() checks that both were used.
    m_host->editors().cancel();
    editLeftSide(row);
    QCOMPARE(m_host->editors().calls().size(), 1);
    // The editor opens with the current left side, so the user edits it instead of starting over.
    QCOMPARE(m_host->editors().calls().first().currentValue, QStringLiteral("[Job.Size]"));
    QCOMPARE(row->conditionItem(), item("[Job.Size]", 13, "5", 0, 3));
    QCOMPARE(operators(row), kNumberOperators);

    // A double-click on the left side opens the same editor.
    m_host->editors().cancel();
    QTest::mouseDClick(leftSideEdit(row), Qt::LeftButton);
    QCOMPARE(m_host->editors().calls().size(), 2);
    QCOMPARE(row->conditionItem(), item("[Job.Size]", 13, "5", 0, 3));
}

void tst_ConditionList::valueBeingTypedSurvives_data()
{
    QTest::addColumn<QString>("leftSide");
    QTest::addColumn<bool>("removeLine");
    QTest::newRow("editor rebuilt for a number") << "[Job.Size]" << false;
    QTest::newRow("line removed") << "" << true;
}

// The user types a value and, without leaving the field, changes the left side or removes the line.
void tst_ConditionList::valueBeingTypedSurvives()
{
    QFETCH(QString, leftSide);
    QFETCH(bool, removeLine);
    ConditionList list({item("[Job.Name]", 1, "a"), item("[Job.Name]", 2, "b")}, {0}, QStringLiteral("Prop"),
                       nullptr);
    // A field gets keyboard focus only in an active window, so this test has to show the list and
    // wait.
    list.show();
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    ConditionRow* row = rows(&list).last();
    auto* edit = valueEditor(row)->findChild<QLineEdit*>();
    edit->setFocus(Qt::MouseFocusReason);
    QVERIFY(edit->hasFocus());
    // Removes the stored "b", so that "12" is the whole text. Digits are used because the number
    // editor that follows would refuse other characters.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("12"));
    // The field still has the focus while its line is deleted. The test returns before an answer
    // is queued, as no editor opens here and cleanup() would find it pending.
    if (removeLine) {
        list.deleteRow(row);
        QCOMPARE(rows(&list).size(), 1);
        return;
    }
    // Going from a text to an integer variable rebuilds the value editor. The typed "12" has to be
    // carried over although the field was never left.
    m_host->editors().answer(leftSide);
    editLeftSide(row);
    QCOMPARE(row->conditionItem().value, QStringLiteral("12"));
}

// The shown column is what the line gives back for the stored item. Valid items return unchanged;
// the last three rows are corrected on loading.
void tst_ConditionList::storedItemsRoundTrip_data()
{
    QTest::addColumn<ConditionItem>("stored");
    QTest::addColumn<ConditionItem>("shown");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("editor");
    const ConditionItem textVariables = item("[Job.Name]", 5, "[Job.Size]", 1, 0);
    const ConditionItem script = item("[Job.Size]", 14, "job.size * 2", 2, 3);
    const ConditionItem date = item("[Job.Due]", 17, "2026-01-02", 0, 5);
    QTest::newRow("text with variables") << textVariables << textVariables << "Starts with" << "sltextwithvar";
    QTest::newRow("script expression") << script << script << "Greater than or equal" << "scriptexp";
    QTest::newRow("date in place") << date << date << "Later than" << "inline";
    // Operator 3 is not offered for an integer, so the line falls back to 1, "Equal to", and keeps
    // the value "5".
    QTest::newRow("operator not offered for the type")
        << item("[Job.Size]", 3, "5", 0, 3) << item("[Job.Size]", 1, "5", 0, 3) << "Equal to" << "inline";
    QTest::newRow("unknown operator") << item("[Job.Name]", 0, "a") << item("[Job.Name]", 1, "a") << "Equal to"
                                      << "inline";
    // The stored data type 0 is overruled by the type of the variable: [Job.Size] is an integer,
    // so the item comes back with 3.
    QTest::newRow("stored type follows the left side")
        << item("[Job.Size]", 13, "5", 0, 0) << item("[Job.Size]", 13, "5", 0, 3) << "Greater than" << "inline";
}

void tst_ConditionList::storedItemsRoundTrip()
{
    QFETCH(ConditionItem, stored);
    QFETCH(ConditionItem, shown);
    QFETCH(QString, current);
    QFETCH(QString, editor);
    ConditionList list({stored}, {}, QStringLiteral("Prop"), nullptr);
    ConditionRow* row = rows(&list).first();
    QCOMPARE(combo(row, "operatorChoice")->currentText(), current);
    QCOMPARE(row->conditionItem(), shown);
    // Each action of the value editor carries its editor's key as data, so the keys tell which
    // editors the line offers.
    const QList<QAction*> actions = valueEditor(row)->findChildren<QAction*>();
    QStringList editors;
    for (const QAction* action : actions)
        editors << action->data().toString();
    QVERIFY2(editors.contains(editor), qPrintable(editors.join(QLatin1Char(','))));
    // The calendar is offered for dates, data type 5, and must be absent for all other types.
    QCOMPARE(editors.contains(QStringLiteral("calendardate")), stored.dataType == 5);
}

void tst_ConditionList::scriptValueToolTipShowsBody()
{
    // The editor answers with an XML description. The item keeps it whole as its value, while the
    // tooltip shows just the body with &gt; turned back into ">".
    const QString script = QStringLiteral(
        "<ValueDescription Type=\"scriptexp\"><Value>job.size() &gt; 2</Value></ValueDescription>");
    ConditionList list({item("[Job.Size]", 13, "", 0, 3)}, {}, QStringLiteral("Prop"), nullptr);
    ConditionRow* row = rows(&list).first();
    m_host->editors().answer(script);
    QVERIFY(runValueEditor(row, QStringLiteral("scriptexp")));
    // The value kind goes from 0 to 2 because the answer is a script expression; operator and data
    // type stay as they were.
    QCOMPARE(row->conditionItem(), item("[Job.Size]", 13, qPrintable(script), 2, 3));
    QCOMPARE(valueEditor(row)->toolTip(), QStringLiteral("The right hand side of the condition:\n\njob.size() > 2"));
}

// Only 1 selects OR before AND. Any other stored number, such as 2 or -1, is read as 0.
void tst_ConditionList::precedence_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("precedence");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("2") << 2 << 0;
    QTest::newRow("-1") << -1 << 0;
}

void tst_ConditionList::precedence()
{
    QFETCH(int, stored);
    QFETCH(int, precedence);
    GuiLib::PrecedenceWidget widget(stored, nullptr);
    auto* orThenAnd = widget.findChild<QRadioButton*>(QStringLiteral("orThenAndButton"));
    auto* andThenOr = widget.findChild<QRadioButton*>(QStringLiteral("andThenOrButton"));
    QCOMPARE(orThenAnd->isChecked(), precedence == 1);
    QCOMPARE(andThenOr->isChecked(), precedence == 0);
    QCOMPARE(widget.precedence(), precedence);

    // The button not yet checked is clicked, since clicking the checked one would change nothing.
    // Both buttons toggle, yet the change must be announced just once; 1 - precedence is the other
    // of the two values.
    QSignalSpy changed(&widget, &GuiLib::PrecedenceWidget::precedenceChanged);
    (precedence == 1 ? andThenOr : orThenAnd)->click();
    QCOMPARE(widget.precedence(), 1 - precedence);
    QCOMPARE(changed.size(), 1);
}

// Supplies main() with the application object that widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_ConditionList)
#include "tst_ConditionList.moc"
