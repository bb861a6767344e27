// Installing, updating and removing packs: the questions, the selection, the leftovers of an update
// and the deletions by file list, with every box answered by the modal-dialog driver.
#include "BoxAnswers.h"
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Install/PackDecisions.h"
#include "Kitwrangler/Install/PackInstallSelectionDialog.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/PackTree.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using GuiTest::ModalDialogDriver;
using KitwranglerFixtures::PackBlueprint;
using Damage = KitwranglerFixtures::ZipEntryBlueprint::Damage;
using KitwranglerTests::AnswerBox;
using KitwranglerTests::AskedBox;
using KitwranglerTests::ReadAll;
using KitwranglerTests::TreeOf;

namespace {

const char* const kInstallDialog = "Korvane::PackInstallDialog";
const QString kClose = QStringLiteral("\n\nPlease close all Korvane applications before proceeding.");

PackBlueprint germanDecisionPack(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version)
        .withFile(
            QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm"), "v" + QByteArray::number(version));
}

PackBlueprint configurator(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("layout"), QString(), version)
        .withField(QStringLiteral("UniqueID"), QStringLiteral("layout-tools"))
        .withField(QStringLiteral("Name"), QStringLiteral("Layout tools"))
        .withField(QStringLiteral("Type"), QStringLiteral("Configurator"))
        .withFile(QStringLiteral("Korvane/Configurators/layout.xml"), "layout");
}

int installedVersion(const PackBlueprint& blueprint)
{
    const Korvane::PackInfo& installed = Korvane::FindInstalled(KitwranglerTests::InfoOf(blueprint));
    return installed.IsNull() ? 0 : installed.packVersion;
}

QStringList infoLines(const KitwranglerTests::LogCapture& capture)
{
    QStringList lines;
    for (const auto& line : capture.lines) {
        if (line.level == 1)
            lines.append(line.message);
    }
    return lines;
}

} // namespace

class tst_PackDecisions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void questionPerVersion_data();
    void questionPerVersion();
    void questionInEachLanguage_data();
    void questionInEachLanguage();
    void cancelChangesNothing();
    void silentDowngradeGoesAhead();
    void updateDeletesDroppedFiles_data();
    void updateDeletesDroppedFiles();
    void leftoversStayAfterAbortOrRevert_data();
    void leftoversStayAfterAbortOrRevert();
    void revertedNewPackLeavesNoFolder();
    void closingTheErrorDialogRetries();
    void leftoverThatCannotGoIsAskedAbout_data();
    void leftoverThatCannotGoIsAskedAbout();
    void archiveChangedAfterReadingKeepsTheInstalledVersion_data();
    void archiveChangedAfterReadingKeepsTheInstalledVersion();
    void packsOfOneLanguageOneByOne();
    void mixedPacksGoThroughTheSelection_data();
    void mixedPacksGoThroughTheSelection();
    void nullPackIsPassedOver();
    void removalQuestions_data();
    void removalQuestions();
    void removalDeletesEmptiedFoldersUpToTheLimit();
    void listEntryOutsideKorvaneIsNeverDeleted();

private:
    // Version 1 installed with a file version 2 drops ("dropped.txt"), and a version 2 that also holds
    // the read-only file locked, which extraction cannot replace; the pack file of version 2.
    QString updateThatCannotWrite(const QString& locked);

    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
};

void tst_PackDecisions::initTestCase()
{
    Korvane::SetSettingsIdentity();
}

void tst_PackDecisions::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
}

QString tst_PackDecisions::updateThatCannotWrite(const QString& locked)
{
    if (!KitwranglerFixtures::WriteInstalledPack(
            m_sandbox->common(), germanDecisionPack(1).withFile(QStringLiteral("Korvane/TorvexClient/dropped.txt"), "old"))
        || !KitwranglerTests::WriteFile(locked, "read-only") || !QFile::setPermissions(locked, QFile::ReadOwner))
        qWarning("could not prepare the update");
    return m_sandbox->pack(QStringLiteral("deDE.zelpack"),
        germanDecisionPack(2).withFile(QStringLiteral("Korvane/TorvexClient/") + QFileInfo(locked).fileName(), "new"));
}

