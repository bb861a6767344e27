// Editing a remote-folder property ("choosedir") through the editor dispatch with the browser this
// library registers: what the dialog receives and gives back, and a user choosing a folder on the
// loopback FTP and SFTP servers and finding it again, with the SFTP server's key trusted on first
// use and refused once it changes.
#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "NetworkViewLayer/tests/BrowseTesting.h"

#include "NetworkLib/Kit/GNSsh2Sftp.h"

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
    bool cancelled = false;
    // What the modal driver saw go wrong in the last run.
    QString failures;

    QString run(const std::function<void(QWidget*)>& user)
    {
        GuiTest::ModalDialogDriver driver(kEditingDriverTimeoutMs);
        driver.onNextModal(user);
        const QString result = GuiLib::TorvexEditorManager::editProperty(
            {QStringLiteral("choosedir"), value, QStringLiteral("Title"), QStringLiteral("Description"), &dataMap,
             QStringLiteral("string"), QStringLiteral("choosedir"), QStringLiteral("Ctx"), QStringLiteral("Tag"),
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

QTEST_MAIN(tst_FtpBrowseEditing)
#include "tst_FtpBrowseEditing.moc"
