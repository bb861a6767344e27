// The XMP tree model: rows and display texts of a packet, the XMP location paths it writes and
// reads back (arrays, language alternatives, rdf:value), and packets without content.
#include "GuiLib/PropertiesExplorer/Locations/XMPModel.h"
#include "GuiLib/PropertiesExplorer/tests/LocationTesting.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QDomDocument>
#include <QTest>

using GuiLib::XMPModel;
using LocationTesting::fixture;

namespace {

// Checks XMPModel as a tree and as a translator between rows and XMP location paths. Packets, from
// fixtures or built in memory, are parsed by packet(), which aborts the run if the XML is
// malformed, and handed to a model. Rows are then identified by their display text through findRow
// and rowTexts, while Qt::UserRole gives the path a row writes and indexForPath reads a path back.
// Writing and reading are tested apart because the reader accepts forms the model does not write,
// and some written paths do not lead back to their row.
QDomDocument packet(const QByteArray& content)
{
    QDomDocument document;
    if (!document.setContent(content))
        qFatal("fixture packet does not parse");
    return document;
}

// The first row, depth first, whose display text is `text`.
QModelIndex findRow(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = {})
{
    // A row is compared before its children are searched, so if a text occurs twice the earlier
    // row in document order wins. The texts the tests look up should therefore be unique in the
    // fixture.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (!index.isValid())
            continue;
        if (index.data().toString() == text)
            return index;
        const QModelIndex below = findRow(model, text, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// Covers the direct children only, in row order, so a comparison also catches missing, extra or
// reordered rows.
QStringList rowTexts(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts.append(model.index(row, 0, parent).data().toString());
    return texts;
}

} // namespace

class tst_XMPModel : public QObject
{
    Q_OBJECT

private slots:
    void testerOverPackets_data();
    void testerOverPackets();
    void rowsAndDisplayTexts();
    void writtenPaths_data();
    void writtenPaths();
    void readPaths_data();
    void readPaths();
    void longSequence();
};

void tst_XMPModel::testerOverPackets_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rows");
    QTest::newRow("embedded packet") << fixture("embedded.xmp") << 2;
    QTest::newRow("external packet") << fixture("proof.xmp") << 1;
    // Well-formed XML, so packet() accepts it, but its root is not x:xmpmeta and the model has to
    // come out empty.
    QTest::newRow("no x:xmpmeta") << QByteArray("<rdf:RDF xmlns:rdf=\"r\"/>") << 0;
    QTest::newRow("empty x:xmpmeta") << QByteArray("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>") << 0;
}

void tst_XMPModel::testerOverPackets()
{
    QFETCH(QByteArray, content);
    QFETCH(int, rows);
    XMPModel model(packet(content), nullptr);
    // Checks the model's structure when constructed and again on its signals, reporting through
    // QtTest. It must not outlive the model, which the order of the declarations ensures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.columnCount(), 1);
    // A model without rows must still answer a lookup, with an invalid index.
    if (rows == 0)
        QVERIFY(!model.indexForPath(QStringLiteral("dc:title")).isValid());
}

void tst_XMPModel::rowsAndDisplayTexts()
{
    XMPModel model(packet(fixture("embedded.xmp")), nullptr);
    // The top level groups the properties by namespace, labelled with a readable name, the prefix
    // and the URI.
    QCOMPARE(rowTexts(model, {}), (QStringList{"Dublin Core Properties (dc, http://purl.org/dc/elements/1.1/)",
                                               "XMP Basic Job Ticket Properties (xmpBJ, http://ns.adobe.com/xap/1.0/bj/)"}));
    const QModelIndex dc = model.index(0, 0);
    QCOMPARE(rowTexts(model, dc), (QStringList{"dc:format: application/pdf", "dc:title (alt container)",
                                               "dc:creator (seq container)", "dc:subject (bag container)"}));
    // dc:format is a simple value: its text is part of its own row, so it has no child row.
    QCOMPARE(model.rowCount(model.index(0, 0, dc)), 0);
    // Items of a language alternative are labelled by their language, those of a sequence by their
    // number counted from 1.
    QCOMPARE(rowTexts(model, model.index(1, 0, dc)),
             (QStringList{"[x-default]: Spring brochure", "[fr-FR]: Brochure de printemps"}));
    QCOMPARE(rowTexts(model, model.index(2, 0, dc)), (QStringList{"[1]: Ann Smith", "[2]: Bob Jones", "[3]: Cy Young"}));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::DisplayRole).isValid());
    // A namespace row only groups properties, so it has no location path to offer.
    QCOMPARE(dc.data(Qt::UserRole).toString(), QString());
}

void tst_XMPModel::writtenPaths_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("readsBack");
    QTest::newRow("simple value") << "dc:format: application/pdf" << "dc:format" << true;
    QTest::newRow("alternative") << "[fr-FR]: Brochure de printemps" << "dc:title/*[@xml:lang='fr-FR']" << true;
    QTest::newRow("sequence item") << "[2]: Bob Jones" << "dc:creator/*[2]" << true;
    QTest::newRow("bag item holding an array") << "[2] (bag container)" << "dc:subject/*[2]" << true;
    QTest::newRow("item of the nested array") << "[1]: nested" << "dc:subject/*[2]/*[1]" << true;
    // The rdf:value row writes the path of the property it belongs to, without a step of its own,
    // and that path reads back to the rdf:value row.
    QTest::newRow("rdf:value") << "rdf:value: 3" << "xmpBJ:Rating" << true;
    // Qualifiers and the fields of a nested description get a path, but looking it up does not
    // return their row. A false in the last column records that limit.
    QTest::newRow("qualifier of rdf:value") << "xmpBJ:Scale: 5" << "xmpBJ:Rating/xmpBJ:Scale" << false;
    QTest::newRow("nested rdf:Description") << "xmpBJ:Name: Ann" << "xmpBJ:Contact/xmpBJ:Name" << false;
}

