#include "ClientLib/Sources/JobInfo09.h"

#include <QTest>
#include <QVariant>

namespace {

JobInfo09 jobWith(int status, uint modifiedTime, const QString& name)
{
    JobInfo09 job;
    job.status = status;
    job.fileInfo.modifiedTime = modifiedTime;
    job.name = name;
    return job;
}

QImage redThumbnail()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

class tst_JobInfo09 : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecord();
    void assignmentCopiesPlainFields();
    void heavyInfoMerge_data();
    void heavyInfoMerge();
    void fileInfoMerge_data();
    void fileInfoMerge();
    void sizesOfFourGiBAndMoreAreKeptWhole();
    void thumbnailSurvivesAssignmentButNotCopy();
    void ordering_data();
    void ordering();
    void canRouteFromCard_data();
    void canRouteFromCard();
    void travelsInAVariant();
    void variantWithoutAJobGivesADefaultRecord();
    void removingFromAListMovesRecordsWithoutMerging();
    void assignmentChangesFollowsTheMerge();
};

void tst_JobInfo09::defaultRecord()
{
    const JobInfo09 job;
    QVERIFY(job.id.isEmpty());
    QCOMPARE(job.status, 0);
    QCOMPARE(job.connectionId, 0u);
    QVERIFY(!job.transferedFile);
    QVERIFY(job.fileInfo.filesCountUnknown);
    QVERIFY(!job.fileInfo.sizeKnown);
    QVERIFY(job.heavyInfo.thumbnail.isNull());
    QVERIFY(!job.heavyInfo.stamp.isNull());
    QVERIFY(job.heavyInfo.stamp.isEmpty());
    QVERIFY(!job.heavyInfo.hasPages);
    QVERIFY(job.pushConnections.isEmpty());
}

void tst_JobInfo09::assignmentCopiesPlainFields()
{
    JobInfo09 refresh;
    refresh.id = "101_P1";
    refresh.prefix = "P1";
    refresh.status = JobStatusAlert;
    refresh.name = "order.pdf";
    refresh.pushConnections = {{"c1", "Print"}};
    refresh.isJobAccessible = true;
    refresh.familyStarter = "P0";
    refresh.inStateSinceTime = 42;
    refresh.heavyInfo.stamp = "stamp-2";

    JobInfo09 stored;
    stored.clientLock = "someone";
    stored = refresh;
    QCOMPARE(stored.id, "101_P1");
    QCOMPARE(stored.status, int(JobStatusAlert));
    QCOMPARE(stored.pushConnections.size(), 1);
    QCOMPARE(stored.pushConnections.first().name, "Print");
    QVERIFY(stored.isJobAccessible);
    QCOMPARE(stored.familyStarter, "P0");
    QCOMPARE(stored.inStateSinceTime, 42u);
    QCOMPARE(stored.heavyInfo.stamp, "stamp-2");
    QVERIFY(stored.clientLock.isEmpty());
}

void tst_JobInfo09::heavyInfoMerge_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expectedPages");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("expectedHeight");
    // The stored record has 12 pages of 300 x 400.
    QTest::newRow("nothing new") << 0 << 0 << 0 << 12 << 300 << 400;
    QTest::newRow("new page count") << 5 << 0 << 0 << 5 << 300 << 400;
    QTest::newRow("one dimension only") << 0 << 100 << 0 << 12 << 300 << 400;
    QTest::newRow("other dimension only") << 0 << 0 << 100 << 12 << 300 << 400;
    QTest::newRow("both dimensions") << 0 << 100 << 200 << 12 << 100 << 200;
}

void tst_JobInfo09::heavyInfoMerge()
{
    QFETCH(int, pages);
    QFETCH(int, width);
    QFETCH(int, height);
    JobInfo09 stored;
    stored.heavyInfo.pages = 12;
    stored.heavyInfo.hasPages = true;
    stored.heavyInfo.width = 300;
    stored.heavyInfo.height = 400;
    stored.heavyInfo.hasDimensions = true;

    JobInfo09 refresh;
    refresh.heavyInfo.pages = pages;
    refresh.heavyInfo.width = width;
    refresh.heavyInfo.height = height;
    stored = refresh;
    QTEST(stored.heavyInfo.pages, "expectedPages");
    QTEST(stored.heavyInfo.width, "expectedWidth");
    QTEST(stored.heavyInfo.height, "expectedHeight");
    QVERIFY(stored.heavyInfo.hasPages);
    QVERIFY(stored.heavyInfo.hasDimensions);
}

