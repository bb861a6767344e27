// The main window's work on packs, end to end against the maker's web site on 127.0.0.1: installing
// and updating downloaded packs (and refusing a download that is cut or not the listed pack),
// saving packs as files, and removing installed packs. Boxes and file dialogs are answered by the bench's driver.
#include "BoxAnswers.h"
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"
#include "MainWindowTestSupport.h"

#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Window/KitwranglerMain.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using GuiTest::ModalDialogDriver;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::AnswerBox;
using KitwranglerTests::AskedBox;
using KitwranglerTests::Part;
using KitwranglerTests::ReadAll;
using KitwranglerTests::ShownRows;
using KitwranglerTests::WindowTree;
using Korvane::KitwranglerMain;

namespace {

const char* const kInstallDialog = "Korvane::PackInstallDialog";
const char* const kDownloadDialog = "Korvane::Downloader";

PackBlueprint germanTransferPack(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version)
        .withFile(
            QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm"), "v" + QByteArray::number(version));
}

PackBlueprint frenchTransferPack(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_fr"), QStringLiteral("frFR"), version)
        .withFile(
            QStringLiteral("Korvane/TorvexClient/i18n/frFR/Strings/Client.qm"), "v" + QByteArray::number(version));
}

int installedVersion(const PackBlueprint& blueprint)
{
    const Korvane::PackInfo& installed = Korvane::FindInstalled(KitwranglerTests::InfoOf(blueprint));
    return installed.IsNull() ? 0 : installed.packVersion;
}

// Answers a file dialog as a user typing the path into its name field.
ModalDialogDriver::Action ChooseInFileDialog(const QString& path, QStringList* seen = nullptr)
{
    return [path, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (seen)
            *seen << dialog->windowTitle() << name->text() << dialog->nameFilters().join(QLatin1Char(';'));
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Answers the installation's error dialog with the button, keeping its message in error.
ModalDialogDriver::Action AnswerErrorDialog(const QString& button, QString* error)
{
    return [button, error](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>())
            *error = label->text();
        ModalDialogDriver::clickButtonText(button)(modal);
    };
}

// Clicks the button (whose work may download and install) and answers the boxes it asks with Ok,
// recording them, and then the dialog that follows with then (when given); gives the driver's failures
// (empty when each box came and no other dialog).
QString ClickAnsweringOk(QAbstractButton* button, int boxes, QList<AskedBox>& asked,
    const ModalDialogDriver::Action& then = ModalDialogDriver::Action())
{
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    driver.letRun(kDownloadDialog);
    for (int i = 0; i < boxes; ++i)
        driver.onNextModal(AnswerBox(QMessageBox::Ok, &asked));
    if (then)
        driver.onNextModal(then);
    button->click();
    return driver.failureText();
}

} // namespace

class tst_KitwranglerMainTransfers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installFromTheWebView();
    void updateFromTheInstalledView_data();
    void updateFromTheInstalledView();
    void refusedDownloadIsToldAndFetchedAgain_data();
    void refusedDownloadIsToldAndFetchedAgain();
    void failedDownloadIsReportedAndTheRestInstalls();
    void twoWebPacksOfOneNameInstallBoth();
    void saveOnePack();
    void saveSeveralPacksIntoAFolder();
    void localCopyThatFailsEndsTheSave();
    void localPackSavedOntoItsOwnFileStaysWhole();
    void removePacks();
    void removalThatCannotFinishIsToldAndUndone_data();
    void removalThatCannotFinishIsToldAndUndone();
    void packNamingTheInstallersOwnFilesIsRefused_data();
    void packNamingTheInstallersOwnFilesIsRefused();

private:
    std::unique_ptr<KitwranglerMain> makeWindow();

    KitwranglerTests::MainWindowBench m_bench;
    KitwranglerTests::PackWebSite& m_site = m_bench.site;
};

