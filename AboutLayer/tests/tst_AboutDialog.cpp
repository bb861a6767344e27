// The About dialog, its tabs and the splash, offscreen, over a scripted host interface.
#include "FakeAboutClient.h"

#include "AboutLayer/AboutLayer.h"
#include "AboutLayer/Dialogs/GabAboutDialog.h"
#include "AboutLayer/Dialogs/GabCopyrightsDialog.h"
#include "AboutLayer/Dialogs/SplashAboutDialog.h"
#include "BasicQtGui/Shell/ShellOpener.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

using AboutLayer::GabAboutDialog;

// A member of the test class below, so not file-private (GCC warns on such members in batched builds).
class RecordingOpener : public ShellOpener
{
public:
    // Notes the target and reports success without starting a program, so the caller behaves as if
    // the link had opened.
    bool open(QWidget*, const QString& target) override
    {
        targets << target;
        return true;
    }
    QStringList targets;
};

namespace {

template <class T>
T* child(QWidget* parent, const char* name)
{
    // The search covers all levels below `parent` and gives null when nothing matches, which tests
    // use to check that a widget is absent.
    return parent->findChild<T*>(QString::fromLatin1(name));
}

QTabWidget* tabs(QWidget* dialog)
{
    return child<QTabWidget>(dialog, "tabs");
}

// Needs a dialog that has the "supportText" widget, as the search result is used without a null
// check.
QString supportText(QWidget* dialog)
{
    return child<QTextEdit>(dialog, "supportText")->toPlainText();
}

// Compared in full with what the dialog shows, so a change to the wording there must be made here
// too.
const QString kGenerating = QStringLiteral("Generating support info, this might take a few minutes.");

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each data row, so every
// run has a new host and an empty list of opened links.
class tst_AboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fixedSize_data();
    void fixedSize();
    void dialogKeepsTheProportion();
    void titleAndTexts();
    void supportTextIsMadeOnceWhenItsTabIsSelected();
    void aboutTabRefreshesOnceWhenSelectedAgain();
    void startTabTwoOpensOnSupportInfo();
    void supportTextIsPlainAndCopied();
    void supportLinesShowWholeWithTheirValuesInOneColumn();
    void viewCopyrightsOnlyWithNotices();
    void viewCopyrightsShowsTheNotices();
    void emptyAddressShowsTheCustomText();
    void picturePath_data();
    void picturePath();
    void relativePictureIsLoadedFromTheDocuments();
    void linksOpenThroughTheShell();
    void showAboutDialogAnswersAndTells_data();
    void showAboutDialogAnswersAndTells();
    void splashStaysForItsMinimum();
    void slowStartClosesTheSplashAtOnce_data();
    void slowStartClosesTheSplashAtOnce();
    void finishWithoutSplashDoesNothing();
    void splashTakesItsParent();
    void nothingShowsWithoutAnInterface();

private:
    // Made in init() and deleted in cleanup(); the layer is only given the pointer.
    FakeAboutClient* m_client = nullptr;
    RecordingOpener m_opener;
    // The opener that was in place before init(), put back by cleanup().
    ShellOpener* m_previousOpener = nullptr;
};

void tst_AboutDialog::init()
{
    // Making the fake also empties the shared window events, so counts in a test start from zero.
    m_client = new FakeAboutClient;
    AboutLayer::setClientInterface(m_client);
    m_opener.targets.clear();
    m_previousOpener = ShellOpener::install(&m_opener);
}

void tst_AboutDialog::cleanup()
{
    ShellOpener::install(m_previousOpener);
    // The layer has to let go of the host before the host is deleted.
    AboutLayer::setClientInterface(nullptr);
    delete m_client;
}

void tst_AboutDialog::fixedSize_data()
{
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<QSize>("size");
    // The width is raised to at least height * 20 / 13: for 390 that is 600, so a hint of 400 is
    // widened.
    QTest::newRow("narrow") << QSize(400, 390) << QSize(600, 390);
    // 700 is already above the 600 that the height asks for, so it stays.
    QTest::newRow("wide enough") << QSize(700, 390) << QSize(700, 390);
    // 14 * 20 / 13 is 280 / 13, which integer division cuts to 21.
    QTest::newRow("integer division") << QSize(10, 14) << QSize(21, 14);
    // A zero height asks for zero width; no smallest size is imposed.
    QTest::newRow("empty") << QSize(0, 0) << QSize(0, 0);
}

void tst_AboutDialog::fixedSize()
{
    QFETCH(QSize, hint);
    QFETCH(QSize, size);
    QCOMPARE(GabAboutDialog::fixedSizeFor(hint), size);
}