void tst_PackDecisions::questionPerVersion_data()
{
    QTest::addColumn<int>("installed"); // 0: none; the pack is version 2
    QTest::addColumn<bool>("discover");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<int>("defaultButton");

    const int ok = QMessageBox::Ok;
    QTest::newRow("new") << 0 << false << "Do you want to install Korvane language pack 'deDE language'?" + kClose
                         << ok;
    QTest::newRow("new, discover") << 0 << true << QString() << ok;
    QTest::newRow("update") << 1 << false
                            << "An older version of Korvane language pack 'deDE language' is already installed; do "
                               "you want to update?"
            + kClose << ok;
    QTest::newRow("update, discover") << 1 << true
                                      << "An older version of Korvane language pack 'deDE language' is already "
                                         "installed; do you want to update?"
                                      << ok;
    QTest::newRow("re-install") << 2 << false
                                << "The same version of Korvane language pack 'deDE language' is already installed; "
                                   "do you want to re-install?"
            + kClose << ok;
    QTest::newRow("downgrade") << 3 << false
                               << "A newer version of Korvane language pack 'deDE language' is already installed; do "
                                  "you want to remove the newer version 3 and replace it by the older version 2?"
            + kClose << int(QMessageBox::Cancel);
}

void tst_PackDecisions::questionPerVersion()
{
    QFETCH(int, installed);
    QFETCH(bool, discover);
    QFETCH(QString, question);
    QFETCH(int, defaultButton);
    if (installed > 0)
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), germanDecisionPack(installed)));
    Korvane::CurrentRunOptions().discover = discover;
    Korvane::Pack pack(m_sandbox->pack(QStringLiteral("deDE.zelpack"), germanDecisionPack(2)));

    KitwranglerTests::LogCapture capture;
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    QList<AskedBox> asked;
    if (!question.isEmpty())
        driver.onNextModal(AnswerBox(QMessageBox::Ok, &asked));
    Korvane::InstallPack(pack, true);
    GUITEST_VERIFY_DRIVER(driver);

    QCOMPARE(installedVersion(germanDecisionPack(2)), 2);
    QCOMPARE(ReadAll(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")),
        QByteArray("v2"));
    if (question.isEmpty()) {
        QVERIFY(asked.isEmpty());
        QVERIFY(infoLines(capture).isEmpty());
        return;
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Korvane Kit Wrangler"));
    QCOMPARE(asked.first().text, question);
    QCOMPARE(asked.first().format, Qt::PlainText);
    QCOMPARE(int(asked.first().defaultButton), defaultButton);
    QCOMPARE(infoLines(capture), QStringList{question});
}

void tst_PackDecisions::questionInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("question");
    QTest::newRow("English") << QString()
                             << "An older version of Korvane language pack 'deDE language' is already installed; do "
                                "you want to update?" + kClose;
    QTest::newRow("German") << QStringLiteral("deDE")
                            << QStringLiteral("Eine ältere Version des Korvane-Sprachpakets „deDE language“ ist bereits "
                                              "installiert; möchten Sie es aktualisieren?\n\nBitte schließen Sie alle "
                                              "Korvane-Anwendungen, bevor Sie fortfahren.");
    QTest::newRow("French") << QStringLiteral("frFR")
                            << QStringLiteral("Une version plus ancienne du pack de langue Korvane « deDE language » est "
                                              "déjà installée ; voulez-vous le mettre à jour ?\n\nVeuillez fermer "
                                              "toutes les applications Korvane avant de continuer.");
}

// A question names a language pack as one in a sentence of its own, where the language puts it.
void tst_PackDecisions::questionInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, question);
    const auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), germanDecisionPack(1)));
    Korvane::Pack update(m_sandbox->pack(QStringLiteral("deDE.zelpack"), germanDecisionPack(2)));
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    QList<AskedBox> asked;
    driver.onNextModal(AnswerBox(QMessageBox::Ok, &asked));
    Korvane::InstallPack(update, true);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, question);
}

void tst_PackDecisions::cancelChangesNothing()
{
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), germanDecisionPack(1)));
    const QStringList before = TreeOf(m_sandbox->common());
    Korvane::Pack pack(m_sandbox->pack(QStringLiteral("deDE.zelpack"), germanDecisionPack(2)));
    KitwranglerTests::LogCapture capture;
    ModalDialogDriver driver;
    QList<AskedBox> asked;
    driver.onNextModal(AnswerBox(QMessageBox::Cancel, &asked));
    Korvane::InstallPack(pack, true);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(TreeOf(m_sandbox->common()), before);
    QCOMPARE(installedVersion(germanDecisionPack(1)), 1);
    QCOMPARE(infoLines(capture).size(), 1); // asked, and logged, all the same
}