void tst_KitwranglerMainTransfers::initTestCase()
{
    QVERIFY2(m_bench.start(), qPrintable(m_site.errorString()));
}

void tst_KitwranglerMainTransfers::init()
{
    QVERIFY(m_bench.reset());
    QVERIFY(KitwranglerTests::InstallApplication(KitwranglerTests::TorvexClient09()));
}

void tst_KitwranglerMainTransfers::cleanup()
{
    m_bench.finish();
}

std::unique_ptr<KitwranglerMain> tst_KitwranglerMainTransfers::makeWindow()
{
    return std::make_unique<KitwranglerMain>(QString());
}

void tst_KitwranglerMainTransfers::installFromTheWebView()
{
    m_site.publishPacks({germanTransferPack(1)});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("deDE language v1")}));
    auto* install = Part<QPushButton>(*window, "installButton");
    QCOMPARE(install->text(), QStringLiteral("Install"));

    QList<AskedBox> asked;
    const QString failures = ClickAnsweringOk(install, 1, asked);
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().text.startsWith(
                 QStringLiteral("Do you want to install Korvane language pack 'deDE language'?")),
        qPrintable(asked.first().text));
    QCOMPARE(installedVersion(germanTransferPack(1)), 1);
    QCOMPARE(ReadAll(m_bench.sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")),
        QByteArray("v1"));
    // Downloaded into a folder of its own in the private work folder, under the pack's name.
    const QStringList downloads = KitwranglerTests::TreeOf(Korvane::WorkFolder()).filter(QStringLiteral("/deDE language.zelpack"));
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads.first().count(QLatin1Char('/')), 1);

    KitwranglerTests::ShowSource(*window, KitwranglerMain::InstalledSource);
    QCOMPARE(ShownRows(WindowTree(*window)).filter(QStringLiteral(" v")),
        QStringList{"Torvex Client/Deutsch/deDE language v1"});
}

void tst_KitwranglerMainTransfers::updateFromTheInstalledView_data()
{
    QTest::addColumn<bool>("endsEarly"); // the changed file's entry inflates short; its error is answered Abort
    QTest::addColumn<QByteArray>("client"); // Client.qm afterwards
    QTest::addColumn<int>("installed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled"); // the button afterwards: the pack stays selected
    QTest::newRow("update") << false << QByteArray("v2") << 2 << "Install" << false;
    QTest::newRow("changed entry ending early") << true << QByteArray("v1") << 1 << "Update" << true;
}

void tst_KitwranglerMainTransfers::updateFromTheInstalledView()
{
    QFETCH(bool, endsEarly);
    QFETCH(QByteArray, client);
    QFETCH(int, installed);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_bench.sandbox->common(), germanTransferPack(1)));
    const QString clientFile = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm");
    PackBlueprint update = germanTransferPack(2);
    if (endsEarly) {
        update.files.clear();
        update.withDamagedFile(clientFile, "v2 texts", KitwranglerFixtures::ZipEntryBlueprint::Damage::EndsEarly);
    }
    m_site.publishPacks({update});
    const auto window = makeWindow();
    QVERIFY(m_bench.waitForPackList());
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("deDE language v1")}));
    auto* install = Part<QPushButton>(*window, "installButton");
    QCOMPARE(install->text(), QStringLiteral("Update"));

    QList<AskedBox> asked;
    QString error;
    const QString failures = ClickAnsweringOk(install, 1, asked,
        endsEarly ? AnswerErrorDialog(QStringLiteral("Abort"), &error) : ModalDialogDriver::Action());
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().text.startsWith(QStringLiteral("An older version of Korvane language pack")));
    if (endsEarly)
        QVERIFY2(error.startsWith(QStringLiteral("The entry ") + clientFile + QStringLiteral(" of ")), qPrintable(error));
    QCOMPARE(ReadAll(m_bench.sandbox->common() + QLatin1Char('/') + clientFile), client);
    QCOMPARE(installedVersion(germanTransferPack(1)), installed);
    QCOMPARE(ShownRows(WindowTree(*window)).filter(QStringLiteral(" v")),
        QStringList{QStringLiteral("Torvex Client/Deutsch/deDE language v%1").arg(installed)});
    QCOMPARE(install->text(), button);
    QCOMPARE(install->isEnabled(), enabled);
}

