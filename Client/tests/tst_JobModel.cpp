// The job model over the fake engine, always under QAbstractItemModelTester: rows, the id index,
// what each column shows and sorts by, the changes in place and the release of uploads.
#include "JobsTestSupport.h"

#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/JobsPane/MessageId.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "Mantlelib/Logging/LogRecord.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <memory>

using Client09::JobItem;
using Client09::JobModel;
using ClientLib09::FakeServerProxy;
using ClientLib09::ServerProxy;
using JobsTest::kFirst;
using JobsTest::kSecond;
using JobsTest::serverJob;

namespace {

// The ids of the model's rows, in row order.
QStringList rowIds(const JobModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(Client09::JobIdRole).toString();
    return ids;
}

// The (first, last) rows of each removal, in order.
QList<QPair<int, int>> removals(const QSignalSpy& spy)
{
    QList<QPair<int, int>> runs;
    // rowsRemoved carries parent, first and last, so arguments 1 and 2 are the run's bounds, both
    // inclusive: {5, 6} stands for two rows.
    for (const QList<QVariant>& signal : spy)
        runs.append({signal.at(1).toInt(), signal.at(2).toInt()});
    return runs;
}

JobInfo09 withType(const QString& type)
{
    JobInfo09 job = serverJob(kFirst, QStringLiteral("T"));
    job.fileInfo.fileType = type;
    return job;
}

} // namespace

// QTest runs init and cleanup around each test function and, where a _data function exists, around
// each of its rows, so no test sees another's jobs. The tests read the outcome in three ways:
// through the model's own lookups, through spies on its signals, and through the calls that the
// fake engine recorded.
class tst_JobModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // The icon thread that the jobs' types started ends before the program does.
    void cleanupTestCase() { Client09::ThumbnailManager::shutdown(); }

    void rowsFollowAddsAndRemovals();
    void removalsGoInOneBracketPerRun();
    void idIndexFindsTheFirstOfDuplicates();
    void cellValues_data();
    void cellValues();
    void headersAndInvalidQueries();
    void recordRoleCarriesTheWholeJob();
    void updatesReportTheRowAndTheId();
    void changedJobsMoveThroughAFilteringProxy();
    void setJobWhileReplacing_data();
    void setJobWhileReplacing();
    void markJobsProcessing();
    void markReplacingTakesTheUpload();
    void releaseTransferredJob_data();
    void releaseTransferredJob();
    void closedConnectionsLoseTheirJobsAfterTheirUploadsStop();
    void uploadsLeftAtTheEndGoAfterTheirTransfersStop();
    void messageIdNamesServerAndMessage();

private:
    // Not deleted by this class: init installs it as the ServerProxy instance and cleanup ends
    // that instance with destroyInstance.
    FakeServerProxy* m_engine = nullptr;
    std::unique_ptr<JobModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // A member because cellValues_data puts its address into a data row, and cellValues reads that
    // row after the _data function has returned. A local there would be gone by then.
    TransferProgressor m_waiting;
};

void tst_JobModel::init()
{
    // The engine is installed with its servers before the model exists, so whatever the model asks
    // of ServerProxy meets the fake. The tests address the two servers as kFirst and kSecond,
    // whose job ids begin with 101_ and 102_.
    m_engine = new FakeServerProxy;
    ServerProxy::install(m_engine);
    m_engine->addServer(QStringLiteral("First"));
    m_engine->addServer(QStringLiteral("Second"));
    m_model = std::make_unique<JobModel>();
    // The tester listens to the model's signals by itself, so no test calls it. Fatal ends the
    // program at the first broken model rule, even in a test whose own comparisons would pass.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
}

void tst_JobModel::cleanup()
{
    // The tester goes before the model it points to, and the engine last, so that it is there for
    // as long as the model is.
    m_tester.reset();
    m_model.reset();
    ServerProxy::destroyInstance();
}

