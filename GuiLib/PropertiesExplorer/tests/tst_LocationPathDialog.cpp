// The location path dialog: a host without sample jobs, checking clicked nodes and typed paths
// against the result data types, XPath kinds and runaway expressions, datasets that do not parse
// or carry a message, the remembered geometry and header, and the dialog as the editor dispatch
// and the variables view open it.
#include "GuiLib/PropertiesExplorer/Locations/LocationPathDialog.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"
#include "GuiLib/PropertiesExplorer/tests/EditorDialogTesting.h"
#include "GuiLib/PropertiesExplorer/tests/LocationTesting.h"
#include "GuiLib/PropertiesExplorer/tests/VariablesTesting.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using GuiLib::LocationPathDialog;
using GuiTest::ModalDialogDriver;
using namespace LocationTesting;

namespace {

// Arguments come in the order of the stored fields. Empty dataset and model stand for the embedded
// packet. The texts are read as Latin-1, so other characters don't belong in these literals.
QVCore::LocationInfo location(const char* dataset, const char* model, const char* path, const char* type)
{
    QVCore::LocationInfo info;
    info.dataset = QLatin1String(dataset);
    info.dataModel = QLatin1String(model);
    info.locationPath = QLatin1String(path);
    info.valueType = QLatin1String(type);
    return info;
}

// Joins the four fields so that one comparison covers them all and a failure prints the whole
// location, as in "Ticket|JDF|/jdf:JDF/@ID|Integer".
QString locationText(const QVCore::LocationInfo& info)
{
    return QStringList{info.dataset, info.dataModel, info.locationPath, info.valueType}.join(QLatin1Char('|'));
}

// Replaces the whole text in one step, unlike key clicks. It does not wait for an evaluation, so
// callers follow it with evaluateNow() before they look at the outcome.
void typePath(const QWidget* dialog, const QString& path)
{
    part<QLineEdit>(dialog, "pathField")->setText(path);
}

// Returns the name of the first checked button in list order. With no button checked the result is
// "none", which then shows up in the compared text instead of passing unnoticed.
QString checkedRadio(const QWidget* dialog, const QList<const char*>& names)
{
    for (const char* name : names) {
        if (part<QRadioButton>(dialog, name)->isChecked())
            return QLatin1String(name);
    }
    return QStringLiteral("none");
}

// What the dialog shows of a location: dataset, syntax, path label, path and result data type.
QString shownLocation(const QWidget* dialog)
{
    // The dataset name is added for an external location alone, as the embedded packet has none.
    const QString dataset = part<QRadioButton>(dialog, "embeddedRadio")->isChecked()
                                ? QStringLiteral("Embedded")
                                : QStringLiteral("External ") + currentDataset(dialog);
    return QStringList{dataset, checkedRadio(dialog, {"xmpRadio", "xmlRadio", "jdfRadio", "xpathRadio"}),
                       part<QLabel>(dialog, "pathLabel")->text(), part<QLineEdit>(dialog, "pathField")->text(),
                       checkedRadio(dialog, {"textRadio", "textIndexedRadio", "booleanRadio", "integerRadio",
                                             "rationalRadio", "dateRadio"})}
        .join(QLatin1Char('|'));
}

// A document of `count` elements below its root.
QByteArray wideDocument(int count)
{
    // A count of 2 gives "<r><e/><e/></r>", so the document holds count + 1 elements with its
    // root.
    QByteArray document("<r>");
    for (int at = 0; at < count; ++at)
        document.append("<e/>");
    document.append("</r>");
    return document;
}

} // namespace

// Some tests build the dialog directly and read its widgets. Others let the editor dispatch or the
// variables view open it; that call blocks until the dialog closes, so the clicks are given to a
// ModalDialogDriver beforehand and run from inside the call.
class tst_LocationPathDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutSampleJobs();
    void storedLocationWithoutSampleJobs_data();
    void storedLocationWithoutSampleJobs();
    void storedMetadataVariableWithoutSampleJobs();
    void leafClickAndTextIndexed();
    void kindCodesOfXPath_data();
    void kindCodesOfXPath();
    void severalNodesInTreeMode();
    void emptyPathCountsAsKind4_data();
    void emptyPathCountsAsKind4();
    void pathSelectingNothingKeepsMessage();
    void typedXmpPaths_data();
    void typedXmpPaths();
    void fastTypingEvaluatesOnce();
    void runawayExpressionShowsItsError();
    void datasetWithMessage();
    void badDatasets_data();
    void badDatasets();
    void geometryRestoredOnScreenOnly_data();
    void geometryRestoredOnScreenOnly();
    void headerStateRestoredOrDefault_data();
    void headerStateRestoredOrDefault();
    void dispatchKeys_data();
    void dispatchKeys();
    void acceptedLocationReopens();
    void metadataVariableBuilt();