void tst_XMPModel::writtenPaths()
{
    QFETCH(QString, row);
    QFETCH(QString, path);
    QFETCH(bool, readsBack);
    XMPModel model(packet(fixture("embedded.xmp")), nullptr);
    const QModelIndex index = findRow(model, row);
    QVERIFY(index.isValid());
    QCOMPARE(index.data(Qt::UserRole).toString(), path);
    // For a false row it does not matter whether the lookup gives an invalid index or some other
    // row; only equality is tested.
    QCOMPARE(model.indexForPath(path) == index, readsBack);
}

void tst_XMPModel::readPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("row"); // empty: no row
    // dc:creator has three items, so last() means number 3.
    QTest::newRow("last()") << "dc:creator/*[last()]" << "[3]: Cy Young";
    QTest::newRow("predicate after the name") << "dc:creator[2]" << "[2]: Bob Jones";
    QTest::newRow("double quotes") << "dc:title/*[@xml:lang=\"x-default\"]" << "[x-default]: Spring brochure";
    QTest::newRow("bag item") << "dc:subject/*[3]" << "[3]: spring";
    // Numbers start at 1 and end at the item count, so with three items both 0 and 4 find nothing.
    QTest::newRow("index 0") << "dc:creator/*[0]" << "";
    QTest::newRow("index past the items") << "dc:creator/*[4]" << "";
    QTest::newRow("empty predicate") << "dc:creator/*[]" << "";
    QTest::newRow("no number") << "dc:creator/*[x]" << "";
    // From here on the path is malformed or names nothing in the packet. Each must give an invalid
    // index, not the nearest row that would match part of it.
    QTest::newRow("leading slash") << "/dc:creator/*[1]" << "";
    QTest::newRow("no prefix") << "creator/*[1]" << "";
    QTest::newRow("unknown prefix") << "zz:creator" << "";
    QTest::newRow("no quotes") << "dc:title/*[@xml:lang=x-default]" << "";
    QTest::newRow("other attribute") << "dc:title/*[@lang='x-default']" << "";
    QTest::newRow("star without predicate") << "dc:creator/*" << "";
    QTest::newRow("star with a name") << "dc:creator/*x[1]" << "";
    QTest::newRow("unclosed predicate") << "dc:creator/*[1" << "";
    QTest::newRow("empty step") << "dc:creator//*[1]" << "";
    // A simple value is not a list of one: it has no items, so even index 1 fails.
    QTest::newRow("index on a simple value") << "dc:format[1]" << "";
}

void tst_XMPModel::readPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, row);
    XMPModel model(packet(fixture("embedded.xmp")), nullptr);
    const QModelIndex index = model.indexForPath(path);
    // Validity is compared first, so an unexpected hit on a bad path fails here, before any row is
    // searched.
    QCOMPARE(index.isValid(), !row.isEmpty());
    if (!row.isEmpty())
        QCOMPARE(index, findRow(model, row));
}

// A sequence of many items: every item at its row with its number, its path and the path read
// back, under the model tester.
void tst_XMPModel::longSequence()
{
    // Large enough that a step which walks all the siblings for each row would show up in the
    // running time.
    constexpr int kItems = 10000;
    QByteArray content("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                       "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator><rdf:Seq>");
    for (int item = 1; item <= kItems; ++item)
        content.append("<rdf:li>n").append(QByteArray::number(item)).append("</rdf:li>");
    content.append("</rdf:Seq></dc:creator></rdf:Description></rdf:RDF></x:xmpmeta>");
    XMPModel model(packet(content), nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Row 0 at the top is the dc namespace, and row 0 below it is its only property.
    const QModelIndex creator = model.index(0, 0, model.index(0, 0));
    QCOMPARE(creator.data().toString(), QStringLiteral("dc:creator (seq container)"));
    QCOMPARE(model.rowCount(creator), kItems);
    for (int row = 0; row < kItems; ++row) {
        const QModelIndex item = model.index(row, 0, creator);
        QCOMPARE(item.parent(), creator);
        // arg() replaces both markers at once, so row 41 is expected to read "[42]: n42".
        QCOMPARE(item.data().toString(), QStringLiteral("[%1]: n%1").arg(row + 1));
        QCOMPARE(item.data(Qt::UserRole).toString(), QStringLiteral("dc:creator/*[%1]").arg(row + 1));
    }
    QVERIFY(!model.index(kItems, 0, creator).isValid());
    // The number in the path is one more than the row: item 10000 is row 9999, the same row that
    // last() finds.
    QCOMPARE(model.indexForPath(QStringLiteral("dc:creator/*[10000]")), model.index(kItems - 1, 0, creator));
    QCOMPARE(model.indexForPath(QStringLiteral("dc:creator/*[last()]")), model.index(kItems - 1, 0, creator));
}

QTEST_MAIN(tst_XMPModel)
#include "tst_XMPModel.moc"