void tst_JobInfo09::fileInfoMerge_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sizeKnown");
    QTest::addColumn<qint64>("filesCount");
    QTest::addColumn<bool>("filesCountUnknown");
    QTest::addColumn<qint64>("expectedSize");
    QTest::addColumn<qint64>("expectedFilesCount");
    // The stored record has 2048 bytes in 7 files.
    QTest::newRow("zero size") << qint64(0) << true << qint64(0) << false << qint64(2048) << qint64(7);
    QTest::newRow("size not known") << qint64(99) << false << qint64(0) << false << qint64(2048) << qint64(7);
    QTest::newRow("new size") << qint64(99) << true << qint64(0) << false << qint64(99) << qint64(7);
    QTest::newRow("negative count") << qint64(0) << false << qint64(-1) << true << qint64(2048) << qint64(7);
    QTest::newRow("new count") << qint64(0) << false << qint64(3) << false << qint64(2048) << qint64(3);
}

void tst_JobInfo09::fileInfoMerge()
{
    QFETCH(qint64, size);
    QFETCH(bool, sizeKnown);
    QFETCH(qint64, filesCount);
    QFETCH(bool, filesCountUnknown);
    JobFileInfo stored;
    stored.setSize(2048);
    stored.filesCount = 7;
    stored.filesCountUnknown = false;
    stored.fileType = "old";

    JobFileInfo refresh;
    refresh.size = size;
    refresh.sizeKnown = sizeKnown;
    refresh.filesCount = filesCount;
    refresh.filesCountUnknown = filesCountUnknown;
    refresh.fileType = "pdf";
    refresh.modified = "13.12.26 10:00";
    refresh.modifiedTime = 1234;
    stored = refresh;

    QTEST(stored.size, "expectedSize");
    QTEST(stored.filesCount, "expectedFilesCount");
    QVERIFY(stored.sizeKnown);
    QCOMPARE(stored.filesCountUnknown, filesCountUnknown);
    QCOMPARE(stored.fileType, "pdf");
    QCOMPARE(stored.modified, "13.12.26 10:00");
    QCOMPARE(stored.modifiedTime, 1234u);
}

void tst_JobInfo09::sizesOfFourGiBAndMoreAreKeptWhole()
{
    const qint64 fiveGiB = qint64(5) << 30;
    JobFileInfo info;
    info.setSize(0);
    QVERIFY(!info.sizeKnown);
    info.setSize(fiveGiB);
    QVERIFY(info.sizeKnown);
    QCOMPARE(info.size, fiveGiB);

    JobInfo09 stored;
    JobInfo09 refresh;
    refresh.fileInfo.setSize(fiveGiB + 1);
    stored = refresh;
    QCOMPARE(stored.fileInfo.size, fiveGiB + 1);
}

void tst_JobInfo09::thumbnailSurvivesAssignmentButNotCopy()
{
    JobInfo09 withPicture;
    withPicture.heavyInfo.thumbnail = redThumbnail();

    const JobInfo09 copy(withPicture);
    QCOMPARE(copy.heavyInfo.thumbnail, withPicture.heavyInfo.thumbnail);

    JobInfo09 refresh;
    QImage other(2, 2, QImage::Format_RGB32);
    other.fill(Qt::blue);
    refresh.heavyInfo.thumbnail = other;
    withPicture = refresh;
    QCOMPARE(withPicture.heavyInfo.thumbnail, redThumbnail());

    JobInfo09 empty;
    empty = copy;
    QVERIFY(empty.heavyInfo.thumbnail.isNull());
}

