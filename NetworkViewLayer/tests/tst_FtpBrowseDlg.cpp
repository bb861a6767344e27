// The remote-folder dialog against the loopback FTP and SFTP servers: the walk back to the stored
// path on opening, the entries shown, the files of the selected folder, listings a server cut, what
// OK and Cancel leave in the map, connecting again, failed connects, the anonymous login, the
// server key's fingerprint, the proxy settings it reads, and the typed text its fields keep or
// refuse.
#include "NetworkViewLayer/Sources/GnvFtpAnonymousDlg.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"
#include "NetworkViewLayer/Sources/GnvFtpProxySettings.h"
#include "NetworkViewLayer/tests/BrowseTesting.h"

#include "NetworkLib/Ftp/GNIPWorksSFtpConnectionImp.h"
#include "NetworkLib/Kit/GNSsh2Sftp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/TestSupport/FakeKit.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QToolTip>

using namespace BrowseTesting;

namespace {

QString lastVisited(const QWidget* dialog)
{
    const QString lead = QStringLiteral("Changed current directory to ");
    const QStringList lines = logText(dialog).split(QLatin1Char('\n'));
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->startsWith(lead))
            return line->mid(lead.size());
    }
    return QString();
}

QLineEdit* field(const QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

// An FTP server whose change into a folder named "missing" fails (real FTP connections accept any
// name and fail at the listing); every folder lists the folders b and c.
class MissingFolderKit : public NetworkTest::FakeFtp
{
public:
    explicit MissingFolderKit(NetworkTest::KitScript& script) : FakeFtp(script)
    {
        GNKit::DirEntry b;
        b.name = gflQByteArrayToGBuffer("b");
        b.isFolder = true;
        GNKit::DirEntry c = b;
        c.name = gflQByteArrayToGBuffer("c");
        setEntries({b, c});
    }

    int setText(GNKit::FtpRole role, const GBuffer& value) override
    {
        if (role == GNKit::FtpRole::RemotePath && gflToQByteArray(value).endsWith("missing"))
            return GNKit::Code::ProtocolError;
        return FakeFtp::setText(role, value);
    }
};

// A map with a server but no user (no connect), an SFTP type and a key of no meaning to the browser.
FtpSettingsMap closingSettings()
{
    return {{QStringLiteral("FTPServerType"), QStringLiteral("SFTP")},
            {QStringLiteral("FTPServer"), QStringLiteral("files.test")},
            {QStringLiteral("FTPPort"), QStringLiteral("2222")},
            {QStringLiteral("FTPPassword"), QStringLiteral("pw")},
            {QStringLiteral("FTPPassive"), QStringLiteral("No")},
            {QStringLiteral("FTPRemotePath"), QStringLiteral("/a/b")},
            {QStringLiteral("Other"), QStringLiteral("kept?")}};
}

GNFtpItem fileEntry(std::int64_t size, const QDateTime& modified)
{
    GNFtpItem entry;
    entry.name = gflQByteArrayToGBuffer("report.pdf");
    entry.size = size;
    entry.modified = modified;
    return entry;
}

} // namespace

class tst_FtpBrowseDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_servers.build());
        QVERIFY(m_servers.startFtp());
        QVERIFY(m_servers.startSftp());
        QVERIFY(m_capped.build() && m_capped.addCutFolder());
        QVERIFY(m_capped.startFtp({QStringLiteral("--cap"), QString::number(kCut)}));
    }

    void openingNavigation_data();
    void openingNavigation();
    void fileEntries_data();
    void fileEntries();
    void selectedFolderShowsItsFiles_data();
    void selectedFolderShowsItsFiles();
    void aListingTheServerCutIsToldAsCut();
    void theStoredFolderACutListingLeavesOutStaysChosen();
    void closing_data();
    void closing();
    void connectAgainClosesTheFirstConnection();
    void failedConnect_data();
    void failedConnect();
    void connectingAgainStartsAfresh();
    void anonymousLoginNeedsAnAddress_data();
    void anonymousLoginNeedsAnAddress();
    void anonymousLoginFillsTheFields();
    void fingerprintOnTheFirstSftpConnect();
    void proxySettings_data();
    void proxySettings();
    void ftpLinksAreFoundOutWhenEntered();
    void typedTextIsKeptOrRefused_data();
    void typedTextIsKeptOrRefused();
    void portsOutOfRangeAreRefused_data();
    void portsOutOfRangeAreRefused();
    void aPortOutOfRangeFromTheFormConnectsNowhere();
    void fieldsTheFormFixesAreReadOnly();