private:
    // Also carries the settings in which the dialog remembers geometry and header, so two dialogs
    // in one test share them as long as the host is not replaced.
    std::unique_ptr<LocationHost> m_host;
};

void tst_LocationPathDialog::init()
{
    // Tests that need a host without a job, or with other datasets, replace this setup themselves.
    m_host = std::make_unique<LocationHost>();
    m_host->offerJob();
    m_host->setDatasets(deskDatasets());
}

void tst_LocationPathDialog::cleanup()
{
    m_host.reset();
    // The registry is one shared instance, and several tests register the property editors in it.
    // Assigning an empty one keeps those registrations out of the next test.
    GuiLib::EditorDialogRegistry::instance() = {};
}

void tst_LocationPathDialog::withoutSampleJobs()
{
    // The old host has to go first: assigning from make_unique alone would construct the new host
    // before the old one is destroyed, and two would exist for a moment.
    m_host.reset();
    m_host = std::make_unique<LocationHost>();
    // Datasets are set although no job is offered, so the message below comes from the missing job
    // and not from an empty list.
    m_host->setDatasets(deskDatasets());
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    QCOMPARE(messageShown(&dialog), QStringLiteral("There is no available sample job(s)"));
    QVERIFY(!okEnabled(&dialog));
    QVERIFY(!part<QWidget>(&dialog, "pathField")->isEnabled());
    QVERIFY(!part<QWidget>(&dialog, "locationTree")->isEnabled());
    // A disabled dialog must not ask the host to evaluate anything, not even for its initial
    // state.
    QCOMPARE(m_host->callCount(QStringLiteral("evaluateLocationPath")), 0);
    // Cancel still has to close the dialog when everything else in it is disabled.
    EDITOR_DIALOG_RUN(dialog, ModalDialogDriver::clickButtonText(QStringLiteral("Cancel")), QDialog::Rejected);
}

void tst_LocationPathDialog::storedLocationWithoutSampleJobs_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Written in the layout of shownLocation(): place, syntax, path label, path and result data
    // type, separated by bars.
    QTest::addColumn<QString>("shown");
    QTest::newRow("external XML") << "xpathexp" << location("Ticket", "XML", "/Order/Customer", "Text").ToString()
                                  << "External Ticket|xmlRadio|XML location path|/Order/Customer|textRadio";
    QTest::newRow("external JDF") << "xpathexp"
                                  << location("Plain ticket", "JDF", "/JDF/@Weight", "Rational").ToString()
                                  << "External Plain ticket|jdfRadio|JDF location path|/JDF/@Weight|rationalRadio";
    QTest::newRow("embedded") << "xpathexp" << location("", "", "dc:creator/*[2]", "TextIndexed").ToString()
                              << "Embedded|xmpRadio|XMP location path|dc:creator/*[2]|textIndexedRadio";
    // This key stores a bare path without dataset or type, so the dialog fills in the embedded
    // packet and Text.
    QTest::newRow("XMP path") << "xmppathfromembeddeddataset" << "dc:title/*[1]"
                              << "Embedded|xmpRadio|XMP location path|dc:title/*[1]|textRadio";
}

