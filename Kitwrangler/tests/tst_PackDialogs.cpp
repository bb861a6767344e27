// The install, error and selection dialogs on their own, and the placement by a native parent.
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"
#include "PackTreeTestSupport.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Install/PackInstallDialog.h"
#include "Kitwrangler/Install/PackInstallErrorDialog.h"
#include "Kitwrangler/Install/PackInstallSelectionDialog.h"
#include "Kitwrangler/Install/UnzipThread.h"
#include "Kitwrangler/Journal/InstallJournal.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Window/NativeParent.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using GuiTest::ModalDialogDriver;
using KitwranglerFixtures::PackBlueprint;

namespace {

// The title of each window it watches when that window is shown.
class ShowRecorder : public QObject
{
public:
    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            titles.append(static_cast<QWidget*>(watched)->windowTitle());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class tst_PackDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void nativeParentBox_data();
    void nativeParentBox();
    void nativeParentIgnoredOffscreen();
    void errorDialogChoices_data();
    void errorDialogChoices();
    void progressShowsElidedPlaces();
    void installClosesByItself();
    void nullPackShowsNothing();
    void removingWhatIsNotInstalled();
    void waitsWhileAnotherRunChangesTheFolder_data();
    void waitsWhileAnotherRunChangesTheFolder();
    void selectionDialog();

private:
    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
};

void tst_PackDialogs::initTestCase()
{
    GuiTest::useFixedFont();
    Korvane::SetSettingsIdentity();
}

void tst_PackDialogs::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
}

void tst_PackDialogs::nativeParentBox_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("origin");
    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("centred on the parent") << QRect(100, 50, 800, 600) << screen << QPoint(350, 200);
    QTest::newRow("odd sizes round toward the corner") << QRect(10, 20, 401, 303) << screen << QPoint(60, 21);
    QTest::newRow("parent smaller than the box") << QRect(200, 200, 100, 100) << screen << QPoint(100, 100);
    QTest::newRow("left of the origin: on the screen") << QRect(-500, 100, 600, 600) << screen << QPoint(490, 362);
    QTest::newRow("above the origin: on the screen") << QRect(100, 0, 600, 200) << screen << QPoint(490, 362);
    QTest::newRow("at the origin") << QRect(0, 0, 300, 300) << screen << QPoint(0, 0);
    QTest::newRow("offset screen") << QRect(-2000, -2000, 10, 10) << screen << QPoint(490, 362);
    QTest::newRow("second screen right of the first")
        << QRect(-500, 0, 10, 10) << QRect(1280, 0, 1920, 1080) << QPoint(2090, 390);
}

void tst_PackDialogs::nativeParentBox()
{
    QFETCH(QRect, parent);
    QFETCH(QRect, screen);
    QFETCH(QPoint, origin);
    QCOMPARE(Korvane::NativeParentBoxOrigin(parent, screen), origin);
}

void tst_PackDialogs::nativeParentIgnoredOffscreen()
{
    QWidget other;
    other.show();
    Korvane::CurrentRunOptions().parentWindowHandle = other.winId();
    Korvane::PackInstallDialog install;
    Korvane::PackInstallSelectionDialog selection({}, {}, {});
    for (QDialog* dialog : {static_cast<QDialog*>(&install), static_cast<QDialog*>(&selection)}) {
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        QVERIFY(!dialog->windowHandle() || !dialog->windowHandle()->transientParent());
    }
    QCOMPARE(selection.size(), QSize(600, 400));
    QCOMPARE(selection.minimumSize(), QSize(500, 200));
}

void tst_PackDialogs::errorDialogChoices_data()
{
    QTest::addColumn<QString>("button"); // empty: closed without a button
    QTest::addColumn<int>("choice");
    QTest::newRow("Retry") << "Retry" << int(Korvane::UnzipThread::Retry);
    QTest::newRow("Skip") << "Skip" << int(Korvane::UnzipThread::Skip);
    QTest::newRow("Abort") << "Abort" << int(Korvane::UnzipThread::Abort);
    QTest::newRow("Revert") << "Revert" << int(Korvane::UnzipThread::Revert);
    QTest::newRow("closed") << "" << int(Korvane::UnzipThread::Retry);
}