private:
    Servers m_servers;
    // Its FTP server lists at most kCut names of a folder, as pure-ftpd does at its file limit.
    Servers m_capped;
};

void tst_FtpBrowseDlg::openingNavigation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("enter");
    QTest::addColumn<QString>("visited");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("okPath");

    const QString ftp = QStringLiteral("FTP");
    const QString u = QStringLiteral("u");
    const QString up = QStringLiteral("..");
    const QString cafe = QStringLiteral("café");
    QTest::newRow("a server but no user: no connect, the value kept")
        << ftp << QString() << QStringLiteral("/a/b") << QString() << QString() << QStringList() << QString()
        << QStringLiteral("/a/b");
    QTest::newRow("a log-on refused: the value kept") << ftp << QStringLiteral("nobody") << QStringLiteral("/a/b")
                                                      << QString() << QString() << QStringList() << QString()
                                                      << QStringLiteral("/a/b");
    QTest::newRow("a server but no user and no value: the log-on folder")
        << ftp << QString() << QString() << QString() << QString() << QStringList() << QString() << QStringLiteral("/");
    QTest::newRow("absolute //pub/x") << ftp << u << QStringLiteral("//pub/x") << QString() << QStringLiteral("//pub")
                                      << QStringList{up, QStringLiteral("x"), QStringLiteral("y")}
                                      << QStringLiteral("x") << QStringLiteral("//pub/x");
    QTest::newRow("/a/b below the log-on folder /home/u")
        << ftp << u << QStringLiteral("/a/b") << QString() << QStringLiteral("/a")
        << QStringList{up, QStringLiteral("b"), QStringLiteral("c")} << QStringLiteral("b") << QStringLiteral("/a/b");
    QTest::newRow("up from the log-on folder") << ftp << u << QStringLiteral("/") << up << QStringLiteral("/..")
                                               << QStringList{up, u} << QString() << QStringLiteral("/..");
    QTest::newRow("/.. reopens above the log-on folder") << ftp << u << QStringLiteral("/..") << QString()
                                                         << QStringLiteral("/..") << QStringList{up, u} << QString()
                                                         << QStringLiteral("/..");
    QTest::newRow("log-on folder is the root: root mode, the value kept in its form")
        << ftp << QStringLiteral("r") << QStringLiteral("/pub") << QString() << QStringLiteral("/")
        << QStringList{QStringLiteral("home"), QStringLiteral("pub")} << QStringLiteral("pub") << QStringLiteral("/pub");
    QTest::newRow("log-on folder is the root: the log-on folder kept in its form")
        << ftp << QStringLiteral("r") << QStringLiteral("/") << QString() << QStringLiteral("/")
        << QStringList{QStringLiteral("home"), QStringLiteral("pub")} << QString() << QStringLiteral("/");
    // No value is the log-on folder, "/", in root mode too: OK on what the browser shows by itself
    // gives what it gave as it opened.
    QTest::newRow("log-on folder is the root, no value: the log-on folder as it was")
        << ftp << QStringLiteral("r") << QString() << QString() << QStringLiteral("/")
        << QStringList{QStringLiteral("home"), QStringLiteral("pub")} << QString() << QStringLiteral("/");
    QTest::newRow("no value below the log-on folder /home/u")
        << ftp << u << QString() << QString() << QStringLiteral("/")
        << QStringList{up, QStringLiteral("<i>tag"), QStringLiteral("a"), cafe, QStringLiteral("d"),
                       QStringLiteral("empty")}
        << QString() << QStringLiteral("/");
    QTest::newRow("root mode keeps absolute paths")
        << ftp << QStringLiteral("r") << QStringLiteral("/home") << QStringLiteral("pub") << QStringLiteral("//pub")
        << QStringList{up, QStringLiteral("x"), QStringLiteral("y")} << QString() << QStringLiteral("//pub");
    QTest::newRow("a failing change of folder lists the folder reached")
        << QStringLiteral("scripted") << u << QStringLiteral("/a/missing/b") << QString() << QStringLiteral("/a")
        << QStringList{up, QStringLiteral("b"), QStringLiteral("c")} << QString() << QStringLiteral("/a");
    QTest::newRow("SFTP /a/b") << QStringLiteral("SFTP") << u << QStringLiteral("/a/b") << QString()
                               << QStringLiteral("/a") << QStringList{up, QStringLiteral("b"), QStringLiteral("c")}
                               << QStringLiteral("b") << QStringLiteral("/a/b");
    QTest::newRow("SFTP stops at the last folder that is there")
        << QStringLiteral("SFTP") << u << QStringLiteral("/a/missing/b") << QString() << QStringLiteral("/a")
        << QStringList{up, QStringLiteral("b"), QStringLiteral("c")} << QString() << QStringLiteral("/a");
    QTest::newRow("names are the server's bytes")
        << ftp << u << QLatin1Char('/') + storedName(cafe) << QString() << QStringLiteral("/")
        << QStringList{up, QStringLiteral("<i>tag"), QStringLiteral("a"), cafe, QStringLiteral("d"),
                       QStringLiteral("empty")}
        << cafe << QLatin1Char('/') + storedName(cafe);
    QTest::newRow("markup in names stays text")
        << ftp << u << QStringLiteral("/<i>tag/z") << QString() << QStringLiteral("/<i>tag")
        << QStringList{up, QStringLiteral("z")} << QStringLiteral("z") << QStringLiteral("/<i>tag/z");
}

