// The location controls in their dialog: the dataset list with opaque datasets, the bounce back
// from a disabled dataset, the syntax choices per data model, and initial locations that name an
// unknown dataset or data type.
#include "GuiLib/PropertiesExplorer/Locations/LocationPathDialog.h"
#include "GuiLib/PropertiesExplorer/tests/LocationTesting.h"

#include <QAbstractItemModel>
#include <QTest>

using GuiLib::LocationPathDialog;
using namespace LocationTesting;

// Each test builds its own dialog on the stack and reads its widgets by object name through
// part(). The dialogs here are never shown or run modally. A slot ending in _data fills the table
// for the slot of the same name, and Qt Test runs init() and cleanup() around each row.
class tst_LocationControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Dropping the host here means that init() never builds a new one while that of the previous
    // test is still alive.
    void cleanup() { m_host.reset(); }

    void onlyOpaqueDatasets();
    void onlyTheEmbeddedPacket();
    void disabledDatasetBouncesBack();
    void syntaxChoicesPerDataModel_data();
    void syntaxChoicesPerDataModel();
    void xpathToXmpDataset();
    void initialLocation_data();
    void initialLocation();

private:
    // The dialog is handed no datasets by its constructor, so this host must be set up before a
    // dialog is built and must outlive it.
    std::unique_ptr<LocationHost> m_host;
};

void tst_LocationControls::init()
{
    m_host = std::make_unique<LocationHost>();
    // Without an offered job the dialog reports that there is no sample job and stays disabled,
    // whatever datasets are set.
    m_host->offerJob();
    m_host->setDatasets(deskDatasets());
}

void tst_LocationControls::onlyOpaqueDatasets()
{
    // These two replace the datasets from init(). The model is spelled once with a capital and
    // once without, so the check for opaque datasets has to ignore case.
    m_host->setDatasets({dataset("Scan", "Opaque"), dataset("Print", "opaque")});
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    auto* list = part<QListWidget>(&dialog, "datasetList");
    QCOMPARE(list->count(), 2);
    for (int row = 0; row < list->count(); ++row) {
        // Opaque datasets stay listed, so the user sees that they exist, but without item flags
        // they can be neither selected nor activated.
        QCOMPARE(list->item(row)->flags(), Qt::NoItemFlags);
        QVERIFY(list->item(row)->toolTip().endsWith(QStringLiteral(" - no access possible")));
    }
    // With no dataset left to choose, the list and the external choice are both off and the dialog
    // stays on the embedded packet.
    QVERIFY(!list->isEnabled());
    QVERIFY(!part<QRadioButton>(&dialog, "externalRadio")->isEnabled());
    QVERIFY(part<QRadioButton>(&dialog, "embeddedRadio")->isChecked());
}

void tst_LocationControls::onlyTheEmbeddedPacket()
{
    // The dataset with the empty name is the embedded packet. It is reached through its radio
    // button and gets no row, hence the count of 0 below.
    m_host->setDatasets({dataset("", "Embedded", fixture("embedded.xmp"))});
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    QCOMPARE(part<QListWidget>(&dialog, "datasetList")->count(), 0);
    QVERIFY(!part<QRadioButton>(&dialog, "externalRadio")->isEnabled());
    QVERIFY(part<QRadioButton>(&dialog, "xmpRadio")->isChecked());
    // Nothing was chosen in this test, so the rows show that the packet is loaded when the dialog
    // opens.
    QVERIFY(part<QTreeView>(&dialog, "locationTree")->model()->rowCount() > 0);
}

void tst_LocationControls::disabledDatasetBouncesBack()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    auto* tree = part<QTreeView>(&dialog, "locationTree");
    chooseDataset(&dialog, QStringLiteral("Order"));
    // Kept to prove that the bounce leaves the loaded tree alone: a rebuilt view would have a
    // different model pointer.
    const QAbstractItemModel* orderModel = tree->model();
    chooseDataset(&dialog, QStringLiteral("Scan"));
    // The list may return to the old dataset only once events are processed, so this polls instead
    // of comparing at once.
    QTRY_COMPARE(currentDataset(&dialog), QStringLiteral("Order"));
    QCOMPARE(tree->model(), orderModel);
    QCOMPARE(part<QLabel>(&dialog, "treeLabel")->text(), QStringLiteral("XML data tree"));

    // Once restored, the dataset is forgotten: choosing it again later reloads the view.
    chooseDataset(&dialog, QStringLiteral("Proof"));
    QCOMPARE(part<QLabel>(&dialog, "treeLabel")->text(), QStringLiteral("XMP data tree"));
    chooseDataset(&dialog, QStringLiteral("Order"));
    QCOMPARE(part<QLabel>(&dialog, "treeLabel")->text(), QStringLiteral("XML data tree"));
    QVERIFY(tree->model()->rowCount() > 0);
}

void tst_LocationControls::syntaxChoicesPerDataModel_data()
{
    QTest::addColumn<QString>("dataset"); // empty: the embedded packet
    // One digit per syntax radio in the order XMP, XML, JDF, XPath, with 1 for enabled: "0101"
    // offers XML and XPath.
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("treeLabel");
    QTest::newRow("embedded XMP") << "" << "1000" << "xmpRadio" << "XMP data tree";
    QTest::newRow("external XMP") << "Proof" << "1000" << "xmpRadio" << "XMP data tree";
    QTest::newRow("XML: XML and XPath") << "Order" << "0101" << "xmlRadio" << "XML data tree";
    // A JDF dataset can also be read as XML, yet its own model is the one checked at first.
    QTest::newRow("JDF: XML, JDF and XPath") << "Ticket" << "0111" << "jdfRadio" << "JDF data tree";
}