void tst_AboutDialog::dialogKeepsTheProportion()
{
    GabAboutDialog dialog(m_client, nullptr);
    // Equal minimum and maximum sizes mean that the user can't resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.width() >= dialog.height() * 20 / 13);
    // Only the width is adjusted; the height stays as the layout asks.
    QCOMPARE(dialog.height(), dialog.sizeHint().height());
}

void tst_AboutDialog::titleAndTexts()
{
    // Markup in the title tells plain text from rich text: the tags must appear as typed.
    m_client->title = "<b>Partner</b> 3";
    GabAboutDialog dialog(m_client, nullptr);
    // The window title comes from the full name, so the changed `title` field must not show up in
    // it.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Korvane TorvexClient"));
    QCOMPARE(tabs(&dialog)->tabText(0), QStringLiteral("About"));
    QCOMPARE(tabs(&dialog)->tabText(1), QStringLiteral("Support info"));
    QLabel* title = child<QLabel>(&dialog, "title");
    QCOMPARE(title->text(), QStringLiteral("<b>Partner</b> 3"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QVERIFY(title->font().bold());
    QCOMPARE(child<QLabel>(&dialog, "addressLeft")->text(), QStringLiteral("Left street\nLeft city"));
    QCOMPARE(child<QLabel>(&dialog, "phoneNumbersRight")->text(), QStringLiteral("3\n4"));
    QCOMPARE(child<QLabel>(&dialog, "copyright")->text(), QStringLiteral("Copyright Korvane Software"));
    QVERIFY(child<QPushButton>(&dialog, "ok")->isDefault());
}

void tst_AboutDialog::supportTextIsMadeOnceWhenItsTabIsSelected()
{
    GabAboutDialog dialog(m_client, nullptr);
    dialog.selectStartTab(0);
    dialog.show();
    // Gives queued work time to run, so that a text made too early would be counted.
    QTest::qWait(200);
    QCOMPARE(m_client->supportInfoCount, 0);

    tabs(&dialog)->setCurrentIndex(1);
    // Read before control returns to the event loop, so the placeholder is seen only if making the
    // text is put off until later.
    QCOMPARE(supportText(&dialog), kGenerating);
    QTRY_COMPARE(supportText(&dialog), QStringLiteral("Application: Korvane TorvexClient"));
    tabs(&dialog)->setCurrentIndex(0);
    tabs(&dialog)->setCurrentIndex(1);
    QTest::qWait(200);
    // Coming back to the tab must reuse the first text, as a real one can take minutes to make.
    QCOMPARE(m_client->supportInfoCount, 1);
}

void tst_AboutDialog::aboutTabRefreshesOnceWhenSelectedAgain()
{
    GabAboutDialog dialog(m_client, nullptr);
    QLabel* title = child<QLabel>(&dialog, "title");
    m_client->title = "Second";
    tabs(&dialog)->setCurrentIndex(1);
    // Leaving the About tab does not refresh it; the old title stays until the tab is selected
    // again.
    QCOMPARE(title->text(), QStringLiteral("Korvane TorvexClient 10, update 2"));
    tabs(&dialog)->setCurrentIndex(0);
    QCOMPARE(title->text(), QStringLiteral("Second"));
    m_client->title = "Third";
    tabs(&dialog)->setCurrentIndex(1);
    tabs(&dialog)->setCurrentIndex(0);
    // The first return used up the one refresh, so "Third" is never fetched.
    QCOMPARE(title->text(), QStringLiteral("Second"));
}

void tst_AboutDialog::startTabTwoOpensOnSupportInfo()
{
    GabAboutDialog dialog(m_client, nullptr);
    // Start tabs are counted from one but QTabWidget counts from zero: 2 opens index 1, and 1
    // opens index 0.
    dialog.selectStartTab(2);
    QCOMPARE(tabs(&dialog)->currentIndex(), 1);
    // The dialog is never shown here, so choosing the start tab is enough to get the text made.
    QTRY_COMPARE(m_client->supportInfoCount, 1);

    GabAboutDialog other(m_client, nullptr);
    other.selectStartTab(1);
    QCOMPARE(tabs(&other)->currentIndex(), 0);
}

void tst_AboutDialog::supportTextIsPlainAndCopied()
{
    // If the text were taken as HTML, the tags would vanish from the plain text and the comparison
    // below would fail.
    m_client->support = "<b>process</b> & <i>folder</i>\nline two";
    GabAboutDialog dialog(m_client, nullptr);
    dialog.selectStartTab(2);
    QTRY_COMPARE(supportText(&dialog), QString::fromStdString(m_client->support));
    child<QPushButton>(&dialog, "copyToClipboard")->click();
    // Names the ordinary clipboard, as X11 also has a separate selection that a copy could end up
    // in.
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QString::fromStdString(m_client->support));
}

void tst_AboutDialog::supportLinesShowWholeWithTheirValuesInOneColumn()
{
    // Labels of different lengths show whether the values line up, and long values show whether
    // lines wrap. The last line has a tab with no colon before it, so it takes no part in the
    // column check.
    m_client->support = "Application:\tKorvane TorvexClient 10, update 2\n"
                        "BuildNumber:\t280346\n"
                        "Operating System:\tDebian GNU/Linux 12 (bookworm), a long name of the system it runs on\n"
                        "GlobalSystemFolder:\t/usr/lib/x86_64-linux-gnu/a/folder/deep/below/the/root\n"
                        "Language:\tfrFR\n"
                        "/etc/xdg/Korvane\t does not exist.\n";
    GabAboutDialog dialog(m_client, nullptr);
    dialog.selectStartTab(2);
    dialog.show();
    // Line positions are only meaningful once the dialog has been laid out at its real size.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(supportText(&dialog), QString::fromStdString(m_client->support));

    auto* text = child<QTextEdit>(&dialog, "supportText");
    QTextDocument* document = text->document();
    QSet<int> valueColumns;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The text's final line break leaves an empty last block, which has nothing to measure.
        if (block.text().isEmpty())
            continue;
        // A paragraph that fits has exactly one layout line; a wrapped one has more.
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable("wrapped: " + block.text()));
        const int tab = block.text().indexOf('\t');
        // For "Application:" the tab is at index 12 and the colon at 11, so the value's x is taken
        // at 13. Testing tab > 0 first keeps tab - 1 a valid index. Rounding to whole pixels stops
        // tiny fractions from counting as separate columns.
        if (tab > 0 && block.text().at(tab - 1) == ':')
            valueColumns.insert(qRound(block.layout()->lineAt(0).cursorToX(tab + 1)));
    }
    // The set holds distinct positions, so one entry means that all values start in the same
    // column; finding no values would fail as well.
    QCOMPARE(valueColumns.size(), 1);
}