void tst_JobModel::rowsFollowAddsAndRemovals()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // An empty batch has to return without a signal: starting at row 0 it would announce rows 0 to
    // -1, a range that beginInsertRows does not accept.
    m_model->addJobs({});
    QCOMPARE(inserted.count(), 0);

    m_model->addJobs({serverJob(kFirst, "A"), serverJob(kFirst, "B"), serverJob(kSecond, "A")});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    // Appended after the three rows already there, so 102_B gets row 3. The prefix A occurs on
    // both servers, and the server's number in the id keeps 101_A and 102_A apart.
    m_model->addJobs({serverJob(kSecond, "B")});
    QCOMPARE(rowIds(*m_model), QStringList({"101_A", "101_B", "102_A", "102_B"}));
    QCOMPARE(m_model->columnCount(), 23);

    JobItem* second = m_model->findItem("101_B");
    QVERIFY(second);
    QCOMPARE(second->row(), 1);
    QCOMPARE(m_model->itemAt(1), second);
    QVERIFY(!m_model->itemAt(4));
    QVERIFY(!m_model->itemAt(-1));
    QVERIFY(!m_model->findItem("101_Z"));

    // removeItem answers with the row the item had, here 1. The rows below move up, so 102_B goes
    // from row 3 to row 2 and the id lookup has to report the new row.
    QCOMPARE(m_model->removeItem(second), 1);
    QVERIFY(!m_model->findItem("101_B"));
    QCOMPARE(m_model->findItem("102_B")->row(), 2);
    JobItem stranger(serverJob(kFirst, "X"));
    QCOMPARE(m_model->removeItem(&stranger), -1);
    QCOMPARE(m_model->removeItem(nullptr), -1);
    QCOMPARE(rowIds(*m_model), QStringList({"101_A", "102_A", "102_B"}));

    // A job never has rows of its own.
    const QModelIndex job = m_model->index(0, 0);
    QCOMPARE(m_model->rowCount(job), 0);
    QVERIFY(!m_model->index(0, 0, job).isValid());
    QVERIFY(!m_model->parent(job).isValid());
}

void tst_JobModel::removalsGoInOneBracketPerRun()
{
    QList<JobInfo09> jobs;
    for (const char* prefix : {"A", "B", "C", "D", "E", "F", "G"})
        jobs << serverJob(kFirst, prefix);
    m_model->addJobs(jobs);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    QList<JobItem*> doomed;
    // The seven jobs hold rows 0 to 6, so this list names rows 1, 6, 2, 5 and 1 again: unsorted
    // and with a repeat. It has to become the runs 5-6 and 1-2.
    for (const char* id : {"101_B", "101_G", "101_C", "101_F", "101_B"})
        doomed << m_model->findItem(id);
    m_model->removeItems(doomed);

    // The run with the higher rows is removed first, so the numbers of the run still to go stay
    // right. Removing 1-2 first would have moved F and G to rows 3 and 4.
    QCOMPARE(removals(removed), (QList<QPair<int, int>>{{5, 6}, {1, 2}}));
    QCOMPARE(rowIds(*m_model), QStringList({"101_A", "101_D", "101_E"}));
    QCOMPARE(m_model->findItem("101_E")->row(), 2);
    QVERIFY(!m_model->findItem("101_G"));
}

void tst_JobModel::idIndexFindsTheFirstOfDuplicates()
{
    JobInfo09 first = serverJob(kFirst, "A");
    first.name = "first";
    JobInfo09 second = serverJob(kFirst, "A");
    second.name = "second";
    // Both records have the id 101_A, at rows 1 and 2; only the name tells which of them a lookup
    // returned.
    m_model->addJobs({serverJob(kFirst, "B"), first, second});

    QCOMPARE(m_model->findItem("101_A")->job().name, "first");
    // Removing the indexed item must not take the id out of the index while a second row still
    // bears it: the lookup has to pass on to that row.
    m_model->removeItem(m_model->findItem("101_A"));
    QCOMPARE(m_model->findItem("101_A")->job().name, "second");
    m_model->removeItem(m_model->findItem("101_A"));
    QVERIFY(!m_model->findItem("101_A"));
    m_model->addJobs({first});
    QCOMPARE(m_model->findItem("101_A")->job().name, "first");
}

