// The XML tree model: rows and values over the fixtures, location paths as written for the XML and
// JDF data models, selecting by XPath, evaluating, and documents that do not parse.
#include "GuiLib/PropertiesExplorer/Locations/XmlModel.h"
#include "GuiLib/PropertiesExplorer/tests/LocationTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QMessageBox>
#include <QModelIndex>
#include <QTest>

using GuiLib::XmlItem;
using GuiLib::XmlModel;
using LocationTesting::fixture;

namespace {

// The index of the first node or attribute the expression selects.
QModelIndex selectedOne(const XmlModel& model, const QString& expression)
{
    // Callers that compare paths or texts build their model preloaded or use a document whose rows
    // are already made, because select() cannot return a node that has no item yet.
    const QList<QModelIndex> selected = model.select(expression);
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

// Reads through rowCount() and index() as a view would. A row without an index is not skipped:
// data() of an invalid index is an invalid variant, so it adds an empty string and the list keeps
// one entry per row.
QStringList displayColumn(const XmlModel& model, const QModelIndex& parent, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.append(model.index(row, column, parent).data().toString());
    return texts;
}

} // namespace

// Qt Test runs a slot named with _data first and then the slot of the same name once per table
// row, so the two names must stay paired. Each test builds its own models, so no state passes from
// one slot to the next.
class tst_XmlModel : public QObject
{
    Q_OBJECT

private slots:
    void testerOverFixtures_data();
    void testerOverFixtures();
    void attributesFirstInColour();
    void textOnlyElementsHaveNoRows();
    void mixedContentRowsWithoutItems();
    void locationPaths_data();
    void locationPaths();
    void selectGivesNodesThenAttributes();
    void selectTextGivesElement();
    void selectFindsOnlyMadeItems();
    void wideElementRows_data();
    void wideElementRows();
    void evaluateGivesKinds_data();
    void evaluateGivesKinds();
    void headerTexts();
    void badContentWarnsAndIsEmpty_data();
    void badContentWarnsAndIsEmpty();
};

void tst_XmlModel::testerOverFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("dataModel");
    QTest::addColumn<bool>("preload");
    QTest::newRow("XML, lazy") << "order.xml" << "XML" << false;
    QTest::newRow("XML, preloaded, formatted") << "order.xml" << "XPath" << true;
    QTest::newRow("JDF, default namespace") << "ticket-ns.jdf" << "JDF" << true;
    QTest::newRow("JDF, no default namespace") << "ticket.jdf" << "JDF" << false;
}

void tst_XmlModel::testerOverFixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, dataModel);
    QFETCH(bool, preload);
    // The preload column feeds both the second and the fourth constructor argument, so a table row
    // switches the two on or off together.
    XmlModel model(fixture(qPrintable(file)), preload, dataModel, preload, nullptr);
    // The tester walks the model as soon as it is constructed and reports a broken model rule as a
    // failure of this test. It is declared after the model so that it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 2);
}

void tst_XmlModel::attributesFirstInColour()
{
    XmlModel model(fixture("order.xml"), false, QStringLiteral("XML"), true, nullptr);
    const QModelIndex order = model.index(0, 0);
    // This order fixes the row numbers used for order.xml in these tests: attributes take rows 0
    // and 1, so customer is row 2, note row 3 and items row 4. An attribute added to the fixture's
    // root would shift them all.
    QCOMPARE(displayColumn(model, order, 0), (QStringList{"@id", "@priority", "customer", "note", "items", "#comment"}));
    QCOMPARE(displayColumn(model, order, 1).first(2), (QStringList{"A-17", "high"}));
    // The colour belongs to the name cell of an attribute. The value cell beside it and the name
    // cell of an element give an invalid variant, which leaves a view to its default text colour.
    QCOMPARE(model.index(0, 0, order).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 85, 0));
    QVERIFY(!model.index(0, 1, order).data(Qt::ForegroundRole).isValid());
    QVERIFY(!model.index(2, 0, order).data(Qt::ForegroundRole).isValid());
    // Qt::UserRole carries the location path of the node; the path tests below read it the same
    // way.
    QCOMPARE(model.index(0, 0, order).data(Qt::UserRole).toString(), QStringLiteral("/order/@id"));
    QCOMPARE(model.index(0, 0, order).data(Qt::SizeHintRole).toSize().height(), 18);
}