void tst_AboutDialog::viewCopyrightsOnlyWithNotices()
{
    m_client->copyrightLong.clear();
    GabAboutDialog without(m_client, nullptr);
    // With no notices the button is not created at all, rather than hidden or disabled.
    QCOMPARE(child<QPushButton>(&without, "viewCopyrights"), nullptr);

    m_client->copyrightLong = "Notice.";
    GabAboutDialog with(m_client, nullptr);
    QPushButton* button = child<QPushButton>(&with, "viewCopyrights");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("View Copyrights"));
    QVERIFY(!button->isDefault());
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would then take the Enter key from OK.
    QVERIFY(!button->autoDefault());
}

void tst_AboutDialog::viewCopyrightsShowsTheNotices()
{
    GabAboutDialog dialog(m_client, nullptr);
    GuiTest::ModalDialogDriver driver;
    QString heading;
    QString notices;
    QSize size;
    // The handler must be in place before the click that brings up the dialog. It copies out what
    // it reads, so the comparisons below don't need the dialog to exist any more.
    driver.onNextModal([&](QWidget* modal) {
        QVERIFY(qobject_cast<AboutLayer::GabCopyrightsDialog*>(modal));
        heading = child<QLabel>(modal, "heading")->text();
        notices = child<QTextEdit>(modal, "notices")->toPlainText();
        size = modal->size();
        QCOMPARE(modal->windowTitle(), QStringLiteral("Copyrights"));
        // Closes the dialog so that the test can go on.
        static_cast<QDialog*>(modal)->accept();
    });
    child<QPushButton>(&dialog, "viewCopyrights")->click();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(heading, QStringLiteral("Copyright Korvane Software"));
    QCOMPARE(notices, QStringLiteral("Notice one.\n\nNotice two."));
    QCOMPARE(size, QSize(550, 450));
}

void tst_AboutDialog::emptyAddressShowsTheCustomText()
{
    // Each side is decided alone. Clearing the left address also drops the left phone numbers,
    // although they are still set, and the custom text takes their place; the right side keeps its
    // address.
    m_client->addressLeft.clear();
    m_client->customLeft = "Left custom text";
    GabAboutDialog dialog(m_client, nullptr);
    QCOMPARE(child<QLabel>(&dialog, "addressLeft"), nullptr);
    QCOMPARE(child<QLabel>(&dialog, "phoneNumbersLeft"), nullptr);
    QCOMPARE(child<QLabel>(&dialog, "customTextLeft")->text(), QStringLiteral("Left custom text"));
    QCOMPARE(child<QLabel>(&dialog, "addressRight")->text(), QStringLiteral("Right street\nRight city"));
    QCOMPARE(child<QLabel>(&dialog, "customTextRight"), nullptr);
}