void tst_FtpBrowseDlg::openingNavigation()
{
    QFETCH(QString, kind);
    QFETCH(QString, user);
    QFETCH(QString, stored);
    QFETCH(QString, enter);
    QFETCH(QString, visited);
    QFETCH(QStringList, folders);
    QFETCH(QString, selected);
    QFETCH(QString, okPath);

    NetworkTest::KitScript script;
    const bool scripted = kind == QLatin1String("scripted");
    if (scripted) {
        initNetworkLibrary(0);
        GNFactory::setInstance(new ConnectionFactory([&script]() -> GNFtpConnectionImp* {
            return new GNIPWorksSFtpConnectionImp(std::make_unique<MissingFolderKit>(script));
        }));
        kind = QStringLiteral("FTP");
    }
    const auto stopScripted = qScopeGuard([scripted] {
        if (!scripted)
            return;
        // The dialog's tool goes later; the kit's script must outlive it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shutdownNetworkLibrary();
    });
    FtpSettingsMap settings = m_servers.settings(kind, user, stored);
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    if (!enter.isEmpty())
        QVERIFY(BrowseTesting::enter(&dialog, enter));

    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY2(lastVisited(&dialog) == visited, qPrintable(logText(&dialog)));
    QStringList shown = folderTexts(&dialog);
    if (folders.contains(QStringLiteral("..")))
        QCOMPARE(shown.value(0), QStringLiteral(".."));
    shown.sort();
    folders.sort();
    QCOMPARE(shown, folders);
    QCOMPARE(selectedFolder(&dialog), selected);
    QVERIFY(!logText(&dialog).contains(kPassword));
    // What OK gives can be read before it is pressed.
    QCOMPARE(dialog.remotePath(), okPath);

    button(&dialog, QStringLiteral("OK"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.value(QStringLiteral("FTPRemotePath")), okPath);
}

void tst_FtpBrowseDlg::fileEntries_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("modifiedText");

    const QDateTime march(QDate(2024, 3, 5), QTime(7, 9));
    QTest::newRow("1023 bytes") << qint64(1023) << march << QStringLiteral("1 KB") << QStringLiteral("05 Mar 2024 07:09");
    QTest::newRow("1024 bytes") << qint64(1024) << march << QStringLiteral("1 KB") << QStringLiteral("05 Mar 2024 07:09");
    QTest::newRow("2047 bytes") << qint64(2047) << march << QStringLiteral("1 KB") << QStringLiteral("05 Mar 2024 07:09");
    QTest::newRow("2048 bytes") << qint64(2048) << march << QStringLiteral("2 KB") << QStringLiteral("05 Mar 2024 07:09");
    QTest::newRow("empty file") << qint64(0) << march << QStringLiteral("1 KB") << QStringLiteral("05 Mar 2024 07:09");
    QTest::newRow("negative size") << qint64(-5) << march << QStringLiteral("1 KB") << QStringLiteral("05 Mar 2024 07:09");
    QTest::newRow("no valid time") << qint64(5 * 1024 * 1024) << QDateTime() << QStringLiteral("5120 KB") << QString();
}

void tst_FtpBrowseDlg::fileEntries()
{
    QFETCH(qint64, size);
    QFETCH(QDateTime, modified);
    QFETCH(QString, sizeText);
    QFETCH(QString, modifiedText);

    FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QString(), QString());
    GnvFtpBrowseDlg dialog(&settings);
    dialog.addToList(fileEntry(size, modified));
    QCOMPARE(fileList(&dialog)->topLevelItemCount(), 1);
    const QTreeWidgetItem* shown = fileList(&dialog)->topLevelItem(0);
    QCOMPARE(shown->text(0), QStringLiteral("report.pdf"));
    QCOMPARE(shown->text(1), sizeText);
    QCOMPARE(shown->text(2), modifiedText);
    QCOMPARE(folderList(&dialog)->count(), 0);
}

