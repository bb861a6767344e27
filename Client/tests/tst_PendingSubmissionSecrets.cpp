// A submission that waits for its server keeps every secret of its form in the system's credential
// store (a real Secret Service in the test's keyring session), never in the settings file, whichever
// editor holds it: a password, masked text, a folder chosen on a secret, a password list, mail
// accounts, data sources, the FTP or SFTP password the remote-folder browser hands back, a field set
// holding a password, and the defaults the server gave the secret fields. The form is filled as a
// user fills it, each value in its own editor; after the client's end and a new start the server
// receives exactly what was typed.
#include "ClientCoreFixture.h"
#include "ConnectionsBench.h"

#include "Client/Connections/PendingSecretKeychain.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "GuiLib/PropertiesExplorer/Registry/PropertyEditorDialogs.h"
#include "GuiLib/PropertiesExplorer/tests/DatabaseTesting.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "NetworkViewLayer/Sources/NetworkViewDialogs.h"
#include "NetworkViewLayer/tests/BrowseTesting.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using ClientLib09::ServerProxy;
using GuiTest::ModalDialogDriver;
using TorvexTestServer::FaultKind;
using TorvexTestServer::MetadataFieldFixture;
using TorvexTestServer::TestServer;
using TorvexTestServer::UploadRecord;

