// Editing a remote-folder property ("choosedir") through the editor dispatch with the browser this
// library registers: what the dialog receives and gives back, a user choosing a folder on the
// loopback FTP and SFTP servers and finding it again, with the SFTP server's key trusted on first
// use and refused once it changes, and a remote folder that is a secret.
#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "NetworkViewLayer/tests/BrowseTesting.h"

#include "NetworkLib/Kit/GNSsh2Sftp.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "GuiLib/PropertiesExplorer/TorvexEditorManager.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

#include <functional>

using namespace BrowseTesting;

namespace {

constexpr int kEditingDriverTimeoutMs = 60000;

// One edit of a remote-folder property, the browser acting as `user` once it shows.
struct FolderEdit
{
    QString value;
    FtpSettingsMap dataMap;
    // "password": the value is a secret.
    QString editorType = QStringLiteral("string");
    bool cancelled = false;
    // What the modal driver saw go wrong in the last run.
    QString failures;

    QString run(const std::function<void(QWidget*)>& user)
    {
        GuiTest::ModalDialogDriver driver(kEditingDriverTimeoutMs);
        driver.onNextModal(user);
        const QString result = GuiLib::TorvexEditorManager::editProperty(
            {QStringLiteral("choosedir"), value, QStringLiteral("Title"), QStringLiteral("Description"), &dataMap,
             editorType, QStringLiteral("choosedir"), QStringLiteral("Ctx"), QStringLiteral("Tag"),
             QString(), QStringLiteral("Prop"), nullptr, nullptr}, &cancelled);
        failures = driver.failureText();
        return result;
    }
};

// A host whose property editors are the client's dispatch, as TorvexClient's host is.
class DispatchingHost : public GuiTest::FakeAppProxy
{
public:
    QString editProperty(const TorvexSupportUI::PropertyEdit& edit, bool* cancelled) override
    {
        return GuiLib::TorvexEditorManager::editProperty(edit, cancelled);
    }
};

} // namespace

class tst_FtpBrowseEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        NetworkViewLayer::registerEditorDialogs();
        QVERIFY(m_servers.build());
        QVERIFY(m_servers.startFtp());
        QVERIFY(m_servers.startSftp());
        QFile::remove(GNSsh2Sftp::defaultKnownHostsFile());
    }

    void dispatch_data();
    void dispatch();
    void chooseAFolderAndFindItAgain_data();
    void chooseAFolderAndFindItAgain();
    void changedServerKeyIsRefused();
    void settingsTheFormFixesStayAsItShowsThem();
    void theLogOnFolderIsChosenOnASecret_data();
    void theLogOnFolderIsChosenOnASecret();
    void aSecretsBrowserWithNoFolderShownHoldsOk();

private:
    DispatchingHost m_host;
    Servers m_servers;
};

void tst_FtpBrowseEditing::dispatch_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result");
    QTest::newRow("OK returns the chosen path") << true << QStringLiteral("/x");
    QTest::newRow("Cancel returns the old value") << false << QStringLiteral("/old");
}

void tst_FtpBrowseEditing::dispatch()
{
    QFETCH(bool, accept);
    QFETCH(QString, result);
    FolderEdit edit;
    edit.value = QStringLiteral("/old");
    // No user: the browser opens without connecting.
    edit.dataMap = {{QStringLiteral("FTPServerType"), QStringLiteral("SFTP")},
                    {QStringLiteral("FTPServer"), QStringLiteral("files.test")},
                    {QStringLiteral("FTPPort"), QStringLiteral("Default")}};
    QString seenPort;
    QString seenTitle;
    const QString edited = edit.run([&](QWidget* shown) {
        seenPort = shown->findChild<QLineEdit*>(QStringLiteral("mFtpPortEdit"))->text();
        seenTitle = shown->windowTitle();
        GNFtpItem folder;
        folder.isFolder = true;
        folder.name = gflQByteArrayToGBuffer("x");
        auto* browser = qobject_cast<GnvFtpBrowseDlg*>(shown);
        QVERIFY(browser);
        browser->addToList(folder);
        QVERIFY(select(shown, QStringLiteral("x")));
        button(shown, accept ? QStringLiteral("OK") : QStringLiteral("Cancel"))->click();
    });
    QVERIFY2(edit.failures.isEmpty(), qPrintable(edit.failures));
    QCOMPARE(seenPort, QStringLiteral("22"));
    QCOMPARE(seenTitle, QStringLiteral("Title"));
    QCOMPARE(edited, result);
    QCOMPARE(edit.cancelled, !accept);
    QCOMPARE(edit.dataMap.value(QStringLiteral("FTPPort")), QStringLiteral("Default"));
}