// A stored location opened where no sample job offers datasets: the dialog cannot check or change
// it (only Cancel acts), but it shows it as it is stored, and Cancel gives it back.
void tst_LocationPathDialog::storedLocationWithoutSampleJobs()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    m_host.reset();
    // This host gets neither a job nor datasets, so a name such as Ticket can reach the dialog
    // from the stored value alone.
    m_host = std::make_unique<LocationHost>();
    GuiLib::registerPropertyEditorDialogs();
    // Opens the editor once, puts what the dialog showed into seen, and returns the answer and the
    // cancelled flag as "value|1". A driver failure comes back as text, because the QCOMPARE
    // macros return without a value and cannot be used in a lambda that returns a string.
    const auto edit = [&key, &value](QString& seen) {
        ModalDialogDriver driver;
        driver.onNextModal([&seen](QWidget* modal) {
            QTest::qWait(250); // past the evaluation delay
            seen = shownLocation(modal) + QLatin1Char('|') + messageShown(modal) + QLatin1Char('|')
                   + QString::number(okEnabled(modal));
            // Only Cancel can take the focus, but Return does not press it.
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
            // If Return did close the dialog, the extra text makes the comparison with the
            // expected string fail.
            if (!modal->isVisible())
                seen += QStringLiteral("|closed by Return");
            EditorDialogTesting::button(modal, QStringLiteral("Cancel"))->click();
        });
        bool cancelled = false;
        QMap<QString, QString> dataMap;
        const QString answer = GuiLib::TorvexEditorManager::editProperty(
            {key, value, QStringLiteral("Title"), QString(), &dataMap, QStringLiteral("string"), key,
             QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(), QStringLiteral("Prop"), nullptr, nullptr},
            &cancelled);
        return driver.ok() ? answer + QLatin1Char('|') + QString::number(cancelled)
                           : QStringLiteral("driver: ") + driver.failureText();
    };
    // The trailing 0 is the state of the OK button.
    const QString expected = shown + QStringLiteral("|There is no available sample job(s)|0");
    // The second round must look just like the first, which shows that a cancelled dialog leaves
    // nothing behind that changes the next opening.
    for (int round = 0; round < 2; ++round) {
        QString seen;
        QCOMPARE(edit(seen), value + QStringLiteral("|1"));
        QCOMPARE(seen, expected);
    }
}

// The variables view's "Metadata" group opens the same dialog on the reference at hand.
void tst_LocationPathDialog::storedMetadataVariableWithoutSampleJobs()
{
    m_host.reset();
    m_host = std::make_unique<LocationHost>();
    VariablesTesting::installCatalogue();
    GuiLib::registerPropertyEditorDialogs();
    GuiLib::VariablesView view(nullptr, false);
    view.syncWithConditionRow(location("Ticket", "XML", "/Order/Customer", "Text").ToVariable());
    // Connected before the button is clicked, since the dialog opens and closes within that click.
    QSignalSpy inserted(&view, &GuiLib::VariablesView::insertUpdateVariable);
    QString seen;
    ModalDialogDriver driver;
    driver.onNextModal([&seen](QWidget* modal) {
        seen = shownLocation(modal);
        EditorDialogTesting::button(modal, QStringLiteral("Cancel"))->click();
    });
    view.findChild<QPushButton*>(QStringLiteral("buildButton"))->click();
    GUITEST_VERIFY_DRIVER(driver);
    const QString reference = view.currentVariableText();
    // Reset ahead of the comparisons, because a failed QCOMPARE returns at once and would skip it.
    // The text of the view is read before that, while the catalogue is still installed.
    VariablesTesting::resetCatalogue();
    QCOMPARE(seen, QStringLiteral("External Ticket|xmlRadio|XML location path|/Order/Customer|textRadio"));
    // Cancel must neither send a variable nor alter the reference that the view already holds.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(reference, QStringLiteral("[Metadata.Text:Dataset=\"Ticket\",Model=\"XML\",Path=\"/Order/Customer\"]"));
}

void tst_LocationPathDialog::leafClickAndTextIndexed()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Ticket"));
    // The children of this node are all leaves, which makes it a list: it can be taken as Text
    // Indexed and as nothing else.
    clickPath(&dialog, QStringLiteral("/jdf:JDF/jdf:ResourcePool[1]"));
    // One digit per data type in the order Text, Text Indexed, Boolean, Integer, Rational, Date.
    // Text is still checked here, so the message reports a mismatch.
    QCOMPARE(enabledDataTypes(&dialog), QStringLiteral("010000"));
    QCOMPARE(messageShown(&dialog), QStringLiteral("The selected node is uncompatible with the selected result data type"));
    // Changing the data type is enough to make the clicked node acceptable; no second click on the
    // node is needed.
    part<QRadioButton>(&dialog, "textIndexedRadio")->setChecked(true);
    QVERIFY(okEnabled(&dialog));

    clickPath(&dialog, QStringLiteral("/jdf:JDF/jdf:ResourcePool[1]/jdf:Media[2]"));
    QCOMPARE(part<QLineEdit>(&dialog, "pathField")->text(), QStringLiteral("/jdf:JDF/jdf:ResourcePool[1]/jdf:Media[2]"));
    // A leaf is the reverse case: all types but Text Indexed fit. The dialog does not move the
    // check by itself, so the earlier choice is now the wrong one and OK goes off.
    QCOMPARE(enabledDataTypes(&dialog), QStringLiteral("101111"));
    QCOMPARE(messageShown(&dialog), QStringLiteral("The selected node is uncompatible with the selected result data type"));
    QVERIFY(!okEnabled(&dialog));
    part<QRadioButton>(&dialog, "integerRadio")->setChecked(true);
    QCOMPARE(messageShown(&dialog), QString());
    QVERIFY(okEnabled(&dialog));
    QCOMPARE(locationText(dialog.locationInfo()),
             QStringLiteral("Ticket|JDF|/jdf:JDF/jdf:ResourcePool[1]/jdf:Media[2]|Integer"));

    // A node with element children that are not all leaves cannot be taken in the tree.
    clickPath(&dialog, QStringLiteral("/jdf:JDF"));
    QCOMPARE(messageShown(&dialog), QStringLiteral("The selected node is unavailable"));
    QCOMPARE(enabledDataTypes(&dialog), QStringLiteral("000000"));
}

