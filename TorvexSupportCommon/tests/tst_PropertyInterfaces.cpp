// The property model: a collection's defaults and children, tree search and collection,
// recursive signal connections, editor history and a new property's defaults.
#include "PropertyTestSupport.h"

#include "TorvexSupportCommon/Properties/IProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QPointer>
#include <QTest>

#include <memory>

using PropertyTest::DependentsGroup;
using PropertyTest::LeafProperty;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;

namespace {

// Counts who sent the signals it is connected to.
class SignalCounter : public QObject
{
    Q_OBJECT

public:
    // Kept in arrival order with repeats, so a test can check who emitted, how often and in which
    // order.
    QList<QObject*> senders;

public slots:
    // sender() is valid only while a slot runs because of a signal; calling this directly would
    // append null.
    void onSignal() { senders.append(sender()); }
};

// root
//   a
//   group "g"
//     b
//     hidden (inactive)
//   c
struct Tree
{
    // Both groups get a localized name but report an empty tag, which is why tests tell them apart
    // by localizedName() or by their place in a list.
    Tree()
        : root(new DependentsGroup(QStringLiteral("Root")))
    {
        // The assignment inside the argument keeps the pointer for the tests while the same object
        // goes into the tree.
        root->appendChild(a = new LeafProperty(QStringLiteral("a")));
        group = new DependentsGroup(QStringLiteral("Group"));
        root->appendChild(group);
        group->appendChild(b = new LeafProperty(QStringLiteral("b")));
        // The leaf is attached as an inactive dependent, yet search, collection and recursive
        // connections are all expected to reach it.
        group->appendInactive(hidden = new LeafProperty(QStringLiteral("hidden")));
        root->appendChild(c = new LeafProperty(QStringLiteral("c")));
    }

    // Owns the root alone. The raw pointers below own nothing and must not be used once the tree
    // is gone.
    std::unique_ptr<DependentsGroup> root;
    IProperty* a;
    DependentsGroup* group;
    IProperty* b;
    IProperty* hidden;
    IProperty* c;
};

// Keeps the order of the list, and a property without a tag yields an empty string, so groups
// still show up in the result.
QStringList tags(const QList<IProperty*>& properties)
{
    QStringList names;
    for (IProperty* property : properties)
        names.append(property->tagName());
    return names;
}

} // namespace

class tst_PropertyInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void newCollectionIsAnEmptyGroupWithoutValue();
    void childCountIgnoresTheActiveFlag_data();
    void childCountIgnoresTheActiveFlag();
    void removeChild_data();
    void removeChild();
    void insertChildOnlyBeforeAnExistingChild_data();
    void insertChildOnlyBeforeAnExistingChild();
    void childAtOutOfRangeGivesNull_data();
    void childAtOutOfRangeGivesNull();
    void removeAllChildrenHandsThemBack();
    void collectionDeletesItsChildrenOnce();
    void findProperty_data();
    void findProperty();
    void collectProperties_data();
    void collectProperties();
    void connectPropertySignals_data();
    void connectPropertySignals();
    void setEditorKeepsThePreviousEditor();
    void newPropertyDefaults();
};

void tst_PropertyInterfaces::newCollectionIsAnEmptyGroupWithoutValue()
{
    PropertyCollection collection(QStringLiteral("Settings"));
    QCOMPARE(collection.localizedName(), QStringLiteral("Settings"));
    QVERIFY(collection.tagName().isEmpty());
    QVERIFY(!collection.owner());
    QCOMPARE(collection.childCount(false), 0);
    QVERIFY(!collection.value().isValid());
    QVERIFY(!collection.previousValue().isValid());
    QVERIFY(!collection.dependencyValue().isValid());
    QVERIFY(!collection.decoration().isValid());
    QVERIFY(collection.valueText().isEmpty());
    QVERIFY(!collection.createEditor(nullptr, nullptr, nullptr, true));
    QVERIFY(collection.isGroup());
    // A collection takes no value: the call is accepted, but value() stays invalid afterwards.
    collection.setValue(QStringLiteral("x"), false, true);
    QVERIFY(!collection.value().isValid());
}