void tst_KitwranglerMainTransfers::refusedDownloadIsToldAndFetchedAgain_data()
{
    QTest::addColumn<QString>("served"); // what the listed address gives at first
    QTest::addColumn<QString>("problem"); // a cut one's "%1" and "%2": the bytes sent and announced
    QTest::newRow("cut by a reset") << "cut"
                                    << "The download was cut off: %1 of the %2 bytes the server announced arrived";
    QTest::newRow("not a pack") << "junk"
                                << "The file is not a pack";
    QTest::newRow("another pack") << "french"
                                  << "The file holds another pack than the one listed";
    QTest::newRow("another version") << "german 3"
                                     << "The file holds version 3 of the pack, not the listed version 2";
}

// A download that is cut, or is not the listed pack, is told in a box and the log, installs nothing
// and is kept nowhere (neither its file nor in the download cache): Install again asks the server
// again, and installs what it serves by then.
void tst_KitwranglerMainTransfers::refusedDownloadIsToldAndFetchedAgain()
{
    QFETCH(QString, served);
    QFETCH(QString, problem);
    // A name of its own per row: the site counts requests by path for the whole test run.
    const QString file = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
        + QStringLiteral(".zelpack");
    const QString address = m_site.fileAddress(file);
    const QString path = QStringLiteral("/files/") + file;
    if (served == QLatin1String("junk"))
        QVERIFY(KitwranglerTests::WriteFile(m_site.path(file), "not a zip"));
    else if (served == QLatin1String("french"))
        m_site.servePack(file, frenchTransferPack(2));
    else
        m_site.servePack(file, germanTransferPack(served == QLatin1String("german 3") ? 3 : 2));
    if (served == QLatin1String("cut"))
        QVERIFY(KitwranglerTests::WriteFile(m_site.path(file + QStringLiteral(".cut")), ""));
    const qint64 size = QFileInfo(m_site.path(file)).size();
    if (served == QLatin1String("cut"))
        problem = problem.arg(size / 2).arg(size);
    m_site.listPacks({germanTransferPack(2).withField(QStringLiteral("Url"), address)});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("deDE language v2")}));
    auto* install = Part<QPushButton>(*window, "installButton");

    const QStringList workBefore = KitwranglerTests::TreeOf(Korvane::WorkFolder());
    KitwranglerTests::LogCapture capture;
    QList<AskedBox> boxes;
    QString failures = ClickAnsweringOk(install, 1, boxes);
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    const QString text = QStringLiteral("Error occured while downloading the file 'deDE language': ") + problem;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, text);
    QCOMPARE(capture.messagesAt(3), QStringList{text});
    QVERIFY(Korvane::InstalledPacks().isEmpty());
    QCOMPARE(m_site.http().requestCount(path), 1);
    QString cached;
    QVERIFY(!m_bench.cache->Lookup(address, cached));
    // Of the work folder's new entries, only the download's own folder is left (empty).
    QStringList workAdded = KitwranglerTests::TreeOf(Korvane::WorkFolder());
    for (const QString& entry : workBefore)
        workAdded.removeOne(entry);
    QCOMPARE(workAdded.size(), 1);
    QVERIFY2(workAdded.first().endsWith(QLatin1Char('/')), qPrintable(workAdded.first()));

    // The server now serves the listed pack whole.
    QFile::remove(m_site.path(file + QStringLiteral(".cut")));
    m_site.servePack(file, germanTransferPack(2));
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("deDE language v2")}));
    boxes.clear();
    failures = ClickAnsweringOk(install, 1, boxes);
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(m_site.http().requestCount(path), 2);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().text.startsWith(
                 QStringLiteral("Do you want to install Korvane language pack 'deDE language'?")),
        qPrintable(boxes.first().text));
    QCOMPARE(installedVersion(germanTransferPack(2)), 2);
    QCOMPARE(ReadAll(m_bench.sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")),
        QByteArray("v2"));
}