void tst_XmlModel::textOnlyElementsHaveNoRows()
{
    XmlModel model(fixture("order.xml"), false, QStringLiteral("XML"), false, nullptr);
    const QModelIndex order = model.index(0, 0);
    const QModelIndex customer = model.index(2, 0, order);
    const QModelIndex note = model.index(3, 0, order);
    // The text of such an element appears in column 1 of its own row instead of as a child row, so
    // the element has nothing to expand.
    QCOMPARE(model.rowCount(customer), 0);
    QCOMPARE(model.index(2, 1, order).data().toString(), QStringLiteral("Ghent & Sons"));
    QCOMPARE(model.rowCount(note), 0);
    QCOMPARE(model.index(3, 1, order).data().toString(), QStringLiteral("first line second line"));
    // The model keeps its XmlItem in the index's internal pointer, so this cast holds just for
    // valid indexes that an XmlModel made.
    auto* noteItem = static_cast<XmlItem*>(note.internalPointer());
    QVERIFY(noteItem->isValueNode());
    // Its items hold texts: not leaves.
    auto* items = static_cast<XmlItem*>(model.index(4, 0, order).internalPointer());
    QVERIFY(!items->hasOnlyLeafChildren());
    QVERIFY(!items->isValueNode());
    // childCount(false) leaves attributes out and gives the three item elements. The wide document
    // below shows the same: 10002 rows under its root, but 10000 with false.
    QCOMPARE(items->childCount(true), 4);
    QCOMPARE(items->childCount(false), 3);

    XmlModel ticket(fixture("ticket.jdf"), false, QStringLiteral("JDF"), true, nullptr);
    auto* pool = static_cast<XmlItem*>(selectedOne(ticket, QStringLiteral("//ResourcePool")).internalPointer());
    QVERIFY(pool->hasOnlyLeafChildren());
}

// The text rows of mixed content have no item, so no index: the model tester refuses them, and
// runs over the fixtures without mixed content.
void tst_XmlModel::mixedContentRowsWithoutItems()
{
    XmlModel model(fixture("mixed.xml"), false, QStringLiteral("XML"), false, nullptr);
    const QModelIndex remark = model.index(0, 0);
    // rowCount() counts the text nodes on both sides of the b element, though index() has nothing
    // to give for them. Code that walks the rows must therefore check each index before using it.
    QCOMPARE(model.rowCount(remark), 3);
    QVERIFY(!model.index(0, 0, remark).isValid());
    QCOMPARE(model.index(1, 0, remark).data().toString(), QStringLiteral("b"));
    QVERIFY(!model.index(2, 0, remark).isValid());
    auto* remarkItem = static_cast<XmlItem*>(remark.internalPointer());
    // A null child has two causes here: row 0 exists but is a text without an item, while row 3 is
    // past the end. Null alone does not tell a caller that the rows are finished.
    QCOMPARE(remarkItem->child(0), nullptr);
    QCOMPARE(remarkItem->child(3), nullptr);
}

void tst_XmlModel::locationPaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("dataModel");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("path");
    QTest::newRow("XML: the node path") << "order.xml" << "XML" << "//item[2]" << "/order/items/item[2]";
    // The wildcard step counts all sibling elements, so the second Media is the third child of its
    // pool. The JDF form in the next row counts siblings of the same name, and the same node
    // becomes jdf:Media[2].
    QTest::newRow("XPath: the node path") << "ticket-ns.jdf" << "XPath" << "//jdf:Media[2]" << "/*/*[1]/*[3]";
    QTest::newRow("JDF default namespace: prefixed, recounted")
        << "ticket-ns.jdf" << "JDF" << "//jdf:Media[2]" << "/jdf:JDF/jdf:ResourcePool[1]/jdf:Media[2]";
    // The lower-case model name must select the JDF form too. The pool carries a position because
    // the document has two of them, while the single Layout has none.
    QTest::newRow("JDF in any case") << "ticket-ns.jdf" << "jdf" << "//jdf:Layout" << "/jdf:JDF/jdf:ResourcePool[2]/jdf:Layout";
    QTest::newRow("JDF: already prefixed name kept")
        << "ticket-ns.jdf" << "JDF" << "//x:Sheet" << "/jdf:JDF/jdf:ResourcePool[1]/x:Sheet";
    // An attribute's path is its element's path, rewritten with prefix and new count, followed by
    // the attribute step.
    QTest::newRow("JDF attribute: element rewritten")
        << "ticket-ns.jdf" << "JDF" << "//jdf:Media[2]/@Weight" << "/jdf:JDF/jdf:ResourcePool[1]/jdf:Media[2]/@Weight";
    QTest::newRow("JDF without default namespace: unprefixed")
        << "ticket.jdf" << "JDF" << "//Media[2]" << "/JDF/ResourcePool/Media[2]";
    // With no default namespace there is nothing to add a prefix for: plain names stay plain and
    // x:Sheet keeps the prefix it has in the document.
    QTest::newRow("JDF without default namespace: prefixed")
        << "ticket.jdf" << "JDF" << "//x:Sheet" << "/JDF/ResourcePool/x:Sheet";
}