void tst_LocationPathDialog::kindCodesOfXPath_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("result");
    // Text is the type checked at the start, so this is true exactly where the first digit of the
    // types is 1.
    QTest::addColumn<bool>("ok"); // with Text checked
    QTest::newRow("1 node set, one node") << "//customer" << "101111" << "Ghent & Sons" << true;
    // With several nodes Text gives way to Text Indexed, while the other four types remain. The
    // empty result means that the result label is not compared in this row.
    QTest::newRow("1 node set, three nodes") << "//item" << "011111" << "" << false;
    QTest::newRow("2 boolean") << "count(//item) > 2" << "001000" << "true" << false;
    // A number can be taken as Integer or Rational, but not as Text, so OK stays off.
    QTest::newRow("3 number") << "count(//*)" << "000110" << "7" << false;
    QTest::newRow("4 string") << "string(//order/@id)" << "101111" << "A-17" << true;
}

void tst_LocationPathDialog::kindCodesOfXPath()
{
    QFETCH(QString, expression);
    QFETCH(QString, types);
    QFETCH(QString, result);
    QFETCH(bool, ok);
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Order"));
    // Needed for the rows that are not a single node: in tree mode the three nodes of //item are
    // refused outright.
    part<QRadioButton>(&dialog, "xpathRadio")->setChecked(true);
    typePath(&dialog, expression);
    evaluateNow(&dialog, expression);
    QCOMPARE(enabledDataTypes(&dialog), types);
    QCOMPARE(okEnabled(&dialog), ok);
    if (!result.isEmpty())
        QCOMPARE(part<QLabel>(&dialog, "resultLabel")->text(), result);
    // Results come from the dataset and can hold characters such as & or <. Plain text shows them
    // as they are, where automatic detection could take them for markup.
    QCOMPARE(part<QLabel>(&dialog, "resultLabel")->textFormat(), Qt::PlainText);
}

// The same expression allows five data types in XPath mode. Here a path must name one node, so no
// type is offered and the message gives the number found.
void tst_LocationPathDialog::severalNodesInTreeMode()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Order"));
    evaluateNow(&dialog, QStringLiteral("//item"));
    QCOMPARE(messageShown(&dialog),
             QStringLiteral("There are 3 selected nodes. A location path is valid only when it indicates a single node"));
    QVERIFY(!okEnabled(&dialog));
    QCOMPARE(enabledDataTypes(&dialog), QStringLiteral("000000"));
}

void tst_LocationPathDialog::emptyPathCountsAsKind4_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::newRow("XML") << "Order";
    QTest::newRow("XMP") << "Proof";
}

// An empty path is treated like an XPath string result: the types are "101111" as in the string
// row of kindCodesOfXPath_data(), there is no message, and OK is on with Text checked.
void tst_LocationPathDialog::emptyPathCountsAsKind4()
{
    QFETCH(QString, dataset);
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, dataset);
    evaluateNow(&dialog, QString());
    QCOMPARE(enabledDataTypes(&dialog), QStringLiteral("101111"));
    QCOMPARE(messageShown(&dialog), QString());
    QVERIFY(okEnabled(&dialog));
}

// The order of the steps matters. Three nodes first produce a message, a path with no node must
// leave that message standing, and a path with a single node then clears it.
void tst_LocationPathDialog::pathSelectingNothingKeepsMessage()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Order"));
    evaluateNow(&dialog, QStringLiteral("//item"));
    const QString message = messageShown(&dialog);
    // Guards the comparison below, which would also hold if both messages were empty.
    QVERIFY(!message.isEmpty());
    evaluateNow(&dialog, QStringLiteral("/order/nothing"));
    QCOMPARE(messageShown(&dialog), message);
    QVERIFY(!okEnabled(&dialog));
    evaluateNow(&dialog, QStringLiteral("/order/customer"));
    QCOMPARE(messageShown(&dialog), QString());
    // The document root itself counts as a usable path, with no message and OK enabled.
    evaluateNow(&dialog, QStringLiteral("/"));
    QCOMPARE(messageShown(&dialog), QString());
    QVERIFY(okEnabled(&dialog));
}

