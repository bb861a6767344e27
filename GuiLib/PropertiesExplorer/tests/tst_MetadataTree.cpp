// The tree of the metadata fields dialog: building from stored sets (cycles included), adding and
// removing items, dragging items (refused drops included), taking over submit-point fields, the
// result text and the icons the editor's edits change. The list's steps over the tree (which field
// is shown and written, labels of new fields, the name rule) are the dialog's tests.
#include "MetadataTesting.h"

#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QAbstractItemModelTester>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

using GuiLib::MetadataTree;
using namespace MetadataTesting;
using QVCore::FlowObjectField;


namespace {

// Drops reach a view only through the drag in progress (QDrag::exec, which the offscreen platform
// ends at once): the tests hand their drop events to the tree directly.
class DroppableTree : public MetadataTree
{
public:
    using MetadataTree::MetadataTree;
    using MetadataTree::dropEvent;
};

// A tree kept under a model tester for its whole life.
struct TestedTree
{
    // The tests mostly pass a temporary set that is gone once the declaration ends, so the tree
    // has to take what it needs inside its constructor and must not hold on to the pointer.
    explicit TestedTree(const MetadataFields& fields, const QString& context = QString())
        : tree(&fields, context)
        , tester(tree.model(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }

    DroppableTree tree;
    // Declared after the tree because it is built from the tree's model, and therefore destroyed
    // before it. In the QtTest mode a broken model rule, such as a row change that is not
    // announced properly, fails the running test.
    QAbstractItemModelTester tester;
};

// Parses the result text again, so a test sees what would be saved and not what the tree holds in
// memory.
QString attributeOf(const QString& xml, const QString& name, const QString& key)
{
    return MetadataFields(xml).getField(name).getProperty(key);
}

// Asked separately because an attribute that is missing and one that is empty mean different
// things: the drops test expects an empty Dependencyvalue in some rows and none at all in others.
bool hasAttribute(const QString& xml, const QString& name, const QString& key)
{
    return MetadataFields(xml).getField(name).hasProperty(key);
}

// QIcon has no comparison operator, so icons are compared by the pixels they draw at one fixed
// size.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

QImage resourceImage(const QString& path)
{
    return iconImage(QIcon(path));
}

} // namespace

// Tests share no tree; each builds one from a set, acts on it and checks it twice: as an outline
// of the items and as the result text read back.
class tst_MetadataTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void building_data();
    void building();
    void itemsShowLabelFlagsAndOrigin();
    void invalidSetGivesEmptyTree();
    void addingGoesAfterCurrentTopLevelItem_data();
    void addingGoesAfterCurrentTopLevelItem();
    void drops_data();
    void drops();
    void movesRunThroughTheRowChanges();
    void emptyTreeGivesEmptyResult();
    void removingTakesDependentsAlong();
    void editorChangesIcon();
    void takingOverSubmitPointFields();
};

void tst_MetadataTree::initTestCase()
{
    GuiTest::useFixedFont();
}

