// The argument fields: the items they write for each kind of variable, the Segment edit's
// validator, and filling the fields without reporting an edit.
#include "GuiLib/PropertiesExplorer/Variables/ArgumentsWidget.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesModel.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"
#include "GuiLib/PropertiesExplorer/tests/VariablesTesting.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

using GuiLib::ArgumentsWidget;
using GuiLib::VariableInfo;
using GuiLib::VariablesView;

using Fields = QMap<QString, QString>;
// QTest keeps each data cell as a value of its column's registered meta type, so the alias has to
// be declared before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Fields)

namespace {

// The items as a reference writes them: name="value".
QStringList itemTexts(const QList<Argument>& arguments)
{
    // Values are joined in unescaped: the value a"b,c] under the name Path becomes Path="a"b,c]",
    // so expected texts carry inner quotes as they are.
    QStringList texts;
    for (const Argument& argument : arguments)
        texts << argument.name + QStringLiteral("=\"") + argument.value + QLatin1Char('"');
    return texts;
}

} // namespace

// Each data row runs against a new view, because init() and cleanup() surround every row; text or
// choices left by one row cannot reach the next.
class tst_ArgumentsWidget : public QObject
{
    Q_OBJECT

private slots:
    // The catalogue belongs to a single shared manager, so it is installed once before the first
    // view is built and put back after the last test.
    void initTestCase() { VariablesTesting::installCatalogue(); }
    void cleanupTestCase() { VariablesTesting::resetCatalogue(); }
    void init();
    void cleanup();

    void itemsFromFields_data();
    void itemsFromFields();
    void segmentTakesTwoIndices_data();
    void segmentTakesTwoIndices();
    void fillingReportsNothing();

private:
    // Declared before the view, so the host also outlives it when the members are destroyed in
    // reverse order.
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
    std::unique_ptr<VariablesView> m_view;
    // Owned by the view's widget tree; it dangles from cleanup() until the next init() and must
    // not be deleted here.
    ArgumentsWidget* m_arguments = nullptr;
};

void tst_ArgumentsWidget::init()
{
    m_host = std::make_unique<GuiTest::FakeAppProxy>();
    m_view = std::make_unique<VariablesView>(nullptr, false);
    m_arguments = m_view->findChild<ArgumentsWidget*>();
    QVERIFY(m_arguments);
}

void tst_ArgumentsWidget::cleanup()
{
    // The view goes first, taking the arguments widget with it, while the host it was built under
    // still exists.
    m_view.reset();
    m_host.reset();
}

void tst_ArgumentsWidget::itemsFromFields_data()
{
    // As the rows use them, 0 has text manipulations, 3 is an integer, 4 a rational and 5 a date.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isList");
    QTest::addColumn<QStringList>("names");
    // Handed only to arguments(), never to configure(), so it affects which items are written and
    // not how the fields are set up.
    QTest::addColumn<QStringList>("required");
    // Object name -> text; "list" names the checked radio button, combos take the item's word.
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    // The required name differs in case from the offered one, yet the empty Connection is still
    // written, in the offered spelling.
    QTest::newRow("required left empty") << 0 << false << QStringList{"Connection", "SQL"}
                                         << QStringList{"connection", "SQL"} << Fields{{"argument2Edit", "SELECT 1"}}
                                         << QStringList{"Connection=\"\"", "SQL=\"SELECT 1\""};
    QTest::newRow("optional left empty") << 3 << false << QStringList{"Dataset", "Model", "Path"} << none
                                         << Fields{{"argument3Edit", "/a"}} << QStringList{"Path=\"/a\""};
    QTest::newRow("value as typed") << 3 << false << QStringList{"Path"} << none
                                    << Fields{{"argument1Edit", "a\"b,c]"}} << QStringList{"Path=\"a\"b,c]\""};
    // There are fields for the first three names only; D yields no item even though it is
    // required.
    QTest::newRow("four names, three offered")
        << 3 << false << QStringList{"A", "B", "C", "D"} << QStringList{"D"}
        << Fields{{"argument1Edit", "1"}, {"argument2Edit", "2"}, {"argument3Edit", "3"}}
        << QStringList{"A=\"1\"", "B=\"2\"", "C=\"3\""};
    // The item of a date is called Format even when the required name is precision, and it is
    // written although the field is empty.
    QTest::newRow("date with Precision required") << 5 << false << none << QStringList{"precision"} << Fields{}
                                                  << QStringList{"Format=\"\""};
    QTest::newRow("date format") << 5 << false << none << none << Fields{{"formatEdit", "yyyy"}}
                                 << QStringList{"Format=\"yyyy\""};
    // The same edit serves dates and rationals; the type decides the item's name, Format for 5 and
    // Precision for 4.
    QTest::newRow("rational precision") << 4 << false << none << none << Fields{{"formatEdit", "3"}}
                                        << QStringList{"Precision=\"3\""};
    QTest::newRow("integer has no format") << 3 << false << none << QStringList{"Format"}
                                           << Fields{{"formatEdit", "3"}} << none;
    // No "list" entry is given here or in the next row, so both rely on the index choice being the
    // one in force after configure().
    QTest::newRow("index checked but empty") << 3 << true << none << none << Fields{} << none;
    QTest::newRow("index") << 3 << true << none << none << Fields{{"indexEdit", "2"}} << QStringList{"Index=\"2\""};
    QTest::newRow("separator") << 3 << true << none << none
                               << Fields{{"list", "separatorRadio"}, {"separatorEdit", ", "}}
                               << QStringList{"Separator=\", \""};
    QTest::newRow("prefix without suffix") << 3 << true << none << none
                                           << Fields{{"list", "prefixSuffixRadio"}, {"prefixEdit", "<"}}
                                           << QStringList{"Prefix=\"<\""};
    // The expected order is the widget's own, Space, Case, After, Segment, Search, and not the
    // order in which the fields are filled.
    QTest::newRow("text manipulations")
        << 0 << false << none << none
        << Fields{{"spaceCombo", "trim"}, {"caseCombo", "upper"}, {"afterEdit", "x"}, {"segmentEdit", "1-3"},
                  {"searchEdit", "[0-9]+"}}
        << QStringList{"Space=\"trim\"", "Case=\"upper\"", "After=\"x\"", "Segment=\"1-3\"", "Search=\"[0-9]+\""};
    QTest::newRow("no manipulations but for Text") << 3 << false << none << none << Fields{{"afterEdit", "x"}} << none;
    QTest::newRow("list items before format and manipulations")
        << 0 << true << QStringList{"Key"} << none
        << Fields{{"argument1Edit", "k"}, {"indexEdit", "1"}, {"caseCombo", "word"}}
        << QStringList{"Key=\"k\"", "Index=\"1\"", "Case=\"word\""};
}