void tst_AboutDialog::picturePath_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("path");
    // Only a relative path is joined to the documents folder. The resource and absolute rows must
    // come back unchanged, with the folder ignored.
    QTest::newRow("relative") << "Artwork/About.png" << "/opt/docs" << "/opt/docs/Artwork/About.png";
    QTest::newRow("resource") << ":/PxClient/Images/img_About_TorvexClient.png" << "/opt/docs"
                              << ":/PxClient/Images/img_About_TorvexClient.png";
    QTest::newRow("absolute") << "/srv/About.png" << "/opt/docs" << "/srv/About.png";
}

void tst_AboutDialog::picturePath()
{
    QFETCH(QString, picture);
    QFETCH(QString, documents);
    QFETCH(QString, path);
    QCOMPARE(GabAboutDialog::picturePath(picture, documents), path);
}

void tst_AboutDialog::relativePictureIsLoadedFromTheDocuments()
{
    QTemporaryDir documents;
    // An unusual size makes the loaded picture recognisable and shows that it is not scaled.
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QVERIFY(QDir().mkpath(documents.filePath("Artwork")));
    QVERIFY(picture.save(documents.filePath("Artwork/About.png")));
    m_client->picture = "Artwork/About.png";
    m_client->documents = documents.path().toStdString();

    GabAboutDialog dialog(m_client, nullptr);
    QCOMPARE(child<QLabel>(&dialog, "picture")->pixmap().size(), QSize(30, 40));

    m_client->picture = "Artwork/Missing.png";
    GabAboutDialog missing(m_client, nullptr);
    // A file that can't be loaded leaves the label in place with no pixmap.
    QVERIFY(child<QLabel>(&missing, "picture")->pixmap().isNull());
}

void tst_AboutDialog::linksOpenThroughTheShell()
{
    GabAboutDialog dialog(m_client, nullptr);
    QLabel* links = child<QLabel>(&dialog, "links");
    QCOMPARE(links->textFormat(), Qt::RichText);
    // If the label opened links itself, it would not emit linkActivated and the installed opener
    // would be passed by.
    QVERIFY(!links->openExternalLinks());
    // Emitting the signal takes the place of a mouse click on the link.
    emit links->linkActivated(QStringLiteral("https://www.korvane.example/"));
    QCOMPARE(m_opener.targets, QStringList {"https://www.korvane.example/"});
    // Has to be set before the warning is logged; Qt Test also fails the test if the message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Not opening .*only web, mail and file links open"));
    // A link that is not opened says so.
    GuiTest::ModalDialogDriver driver;
    QString told;
    driver.onNextModal([&told](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        told = box ? box->text() : QString();
        if (box)
            box->accept();
    });
    emit links->linkActivated(QStringLiteral("javascript:alert(1)"));
    GUITEST_VERIFY_DRIVER(driver);
    // Still only the first link: the refused one must not reach the opener.
    QCOMPARE(m_opener.targets.size(), 1);
    // The message must end with the refused target on a line of its own.
    QVERIFY2(told.endsWith("\njavascript:alert(1)"), qPrintable(told));
}

void tst_AboutDialog::showAboutDialogAnswersAndTells_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("escape") << false;
}

void tst_AboutDialog::showAboutDialogAnswersAndTells()
{
    QFETCH(bool, accept);
    GuiTest::ModalDialogDriver driver;
    WId shown = 0;
    driver.onNextModal([&](QWidget* modal) {
        QVERIFY(qobject_cast<GabAboutDialog*>(modal));
        // Noted while the dialog exists, to be compared with the ids given to the callbacks after
        // it has closed.
        shown = modal->winId();
        if (accept)
            child<QPushButton>(modal, "ok")->click();
        else
            static_cast<QDialog*>(modal)->reject();
    });
    // OK gives true and reject, which is what Escape does, gives false; so the result equals
    // `accept`.
    QCOMPARE(AboutLayer::showAboutDialog(nullptr, 0), accept);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(FakeAboutClient::windowEvents.size(), 2);
    QCOMPARE(FakeAboutClient::windowEvents.at(0).what, QStringLiteral("shown"));
    QCOMPARE(FakeAboutClient::windowEvents.at(0).window, shown);
    QCOMPARE(FakeAboutClient::windowEvents.at(1).what, QStringLiteral("closed"));
    // The closed callback must name the same window as the shown one, however the dialog ended.
    QCOMPARE(FakeAboutClient::windowEvents.at(1).window, shown);
}