void tst_MetadataTree::building_data()
{
    // In an outline, parentheses hold the dependents of the item before them: "A(B) C" is B below
    // A, with C at top level. The result lists the same items depth first, each parent ahead of
    // its dependents.
    QTest::addColumn<QList<FlowObjectField>>("definitions");
    QTest::addColumn<QString>("expectedOutline");
    QTest::addColumn<QStringList>("resultOrder");

    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString c = QStringLiteral("C");
    // B is listed before the parent it needs, so a build that looked just at items already placed
    // would leave it at top level.
    QTest::newRow("dependent before its parent")
        << QList<FlowObjectField>{dependent(b, a), field(a, a), field(c, c)} << QStringLiteral("A(B) C")
        << QStringList{a, b, c};
    // The same over two levels: C waits for B, which itself waits for A.
    QTest::newRow("chain listed backwards")
        << QList<FlowObjectField>{dependent(c, b), dependent(b, a), field(a, a)} << QStringLiteral("A(B(C))")
        << QStringList{a, b, c};
    // B loses its label and C its description. Either gap keeps a field out of the tree, and so
    // out of the result as well.
    FlowObjectField unlabelled = field(b, b);
    unlabelled.removeProperty(QStringLiteral("LocalizedTagName"));
    FlowObjectField undescribed = field(c, c);
    undescribed.removeProperty(QStringLiteral("Tooltip"));
    QTest::newRow("without label or description")
        << QList<FlowObjectField>{field(a, a), unlabelled, undescribed} << QStringLiteral("A") << QStringList{a};
    // A parent that does not exist leaves the field at top level in its listed place, ahead of A.
    QTest::newRow("unknown parent") << QList<FlowObjectField>{dependent(b, QStringLiteral("Gone")), field(a, a)}
                                    << QStringLiteral("B A") << QStringList{b, a};
    QTest::newRow("field on itself") << QList<FlowObjectField>{dependent(a, a), field(b, b)} << QStringLiteral("A B")
                                     << QStringList{a, b};
    // A circle has no natural top, so the field listed first becomes one: A goes to top level
    // although it names B as its parent, and B hangs below it.
    QTest::newRow("two fields on each other")
        << QList<FlowObjectField>{dependent(a, b), dependent(b, a)} << QStringLiteral("A(B)") << QStringList{a, b};
    // A names C, B names A and C names B. Starting from A at the top, B follows below it and C
    // below B, and the link from A back to C is not followed.
    QTest::newRow("three in a circle") << QList<FlowObjectField>{dependent(a, c), dependent(b, a), dependent(c, b)}
                                       << QStringLiteral("A(B(C))") << QStringList{a, b, c};
}

void tst_MetadataTree::building()
{
    QFETCH(QList<FlowObjectField>, definitions);
    QFETCH(QString, expectedOutline);
    QFETCH(QStringList, resultOrder);
    TestedTree tested(fieldSet(definitions));
    QCOMPARE(outline(tested.tree), expectedOutline);
    const QString result = tested.tree.fieldsXml();
    QCOMPARE(namesOf(result), resultOrder);
    // Dependencies stay as stored, also those that name no field or run in a circle.
    for (const FlowObjectField& definition : definitions) {
        // Definitions that were left out of the tree have nothing in the result to compare with.
        if (resultOrder.contains(definition.getName())) {
            QCOMPARE(attributeOf(result, definition.getName(), QStringLiteral("Dependency")),
                     definition.getProperty(QStringLiteral("Dependency")));
        }
    }
}

void tst_MetadataTree::itemsShowLabelFlagsAndOrigin()
{
    // A label that would read as bold and italic text if a view took it for markup.
    const QString markup = QStringLiteral("<b>Customer</b> & <i>co</i>");
    TestedTree tested(fieldSet({field(QStringLiteral("A"), markup,
                                      {{QStringLiteral("DisplayField"), QStringLiteral("Yes")},
                                       {QStringLiteral("ReadOnly"), QStringLiteral("No")}}),
                                field(QStringLiteral("B"), QStringLiteral("B"),
                                      {{QStringLiteral("DisplayField"), QStringLiteral("Yes")},
                                       {QStringLiteral("ReadOnly"), QStringLiteral("Yes")}}),
                                field(QStringLiteral("C"), QStringLiteral("C"),
                                      {{QStringLiteral("DisplayField"), QStringLiteral("No")},
                                       {QStringLiteral("ReadOnly"), QStringLiteral("Yes")},
                                       {QStringLiteral("ObjectId"), QStringLiteral("SP1")}})}));
    QTreeWidgetItem* a = itemNamed(tested.tree, QStringLiteral("A"));
    QTreeWidgetItem* b = itemNamed(tested.tree, QStringLiteral("B"));
    QTreeWidgetItem* c = itemNamed(tested.tree, QStringLiteral("C"));
    // Labels from a stored set are plain text: shown as they are, with no tool tip that could
    // read them as markup.
    QCOMPARE(a->text(0), markup);
    QVERIFY(!a->data(0, Qt::ToolTipRole).isValid());
    // The three fields cover the order of the flags: displayed and editable, displayed and
    // read-only, then hidden. C is read-only too, yet shows the hidden icon, so not being
    // displayed outranks read-only.
    QCOMPARE(iconImage(a->icon(0)), resourceImage(QStringLiteral(":/Images/img_Editable.png")));
    QCOMPARE(iconImage(b->icon(0)), resourceImage(QStringLiteral(":/Images/img_ReadOnly.png")));
    QCOMPARE(iconImage(c->icon(0)), resourceImage(QStringLiteral(":/Images/img_Hide.png")));
    // What sets the item types apart is the ObjectId: A has none, while C carries "SP1" and is
    // therefore listed among the submit-point fields.
    QCOMPARE(a->type(), int(MetadataTree::DefinedFieldItem));
    QCOMPARE(c->type(), int(MetadataTree::SubmitPointFieldItem));
    QCOMPARE(tested.tree.submitFieldNames(), QStringList{QStringLiteral("C")});
}