namespace {

constexpr int kWaitMs = 60000;
constexpr int kNeverAnswered = 1000000;
const QString kServerUser = QStringLiteral("operator");
const QString kServerPassword = QStringLiteral("secret");
const QString kPointId = QStringLiteral("SP-Secrets");

// What the server gives and what the user types: every one a secret the settings file never holds.
const QString kTokenDefault = QStringLiteral("Tok-Secret-77");
const QString kTokenTyped = QStringLiteral("Tok-Typed-1");
const QString kMaskedTyped = QStringLiteral("Pin-Typed-2");
const QString kFtpDefault = QStringLiteral("Ftp-Secret-9");
const QString kFolderDefault = QStringLiteral("/Archive/2025");
const QString kPdfGiven = QStringLiteral("Pdf-Secret-1");
const QString kPdfTyped = QStringLiteral("Pdf-Typed-3");
const QString kMailGiven = QStringLiteral("Mail-Secret-3");
const QString kMailTyped = QStringLiteral("Mail-Typed-5");
const QString kDataSourceTyped = QStringLiteral("Db-Typed-6");
const QString kInnerGiven = QStringLiteral("Inner-Secret-8");

QString valueDescription(const QString& type, const QString& content)
{
    return QStringLiteral("<ValueDescription Type=\"%1\">%2</ValueDescription>").arg(type, content);
}

MetadataFieldFixture field(const QString& name, const QString& label, const QString& editors, const QString& type,
                           const QString& value, const QString& defaultValue = QString())
{
    MetadataFieldFixture made;
    made.name = name;
    made.label = label;
    made.editors = editors;
    made.type = type;
    made.value = value;
    made.defaultValue = defaultValue;
    return made;
}

// A field for every editor whose value carries a secret, beside the FTP server's settings of the
// remote folder (whose password the server gives wrong), with the mail accounts and the password
// remembered from one submission to the next, as the server may ask.
QString secretFields(const QString& serverType, int ftpPort)
{
    const QString accounts = valueDescription(QStringLiteral("accountsdef"),
        QStringLiteral("<Value>prepress@example.com;%1</Value>").arg(kMailGiven));
    const QList<MetadataFieldFixture> fields = {
        field(QStringLiteral("Customer"), QStringLiteral("Customer"), QStringLiteral("inline"), QStringLiteral("string"), QString()),
        field(QStringLiteral("Token"), QStringLiteral("Token"), QStringLiteral("inline"), QStringLiteral("password"),
              kTokenDefault, kTokenDefault),
        field(QStringLiteral("Pin"), QStringLiteral("Masked note"), QStringLiteral("inline;hidden"), QStringLiteral("string"), QString()),
        field(QStringLiteral("FTPServerType"), QStringLiteral("Server type"), QStringLiteral("inline"), QStringLiteral("string"), serverType),
        field(QStringLiteral("FTPServer"), QStringLiteral("FTP server"), QStringLiteral("inline"), QStringLiteral("string"),
              QStringLiteral("127.0.0.1")),
        field(QStringLiteral("FTPPort"), QStringLiteral("FTP port"), QStringLiteral("inline"), QStringLiteral("number"),
              QString::number(ftpPort)),
        field(QStringLiteral("FTPLogin"), QStringLiteral("FTP user"), QStringLiteral("inline"), QStringLiteral("string"), QStringLiteral("u")),
        field(QStringLiteral("FTPPassword"), QStringLiteral("FTP password"), QStringLiteral("inline"), QStringLiteral("password"),
              kFtpDefault, kFtpDefault),
        field(QStringLiteral("FTPDirectory"), QStringLiteral("Remote folder"), QStringLiteral("choosedir"), QStringLiteral("string"),
              QStringLiteral("/")),
        field(QStringLiteral("Vault"), QStringLiteral("Secret folder"), QStringLiteral("choosefolder"), QStringLiteral("password"),
              kFolderDefault, kFolderDefault),
        field(QStringLiteral("Pdf"), QStringLiteral("PDF passwords"), QStringLiteral("passwdef"), QStringLiteral("string"),
              valueDescription(QStringLiteral("passwdef"), QStringLiteral("<Value>%1</Value>").arg(kPdfGiven))),
        field(QStringLiteral("Mail"), QStringLiteral("Mail accounts"), QStringLiteral("accountsdef"), QStringLiteral("string"),
              accounts, accounts),
        field(QStringLiteral("Sources"), QStringLiteral("Data sources"), QStringLiteral("dbconnections"), QStringLiteral("string"),
              valueDescription(QStringLiteral("dbconnections"),
                  QStringLiteral("<DataSource1 Name=\"Orders\" DSN=\"orders\" Username=\"dbuser\" Password=\"\"/>"))),
        field(QStringLiteral("Next"), QStringLiteral("Fields of the next step"), QStringLiteral("metadatafields"), QStringLiteral("string"),
              valueDescription(QStringLiteral("metadatafields"),
                  QStringLiteral("<Code LocalizedTagName=\"Code\" Type=\"password\" Editor=\"inline\" Default=\"%1\">%1</Code>")
                      .arg(kInnerGiven))),
    };
    MetadataFields set(TorvexTestServer::metadataFieldSetXml(fields));
    for (const char* remembered : {"Mail", "Token"})
        set.getField(QLatin1String(remembered)).setProperty(QStringLiteral("RememberLastValue"), QStringLiteral("Yes"));
    return set.toXmlString();
}


// The secrets of the filled form that are not typed as they stand: the data source's password in
// its stored form, and the check beside it.
QStringList storedFormsOf(const QString& metadataXml)
{
    const DataSourceFields sources(MetadataFields(metadataXml).getField(QStringLiteral("Sources")).getValue());
    QStringList stored;
    for (const QVCore::FlowObjectField& source : sources.getFields()) {
        stored << source.getProperty(QStringLiteral("Password")) << source.getProperty(QStringLiteral("PasswordCheck"));
    }
    stored.removeAll(QString());
    return stored;
}

QList<UploadRecord> completeUploads(TestServer& server)
{
    QList<UploadRecord> complete;
    for (const UploadRecord& upload : server.journal().uploads()) {
        if (upload.streamComplete)
            complete.append(upload);
    }
    return complete;
}

QPushButton* buttonOf(const QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Types into the widget that has the focus, key by key.
void typeKeys(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

} // namespace

class tst_PendingSubmissionSecrets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySecretOfAPendingSubmissionWaitsInTheCredentialStore();
};

void tst_PendingSubmissionSecrets::initTestCase()
{
    GuiTest::useFixedFont();
    useFastTimings();
    GuiLib::registerPropertyEditorDialogs();
    NetworkViewLayer::registerEditorDialogs();
}

void tst_PendingSubmissionSecrets::everySecretOfAPendingSubmissionWaitsInTheCredentialStore()
{
    // The browser hands an FTP and an SFTP server's password back into the same field; one root
    // object per process routes the engine's results (the first), so one kind is filled here.
    const QString kind = QStringLiteral("FTP");
    ClientCoreTest::Fixture fixture;
    ClientCoreTest::clearSettings();
    BrowseTesting::Servers remote;
    QVERIFY(remote.build());
    QVERIFY(remote.startFtp());
    const int remotePort = remote.settings(kind, QStringLiteral("u"), QString()).value(QStringLiteral("FTPPort")).toInt();

    TorvexTestServer::SubmitPointFixture point;
    point.flowId = QStringLiteral("1");
    point.flowName = QStringLiteral("Secrets");
    point.pointId = kPointId;
    point.pointName = QStringLiteral("Secrets in");
    point.metadataXml = secretFields(kind, remotePort);
    TestServer server(TorvexTestServer::FixtureBuilder().user(kServerUser, kServerPassword).submitPoint(point).build());
    QVERIFY(server.start());
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kServerUser, kServerPassword));
    QTemporaryDir local;
    const QString path = local.filePath(QStringLiteral("brochure.pdf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF brochure") > 0);
    }
    const QString chosenFolder = local.filePath(QStringLiteral("Vault-Chosen-7"));
    QVERIFY(QDir().mkpath(chosenFolder));

    // The client starts and learns the submit point; then its server goes away.
    Client09::ClientCore* core = fixture.startOverRealEngine();
    const ConnectionInfo connection = ClientCoreTest::listedConnection(*core);
    QVERIFY(connection.isValid());
    Client09::SubmittingDialog* dialog = core->submittingDialog();
    const auto pointIndex = [&] {
        const QList<ClientLib09::SubmitPointRecord>& points = dialog->submitPoints();
        for (int index = 0; index < points.size(); ++index) {
            if (ulong(points.at(index).serverId) == connection.id() && points.at(index).pointId == kPointId)
                return index;
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pointIndex() >= 0, kWaitMs);
    for (const char* operation : {"CheckConnect", "GetStatus", "SubmitFile08"})
        server.faults().failNext(QString::fromLatin1(operation), kNeverAnswered, FaultKind::Drop);
    QTRY_VERIFY_WITH_TIMEOUT(!ServerProxy::instance()->isConnected(connection.id()), kWaitMs);

    // The form filled as a user fills it, each value in its editor.
    QString typed;
    GuiTest::ScriptedFileChooser chooser;
    ModalDialogDriver driver(kWaitMs);
    driver.onNextModalOf("Client09::SubmittingDialog", [&](QWidget*) {
        dialog->submitPointChanged(pointIndex());
        auto* explorer = dialog->findChild<TorvexSupportUI::GTSUMetadataExplorer*>(QStringLiteral("SubmitMetadataView"));
        QVERIFY(MetadataFormTesting::type(explorer, QStringLiteral("Customer"), QStringLiteral("ACME")));
        QVERIFY(MetadataFormTesting::type(explorer, QStringLiteral("Token"), kTokenTyped));
        QVERIFY(MetadataFormTesting::type(explorer, QStringLiteral("Masked note"), kMaskedTyped));
        const auto open = [explorer](const QString& label, const QString& key) {
            QVERIFY2(MetadataFormTesting::openEditor(MetadataFormTesting::rowOf(explorer, label).editor, key), qPrintable(label));
        };

        // The remote folder's server refuses the password the form gave; the right one typed into
        // the browser goes back into the form's password field with the folder.
        driver.onNextModalOf("GnvFtpBrowseDlg", [&](QWidget* browser) {
            const auto settled = [browser] {
                return QTest::qWaitFor([browser] { return buttonOf(browser, QStringLiteral("Connect"))->isEnabled(); }, kWaitMs);
            };
            QVERIFY(settled());
            browser->findChild<QLineEdit*>(QStringLiteral("mFtpPasswordEdit"))->setText(BrowseTesting::kPassword);
            buttonOf(browser, QStringLiteral("Connect"))->click();
            QVERIFY(settled());
            const QList<QListWidgetItem*> folders = BrowseTesting::folderList(browser)->findItems(QStringLiteral("a"), Qt::MatchExactly);
            QCOMPARE(folders.size(), 1);
            BrowseTesting::folderList(browser)->setCurrentItem(folders.first());
            QTRY_VERIFY(buttonOf(browser, QStringLiteral("OK"))->isEnabled());
            buttonOf(browser, QStringLiteral("OK"))->click();
        });
        open(QStringLiteral("Remote folder"), QStringLiteral("choosedir"));

        chooser.answer(chosenFolder);
        open(QStringLiteral("Secret folder"), QStringLiteral("choosefolder"));

        driver.onNextModalOf("GuiLib::PasswordListDialog", [&](QWidget* passwords) {
            QTest::mouseClick(passwords->findChild<QPushButton*>(QStringLiteral("addButton")), Qt::LeftButton);
            const QList<QLineEdit*> fields = passwords->findChildren<QLineEdit*>(QStringLiteral("passwordEdit"));
            QCOMPARE(fields.size(), 2);
            fields.last()->setFocus(Qt::MouseFocusReason);
            typeKeys(kPdfTyped);
            buttonOf(passwords, QStringLiteral("OK"))->click();
        });
        open(QStringLiteral("PDF passwords"), QStringLiteral("passwdef"));

        driver.onNextModalOf("GuiLib::EmailAccountsDialog", [&](QWidget* accounts) {
            // Add gives the new row's user name the focus; Tab goes on to its password.
            const auto focusedCell = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
            QTest::mouseClick(buttonOf(accounts, QStringLiteral("Add")), Qt::LeftButton);
            QTRY_VERIFY(focusedCell() && focusedCell()->inherits("GuiLib::AccountsLineEdit") && focusedCell()->text().isEmpty());
            typeKeys(QStringLiteral("ops@example.com"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(focusedCell() && focusedCell()->echoMode() == QLineEdit::Password && focusedCell()->text().isEmpty());
            typeKeys(kMailTyped);
            buttonOf(accounts, QStringLiteral("OK"))->click();
        });
        open(QStringLiteral("Mail accounts"), QStringLiteral("accountsdef"));

        driver.onNextModalOf("GuiLib::DataSourceDialog", [&](QWidget* sources) {
            QLineEdit* password = DatabaseTesting::formLineEdit(sources, QStringLiteral("Password"));
            QVERIFY(password);
            password->setFocus(Qt::MouseFocusReason);
            typeKeys(kDataSourceTyped);
            sources->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        open(QStringLiteral("Data sources"), QStringLiteral("dbconnections"));

        typed = explorer->values();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OkButton"));
        QVERIFY(ok->isEnabled());
        ok->click();
    });
    QCOMPARE(dialog->executeDialog({path}), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);

    // Each editor left its secret in the submission.
    const QMap<QString, QString> sent = TorvexTestServer::metadataValuesAndDefaults(typed);
    QCOMPARE(sent.value(QStringLiteral("Token")), kTokenTyped);
    QCOMPARE(sent.value(QStringLiteral("Pin")), kMaskedTyped);
    QCOMPARE(sent.value(QStringLiteral("FTPPassword")), BrowseTesting::kPassword);
    QCOMPARE(sent.value(QStringLiteral("FTPDirectory")), QStringLiteral("/a"));
    QCOMPARE(sent.value(QStringLiteral("Vault")), chosenFolder);
    QVERIFY(sent.value(QStringLiteral("Pdf")).contains(kPdfTyped));
    QVERIFY(sent.value(QStringLiteral("Mail")).contains(QStringLiteral("ops@example.com;") + kMailTyped));
    const QStringList storedForms = storedFormsOf(typed);
    QCOMPARE(storedForms.size(), 2);
    const QStringList secrets = QStringList{kTokenDefault, kTokenTyped, kMaskedTyped, kFtpDefault, BrowseTesting::kPassword,
                                            kFolderDefault, chosenFolder, kPdfGiven, kPdfTyped, kMailGiven, kMailTyped,
                                            kInnerGiven} + storedForms;
    const auto secretsIn = [&secrets](const QByteArray& text) {
        QStringList found;
        for (const QString& secret : secrets) {
            if (text.contains(secret.toUtf8()) || text.contains(secret.toHtmlEscaped().toUtf8()))
                found << secret;
        }
        return found;
    };

    // Pending, while the client runs and once it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!storedSubmissionPaths().isEmpty(), kWaitMs);
    QVERIFY(ConnectionsTest::settingsFileBytes().contains("prepress@example.com"));
    QCOMPARE(secretsIn(ConnectionsTest::settingsFileBytes()), QStringList());
    fixture.stop();
    QCOMPARE(storedSubmissionPaths(), QStringList{path});
    QCOMPARE(secretsIn(ConnectionsTest::settingsFileBytes()), QStringList());
    const QStringList keys = Client09::PendingSecretKeychain::storedKeys();
    QCOMPARE(keys.size(), 1);
    const QString entry = Client09::PendingSecretKeychain::entryName(keys.first());
    for (const QString& kept : {kMailTyped, BrowseTesting::kPassword, kTokenDefault})
        QVERIFY2(ConnectionsTest::credentialStoreEntry(entry).contains(kept), qPrintable(kept));

    // The next start, with the server back, sends exactly what was typed.
    server.faults().clear();
    QVERIFY(ClientCoreTest::listedConnection(*fixture.startOverRealEngine()).isValid());
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(server).size(), 1, kWaitMs);
    QCOMPARE(TorvexTestServer::metadataValuesAndDefaults(completeUploads(server).first().fields.value(QStringLiteral("metadataXmlStr"))), sent);
    QTRY_VERIFY_WITH_TIMEOUT(storedSubmissionPaths().isEmpty(), kWaitMs);
    QCOMPARE(secretsIn(ConnectionsTest::settingsFileBytes()), QStringList());
    fixture.stop();
    QCOMPARE(Client09::PendingSecretKeychain::storedKeys(), QStringList());
    QCOMPARE(ConnectionsTest::credentialStoreEntry(entry), QString());
}

QTEST_MAIN(tst_PendingSubmissionSecrets)
#include "tst_PendingSubmissionSecrets.moc"