void tst_PackDecisions::silentDowngradeGoesAhead()
{
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), germanDecisionPack(3)));
    Korvane::CurrentRunOptions().silent = true;
    Korvane::Pack pack(m_sandbox->pack(QStringLiteral("deDE.zelpack"), germanDecisionPack(2)));
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    KitwranglerTests::LogCapture capture;
    Korvane::InstallPack(pack, true);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(installedVersion(germanDecisionPack(2)), 2);
    QCOMPARE(infoLines(capture).size(), 1);
    QVERIFY(infoLines(capture).first().startsWith(QStringLiteral("A newer version")));
}

void tst_PackDecisions::updateDeletesDroppedFiles_data()
{
    QTest::addColumn<QString>("newKey");
    QTest::newRow("same key") << "lang_de";
    QTest::newRow("key changed") << "german";
}

void tst_PackDecisions::updateDeletesDroppedFiles()
{
    QFETCH(QString, newKey);
    PackBlueprint old = germanDecisionPack(1);
    old.withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Old.qm"), "old")
        .withFile(QStringLiteral("Korvane/TorvexClient/Help/deDE/old.html"), "old");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), old));
    QVERIFY(KitwranglerTests::WriteFile(
        m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/Help/deDE/mine.html"), "user's"));
    PackBlueprint update = germanDecisionPack(2);
    update.key = newKey;
    Korvane::Pack pack(m_sandbox->pack(QStringLiteral("deDE.zelpack"), update));

    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    Korvane::InstallPack(pack, false);
    GUITEST_VERIFY_DRIVER(driver);
    QStringList expected = {"Korvane/", "Korvane/Packs/", "Korvane/Packs/Installed/",
        "Korvane/Packs/Installed/" + newKey + ".lst", "Korvane/Packs/Installed/" + newKey + ".man",
        "Korvane/TorvexClient/", "Korvane/TorvexClient/Help/", "Korvane/TorvexClient/Help/deDE/",
        "Korvane/TorvexClient/Help/deDE/mine.html", "Korvane/TorvexClient/i18n/", "Korvane/TorvexClient/i18n/deDE/",
        "Korvane/TorvexClient/i18n/deDE/Strings/", "Korvane/TorvexClient/i18n/deDE/Strings/Client.qm"};
    expected.sort();
    QCOMPARE(TreeOf(m_sandbox->common()), expected);
    QCOMPARE(installedVersion(update), 2);
}

void tst_PackDecisions::leftoversStayAfterAbortOrRevert_data()
{
    QTest::addColumn<int>("damage");        // a ZipEntryBlueprint::Damage; None: a file it cannot replace
    QTest::addColumn<QString>("damagedFile"); // below Korvane/TorvexClient/
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("client");  // Client.qm afterwards
    QTest::addColumn<int>("installedAfter"); // the manifest afterwards
    QTest::addColumn<QString>("error");      // "<pack>": the pack file, "<locked>": the locked file
    const int none = int(Damage::None);
    // Abort keeps what was written, but the store still describes the installed version.
    QTest::newRow("abort") << none << QString() << "Abort" << QByteArray("v2") << 1 << "Can't write <locked>: the file is read-only.";
    QTest::newRow("revert") << none << QString() << "Revert" << QByteArray("v1") << 1 << "Can't write <locked>: the file is read-only.";
    QTest::newRow("damaged pack, revert") << int(Damage::Crc) << "broken.qm"
                                          << "Revert" << QByteArray("v1") << 1
                                          << "<pack> is damaged: its entry Korvane/TorvexClient/broken.qm does not match its checksum.";
    // The changed file's entry inflates short, which its CRC does not catch: the good file stays.
    QTest::newRow("changed file ending early, abort")
        << int(Damage::EndsEarly) << "i18n/deDE/Strings/Client.qm"
        << "Abort" << QByteArray("v1") << 1
        << "The entry Korvane/TorvexClient/i18n/deDE/Strings/Client.qm of <pack> ends after 3 of its 7 bytes. <pack> "
           "is probably corrupt.";
}

void tst_PackDecisions::leftoversStayAfterAbortOrRevert()
{
    QFETCH(int, damage);
    QFETCH(QString, damagedFile);
    QFETCH(QString, answer);
    QFETCH(QByteArray, client);
    QFETCH(int, installedAfter);
    QFETCH(QString, error);
    const QString locked = m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/locked.txt");
    QString packFile = updateThatCannotWrite(locked);
    if (Damage(damage) != Damage::None) {
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner));
        const QString clientFile = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm");
        PackBlueprint update = PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 2);
        const QString damagedPath = QStringLiteral("Korvane/TorvexClient/") + damagedFile;
        if (damagedPath != clientFile)
            update.withFile(clientFile, "v2");
        packFile = m_sandbox->pack(
            QStringLiteral("damaged.zelpack"), update.withDamagedFile(damagedPath, "spoiled", Damage(damage)));
    }
    Korvane::Pack pack(packFile);

    KitwranglerTests::LogCapture capture;
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    QString shown;
    driver.onNextModal([&shown, answer](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>())
            shown = label->text();
        ModalDialogDriver::clickButtonText(answer)(modal);
    });
    Korvane::InstallPack(pack, false);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, error.replace(QStringLiteral("<pack>"), packFile).replace(QStringLiteral("<locked>"), locked));
    QCOMPARE(capture.lines.last().level, 3);
    QCOMPARE(capture.lines.last().message, shown);
    QCOMPARE(ReadAll(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/dropped.txt")), QByteArray("old"));
    QCOMPARE(
        ReadAll(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")), client);
    QCOMPARE(installedVersion(germanDecisionPack(1)), installedAfter);
    QVERIFY(!QFile::exists(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/broken.qm")));
    QCOMPARE(TreeOf(m_sandbox->common()).filter(QStringLiteral(".part-")), QStringList{});
}

// Revert in the error dialog of a new pack removes the folders the run made for its files, up to the
// common folder, as well as the files.
void tst_PackDecisions::revertedNewPackLeavesNoFolder()
{
    Korvane::Pack pack(m_sandbox->pack(QStringLiteral("deDE.zelpack"),
        germanDecisionPack(1)
            .withFile(QStringLiteral("Korvane/TorvexClient/Help/deDE/index.html"), "help")
            .withDamagedFile(QStringLiteral("Korvane/TorvexClient/Help/deDE/broken.html"), "spoiled")));
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    driver.onNextModal(ModalDialogDriver::clickButtonText(QStringLiteral("Revert")));
    Korvane::InstallPack(pack, false);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(TreeOf(m_sandbox->common()), QStringList{});
    QCOMPARE(installedVersion(germanDecisionPack(1)), 0);
}

void tst_PackDecisions::closingTheErrorDialogRetries()
{
    const QString locked = m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/locked.txt");
    Korvane::Pack pack(updateThatCannotWrite(locked));

    KitwranglerTests::LogCapture capture;
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    bool installDialogStayed = false;
    driver.onNextModal([&installDialogStayed](QWidget* modal) {
        // Esc on the installation dialog is ignored while the worker waits for this answer.
        QDialog* install = qobject_cast<QDialog*>(modal->parentWidget());
        QTest::keyClick(install, Qt::Key_Escape);
        install->close();
        installDialogStayed = install->isVisible();
        qobject_cast<QDialog*>(modal)->close(); // the window's close button
    });
    driver.onNextModal(ModalDialogDriver::clickButtonText(QStringLiteral("Skip")));
    Korvane::InstallPack(pack, false);
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY(installDialogStayed);
    int errors = 0;
    for (const auto& line : std::as_const(capture.lines))
        errors += line.level == 3 ? 1 : 0;
    QCOMPARE(errors, 2);
    QCOMPARE(ReadAll(locked), QByteArray("read-only"));
    // Skipping completes the run, so the update's leftovers go.
    QVERIFY(!QFile::exists(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/dropped.txt")));
    QCOMPARE(installedVersion(germanDecisionPack(1)), 2);
}

void tst_PackDecisions::leftoverThatCannotGoIsAskedAbout_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("leftoverStays");
    QTest::addColumn<int>("installedAfter");
    // Skip leaves it, as the user chose; the update completes.
    QTest::newRow("skip") << "Skip" << true << 2;
    // Abort keeps what was written, but the store describes the installed version, whose file stays.
    QTest::newRow("abort") << "Abort" << true << 1;
    QTest::newRow("retry once the folder can be written") << "Retry" << false << 2;
}

// The update's file the new version no longer lists lies in a folder that cannot be written: the
// error dialog says so, and the answer decides, as for an entry that cannot be written.
void tst_PackDecisions::leftoverThatCannotGoIsAskedAbout()
{
    QFETCH(QString, answer);
    QFETCH(bool, leftoverStays);
    QFETCH(int, installedAfter);
    const QString folder = m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/Dropped");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(
        m_sandbox->common(), germanDecisionPack(1).withFile(QStringLiteral("Korvane/TorvexClient/Dropped/dropped.txt"), "old")));
    Korvane::Pack pack(m_sandbox->pack(QStringLiteral("deDE.zelpack"), germanDecisionPack(2)));
    KitwranglerTests::ReadOnlyFolder readOnly(folder);
    if (!readOnly.active())
        QSKIP("This user writes into read-only folders, and no folder can be mounted read-only here.");

    KitwranglerTests::LogCapture capture;
    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    QString shown;
    driver.onNextModal([&](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>())
            shown = label->text();
        if (answer == QLatin1String("Retry"))
            readOnly.Release();
        ModalDialogDriver::clickButtonText(answer)(modal);
    });
    Korvane::InstallPack(pack, false);
    GUITEST_VERIFY_DRIVER(driver);
    readOnly.Release();
    // What was tried, what the system answered (the permissions or a read-only mount say no), and why.
    const QRegularExpression error(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(
            QStringLiteral("Can't delete %1/dropped.txt: moving it aside to .dropped.txt.replaced-0 failed: ").arg(folder))
        + QStringLiteral("[^,]+")
        + QRegularExpression::escape(QStringLiteral(", as the folder %1 cannot be written.").arg(folder))));
    QVERIFY2(error.match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(capture.messagesAt(3), QStringList{shown});
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/dropped.txt")), leftoverStays);
    QCOMPARE(ReadAll(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")),
        QByteArray("v2"));
    QCOMPARE(installedVersion(germanDecisionPack(1)), installedAfter);
    QCOMPARE(KitwranglerTests::RunLeftovers(m_sandbox->common()), QStringList{});
}

void tst_PackDecisions::archiveChangedAfterReadingKeepsTheInstalledVersion_data()
{
    QTest::addColumn<bool>("ask");      // the pack file goes while the question is open, else before
    QTest::addColumn<int>("keepBytes"); // what is left of the file (-1: deleted)
    QTest::addColumn<QString>("error");
    QTest::newRow("truncated between reading and extraction") << false << 200 << "Can't open %1. It is missing or corrupt.";
    QTest::newRow("deleted while the question is open") << true << -1 << "Can't open %1. It is missing or corrupt.";
}

void tst_PackDecisions::archiveChangedAfterReadingKeepsTheInstalledVersion()
{
    QFETCH(bool, ask);
    QFETCH(int, keepBytes);
    QFETCH(QString, error);
    const PackBlueprint old = germanDecisionPack(1).withFile(QStringLiteral("Korvane/TorvexClient/dropped.txt"), "old");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), old));
    const QStringList before = TreeOf(m_sandbox->common());
    const QString file = m_sandbox->pack(QStringLiteral("deDE.zelpack"), germanDecisionPack(2));
    Korvane::Pack pack(file);
    QVERIFY(!pack.IsNull());
    const auto spoil = [file, keepBytes]() {
        if (keepBytes < 0) {
            QFile::remove(file);
            return;
        }
        QFile truncated(file);
        if (!truncated.resize(keepBytes))
            qWarning("could not truncate the pack");
    };

    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    QList<AskedBox> asked;
    if (ask) {
        driver.onNextModal([&spoil, &asked](QWidget* modal) {
            spoil();
            AnswerBox(QMessageBox::Ok, &asked)(modal);
        });
    } else {
        spoil();
    }
    QString shown;
    driver.onNextModal([&shown](QWidget* modal) {
        if (auto* label = modal->findChild<QLabel*>())
            shown = label->text();
        ModalDialogDriver::clickButtonText(QStringLiteral("Abort"))(modal);
    });
    Korvane::InstallPack(pack, ask);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, error.arg(file));
    QCOMPARE(TreeOf(m_sandbox->common()), before);
    QCOMPARE(ReadAll(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/dropped.txt")), QByteArray("old"));
    QCOMPARE(installedVersion(germanDecisionPack(1)), 1);
}

void tst_PackDecisions::packsOfOneLanguageOneByOne()
{
    PackBlueprint designer = germanDecisionPack(1);
    designer.key = QStringLiteral("designer_de");
    designer.withField(QStringLiteral("UniqueID"), QStringLiteral("designer-de"))
        .withField(QStringLiteral("Name"), QStringLiteral("Designer German"))
        .withField(QStringLiteral("Target"), QStringLiteral("Designer"));
    designer.files = {{QStringLiteral("Korvane/Designer/de.qm"), "de"}};
    const QStringList files = {m_sandbox->pack(QStringLiteral("a.zelpack"), germanDecisionPack(1)),
        m_sandbox->pack(QStringLiteral("b.zelpack"), designer)};

    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    QList<AskedBox> asked;
    driver.onNextModal(AnswerBox(QMessageBox::Ok, &asked));
    driver.onNextModal(AnswerBox(QMessageBox::Cancel, &asked));
    Korvane::InstallPackFiles(files, {}, {}, nullptr);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.at(1).text.contains(QStringLiteral("'Designer German'")));
    QCOMPARE(installedVersion(germanDecisionPack(1)), 1);
    QCOMPARE(installedVersion(designer), 0);
}

void tst_PackDecisions::mixedPacksGoThroughTheSelection_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("discover");
    QTest::addColumn<bool>("warningOk");
    QTest::addColumn<QStringList>("select");
    QTest::addColumn<QStringList>("installed"); // names
    QTest::newRow("warning, then the dialog") << false << false << true << QStringList{} << QStringList{"Layout tools"};
    QTest::newRow("warning cancelled") << false << false << false << QStringList{} << QStringList{};
    QTest::newRow("discover: no warning") << false << true << true << QStringList{} << QStringList{"Layout tools"};
    QTest::newRow("silent: the initial selection")
        << true << false << true << QStringList{"de\\.zelpack"} << QStringList{"Layout tools", "deDE language"};
}

