// The client's end while a submission is on its way: the jobs pane owns each upload until the
// engine's release reaches it, and at the end a release may still be queued or never come. The
// pane's end stops the transfers first, then lets the uploads go: one the server has whole ends
// for good, one still on the wire stays for the next start (run it under the asan preset too).
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using Client09::ClientCore;
using ClientLib09::ServerProxy;

namespace {

constexpr int kUploadWaitMs = 30000;
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");
const QString kPointId = QStringLiteral("SP1");

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// Whether bytes of the upload went out (it may have ended since).
bool hasStarted(const TransferedFile& file)
{
    return file.bytesRead() > 0 || file.status() >= TransferedFile::ReadCompletely;
}

// Whether every byte of the upload went out: the engine let its last bytes go.
bool wentWhole(const TransferedFile& file)
{
    return file.status() >= TransferedFile::ReadCompletely;
}

// The statuses an upload passes through, told from whichever thread sets them, and -1 once it is
// deleted.
class UploadTrace : public QObject
{
public:
    static constexpr int kDeleted = -1;

    explicit UploadTrace(TransferedFile* file)
    {
        connect(file, &TransferedFile::StatusChanged, this, [this, file] { add(file->status()); },
            Qt::DirectConnection);
        connect(file, &QObject::destroyed, this, [this] { add(kDeleted); }, Qt::DirectConnection);
    }

    // The last two steps, the earlier first; 0 for a step not taken.
    QPair<int, int> lastTwo() const
    {
        QMutexLocker lock(&m_mutex);
        const qsizetype size = m_steps.size();
        return {size > 1 ? m_steps.at(size - 2) : 0, size > 0 ? m_steps.last() : 0};
    }

private:
    void add(int step)
    {
        QMutexLocker lock(&m_mutex);
        m_steps << step;
    }

    mutable QMutex m_mutex;
    QList<int> m_steps;
};

} // namespace

class tst_UploadsAtClientEnd : public QObject
{
    Q_OBJECT

private slots:
    void uploadsGoOnceTheirTransfersStopped();
};

void tst_UploadsAtClientEnd::uploadsGoOnceTheirTransfersStopped()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    useFastTimings();
    TorvexTestServer::SubmitPointFixture point;
    point.flowId = QStringLiteral("1");
    point.flowName = QStringLiteral("Brochures");
    point.pointId = kPointId;
    point.pointName = QStringLiteral("Hot folder");
    point.displayName = QStringLiteral("Brochures in");
    TorvexTestServer::TestServer server(
        TorvexTestServer::FixtureBuilder().user(kUser, kPassword).submitPoint(point).build());
    QVERIFY(server.start());
    server.faults().setSlowRead(QStringLiteral("SubmitFile08"), kSlowUploadReadMs);

    const BrandingTest::ClientIdentity identity;
    auto core = std::make_unique<ClientCore>();
    // The connection list reads the stored connections and pending submissions first.
    Client09::ConnectionView* connections = core->connectionDialog()->connectionView();
    QVERIFY(QTest::qWaitFor([connections] { return connections->isRestored(); }, kUploadWaitMs));
    const ulong id = ServerProxy::instance()
                         ->addConnection(kUser, kPassword, QStringLiteral("127.0.0.1"), server.port(), false, true)
                         .id();
    Client09::SubmittingDialog* dialog = core->submittingDialog();
    const auto pointIndex = [dialog, id] {
        const QList<ClientLib09::SubmitPointRecord>& points = dialog->submitPoints();
        for (int index = 0; index < points.size(); ++index) {
            if (ulong(points.at(index).serverId) == id && points.at(index).pointId == kPointId)
                return index;
        }
        return -1;
    };
    QVERIFY(QTest::qWaitFor([&pointIndex] { return pointIndex() >= 0; }, kUploadWaitMs));

    // Two separate jobs whose originals go once sent: a small one, and one still sent at the end.
    QTemporaryDir folder;
    const QString smallPath = writeFile(folder, QStringLiteral("small.pdf"), "%PDF small");
    const QString largePath = writeFile(folder, QStringLiteral("large.pdf"), incompressibleBytes(kSlowUploadSize));
    QVERIFY(!smallPath.isEmpty() && !largePath.isEmpty());
    GuiTest::ModalDialogDriver driver(kUploadWaitMs);
    driver.onNextModal([&](QWidget*) {
        dialog->submitPointChanged(pointIndex());
        dialog->findChild<QComboBox*>(QStringLiteral("OriginalFilesChoice"))->setCurrentIndex(1);
        dialog->findChild<QComboBox*>(QStringLiteral("SubmitAsChoice"))->setCurrentIndex(1);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OkButton"));
        QVERIFY(ok->isEnabled());
        ok->click();
    });
    QCOMPARE(core->submittingDialog()->executeDialog({smallPath, largePath}), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);

    QPointer<TransferedFile> small;
    QPointer<TransferedFile> large;
    for (const JobInfo09& job : ClientCore::jobsPane()->placeholders())
        (job.transferedFile->path() == smallPath ? small : large) = job.transferedFile;
    QVERIFY(small && large);
    const UploadTrace smallTrace(small);
    const UploadTrace largeTrace(large);

    // Events run until both uploads are on the wire, the small one whole, and no more: the small
    // one's release, sent by its thread once the server has it, is still queued when the client ends.
    QVERIFY(QTest::qWaitFor([&] { return !small || !large || (wentWhole(*small) && hasStarted(*large)); }, kUploadWaitMs));
    QVERIFY(small && large);
    QDeadlineTimer deadline(kUploadWaitMs);
    while (small->status() != TransferedFile::Sent && !deadline.hasExpired())
        QThread::msleep(5);
    QCOMPARE(small->status(), int(TransferedFile::Sent));
    QVERIFY(!large->isFinished());
    QCOMPARE(ClientCore::jobsPane()->placeholders().size(), 2);

    core.reset();

    QVERIFY(small.isNull());
    QVERIFY(large.isNull());
    // Each transfer had ended (the large one cut off) before its upload was deleted.
    using Steps = QPair<int, int>;
    QCOMPARE(smallTrace.lastTwo(), Steps(TransferedFile::Sent, UploadTrace::kDeleted));
    QCOMPARE(largeTrace.lastTwo(), Steps(TransferedFile::Error, UploadTrace::kDeleted));
    // The server has the small job: its original went, and it is not sent again at the next
    // start. The large one keeps its original and is stored to be sent then.
    QVERIFY(!QFileInfo::exists(smallPath));
    QVERIFY(QFileInfo::exists(largePath));
    QCOMPARE(storedSubmissionPaths(), QStringList {largePath});
}

QTEST_MAIN(tst_UploadsAtClientEnd)
#include "tst_UploadsAtClientEnd.moc"
