// Web form posts and uploads against the loopback HTTP fixture (tests/KitwranglerFixtures): answers
// in memory and in a file, progress with and without a size to go by, failures, cancel and time-out.
#include "NetworkLib/Http/GNIPWorksHTTPImp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/TestSupport/ConnectionChecks.h"

#include "tests/KitwranglerFixtures/HttpFixture.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Localization/GProgressor.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <thread>

using KitwranglerFixtures::HttpFixture;

namespace {

using NetworkTest::readFile;
using NetworkTest::thrown;
using NetworkTest::writeFile;

GNHTTPImp::Field field(const char* name, const char* value)
{
    return GNHTTPImp::Field{GBuffer(name), GBuffer(value)};
}

// Remembers the highest step short of the total: how far a transfer moved it before its end.
class RecordingProgress : public GProgressor
{
public:
    RecordingProgress()
    {
        setTotal(1000);
        advanceTo(0);
    }
    std::int32_t highestBeforeEnd = 0;

protected:
    void progressChanged() override
    {
        if (current() != total())
            highestBeforeEnd = std::max(highestBeforeEnd, current());
    }
};

const char kFormAnswer[] = "application/x-www-form-urlencoded\na=1&b%20c=x%26y%3D%C3%BC";

} // namespace

class tst_HttpForms : public QObject
{
    Q_OBJECT

    QTemporaryDir m_served;
    QTemporaryDir m_local;
    HttpFixture m_http;

