// Downloads against the HTTP(S) fixture on 127.0.0.1: the cache, prefetches, failures, the dialog.
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Catalogue/Downloader.h"
#include "Kitwrangler/Disk/WorkFolder.h"
#include "tests/KitwranglerFixtures/HttpFixture.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using KitwranglerFixtures::HttpFixture;
using KitwranglerTests::ReadAll;
using Korvane::DownloadedFileCache;

namespace {

QStringList downloadedFiles()
{
    return QDir(Korvane::WorkFolder()).entryList({QStringLiteral("DownloadedFile.*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class tst_Downloads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cacheHitMakesNoRequest();
    void targetIsReplaced();
    void failedCopyFails();
    void prefetchesAreDownloadedOnce();
    void foregroundTakesOverAQueuedPrefetch();
    void foregroundTakesOverTheRunningPrefetch();
    void failedPrefetchIsFetchedAgain();
    void cutDownloadIsNotKept();
    void answers_data();
    void answers();
    void nestedGetFile();
    void httpsWithoutTheCaFails();
    void httpsWithTheCa();
    void dialogProgress_data();
    void dialogProgress();
    void dialogAroundASlowFetch();

private:
    QString get(const QString& pathAndQuery, bool* ok);

    QTemporaryDir m_served;
    QByteArray m_packBytes;
    HttpFixture m_http;
    std::unique_ptr<DownloadedFileCache> m_cache;
};

void tst_Downloads::initTestCase()
{
    QVERIFY(m_served.isValid());
    const QString pack = m_served.filePath(QStringLiteral("lang_de.zelpack"));
    QVERIFY(KitwranglerFixtures::WritePack(pack,
        KitwranglerFixtures::PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 1)));
    m_packBytes = ReadAll(pack);
    QVERIFY(KitwranglerTests::WriteFile(m_served.filePath(QStringLiteral("other.txt")), "other"));
    QVERIFY2(m_http.start(m_served.path()), qPrintable(m_http.errorString()));
}

void tst_Downloads::init()
{
    m_cache = std::make_unique<DownloadedFileCache>();
    QCOMPARE(DownloadedFileCache::Instance(), m_cache.get());
}

void tst_Downloads::cleanup()
{
    m_cache.reset();
    QCOMPARE(DownloadedFileCache::Instance(), nullptr);
    QCOMPARE(downloadedFiles(), QStringList{});
}

QString tst_Downloads::get(const QString& pathAndQuery, bool* ok)
{
    QString target;
    QString status;
    *ok = m_cache->GetFile(m_http.url(pathAndQuery), target, status);
    return *ok ? target : status;
}

void tst_Downloads::cacheHitMakesNoRequest()
{
    QSignalSpy downloaded(m_cache.get(), &DownloadedFileCache::FileDownloaded);
    bool ok = false;
    const QString local = get(QStringLiteral("/files/lang_de.zelpack"), &ok);
    QVERIFY2(ok, qPrintable(local));
    QCOMPARE(ReadAll(local), m_packBytes);
    QVERIFY(local.startsWith(Korvane::WorkFolder() + QLatin1Char('/')));
    QCOMPARE(downloaded.size(), 1);

    QCOMPARE(get(QStringLiteral("/files/lang_de.zelpack"), &ok), local);
    QVERIFY(ok);
    QString looked;
    QVERIFY(m_cache->Lookup(m_http.url(QStringLiteral("/files/lang_de.zelpack")), looked));
    QCOMPARE(looked, local);
    QCOMPARE(m_http.requestCount(QStringLiteral("/files/lang_de.zelpack")), 1);
    QCOMPARE(downloaded.size(), 1);
}

void tst_Downloads::targetIsReplaced()
{
    QTemporaryDir folder;
    QString target = folder.filePath(QStringLiteral("copy.zelpack"));
    QVERIFY(KitwranglerTests::WriteFile(target, "an older download"));
    QString status;
    QVERIFY(m_cache->GetFile(m_http.url(QStringLiteral("/files/lang_de.zelpack")), target, status));
    QCOMPARE(status, QString());
    QCOMPARE(target, folder.filePath(QStringLiteral("copy.zelpack")));
    QCOMPARE(ReadAll(target), m_packBytes);
}

void tst_Downloads::failedCopyFails()
{
    QTemporaryDir folder;
    QString target = folder.filePath(QStringLiteral("no/such/folder/copy.txt"));
    QString status;
    QVERIFY(!m_cache->GetFile(m_http.url(QStringLiteral("/files/other.txt")), target, status));
    QCOMPARE(status,
        QStringLiteral("Unable to copy the downloaded file to %1: the folder %2 does not exist")
            .arg(target, folder.filePath(QStringLiteral("no/such/folder"))));
}

void tst_Downloads::prefetchesAreDownloadedOnce()
{
    const QString address = m_http.url(QStringLiteral("/files/other.txt?prefetch"));
    QSignalSpy downloaded(m_cache.get(), &DownloadedFileCache::FileDownloaded);
    for (int i = 0; i < 3; ++i)
        m_cache->Prefetch(address);
    QVERIFY(downloaded.wait());
    m_cache->Prefetch(address);
    QVERIFY(!downloaded.wait(300));
    QCOMPARE(m_http.requestCount(QStringLiteral("/files/other.txt?prefetch")), 1);
    QCOMPARE(downloaded.first().first().toString(), address);

    QString local;
    QVERIFY(m_cache->Lookup(address, local));
    m_cache->Remove(address);
    QVERIFY(!QFileInfo::exists(local));
    QVERIFY(!m_cache->Lookup(address, local));
    m_cache->Prefetch(address);
    QVERIFY(downloaded.wait());
    QCOMPARE(m_http.requestCount(QStringLiteral("/files/other.txt?prefetch")), 2);
}

void tst_Downloads::foregroundTakesOverAQueuedPrefetch()
{
    const QString slow = QStringLiteral("/slow/40000?queued");
    m_cache->Prefetch(m_http.url(slow));
    m_cache->Prefetch(m_http.url(QStringLiteral("/echo?queued")));
    bool ok = false;
    const QString local = get(QStringLiteral("/echo?queued"), &ok);
    QVERIFY(ok);
    QCOMPARE(ReadAll(local), QByteArray("/echo?queued"));
    QSignalSpy downloaded(m_cache.get(), &DownloadedFileCache::FileDownloaded);
    QVERIFY(downloaded.wait());
    QCOMPARE(downloaded.first().first().toString(), m_http.url(slow));
    QVERIFY(!downloaded.wait(300));
    QCOMPARE(m_http.requestCount(QStringLiteral("/echo?queued")), 1);
    QCOMPARE(m_http.requestCount(slow), 1);
}

void tst_Downloads::foregroundTakesOverTheRunningPrefetch()
{
    const QString slow = QStringLiteral("/slow/40000?running");
    const QString next = QStringLiteral("/echo?next");
    m_cache->Prefetch(m_http.url(slow));
    m_cache->Prefetch(m_http.url(next));
    bool ok = false;
    QCOMPARE(ReadAll(get(slow, &ok)).size(), 40000);
    QVERIFY(ok);
    QCOMPARE(m_http.requestCount(slow), 1);
    // The queued address went on in the background while the foreground waited.
    QString local;
    QTRY_VERIFY(m_cache->Lookup(m_http.url(next), local));
    QCOMPARE(m_http.requestCount(next), 1);
}

void tst_Downloads::failedPrefetchIsFetchedAgain()
{
    const QString missing = QStringLiteral("/status/404?prefetch");
    QSignalSpy downloaded(m_cache.get(), &DownloadedFileCache::FileDownloaded);
    m_cache->Prefetch(m_http.url(missing));
    QTRY_COMPARE(m_http.requestCount(missing), 1);
    QVERIFY(!downloaded.wait(300));
    bool ok = true;
    QCOMPARE(get(missing, &ok), QStringLiteral("HTTP 404 Not Found"));
    QVERIFY(!ok);
    QCOMPARE(m_http.requestCount(missing), 2);
}

// A download cut by a reset fails, leaves no file and no entry, and each fetch asks the server
// again, until it sends the file whole.
void tst_Downloads::cutDownloadIsNotKept()
{
    const QByteArray bytes = m_packBytes.repeated(20);
    const QString cutMark = m_served.filePath(QStringLiteral("cut.zelpack.cut"));
    QVERIFY(KitwranglerTests::WriteFile(m_served.filePath(QStringLiteral("cut.zelpack")), bytes));
    QVERIFY(KitwranglerTests::WriteFile(cutMark, ""));
    const QString path = QStringLiteral("/files/cut.zelpack");
    const QString cut = QStringLiteral("The download was cut off: %1 of the %2 bytes the server announced arrived")
                            .arg(bytes.size() / 2)
                            .arg(bytes.size());
    QSignalSpy downloaded(m_cache.get(), &DownloadedFileCache::FileDownloaded);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        bool ok = true;
        QCOMPARE(get(path, &ok), cut);
        QVERIFY(!ok);
        QCOMPARE(m_http.requestCount(path), attempt);
        QString local;
        QVERIFY(!m_cache->Lookup(m_http.url(path), local));
        QCOMPARE(downloadedFiles(), QStringList{});
    }
    QCOMPARE(downloaded.size(), 0);

    QVERIFY(QFile::remove(cutMark));
    bool ok = false;
    const QString local = get(path, &ok);
    QVERIFY2(ok, qPrintable(local));
    QCOMPARE(ReadAll(local), bytes);
    QCOMPARE(m_http.requestCount(path), 3);
    QCOMPARE(downloaded.size(), 1);
}

void tst_Downloads::answers_data()
{
    QTest::addColumn<QString>("address"); // "%U" stands for the fixture's address
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes"); // the file on success
    QTest::addColumn<QString>("status");   // the status on failure; "*" any text
    QTest::newRow("404 with an error page") << "%U/status/404" << false << QByteArray() << "HTTP 404 Not Found";
    QTest::newRow("500") << "%U/status/500" << false << QByteArray() << "HTTP 500 Internal Server Error";
    // Whichever of the reset and the body's end Qt's reader sees first, the bytes are counted.
    QTest::newRow("reset mid-body")
        << "%U/reset/100000" << false << QByteArray()
        << "The download was cut off: 10000 of the 100000 bytes the server announced arrived";
    QTest::newRow("encoded although asked for as it is")
        << "%U/gzip/30000" << false << QByteArray()
        << "The server sent the file encoded as \"gzip\", which was not asked for";
    QTest::newRow("slow trickle") << "%U/slow/20000" << true << QByteArray(20000, '\0') << "";
    QTest::newRow("no content length") << "%U/nolength/30000" << true << QByteArray(30000, '\0') << "";
    QTest::newRow("chunked") << "%U/chunked/30000" << true << QByteArray(30000, '\0') << "";
    QTest::newRow("redirect") << "%U/redirect?to=/files/other.txt" << true << QByteArray("other") << "";
    QTest::newRow("query is sent") << "%U/echo?a=1&b=two" << true << QByteArray("/echo?a=1&b=two") << "";
    QTest::newRow("ftp") << "ftp://127.0.0.1/x" << false << QByteArray() << "Unknown scheme";
    QTest::newRow("no scheme") << "just words" << false << QByteArray() << "Unknown scheme";
    QTest::newRow("not a url") << "http://[::1" << false << QByteArray() << "Invalid URL";
    QTest::newRow("nobody listening") << "http://127.0.0.1:1/x" << false << QByteArray() << "*";
}

void tst_Downloads::answers()
{
    QFETCH(QString, address);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, status);
    address.replace(QStringLiteral("%U"), m_http.url(QString()));
    QString target;
    QString gotStatus;
    QCOMPARE(m_cache->GetFile(address, target, gotStatus), ok);
    if (ok) {
        const QByteArray got = ReadAll(target);
        // Generated bodies repeat a text; only their length and the fixed bodies are compared.
        if (bytes.count('\0') == bytes.size())
            QCOMPARE(got.size(), bytes.size());
        else
            QCOMPARE(got, bytes);
        QCOMPARE(gotStatus, QString());
    } else {
        QVERIFY(!gotStatus.isEmpty());
        if (status != QLatin1String("*"))
            QCOMPARE(gotStatus, status);
        QCOMPARE(target, QString());
        QVERIFY(!m_cache->Lookup(address, target));
        QCOMPARE(downloadedFiles(), QStringList{});
    }
}

void tst_Downloads::nestedGetFile()
{
    bool innerOk = false;
    QString innerFile;
    QTimer::singleShot(0, this, [&] { innerFile = get(QStringLiteral("/files/other.txt"), &innerOk); });
    bool outerOk = false;
    const QString outerFile = get(QStringLiteral("/slow/30000?outer"), &outerOk);
    QVERIFY(outerOk);
    QCOMPARE(ReadAll(outerFile).size(), 30000);
    QTRY_VERIFY(innerOk);
    QCOMPARE(ReadAll(innerFile), QByteArray("other"));
}

void tst_Downloads::httpsWithoutTheCaFails()
{
    HttpFixture https(HttpFixture::Scheme::Https);
    QVERIFY2(https.start(m_served.path()), qPrintable(https.errorString()));
    QString target;
    QString status;
    QVERIFY(!m_cache->GetFile(https.url(QStringLiteral("/files/other.txt")), target, status));
    QVERIFY(!status.isEmpty());
    QCOMPARE(https.requestCount(QStringLiteral("/files/other.txt")), 0);
}

void tst_Downloads::httpsWithTheCa()
{
    HttpFixture https(HttpFixture::Scheme::Https);
    QVERIFY2(https.start(m_served.path()), qPrintable(https.errorString()));
    QVERIFY(HttpFixture::TrustCertificateAuthority(https.caCertificatePath()));
    // The scheme in capitals is still HTTPS.
    const QString address = https.url(QStringLiteral("/files/lang_de.zelpack")).replace(0, 5, QStringLiteral("HTTPS"));
    QString target;
    QString status;
    QVERIFY2(m_cache->GetFile(address, target, status), qPrintable(status));
    QCOMPARE(ReadAll(target), m_packBytes);
    QCOMPARE(https.requestCount(QStringLiteral("/files/lang_de.zelpack")), 1);
}

void tst_Downloads::dialogProgress_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value"); // -1: not looked at (a busy indicator shows no value)
    QTest::newRow("part of a known length") << 250 << 1000 << 1000 << 250;
    QTest::newRow("unknown length: busy") << 4096 << 0 << 0 << -1;
}