void tst_MetadataTree::invalidSetGivesEmptyTree()
{
    // The text breaks off inside a tag, so the set cannot be parsed. The tree is then empty
    // instead of half filled.
    const MetadataFields broken(QStringLiteral("<ValueDescription Type=\"metadatafields\"><A"));
    QVERIFY(!broken.isValid());
    TestedTree tested(broken);
    QCOMPARE(tested.tree.topLevelItemCount(), 0);
    // A null set is a permitted argument and counts as no fields. Such a tree must still accept a
    // new field and write it out.
    MetadataTree withoutSet(nullptr, QString());
    QCOMPARE(withoutSet.topLevelItemCount(), 0);
    withoutSet.addField(MetadataTree::numberedLabel(1));
    QCOMPARE(namesOf(withoutSet.fieldsXml()), QStringList{QStringLiteral("MetadataField1")});
}

void tst_MetadataTree::addingGoesAfterCurrentTopLevelItem_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expectedOutline");
    // The new field goes right behind a current top-level item, past all of its dependents.
    // Without one it goes to the end.
    QTest::newRow("no current item") << QString() << QStringLiteral("A(B(F) C) D(E) MetadataField1");
    QTest::newRow("first top-level item") << QStringLiteral("A") << QStringLiteral("A(B(F) C) MetadataField1 D(E)");
    QTest::newRow("last top-level item") << QStringLiteral("D") << QStringLiteral("A(B(F) C) D(E) MetadataField1");
    // B is current but not at top level. The new field then goes to the end, not behind A, the
    // parent of B.
    QTest::newRow("dependent field") << QStringLiteral("B") << QStringLiteral("A(B(F) C) D(E) MetadataField1");
}

void tst_MetadataTree::addingGoesAfterCurrentTopLevelItem()
{
    QFETCH(QString, current);
    QFETCH(QString, expectedOutline);
    TestedTree tested(familySet());
    if (!current.isEmpty())
        tested.tree.setCurrentItem(itemNamed(tested.tree, current));
    QTreeWidgetItem* added = tested.tree.addField(MetadataTree::numberedLabel(1));
    QCOMPARE(outline(tested.tree), expectedOutline);
    // The name is made from the label: "Metadata Field 1" becomes "MetadataField1", while the item
    // and the stored label keep the spaces.
    QCOMPARE(MetadataTree::fieldName(added), QStringLiteral("MetadataField1"));
    QCOMPARE(added->text(0), QStringLiteral("Metadata Field 1"));
    QCOMPARE(added->type(), int(MetadataTree::DefinedFieldItem));
    QCOMPARE(tested.tree.fieldOf(added).getProperty(QStringLiteral("LocalizedTagName")), QStringLiteral("Metadata Field 1"));
    // The new definition keeps its item in the result.
    QVERIFY(namesOf(tested.tree.fieldsXml()).contains(QStringLiteral("MetadataField1")));
}