void tst_LocationPathDialog::typedXmpPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("message");
    QTest::newRow("simple value") << "dc:format" << "101111" << "";
    QTest::newRow("alternative: Text only") << "dc:title/*[@xml:lang='fr-FR']" << "100000" << "";
    // Text is checked when the dialog opens, so an array that can only be Text Indexed also brings
    // the mismatch message.
    QTest::newRow("array: Text Indexed only") << "dc:creator" << "010000"
                                              << "The selected node is uncompatible with the selected result data type";
    // Unlike an XML path that selects nothing, which keeps the old message, a missing XMP path
    // gets a message of its own.
    QTest::newRow("no such path") << "dc:creator/*[9]" << "000000" << "None or invalid location path.";
    QTest::newRow("schema row") << "xmpBJ:Contact" << "000000" << "The selected node is unavailable";
}

void tst_LocationPathDialog::typedXmpPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, types);
    QFETCH(QString, message);
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    // No dataset is chosen in this test, so it relies on the dialog opening with the embedded
    // packet.
    QVERIFY(part<QRadioButton>(&dialog, "embeddedRadio")->isChecked());
    evaluateNow(&dialog, path);
    QCOMPARE(enabledDataTypes(&dialog), types);
    QCOMPARE(messageShown(&dialog), message);
}

void tst_LocationPathDialog::fastTypingEvaluatesOnce()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Order"));
    auto* tree = part<QTreeView>(&dialog, "locationTree");
    // A change of the current tree row stands in for an evaluation, as the dialog moves the tree
    // to the node that the path selects.
    QSignalSpy moved(tree->selectionModel(), &QItemSelectionModel::currentChanged);
    // Every prefix from "/order" on selects a node, so each evaluation would move the tree.
    QTest::keyClicks(part<QLineEdit>(&dialog, "pathField"), QStringLiteral("/order/items/item[2]"));
    // The path is typed as 20 separate key clicks, yet the tree may move just once, after the last
    // of them.
    QTRY_COMPARE(moved.count(), 1);
    QCOMPARE(tree->currentIndex().data(Qt::UserRole).toString(), QStringLiteral("/order/items/item[2]"));
    // The polling above stops as soon as the count reaches 1. Waiting on, past the evaluation
    // delay, gives a late second evaluation time to show up before the count is checked again.
    QTest::qWait(400);
    QCOMPARE(moved.count(), 1);
}

void tst_LocationPathDialog::runawayExpressionShowsItsError()
{
    // 3000 children and the root make 3001 elements. The nested expression below visits them all
    // on three levels, about 27 billion steps if worked out in full, so it has to end in an error
    // instead of a result.
    m_host->setDatasets({dataset("Wide", "XML", wideDocument(3000))});
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Wide"));
    part<QRadioButton>(&dialog, "xpathRadio")->setChecked(true);
    evaluateNow(&dialog, QStringLiteral("count(//*[count(//*[count(//*) > 0]) > 0])"));
    QVERIFY(!messageShown(&dialog).isEmpty());
    QVERIFY(!okEnabled(&dialog));
    // The error appears in place of the result as well as in the message label.
    QCOMPARE(part<QLabel>(&dialog, "resultLabel")->text(), messageShown(&dialog));
    // A simple expression afterwards must work as usual, which shows that the failed one left the
    // evaluation usable.
    evaluateNow(&dialog, QStringLiteral("count(//e)"));
    QCOMPARE(part<QLabel>(&dialog, "resultLabel")->text(), QStringLiteral("3000"));
    QCOMPARE(enabledDataTypes(&dialog), QStringLiteral("000110"));
}

void tst_LocationPathDialog::datasetWithMessage()
{
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Broken"));
    // The message of the dataset contains tags on purpose. They must appear literally, which is
    // why the format of the label is checked too.
    QCOMPARE(messageShown(&dialog), QStringLiteral("<b>Unreadable</b> dataset"));
    QCOMPARE(part<QLabel>(&dialog, "messageLabel")->textFormat(), Qt::PlainText);
    // The viewport is what gets disabled while the dataset carries a message; choosing a dataset
    // without one must enable it again.
    QVERIFY(!part<QTreeView>(&dialog, "locationTree")->viewport()->isEnabled());
    chooseDataset(&dialog, QStringLiteral("Order"));
    QVERIFY(part<QTreeView>(&dialog, "locationTree")->viewport()->isEnabled());
}