void tst_KitwranglerMainTransfers::failedDownloadIsReportedAndTheRestInstalls()
{
    m_site.servePack(QStringLiteral("fr.zelpack"), frenchTransferPack(1));
    m_site.listPacks({germanTransferPack(1).withField(QStringLiteral("Url"), m_site.url(QStringLiteral("/status/404"))),
        frenchTransferPack(1).withField(QStringLiteral("Url"), m_site.fileAddress(QStringLiteral("fr.zelpack")))});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QVERIFY(KitwranglerTests::SelectPacks(
        WindowTree(*window), {QStringLiteral("deDE language v1"), QStringLiteral("frFR language v1")}));

    KitwranglerTests::LogCapture capture;
    QList<AskedBox> boxes;
    const QString failures = ClickAnsweringOk(Part<QPushButton>(*window, "installButton"), 2, boxes);
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    const QString failure
        = QStringLiteral("Error occured while downloading the file 'deDE language': HTTP 404 Not Found");
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.first().text, failure);
    QVERIFY(boxes.last().text.startsWith(QStringLiteral("Do you want to install Korvane language pack 'frFR")));
    QCOMPARE(capture.messagesAt(3), QStringList{failure});
    QCOMPARE(installedVersion(frenchTransferPack(1)), 1);
    QCOMPARE(installedVersion(germanTransferPack(1)), 0);
}

void tst_KitwranglerMainTransfers::twoWebPacksOfOneNameInstallBoth()
{
    // Both download under the name "Language.zelpack".
    m_site.publishPacks({germanTransferPack(1).withField(QStringLiteral("Name"), QStringLiteral("Language")),
        frenchTransferPack(1).withField(QStringLiteral("Name"), QStringLiteral("Language"))});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    Korvane::PackTree& tree = WindowTree(*window);
    tree.TreeWidget()->clearSelection();
    for (QTreeWidgetItem* row : KitwranglerTests::PackRows(tree)) {
        if (tree.PackOf(row)->name == QLatin1String("Language"))
            row->setSelected(true);
    }
    QCOMPARE(tree.TreeWidget()->selectedItems().size(), 2);

    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    driver.letRun(kDownloadDialog);
    QList<AskedBox> asked;
    driver.onNextModal(AnswerBox(QMessageBox::Ok, &asked)); // close the Korvane applications
    driver.onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); }); // the selection
    Part<QPushButton>(*window, "installButton")->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(installedVersion(germanTransferPack(1)), 1);
    QCOMPARE(installedVersion(frenchTransferPack(1)), 1);
    const QString strings = m_bench.sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/%1/Strings/Client.qm");
    QCOMPARE(ReadAll(strings.arg(QStringLiteral("deDE"))), QByteArray("v1"));
    QCOMPARE(ReadAll(strings.arg(QStringLiteral("frFR"))), QByteArray("v1"));
}

void tst_KitwranglerMainTransfers::saveOnePack()
{
    m_site.publishPacks({germanTransferPack(2)});
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("deDE language v2")}));
    const QString target = m_bench.sandbox->path(QStringLiteral("saved.zelpack"));

    ModalDialogDriver driver;
    driver.letRun(kDownloadDialog);
    QStringList seen;
    driver.onNextModal(ChooseInFileDialog(target, &seen));
    Part<QAction>(*window, "downloadAction")->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen, (QStringList{"Save file as", "deDE language.zelpack", "*.zelpack"}));
    QCOMPARE(ReadAll(target), ReadAll(m_site.path(QStringLiteral("lang_de_v2.zelpack"))));
}