// Drops at synthetic positions: onto an item, in the band at its top or bottom edge, or below
// all items. Dropping an item onto itself or one of its dependents is refused.
void tst_MetadataTree::drops_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("expectedOutline");
    QTest::addColumn<QString>("dependency"); // of the dragged field; "-" for none
    QTest::addColumn<QString>("dependencyValue");

    const QString unchanged = QStringLiteral("A(B(F) C) D(E)");
    // F moves along with B, and both end up behind E. The condition "x" referred to the old parent
    // A, so under D it becomes empty while the attribute itself remains.
    QTest::newRow("onto another field") << "B" << "D" << "onto" << "A(C) D(E B(F))" << "D" << "";
    // At top level there is no parent, so both dependency attributes are removed and not just
    // emptied.
    QTest::newRow("above a top-level field") << "F" << "A" << "above" << "F A(B C) D(E)" << "-" << "-";
    // Dropping beside an item takes over that item's parent: next to E, field C becomes a
    // dependent of D.
    QTest::newRow("below a dependent of another") << "C" << "E" << "below" << "A(B(F)) D(E C)" << "D" << "";
    QTest::newRow("on the empty view") << "E" << "" << "viewport" << "A(B(F) C) D E" << "-" << "-";
    // The parent stays A, so the condition "y" is still meaningful and survives the move.
    QTest::newRow("reordered beside its sibling") << "C" << "B" << "above" << "A(C B(F)) D(E)" << "A" << "y";
    QTest::newRow("refused onto itself") << "B" << "B" << "onto" << unchanged << "A" << "x";
    QTest::newRow("refused onto its dependent") << "B" << "F" << "onto" << unchanged << "A" << "x";
    // Below F, field A would become a dependent of B, which itself depends on A. The check must
    // therefore cover the parent of the target place, not just the target item.
    QTest::newRow("refused beside its dependent") << "A" << "F" << "below" << unchanged << "-" << "-";
}

void tst_MetadataTree::drops()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QString, place);
    QFETCH(QString, expectedOutline);
    QFETCH(QString, dependency);
    QFETCH(QString, dependencyValue);

    TestedTree tested(familySet());
    DroppableTree& tree = tested.tree;
    tree.resize(300, 400);
    tree.show();
    // Item positions are read from the laid-out view below, so it needs its size and has to be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setCurrentItem(itemNamed(tree, dragged));

    // A point just above the lower edge of the viewport, which at this height lies below the last
    // item.
    QPoint position(10, tree.viewport()->height() - 5);
    if (!target.isEmpty()) {
        const QRect rect = tree.visualItemRect(itemNamed(tree, target));
        // The first and last pixel rows of an item still belong to it but lie in the edge bands,
        // where a drop means beside the item; the centre means onto it.
        position = place == QLatin1String("above") ? QPoint(rect.center().x(), rect.top())
            : place == QLatin1String("below")      ? QPoint(rect.center().x(), rect.bottom())
                                                   : rect.center();
    }
    int moves = 0;
    // The tree hands over its move as a function and leaves running it to this callback. Without
    // the call to change() the item would stay where it is.
    tree.setRowChanges([&moves](const std::function<void()>& change) {
        ++moves;
        change();
    });
    // The event carries no data and no source, so the tree can tell what is being dragged only
    // from its own state, set by setCurrentItem above.
    QMimeData data;
    QDropEvent drop(QPointF(position), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    tree.dropEvent(&drop);

    QCOMPARE(outline(tree), expectedOutline);
    // A refused drop is recognised by an expected outline equal to the one at the start. None of
    // the accepted rows ends that way.
    const bool refused = expectedOutline == QLatin1String("A(B(F) C) D(E)");
    QCOMPARE(drop.isAccepted(), !refused);
    // A refusal must be decided before the row changes start, or whoever supplied them would run
    // its steps for a move that does not happen.
    QCOMPARE(moves, refused ? 0 : 1);
    const QString result = tree.fieldsXml();
    if (dependency == QLatin1String("-")) {
        QVERIFY(!hasAttribute(result, dragged, QStringLiteral("Dependency")));
        QVERIFY(!hasAttribute(result, dragged, QStringLiteral("Dependencyvalue")));
    } else {
        QCOMPARE(attributeOf(result, dragged, QStringLiteral("Dependency")), dependency);
        QCOMPARE(attributeOf(result, dragged, QStringLiteral("Dependencyvalue")), dependencyValue);
    }
    if (!refused)
        QCOMPARE(MetadataTree::fieldName(tree.currentItem()), dragged);
}

