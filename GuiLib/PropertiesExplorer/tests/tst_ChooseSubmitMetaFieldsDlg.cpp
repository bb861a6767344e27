// The chooser of submit-point fields: the tree of submit points and their fields, the check states
// that follow children and parents, and which fields a run takes over.
#include "MetadataTesting.h"

#include "GuiLib/PropertiesExplorer/Metadata/ChooseSubmitMetaFieldsDlg.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using GuiLib::ChooseSubmitMetaFieldsDlg;
using GuiLib::MetadataTree;
using namespace MetadataTesting;

namespace {

// The key becomes the suffix of the names that the chooser takes and gives, so "Reason" under key
// "SP1" is "Reason_SP1".
QVCore::SubmitPointInfo submitPoint(const QString& key, const QString& name, const QString& fieldsXml)
{
    QVCore::SubmitPointInfo point;
    point.key = key;
    point.name = name;
    point.fieldsXml = fieldsXml;
    return point;
}

// Order desk: Priority (with the dependents Reason and Note) and Customer; Broken: a field set
// that does not read.
QList<QVCore::SubmitPointInfo> submitPoints()
{
    // Reason and Note name Priority as their parent, so the tree puts them beneath it, while
    // Customer names none and stands beside Priority.
    const QString desk = fieldSet({field(QStringLiteral("Priority"), QStringLiteral("Priority")),
                                   dependent(QStringLiteral("Reason"), QStringLiteral("Priority"), QStringLiteral("High")),
                                   dependent(QStringLiteral("Note"), QStringLiteral("Priority")),
                                   field(QStringLiteral("Customer"), QStringLiteral("Customer"))})
                             .toXmlString();
    // The second XML breaks off inside its opening tag. The tree still gets an item for that
    // submit point, one without children, which is why the expected states end in a bare
    // "Broken-".
    return {submitPoint(QStringLiteral("SP1"), QStringLiteral("Order desk"), desk),
            submitPoint(QStringLiteral("SP2"), QStringLiteral("Broken"), QStringLiteral("<ValueDescription"))};
}

// The items by text with their check state (+ checked, - unchecked, ~ partly), dependents in
// brackets.
QString states(const QTreeWidgetItem* under)
{
    // Recurses depth first, so one string holds the whole tree in display order: "Order
    // desk~(Priority~(Reason+ Note-) Customer-) Broken-" tells at once which field is partly
    // checked and why.
    QStringList parts;
    for (int i = 0; i < under->childCount(); ++i) {
        const QTreeWidgetItem* child = under->child(i);
        const Qt::CheckState state = child->checkState(0);
        // The brackets around the choice of the sign are needed, since + binds more tightly than
        // ?: and the item's text would otherwise become part of the condition.
        QString part = child->text(0)
            + (state == Qt::Checked ? QLatin1Char('+') : state == Qt::Unchecked ? QLatin1Char('-') : QLatin1Char('~'));
        if (child->childCount() > 0)
            part += QLatin1Char('(') + states(child) + QLatin1Char(')');
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// Fields sit below the submit points, so the search has to be recursive; without that flag
// findItems looks at the top level alone. The tests use the result without a null check, so the
// text must be one that the tree shows.
QTreeWidgetItem* itemWithText(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The order of the members matters: tree is looked up in dialog and tester watches the model of
// tree. Destruction runs the other way round, so the tester goes while the model it watches still
// exists.
struct Chooser
{
    // The model tester checks the tree's model as it changes and reports a broken model rule as a
    // failure of the running test, so the tests that set check states also exercise the model.
    explicit Chooser(const QStringList& chosen)
        : dialog(nullptr, chosen, submitPoints())
        , tree(dialog.findChild<QTreeWidget*>(QStringLiteral("submitPointsTree")))
        , tester(std::make_unique<QAbstractItemModelTester>(tree->model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest))
    {
    }

    // Reads the names from the XML of the chosen fields, so it sees what a caller of the dialog
    // would store. No field chosen gives an empty string.
    QString chosenNames() const
    {
        MetadataFields chosen;
        dialog.chosenFields(chosen);
        return namesOf(chosen.toXmlString()).join(QLatin1Char(' '));
    }

    ChooseSubmitMetaFieldsDlg dialog;
    QTreeWidget* tree;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class tst_ChooseSubmitMetaFieldsDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the font is in place before a dialog is built.
    void initTestCase() { GuiTest::useFixedFont(); }
    void showsSubmitPointsWithTheirFields();
    void chosenNamesGiveCombinedStates();
    void checkingASubmitPointTakesAllItsFields();
    void partlyCheckedFieldIsNotTakenOver();
    void nothingChosenTakesNothing();
};

void tst_ChooseSubmitMetaFieldsDlg::showsSubmitPointsWithTheirFields()
{
    Chooser chooser({});
    QCOMPARE(chooser.dialog.windowTitle(), QStringLiteral("Choose metadata fields from SubmitPoints"));
    // A failed QVERIFY leaves the function, which keeps the next line from using a null label.
    QVERIFY(chooser.dialog.findChild<QLabel*>());
    QCOMPARE(chooser.dialog.findChild<QLabel*>()->text(), QStringLiteral("Metadata Fields From SubmitPoints"));
    QCOMPARE(states(chooser.tree->invisibleRootItem()),
             QStringLiteral("Order desk-(Priority-(Reason- Note-) Customer-) Broken-"));
    QTreeWidgetItem* desk = chooser.tree->topLevelItem(0);
    // type() gives an int and QCOMPARE wants the same type on both sides, hence the cast of the
    // enumerator.
    QCOMPARE(desk->type(), int(MetadataTree::SubmitPointItem));
    // The item carries the whole submit point in its user role, not just the key.
    QCOMPARE(desk->data(0, Qt::UserRole).value<QVCore::SubmitPointInfo>().key, QStringLiteral("SP1"));
    QCOMPARE(itemWithText(chooser.tree, QStringLiteral("Reason"))->type(), int(MetadataTree::SubmitPointFieldItem));
    QVERIFY(desk->isExpanded());
    QVERIFY(chooser.tree->isHeaderHidden());
    QVERIFY(!chooser.tree->rootIsDecorated());
}

void tst_ChooseSubmitMetaFieldsDlg::chosenNamesGiveCombinedStates()
{
    // Customer_SP2 matches nothing: the Broken point has no fields, and the Customer of SP1 stays
    // unchecked because the key is part of the name. Priority is not named, yet shows as checked
    // since both its dependents are.
    Chooser chooser({QStringLiteral("Reason_SP1"), QStringLiteral("Note_SP1"), QStringLiteral("Customer_SP2")});
    // Priority and the submit point show what their children hold, not their own choice.
    QCOMPARE(states(chooser.tree->invisibleRootItem()),
             QStringLiteral("Order desk~(Priority+(Reason+ Note+) Customer-) Broken-"));
}

void tst_ChooseSubmitMetaFieldsDlg::checkingASubmitPointTakesAllItsFields()
{
    Chooser chooser({});
    // Setting the state on the submit point's item has to reach two levels down, to Priority and
    // on to its dependents.
    chooser.tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QCOMPARE(states(chooser.tree->invisibleRootItem()),
             QStringLiteral("Order desk+(Priority+(Reason+ Note+) Customer+) Broken-"));
    QCOMPARE(chooser.chosenNames(), QStringLiteral("Priority_SP1 Reason_SP1 Note_SP1 Customer_SP1"));
    MetadataFields chosen;
    chooser.dialog.chosenFields(chosen);
    // A field that is taken over remembers its submit point in ObjectId, apart from the suffix of
    // its name.
    QCOMPARE(chosen.getField(QStringLiteral("Reason_SP1")).getProperty(QStringLiteral("ObjectId")), QStringLiteral("SP1"));
}

void tst_ChooseSubmitMetaFieldsDlg::partlyCheckedFieldIsNotTakenOver()
{
    Chooser chooser({QStringLiteral("Priority_SP1"), QStringLiteral("Reason_SP1"), QStringLiteral("Note_SP1")});
    // Unchecking one dependent turns Priority and the submit point to partly checked. Priority was
    // chosen by name at the start, yet drops out of the result, leaving Reason_SP1.
    itemWithText(chooser.tree, QStringLiteral("Note"))->setCheckState(0, Qt::Unchecked);
    QCOMPARE(states(chooser.tree->invisibleRootItem()),
             QStringLiteral("Order desk~(Priority~(Reason+ Note-) Customer-) Broken-"));
    QCOMPARE(chooser.chosenNames(), QStringLiteral("Reason_SP1"));
}

void tst_ChooseSubmitMetaFieldsDlg::nothingChosenTakesNothing()
{
    Chooser chooser({});
    // Row 1 is the Broken point: it can be checked, but has no field to give.
    chooser.tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // An empty and a null QString compare equal, so this holds whichever of them join gives for an
    // empty list.
    QCOMPARE(chooser.chosenNames(), QString());
}

// The dialogs are widgets, so the main function has to create a QApplication. The moc include
// below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_ChooseSubmitMetaFieldsDlg)
#include "tst_ChooseSubmitMetaFieldsDlg.moc"
