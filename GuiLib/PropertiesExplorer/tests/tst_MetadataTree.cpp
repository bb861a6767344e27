// The tree of the metadata fields dialog: building from stored sets (cycles included), labels of
// new fields, adding and removing, dragging items (refused drops included), taking over
// submit-point fields, the result text and what the editor's edits change on the items.
#include "MetadataTesting.h"

#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QAbstractItemModelTester>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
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
    explicit TestedTree(const MetadataFields& fields, const QString& context = QString())
        : tree(&fields, context)
        , tester(tree.model(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }

    DroppableTree tree;
    QAbstractItemModelTester tester;
};

QString attributeOf(const QString& xml, const QString& name, const QString& key)
{
    return MetadataFields(xml).getField(name).getProperty(key);
}

bool hasAttribute(const QString& xml, const QString& name, const QString& key)
{
    return MetadataFields(xml).getField(name).hasProperty(key);
}

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

QImage resourceImage(const QString& path)
{
    return iconImage(QIcon(path));
}

} // namespace

class tst_MetadataTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void building_data();
    void building();
    void itemsShowLabelFlagsAndOrigin();
    void invalidSetGivesEmptyTree();
    void nextLabel_data();
    void nextLabel();
    void addingGoesAfterCurrentTopLevelItem_data();
    void addingGoesAfterCurrentTopLevelItem();
    void drops_data();
    void drops();
    void emptyTreeGivesEmptyResult();
    void removingTakesDependentsAlong();
    void removedFieldIsNeverSubmitted();
    void currentChangeSubmitsThenShows();
    void editorChangesLabelAndIcon();
    void takingOverSubmitPointFields();
};

void tst_MetadataTree::initTestCase()
{
    GuiTest::useFixedFont();
}

void tst_MetadataTree::building_data()
{
    QTest::addColumn<QList<FlowObjectField>>("definitions");
    QTest::addColumn<QString>("expectedOutline");
    QTest::addColumn<QStringList>("resultOrder");

    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const QString c = QStringLiteral("C");
    QTest::newRow("dependent before its parent")
        << QList<FlowObjectField>{dependent(b, a), field(a, a), field(c, c)} << QStringLiteral("A(B) C")
        << QStringList{a, b, c};
    QTest::newRow("chain listed backwards")
        << QList<FlowObjectField>{dependent(c, b), dependent(b, a), field(a, a)} << QStringLiteral("A(B(C))")
        << QStringList{a, b, c};
    FlowObjectField unlabelled = field(b, b);
    unlabelled.removeProperty(QStringLiteral("LocalizedTagName"));
    FlowObjectField undescribed = field(c, c);
    undescribed.removeProperty(QStringLiteral("Tooltip"));
    QTest::newRow("without label or description")
        << QList<FlowObjectField>{field(a, a), unlabelled, undescribed} << QStringLiteral("A") << QStringList{a};
    QTest::newRow("unknown parent") << QList<FlowObjectField>{dependent(b, QStringLiteral("Gone")), field(a, a)}
                                    << QStringLiteral("B A") << QStringList{b, a};
    QTest::newRow("field on itself") << QList<FlowObjectField>{dependent(a, a), field(b, b)} << QStringLiteral("A B")
                                     << QStringList{a, b};
    QTest::newRow("two fields on each other")
        << QList<FlowObjectField>{dependent(a, b), dependent(b, a)} << QStringLiteral("A(B)") << QStringList{a, b};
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
        if (resultOrder.contains(definition.getName())) {
            QCOMPARE(attributeOf(result, definition.getName(), QStringLiteral("Dependency")),
                     definition.getProperty(QStringLiteral("Dependency")));
        }
    }
}

void tst_MetadataTree::itemsShowLabelFlagsAndOrigin()
{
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
    QCOMPARE(iconImage(a->icon(0)), resourceImage(QStringLiteral(":/Images/img_Editable.png")));
    QCOMPARE(iconImage(b->icon(0)), resourceImage(QStringLiteral(":/Images/img_ReadOnly.png")));
    QCOMPARE(iconImage(c->icon(0)), resourceImage(QStringLiteral(":/Images/img_Hide.png")));
    QCOMPARE(a->type(), int(MetadataTree::DefinedFieldItem));
    QCOMPARE(c->type(), int(MetadataTree::SubmitPointFieldItem));
    QCOMPARE(tested.tree.submitFieldNames(), QStringList{QStringLiteral("C")});
}