void tst_FtpBrowseEditing::chooseAFolderAndFindItAgain_data()
{
    addKindRows();
}

void tst_FtpBrowseEditing::chooseAFolderAndFindItAgain()
{
    QFETCH(QString, kind);
    FolderEdit edit;
    edit.value = QStringLiteral("/a/b");
    edit.dataMap = m_servers.settings(kind, QStringLiteral("u"), QString());

    // Back at the stored folder, the user goes up, into d, and chooses e.
    QString selectedAtStart;
    QString firstLog;
    const QString chosen = edit.run([&](QWidget* shown) {
        QVERIFY(settled(shown));
        selectedAtStart = selectedFolder(shown);
        firstLog = logText(shown);
        QVERIFY(enter(shown, QStringLiteral("..")));
        QVERIFY(enter(shown, QStringLiteral("d")));
        QVERIFY(select(shown, QStringLiteral("e")));
        button(shown, QStringLiteral("OK"))->click();
    });
    QVERIFY2(edit.failures.isEmpty(), qPrintable(edit.failures));
    QCOMPARE(selectedAtStart, QStringLiteral("b"));
    QVERIFY2(firstLog.contains(QLatin1String("Changed current directory to /a")), qPrintable(firstLog));
    // The first connect to the SFTP server trusts its key and shows its fingerprint.
    QCOMPARE(firstLog.contains(QLatin1String("\nSHA256:")), kind == QLatin1String("SFTP"));
    QCOMPARE(chosen, QStringLiteral("/d/e"));
    QVERIFY(!edit.cancelled);

    // Reopened with the new value: the browser walks to d and selects e.
    edit.value = chosen;
    edit.dataMap.insert(QStringLiteral("FTPServerType"), kind);
    QString selectedAgain;
    const QString kept = edit.run([&](QWidget* shown) {
        QVERIFY(settled(shown));
        selectedAgain = selectedFolder(shown);
        button(shown, QStringLiteral("Cancel"))->click();
    });
    QVERIFY2(edit.failures.isEmpty(), qPrintable(edit.failures));
    QCOMPARE(selectedAgain, QStringLiteral("e"));
    QCOMPARE(kept, QStringLiteral("/d/e"));
    QVERIFY(edit.cancelled);
}