void tst_Downloads::dialogProgress()
{
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(int, maximum);
    QFETCH(int, value);
    // The label names packs from outside: markup shows as written.
    const QString label = QStringLiteral("Downloading <b>pack</b>");
    Korvane::Downloader dialog(label, nullptr);
    QCOMPARE(dialog.labelText(), label);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Korvane Kit Wrangler"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.maximum(), 1);
    QCOMPARE(dialog.value(), 0);
    dialog.showDownloadProgress(done, total);
    QCOMPARE(dialog.minimum(), 0);
    QCOMPARE(dialog.maximum(), maximum);
    if (value >= 0)
        QCOMPARE(dialog.value(), value);
}

void tst_Downloads::dialogAroundASlowFetch()
{
    QWidget parent;
    parent.show();
    QVector<QPair<int, int>> seen; // maximum, value of the dialog while it is shown
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Korvane::Downloader*>(widget);
            if (dialog && dialog->isVisible())
                seen.append({dialog->maximum(), dialog->value()});
        }
    });
    watcher.start(20);
    QString target;
    QString status;
    QVERIFY(Korvane::Downloader::Download(m_http.url(QStringLiteral("/slow/50000?dialog")), target,
        QStringLiteral("Downloading"), &parent, status));
    watcher.stop();
    QCOMPARE(ReadAll(target).size(), 50000);
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.last().first, 50000);
    QVERIFY(seen.last().second > 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<Korvane::Downloader*>(widget));
}

QTEST_MAIN(tst_Downloads)
#include "tst_Downloads.moc"