void tst_FtpBrowseDlg::selectedFolderShowsItsFiles_data()
{
    addKindRows();
}

// The file list shows the files of the folder selected at opening or by a click; with none (or
// "..") selected, those of the current folder.
void tst_FtpBrowseDlg::selectedFolderShowsItsFiles()
{
    QFETCH(QString, kind);
    const QStringList notes{QStringLiteral("notes.txt")};
    FtpSettingsMap settings = m_servers.settings(kind, QStringLiteral("u"), QStringLiteral("/a"));
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QCOMPARE(selectedFolder(&dialog), QStringLiteral("a"));
    QTRY_COMPARE(fileTexts(&dialog), notes);

    QVERIFY(select(&dialog, QStringLiteral("d")));
    QCOMPARE(fileTexts(&dialog), QStringList());
    QVERIFY(select(&dialog, QStringLiteral("a")));
    QTRY_COMPARE(fileTexts(&dialog), notes);

    QVERIFY(enter(&dialog, QStringLiteral("a")));
    QCOMPARE(selectedFolder(&dialog), QString());
    QTRY_COMPARE(fileTexts(&dialog), notes);
    QVERIFY(select(&dialog, QStringLiteral("b")));
    QCOMPARE(fileTexts(&dialog), QStringList());
    QVERIFY(select(&dialog, QStringLiteral("..")));
    QCOMPARE(fileTexts(&dialog), notes);
    QVERIFY(!logText(&dialog).contains(QLatin1String("error"), Qt::CaseInsensitive));
}

// A server that lists only part of a folder and says so: the lists show what came, and the line
// under them, and the log, say that the server listed only part of it, in the server's words; a
// folder the server lists whole says nothing.
void tst_FtpBrowseDlg::aListingTheServerCutIsToldAsCut()
{
    FtpSettingsMap settings = m_capped.settings(QStringLiteral("FTP"), QStringLiteral("u"), QString());
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QCOMPARE(folderTexts(&dialog).size(), 7);
    QVERIFY(cutNote(&dialog)->isHidden());
    QVERIFY(!logText(&dialog).contains(QLatin1String("listed only part")));

    // Selected: its files that came, and the cut told.
    QVERIFY(select(&dialog, QStringLiteral("big")));
    QTRY_COMPARE(fileTexts(&dialog), cutFolderFilesListed());
    QTRY_VERIFY(!cutNote(&dialog)->isHidden());
    QCOMPARE(cutNote(&dialog)->text(), cutNoteFor(QStringLiteral("/big")));
    QVERIFY2(logText(&dialog).endsWith(cutNoteFor(QStringLiteral("/big"))), qPrintable(logText(&dialog)));
    QVERIFY(select(&dialog, QStringLiteral("a")));
    QVERIFY(cutNote(&dialog)->isHidden());

    // Entered: both lists show what came; the folder zz did not come.
    QVERIFY(enter(&dialog, QStringLiteral("big")));
    QCOMPARE(folderTexts(&dialog), QStringList{QStringLiteral("..")});
    QCOMPARE(fileTexts(&dialog), cutFolderFilesListed());
    QVERIFY(!cutNote(&dialog)->isHidden());
    QCOMPARE(cutNote(&dialog)->text(), cutNoteFor(QStringLiteral("/big")));
    QCOMPARE(dialog.remotePath(), QStringLiteral("/big"));

    // Back up: listed whole.
    QVERIFY(enter(&dialog, QStringLiteral("..")));
    QCOMPARE(folderTexts(&dialog).size(), 7);
    QVERIFY(cutNote(&dialog)->isHidden());
}