void tst_JobInfo09::ordering_data()
{
    QTest::addColumn<int>("statusA");
    QTest::addColumn<uint>("timeA");
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<int>("statusB");
    QTest::addColumn<uint>("timeB");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<bool>("aLess");
    QTest::addColumn<bool>("bLess");
    QTest::newRow("completed before alert, whatever the times")
        << int(JobStatusCompleted) << 900u << "z" << int(JobStatusAlert) << 1u << "a" << true << false;
    QTest::newRow("alert before replacing, whatever the times")
        << int(JobStatusAlert) << 900u << "z" << int(JobStatusReplacing) << 1u << "a" << true << false;
    QTest::newRow("submitting and replacing share a rank")
        << int(JobStatusSubmitting) << 1u << "z" << int(JobStatusReplacing) << 2u << "a" << true << false;
    QTest::newRow("older first within a rank")
        << int(JobStatusSubmitted) << 5u << "z" << int(JobStatusOnHold) << 6u << "a" << true << false;
    QTest::newRow("times compare unsigned")
        << int(JobStatusSubmitted) << 5u << "a" << int(JobStatusSubmitted) << 0x80000000u << "a" << true << false;
    QTest::newRow("then by name, case-sensitive")
        << int(JobStatusSubmitted) << 5u << "Zeta" << int(JobStatusSubmitted) << 5u << "alpha" << true << false;
    QTest::newRow("equal placeholders")
        << int(JobStatusSubmitting) << 5u << "same" << int(JobStatusSubmitting) << 5u << "same" << false << false;
}

void tst_JobInfo09::ordering()
{
    QFETCH(int, statusA);
    QFETCH(uint, timeA);
    QFETCH(QString, nameA);
    QFETCH(int, statusB);
    QFETCH(uint, timeB);
    QFETCH(QString, nameB);
    const JobInfo09 a = jobWith(statusA, timeA, nameA);
    const JobInfo09 b = jobWith(statusB, timeB, nameB);
    QTEST(a < b, "aLess");
    QTEST(b < a, "bLess");
}

void tst_JobInfo09::canRouteFromCard_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("connections");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<bool>("multipleOutputs");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain alert") << int(JobStatusAlert) << 3 << "" << false << true;
    QTest::newRow("four connections") << int(JobStatusAlert) << 4 << "" << false << false;
    QTest::newRow("metadata") << int(JobStatusAlert) << 1 << "<m/>" << false << false;
    QTest::newRow("multiple outputs") << int(JobStatusAlert) << 1 << "" << true << false;
    QTest::newRow("not an alert") << int(JobStatusOnHold) << 1 << "" << false << false;
}

void tst_JobInfo09::canRouteFromCard()
{
    QFETCH(int, status);
    QFETCH(int, connections);
    QFETCH(QString, metadata);
    QFETCH(bool, multipleOutputs);
    JobInfo09 job;
    job.status = status;
    for (int i = 0; i < connections; ++i)
        job.pushConnections.append({QString::number(i), QStringLiteral("out")});
    job.metadataXml = metadata;
    job.isAllowMultipleOutputs = multipleOutputs;
    QTEST(job.canRouteFromCard(), "expected");
}

void tst_JobInfo09::travelsInAVariant()
{
    JobInfo09 job;
    job.id = "101_P7";
    job.heavyInfo.thumbnail = redThumbnail();
    const QVariant variant = QVariant::fromValue(job);
    QCOMPARE(variant.metaType().name(), "JobInfo09");
    QVERIFY(variant.canConvert<JobInfo09>());
    const JobInfo09 back = variant.value<JobInfo09>();
    QCOMPARE(back.id, "101_P7");
    QCOMPARE(back.heavyInfo.thumbnail, redThumbnail());
}

void tst_JobInfo09::variantWithoutAJobGivesADefaultRecord()
{
    const JobInfo09 fromText = QVariant(QStringLiteral("not a job")).value<JobInfo09>();
    QVERIFY(fromText.id.isEmpty());
    QCOMPARE(fromText.status, 0);
    QVERIFY(fromText.fileInfo.filesCountUnknown);
    QVERIFY(!QVariant(42).canConvert<JobInfo09>());
}

void tst_JobInfo09::removingFromAListMovesRecordsWithoutMerging()
{
    QList<JobInfo09> jobs(3);
    jobs[0].heavyInfo.pages = 3;
    jobs[1].heavyInfo.thumbnail = redThumbnail();
    jobs[1].heavyInfo.pages = 9;
    jobs[2].name = "last";
    jobs.removeAt(1);
    QCOMPARE(jobs[1].name, "last");
    QVERIFY(jobs[1].heavyInfo.thumbnail.isNull());
    QCOMPARE(jobs[1].heavyInfo.pages, 0);
}

