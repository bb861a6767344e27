// The download progress dialog on a virtual X server, with a known length and busy.
#include "Kitwrangler/Catalogue/Downloader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QTest>

class tst_DownloaderScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }
    void screenshots_data();
    void screenshots();
};

void tst_DownloaderScreenshot::screenshots_data()
{
    QTest::addColumn<int>("total");
    QTest::newRow("known-length") << 1000;
    QTest::newRow("busy") << 0;
}

void tst_DownloaderScreenshot::screenshots()
{
    QFETCH(int, total);
    QWidget parent;
    parent.resize(480, 320);
    parent.show();
    Korvane::Downloader dialog(QStringLiteral("Downloading the German language pack..."), &parent);
    dialog.showDownloadProgress(total / 3, total);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("downloader-") + QString::fromLatin1(QTest::currentDataTag()));
}

QTEST_MAIN(tst_DownloaderScreenshot)
#include "tst_DownloaderScreenshot.moc"