void tst_PropertyInterfaces::childCountIgnoresTheActiveFlag_data()
{
    QTest::addColumn<int>("children");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void tst_PropertyInterfaces::childCountIgnoresTheActiveFlag()
{
    QFETCH(int, children);
    PropertyCollection collection(QStringLiteral("c"));
    for (int i = 0; i < children; ++i)
        collection.appendChild(new LeafProperty(QString::number(i)));
    QCOMPARE(collection.childCount(true), children);
    QCOMPARE(collection.childCount(false), children);
    // Without children the index would be -1, which is out of range and asserts in debug builds.
    // With three children the last one, index 2, must be the same object through both accessors.
    if (children > 0)
        QCOMPARE(collection.child(children - 1), collection.childAt(children - 1, false));
}

void tst_PropertyInterfaces::removeChild_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("countAfter");
    QTest::newRow("a child") << "child" << 1;
    QTest::newRow("not a child") << "stranger" << 2;
    // The list is first, second, second. Removing second drops both entries, so one child is left,
    // not two.
    QTest::newRow("listed twice") << "twice" << 1;
    QTest::newRow("null") << "null" << 2;
}

void tst_PropertyInterfaces::removeChild()
{
    QFETCH(QString, kind);
    QFETCH(int, countAfter);
    PropertyCollection collection(QStringLiteral("c"));
    PropertyCollection elsewhere(QStringLiteral("other"));
    auto* first = new LeafProperty(QStringLiteral("first"));
    auto* second = new LeafProperty(QStringLiteral("second"));
    collection.appendChild(first);
    collection.appendChild(second);
    auto* stranger = new LeafProperty(QStringLiteral("stranger"));
    // Gives the stranger a parent of its own, so the test can see that parent being reset by a
    // collection that never listed it.
    elsewhere.appendChild(stranger);

    IProperty* removed = nullptr;
    if (kind == QLatin1String("child")) {
        removed = first;
    } else if (kind == QLatin1String("stranger")) {
        removed = stranger;
    } else if (kind == QLatin1String("twice")) {
        collection.appendChild(second);
        removed = second;
    }
    // For the "null" row removed is still nullptr here; the call must leave both children in
    // place.
    collection.removeChild(removed);

    QCOMPARE(collection.childCount(false), countAfter);
    if (removed) {
        QCOMPARE(collection.indexOf(removed), -1);
        QVERIFY(!removed->parentProperty()); // reset also for a property that was no child
    }
    // The stranger is not deleted here because it is still listed in elsewhere, and null matches
    // neither pointer. A removed child no longer belongs to the collection, so without this delete
    // it would leak.
    if (removed == second || removed == first)
        delete removed; // handed back to the caller
}

void tst_PropertyInterfaces::insertChildOnlyBeforeAnExistingChild_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedIndex");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("before the last") << 1 << 1;
    // With two children, index 2 is not treated as an append: the insert is refused and indexOf()
    // gives -1.
    QTest::newRow("at the count") << 2 << -1;
    QTest::newRow("beyond") << 5 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void tst_PropertyInterfaces::insertChildOnlyBeforeAnExistingChild()
{
    QFETCH(int, index);
    QFETCH(int, expectedIndex);
    PropertyCollection collection(QStringLiteral("c"));
    collection.appendChild(new LeafProperty(QStringLiteral("x")));
    collection.appendChild(new LeafProperty(QStringLiteral("y")));
    // The test keeps ownership, since a refused insert leaves the property with no collection to
    // delete it.
    auto inserted = std::make_unique<LeafProperty>(QStringLiteral("new"));
    collection.insertChild(index, inserted.get());
    QCOMPARE(collection.indexOf(inserted.get()), expectedIndex);
    // A refused insert must not set the parent either; otherwise the property would point at a
    // collection that does not list it.
    QCOMPARE(inserted->parentProperty(), expectedIndex >= 0 ? &collection : nullptr);
    QCOMPARE(collection.childCount(false), expectedIndex >= 0 ? 3 : 2);
    // An accepted property has two owners, the collection and the unique_ptr. Taking it out again
    // prevents a double deletion when both go out of scope.
    if (expectedIndex >= 0)
        collection.removeChild(inserted.get());
    // Index 0 is valid here, so it is the null pointer alone that makes the insert do nothing.
    collection.insertChild(0, nullptr);
    QCOMPARE(collection.childCount(false), 2);
}