void tst_JobModel::cellValues_data()
{
    QTest::addColumn<JobInfo09>("job");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    // The text shown and the value sorted by are separate columns because they part wherever text
    // would sort wrongly: as text, "12" pages would come before "3".
    QTest::addColumn<QVariant>("sortValue");

    QTest::newRow("name") << serverJob(kFirst, "A") << int(Client09::JobNameColumn) << "A.pdf" << QVariant("A.pdf");
    QTest::newRow("status") << serverJob(kFirst, "A", JobStatusAlert) << int(Client09::StatusColumn) << "Alert"
                            << QVariant("Alert");
    QTest::newRow("unknown type") << withType("<UNKNOWN>") << int(Client09::TypeColumn) << "undefined"
                                  << QVariant("undefined");
    QTest::newRow("type") << withType("tif") << int(Client09::TypeColumn) << "tif" << QVariant("tif");

    JobInfo09 sized = serverJob(kFirst, "S");
    sized.fileInfo.setSize(2048);
    sized.fileInfo.filesCount = 3;
    // The expected text comes from BaseFileHandler's own formatter, so a change of its units or
    // separators does not break this row. The sort value is the plain byte count.
    QTest::newRow("size") << sized << int(Client09::SizeColumn)
                          << QVCore::BaseFileHandler::GetInstance()->sizeToString(2048) << QVariant(qint64(2048));
    QTest::newRow("files") << sized << int(Client09::FilesColumn) << "3" << QVariant(qint64(3));

    JobInfo09 heavy = serverJob(kFirst, "H");
    heavy.heavyInfo.pages = 12;
    heavy.heavyInfo.width = 300;
    heavy.heavyInfo.height = 20;
    QTest::newRow("pages") << heavy << int(Client09::PagesColumn) << "12" << QVariant(qulonglong(12));
    QTest::newRow("dimensions sort by width") << heavy << int(Client09::DimensionsColumn) << "300 x 20"
                                              << QVariant(qulonglong(300));
    QTest::newRow("unknown pages") << serverJob(kFirst, "U") << int(Client09::PagesColumn) << "0"
                                   << QVariant(qulonglong(0));
    QTest::newRow("unknown dimensions") << serverJob(kFirst, "U") << int(Client09::DimensionsColumn) << "0 x 0"
                                        << QVariant(qulonglong(0));

    JobInfo09 dated = serverJob(kFirst, "D");
    // Text and time are separate fields: the cell shows the first and sorts by the second.
    // Day-first text would put day 02 of a later month before day 13 of this one.
    dated.onAlertSince = "13.12.26 10:00";
    dated.onAlertSinceTime = 1797156000;
    dated.fileInfo.modified = "12.12.26 09:00";
    dated.fileInfo.modifiedTime = 1797066000;
    QTest::newRow("date") << dated << int(Client09::OnAlertSinceColumn) << "13.12.26 10:00"
                          << QVariant(uint(1797156000));
    QTest::newRow("modified") << dated << int(Client09::ModifiedColumn) << "12.12.26 09:00"
                              << QVariant(uint(1797066000));

    QTest::newRow("no progressor") << serverJob(kFirst, "P") << int(Client09::TransferredColumn) << ""
                                   << QVariant("");
    JobInfo09 uploading = serverJob(kFirst, "P", JobStatusSubmitting);
    // The waiting text comes from the progressor's status: this row sets no transferedFile on the
    // job.
    m_waiting.setStatus(TransferedFile::WaitingForConnection);
    uploading.transferProgressor = &m_waiting;
    QTest::newRow("upload waiting") << uploading << int(Client09::TransferredColumn) << "Waiting for connection..."
                                    << QVariant("Waiting for connection...");

    QTest::newRow("no metadata") << serverJob(kFirst, "M") << int(Client09::MetadataColumn) << "No"
                                 << QVariant("No");
    JobInfo09 described = serverJob(kFirst, "M");
    described.metadataXml = "<m/>";
    QTest::newRow("metadata") << described << int(Client09::MetadataColumn) << "Yes" << QVariant("Yes");
}

