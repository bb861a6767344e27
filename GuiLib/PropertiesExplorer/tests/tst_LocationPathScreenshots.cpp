// The location path dialog as X draws it under the client's style sheet: a clicked leaf of an XML
// tree, an XMP packet with an array item chosen, an XPath expression over colour-coded text, and a
// stored location where no sample job offers datasets.
#include "GuiLib/PropertiesExplorer/Locations/LocationPathDialog.h"
#include "GuiLib/PropertiesExplorer/tests/LocationTesting.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QTest>

using GuiLib::LocationPathDialog;
using namespace LocationTesting;

// Each test opens a LocationPathDialog on the host kept in m_host, brings it into one state
// through its child widgets, checks a value showing that this state was reached, and then takes
// the picture. init() gives each test a new host with a job and datasets, and cleanup() drops it,
// so settings made by one test don't reach the next. The dialogs are locals of the tests and are
// gone before their host is.
class tst_LocationPathScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { m_host.reset(); }

    void xmlTree();
    void xmpTree();
    void xpathColourCoded();
    void storedLocationWithoutSampleJobs();

private:
    std::unique_ptr<LocationHost> m_host;
};

void tst_LocationPathScreenshots::initTestCase()
{
    // A failure here keeps Qt Test from running the test functions, so no picture is taken under
    // another platform plugin, such as offscreen.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    GuiLib::loadApplicationStyleSheet(qApp);
}

void tst_LocationPathScreenshots::init()
{
    m_host = std::make_unique<LocationHost>();
    m_host->offerJob();
    m_host->setDatasets(deskDatasets());
}

void tst_LocationPathScreenshots::xmlTree()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    dialog.resize(760, 640);
    chooseDataset(&dialog, QStringLiteral("Order"));
    clickPath(&dialog, QStringLiteral("/order/items/item[2]/@sku"));
    QVERIFY(okEnabled(&dialog));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("location-path-xml-tree"));
}

void tst_LocationPathScreenshots::xmpTree()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    dialog.resize(760, 640);
    part<QRadioButton>(&dialog, "textIndexedRadio")->setChecked(true);
    clickPath(&dialog, QStringLiteral("dc:creator"));
    QVERIFY(okEnabled(&dialog));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("location-path-xmp-tree"));
}

void tst_LocationPathScreenshots::xpathColourCoded()
{
    // The setting is in the host before the dialog is constructed, so it is there whenever the
    // dialog first reads it.
    m_host->setValue(QStringLiteral("Editors/BuildLocationPath_ColorCode"), true);
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    dialog.resize(760, 640);
    chooseDataset(&dialog, QStringLiteral("Order"));
    part<QRadioButton>(&dialog, "xpathRadio")->setChecked(true);
    part<QLineEdit>(&dialog, "pathField")->setText(QStringLiteral("//item[@sku='X2']"));
    evaluateNow(&dialog, QStringLiteral("//item[@sku='X2']"));
    // The label must hold the value found before the picture is taken, otherwise it could show an
    // expression without its result.
    QCOMPARE(part<QLabel>(&dialog, "resultLabel")->text(), QStringLiteral("Ink"));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("location-path-xpath"));
}

void tst_LocationPathScreenshots::storedLocationWithoutSampleJobs()
{
    // A host without sample jobs.
    m_host.reset();
    // init() has offered a job and datasets already, so its host is replaced by one that gets
    // neither. The reset comes first because assigning alone would construct the new host while
    // the old one still exists.
    m_host = std::make_unique<LocationHost>();
    QVCore::LocationInfo stored;
    stored.dataset = QStringLiteral("Ticket");
    stored.dataModel = QStringLiteral("XML");
    stored.locationPath = QStringLiteral("/Order/Customer");
    stored.valueType = QStringLiteral("Text");
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), &stored, true);
    dialog.resize(760, 640);
    QCOMPARE(part<QLineEdit>(&dialog, "pathField")->text(), stored.locationPath);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("location-path-stored-without-sample-jobs"));
}

QTEST_MAIN(tst_LocationPathScreenshots)
#include "tst_LocationPathScreenshots.moc"