void tst_LocationPathDialog::badDatasets_data()
{
    QTest::addColumn<QString>("dataModel");
    QTest::addColumn<QByteArray>("content");
    // True where a message box must appear. XMP data that cannot be parsed gives an empty tree
    // without a box.
    QTest::addColumn<bool>("warned");
    const QByteArray truncated = fixture("order.xml").left(100);
    QByteArray nested;
    // A level takes 7 bytes, 3 for the opening and 4 for the closing tag. The division gives
    // 1497965 levels and 10485755 bytes, just under 10 MiB, so the content is extreme in depth
    // while staying below that size.
    const int depth = 10 * 1024 * 1024 / 7;
    for (int level = 0; level < depth; ++level)
        nested.append("<a>");
    for (int level = 0; level < depth; ++level)
        nested.append("</a>");
    QTest::newRow("truncated XML") << "XML" << truncated << true;
    QTest::newRow("nested JDF") << "JDF" << nested << true;
    QTest::newRow("truncated XMP") << "XMP" << fixture("proof.xmp").left(100) << false;
    QTest::newRow("nested XMP") << "XMP" << nested << false;
}

void tst_LocationPathDialog::badDatasets()
{
    QFETCH(QString, dataModel);
    QFETCH(QByteArray, content);
    QFETCH(bool, warned);
    m_host->setDatasets({dataset("Proof", "XMP", fixture("proof.xmp")), {QStringLiteral("Bad"), dataModel, content, {}}});
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    QString warning;
    ModalDialogDriver driver;
    // The driver is given an action only where a box is expected. For XMP the warning stays empty,
    // which is what the comparison below asks for.
    if (warned) {
        driver.onNextModal([&warning](QWidget* modal) {
            warning = qobject_cast<QMessageBox*>(modal)->text();
            modal->close();
        });
    }
    // The box opens and closes inside this call, so the driver has to be ready before it.
    chooseDataset(&dialog, QStringLiteral("Bad"));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(warning, warned ? QStringLiteral("Can't parse source xml") : QString());
    QCOMPARE(part<QTreeView>(&dialog, "locationTree")->model()->rowCount(), 0);
    // With no box for XMP, the trouble shows when a path is evaluated: even dc:format finds no
    // node, and OK stays off.
    if (dataModel == QLatin1String("XMP")) {
        evaluateNow(&dialog, QStringLiteral("dc:format"));
        QCOMPARE(messageShown(&dialog),
                 QStringLiteral("There is no selected node. A location path is valid only when it indicates a single node"));
        QVERIFY(!okEnabled(&dialog));
    }
}

void tst_LocationPathDialog::geometryRestoredOnScreenOnly_data()
{
    // A QVariant column lets the rows hold a real QSize or QPoint, a text, or nothing at all.
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QVariant>("position");
    QTest::addColumn<bool>("restored");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Room for a title bar above it.
    const QSize fits(screen.width() - 20, screen.height() - 80);
    QTest::newRow("on the screen") << QVariant(fits) << QVariant(screen.topLeft() + QPoint(10, 10)) << true;
    // The same values as "width,height" and "x,y" text. On a 1920 by 1080 screen at the origin
    // that is "1900,1000" and "10,10".
    QTest::newRow("as text") << QVariant(QStringLiteral("%1,%2").arg(fits.width()).arg(fits.height()))
                             << QVariant(QStringLiteral("%1,%2").arg(screen.left() + 10).arg(screen.top() + 10)) << true;
    // bottomRight() is the last pixel inside the screen, so nearly the whole dialog would lie
    // outside it and the stored geometry must be ignored.
    QTest::newRow("off the screen") << QVariant(fits) << QVariant(screen.bottomRight()) << false;
    // One text holds no numbers and the other has three parts instead of two; neither may be
    // applied.
    QTest::newRow("garbled") << QVariant(QStringLiteral("wide")) << QVariant(QStringLiteral("1,2,3")) << false;
    QTest::newRow("missing") << QVariant() << QVariant() << false;
}

