// A metadata field set built in the metadata fields dialog, from there to the test server and back:
// it becomes a demo submit point's fields, the submitting dialog shows the dependent field once its
// parent has the value it waits for, and the job arrives with both values.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/FixtureJson.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Client09::ClientCore;
using ClientLib09::ServerProxy;
using GuiTest::ModalDialogDriver;
using MetadataFormTesting::choose;
using MetadataFormTesting::rowShown;
using MetadataFormTesting::runEditor;
using MetadataFormTesting::type;

namespace {

// An upper bound, not a pause: the qWaitFor and QTRY waits given it return as soon as their
// condition holds, so a high value costs time only when a test fails.
constexpr int kFieldsWaitMs = 30000;
// The two labels are typed into the field designer and later used to find the rows of the submit
// form, so both ends of the test share one spelling.
const QString kPriority = QStringLiteral("Priority");
const QString kReason = QStringLiteral("Reason");

// Takes the object name of a tool button inside the dialog, not its visible text; the button must
// exist under that name.
void click(const QDialog& dialog, const char* toolButton)
{
    dialog.findChild<QToolButton*>(QLatin1String(toolButton))->click();
}

// A dropdown "Priority" (Low, Normal, High) and a dependent "Reason" shown for "High", built with
// the dialog's buttons and field editor as a flow designer does; empty when a step failed.
QString priorityAndReasonFields()
{
    // Declared before the dialog, so it is destroyed after it and can serve the dialog's editors
    // throughout.
    GuiTest::FakeAppProxy host;
    GuiLib::MetadataFieldsDialog dialog(nullptr, QStringLiteral("Metadata fields"), nullptr, QString(), false);
    auto* form = dialog.findChild<QWidget*>(QStringLiteral("fieldProperties"));
    click(dialog, "addFieldButton");
    // The answer is queued before runEditor opens the "Data values" editor below; the three items
    // travel as one string separated by semicolons.
    host.editors().answer(QStringLiteral("Low;Normal;High"));
    if (!type(form, QStringLiteral("Label"), kPriority) || !choose(form, QStringLiteral("Data type"), QStringLiteral("Dropdown list"))
        || !runEditor(form, QStringLiteral("Data values"), QStringLiteral("description")))
        return QString();
    // The default's list follows the items once the form is rebuilt.
    if (!QTest::qWaitFor([form] { return choose(form, QStringLiteral("Default"), QStringLiteral("Normal")); }))
        return QString();
    // The same form widget now shows the new field, so the label typed next goes to Reason and
    // leaves Priority as it was set up.
    click(dialog, "addFieldButton");
    if (!type(form, QStringLiteral("Label"), kReason))
        return QString();
    // The click has to come before the "Show if parent equals" row is filled in. No parent is
    // named here; that it is Priority only shows later, when the submit form reveals Reason.
    click(dialog, "makeDependentButton");
    if (!type(form, QStringLiteral("Show if parent equals"), QStringLiteral("High")))
        return QString();
    // exec() blocks in its own event loop, so the click on Ok must be arranged beforehand. Both
    // results count afterwards: the dialog was accepted and the driver met no trouble.
    ModalDialogDriver driver;
    driver.onNextModal(ModalDialogDriver::clickButtonText(QStringLiteral("Ok")));
    if (dialog.exec() != QDialog::Accepted || !driver.ok())
        return QString();
    return dialog.fieldsXml();
}

} // namespace

class tst_MetadataFieldsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase();
    void fieldSetBuiltInTheDialogTravelsWithTheJob();
};

void tst_MetadataFieldsEndToEnd::initTestCase()
{
    // A QSettings built without arguments takes its location from these two names, so they are set
    // before the test creates any client object.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    GuiTest::useFixedFont();
    useFastTimings();
}