namespace {

// A refresh of the stored record below that differs in one way, and whether the merge takes it.
struct Refresh
{
    const char* name;
    void (*change)(JobInfo09& refresh);
    bool changes;
};

const Refresh kRefreshes[] = {
    {"identical", [](JobInfo09&) {}, false},
    {"status", [](JobInfo09& job) { job.status = JobStatusCompleted; }, true},
    {"new alert flag", [](JobInfo09& job) { job.isNewAlert = true; }, true},
    {"name", [](JobInfo09& job) { job.name = "other.pdf"; }, true},
    {"refreshed time", [](JobInfo09& job) { job.refreshedTime = 8; }, true},
    {"push connection", [](JobInfo09& job) { job.pushConnections[0].name = "Mail"; }, true},
    {"hold connection", [](JobInfo09& job) { job.holdConnection.id = "h"; }, true},
    {"transfer file", [](JobInfo09& job) { job.transferedFile = reinterpret_cast<TransferedFile*>(quintptr(16)); }, true},
    {"family starter", [](JobInfo09& job) { job.familyStarter = "P0"; }, true},
    {"file type", [](JobInfo09& job) { job.fileInfo.fileType = "tif"; }, true},
    {"files count unknown", [](JobInfo09& job) { job.fileInfo.filesCountUnknown = true; }, true},
    {"no size", [](JobInfo09& job) { job.fileInfo.size = 0; }, false},
    {"size not known", [](JobInfo09& job) { job.fileInfo.sizeKnown = false; job.fileInfo.size = 5; }, false},
    {"new size", [](JobInfo09& job) { job.fileInfo.size = 4096; }, true},
    {"no files count", [](JobInfo09& job) { job.fileInfo.filesCount = 0; }, false},
    {"new files count", [](JobInfo09& job) { job.fileInfo.filesCount = 9; }, true},
    {"no pages", [](JobInfo09& job) { job.heavyInfo.pages = 0; job.heavyInfo.hasPages = false; }, false},
    {"new pages", [](JobInfo09& job) { job.heavyInfo.pages = 3; }, true},
    {"one dimension", [](JobInfo09& job) { job.heavyInfo.width = 0; job.heavyInfo.height = 99; }, false},
    {"new dimensions", [](JobInfo09& job) { job.heavyInfo.width = 1; job.heavyInfo.height = 2; }, true},
    {"stamp", [](JobInfo09& job) { job.heavyInfo.stamp = "s2"; }, true},
    {"shadow", [](JobInfo09& job) { job.heavyInfo.pictureShadow = true; }, true},
    {"thumbnail", [](JobInfo09& job) { job.heavyInfo.thumbnail = redThumbnail(); }, false},
};

JobInfo09 storedRecord()
{
    JobInfo09 job;
    job.id = "101_P1";
    job.prefix = "P1";
    job.status = JobStatusAlert;
    job.name = "order.pdf";
    job.refreshedTime = 7;
    job.pushConnections = {{"c1", "Print"}};
    job.fileInfo.fileType = "pdf";
    job.fileInfo.setSize(2048);
    job.fileInfo.filesCount = 7;
    job.fileInfo.filesCountUnknown = false;
    job.heavyInfo.pages = 12;
    job.heavyInfo.hasPages = true;
    job.heavyInfo.width = 300;
    job.heavyInfo.height = 400;
    job.heavyInfo.hasDimensions = true;
    job.heavyInfo.stamp = "s1";
    return job;
}

} // namespace

void tst_JobInfo09::assignmentChangesFollowsTheMerge()
{
    for (const Refresh& row : kRefreshes) {
        JobInfo09 stored = storedRecord();
        JobInfo09 refresh = storedRecord();
        row.change(refresh);
        QVERIFY2(stored.assignmentChanges(refresh) == row.changes, row.name);
        stored = refresh;
        QVERIFY2(!stored.assignmentChanges(refresh), row.name);
    }
}

QTEST_GUILESS_MAIN(tst_JobInfo09)
#include "tst_JobInfo09.moc"