void tst_PackDecisions::mixedPacksGoThroughTheSelection()
{
    QFETCH(bool, silent);
    QFETCH(bool, discover);
    QFETCH(bool, warningOk);
    QFETCH(QStringList, select);
    QFETCH(QStringList, installed);
    Korvane::CurrentRunOptions().silent = silent;
    Korvane::CurrentRunOptions().discover = discover;
    // Installed already in an older version: chosen packs install without a question.
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), configurator(1)));
    const QStringList files = {m_sandbox->pack(QStringLiteral("de.zelpack"), germanDecisionPack(1)),
        m_sandbox->pack(QStringLiteral("layout.zelpack"), configurator(2))};

    ModalDialogDriver driver;
    driver.letRun(kInstallDialog);
    QList<AskedBox> asked;
    QStringList rows;
    if (!silent && !discover)
        driver.onNextModal(AnswerBox(warningOk ? QMessageBox::Ok : QMessageBox::Cancel, &asked));
    if (!silent && warningOk) {
        driver.onNextModal([&rows](QWidget* modal) {
            auto* selection = qobject_cast<Korvane::PackInstallSelectionDialog*>(modal);
            QVERIFY(selection);
            rows = selection->SelectedFiles();
            selection->accept();
        });
    }
    Korvane::InstallPackFiles(files, select, {}, nullptr);
    GUITEST_VERIFY_DRIVER(driver);
    if (!silent && !discover) {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text,
            QStringLiteral("Please close all Korvane applications before proceeding with the installation."));
    }
    if (!silent && warningOk)
        QCOMPARE(rows, QStringList{files.last()}); // not in the user's language: unchecked
    QStringList names;
    for (const Korvane::PackInfo& pack : Korvane::InstalledPacks()) {
        if (pack.name != QLatin1String("Layout tools") || pack.packVersion == 2)
            names.append(pack.name);
    }
    names.sort();
    QCOMPARE(names, installed);
}