void tst_MetadataTree::invalidSetGivesEmptyTree()
{
    const MetadataFields broken(QStringLiteral("<ValueDescription Type=\"metadatafields\"><A"));
    QVERIFY(!broken.isValid());
    TestedTree tested(broken);
    QCOMPARE(tested.tree.topLevelItemCount(), 0);
    MetadataTree withoutSet(nullptr, QString());
    QCOMPARE(withoutSet.topLevelItemCount(), 0);
    withoutSet.addFieldClickHandler();
    QCOMPARE(namesOf(withoutSet.fieldsXml()), QStringList{QStringLiteral("MetadataField1")});
}

void tst_MetadataTree::nextLabel_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList{} << QStringLiteral("Metadata Field 1");
    QTest::newRow("letter case ignored")
        << QStringList{QStringLiteral("Metadata Field 1"), QStringLiteral("metadata field 2")}
        << QStringLiteral("Metadata Field 3");
    QTest::newRow("gap first") << QStringList{QStringLiteral("Metadata Field 2")} << QStringLiteral("Metadata Field 1");
    QTest::newRow("dependents count") << QStringList{QStringLiteral("Metadata Field 1"), QStringLiteral("dependent")}
                                      << QStringLiteral("Metadata Field 3");
}

void tst_MetadataTree::nextLabel()
{
    QFETCH(QStringList, labels);
    QFETCH(QString, expected);
    QList<FlowObjectField> definitions;
    for (int i = 0; i < labels.size(); ++i)
        definitions.append(field(QStringLiteral("F%1").arg(i), labels.at(i)));
    if (labels.contains(QStringLiteral("dependent"))) {
        definitions.append(field(QStringLiteral("Sub"), QStringLiteral("METADATA FIELD 2"),
                                 {{QStringLiteral("Dependency"), QStringLiteral("F0")}}));
    }
    TestedTree tested(fieldSet(definitions));
    QCOMPARE(tested.tree.nextFieldLabel(), expected);
}

void tst_MetadataTree::addingGoesAfterCurrentTopLevelItem_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expectedOutline");
    QTest::newRow("no current item") << QString() << QStringLiteral("A(B(F) C) D(E) MetadataField1");
    QTest::newRow("first top-level item") << QStringLiteral("A") << QStringLiteral("A(B(F) C) MetadataField1 D(E)");
    QTest::newRow("last top-level item") << QStringLiteral("D") << QStringLiteral("A(B(F) C) D(E) MetadataField1");
    QTest::newRow("dependent field") << QStringLiteral("B") << QStringLiteral("A(B(F) C) D(E) MetadataField1");
}