void tst_AboutDialog::splashStaysForItsMinimum()
{
    m_client->minimumDuration = 300;
    QElapsedTimer shownFor;
    // Started before the splash appears, so the measured time can't come out shorter than the time
    // the splash was up.
    shownFor.start();
    AboutLayer::showSplash(nullptr);
    // Expects the splash to be the first top-level widget; value(0) gives null on an empty list,
    // which the next check catches.
    auto* splash = qobject_cast<AboutLayer::SplashAboutDialog*>(QApplication::topLevelWidgets().value(0));
    QVERIFY(splash && splash->isVisible());
    QVERIFY(!splash->canHide());
    // Turns null when the widget is deleted, so it can tell deletion from mere hiding.
    QPointer<QWidget> alive(splash);
    bool eventsRan = false;
    // A zero timer fires only when an event loop runs, which makes it a probe for how
    // finishSplash() waits.
    QTimer::singleShot(0, [&eventsRan] { eventsRan = true; });

    AboutLayer::finishSplash();
    QVERIFY(shownFor.elapsed() >= 300);
    QVERIFY(eventsRan); // it waited in an event loop, not asleep
    QVERIFY(alive.isNull());
    QCOMPARE(FakeAboutClient::windowEvents.size(), 2);
    QCOMPARE(FakeAboutClient::windowEvents.at(0).what, QStringLiteral("shown"));
    QCOMPARE(FakeAboutClient::windowEvents.at(1).what, QStringLiteral("closed"));
    QCOMPARE(FakeAboutClient::windowEvents.at(0).window, FakeAboutClient::windowEvents.at(1).window);
}

void tst_AboutDialog::slowStartClosesTheSplashAtOnce_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("startUp");
    // By the time 200 ms have passed, the 50 ms minimum is long over and nothing is left to wait
    // for.
    QTest::newRow("start-up longer than the minimum") << 50 << 200;
    QTest::newRow("no minimum") << 0 << 0;
    // A negative minimum must act like none and not lead to a wait.
    QTest::newRow("negative minimum") << -5 << 0;
}

void tst_AboutDialog::slowStartClosesTheSplashAtOnce()
{
    QFETCH(int, minimum);
    QFETCH(int, startUp);
    m_client->minimumDuration = minimum;
    AboutLayer::showSplash(nullptr);
    // This wait runs the event loop, so the probe timer is set after it; set earlier, it would
    // fire here and spoil the check.
    QTest::qWait(startUp);
    bool eventsRan = false;
    QTimer::singleShot(0, [&eventsRan] { eventsRan = true; });

    AboutLayer::finishSplash();
    QVERIFY(!eventsRan); // closed without waiting for anything
    // The splash must be gone already, not merely queued for deletion, as no events have run yet.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // Shows that the probe works once events run, and lets it fire while the local flag it refers
    // to still exists.
    QTRY_VERIFY(eventsRan);
}

void tst_AboutDialog::finishWithoutSplashDoesNothing()
{
    AboutLayer::finishSplash();
    QVERIFY(FakeAboutClient::windowEvents.isEmpty());
}

void tst_AboutDialog::splashTakesItsParent()
{
    QWidget window;
    m_client->minimumDuration = 0;
    AboutLayer::showSplash(&window);
    auto* splash = window.findChild<AboutLayer::SplashAboutDialog*>();
    QVERIFY(splash);
    // Having a parent must not turn the splash into a widget embedded in that window.
    QVERIFY(splash->isWindow());
    AboutLayer::finishSplash();
    // The search would also find a hidden child, so this proves that the splash was deleted.
    QCOMPARE(window.findChild<AboutLayer::SplashAboutDialog*>(), nullptr);
}

void tst_AboutDialog::nothingShowsWithoutAnInterface()
{
    // Takes away the host that init() set; each call below must then do nothing, and the dialog
    // must report false without blocking.
    AboutLayer::setClientInterface(nullptr);
    AboutLayer::showSplash(nullptr);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    AboutLayer::finishSplash();
    QCOMPARE(AboutLayer::showAboutDialog(nullptr, 0), false);
    QVERIFY(FakeAboutClient::windowEvents.isEmpty());
}

QTEST_MAIN(tst_AboutDialog)
#include "tst_AboutDialog.moc"