// Runs the whole way in one process: build the fields, serve them from a local test server, fill
// the form, then read the upload from the server's journal and compare it with the set that was
// built.
void tst_MetadataFieldsEndToEnd::fieldSetBuiltInTheDialogTravelsWithTheJob()
{
    // The helper reports a failed step as an empty string, so this check stops the test before a
    // server is set up with no fields.
    const QString fields = priorityAndReasonFields();
    QVERIFY(!fields.isEmpty());

    // The demo server, its first submit point asking for the fields.
    TorvexTestServer::ServerSetup setup;
    QString error;
    QVERIFY2(TorvexTestServer::readServerSetupFile(QStringLiteral(DEMO_FIXTURE), &setup, &error), qPrintable(error));
    // Guards the calls to first() below, which need a list with at least one entry.
    QVERIFY(!setup.fixture.submitPoints.isEmpty());
    // The fields go into the fixture before the server is constructed from it. The point's id is
    // kept as well, to recognise the same point in the client and in the upload.
    setup.fixture.submitPoints.first().metadataXml = fields;
    const QString pointId = setup.fixture.submitPoints.first().pointId;
    TorvexTestServer::TestServer server(setup.fixture);
    QVERIFY(server.start());

    const BrandingTest::ClientIdentity identity;
    ClientCore core;
    // The connection list reads the stored connections and pending submissions first.
    Client09::ConnectionView* connections = core.connectionDialog()->connectionView();
    QVERIFY(QTest::qWaitFor([connections] { return connections->isRestored(); }, kFieldsWaitMs));
    // The demo's user, as the demo connects: "Administrator" without a password.
    const ulong id = ServerProxy::instance()
                         ->addConnection(QStringLiteral("Administrator"), QString(), QStringLiteral("127.0.0.1"),
                             server.port(), false, true)
                         .id();
    Client09::SubmittingDialog* dialog = core.submittingDialog();
    // Finds the point's current index by server and point id together, or -1 while it is not
    // listed. It searches anew on each call, because the list fills while the test waits and an
    // index kept from earlier could be out of date.
    const auto demoPoint = [dialog, id, &pointId] {
        const QList<ClientLib09::SubmitPointRecord>& points = dialog->submitPoints();
        for (int index = 0; index < points.size(); ++index) {
            if (ulong(points.at(index).serverId) == id && points.at(index).pointId == pointId)
                return index;
        }
        return -1;
    };
    QVERIFY(QTest::qWaitFor([&demoPoint] { return demoPoint() >= 0; }, kFieldsWaitMs));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("order.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF order") > 0);
    // Closing writes the buffered bytes out, so the file is complete on disk before the dialog is
    // given its path.
    file.close();
    ModalDialogDriver driver(kFieldsWaitMs);
    // Queued before executeDialog, which does not return until the dialog closes. A QVERIFY that
    // fails in here leaves only this lambda, so the OK click is not reached and the checks after
    // the dialog have to end the test.
    driver.onNextModal([&](QWidget*) {
        dialog->submitPointChanged(demoPoint());
        auto* explorer = dialog->findChild<TorvexSupportUI::GTSUMetadataExplorer*>(QStringLiteral("SubmitMetadataView"));
        QVERIFY(rowShown(explorer, kPriority));
        // Priority starts at its default "Normal", so Reason must be hidden; once "High" is chosen
        // the same row must appear. Checking both states shows that the condition works, and not
        // just that the row exists.
        QVERIFY(!rowShown(explorer, kReason));
        QVERIFY(choose(explorer, kPriority, QStringLiteral("High")));
        QVERIFY(rowShown(explorer, kReason));
        QVERIFY(type(explorer, kReason, QStringLiteral("Customer waits")));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OkButton"));
        QVERIFY(ok->isEnabled());
        ok->click();
    });
    QCOMPARE(core.submittingDialog()->executeDialog({path}), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);

    // Asks for exactly one upload with its stream complete. A second upload would make this false
    // for good, so a job sent twice ends in a timeout.
    const auto arrived = [&server] {
        const QList<TorvexTestServer::UploadRecord> uploads = server.journal().uploads();
        return uploads.size() == 1 && uploads.first().streamComplete;
    };
    QTRY_VERIFY_WITH_TIMEOUT(arrived(), kFieldsWaitMs);
    const TorvexTestServer::UploadRecord upload = server.journal().uploads().first();
    QCOMPARE(upload.fields.value(QStringLiteral("submitPointId")), pointId);
    // The job takes the file's name without its folder.
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), QStringLiteral("order.pdf"));
    const MetadataFields values(upload.fields.value(QStringLiteral("metadataXmlStr")));
    // The set as designed gives the order and the labels, the uploaded set gives the values. They
    // are matched by internal field name, and the label is read from LocalizedTagName, which
    // yields lines such as "Priority=High".
    const MetadataFields built(fields);
    QStringList arrivedValues;
    for (const QVCore::FlowObjectField& field : built.getFields())
        arrivedValues << field.getProperty(QStringLiteral("LocalizedTagName")) + QLatin1Char('=')
                + values.getField(field.getName()).getValue();
    QCOMPARE(arrivedValues, (QStringList {QStringLiteral("Priority=High"), QStringLiteral("Reason=Customer waits")}));
    // Uses the id from addConnection, so only the connection made by this test is removed.
    QVERIFY(ServerProxy::instance()->removeConnection(id));
}

QTEST_MAIN(tst_MetadataFieldsEndToEnd)
#include "tst_MetadataFieldsEndToEnd.moc"