// A form whose server, port and user are read-only: its folder's browser shows them read-only, so
// the folder chosen is one on the server the form shows, and the form keeps those settings.
void tst_FtpBrowseEditing::settingsTheFormFixesStayAsItShowsThem()
{
    using TorvexSupportCommon::GenericProperty;
    const FtpSettingsMap served = m_servers.settings(QStringLiteral("FTP"), QStringLiteral("u"), QString());
    TorvexSupportCommon::PropertyCollection form(QStringLiteral("FTP"));
    const auto add = [&form](const char* tag, const QString& value, const char* editors, bool readOnly) {
        auto* property = new GenericProperty(value, QLatin1String(tag), QLatin1String(tag), QStringLiteral("string"),
                                             QLatin1String(editors), QString(), QString(), QString(), QString(),
                                             nullptr, readOnly);
        form.appendChild(property);
        return property;
    };
    GenericProperty* server = add("FTPServer", served.value(QStringLiteral("FTPServer")), "inline", true);
    GenericProperty* port = add("FTPPort", served.value(QStringLiteral("FTPPort")), "inline", true);
    GenericProperty* user = add("FTPLogin", QStringLiteral("u"), "inline", true);
    add("FTPPassword", kPassword, "inline", false);
    GenericProperty* folder = add("FTPDirectory", QStringLiteral("/a/b"), "choosedir", false);
    QWidget parent;
    auto* editor = qobject_cast<TorvexSupportCommon::GenericPropertyEditor*>(folder->createEditor(&parent, nullptr, nullptr));
    QVERIFY(editor);

    GuiTest::ModalDialogDriver driver(kEditingDriverTimeoutMs);
    driver.onNextModal([](QWidget* shown) {
        QVERIFY(settled(shown));
        for (const char* fixed : {"mFtpServerEdit", "mFtpPortEdit", "mFtpUsernameEdit"})
            QVERIFY2(shown->findChild<QLineEdit*>(QLatin1String(fixed))->isReadOnly(), fixed);
        QVERIFY(!shown->findChild<QLineEdit*>(QStringLiteral("mFtpPasswordEdit"))->isReadOnly());
        QLineEdit* serverField = shown->findChild<QLineEdit*>(QStringLiteral("mFtpServerEdit"));
        serverField->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(serverField, QStringLiteral("other"));
        QVERIFY(!serverField->text().endsWith(QLatin1String("other")));
        QVERIFY(select(shown, QStringLiteral("c")));
        button(shown, QStringLiteral("OK"))->click();
    });
    editor->findChild<QToolButton*>()->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(editor->value(), QStringLiteral("/a/c"));
    QCOMPARE(server->valueText(), served.value(QStringLiteral("FTPServer")));
    QCOMPARE(port->valueText(), served.value(QStringLiteral("FTPPort")));
    QCOMPARE(user->valueText(), QStringLiteral("u"));
}

void tst_FtpBrowseEditing::changedServerKeyIsRefused()
{
    FolderEdit edit;
    edit.dataMap = m_servers.settings(QStringLiteral("SFTP"), QStringLiteral("u"), QString());
    const QByteArray changed = m_servers.sftp().command("new-key", "key-changed ");
    QVERIFY(!changed.isEmpty());
    const QString newFingerprint = QString::fromLatin1(changed.mid(int(qstrlen("key-changed "))).trimmed());

    QString log;
    int folders = -1;
    edit.run([&](QWidget* shown) {
        QVERIFY(settled(shown));
        log = logText(shown);
        folders = folderList(shown)->count();
        button(shown, QStringLiteral("Cancel"))->click();
    });
    QVERIFY2(edit.failures.isEmpty(), qPrintable(edit.failures));
    QVERIFY2(log.contains(newFingerprint), qPrintable(log));
    QVERIFY(!log.contains(QLatin1String("Logged onto")));
    QCOMPARE(folders, 0);
}

void tst_FtpBrowseEditing::theLogOnFolderIsChosenOnASecret_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("stored");
    const QString secret = QStringLiteral("/Proofs-S3cr3t-h1");
    for (const bool isSecret : {true, false}) {
        const char* field = isSecret ? "secret" : "plain field";
        QTest::addRow("%s, OK at once", field) << QStringLiteral("FTP") << isSecret << QStringLiteral("ok")
                                               << QStringLiteral("/");
        QTest::addRow("%s, into a folder and back up", field)
            << QStringLiteral("FTP") << isSecret << QStringLiteral("into a and up") << QStringLiteral("/");
        QTest::addRow("%s, into a folder", field) << QStringLiteral("FTP") << isSecret << QStringLiteral("into a")
                                                  << QStringLiteral("/a");
    }
    QTest::newRow("secret, SFTP, OK at once") << QStringLiteral("SFTP") << true << QStringLiteral("ok")
                                              << QStringLiteral("/");
    QTest::newRow("secret, Cancel") << QStringLiteral("FTP") << true << QStringLiteral("cancel") << secret;
}