void tst_XmlModel::locationPaths()
{
    QFETCH(QString, file);
    QFETCH(QString, dataModel);
    QFETCH(QString, expression);
    QFETCH(QString, path);
    // Preloaded, because the expressions reach nodes several levels deep and select() would find
    // none of them before their rows are made.
    XmlModel model(fixture(qPrintable(file)), false, dataModel, true, nullptr);
    const QModelIndex index = selectedOne(model, expression);
    QVERIFY(index.isValid());
    QCOMPARE(index.data(Qt::UserRole).toString(), path);
}

void tst_XmlModel::selectGivesNodesThenAttributes()
{
    XmlModel model(fixture("order.xml"), false, QStringLiteral("XML"), true, nullptr);
    // The attribute is written first in the union, and document order would alternate item and
    // @sku. The expected list shows that neither decides the result: all nodes come first, then
    // all attributes.
    const QList<QModelIndex> selected = model.select(QStringLiteral("//item/@sku | //item"));
    QStringList names;
    for (const QModelIndex& index : selected) {
        // select() gives indexes of the name column, so the value has to be fetched from column 1
        // of the same row and parent.
        QCOMPARE(index.column(), 0);
        names.append(index.data().toString() + QLatin1Char('=') + model.index(index.row(), 1, index.parent()).data().toString());
    }
    QCOMPARE(names, (QStringList{"item=Paper", "item=Ink", "item=Glue", "@sku=X1", "@sku=X2", "@sku=X3"}));
    QVERIFY(model.select(QStringLiteral("//nothing")).isEmpty());
    // A valid expression that yields a number is no selection and gives an empty list, just like
    // one that matches nothing; evaluate() is the call for such results.
    QVERIFY(model.select(QStringLiteral("count(//item)")).isEmpty());
}

void tst_XmlModel::selectTextGivesElement()
{
    XmlModel model(fixture("order.xml"), false, QStringLiteral("XML"), true, nullptr);
    XmlModel mixed(fixture("mixed.xml"), false, QStringLiteral("XML"), true, nullptr);
    // The second text of remark is its row 2, which has no item and no index, so the selection
    // falls back to the element that holds the text.
    const QList<QModelIndex> selected = mixed.select(QStringLiteral("//remark/text()[2]"));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toString(), QStringLiteral("remark"));
    QCOMPARE(selectedOne(model, QStringLiteral("//customer/text()")).data().toString(), QStringLiteral("customer"));
}

// Without preload, a node is found once its parent's rows were asked for; every row of a wide
// document then is.
void tst_XmlModel::selectFindsOnlyMadeItems()
{
    QByteArray wide("<r>");
    for (int at = 0; at < 500; ++at)
        wide.append("<e n=\"").append(QByteArray::number(at)).append("\"/>");
    wide.append("</r>");
    XmlModel model(wide, false, QStringLiteral("XML"), false, nullptr);
    // Nothing below the document has been asked for yet, so 500 matching nodes still give an empty
    // selection.
    QVERIFY(model.select(QStringLiteral("//e")).isEmpty());
    const QModelIndex root = model.index(0, 0);
    for (int row = 0; row < model.rowCount(root); ++row)
        QVERIFY(model.index(row, 0, root).isValid());
    const QList<QModelIndex> selected = model.select(QStringLiteral("//e"));
    QCOMPARE(selected.size(), 500);
    // The root has no attributes here, so a child's row equals its position in the document, and
    // the last of 500 is row 499.
    QCOMPARE(selected.at(499).row(), 499);
    // Asking for the rows of r made the e items but not the level below them, so their attributes
    // are still not found.
    QVERIFY(model.select(QStringLiteral("//e/@n")).isEmpty());
    QCOMPARE(model.select(QStringLiteral("/r")), QList<QModelIndex>{root});
}

// An element with many children: attributes first, then one row per child node (comments
// included), each row's item at its row under its parent, lazily and preloaded.
void tst_XmlModel::wideElementRows_data()
{
    QTest::addColumn<bool>("preload");
    QTest::newRow("lazy") << false;
    QTest::newRow("preloaded") << true;
}

