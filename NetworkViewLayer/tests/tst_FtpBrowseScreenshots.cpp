// The remote-folder dialog as X draws it under the client's style sheet after listing a folder of
// the loopback FTP and SFTP servers, and the anonymous-login dialog, for people to look at.
#include "NetworkViewLayer/Sources/GnvFtpAnonymousDlg.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"
#include "NetworkViewLayer/tests/BrowseTesting.h"

#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace BrowseTesting;

class tst_FtpBrowseScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GuiTest::useFixedFont();
        GuiLib::loadApplicationStyleSheet(qApp);
        QVERIFY(m_servers.build());
        // A name longer than its column's first width: the columns follow their texts.
        QVERIFY(m_servers.addServedFile(QStringLiteral("home/u/a/brochure-spring-2026-final.pdf"), 40000));
        QVERIFY(m_servers.startFtp());
        QVERIFY(m_servers.startSftp());
    }

    void browserAfterListing_data();
    void browserAfterListing();
    void browserWithRefusedPort();
    void anonymousLogin();

private:
    Servers m_servers;
};

void tst_FtpBrowseScreenshots::browserAfterListing_data()
{
    addKindRows();
}

void tst_FtpBrowseScreenshots::browserAfterListing()
{
    QFETCH(QString, kind);
    // a selected in the log-on folder: the file list shows a's files.
    FtpSettingsMap settings = m_servers.settings(kind, QStringLiteral("u"), QStringLiteral("/a"));
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QCOMPARE(selectedFolder(&dialog), QStringLiteral("a"));
    QTRY_COMPARE(fileList(&dialog)->topLevelItemCount(), 2);
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("browser-") + kind);
}

// A port out of range: red, OK off with the reason beside it, the log saying why nothing connects.
void tst_FtpBrowseScreenshots::browserWithRefusedPort()
{
    FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QStringLiteral("u"), QStringLiteral("/a"));
    settings.insert(QStringLiteral("FTPPort"), QStringLiteral("107887"));
    GnvFtpBrowseDlg dialog(&settings);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!button(&dialog, QStringLiteral("OK"))->isEnabled());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("browser-refused-port"));
}

void tst_FtpBrowseScreenshots::anonymousLogin()
{
    GnvFtpAnonymousDlg login;
    login.findChild<QLineEdit*>()->setText(QStringLiteral("me@example.test"));
    GUITEST_SCREENSHOT(&login, QStringLiteral("anonymous-login"));
}

QTEST_MAIN(tst_FtpBrowseScreenshots)
#include "tst_FtpBrowseScreenshots.moc"