// A remote folder that is a secret opens on the log-on folder, with no folder chosen, and the folder
// the user chooses is stored: the log-on folder too, by OK at once or after going into a folder and
// back up, as on a plain field (which starts there from no value); Cancel keeps the secret. The
// secret is never shown.
void tst_FtpBrowseEditing::theLogOnFolderIsChosenOnASecret()
{
    QFETCH(QString, kind);
    QFETCH(bool, secret);
    QFETCH(QString, act);
    QFETCH(QString, stored);
    // A key trusted before this test's server key changed would refuse the connect.
    QFile::remove(GNSsh2Sftp::defaultKnownHostsFile());
    FolderEdit edit;
    edit.value = secret ? QStringLiteral("/Proofs-S3cr3t-h1") : QString();
    edit.editorType = secret ? QStringLiteral("password") : QStringLiteral("string");
    edit.dataMap = m_servers.settings(kind, QStringLiteral("u"), QString());
    QString shown;
    const QString result = edit.run([&](QWidget* browser) {
        QVERIFY(settled(browser));
        QVERIFY2(logText(browser).contains(QLatin1String("Logged onto")), qPrintable(logText(browser)));
        QCOMPARE(selectedFolder(browser), QString());
        if (act.startsWith(QLatin1String("into a")))
            QVERIFY(enter(browser, QStringLiteral("a")));
        if (act == QLatin1String("into a and up"))
            QVERIFY(enter(browser, QStringLiteral("..")));
        shown = logText(browser);
        for (const QLineEdit* field : browser->findChildren<QLineEdit*>())
            shown += QLatin1Char('\n') + field->text();
        button(browser, act == QLatin1String("cancel") ? QStringLiteral("Cancel") : QStringLiteral("OK"))->click();
    });
    QVERIFY2(edit.failures.isEmpty(), qPrintable(edit.failures));
    QCOMPARE(result, stored);
    QCOMPARE(edit.cancelled, act == QLatin1String("cancel"));
    QVERIFY2(!shown.contains(QLatin1String("S3cr3t")), qPrintable(shown));
}

// A secret's browser that shows no folder (no user to log on with) has none chosen: OK holds, its note
// saying why, and Return presses nothing, as the other choosers on a secret hold OK until something is
// chosen. Logged on by Connect, the log-on folder shows and OK stores it, with the user typed.
void tst_FtpBrowseEditing::aSecretsBrowserWithNoFolderShownHoldsOk()
{
    FolderEdit edit;
    edit.value = QStringLiteral("/Proofs-S3cr3t-h1");
    edit.editorType = QStringLiteral("password");
    edit.dataMap = m_servers.settings(QStringLiteral("FTP"), QString(), QString());
    QString reason;
    bool okWhileNothingShown = true;
    bool openAfterReturn = false;
    const QString result = edit.run([&](QWidget* browser) {
        QPushButton* ok = button(browser, QStringLiteral("OK"));
        okWhileNothingShown = ok->isEnabled();
        reason = ReasonNote::of(ok)->reason();
        auto* user = browser->findChild<QLineEdit*>(QStringLiteral("mFtpUsernameEdit"));
        user->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(user, QStringLiteral("u"));
        QTest::keyClick(user, Qt::Key_Return);
        openAfterReturn = browser->isVisible();
        button(browser, QStringLiteral("Connect"))->click();
        QVERIFY(settled(browser));
        QTRY_VERIFY(ok->isEnabled());
        ok->click();
    });
    QVERIFY2(edit.failures.isEmpty(), qPrintable(edit.failures));
    QVERIFY(!okWhileNothingShown);
    QCOMPARE(reason, QStringLiteral("No folder is chosen: connect to list the server's folders."));
    QVERIFY(openAfterReturn);
    QCOMPARE(result, QStringLiteral("/"));
    QVERIFY(!edit.cancelled);
    QCOMPARE(edit.dataMap.value(QStringLiteral("FTPLogin")), QStringLiteral("u"));
}

QTEST_MAIN(tst_FtpBrowseEditing)
#include "tst_FtpBrowseEditing.moc"