void tst_KitwranglerMainTransfers::saveSeveralPacksIntoAFolder()
{
    // One listed name tries to leave the folder, one address fails, and one target exists already.
    const PackBlueprint escaping = KitwranglerTests::Configurator("escape", "../../escape", 1);
    m_site.publishPacks({germanTransferPack(2), escaping, frenchTransferPack(1)});
    m_site.listPacks({germanTransferPack(2).withField(QStringLiteral("Url"), m_site.fileAddress("lang_de_v2.zelpack")),
        PackBlueprint(escaping).withField(QStringLiteral("Url"), m_site.fileAddress("escape_v1.zelpack")),
        frenchTransferPack(1).withField(QStringLiteral("Url"), m_site.url(QStringLiteral("/status/500")))});
    const QString folder = m_bench.sandbox->path(QStringLiteral("saved/packs"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(KitwranglerTests::WriteFile(folder + QStringLiteral("/deDE language.zelpack"), "an older file"));
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window),
        {QStringLiteral("frFR language v1"), QStringLiteral("deDE language v2"), QStringLiteral("../../escape v1")}));

    KitwranglerTests::LogCapture capture;
    ModalDialogDriver driver;
    driver.letRun(kDownloadDialog);
    QStringList seen;
    QList<AskedBox> boxes;
    driver.onNextModal(ChooseInFileDialog(folder, &seen));
    driver.onNextModal(AnswerBox(QMessageBox::Ok, &boxes));
    Part<QAction>(*window, "downloadAction")->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(seen.value(0), QStringLiteral("Choose the folder"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().text.startsWith(QStringLiteral("Error occured while downloading the file 'frFR language'")));
    QCOMPARE(capture.messagesAt(3).size(), 1);
    QCOMPARE(KitwranglerTests::TreeOf(m_bench.sandbox->path(QStringLiteral("saved"))),
        (QStringList{"packs/", "packs/___.._escape.zelpack", "packs/deDE language.zelpack"}));
    QCOMPARE(ReadAll(folder + QStringLiteral("/deDE language.zelpack")),
        ReadAll(m_site.path(QStringLiteral("lang_de_v2.zelpack"))));
}

void tst_KitwranglerMainTransfers::localCopyThatFailsEndsTheSave()
{
    const QString packs = m_bench.sandbox->path(QStringLiteral("packs"));
    QVERIFY(QDir().mkpath(packs));
    const QString germanFile = m_bench.sandbox->pack(QStringLiteral("packs/de.zelpack"), germanTransferPack(1));
    m_bench.sandbox->pack(QStringLiteral("packs/fr.zelpack"), frenchTransferPack(1));
    Korvane::SetPacksFolder(packs);
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::LocalSource);
    QVERIFY(KitwranglerTests::SelectPacks(
        WindowTree(*window), {QStringLiteral("deDE language v1"), QStringLiteral("frFR language v1")}));
    QVERIFY(QFile::remove(germanFile)); // gone since it was listed

    const QString folder = m_bench.sandbox->path(QStringLiteral("saved"));
    QVERIFY(QDir().mkpath(folder));
    KitwranglerTests::LogCapture capture;
    ModalDialogDriver driver;
    QList<AskedBox> boxes;
    driver.onNextModal(ChooseInFileDialog(folder));
    driver.onNextModal(AnswerBox(QMessageBox::Ok, &boxes));
    Part<QAction>(*window, "downloadAction")->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    // Why, in the system's words for a file that is gone.
    const QString failure = QStringLiteral("Error occured while downloading the pack 'deDE language': %1 cannot be read: ")
                                .arg(germanFile);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().text.startsWith(failure), qPrintable(boxes.first().text));
    QCOMPARE(capture.messagesAt(3), QStringList{boxes.first().text});
    // The loop ended: the French pack was not saved either, and nothing partial is there.
    QCOMPARE(KitwranglerTests::TreeOf(folder), QStringList());
}