void tst_LocationPathDialog::geometryRestoredOnScreenOnly()
{
    QFETCH(QVariant, size);
    QFETCH(QVariant, position);
    QFETCH(bool, restored);
    QSize defaultSize;
    {
        // This dialog only supplies the default size. It ends with the block, before the values
        // are stored, so nothing it writes on its way out can replace them.
        LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
        defaultSize = dialog.size();
    }
    if (size.isValid()) {
        m_host->setValue(QStringLiteral("Editors/Dataset_BuildLocationPath_Size"), size);
        m_host->setValue(QStringLiteral("Editors/Dataset_BuildLocationPath_Pos"), position);
    } else {
        // For the missing row the host is replaced, so that settings left by the first dialog are
        // not found by the second.
        m_host.reset();
        m_host = std::make_unique<LocationHost>();
    }
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (restored) {
        // Repeats the calculation from the data function, so the margins of 20 and 80 and the
        // offset of 10 must be changed in both places.
        QCOMPARE(dialog.size(), QSize(screen.width() - 20, screen.height() - 80));
        QCOMPARE(dialog.pos(), screen.topLeft() + QPoint(10, 10));
    } else {
        QCOMPARE(dialog.size(), defaultSize);
    }
}

void tst_LocationPathDialog::headerStateRestoredOrDefault_data()
{
    QTest::addColumn<bool>("garbled");
    QTest::newRow("stored state") << false;
    QTest::newRow("garbled state") << true;
}

void tst_LocationPathDialog::headerStateRestoredOrDefault()
{
    QFETCH(bool, garbled);
    {
        // The block ends the first dialog, and the check after it shows that the header state has
        // been stored by then.
        LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
        chooseDataset(&dialog, QStringLiteral("Order"));
        part<QTreeView>(&dialog, "locationTree")->setColumnWidth(0, 123);
    }
    QVERIFY(m_host->settings().contains(QStringLiteral("Workspace/Headers/BuildLocationPath")));
    if (garbled)
        m_host->setValue(QStringLiteral("Workspace/Headers/BuildLocationPath"), QByteArray("garbage"));
    LocationPathDialog dialog(nullptr, QStringLiteral("Build location path"), nullptr, true);
    chooseDataset(&dialog, QStringLiteral("Order"));
    auto* tree = part<QTreeView>(&dialog, "locationTree");
    // A state that cannot be restored leaves the first column at 70 percent of the tree width, cut
    // to a whole number: 505 pixels give 353.
    QCOMPARE(tree->columnWidth(0), garbled ? int(tree->width() * 0.7) : 123);
}

void tst_LocationPathDialog::dispatchKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Whether the dataset list is visible: the xpathexp key lets the user pick a dataset, while
    // the embedded key offers the path alone.
    QTest::addColumn<bool>("controlsShown");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    const QString order = location("Order", "XML", "/order/customer", "Text").ToString();
    QTest::newRow("xpathexp") << "xpathexp" << order << true << "/order/@id"
                              << location("Order", "XML", "/order/@id", "Text").ToString();
    // This key takes and returns a bare path, where xpathexp uses the full stored text of a
    // location.
    QTest::newRow("xmppathfromembeddeddataset") << "xmppathfromembeddeddataset" << "dc:format" << false
                                                << "dc:creator/*[2]" << "dc:creator/*[2]";
}

void tst_LocationPathDialog::dispatchKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, controlsShown);
    QFETCH(QString, path);
    QFETCH(QString, result);
    GuiLib::registerPropertyEditorDialogs();
    QString opened;
    // Starts as the opposite of the expected value, so the comparison fails if the action never
    // runs.
    bool controlsVisible = !controlsShown;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        opened = part<QLineEdit>(modal, "pathField")->text();
        controlsVisible = part<QWidget>(modal, "datasetList")->isVisible();
        typePath(modal, path);
        // Evaluates at once instead of waiting for the delay, so that OK is clicked on a path that
        // has already been checked.
        evaluateNow(modal, path);
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    bool cancelled = false;
    QMap<QString, QString> dataMap;
    const QString answer = GuiLib::TorvexEditorManager::editProperty(
        {key, value, QStringLiteral("Title"), QString(), &dataMap, QStringLiteral("string"), key, QStringLiteral("Ctx"),
         QStringLiteral("Tag"), QString(), QStringLiteral("Prop"), nullptr, nullptr}, &cancelled);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(opened, controlsShown ? QStringLiteral("/order/customer") : QStringLiteral("dc:format"));
    QCOMPARE(controlsVisible, controlsShown);
    QCOMPARE(answer, result);
    QVERIFY(!cancelled);
}