// The dependency buttons, drops and submit-point fields taken over move items through the row
// changes the tree was given (the list's steps), once per move.
void tst_MetadataTree::movesRunThroughTheRowChanges()
{
    TestedTree tested(familySet());
    MetadataTree& tree = tested.tree;
    QStringList changes;
    // Records the outline before each move is carried out, so the list shows the state every
    // change started from.
    tree.setRowChanges([&](const std::function<void()>& change) {
        changes.append(outline(tree));
        change();
    });
    tree.setCurrentItem(itemNamed(tree, QStringLiteral("C")));
    // C becomes a dependent of B, the sibling above it, giving "A(B(F C)) D(E)".
    // makeIndependentHandler then lifts it back behind B, which restores the first outline.
    tree.makeDependentHandler();
    tree.makeIndependentHandler();
    QCOMPARE(outline(tree), QStringLiteral("A(B(F) C) D(E)"));
    // An empty choice with no submit-point fields in the tree alters nothing, yet it still runs
    // through the row changes once, which accounts for the third entry.
    tree.addSubmitFields(MetadataFields());
    QCOMPARE(changes, (QStringList{QStringLiteral("A(B(F) C) D(E)"), QStringLiteral("A(B(F C)) D(E)"),
                                   QStringLiteral("A(B(F) C) D(E)")}));
}

void tst_MetadataTree::emptyTreeGivesEmptyResult()
{
    TestedTree tested(fieldSet({field(QStringLiteral("A"), QStringLiteral("A"))}));
    tested.tree.removeField(tested.tree.topLevelItem(0));
    QCOMPARE(tested.tree.topLevelItemCount(), 0);
    // With no items left the result is an empty text, not a set without fields. A tree that was
    // empty from the start gives the same.
    QCOMPARE(tested.tree.fieldsXml(), QString());
    TestedTree empty(MetadataFields{});
    QCOMPARE(empty.tree.fieldsXml(), QString());
}