void tst_KitwranglerMainTransfers::localPackSavedOntoItsOwnFileStaysWhole()
{
    const QString packs = m_bench.sandbox->path(QStringLiteral("packs"));
    QVERIFY(QDir().mkpath(packs));
    const QString file = m_bench.sandbox->pack(QStringLiteral("packs/de.zelpack"), germanTransferPack(1));
    const QByteArray bytes = ReadAll(file);
    Korvane::SetPacksFolder(packs);
    const auto window = makeWindow();
    KitwranglerTests::ShowSource(*window, KitwranglerMain::LocalSource);
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("deDE language v1")}));

    ModalDialogDriver driver;
    driver.onNextModal(ChooseInFileDialog(file));
    driver.onNextModal(ModalDialogDriver::clickButton(QMessageBox::Yes)); // replace the existing file
    Part<QAction>(*window, "downloadAction")->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(ReadAll(file), bytes);
}

void tst_KitwranglerMainTransfers::removePacks()
{
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_bench.sandbox->common(), germanTransferPack(1)));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_bench.sandbox->common(), frenchTransferPack(1)));
    const auto window = makeWindow();
    QVERIFY(KitwranglerTests::SelectPacks(
        WindowTree(*window), {QStringLiteral("deDE language v1"), QStringLiteral("frFR language v1")}));
    auto* uninstall = Part<QPushButton>(*window, "uninstallButton");
    QVERIFY(uninstall->isEnabled());

    QList<AskedBox> asked;
    const QString failures = ClickAnsweringOk(uninstall, 1, asked);
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().text.startsWith(
                 QStringLiteral("Do you want to permanently remove Korvane packs 'deDE language', 'frFR language'?")),
        qPrintable(asked.first().text));
    QVERIFY(Korvane::InstalledPacks().isEmpty());
    QVERIFY(ShownRows(WindowTree(*window)).isEmpty());
    QVERIFY(!uninstall->isEnabled());
}

void tst_KitwranglerMainTransfers::removalThatCannotFinishIsToldAndUndone_data()
{
    QTest::addColumn<QString>("readOnly"); // the folder made read-only; empty: no room for the journal
    QTest::addColumn<QString>("why");      // %1: the common folder; * where the system's words stand
    QTest::newRow("no room for its journal") << QString() << ".journal: File too large.";
    // What was tried, what the system answered (the permissions or a read-only mount say no), and why.
    QTest::newRow("a read-only folder of the pack")
        << "Korvane/TorvexClient/i18n/deDE/Strings"
        << "Can't delete %1/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm: moving it aside to "
           ".Client.qm.replaced-0 failed: *, as the folder %1/Korvane/TorvexClient/i18n/deDE/Strings cannot be "
           "written.";
    QTest::newRow("a read-only store") << "Korvane/Packs/Installed" << "the folder %1/Korvane/Packs/Installed cannot be written.";
}