void tst_LocationControls::syntaxChoicesPerDataModel()
{
    QFETCH(QString, dataset);
    QFETCH(QString, enabled);
    QFETCH(QString, checked);
    QFETCH(QString, treeLabel);
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    if (dataset.isEmpty()) {
        // The dialog opens on the embedded packet, where checking that radio again would emit no
        // signal. Going to an external dataset first makes the next line a real change.
        chooseDataset(&dialog, QStringLiteral("Order"));
        part<QRadioButton>(&dialog, "embeddedRadio")->setChecked(true);
        QCOMPARE(currentDataset(&dialog), QString());
    } else {
        chooseDataset(&dialog, dataset);
        // Choosing a row in the list also moves the radio choice from embedded to external.
        QVERIFY(part<QRadioButton>(&dialog, "externalRadio")->isChecked());
    }
    QCOMPARE(enabledSyntaxes(&dialog), enabled);
    QVERIFY(part<QRadioButton>(&dialog, qPrintable(checked))->isChecked());
    QCOMPARE(part<QLabel>(&dialog, "treeLabel")->text(), treeLabel);
}

void tst_LocationControls::xpathToXmpDataset()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Order"));
    part<QRadioButton>(&dialog, "xpathRadio")->setChecked(true);
    QCOMPARE(part<QLabel>(&dialog, "pathLabel")->text(), QStringLiteral("XPath expression"));
    // XPath mode swaps the tree for the XPath view. The dialog is not shown, so isVisible() would
    // be false for both widgets; isVisibleTo() tells what would appear if it were.
    QVERIFY(part<QWidget>(&dialog, "xpathView")->isVisibleTo(&dialog));
    QVERIFY(!part<QWidget>(&dialog, "locationTree")->isVisibleTo(&dialog));
    // XMP data offers no XPath, so the checked syntax cannot be kept: the dialog has to fall back
    // to XMP and bring the tree back.
    chooseDataset(&dialog, QStringLiteral("Proof"));
    QVERIFY(part<QRadioButton>(&dialog, "xmpRadio")->isChecked());
    QVERIFY(!part<QRadioButton>(&dialog, "xpathRadio")->isEnabled());
    QVERIFY(part<QWidget>(&dialog, "locationTree")->isVisibleTo(&dialog));
}

void tst_LocationControls::initialLocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("path");
    // Builds the stored text through LocationInfo itself, so the rows don't depend on how that
    // text is laid out.
    const auto text = [](const char* dataset, const char* model, const char* path, const char* type) {
        QVCore::LocationInfo location;
        location.dataset = QLatin1String(dataset);
        location.dataModel = QLatin1String(model);
        location.locationPath = QLatin1String(path);
        location.valueType = QLatin1String(type);
        return location.ToString();
    };
    QTest::newRow("known dataset") << text("Ticket", "JDF", "/jdf:JDF/@ID", "Integer") << "Ticket"
                                   << "jdfRadio" << "Integer" << "/jdf:JDF/@ID";
    // The stored model wins over the default of the dataset: Ticket would otherwise open with the
    // JDF syntax.
    QTest::newRow("JDF read as XML") << text("Ticket", "XML", "/*/@ID", "Text") << "Ticket" << "xmlRadio" << "Text"
                                     << "/*/@ID";
    // An unknown dataset falls back to the embedded packet and so to the XMP syntax, while path
    // and data type are kept as stored.
    QTest::newRow("unknown dataset: embedded") << text("Nowhere", "XML", "/order", "Date") << "" << "xmpRadio"
                                               << "Date" << "/order";
    // Only the unknown data type is replaced, by Text; dataset, syntax and path stay.
    QTest::newRow("unknown data type: Text") << text("Order", "XML", "/order/@id", "String") << "Order"
                                             << "xmlRadio" << "Text" << "/order/@id";
    QTest::newRow("embedded packet") << text("", "", "dc:format", "Boolean") << "" << "xmpRadio" << "Boolean"
                                     << "dc:format";
}

void tst_LocationControls::initialLocation()
{
    QFETCH(QString, location);
    QFETCH(QString, dataset);
    QFETCH(QString, syntax);
    QFETCH(QString, dataType);
    QFETCH(QString, path);
    // Passed to the dialog by address. Being declared first, it is destroyed after the dialog.
    const QVCore::LocationInfo initial(location);
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), &initial, true);
    QCOMPARE(currentDataset(&dialog), dataset);
    QCOMPARE(part<QRadioButton>(&dialog, "embeddedRadio")->isChecked(), dataset.isEmpty());
    QVERIFY(part<QRadioButton>(&dialog, qPrintable(syntax))->isChecked());
    QCOMPARE(part<QLineEdit>(&dialog, "pathField")->text(), path);
    // Polled, because typed and initial paths are evaluated after a delay and the reported type
    // may settle only then.
    QTRY_COMPARE(dialog.locationInfo().valueType, dataType);
}

QTEST_MAIN(tst_LocationControls)
#include "tst_LocationControls.moc"