// The folder the value names, which a cut listing left out, stands in the folder list all the same,
// in italics, and starts selected: OK on what the browser shows by itself gives the value back.
void tst_FtpBrowseDlg::theStoredFolderACutListingLeavesOutStaysChosen()
{
    FtpSettingsMap settings = m_capped.settings(QStringLiteral("FTP"), QStringLiteral("u"), QStringLiteral("/big/zz"));
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QCOMPARE(folderTexts(&dialog), (QStringList{QStringLiteral(".."), QStringLiteral("zz")}));
    QCOMPARE(selectedFolder(&dialog), QStringLiteral("zz"));
    QVERIFY(folderList(&dialog)->item(1)->font().italic());
    QVERIFY(!folderList(&dialog)->item(1)->toolTip().isEmpty());
    QCOMPARE(cutNote(&dialog)->text(), cutNoteFor(QStringLiteral("/big")));
    button(&dialog, QStringLiteral("OK"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.value(QStringLiteral("FTPRemotePath")), QStringLiteral("/big/zz"));

    // Listed whole (the other server), a stored folder that is not there is not made up, nor is a
    // folder of its name selected in a later listing.
    FtpSettingsMap whole = m_servers.settings(QStringLiteral("FTP"), QStringLiteral("u"), QStringLiteral("/b"));
    GnvFtpBrowseDlg other(&whole);
    QVERIFY(settled(&other));
    QVERIFY(!folderTexts(&other).contains(QStringLiteral("b")));
    QCOMPARE(selectedFolder(&other), QString());
    QVERIFY(enter(&other, QStringLiteral("a")));
    QCOMPARE(folderTexts(&other), (QStringList{QStringLiteral(".."), QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(selectedFolder(&other), QString());
}

void tst_FtpBrowseDlg::closing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<FtpSettingsMap>("expected");

    QTest::newRow("Cancel leaves the map") << QStringLiteral("Cancel") << closingSettings();
    QTest::newRow("OK writes the six keys") << QStringLiteral("OK")
                                            << FtpSettingsMap{{QStringLiteral("FTPServer"), QStringLiteral("files.test")},
                                                              {QStringLiteral("FTPPort"), QStringLiteral("2222")},
                                                              {QStringLiteral("FTPLogin"), QString()},
                                                              {QStringLiteral("FTPPassword"), QStringLiteral("pw")},
                                                              {QStringLiteral("FTPPassive"), QStringLiteral("No")},
                                                              {QStringLiteral("FTPRemotePath"), QStringLiteral("/a/b")}};
}

void tst_FtpBrowseDlg::closing()
{
    QFETCH(QString, button);
    QFETCH(FtpSettingsMap, expected);

    FtpSettingsMap settings = closingSettings();
    GnvFtpBrowseDlg dialog(&settings);
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* shown) { BrowseTesting::button(shown, button)->click(); });
    dialog.exec();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(settings, expected);
}

void tst_FtpBrowseDlg::connectAgainClosesTheFirstConnection()
{
    FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QStringLiteral("u"), QStringLiteral("/a"));
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QCOMPARE(selectedFolder(&dialog), QStringLiteral("a"));
    button(&dialog, QStringLiteral("Connect"))->click();
    QVERIFY(settled(&dialog));
    // Only the second connection's worker still holds the network library.
    QTRY_COMPARE_WITH_TIMEOUT(GNNetworkLibrary::startCount(), 1, 30000);
    QCOMPARE(logText(&dialog).count(QStringLiteral("Connected to 127.0.0.1")), 2);
    QCOMPARE(lastVisited(&dialog), QStringLiteral("/"));
    QCOMPARE(selectedFolder(&dialog), QString());
    QVERIFY(folderTexts(&dialog).contains(QStringLiteral("a")));
}

void tst_FtpBrowseDlg::failedConnect_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("stored");
    QTest::newRow("FTP below the log-on folder") << "FTP" << "u" << "/a";
    // As the demo's server: "/pub" shows as "//pub", and nothing shown would read "//".
    QTest::newRow("FTP, the log-on folder the root") << "FTP" << "r" << "/pub";
    QTest::newRow("SFTP") << "SFTP" << "u" << "/a";
}