void tst_XmlModel::wideElementRows()
{
    QFETCH(bool, preload);
    constexpr int kChildren = 10000;
    QByteArray wide("<r a=\"1\" b=\"2\">");
    for (int at = 0; at < kChildren; ++at) {
        // Positions 999, 1999 and so on up to 9999 become comments: 10 comments among 10000
        // children, which leaves 9990 elements.
        if (at % 1000 == 999)
            wide.append("<!--c-->");
        else
            wide.append("<e n=\"").append(QByteArray::number(at)).append("\">").append(QByteArray::number(at)).append("</e>");
    }
    wide.append("</r>");
    XmlModel model(wide, false, QStringLiteral("XML"), preload, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    const QModelIndex root = model.index(0, 0);
    QCOMPARE(model.rowCount(root), 2 + kChildren);
    QCOMPARE(model.index(1, 0, root).data().toString(), QStringLiteral("@b"));
    for (int at = 0; at < kChildren; ++at) {
        // Child number at sits at row 2 + at, behind the attributes a and b. Column 1 is taken on
        // purpose: the parent of a value cell must be the same index as that of a name cell.
        const QModelIndex child = model.index(2 + at, 1, root);
        QVERIFY(child.isValid());
        QCOMPARE(child.row(), 2 + at);
        QCOMPARE(child.parent(), root);
        const QString value = at % 1000 == 999 ? QStringLiteral("c") : QString::number(at);
        QCOMPARE(child.data().toString(), value);
        // Children hang under column 0, so the count is asked of the name cell. An e element has
        // one row, its attribute n, since its text is its value; a comment has none.
        QCOMPARE(model.rowCount(child.siblingAtColumn(0)), at % 1000 == 999 ? 0 : 1);
    }
    QVERIFY(!model.index(2 + kChildren, 0, root).isValid());
    const QModelIndex last = model.index(1 + kChildren, 0, root);
    QCOMPARE(last.data(Qt::UserRole).toString(), QStringLiteral("/r/comment()[10]"));
    // Row 10000 holds the child numbered 9998. Nine comments stand before it, so it is element
    // 9999 - 9 = 9990, while the row after it is the tenth comment.
    QCOMPARE(model.index(kChildren, 0, root).data(Qt::UserRole).toString(), QStringLiteral("/r/e[9990]"));
    QCOMPARE(static_cast<XmlItem*>(last.internalPointer())->parentItem()->childCount(false), kChildren);
}

void tst_XmlModel::evaluateGivesKinds_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    // The kinds expected in this table are 1 for a node set, 2 for a boolean, 3 for a number and 4
    // for a string.
    QTest::newRow("count") << "count(//item)" << 3 << "3";
    QTest::newRow("boolean") << "count(//item) > 2" << 2 << "true";
    QTest::newRow("string") << "string(//customer)" << 4 << "Ghent & Sons";
    QTest::newRow("node set") << "//customer" << 1 << "Ghent & Sons";
}

void tst_XmlModel::evaluateGivesKinds()
{
    QFETCH(QString, expression);
    QFETCH(int, kind);
    QFETCH(QString, value);
    XmlModel model(fixture("order.xml"), false, QStringLiteral("XML"), true, nullptr);
    // Starts at a value no table row expects, so an evaluate() that left the kind unset would fail
    // the comparison.
    int givenKind = -1;
    const QString given = model.evaluate(expression, givenKind);
    QCOMPARE(givenKind, kind);
    QVERIFY2(given.contains(value), qPrintable(given));
}

void tst_XmlModel::headerTexts()
{
    XmlModel model(fixture("order.xml"), false, QStringLiteral("XML"), false, nullptr);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));
    // Outside the two horizontal display texts the header answers with an invalid variant: a
    // section past the last column, the vertical header and another role.
    QVERIFY(!model.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

void tst_XmlModel::badContentWarnsAndIsEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << fixture("order.xml").left(120);
    QByteArray nested;
    // One level costs 7 bytes, "<a>" and "</a>", so 10485760 / 7 gives 1497965 levels. The
    // document is well formed; it must be refused for its depth alone, without exhausting the
    // stack.
    const int depth = 10 * 1024 * 1024 / 7;
    nested.reserve(depth * 7 + 16);
    for (int level = 0; level < depth; ++level)
        nested.append("<a>");
    nested.append("x");
    for (int level = 0; level < depth; ++level)
        nested.append("</a>");
    QTest::newRow("10 MB of nesting") << nested;
    QTest::newRow("not XML") << QByteArray("plain words");
}

void tst_XmlModel::badContentWarnsAndIsEmpty()
{
    QFETCH(QByteArray, content);
    QString title;
    QString text;
    GuiTest::ModalDialogDriver driver;
    // Set up before the model is built, because the constructor itself shows the warning and does
    // not return until the box is closed. The texts are copied out here and compared once the
    // constructor is back.
    driver.onNextModal([&title, &text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    XmlModel model(content, false, QStringLiteral("XML"), true, nullptr);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(title, QStringLiteral("XmlModel"));
    QCOMPARE(text, QStringLiteral("Can't parse source xml"));
    // A model without a document must still keep the item model rules, with no rows and an empty
    // selection instead of a failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.select(QStringLiteral("//a")).isEmpty());
}

// The test class is declared in this source file, so its moc file has to be included after it for
// the slots to be found.
QTEST_MAIN(tst_XmlModel)
#include "tst_XmlModel.moc"