// Remove, when a pack cannot be removed whole, tells why in a box and in the log, and removes nothing:
// neither that pack nor the packs after it.
void tst_KitwranglerMainTransfers::removalThatCannotFinishIsToldAndUndone()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, why);
    const QString common = m_bench.sandbox->common();
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, germanTransferPack(1)));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, frenchTransferPack(1)));
    const QStringList before = KitwranglerTests::TreeOf(common);
    const auto window = makeWindow();
    QVERIFY(KitwranglerTests::SelectPacks(
        WindowTree(*window), {QStringLiteral("deDE language v1"), QStringLiteral("frFR language v1")}));
    auto* uninstall = Part<QPushButton>(*window, "uninstallButton");

    QList<AskedBox> asked;
    KitwranglerTests::LogCapture log;
    {
        std::unique_ptr<KitwranglerTests::ReadOnlyFolder> mounted;
        std::unique_ptr<FoundationTest::FileSizeLimit> limit;
        if (readOnly.isEmpty()) {
            // Room for the journal's first record only.
            limit = std::make_unique<FoundationTest::FileSizeLimit>(200);
            if (!limit->active())
                QSKIP("This system cannot limit the size of a file.");
        } else {
            mounted = std::make_unique<KitwranglerTests::ReadOnlyFolder>(common + QLatin1Char('/') + readOnly);
            if (!mounted->active())
                QSKIP("This user writes into read-only folders, and no folder can be mounted read-only here.");
        }
        const QString failures = ClickAnsweringOk(uninstall, 2, asked);
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }
    QCOMPARE(asked.size(), 2);
    const QString told = asked.last().text;
    QVERIFY2(told.startsWith(QStringLiteral("Can't remove the pack 'deDE language'. ")), qPrintable(told));
    // No room for the journal names it, whose name is random, by its end alone: no folder in it.
    const QStringList pieces = (why.contains(QLatin1String("%1")) ? why.arg(common) : why).split(QLatin1Char('*'));
    QStringList escaped;
    for (const QString& piece : pieces)
        escaped.append(QRegularExpression::escape(piece));
    QVERIFY2(told.contains(QRegularExpression(escaped.join(QStringLiteral("[^,]+")))), qPrintable(told));
    QVERIFY2(told.endsWith(QStringLiteral(" The pack stays installed as it was.")), qPrintable(told));
    QCOMPARE(log.messagesAt(3), QStringList{told});
    QCOMPARE(KitwranglerTests::TreeOf(common), before);
    QCOMPARE(Korvane::InstalledPacks().size(), 2);
    QCOMPARE(ShownRows(WindowTree(*window)).filter(QStringLiteral(" v1")).size(), 2);
}

void tst_KitwranglerMainTransfers::packNamingTheInstallersOwnFilesIsRefused_data()
{
    QTest::addColumn<int>("installed"); // the version installed before; the pack is the next
    QTest::newRow("installed from the web view") << 0;
    QTest::newRow("updated from the installed view") << 1;
}

// A pack carrying a file named as the installer names the files it keeps aside is refused before
// anything is written: the error dialog names the entry, and whatever it is answered, the disk and the
// store stay as they were.
void tst_KitwranglerMainTransfers::packNamingTheInstallersOwnFilesIsRefused()
{
    QFETCH(int, installed);
    const QString common = m_bench.sandbox->common();
    if (installed > 0)
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, germanTransferPack(installed)));
    const QString kept = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/.Client.qm.replaced-0");
    m_site.publishPacks({germanTransferPack(installed + 1).withFile(kept, "not a kept file")});
    const auto window = makeWindow();
    if (installed > 0)
        QVERIFY(m_bench.waitForPackList());
    else
        KitwranglerTests::ShowSource(*window, KitwranglerMain::WebSource);
    QVERIFY(KitwranglerTests::SelectPacks(WindowTree(*window), {QStringLiteral("deDE language v1")}));
    const QStringList before = KitwranglerTests::TreeOf(common);

    KitwranglerTests::LogCapture capture;
    QList<AskedBox> asked;
    QString error;
    const QString failures = ClickAnsweringOk(
        Part<QPushButton>(*window, "installButton"), 1, asked, AnswerErrorDialog(QStringLiteral("Skip"), &error));
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
    QCOMPARE(asked.size(), 1);
    const QString refusal = "Refused the entry " + kept
        + ": .Client.qm.replaced-0 is a name the installer gives its own files (journals, locks, kept and temporary "
          "files).";
    QCOMPARE(error, refusal);
    QCOMPARE(capture.messagesAt(3), QStringList{refusal});
    QCOMPARE(KitwranglerTests::TreeOf(common), before);
    QCOMPARE(installedVersion(germanTransferPack(1)), installed);
}

QTEST_MAIN(tst_KitwranglerMainTransfers)
#include "tst_KitwranglerMainTransfers.moc"