// A refused log-on after a listing empties the lists, says why in the log, and OK then gives the
// stored path back as it was.
void tst_FtpBrowseDlg::failedConnect()
{
    QFETCH(QString, kind);
    QFETCH(QString, user);
    QFETCH(QString, stored);
    // Its folder selected: the file list shows its files.
    FtpSettingsMap settings = m_servers.settings(kind, user, stored);
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QVERIFY(folderList(&dialog)->count() > 0);
    QTRY_VERIFY(fileList(&dialog)->topLevelItemCount() > 0);

    field(&dialog, "mFtpPasswordEdit")->setText(QStringLiteral("wrong-pw"));
    const int linesBefore = logText(&dialog).count(QLatin1Char('\n'));
    button(&dialog, QStringLiteral("Connect"))->click();
    QVERIFY(settled(&dialog));
    const QStringList added = logText(&dialog).split(QLatin1Char('\n')).mid(linesBefore + 1);
    QCOMPARE(added.value(0), QStringLiteral("Connecting to 127.0.0.1..."));
    QCOMPARE(added.size(), 2); // and the failure
    QVERIFY(!added.value(1).isEmpty());
    QCOMPARE(folderList(&dialog)->count(), 0);
    QCOMPARE(fileList(&dialog)->topLevelItemCount(), 0);
    QVERIFY(button(&dialog, QStringLiteral("Connect"))->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!logText(&dialog).contains(QLatin1String("wrong-pw")));

    button(&dialog, QStringLiteral("OK"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.value(QStringLiteral("FTPRemotePath")), stored);
}

// Connecting again as a user whose log-on folder is not the root: paths are relative to it again.
void tst_FtpBrowseDlg::connectingAgainStartsAfresh()
{
    FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QStringLiteral("r"), QStringLiteral("/pub"));
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QCOMPARE(selectedFolder(&dialog), QStringLiteral("pub"));
    field(&dialog, "mFtpUsernameEdit")->setText(QStringLiteral("u"));
    button(&dialog, QStringLiteral("Connect"))->click();
    QVERIFY(settled(&dialog));
    QVERIFY(select(&dialog, QStringLiteral("a")));
    QCOMPARE(folderTexts(&dialog).value(0), QStringLiteral(".."));
    button(&dialog, QStringLiteral("OK"))->click();
    QCOMPARE(settings.value(QStringLiteral("FTPRemotePath")), QStringLiteral("/a"));
}

void tst_FtpBrowseDlg::anonymousLoginNeedsAnAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("okTakes");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("any text") << QStringLiteral("x") << true;
}

void tst_FtpBrowseDlg::anonymousLoginNeedsAnAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, okTakes);
    GnvFtpAnonymousDlg login;
    QCOMPARE(login.windowTitle(), QStringLiteral("Anonymous login"));
    login.findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
    login.findChild<QLineEdit*>()->setText(address);
    QPushButton* ok = button(&login, QStringLiteral("OK"));
    QPushButton* cancel = button(&login, QStringLiteral("Cancel"));
    QCOMPARE(ok->isEnabled(), okTakes);
    // Return presses OK or, while it is off, nothing: it never cancels.
    QVERIFY(ok->isDefault());
    QVERIFY(!cancel->isDefault());
    QCOMPARE(ok->width(), cancel->width());
}

void tst_FtpBrowseDlg::anonymousLoginFillsTheFields()
{
    FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QString(), QString());
    GnvFtpBrowseDlg dialog(&settings);
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([](QWidget* login) {
        login->findChild<QLineEdit*>()->setText(QStringLiteral("me@example.test"));
        button(login, QStringLiteral("OK"))->click();
    });
    button(&dialog, QStringLiteral("Anonymous"))->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(field(&dialog, "mFtpUsernameEdit")->text(), QStringLiteral("anonymous"));
    QCOMPARE(field(&dialog, "mFtpPasswordEdit")->text(), QStringLiteral("me@example.test"));
    QCOMPARE(logText(&dialog), QString()); // it does not connect
}

void tst_FtpBrowseDlg::fingerprintOnTheFirstSftpConnect()
{
    QFile::remove(GNSsh2Sftp::defaultKnownHostsFile());
    QStringList fingerprintLines;
    for (int run = 0; run < 2; ++run) {
        FtpSettingsMap settings = m_servers.settings(QStringLiteral("SFTP"), QStringLiteral("u"), QString());
        GnvFtpBrowseDlg dialog(&settings);
        QVERIFY(settled(&dialog));
        const QStringList lines = logText(&dialog).split(QLatin1Char('\n'));
        fingerprintLines << lines.filter(QRegularExpression(QStringLiteral("^SHA256:"))).join(QLatin1Char('|'));
        QCOMPARE(lines.value(0), QStringLiteral("Connecting to 127.0.0.1..."));
        QCOMPARE(lines.value(1), QStringLiteral("Connected to 127.0.0.1"));
        QCOMPARE(lines.value(2), QStringLiteral("Logged onto 127.0.0.1"));
    }
    QVERIFY2(fingerprintLines.value(0).startsWith(QLatin1String("SHA256:")), qPrintable(fingerprintLines.value(0)));
    QCOMPARE(fingerprintLines.value(1), QString());
}

void tst_FtpBrowseDlg::proxySettings_data()
{
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<int>("type");
    QTest::newRow("absent") << QString() << 0;
    QTest::newRow("No proxy") << QStringLiteral("No proxy") << 0;
    QTest::newRow("Tunneling proxy") << QStringLiteral("Tunneling proxy") << 1;
    QTest::newRow("SOCKS4 proxy") << QStringLiteral("SOCKS4 proxy") << 2;
    QTest::newRow("SOCKS5 proxy") << QStringLiteral("SOCKS5 proxy") << 3;
    QTest::newRow("unknown text") << QStringLiteral("socks5 proxy") << 0;
}