void tst_PackDecisions::nullPackIsPassedOver()
{
    const QString junk = m_sandbox->path(QStringLiteral("junk.zelpack"));
    QVERIFY(KitwranglerTests::WriteFile(junk, "junk"));
    ModalDialogDriver driver(300);
    Korvane::InstallPackFiles({junk}, {}, {}, nullptr);
    QTest::qWait(50);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(driver.actedCount(), 0);
    QVERIFY(!QFileInfo::exists(m_sandbox->common() + QStringLiteral("/Korvane")));
}

void tst_PackDecisions::removalQuestions_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("discover");
    QTest::addColumn<QString>("question");
    QTest::newRow("one") << 1 << false
                         << "Do you want to permanently remove Korvane language pack 'deDE language'?" + kClose;
    QTest::newRow("one, discover") << 1 << true
                                   << "Do you want to permanently remove Korvane language pack 'deDE language'?";
    QTest::newRow("several") << 2 << false
                             << "Do you want to permanently remove Korvane packs 'deDE language', 'Layout tools'?"
            + kClose;
}

void tst_PackDecisions::removalQuestions()
{
    QFETCH(int, count);
    QFETCH(bool, discover);
    QFETCH(QString, question);
    Korvane::CurrentRunOptions().discover = discover;
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), germanDecisionPack(1)));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), configurator(1)));
    const QStringList before = TreeOf(m_sandbox->common());
    const QVector<Korvane::PackInfo> packs = Korvane::InstalledPacks().mid(0, count);

    for (const auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        KitwranglerTests::LogCapture capture;
        ModalDialogDriver driver;
        QList<AskedBox> asked;
        driver.onNextModal(AnswerBox(answer, &asked));
        Korvane::RemoveInstalledPacks(packs);
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, question);
        QCOMPARE(asked.first().defaultButton, QMessageBox::Cancel);
        QCOMPARE(infoLines(capture), QStringList{question});
        if (answer == QMessageBox::Cancel)
            QCOMPARE(TreeOf(m_sandbox->common()), before);
    }
    QCOMPARE(Korvane::InstalledPacks().size(), 2 - count);
}