void tst_JobModel::cellValues()
{
    QFETCH(JobInfo09, job);
    QFETCH(int, column);
    m_model->addJobs({job});
    const QModelIndex cell = m_model->index(0, column);
    QTEST(cell.data().toString(), "shown");
    QTEST(cell.data(Client09::JobSortRole), "sortValue");
    QCOMPARE(cell.data(Client09::JobIdRole).toString(), job.id);
    // The icon belongs to the name column. In each other column tried, the decoration has to be an
    // invalid variant, while the id is answered in every one of them.
    QCOMPARE(cell.data(Qt::DecorationRole).isValid(), column == Client09::JobNameColumn);
}

void tst_JobModel::headersAndInvalidQueries()
{
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), "Job Name");
    QCOMPARE(m_model->headerData(22, Qt::Horizontal, Client09::ColumnKeyRole).toString(), "Metadata");
    QCOMPARE(m_model->headerData(13, Qt::Horizontal, Client09::ColumnKeyRole).toString(), "Submitted to");
    const QVariant toolTip = m_model->headerData(5, Qt::Horizontal, Qt::ToolTipRole);
    // A header tooltip is answered with an empty string, not with an invalid variant. Both checks
    // are needed, because an invalid variant would pass the second one alone.
    QVERIFY(toolTip.isValid());
    QVERIFY(toolTip.toString().isEmpty());
    QVERIFY(!m_model->headerData(0, Qt::Vertical).isValid());
    QVERIFY(!m_model->headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
    QCOMPARE(m_model->columnKeys().size(), 23);
    QCOMPARE(m_model->columnKeys().at(Client09::FamilyStarterColumn), "Family Starter");

    m_model->addJobs({serverJob(kFirst, "A")});
    QVERIFY(!m_model->data(QModelIndex()).isValid());
    QVERIFY(!m_model->index(0, 23).isValid());
    QVERIFY(!m_model->index(1, 0).isValid());
    QCOMPARE(m_model->flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(m_model->flags(m_model->index(0, 3)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    QVERIFY(!m_model->index(0, 0).data(Qt::ToolTipRole).isValid());
}

void tst_JobModel::recordRoleCarriesTheWholeJob()
{
    JobInfo09 job = serverJob(kFirst, "A", JobStatusAlert);
    job.flowName = "Brochures";
    m_model->addJobs({job});
    const QVariant record = m_model->index(0, 7).data(Client09::JobRecordRole);
    QCOMPARE(record.metaType().name(), "JobInfo09");
    QCOMPARE(record.value<JobInfo09>().flowName, "Brochures");
}

void tst_JobModel::updatesReportTheRowAndTheId()
{
    m_model->addJobs({serverJob(kFirst, "A"), serverJob(kFirst, "B"), serverJob(kFirst, "C")});
    QSignalSpy inItem(m_model.get(), &JobModel::dataChangedInItem);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    JobFileInfo files;
    files.fileType = "tif";
    files.setSize(10);
    // C comes before B, with an unknown id between them. Z is skipped, C and B each raise
    // dataChangedInItem, and one dataChanged spans rows 1 to 2 over columns 0 to 22, so the range
    // has to be taken from the lowest and highest row, not from the list's order.
    m_model->updateAdditionalData({{"101_C", files}, {"101_Z", files}, {"101_B", files}});
    QCOMPARE(inItem.count(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), m_model->index(1, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), m_model->index(2, 22));
    QCOMPARE(m_model->findItem("101_B")->job().fileInfo.fileType, "tif");

    inItem.clear();
    changed.clear();
    m_model->updateMetadata({{"101_A", "<m/>"}, {"101_Q", "<m/>"}});
    QCOMPARE(inItem.count(), 1);
    QCOMPARE(inItem.at(0).at(0).toString(), "101_A");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_model->index(0, Client09::MetadataColumn).data().toString(), "Yes");

    inItem.clear();
    HeavyJobInfo09 heavy;
    heavy.pages = 4;
    heavy.width = 10;
    // With a height of 0 the job must not count as having dimensions, though the width is 10.
    heavy.height = 0;
    // The picture is handed in but must not be kept in the job record: the check below finds a
    // null thumbnail beside the stored page count.
    heavy.thumbnail = QImage(2, 2, QImage::Format_RGB32);
    m_model->updateHeavyInfo("101_C", heavy);
    m_model->updateHeavyInfo("101_Q", heavy);
    QCOMPARE(inItem.count(), 1);
    const JobInfo09& stored = m_model->findItem("101_C")->job();
    QVERIFY(stored.heavyInfoReceived);
    QCOMPARE(stored.heavyInfo.pages, 4);
    QVERIFY(!stored.heavyInfo.hasDimensions);
    QVERIFY(stored.heavyInfo.thumbnail.isNull());
}

void tst_JobModel::changedJobsMoveThroughAFilteringProxy()
{
    m_model->addJobs({serverJob(kFirst, "A", JobStatusAlert), serverJob(kFirst, "B", JobStatusCompleted)});
    QSortFilterProxyModel alerts;
    alerts.setSourceModel(m_model.get());
    alerts.setFilterKeyColumn(Client09::StatusColumn);
    alerts.setFilterFixedString("Alert");
    // With this on, the proxy refilters a row when the source reports dataChanged for it. No row
    // is added or removed here, so the count falls from 1 to 0 only if the signal covers the
    // status column.
    alerts.setDynamicSortFilter(true);
    QCOMPARE(alerts.rowCount(), 1);

    m_model->markJobsProcessing({"101_A"});
    QCOMPARE(alerts.rowCount(), 0);
}

void tst_JobModel::setJobWhileReplacing_data()
{
    QTest::addColumn<bool>("withUpload");
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<bool>("taken");
    // The 0 is a filler: this row passes no upload to the job, so the status is set on an object
    // the job never sees.
    QTest::newRow("no upload") << false << 0 << false;
    QTest::newRow("waiting") << true << int(TransferedFile::WaitingForConnection) << false;
    QTest::newRow("sending") << true << int(TransferedFile::Sending) << false;
    QTest::newRow("sent") << true << int(TransferedFile::Sent) << true;
    QTest::newRow("failed") << true << int(TransferedFile::Error) << true;
}

void tst_JobModel::setJobWhileReplacing()
{
    QFETCH(bool, withUpload);
    QFETCH(int, uploadStatus);
    QFETCH(bool, taken);
    m_model->addJobs({serverJob(kFirst, "A", JobStatusAlert)});
    TransferedFile upload("/nonexistent/replacement.pdf", nullptr);
    upload.setStatus(uploadStatus);
    QVERIFY(m_model->markReplacing("101_A", withUpload ? &upload : nullptr));

    JobItem* item = m_model->findItem("101_A");
    const JobInfo09 arrived = serverJob(kFirst, "A", JobStatusCompleted);
    // An arriving record is refused while the replacement is waiting or being sent, and without an
    // upload as well. Once the upload is Sent or Error, the record is taken: Completed replaces
    // Replacing.
    QCOMPARE(item->setJob(arrived), taken);
    QCOMPARE(item->job().status, taken ? int(JobStatusCompleted) : int(JobStatusReplacing));
    // The same record again changes nothing.
    QVERIFY(!item->setJob(arrived));
}

void tst_JobModel::markJobsProcessing()
{
    m_model->addJobs({serverJob(kFirst, "A", JobStatusAlert), serverJob(kFirst, "B", JobStatusAlert),
        serverJob(kFirst, "C", JobStatusCompleted)});
    TransferedFile upload("/nonexistent/replacement.pdf", nullptr);
    m_model->markReplacing("101_B", &upload);
    QSignalSpy inItem(m_model.get(), &JobModel::dataChangedInItem);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // Taken id by id: B is held by its upload, Q is unknown, C keeps Completed but is still
    // reported, and A goes from Alert to Processing.
    m_model->markJobsProcessing({"101_B", "101_Q", "101_C", "101_A"});

    QCOMPARE(m_model->findItem("101_A")->job().status, int(JobStatusProcessing));
    QCOMPARE(m_model->findItem("101_B")->job().status, int(JobStatusReplacing));
    QCOMPARE(m_model->findItem("101_C")->job().status, int(JobStatusCompleted));
    QCOMPARE(inItem.count(), 2);
    // The signals follow the order of the ids passed, C before A, not the row order. Each reported
    // job gets a dataChanged of its own, so there are two.
    QCOMPARE(inItem.at(0).at(0).toString(), "101_C");
    QCOMPARE(inItem.at(1).at(0).toString(), "101_A");
    QCOMPARE(changed.count(), 2);
}

void tst_JobModel::markReplacingTakesTheUpload()
{
    m_model->addJobs({serverJob(kFirst, "A", JobStatusAlert), serverJob(kFirst, "B", JobStatusOnHold)});
    TransferedFile upload("/nonexistent/replacement.pdf", nullptr);
    TransferProgressor progress;
    QSignalSpy inItem(m_model.get(), &JobModel::dataChangedInItem);
    QVERIFY(m_model->markReplacing("101_A", &upload, &progress));
    // An On hold job does not take the upload: the caller keeps it.
    QVERIFY(!m_model->markReplacing("101_B", &upload));
    QVERIFY(!m_model->markReplacing("101_Z", &upload));
    QCOMPARE(inItem.count(), 1);
    QCOMPARE(m_model->findItem("101_A")->job().status, int(JobStatusReplacing));
    QCOMPARE(m_model->findItem("101_A")->job().transferedFile, &upload);
    QCOMPARE(m_model->findItem("101_A")->job().transferProgressor, &progress);
    QCOMPARE(m_model->findItem("101_B")->job().status, int(JobStatusOnHold));
    QVERIFY(!m_model->findItem("101_B")->job().transferedFile);
}

void tst_JobModel::releaseTransferredJob_data()
{
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<bool>("released");
    // Nothing is being sent yet, so an upload waiting for its connection is released like one that
    // ended. Read completely is not enough: the sending has not been reported as done, and the
    // upload stays.
    QTest::newRow("waiting for its connection") << int(TransferedFile::WaitingForConnection) << true;
    QTest::newRow("sending") << int(TransferedFile::Sending) << false;
    QTest::newRow("read completely") << int(TransferedFile::ReadCompletely) << false;
    QTest::newRow("sent") << int(TransferedFile::Sent) << true;
    QTest::newRow("failed") << int(TransferedFile::Error) << true;
}

void tst_JobModel::releaseTransferredJob()
{
    QFETCH(int, uploadStatus);
    QFETCH(bool, released);
    const JobsTest::Upload upload = JobsTest::newUpload(uploadStatus);
    const QPointer<TransferedFile> file(upload.file);
    m_model->addJobs({serverJob(kFirst, "A"), JobsTest::placeholder(kFirst, 7, upload)});

    // The placeholder made from kFirst and 7 has the id 101_7. A release deletes the upload and
    // takes its row, two rows becoming one; a refusal leaves both.
    QCOMPARE(m_model->releaseTransferredJob("101_7"), released);
    QCOMPARE(m_model->rowCount(), released ? 1 : 2);
    QCOMPARE(file.isNull(), released);
    QVERIFY(!m_model->releaseTransferredJob("101_8"));
    // 101_A exists but has no upload, so it must not be removed as if it were a placeholder.
    QVERIFY(!m_model->releaseTransferredJob("101_A"));
    QCOMPARE(m_model->rowCount(), released ? 1 : 2);
    if (!released) {
        upload.file->setStatus(TransferedFile::Sent);
        QVERIFY(m_model->releaseTransferredJob("101_7"));
        QVERIFY(file.isNull());
    }
}

void tst_JobModel::closedConnectionsLoseTheirJobsAfterTheirUploadsStop()
{
    const JobsTest::Upload upload = JobsTest::newUpload(TransferedFile::Sending);
    const QPointer<TransferedFile> file(upload.file);
    m_model->addJobs({serverJob(kFirst, "A"), serverJob(kSecond, "A"), JobsTest::placeholder(kSecond, 3, upload),
        serverJob(kFirst, "B"), serverJob(kSecond, "B")});
    m_engine->connection(kSecond)->setEnabled(false);
    m_engine->clearCalls();
    QStringList callsWhenDeleted;
    // destroyed is emitted from inside the destructor, so the copy holds just the calls made
    // before the upload went. It has to hold stopTransfers(102): the reverse order would leave a
    // transfer running on a deleted file.
    connect(upload.file, &QObject::destroyed, this, [&] { callsWhenDeleted = m_engine->calls(); });
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    m_model->removeJobsOfClosedConnections();

    QVERIFY(file.isNull());
    QCOMPARE(callsWhenDeleted, QStringList({"stopTransfers(102)"}));
    QCOMPARE(removals(removed), (QList<QPair<int, int>>{{4, 4}, {1, 2}}));
    QCOMPARE(rowIds(*m_model), QStringList({"101_A", "101_B"}));

    // Nothing closed, nothing stopped.
    m_engine->clearCalls();
    m_model->removeJobsOfClosedConnections();
    QVERIFY(m_engine->calls().isEmpty());
    QCOMPARE(m_model->rowCount(), 2);
}

// The engine's release of an upload may never arrive (the client ends while it is sent): the
// model's owner lets every upload still held go at its end, once their transfers stopped.
void tst_JobModel::uploadsLeftAtTheEndGoAfterTheirTransfersStop()
{
    const JobsTest::Upload submitted = JobsTest::newUpload(TransferedFile::Sending);
    const JobsTest::Upload waiting = JobsTest::newUpload(TransferedFile::WaitingForConnection);
    auto* replacement = new TransferedFile(QStringLiteral("/nonexistent/replacement.pdf"), nullptr);
    const QList<QPointer<TransferedFile>> files {submitted.file, waiting.file, replacement};
    m_model->addJobs({serverJob(kFirst, "A"), JobsTest::placeholder(kFirst, 1, submitted),
        serverJob(kSecond, "A", JobStatusAlert), JobsTest::placeholder(kFirst, 2, waiting)});
    QVERIFY(m_model->markReplacing("102_A", replacement));
    m_engine->clearCalls();
    QList<QStringList> callsWhenDeleted;
    // One snapshot of calls per deleted file, so the test can tell whether the transfers of both
    // connections had stopped before the first file went, and not just those of its own
    // connection.
    for (TransferedFile* file : {submitted.file, waiting.file, replacement})
        connect(file, &QObject::destroyed, this, [&] { callsWhenDeleted << m_engine->calls(); });
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    m_model->releaseUploadsAtEnd();

    for (const QPointer<TransferedFile>& file : files)
        QVERIFY(file.isNull());
    const QStringList stopped {"stopTransfers(101)", "stopTransfers(102)"};
    QCOMPARE(callsWhenDeleted.size(), 3);
    for (const QStringList& calls : std::as_const(callsWhenDeleted)) {
        QCOMPARE(calls.size(), 2);
        // Compared as sets because the order in which the two connections are stopped is left
        // open.
        QCOMPARE(QSet<QString>(calls.cbegin(), calls.cend()), QSet<QString>(stopped.cbegin(), stopped.cend()));
    }
    // The rows stay and only lose their upload pointers, unlike in releaseTransferredJob, which
    // removes the row.
    QCOMPARE(removed.count(), 0);
    QCOMPARE(m_model->rowCount(), 4);
    for (const char* id : {"101_1", "101_2", "102_A"})
        QVERIFY(!m_model->findItem(id)->job().transferedFile);

    // Nothing left, nothing stopped.
    m_engine->clearCalls();
    m_model->releaseUploadsAtEnd();
    QVERIFY(m_engine->calls().isEmpty());
}

void tst_JobModel::messageIdNamesServerAndMessage()
{
    LogRecord record;
    // Server id first, then message id, with separators that keep server 3, message 12 apart from
    // server 31, message 2.
    record.serverId = 3;
    record.id = 12;
    QCOMPARE(Client09::makeMessageId(record), "msg_3_12");
}

QTEST_MAIN(tst_JobModel)
#include "tst_JobModel.moc"