    void aim(GNHTTPImp& http, const QString& pathAndQuery)
    {
        http.setUrl(gflToGString(m_http.url(pathAndQuery)));
        http.setFormFields({field("a", "1"), field("b c", "x&y=\xC3\xBC")});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_served.isValid() && m_local.isValid());
        QVERIFY(initNetworkLibrary(0));
        QVERIFY2(m_http.start(m_served.path()), qPrintable(m_http.errorString()));
    }
    void cleanupTestCase() { shutdownNetworkLibrary(); }

    void readsContentLength_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("size");
        QTest::newRow("number") << QByteArray("5120") << true << qint64(5120);
        QTest::newRow("zero") << QByteArray("0") << true << qint64(0);
        QTest::newRow("largest") << QByteArray("9223372036854775807") << true << qint64(9223372036854775807LL);
        QTest::newRow("oversized") << QByteArray("9223372036854775808") << false << qint64(-1);
        QTest::newRow("far oversized") << QByteArray("99999999999999999999999") << false << qint64(-1);
        QTest::newRow("negative") << QByteArray("-5") << false << qint64(-1);
        QTest::newRow("plus") << QByteArray("+5") << false << qint64(-1);
        QTest::newRow("text") << QByteArray("abc") << false << qint64(-1);
        QTest::newRow("trailing text") << QByteArray("12a") << false << qint64(-1);
        QTest::newRow("empty") << QByteArray("") << false << qint64(-1);
    }
    void readsContentLength()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, read);
        QFETCH(qint64, size);
        std::int64_t result = -1;
        QCOMPARE(GNIPWorksHTTPImp::readContentLength(gflQByteArrayToGBuffer(value), result), read);
        QCOMPARE(qint64(result), size);
    }

    // The fields arrive URL-encoded; the answer fills the buffer, replacing what it held.
    void postsTheForm()
    {
        GNIPWorksHTTPImp http;
        aim(http, QStringLiteral("/form"));
        GBuffer answer("left over");
        RecordingProgress progress;
        http.post(answer, &progress);
        QCOMPARE(gflToQByteArray(answer), QByteArray(kFormAnswer));
        QCOMPARE(progress.current(), progress.total());
    }

    // Without a size to go by the progressor stays at its start until the answer is complete.
    void answersWithoutAUsableLength_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("size");
        QTest::newRow("no Content-Length") << "/nolength/50000" << 50000;
        QTest::newRow("oversized Content-Length") << "/badlength/99999999999999999999999" << 100;
    }
    void answersWithoutAUsableLength()
    {
        QFETCH(QString, route);
        QFETCH(int, size);
        GNIPWorksHTTPImp http;
        aim(http, route);
        GBuffer answer;
        RecordingProgress progress;
        http.post(answer, &progress);
        QCOMPARE(answer.length(), size);
        QCOMPARE(progress.highestBeforeEnd, 0);
        QCOMPARE(progress.current(), progress.total());
    }

    // A failed request leaves the buffer alone from then on and the progressor at its total.
    void failedPosts_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<uint>("code");
        QTest::newRow("status 404") << "/status/404" << 10111145u;
        QTest::newRow("text Content-Length") << "/badlength/abc" << 10111145u;
        QTest::newRow("negative Content-Length") << "/badlength/-5" << 10111145u;
    }
    void failedPosts()
    {
        QFETCH(QString, route);
        QFETCH(uint, code);
        GNIPWorksHTTPImp http;
        aim(http, route);
        GBuffer answer;
        RecordingProgress progress;
        QCOMPARE(thrown([&] { http.post(answer, &progress); }), code);
        QCOMPARE(progress.current(), progress.total());
        const QByteArray kept = gflToQByteArray(answer);
        aim(http, QStringLiteral("/form"));
        GBuffer next;
        http.post(next, nullptr);
        QCOMPARE(gflToQByteArray(answer), kept);
    }

    void aRefusedConnection()
    {
        GNIPWorksHTTPImp http;
        http.setUrl(gflToGString(QStringLiteral("http://127.0.0.1:1/form")));
        GBuffer answer;
        QCOMPARE(thrown([&] { http.post(answer, nullptr); }), 10111088u);
    }

    // The answer replaces the file only when it came whole; the file is left writable.
    void postToFile_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<uint>("code");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("answer") << "/form" << 0u << QByteArray(kFormAnswer);
        QTest::newRow("failure") << "/status/500" << 10111145u << QByteArray("earlier answer");
    }
    void postToFile()
    {
        QFETCH(QString, route);
        QFETCH(uint, code);
        QFETCH(QByteArray, content);
        const QString path = m_local.filePath(QString::fromUtf8("Antwort-ä.txt"));
        QVERIFY(writeFile(path, "earlier answer"));
        GNIPWorksHTTPImp http;
        aim(http, route);
        RecordingProgress progress;
        QCOMPARE(thrown([&] { http.postToFile(gPathFromNative(path), &progress); }), code);
        QCOMPARE(readFile(path), content);
        QVERIFY(QFileInfo(path).isWritable());
        QCOMPARE(progress.current(), progress.total());
    }

    // Two files and two fields in one multipart form, as the server stored them.
    void uploadsFilesAndFields()
    {
        QByteArray binary;
        for (int i = 0; i < 70000; ++i)
            binary.append(char(i * 13 % 256));
        QVERIFY(writeFile(m_local.filePath("notes.txt"), "some notes\n"));
        QVERIFY(writeFile(m_local.filePath(QString::fromUtf8("bild-ö.bin")), binary));
        GNIPWorksHTTPImp http;
        http.setUrl(gflToGString(m_http.url(QStringLiteral("/upload"))));
        http.setUploadFiles({{GBuffer("first"), gPathFromNative(m_local.filePath("notes.txt"))},
                             {GBuffer("second"), gPathFromNative(m_local.filePath(QString::fromUtf8("bild-ö.bin")))}});
        http.setUploadFields({field("job", "42"), field("note", "x y")});
        GBuffer answer("left over");
        RecordingProgress progress;
        http.upload(answer, &progress);
        QCOMPARE(QString::fromUtf8(gflToQByteArray(answer)),
                 QString::fromUtf8("first notes.txt 11\nsecond bild-ö.bin 70000\njob - 2\nnote - 3\n"));
        const QString uploads = m_served.filePath(QStringLiteral("uploads/"));
        QCOMPARE(readFile(uploads + "first"), QByteArray("some notes\n"));
        QCOMPARE(readFile(uploads + "second"), binary);
        QCOMPARE(readFile(uploads + "job"), QByteArray("42"));
        QCOMPARE(readFile(uploads + "note"), QByteArray("x y"));
        QCOMPARE(progress.current(), progress.total());
    }

    void anUploadFileThatCannotBeRead()
    {
        GNIPWorksHTTPImp http;
        http.setUrl(gflToGString(m_http.url(QStringLiteral("/upload"))));
        http.setUploadFiles({{GBuffer("first"), gPathFromNative(m_local.filePath("missing.bin"))}});
        GBuffer answer;
        QCOMPARE(thrown([&] { http.upload(answer, nullptr); }), 10111119u);
        http.clearUpload();
        http.upload(answer, nullptr);
        QCOMPARE(gflToQByteArray(answer), QByteArray(""));
    }

    // A stalled answer: cancelled from a second thread, or given up at the time-out.
    void stalledPosts_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<uint>("code");
        QTest::newRow("cancel") << "/stall/120" << 60 << true << 10111016u;
        QTest::newRow("time-out") << "/stall/20" << 1 << false << 10111010u;
    }
    void stalledPosts()
    {
        QFETCH(QString, route);
        QFETCH(int, timeout);
        QFETCH(bool, cancel);
        QFETCH(uint, code);
        GNIPWorksHTTPImp http;
        aim(http, route);
        http.setTimeout(timeout);
        QCOMPARE(http.timeout(), timeout);
        GBuffer answer;
        RecordingProgress progress;
        std::uint32_t result = 0;
        std::thread poster([&] { result = thrown([&] { http.post(answer, &progress); }); });
        if (cancel) {
            QTRY_VERIFY_WITH_TIMEOUT(m_http.requests().contains(QStringLiteral("POST ") + route), 30000);
            http.cancel();
        }
        poster.join();
        QCOMPARE(result, code);
        QCOMPARE(progress.current(), progress.total());
    }
};

QTEST_GUILESS_MAIN(tst_HttpForms)
#include "tst_HttpForms.moc"