void tst_PropertyInterfaces::childAtOutOfRangeGivesNull_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("at the count") << 1;
    QTest::newRow("negative") << -1;
}

void tst_PropertyInterfaces::childAtOutOfRangeGivesNull()
{
#ifndef QT_NO_DEBUG
    // QSKIP returns from the function, so the null results below are checked only in builds that
    // define QT_NO_DEBUG, where Q_ASSERT is compiled out.
    QSKIP("an index out of range asserts in debug builds");
#endif
    QFETCH(int, index);
    PropertyCollection collection(QStringLiteral("c"));
    collection.appendChild(new LeafProperty(QStringLiteral("x")));
    QVERIFY(!collection.childAt(index, false));
    QVERIFY(!collection.child(index));
}

void tst_PropertyInterfaces::removeAllChildrenHandsThemBack()
{
    PropertyCollection collection(QStringLiteral("c"));
    // The unique_ptrs delete the leaves at the end of the test. That is correct only because
    // removeAllChildren() detaches children without deleting them; the parentProperty() checks
    // below also need them alive.
    auto first = std::make_unique<LeafProperty>(QStringLiteral("x"));
    auto second = std::make_unique<LeafProperty>(QStringLiteral("y"));
    collection.appendChild(first.get());
    collection.appendChild(second.get());
    collection.removeAllChildren();
    QCOMPARE(collection.childCount(false), 0);
    QVERIFY(!first->parentProperty());
    QVERIFY(!second->parentProperty());
}

void tst_PropertyInterfaces::collectionDeletesItsChildrenOnce()
{
    auto* collection = new PropertyCollection(QStringLiteral("c"));
    // QPointer turns null when its QObject is destroyed, which lets the test observe the deletion
    // without touching freed memory.
    QPointer<IProperty> child = new LeafProperty(QStringLiteral("x"));
    QPointer<IProperty> twice = new LeafProperty(QStringLiteral("y"));
    collection->appendChild(child);
    collection->appendChild(twice);
    // Listed a second time on purpose: a destructor that deleted once per entry would delete this
    // leaf twice.
    collection->appendChild(twice);
    QCOMPARE(child->parentProperty(), collection);
    delete collection;
    QVERIFY(child.isNull());
    QVERIFY(twice.isNull());
}

void tst_PropertyInterfaces::findProperty_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("found"); // the localized name, empty for none
    // The inner group has an empty tag as well. The search visits the root first, so "Root" is
    // found and not "Group".
    QTest::newRow("root's own tag") << "" << "Root";
    QTest::newRow("first child") << "a" << "a";
    QTest::newRow("grandchild") << "b" << "b";
    QTest::newRow("inactive dependent") << "hidden" << "hidden";
    QTest::newRow("after a group") << "c" << "c";
    QTest::newRow("missing") << "nothing" << "";
    QTest::newRow("case-sensitive") << "A" << "";
}

void tst_PropertyInterfaces::findProperty()
{
    QFETCH(QString, tag);
    QFETCH(QString, found);
    Tree tree;
    IProperty* property = IProperty::findProperty(tree.root.get(), tag);
    // Comparing localized names shows which of the two untagged groups was found. No match becomes
    // an empty string, equal to the empty "found" cell.
    QCOMPARE(property ? property->localizedName() : QString(), found);
}

void tst_PropertyInterfaces::collectProperties_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("leaf") << "a" << QStringList{"a"};
    QTest::newRow("group with an inactive child") << "group" << QStringList{"", "b", "hidden"};
    // Each group comes before its own children: Root, a, Group, b, hidden, c. The two empty
    // strings are the groups.
    QTest::newRow("whole tree, depth first") << "root" << QStringList{"", "a", "", "b", "hidden", "c"};
    QTest::newRow("null") << "null" << QStringList();
}

