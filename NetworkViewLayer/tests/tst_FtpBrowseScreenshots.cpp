// The remote-folder dialog as X draws it under the client's style sheet after listing a folder of
// the loopback FTP and SFTP servers (and one that a server listed only in part), on a secret before
// any folder shows, and the anonymous-login dialog, for people to look at.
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
        QVERIFY(m_capped.build() && m_capped.addCutFolder());
        QVERIFY(m_capped.startFtp({QStringLiteral("--cap"), QString::number(kCut)}));
    }

    void browserAfterListing_data();
    void browserAfterListing();
    void browserWithACutListing();
    void browserOnASecretWithNoFolderShown();
    void browserWithRefusedPort();
    void anonymousLogin();

private:
    Servers m_servers;
    Servers m_capped;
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

// The selected folder's files as far as the server listed them, and the line under the lists that
// says it listed only part of the folder.
void tst_FtpBrowseScreenshots::browserWithACutListing()
{
    FtpSettingsMap settings = m_capped.settings(QStringLiteral("FTP"), QStringLiteral("u"), QStringLiteral("/big"));
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QCOMPARE(selectedFolder(&dialog), QStringLiteral("big"));
    QTRY_COMPARE(fileTexts(&dialog), cutFolderFilesListed());
    QTRY_COMPARE(cutNote(&dialog)->text(), cutNoteFor(QStringLiteral("/big")));
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("browser-cut-listing"));
}

// A secret's browser without a user: no folder shows, none is chosen, OK off with its reason.
void tst_FtpBrowseScreenshots::browserOnASecretWithNoFolderShown()
{
    FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QString(), QString());
    GnvFtpBrowseDlg dialog(&settings, nullptr, Qt::WindowFlags(), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!button(&dialog, QStringLiteral("OK"))->isEnabled());
    GUITEST_SCREENSHOT(&dialog, QStringLiteral("browser-secret-nothing-chosen"));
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