void tst_PackDecisions::removalDeletesEmptiedFoldersUpToTheLimit()
{
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), germanDecisionPack(1)));
    QVERIFY(KitwranglerTests::WriteFile(m_sandbox->common() + QStringLiteral("/Other/kept.txt"), "another program's"));
    Korvane::CurrentRunOptions().silent = true;
    Korvane::RemoveInstalledPacks(Korvane::InstalledPacks());
    QCOMPARE(TreeOf(m_sandbox->common()), (QStringList{"Other/", "Other/kept.txt"}));
    QVERIFY(Korvane::InstalledPacks().isEmpty());

    // A pack that is not installed: nothing to delete, and the common folder stays.
    QVERIFY(QDir(m_sandbox->common() + QStringLiteral("/Other")).removeRecursively());
    Korvane::RemoveInstalledPacks({KitwranglerTests::InfoOf(germanDecisionPack(1))});
    QVERIFY(QFileInfo(m_sandbox->common()).isDir());
}

void tst_PackDecisions::listEntryOutsideKorvaneIsNeverDeleted()
{
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), germanDecisionPack(1)));
    const QStringList listed = {QStringLiteral("Other/kept.txt"), QStringLiteral("Korvane/../Other/second.txt"),
        QStringLiteral("/Other/third.txt"), QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")};
    QVERIFY(KitwranglerTests::WriteFile(
        Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.lst"), KitwranglerFixtures::FileListXml(listed)));
    for (const char* file : {"/Other/kept.txt", "/Other/second.txt", "/Other/third.txt"})
        QVERIFY(KitwranglerTests::WriteFile(m_sandbox->common() + QString::fromLatin1(file), "another program's"));
    Korvane::CurrentRunOptions().silent = true;
    KitwranglerTests::LogCapture capture;
    Korvane::RemoveInstalledPacks(Korvane::InstalledPacks());
    QCOMPARE(
        TreeOf(m_sandbox->common()), (QStringList{"Other/", "Other/kept.txt", "Other/second.txt", "Other/third.txt"}));
    QCOMPARE(capture.messages().filter(QStringLiteral("Refused to delete")).size(), 3);
}

QTEST_MAIN(tst_PackDecisions)
#include "tst_PackDecisions.moc"