void tst_PropertyInterfaces::collectProperties()
{
    QFETCH(QString, start);
    QFETCH(QStringList, tags);
    Tree tree;
    // value() gives nullptr for an unknown key too, so a mistyped start name in a row would act
    // like the "null" row.
    const QMap<QString, IProperty*> starts = {
        {"a", tree.a}, {"group", tree.group}, {"root", tree.root.get()}, {"null", nullptr}};
    // The leading :: is needed because the fetched local variable tags hides the helper function
    // of that name.
    QCOMPARE(::tags(TorvexSupportCommon::collectProperties(starts.value(start))), tags);
}

void tst_PropertyInterfaces::connectPropertySignals_data()
{
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("recursive");
    QTest::newRow("changed, recursive") << false << true;
    QTest::newRow("changed, plain") << false << false;
    QTest::newRow("change failed, recursive") << true << true;
    QTest::newRow("change failed, plain") << true << false;
}

void tst_PropertyInterfaces::connectPropertySignals()
{
    QFETCH(bool, failed);
    QFETCH(bool, recursive);
    Tree tree;
    SignalCounter counter;
    const bool connected = failed ? tree.root->connectPropertyChangeFailed(&counter, SLOT(onSignal()), recursive)
                                  : tree.root->connectPropertyChanged(&counter, SLOT(onSignal()), recursive);
    QVERIFY(connected);

    // All six properties emit in every row, connected or not, so a plain connection that reached
    // too far would show up as extra senders.
    const QList<IProperty*> all = TorvexSupportCommon::collectProperties(tree.root.get());
    for (IProperty* property : all) {
        if (failed)
            emit property->propertyChangeFailed();
        else
            emit property->propertyChanged();
    }
    // A plain connection covers the root alone, so one sender is expected; a recursive one expects
    // six, including the inactive leaf.
    const QList<IProperty*> expected = recursive ? all : QList<IProperty*>{tree.root.get()};
    // The size is checked first, which keeps at(i) below in range. No event loop runs in this
    // test, so a signal delivered through the queue would be missing from the count.
    QCOMPARE(counter.senders.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(counter.senders.at(i), expected.at(i));
}

void tst_PropertyInterfaces::setEditorKeepsThePreviousEditor()
{
    LeafProperty property(QStringLiteral("p"));
    property.setEditor(QStringLiteral("a"));
    // The first setEditor() replaces an empty editor name, so the previous one is still empty.
    // After the second call it is "a".
    QVERIFY(property.previousEditor().isEmpty());
    property.setEditor(QStringLiteral("b"));
    QCOMPARE(property.editor(), QStringLiteral("b"));
    QCOMPARE(property.previousEditor(), QStringLiteral("a"));
}

void tst_PropertyInterfaces::newPropertyDefaults()
{
    LeafProperty property(QStringLiteral("p"));
    QCOMPARE(property.dependencyCondition(), QStringLiteral("Equals"));
    QVERIFY(property.isValid());
    QVERIFY(property.isEditable());
    QVERIFY(!property.hasEditorChoice());
    QVERIFY(!property.isBool());
    QVERIFY(!property.isEnum());
    QVERIFY(!property.isDependent());
    QVERIFY(!property.usesDisplayText());
    QVERIFY(property.displayText().isEmpty());
    QVERIFY(!property.validator());
    QVERIFY(property.toolTip().isEmpty());
    QVERIFY(property.editor().isEmpty());
    QVERIFY(property.attributes().isEmpty());
    QVERIFY(!property.parentProperty());
    QVERIFY(!property.decoration().isValid());
    // The request is expected to have no effect on this property: isEditable() remains true.
    property.setEditable(false);
    QVERIFY(property.isEditable());
}

// Runs with a QCoreApplication and needs no display, so tests added here must not create widgets.
QTEST_GUILESS_MAIN(tst_PropertyInterfaces)
#include "tst_PropertyInterfaces.moc"