void tst_PackDialogs::errorDialogChoices()
{
    QFETCH(QString, button);
    QFETCH(int, choice);
    Korvane::PackInstallErrorDialog dialog(nullptr);
    QStringList order;
    for (const QAbstractButton* each : dialog.findChild<QDialogButtonBox*>()->buttons())
        order.append(each->text());
    QCOMPARE(order, (QStringList{"Revert", "Abort", "Skip", "Retry"}));
    // The error picture of a message box stands beside the message.
    const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("ErrorIcon"));
    QVERIFY(icon);
    QVERIFY(!icon->pixmap().isNull());
    QString shown;
    ModalDialogDriver driver;
    driver.onNextModal([&shown, button](QWidget* modal) {
        shown = modal->findChild<QLabel*>()->text();
        QVERIFY(modal->findChild<QLabel*>()->textFormat() == Qt::PlainText);
        for (const QPushButton* each : modal->findChildren<QPushButton*>()) {
            if (each->text() == QLatin1String("Retry"))
                QVERIFY(each->isDefault());
        }
        if (button.isEmpty())
            modal->close();
        else
            ModalDialogDriver::clickButtonText(button)(modal);
    });
    QCOMPARE(dialog.AskUser(QStringLiteral("Can't write in <b>x</b>.")), choice);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, QStringLiteral("Can't write in <b>x</b>."));
}

void tst_PackDialogs::progressShowsElidedPlaces()
{
    Korvane::PackInstallDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.width(), 400);
    dialog.InstallInit(10);
    const QString folder
        = QStringLiteral("Korvane/TorvexClient/") + QString(60, QLatin1Char('x')) + QStringLiteral("/Strings");
    dialog.InstallProgress(4, folder + QStringLiteral("/Client_de.qm"));
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts.append(label->text());
    QVERIFY2(texts.contains(QStringLiteral("Client_de.qm")), qPrintable(texts.join(" | ")));
    bool elided = false;
    for (const QString& text : std::as_const(texts))
        elided = elided
            || (text.startsWith(QStringLiteral("Korvane/")) && text.contains(QChar(0x2026))
                && text.endsWith(QStringLiteral("/Strings")));
    QVERIFY2(elided, qPrintable(texts.join(" | ")));
    const QProgressBar* bar = dialog.findChild<QProgressBar*>();
    QCOMPARE(bar->maximum(), 9);
    QCOMPARE(bar->value(), 4);
    // A folder entry has no file name: the labels keep what they showed.
    dialog.InstallProgress(5, QStringLiteral("Korvane/Other/"));
    QVERIFY(texts.contains(QStringLiteral("Client_de.qm")));
    QCOMPARE(bar->value(), 5);
    dialog.InstallDone();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_PackDialogs::installClosesByItself()
{
    const QString path = m_sandbox->path(QStringLiteral("de.zelpack"));
    QVERIFY(KitwranglerFixtures::WritePack(path,
        PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 1)
            .withFile(QStringLiteral("Korvane/de.qm"), "de")));
    Korvane::Pack pack(path);
    Korvane::PackInstallDialog dialog;
    ShowRecorder shown;
    dialog.installEventFilter(&shown);
    QVERIFY(Korvane::InstalledPacks().isEmpty());
    QVERIFY(dialog.Install(pack));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(shown.titles, QStringList{"Installing pack: deDE language"});
    QCOMPARE(Korvane::InstalledPacks().size(), 1); // read again at once
}

void tst_PackDialogs::nullPackShowsNothing()
{
    QVERIFY(KitwranglerTests::WriteFile(m_sandbox->path(QStringLiteral("junk.zelpack")), "junk"));
    Korvane::Pack pack(m_sandbox->path(QStringLiteral("junk.zelpack")));
    Korvane::PackInstallDialog dialog;
    QVERIFY(!dialog.Install(pack));
    QCOMPARE(dialog.windowTitle(), QString());
}

void tst_PackDialogs::removingWhatIsNotInstalled()
{
    QVERIFY(QDir().mkpath(Korvane::InstalledPacksFolder()));
    QVERIFY(KitwranglerTests::WriteFile(m_sandbox->common() + QStringLiteral("/Korvane/Packs/other.txt"), "kept"));
    QVERIFY(KitwranglerTests::WriteFile(Korvane::InstalledPacksFolder() + QStringLiteral("/.man"), "a hidden file"));
    Korvane::PackInstallDialog dialog;
    dialog.Remove(
        KitwranglerTests::InfoOf(PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 1)));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Removing pack: deDE language"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(KitwranglerTests::TreeOf(m_sandbox->common()),
        (QStringList{"Korvane/", "Korvane/Packs/", "Korvane/Packs/Installed/", "Korvane/Packs/Installed/.man",
            "Korvane/Packs/other.txt"}));
    QVERIFY(QFile::remove(Korvane::InstalledPacksFolder() + QStringLiteral("/.man")));
    Korvane::PackInstallDialog again;
    again.Remove(Korvane::PackInfo());
    QCOMPARE(KitwranglerTests::TreeOf(m_sandbox->common()),
        (QStringList{"Korvane/", "Korvane/Packs/", "Korvane/Packs/other.txt"}));
}