// A user picks an external JDF dataset, clicks a leaf and takes it; reopening shows the same.
void tst_LocationPathDialog::acceptedLocationReopens()
{
    GuiLib::registerPropertyEditorDialogs();
    // Runs one editing session with the given action and returns the answer, or the driver failure
    // as text so that it shows in the comparison that follows.
    const auto edit = [](const QString& value, const ModalDialogDriver::Action& action) {
        ModalDialogDriver driver;
        driver.onNextModal(action);
        bool cancelled = false;
        QMap<QString, QString> dataMap;
        const QString answer = GuiLib::TorvexEditorManager::editProperty(
            {QStringLiteral("xpathexp"), value, QStringLiteral("Title"), QString(), &dataMap, QStringLiteral("string"),
             QStringLiteral("xpathexp"), QStringLiteral("Ctx"), QStringLiteral("Tag"), QString(),
             QStringLiteral("Prop"), nullptr, nullptr}, &cancelled);
        return driver.ok() ? answer : QStringLiteral("driver: ") + driver.failureText();
    };
    // An empty value opens the dialog without a stored location, as for a property that has not
    // been set.
    const QString stored = edit(QString(), [](QWidget* modal) {
        chooseDataset(modal, QStringLiteral("Plain ticket"));
        clickPath(modal, QStringLiteral("/JDF/ResourcePool/Media[2]/@Weight"));
        part<QRadioButton>(modal, "rationalRadio")->setChecked(true);
        QVERIFY(okEnabled(modal));
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    QCOMPARE(locationText(QVCore::LocationInfo(stored)),
             QStringLiteral("Plain ticket|JDF|/JDF/ResourcePool/Media[2]/@Weight|Rational"));

    QString reopened;
    const QString again = edit(stored, [&reopened](QWidget* modal) {
        auto* tree = part<QTreeView>(modal, "locationTree");
        // The tree reaches the stored node after the delayed evaluation, so the state is read only
        // once there is a current row.
        QTRY_VERIFY(tree->currentIndex().isValid());
        reopened = currentDataset(modal) + QLatin1Char('|') + tree->currentIndex().data(Qt::UserRole).toString()
                   + QLatin1Char('|') + enabledDataTypes(modal) + QLatin1Char('|') + QString::number(okEnabled(modal))
                   + QLatin1Char('|') + QString::number(part<QRadioButton>(modal, "rationalRadio")->isChecked());
        EditorDialogTesting::button(modal, QStringLiteral("Cancel"))->click();
    });
    // Dataset, node path, enabled data types, OK enabled and Rational checked, in that order. The
    // last two must both be 1.
    QCOMPARE(reopened, QStringLiteral("Plain ticket|/JDF/ResourcePool/Media[2]/@Weight|101111|1|1"));
    // The second session ends with Cancel, which has to hand back the stored text unchanged.
    QCOMPARE(again, stored);
}

void tst_LocationPathDialog::metadataVariableBuilt()
{
    VariablesTesting::installCatalogue();
    GuiLib::registerPropertyEditorDialogs();
    GuiLib::VariablesView view(nullptr, false);
    // Picks the variable before the dialog opens; its type Text becomes part of the name
    // Metadata.Text in the result.
    VariablesTesting::choose(&view, QStringLiteral("Metadata"), QStringLiteral("Text"));
    QSignalSpy inserted(&view, &GuiLib::VariablesView::insertUpdateVariable);
    ModalDialogDriver driver;
    driver.onNextModal([](QWidget* modal) {
        chooseDataset(modal, QStringLiteral("Order"));
        clickPath(modal, QStringLiteral("/order/customer"));
        EditorDialogTesting::button(modal, QStringLiteral("OK"))->click();
    });
    view.findChild<QPushButton*>(QStringLiteral("buildButton"))->click();
    GUITEST_VERIFY_DRIVER(driver);
    // As in the test with the stored variable, the catalogue is reset before the comparisons,
    // which may leave the function early.
    VariablesTesting::resetCatalogue();
    QCOMPARE(inserted.count(), 1);
    // The signal carries the finished reference as its first argument. The data type stands in the
    // variable name, and the other three parts of the location become its fields.
    QCOMPARE(inserted.first().first().toString(),
             QStringLiteral("[Metadata.Text:Dataset=\"Order\",Model=\"XML\",Path=\"/order/customer\"]"));
}

QTEST_MAIN(tst_LocationPathDialog)
#include "tst_LocationPathDialog.moc"