void tst_MetadataTree::addingGoesAfterCurrentTopLevelItem()
{
    QFETCH(QString, current);
    QFETCH(QString, expectedOutline);
    TestedTree tested(familySet());
    if (!current.isEmpty())
        tested.tree.setCurrentItem(itemNamed(tested.tree, current));
    QSignalSpy shown(&tested.tree, &MetadataTree::showField);
    tested.tree.addFieldClickHandler();
    QCOMPARE(outline(tested.tree), expectedOutline);
    QTreeWidgetItem* added = tested.tree.currentItem();
    QCOMPARE(MetadataTree::fieldName(added), QStringLiteral("MetadataField1"));
    QCOMPARE(added->text(0), QStringLiteral("Metadata Field 1"));
    QCOMPARE(added->type(), int(MetadataTree::DefinedFieldItem));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().value<FlowObjectField>().getName(), QStringLiteral("MetadataField1"));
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
    QTest::newRow("onto another field") << "B" << "D" << "onto" << "A(C) D(E B(F))" << "D" << "";
    QTest::newRow("above a top-level field") << "F" << "A" << "above" << "F A(B C) D(E)" << "-" << "-";
    QTest::newRow("below a dependent of another") << "C" << "E" << "below" << "A(B(F)) D(E C)" << "D" << "";
    QTest::newRow("on the empty view") << "E" << "" << "viewport" << "A(B(F) C) D E" << "-" << "-";
    QTest::newRow("reordered beside its sibling") << "C" << "B" << "above" << "A(C B(F)) D(E)" << "A" << "y";
    QTest::newRow("refused onto itself") << "B" << "B" << "onto" << unchanged << "A" << "x";
    QTest::newRow("refused onto its dependent") << "B" << "F" << "onto" << unchanged << "A" << "x";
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
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.setCurrentItem(itemNamed(tree, dragged));

    QPoint position(10, tree.viewport()->height() - 5);
    if (!target.isEmpty()) {
        const QRect rect = tree.visualItemRect(itemNamed(tree, target));
        position = place == QLatin1String("above") ? QPoint(rect.center().x(), rect.top())
            : place == QLatin1String("below")      ? QPoint(rect.center().x(), rect.bottom())
                                                   : rect.center();
    }
    QSignalSpy layoutChanged(&tree, &MetadataTree::fieldsLayoutChanged);
    QMimeData data;
    QDropEvent drop(QPointF(position), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    tree.dropEvent(&drop);

    QCOMPARE(outline(tree), expectedOutline);
    const bool refused = expectedOutline == QLatin1String("A(B(F) C) D(E)");
    QCOMPARE(drop.isAccepted(), !refused);
    QCOMPARE(layoutChanged.isEmpty(), refused);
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

void tst_MetadataTree::emptyTreeGivesEmptyResult()
{
    TestedTree tested(fieldSet({field(QStringLiteral("A"), QStringLiteral("A"))}));
    tested.tree.setCurrentItem(tested.tree.topLevelItem(0));
    QSignalSpy cleared(&tested.tree, &MetadataTree::clearField);
    tested.tree.removeFieldClickHandler();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(tested.tree.fieldsXml(), QString());
    TestedTree empty(MetadataFields{});
    QCOMPARE(empty.tree.fieldsXml(), QString());
}

void tst_MetadataTree::removingTakesDependentsAlong()
{
    TestedTree tested(familySet());
    tested.tree.setCurrentItem(itemNamed(tested.tree, QStringLiteral("D")));
    tested.tree.removeFieldClickHandler();
    QCOMPARE(outline(tested.tree), QStringLiteral("A(B(F) C)"));
    // The item above on screen becomes current.
    QCOMPARE(MetadataTree::fieldName(tested.tree.currentItem()), QStringLiteral("C"));
    tested.tree.setCurrentItem(itemNamed(tested.tree, QStringLiteral("B")));
    tested.tree.removeFieldClickHandler();
    QCOMPARE(outline(tested.tree), QStringLiteral("A(C)"));
    QCOMPARE(MetadataTree::fieldName(tested.tree.currentItem()), QStringLiteral("A"));
    QCOMPARE(namesOf(tested.tree.fieldsXml()), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

void tst_MetadataTree::removedFieldIsNeverSubmitted()
{
    TestedTree tested(familySet());
    MetadataTree& tree = tested.tree;
    QStringList submitted;
    connect(&tree, &MetadataTree::submitField, &tree, [&submitted](FlowObjectField& definition) {
        submitted.append(definition.isNull() ? QStringLiteral("<null>") : definition.getName());
        definition.setProperty(QStringLiteral("Submitted"), QStringLiteral("Yes"));
    });
    for (const QString& removed : {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("E")}) {
        tree.setCurrentItem(itemNamed(tree, removed));
        submitted.clear();
        tree.removeFieldClickHandler();
        QVERIFY2(!submitted.contains(removed) && !submitted.contains(QStringLiteral("<null>")),
                 qPrintable(submitted.join(QLatin1Char(','))));
        // Whatever becomes current next hands out only its own, living field.
        if (tree.topLevelItemCount() > 0) {
            submitted.clear();
            tree.setCurrentItem(tree.topLevelItem(0));
            tree.setCurrentItem(nullptr);
            QVERIFY(!submitted.contains(removed) && !submitted.contains(QStringLiteral("<null>")));
        }
    }
    QCOMPARE(outline(tree), QStringLiteral("D"));
    QCOMPARE(namesOf(tree.fieldsXml()), QStringList{QStringLiteral("D")});
}

void tst_MetadataTree::currentChangeSubmitsThenShows()
{
    TestedTree tested(familySet());
    MetadataTree& tree = tested.tree;
    QStringList events;
    connect(&tree, &MetadataTree::submitField, &tree,
            [&events](FlowObjectField& definition) { events.append(QStringLiteral("submit ") + definition.getName()); });
    connect(&tree, &MetadataTree::showField, &tree,
            [&events](const FlowObjectField& definition) { events.append(QStringLiteral("show ") + definition.getName()); });
    connect(&tree, &MetadataTree::fieldsLayoutChanged, &tree, [&events] { events.append(QStringLiteral("layout")); });
    tree.setCurrentItem(itemNamed(tree, QStringLiteral("A")));
    tree.setCurrentItem(itemNamed(tree, QStringLiteral("E")));
    QCOMPARE(events, (QStringList{QStringLiteral("show A"), QStringLiteral("layout"), QStringLiteral("submit A"),
                                  QStringLiteral("show E"), QStringLiteral("layout")}));
}

void tst_MetadataTree::editorChangesLabelAndIcon()
{
    TestedTree tested(fieldSet({field(QStringLiteral("A"), QStringLiteral("A"),
                                      {{QStringLiteral("DisplayField"), QStringLiteral("No")},
                                       {QStringLiteral("ReadOnly"), QStringLiteral("No")}})}));
    MetadataTree& tree = tested.tree;
    tree.fieldPropertyChangeHandler(QStringLiteral("Name"), QStringLiteral("Nothing current"));
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("A"));

    tree.setCurrentItem(tree.topLevelItem(0));
    QTreeWidgetItem* item = tree.currentItem();
    tree.fieldPropertyChangeHandler(QStringLiteral("Name"), QStringLiteral("Customer"));
    QCOMPARE(item->text(0), QStringLiteral("Customer"));
    // Stored as hidden: a read-only change keeps the hidden icon.
    tree.fieldPropertyChangeHandler(QStringLiteral("ReadOnly"), QStringLiteral("Yes"));
    QCOMPARE(iconImage(item->icon(0)), resourceImage(QStringLiteral(":/Images/img_Hide.png")));
    tree.fieldPropertyChangeHandler(QStringLiteral("DisplayField"), QStringLiteral("Yes"));
    QCOMPARE(iconImage(item->icon(0)), resourceImage(QStringLiteral(":/Images/img_Editable.png")));
    tree.fieldPropertyChangeHandler(QStringLiteral("Tooltip"), QStringLiteral("ignored"));
    QCOMPARE(item->text(0), QStringLiteral("Customer"));
}

void tst_MetadataTree::takingOverSubmitPointFields()
{
    const QPair<QString, QString> fromSp1{QStringLiteral("ObjectId"), QStringLiteral("SP1")};
    TestedTree tested(fieldSet({field(QStringLiteral("Own"), QStringLiteral("Own")),
                                field(QStringLiteral("X_SP1"), QStringLiteral("X"), {fromSp1}),
                                field(QStringLiteral("Y_SP1"), QStringLiteral("Y"),
                                      {fromSp1, {QStringLiteral("Dependency"), QStringLiteral("X_SP1")}}),
                                field(QStringLiteral("Z_SP1"), QStringLiteral("Z"), {fromSp1})}));
    MetadataTree& tree = tested.tree;
    QCOMPARE(outline(tree), QStringLiteral("Own X_SP1(Y_SP1) Z_SP1"));
    tree.setCurrentItem(itemNamed(tree, QStringLiteral("Z_SP1")));

    MetadataFields chosen;
    chosen.createSubmitField(field(QStringLiteral("X"), QStringLiteral("X renamed")), QStringLiteral("SP1"));
    chosen.createSubmitField(field(QStringLiteral("W"), QStringLiteral("W")), QStringLiteral("SP2"));
    QStringList submitted;
    connect(&tree, &MetadataTree::submitField, &tree,
            [&submitted](FlowObjectField& definition) { submitted.append(definition.getName()); });
    tree.addSubmitFields(chosen);

    QCOMPARE(outline(tree), QStringLiteral("Own X_SP1 W_SP2"));
    QVERIFY(!submitted.contains(QStringLiteral("Z_SP1")));
    QCOMPARE(itemNamed(tree, QStringLiteral("W_SP2"))->type(), int(MetadataTree::SubmitPointFieldItem));
    const QString result = tree.fieldsXml();
    QCOMPARE(namesOf(result), (QStringList{QStringLiteral("Own"), QStringLiteral("X_SP1"), QStringLiteral("W_SP2")}));
    QCOMPARE(attributeOf(result, QStringLiteral("X_SP1"), QStringLiteral("LocalizedTagName")),
             QStringLiteral("X renamed"));
    QCOMPARE(tree.submitFieldNames(), (QStringList{QStringLiteral("X_SP1"), QStringLiteral("W_SP2")}));
}

QTEST_MAIN(tst_MetadataTree)
#include "tst_MetadataTree.moc"