void tst_PackDialogs::waitsWhileAnotherRunChangesTheFolder_data()
{
    QTest::addColumn<bool>("removing");
    QTest::newRow("installing") << false;
    QTest::newRow("removing") << true;
}

// While another run changes the common folder, the dialog says above its progress that it waits (and
// logs it), and goes on once that run ended.
void tst_PackDialogs::waitsWhileAnotherRunChangesTheFolder()
{
    QFETCH(bool, removing);
    const PackBlueprint blueprint = PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 1)
                                        .withFile(QStringLiteral("Korvane/de.qm"), "de");
    const QString path = m_sandbox->path(QStringLiteral("de.zelpack"));
    QVERIFY(removing ? KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), blueprint)
                     : KitwranglerFixtures::WritePack(path, blueprint));
    auto otherRun = std::make_unique<Korvane::InstallJournal>(m_sandbox->common(), Korvane::InstalledPacksFolder());
    QCOMPARE(otherRun->TryStart(), Korvane::InstallJournal::Start::Started);
    KitwranglerTests::LogCapture capture;
    Korvane::PackInstallDialog dialog;
    QString shown;
    QTimer look;
    look.setInterval(50);
    connect(&look, &QTimer::timeout, &dialog, [&] {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith(QStringLiteral("Waiting"))) {
                shown = label->text();
                look.stop();
                otherRun.reset(); // it ends
            }
        }
    });
    look.start();
    Korvane::Pack pack(path);
    if (removing)
        dialog.Remove(KitwranglerTests::InfoOf(blueprint));
    else
        QVERIFY(dialog.Install(pack));
    QCOMPARE(shown, QStringLiteral("Waiting for another installation in %1 to end (at most 10 min).")
                        .arg(QDir::toNativeSeparators(m_sandbox->common())));
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Waiting")), QStringList{shown});
    QCOMPARE(QFileInfo::exists(m_sandbox->common() + QStringLiteral("/Korvane/de.qm")), !removing);
    QCOMPARE(Korvane::InstalledPacks().size(), removing ? 0 : 1);
}

void tst_PackDialogs::selectionDialog()
{
    Korvane::SetDefaultLanguage(QStringLiteral("frFR"));
    const QString german = m_sandbox->path(QStringLiteral("de.zelpack"));
    const QString french = m_sandbox->path(QStringLiteral("fr.zelpack"));
    QVERIFY(KitwranglerFixtures::WritePack(
        german, PackBlueprint::languagePack(QStringLiteral("de"), QStringLiteral("deDE"), 1)));
    QVERIFY(KitwranglerFixtures::WritePack(
        french, PackBlueprint::languagePack(QStringLiteral("fr"), QStringLiteral("frFR"), 1)));
    const QString multi = m_sandbox->path(QStringLiteral("all.zelmpack"));
    QVERIFY(KitwranglerFixtures::WriteMultiPack(multi, {french}));

    Korvane::PackInstallSelectionDialog dialog({german, multi}, {}, {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Korvane Kit Wrangler"));
    QVERIFY(dialog.findChild<QLabel*>()->text() == QStringLiteral("Please select the Korvane packs to be installed:"));
    QCOMPARE(KitwranglerTests::PackRows(*dialog.Tree()).size(), 2);
    const QStringList selected = dialog.SelectedFiles();
    QCOMPARE(selected.size(), 1);
    QVERIFY2(selected.first().endsWith(QStringLiteral("/fr.zelpack")) && selected.first() != french,
        qPrintable(selected.first())); // the copy extracted from the multi-pack
    for (QTreeWidgetItem* row : KitwranglerTests::PackRows(*dialog.Tree()))
        row->setCheckState(0, Qt::Checked);
    QCOMPARE(dialog.SelectedFiles(), (QStringList{german, selected.first()}));
}

QTEST_MAIN(tst_PackDialogs)
#include "tst_PackDialogs.moc"