void tst_FtpBrowseDlg::proxySettings()
{
    QFETCH(QString, typeText);
    QFETCH(int, type);
    {
        QSettings settings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        settings.remove(QStringLiteral("FtpProxy"));
        if (!typeText.isNull()) {
            settings.setValue(QStringLiteral("FtpProxy/ProxyHost"), QStringLiteral("proxy.test"));
            settings.setValue(QStringLiteral("FtpProxy/ProxyType"), typeText);
            settings.setValue(QStringLiteral("FtpProxy/ProxyUserName"), QStringLiteral("pu"));
            settings.setValue(QStringLiteral("FtpProxy/ProxyPassword"), QStringLiteral("pp"));
            settings.setValue(QStringLiteral("FtpProxy/ProxyPort"), 1080);
        }
    }
    const GnvFtpProxySettings proxy = GnvFtpProxySettings::read();
    const bool given = !typeText.isNull();
    QCOMPARE(proxy.host, given ? QStringLiteral("proxy.test") : QString());
    QCOMPARE(proxy.type, type);
    QCOMPARE(proxy.user, given ? QStringLiteral("pu") : QString());
    QCOMPARE(proxy.password, given ? QStringLiteral("pp") : QString());
    QCOMPARE(proxy.port, given ? 1080 : 0);
}

// An FTP listing does not tell where a link leads: both links show among the folders; the one to a
// folder is entered, the one to a file brings the dialog back, where it shows among the files.
void tst_FtpBrowseDlg::ftpLinksAreFoundOutWhenEntered()
{
    Servers servers;
    QVERIFY(servers.build() && servers.addLinks(0));
    QVERIFY(servers.startFtp());
    FtpSettingsMap settings = servers.settings(QStringLiteral("FTP"), QStringLiteral("u"), QString());
    GnvFtpBrowseDlg dialog(&settings);
    QVERIFY(settled(&dialog));
    QVERIFY(folderTexts(&dialog).contains(QStringLiteral("to-a")));
    QVERIFY(folderTexts(&dialog).contains(QStringLiteral("to-notes")));

    QVERIFY(enter(&dialog, QStringLiteral("to-notes")));
    QVERIFY2(!folderTexts(&dialog).contains(QStringLiteral("to-notes")), qPrintable(logText(&dialog)));
    QVERIFY(folderTexts(&dialog).contains(QStringLiteral("to-a")) && folderTexts(&dialog).contains(QStringLiteral("d")));
    QCOMPARE(fileList(&dialog)->findItems(QStringLiteral("to-notes"), Qt::MatchExactly).size(), 1);

    QVERIFY(enter(&dialog, QStringLiteral("to-a")));
    QStringList shown = folderTexts(&dialog);
    shown.sort();
    QCOMPARE(shown, (QStringList{QStringLiteral(".."), QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(fileList(&dialog)->findItems(QStringLiteral("notes.txt"), Qt::MatchExactly).size(), 1);
    button(&dialog, QStringLiteral("OK"))->click();
    QCOMPARE(settings.value(QStringLiteral("FTPRemotePath")), QStringLiteral("/to-a"));
}

// The fields whose text goes back into the FTP properties (the anonymous login's address becomes
// the password) keep a long text whole, up to the map OK fills, and refuse a character a stored
// value cannot hold, saying why at the field.
void tst_FtpBrowseDlg::typedTextIsKeptOrRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("refusal");

    const QString longText(40000, QLatin1Char('x'));
    const QString refusal = QStringLiteral("The text holds the control character U+0001 at position 5, which cannot be "
                                           "stored. The change was not taken.");
    const QList<std::pair<const char*, const char*>> fields = {{"mFtpServerEdit", "FTPServer"},
                                                               {"mFtpUsernameEdit", "FTPLogin"},
                                                               {"mFtpPasswordEdit", "FTPPassword"},
                                                               {"anonymous address", ""}};
    for (const auto& [field, property] : fields) {
        QTest::addRow("%s, 40,000 characters", field)
            << field << property << longText << QStringLiteral("Spot") + longText << QString();
        QTest::addRow("%s, U+0001", field) << field << property << QStringLiteral("\u0001Blue")
                                           << QStringLiteral("Spot") << refusal;
    }
}

void tst_FtpBrowseDlg::typedTextIsKeptOrRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, property);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, refusal);
    QToolTip::hideText();
    FtpSettingsMap settings; // no server: the browser does not connect
    GnvFtpBrowseDlg browser(&settings);
    GnvFtpAnonymousDlg login;
    QDialog* dialog = property.isEmpty() ? static_cast<QDialog*>(&login) : &browser;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QLineEdit* edit = property.isEmpty() ? login.findChild<QLineEdit*>() : ::field(&browser, qPrintable(field));
    QVERIFY(edit);

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Spot"));
    QApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(edit->text().size(), kept.size());
    QCOMPARE(edit->text(), kept);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), refusal);

    button(dialog, QStringLiteral("OK"))->click();
    QCOMPARE(property.isEmpty() ? login.email() : settings.value(property), kept);
}