void tst_ArgumentsWidget::itemsFromFields()
{
    QFETCH(int, type);
    QFETCH(bool, isList);
    QFETCH(QStringList, names);
    QFETCH(QStringList, required);
    QFETCH(Fields, fields);
    QFETCH(QStringList, expected);

    // Comes before the filling, so that setting up the fields for this variable cannot disturb the
    // row's values.
    m_arguments->configure(VariableInfo{names, QString(), isList, type}, QStringLiteral("Job"));
    // QMap iterates in key order, so "list" checks its radio button before "prefixEdit" or
    // "separatorEdit" is filled, however the row is written.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        if (field.key() == QLatin1String("list"))
            m_arguments->findChild<QRadioButton*>(field.value())->setChecked(true);
        else if (auto* combo = m_arguments->findChild<QComboBox*>(field.key()))
            combo->setCurrentIndex(combo->findData(field.value()));
        else
            m_arguments->findChild<QLineEdit*>(field.key())->setText(field.value());
    }

    QCOMPARE(itemTexts(m_arguments->arguments(type, names, required)), expected);
}

void tst_ArgumentsWidget::segmentTakesTwoIndices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("range") << "12-345" << int(QValidator::Acceptable);
    QTest::newRow("pair") << "1,2" << int(QValidator::Acceptable);
    // Intermediate lets the user keep typing towards "12-3"; Invalid would make the edit refuse
    // the keystroke.
    QTest::newRow("while typing") << "12-" << int(QValidator::Intermediate);
    QTest::newRow("letters") << "1a" << int(QValidator::Invalid);
    // An index has at most three digits: 345 passes in the first row, 1234 does not.
    QTest::newRow("four digits") << "1234-1" << int(QValidator::Invalid);
}

void tst_ArgumentsWidget::segmentTakesTwoIndices()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    auto* segment = m_arguments->findChild<QLineEdit*>(QStringLiteral("segmentEdit"));
    // validate() takes the cursor position by reference, so it needs a variable.
    int position = 0;
    QCOMPARE(int(segment->validator()->validate(text, position)), expected);
}

void tst_ArgumentsWidget::fillingReportsNothing()
{
    // The spies start after init() has built the view, so they count only what configure(),
    // setValues() and the later user actions emit.
    QSignalSpy changed(m_view.get(), &VariablesView::variableChanged);
    QSignalSpy synchronized(m_view.get(), &VariablesView::synchronize);
    m_arguments->configure(VariableInfo{{"Key"}, QString(), true, 0}, QStringLiteral("Job"));
    m_arguments->setValues(Variable(QStringLiteral("Job.Name"), {{"Key", "k"},
                                                                   {"Separator", ";"},
                                                                   {"Case", "lower"},
                                                                   {"Space", "norm"},
                                                                   {"Segment", "1-2"}}),
                           0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(synchronized.count(), 0);
    // Proves the silent filling did reach the fields; Space comes before Case although the values
    // were given the other way round.
    QCOMPARE(itemTexts(m_arguments->arguments(0, {"Key"}, {})),
             (QStringList{"Key=\"k\"", "Separator=\";\"", "Space=\"norm\"", "Case=\"lower\"", "Segment=\"1-2\""}));

    // What a user does is reported: typing, and choosing a word.
    QTest::keyClicks(m_arguments->findChild<QLineEdit*>(QStringLiteral("argument1Edit")), QStringLiteral("x"));
    // Only a real change of index is reported, so entry 1 must differ from the "lower" entry set
    // above.
    m_arguments->findChild<QComboBox*>(QStringLiteral("caseCombo"))->setCurrentIndex(1);
    // Both counts were 0 after filling, so one typed character and one chosen word make 2.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(synchronized.count(), 2);
}

// Supplies a main() with the QApplication that widgets need.
QTEST_MAIN(tst_ArgumentsWidget)
#include "tst_ArgumentsWidget.moc"