void tst_MetadataTree::removingTakesDependentsAlong()
{
    TestedTree tested(familySet());
    tested.tree.setCurrentItem(itemNamed(tested.tree, QStringLiteral("D")));
    // E goes with D. Seen on screen, the row above D is C, the last dependent of A, and not A
    // itself.
    tested.tree.removeField(tested.tree.currentItem());
    QCOMPARE(outline(tested.tree), QStringLiteral("A(B(F) C)"));
    // The item above on screen becomes current.
    QCOMPARE(MetadataTree::fieldName(tested.tree.currentItem()), QStringLiteral("C"));
    tested.tree.setCurrentItem(itemNamed(tested.tree, QStringLiteral("B")));
    // F goes with B, and the row above is now the parent A. The result must have lost both fields
    // too, not just their items.
    tested.tree.removeField(tested.tree.currentItem());
    QCOMPARE(outline(tested.tree), QStringLiteral("A(C)"));
    QCOMPARE(MetadataTree::fieldName(tested.tree.currentItem()), QStringLiteral("A"));
    QCOMPARE(namesOf(tested.tree.fieldsXml()), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

void tst_MetadataTree::editorChangesIcon()
{
    TestedTree tested(fieldSet({field(QStringLiteral("A"), QStringLiteral("A"),
                                      {{QStringLiteral("DisplayField"), QStringLiteral("No")},
                                       {QStringLiteral("ReadOnly"), QStringLiteral("No")}})}));
    MetadataTree& tree = tested.tree;
    // No item has been made current yet, so the change belongs to no field and the icon of the one
    // item stays as it was.
    tree.fieldPropertyChangeHandler(QStringLiteral("DisplayField"), QStringLiteral("Yes"));
    QCOMPARE(iconImage(tree.topLevelItem(0)->icon(0)), resourceImage(QStringLiteral(":/Images/img_Hide.png")));

    tree.setCurrentItem(tree.topLevelItem(0));
    QTreeWidgetItem* item = tree.currentItem();
    // The label is the list steps': the editor's label change leaves the item alone.
    tree.fieldPropertyChangeHandler(QStringLiteral("Name"), QStringLiteral("Customer"));
    QCOMPARE(item->text(0), QStringLiteral("A"));
    // Stored as hidden: a read-only change keeps the hidden icon.
    tree.fieldPropertyChangeHandler(QStringLiteral("ReadOnly"), QStringLiteral("Yes"));
    QCOMPARE(iconImage(item->icon(0)), resourceImage(QStringLiteral(":/Images/img_Hide.png")));
    // The edits reach the icon but not the stored definition. ReadOnly is still "No" there, so
    // displaying the field gives the editable icon in spite of the read-only change just before.
    tree.fieldPropertyChangeHandler(QStringLiteral("DisplayField"), QStringLiteral("Yes"));
    QCOMPARE(iconImage(item->icon(0)), resourceImage(QStringLiteral(":/Images/img_Editable.png")));
    // A property that neither the icon nor the label depends on must pass without effect.
    tree.fieldPropertyChangeHandler(QStringLiteral("Tooltip"), QStringLiteral("ignored"));
    QCOMPARE(item->text(0), QStringLiteral("A"));
}

void tst_MetadataTree::takingOverSubmitPointFields()
{
    const QPair<QString, QString> fromSp1{QStringLiteral("ObjectId"), QStringLiteral("SP1")};
    // Own has no ObjectId and so is not from a submit point. The other three are, with Y_SP1 below
    // X_SP1 to cover a dependent of a field that stays.
    TestedTree tested(fieldSet({field(QStringLiteral("Own"), QStringLiteral("Own")),
                                field(QStringLiteral("X_SP1"), QStringLiteral("X"), {fromSp1}),
                                field(QStringLiteral("Y_SP1"), QStringLiteral("Y"),
                                      {fromSp1, {QStringLiteral("Dependency"), QStringLiteral("X_SP1")}}),
                                field(QStringLiteral("Z_SP1"), QStringLiteral("Z"), {fromSp1})}));
    MetadataTree& tree = tested.tree;
    QCOMPARE(outline(tree), QStringLiteral("Own X_SP1(Y_SP1) Z_SP1"));
    // The current item is one that the new choice removes, so taking over has to cope with losing
    // it.
    tree.setCurrentItem(itemNamed(tree, QStringLiteral("Z_SP1")));

    MetadataFields chosen;
    // The name is joined from the field and its submit point: "X" from "SP1" becomes "X_SP1" and
    // thereby meets the field already in the tree.
    chosen.createSubmitField(field(QStringLiteral("X"), QStringLiteral("X renamed")), QStringLiteral("SP1"));
    chosen.createSubmitField(field(QStringLiteral("W"), QStringLiteral("W")), QStringLiteral("SP2"));
    // The choice replaces the earlier one. X_SP1 is in it and stays, W_SP2 is new and goes to the
    // end, while Y_SP1 and Z_SP1 are not chosen and disappear, Y_SP1 even though its parent
    // remains. Own is left alone.
    tree.addSubmitFields(chosen);

    QCOMPARE(outline(tree), QStringLiteral("Own X_SP1 W_SP2"));
    QCOMPARE(itemNamed(tree, QStringLiteral("W_SP2"))->type(), int(MetadataTree::SubmitPointFieldItem));
    const QString result = tree.fieldsXml();
    QCOMPARE(namesOf(result), (QStringList{QStringLiteral("Own"), QStringLiteral("X_SP1"), QStringLiteral("W_SP2")}));
    // The field that stays is still brought up to date: its label comes from the new choice, not
    // from the stored set.
    QCOMPARE(attributeOf(result, QStringLiteral("X_SP1"), QStringLiteral("LocalizedTagName")),
             QStringLiteral("X renamed"));
    QCOMPARE(tree.submitFieldNames(), (QStringList{QStringLiteral("X_SP1"), QStringLiteral("W_SP2")}));
}

// Trees are widgets and need the application object that this macro's main creates before the
// tests run.
QTEST_MAIN(tst_MetadataTree)
#include "tst_MetadataTree.moc"