void tst_FtpBrowseDlg::portsOutOfRangeAreRefused_data()
{
    QTest::addColumn<QString>("port");
    for (const char* port : {"0", "65536", "99999", "107887"})
        QTest::newRow(port) << QString::fromLatin1(port);
}

// A port typed outside 1 to 65535 stays in the field, red, with the range as the reason: Return and
// OK (off, the reason beside it) close nothing and write nothing into the form's settings, and
// Connect connects nowhere, the log saying why. A port in range is written back with OK.
void tst_FtpBrowseDlg::portsOutOfRangeAreRefused()
{
    QFETCH(QString, port);
    const QString reason = QStringLiteral("A port is a whole number from 1 to 65535.");
    FtpSettingsMap settings{{QStringLiteral("FTPServer"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("FTPPort"), QStringLiteral("21")}};
    const FtpSettingsMap before = settings;
    GnvFtpBrowseDlg dialog(&settings);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* edit = field(&dialog, "mFtpPortEdit");
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, port);
    QCOMPARE(edit->text(), port);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(255, 151, 151));
    QCOMPARE(edit->toolTip(), reason);

    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QPushButton* ok = button(&dialog, QStringLiteral("OK"));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(ReasonNote::of(ok)->text(), reason);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(settings, before);
    QTest::mouseClick(button(&dialog, QStringLiteral("Connect")), Qt::LeftButton);
    QCOMPARE(logText(&dialog), reason);

    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2121"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.value(QStringLiteral("FTPPort")), QStringLiteral("2121"));
}

// A port the form holds out of range (no port wraps into another): the browser does not connect at
// opening, the log says why, and the field shows it red.
void tst_FtpBrowseDlg::aPortOutOfRangeFromTheFormConnectsNowhere()
{
    FtpSettingsMap settings = m_servers.settings(QStringLiteral("FTP"), QStringLiteral("tester"), QString());
    settings.insert(QStringLiteral("FTPPort"), QStringLiteral("107887"));
    GnvFtpBrowseDlg dialog(&settings);
    QCOMPARE(logText(&dialog), QStringLiteral("A port is a whole number from 1 to 65535."));
    QVERIFY(button(&dialog, QStringLiteral("Connect"))->isEnabled());
    QCOMPARE(field(&dialog, "mFtpPortEdit")->text(), QStringLiteral("107887"));
    QVERIFY(!FieldRefusal::refusal(field(&dialog, "mFtpPortEdit")).isEmpty());
}

// The settings the form shows read-only ("FTPReadOnly") are read-only here too, so the folder
// comes back with the server, port and user the form keeps; Anonymous, which would change the user,
// is off and says why.
void tst_FtpBrowseDlg::fieldsTheFormFixesAreReadOnly()
{
    FtpSettingsMap settings{{QStringLiteral("FTPServer"), QStringLiteral("files.test")},
                            {QStringLiteral("FTPPort"), QStringLiteral("2121")},
                            {QStringLiteral("FTPReadOnly"), QStringLiteral("FTPServer;FTPPort;FTPLogin")}};
    GnvFtpBrowseDlg dialog(&settings);
    for (const char* fixed : {"mFtpServerEdit", "mFtpPortEdit", "mFtpUsernameEdit"})
        QVERIFY2(field(&dialog, fixed)->isReadOnly(), fixed);
    QVERIFY(!field(&dialog, "mFtpPasswordEdit")->isReadOnly());
    QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("mFtpPassiveModeCheck"))->isEnabled());
    QPushButton* anonymous = button(&dialog, QStringLiteral("Anonymous"));
    QVERIFY(!anonymous->isEnabled());
    QVERIFY(!anonymous->toolTip().isEmpty());
}

QTEST_MAIN(tst_FtpBrowseDlg)
#include "tst_FtpBrowseDlg.moc"
