// The tray over the fake engine and a fake notification area: its balloons and sound as alerts
// arrive through the signal hub, its reminders, its menu of alert jobs, and the main window and the
// processing dialog it brings up. Every test starts a fresh root object, which builds the tray.
#include "ClientCoreFixture.h"
#include "ProcessingTestSupport.h"
#include "TrayTestSupport.h"

#include "Client/JobsPane/JobsPane.h"
#include "Client/Preferences/SettingsManager.h"
#include "Client/Processing/JobCardLabel.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/Messanger.h"
#include "Client/Tray/ActionSubmenu.h"
#include "Client/Tray/SystemTray.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <limits>

using Client09::Messanger;
using Client09::SystemTray;
using GuiTest::ModalDialogDriver;
using ProcessingTest::alertJob;
using ProcessingTest::part;

namespace {

// The expected balloon texts are the untranslated source sentences, with %1 standing for the job's
// name, not its prefix: job J2 is announced as "j2.pdf".
const QString kOneJobTemplate = QStringLiteral("Job %1 requires your attention. Click this message to handle it");
// A count of one has a sentence of its own, so kCountTemplate is right only from two up.
const QString kOneCount = QStringLiteral("1 alert job requires your attention. Click this message to handle this job");
const QString kCountTemplate =
    QStringLiteral("%1 alert jobs require your attention. Click this message to handle these jobs");

// The visible entries of a menu in order, a separator as "-", a submenu as "<title> >".
QStringList entries(const QMenu* menu)
{
    QStringList texts;
    // Hidden actions are left out, so the result is what a user would see. The texts keep their
    // ampersands, which is why the expected lists say "&Quit" and not "Quit".
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else
            texts << (action->menu() ? action->text() + QStringLiteral(" >") : action->text());
    }
    return texts;
}

// Finds the first action with exactly this text, ampersands included. Unlike entries() it also
// finds hidden actions. The tests use the result without checking it, so the text has to match.
QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A preference document for the settings manager, as the preferences dialog hands it over.
QString alertPreferences(const QString& showAlert, const QString& playSound, const QString& repeatMinutes)
{
    // The three values go in through one arg() call, which replaces the markers in a single pass;
    // a percent sign inside a value would not be taken for a marker. The interval is in minutes,
    // while the hub's changeMessageFrequency signal carries seconds.
    return QStringLiteral("<UserPreferences><Group Name=\"Notifications\" QSettingsKey=\"Notifications\">"
                          "<UserPreference QSettingsKey=\"Notifications/ShowAlert\">%1</UserPreference>"
                          "<UserPreference QSettingsKey=\"Notifications/PlaySound\">%2</UserPreference>"
                          "<UserPreference QSettingsKey=\"Notifications/RepeatAlertInterval\">%3</UserPreference>"
                          "</Group></UserPreferences>")
        .arg(showAlert, playSound, repeatMinutes);
}

// Shows each text of the tray as "<text>", as it went through translation: a sentence put together
// from pieces shows the marks inside it.
class MarkingTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has no text, and the lookup goes on to the next
    // translator or the source text. Thus only the tray's own context gets the marks.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("Client09::SystemTray"))
            return QString();
        return QLatin1Char('<') + QString::fromUtf8(source) + QLatin1Char('>');
    }
    // No catalogue is loaded, so the base class would report an empty translator, and
    // installTranslator() sends no LanguageChange event for one of those.
    bool isEmpty() const override { return false; }
};

} // namespace

// Alerts go in as signals of the hub or, in theMenuFollowsTheJobsPane(), as engine events to the
// jobs pane. What comes out is read from the fake notification area, the sound counter, the tray's
// menu and the windows. Clicks are made by emitting the notification area's own signals. The fakes
// and the fixture last for the whole run; the root object, the tray and the engine's server are
// made anew by init(), which is why the sound count is reset there.
class tst_SystemTray : public QObject
{
    Q_OBJECT

private:
    // A member by value, so the fakes are in place before the first start() builds a tray.
    TrayTest::TrayFakes m_fakes;
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
    // Set anew by init() for the server "Main"; the job records made by job() carry it.
    ulong m_connectionId = 0;

    // Looked up at every use and not kept, because tests destroy and rebuild the tray. It is null
    // once the fixture has stopped.
    static SystemTray* tray() { return SystemTray::instance(); }
    // Belongs to the current tray: it turns null when the tray goes, as
    // soundIsAPrivateCopyRemovedWithTheTray() checks.
    TrayTest::FakeTrayBackend* backend() const { return m_fakes.backend(); }
    Client09::ClientWindow* window() const { return m_fixture->core()->window(); }

    // An alert job of the fake engine's server, routes named as given.
    JobInfo09 job(const QString& prefix, const QStringList& routes = {QStringLiteral("Approved")},
                  const QString& metadata = QString()) const
    {
        // The prefix also decides the name the tray shows, so "J1" gives "j1.pdf". The record is
        // not marked as a new alert; tests that want the named balloon set isNewAlert themselves.
        return ProcessingTest::jobRecord(alertJob(prefix, routes, false, metadata), m_connectionId);
    }

    // The jobs pane's report: the recent alert jobs, then how many there are.
    static void announce(QList<JobInfo09> jobs, int count)
    {
        // The tray clears isNewAlert through this pointer. Since the parameter is a copy, the
        // caller's list keeps its marks; tests that look at the cleared mark emit the signal with
        // their own list.
        emit Messanger::instance()->alertJobsList(&jobs);
        // Sent after the list, so the count's balloon is the last one shown and decides what a
        // click does.
        emit Messanger::instance()->alertJobsNum(count);
    }

    static void applyPreferences(const QString& document)
    {
        // Takes effect within the call: the tests read the timer and the balloons right after it.
        Client09::SettingsManager::instance()->applyUserPreferences(document);
    }

    // Runs the action on the processing dialog once it opens, then cancels it.
    static ModalDialogDriver::Action onProcessingDialog(std::function<void(Client09::ProcessingDialog*)> action)
    {
        // The action is captured by value because the returned function runs later, when this one
        // has long returned and its parameter is gone.
        return [action](QWidget* modal) {
            auto* dialog = qobject_cast<Client09::ProcessingDialog*>(modal);
            QVERIFY(dialog);
            action(dialog);
            // Cancelling ends the modal run. Without it the trigger or click that opened the
            // dialog would not return to the test.
            part<QPushButton>(dialog, "CancelButton")->click();
        };
    }

    static QString shownPrefix(Client09::ProcessingDialog* dialog)
    {
        // Read from the card the dialog displays, so it tells which job the user would see and not
        // merely which one was passed in.
        return part<Client09::JobCardLabel>(dialog, "JobCard")->job().prefix;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<ClientCoreTest::Fixture>();
        ClientCoreTest::clearSettings();
    }
    void init()
    {
        // No window geometry of an earlier test (a maximised one would show the window at once).
        ClientCoreTest::clearSettings();
        // Builds the root object and its tray while the engine has no server. The first menu
        // therefore has no view entries, which iconShowsTheProductWithItsMenu() relies on.
        m_fixture->start();
        // Added after the start, and the menu is not rebuilt by it: the view entries appear with
        // the next list of jobs or the next opening of the menu.
        m_connectionId = m_fixture->engine()->addServer(QStringLiteral("Main")).id();
        QVERIFY(tray());
        QVERIFY(backend());
        // The fakes outlive the single test, so the count would otherwise carry over from the one
        // before.
        m_fakes.resetPlays();
    }
    // Takes the tray down with the root object, so the next init() starts from nothing.
    void cleanup() { m_fixture->stop(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void iconShowsTheProductWithItsMenu();
    void soundIsAPrivateCopyRemovedWithTheTray();
    void defaultsBeforeThePreferences();
    void countBalloonsAndSounds_data();
    void countBalloonsAndSounds();
    void oneNewJobIsNamedThenCounted();
    void severalNewJobsAreOnlyCounted();
    void preferencesTurnBalloonsAndSoundOff_data();
    void preferencesTurnBalloonsAndSoundOff();
    void balloonTextIsEscapedWhereTheDesktopReadsMarkup_data();
    void balloonTextIsEscapedWhereTheDesktopReadsMarkup();
    void remindersComeFromThePreferenceInMinutes();
    void reminderTexts();
    void balloonTextsInEachLanguage_data();
    void balloonTextsInEachLanguage();
    void repeatInterval_data();
    void repeatInterval();
    void sevenJobsGiveFiveSubmenusWithTheFifthOnTop();
    void jobsNeedingTheDialogGetProcessJob_data();
    void jobsNeedingTheDialogGetProcessJob();
    void twoRoutesWithoutMetadataAreListed();
    void theMenuFollowsTheJobsPane();
    void namesMakeNoShortcuts();
    void reportEntriesNeedAReport_data();
    void reportEntriesNeedAReport();
    void jobActionsGoThroughTheHub();
    void jobsAndMessagesEntriesNeedTheRight_data();
    void jobsAndMessagesEntriesNeedTheRight();
    void singleJobBalloonOpensTheProcessingDialog();
    void countBalloonBringsBackTheWindow();
    void reminderWithoutAJobDoesNothingOnClick();
    void onlyTheCheckMessageBringsBackTheWindow();
    void doubleClickBringsBackAMaximisedWindow();
    void rightClickRebuildsAndShowsAnOpenMenuAgain();
    void viewEntriesSwitchTheView();
};

void tst_SystemTray::iconShowsTheProductWithItsMenu()
{
    QVERIFY(backend()->isVisible());
    QCOMPARE(backend()->toolTip(), QStringLiteral("TorvexClient"));
    QVERIFY(!backend()->icon().isNull());
    // The very same menu object, not a copy: a rebuild of the tray's menu needs no second
    // hand-over to the notification area.
    QCOMPARE(backend()->menu(), tray()->contextMenu());
    // The engine had no connection when the tray was built: no view entries.
    QCOMPARE(entries(tray()->contextMenu()),
             (QStringList {"Refresh alert jobs", "-", "&Submit file", "&Submit folder", "-", "&Show connections",
                           "&Show preferences", "-", "&Quit"}));
}

void tst_SystemTray::soundIsAPrivateCopyRemovedWithTheTray()
{
    const QString path = tray()->soundFilePath();
    // The path the tray reports is also the one last given to the player, so the sound really
    // comes from the copy.
    QCOMPARE(m_fakes.soundPaths().last(), path);
    const QFileInfo info(path);
    // Both sides are made absolute, so a temporary folder configured as a relative path compares
    // equal.
    QCOMPARE(info.absolutePath(), QFileInfo(QVCore::BaseFileHandler::GetInstance()->tempRoot()).absoluteFilePath());
    QVERIFY(info.fileName().startsWith(QLatin1String("mimetmpfile")));
    QVERIFY(info.fileName().endsWith(QLatin1String(".wav")));
    QFile copy(path);
    QFile resource(QStringLiteral(":/PxClient/Sound/alert.wav"));
    QVERIFY(copy.open(QIODevice::ReadOnly) && resource.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), resource.readAll());
    // Closed before the tray goes, since Windows refuses to delete a file that is still open. That
    // would spoil the check for its removal.
    copy.close();

    // Stopped early to watch the removal. cleanup() calls stop() again afterwards, so stop() has
    // to accept a fixture that is already stopped.
    m_fixture->stop();
    QVERIFY(!SystemTray::instance());
    QVERIFY(!backend());
    // Uses the path saved at the top, as there is no tray left to ask.
    QVERIFY(!QFileInfo::exists(path));
}

void tst_SystemTray::defaultsBeforeThePreferences()
{
    // The root object's tray took the preferences at once; a tray of its own has had none.
    SystemTray::destroyInstance();
    SystemTray* fresh = SystemTray::create(m_fixture->core());
    QVERIFY(!fresh->repeatTimer().isActive());
    // Balloon and sound are both on without any preference. The count alone is enough for them:
    // the list is empty here and 2 is still announced.
    announce({}, 2);
    QCOMPARE(backend()->takeTexts(), QStringList {kCountTemplate.arg(2)});
    QCOMPARE(m_fakes.plays(), 1);
}

void tst_SystemTray::countBalloonsAndSounds_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("balloons");
    QTest::addColumn<int>("plays");
    // The same count twice gives one balloon but two sounds: a repeated text is not shown again,
    // yet each count above zero plays.
    QTest::newRow("3 then 3") << QList<int> {3, 3} << QStringList {kCountTemplate.arg(3)} << 2;
    QTest::newRow("3 then 2") << QList<int> {3, 2} << QStringList {kCountTemplate.arg(3), kCountTemplate.arg(2)} << 2;
    QTest::newRow("1") << QList<int> {1} << QStringList {kOneCount} << 1;
    // Neither zero nor a negative count shows or plays anything.
    QTest::newRow("0 and below") << QList<int> {0, -1} << QStringList() << 0;
}

void tst_SystemTray::countBalloonsAndSounds()
{
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, balloons);
    QFETCH(int, plays);
    // Only counts are sent, no lists, so each balloon here comes from the count alone.
    for (int count : counts)
        emit Messanger::instance()->alertJobsNum(count);
    // takeTexts() also empties the record, so a later call returns only what was shown since.
    QCOMPARE(backend()->takeTexts(), balloons);
    QCOMPARE(m_fakes.plays(), plays);
}

void tst_SystemTray::oneNewJobIsNamedThenCounted()
{
    // Emitted with the test's own list rather than through announce(), whose copy would hide that
    // the tray clears the mark.
    QList<JobInfo09> jobs {job(QStringLiteral("J1")), job(QStringLiteral("J2"))};
    jobs[1].isNewAlert = true;
    emit Messanger::instance()->alertJobsList(&jobs);
    // Counted once: the mark is cleared in the jobs pane's list.
    QVERIFY(!jobs[1].isNewAlert);
    // The list has already named j2.pdf; the count adds a balloon of its own for both jobs, so two
    // balloons and two sounds are expected.
    emit Messanger::instance()->alertJobsNum(2);

    const QList<TrayTest::Balloon> shown = backend()->balloons();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, kOneJobTemplate.arg(QStringLiteral("j2.pdf")));
    QCOMPARE(shown[1].text, kCountTemplate.arg(2));
    QCOMPARE(shown[0].title, QStringLiteral("TorvexClient"));
    QCOMPARE(shown[0].icon, QSystemTrayIcon::Warning);
    // In milliseconds, so the balloon asks for six seconds.
    QCOMPARE(shown[0].displayMs, 6000);
    QCOMPARE(m_fakes.plays(), 2);
}

void tst_SystemTray::severalNewJobsAreOnlyCounted()
{
    QList<JobInfo09> jobs {job(QStringLiteral("J1")), job(QStringLiteral("J2"))};
    jobs[0].isNewAlert = true;
    jobs[1].isNewAlert = true;
    // With two marks set the list signal stays silent, and the one balloon and one sound come from
    // the count. A single mark would have given two of each.
    announce(jobs, 2);
    QCOMPARE(backend()->takeTexts(), QStringList {kCountTemplate.arg(2)});
    QCOMPARE(m_fakes.plays(), 1);
}

void tst_SystemTray::preferencesTurnBalloonsAndSoundOff_data()
{
    QTest::addColumn<QString>("showAlert");
    QTest::addColumn<QString>("playSound");
    QTest::addColumn<int>("balloons");
    QTest::addColumn<int>("plays");
    // One new job causes two announcements, by name and by count, so 2 is the full number. The
    // rows show that the balloon and the sound are switched independently: turning one off leaves
    // the other at 2.
    QTest::newRow("balloons off") << "No" << "Pong" << 0 << 2;
    QTest::newRow("sound off") << "Yes" << "None" << 2 << 0;
    QTest::newRow("both on") << "Yes" << "Pong" << 2 << 2;
}

void tst_SystemTray::preferencesTurnBalloonsAndSoundOff()
{
    QFETCH(QString, showAlert);
    QFETCH(QString, playSound);
    QFETCH(int, balloons);
    QFETCH(int, plays);
    // Replaces the defaults that the root object applied in init(), so these values decide about
    // the announcements that follow.
    applyPreferences(alertPreferences(showAlert, playSound, QStringLiteral("5")));
    QList<JobInfo09> jobs {job(QStringLiteral("J1"))};
    jobs[0].isNewAlert = true;
    announce(jobs, 1);
    QCOMPARE(backend()->balloons().size(), balloons);
    QCOMPARE(m_fakes.plays(), plays);
}

void tst_SystemTray::balloonTextIsEscapedWhereTheDesktopReadsMarkup_data()
{
    QTest::addColumn<bool>("readsMarkup");
    QTest::addColumn<QString>("shownName");
    // The angle brackets, the ampersand and the quotes of the name are escaped, each once. The
    // sentence around it holds none of these characters, so it looks the same in both rows.
    QTest::newRow("markup") << true << QStringLiteral("&lt;b&gt;R&amp;D&lt;/b&gt; &quot;1&quot;.pdf");
    QTest::newRow("plain") << false << QStringLiteral("<b>R&D</b> \"1\".pdf");
}

void tst_SystemTray::balloonTextIsEscapedWhereTheDesktopReadsMarkup()
{
    QFETCH(bool, readsMarkup);
    QFETCH(QString, shownName);
    m_fakes.setReadsMarkup(readsMarkup);
    // Starts a second root object, because the tray of init() was built before the flag was set.
    m_fixture->start();
    // Put back at once: the new tray took the answer while it was built, and the trays of later
    // tests must not get it.
    m_fakes.setReadsMarkup(false);

    QList<JobInfo09> jobs {job(QStringLiteral("J1"))};
    jobs[0].name = QStringLiteral("<b>R&D</b> \"1\".pdf");
    jobs[0].isNewAlert = true;
    emit Messanger::instance()->alertJobsList(&jobs);
    QCOMPARE(backend()->takeTexts(), QStringList {kOneJobTemplate.arg(shownName)});
}

void tst_SystemTray::remindersComeFromThePreferenceInMinutes()
{
    // The root object applied the preference's default: every 5 minutes.
    QVERIFY(tray()->repeatTimer().isActive());
    // 5 minutes * 60 * 1000 = 300000 ms.
    QCOMPARE(tray()->repeatTimer().interval(), 300000);

    // Created after the start, so the frequency sent for the default is not counted.
    QSignalSpy frequency(Messanger::instance(), &Messanger::changeMessageFrequency);
    applyPreferences(alertPreferences(QStringLiteral("Yes"), QStringLiteral("Pong"), QStringLiteral("2")));
    QCOMPARE(frequency.size(), 1);
    // The signal carries seconds: 2 minutes become 120, and the timer then runs at 120 * 1000 =
    // 120000 ms.
    QCOMPARE(frequency.first().first().toInt(), 120);
    QVERIFY(tray()->repeatTimer().isActive());
    QCOMPARE(tray()->repeatTimer().interval(), 120000);

    // Zero minutes stops a timer that is running, not just one that has yet to start.
    applyPreferences(alertPreferences(QStringLiteral("Yes"), QStringLiteral("Pong"), QStringLiteral("0")));
    QVERIFY(!tray()->repeatTimer().isActive());
}

void tst_SystemTray::reminderTexts()
{
    // No alert job: no reminder.
    tray()->showRepeatingMessage();
    QVERIFY(backend()->balloons().isEmpty());

    announce({job(QStringLiteral("J1"))}, 1);
    // Drops the balloon of the count, so that only reminders are left to compare. The sound
    // counter is reset for the same reason.
    backend()->takeTexts();
    m_fakes.resetPlays();
    // A reminder is shown each time, even with the same text, and never plays the sound.
    tray()->showRepeatingMessage();
    tray()->showRepeatingMessage();
    // With one job the reminder names it; with several it gives their number.
    const QString oneJob = QStringLiteral("Job j1.pdf remains unprocessed. Click this message to handle it");
    QCOMPARE(backend()->takeTexts(), (QStringList {oneJob, oneJob}));

    announce({job(QStringLiteral("J1")), job(QStringLiteral("J2")), job(QStringLiteral("J3"))}, 3);
    backend()->takeTexts();
    tray()->showRepeatingMessage();
    QCOMPARE(backend()->takeTexts(),
             QStringList {QStringLiteral("3 alert jobs remains unprocessed. Click this message to handle it")});
    // The one sound belongs to the announcement of three jobs. The three reminders before this
    // line added none.
    QCOMPARE(m_fakes.plays(), 1);

    // A reminder leaves the last new-alert balloon as it was: the same count is not announced again.
    announce({job(QStringLiteral("J1")), job(QStringLiteral("J2")), job(QStringLiteral("J3"))}, 3);
    // The text is still the one last announced, so it is not shown a second time. Had the reminder
    // replaced the remembered text, the balloon would appear again.
    QVERIFY(backend()->takeTexts().isEmpty());

    // A count of zero ends the reminders, although the last list still held three jobs.
    emit Messanger::instance()->alertJobsNum(0);
    tray()->showRepeatingMessage();
    QVERIFY(backend()->takeTexts().isEmpty());
}

void tst_SystemTray::balloonTextsInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    // The four texts stand in the order in which the test collects them: one new job, a count, the
    // reminder for several jobs, the reminder for one. The empty language leaves the source texts.
    QTest::newRow("English") << QString()
                             << QStringList{QStringLiteral("Job j4.pdf requires your attention. Click this message to "
                                                           "handle it"),
                                            QStringLiteral("3 alert jobs require your attention. Click this message to "
                                                           "handle these jobs"),
                                            QStringLiteral("3 alert jobs remains unprocessed. Click this message to "
                                                           "handle it"),
                                            QStringLiteral("Job j1.pdf remains unprocessed. Click this message to "
                                                           "handle it")};
    QTest::newRow("German") << QStringLiteral("deDE")
                            << QStringList{QStringLiteral("Der Auftrag j4.pdf erfordert Ihre Aufmerksamkeit. Klicken "
                                                          "Sie auf diese Meldung, um ihn zu bearbeiten"),
                                           QStringLiteral("3 Alarmaufträge erfordern Ihre Aufmerksamkeit. Klicken Sie "
                                                          "auf diese Meldung, um sie zu bearbeiten"),
                                           QStringLiteral("3 Alarmaufträge sind noch nicht bearbeitet. Klicken Sie auf "
                                                          "diese Meldung, um sie zu bearbeiten"),
                                           QStringLiteral("Der Auftrag j1.pdf ist noch nicht bearbeitet. Klicken Sie "
                                                          "auf diese Meldung, um ihn zu bearbeiten")};
    QTest::newRow("French") << QStringLiteral("frFR")
                            << QStringList{QStringLiteral("Le travail j4.pdf demande votre attention. Cliquez sur ce "
                                                          "message pour le traiter"),
                                           QStringLiteral("3 travaux en alerte demandent votre attention. Cliquez sur "
                                                          "ce message pour les traiter"),
                                           QStringLiteral("3 travaux en alerte restent à traiter. Cliquez sur ce "
                                                          "message pour les traiter"),
                                           QStringLiteral("Le travail j1.pdf reste à traiter. Cliquez sur ce message "
                                                          "pour le traiter")};
    // Each text one sentence for the translator, the name or count in it where the language puts it.
    QTest::newRow("one sentence each") << QStringLiteral("marked")
                                       << QStringList{QStringLiteral("<Job j4.pdf requires your attention. Click this "
                                                                     "message to handle it>"),
                                                      QStringLiteral("<3 alert jobs require your attention. Click "
                                                                     "this message to handle these jobs>"),
                                                      QStringLiteral("<3 alert jobs remains unprocessed. Click this "
                                                                     "message to handle it>"),
                                                      QStringLiteral("<Job j1.pdf remains unprocessed. Click this "
                                                                     "message to handle it>")};
}

// A new alert job named, a count of new ones, and the reminders of several and of one.
void tst_SystemTray::balloonTextsInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    // Declared in every row but installed only for "marked"; it has to live until it is removed at
    // the end.
    MarkingTranslator marking;
    std::unique_ptr<GuiTest::PackLanguage> pack;
    if (language == QLatin1String("marked")) {
        QCoreApplication::installTranslator(&marking);
    } else {
        // The pack lives in a pointer outside this branch, so the language stays in force until
        // the test ends.
        pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
        QVERIFY(!pack || pack->isInstalled());
    }

    QList<JobInfo09> fresh{job(QStringLiteral("J4"))};
    fresh[0].isNewAlert = true;
    // Sent without a count, so j4.pdf is named and no second balloon follows.
    emit Messanger::instance()->alertJobsList(&fresh);
    QStringList shown = backend()->takeTexts();
    // None of these jobs is marked as new, so only the count speaks. The list and count also set
    // up the reminder for three jobs that follows.
    announce({job(QStringLiteral("J1")), job(QStringLiteral("J2")), job(QStringLiteral("J3"))}, 3);
    shown << backend()->takeTexts();
    tray()->showRepeatingMessage();
    shown << backend()->takeTexts();
    announce({job(QStringLiteral("J1"))}, 1);
    // The announcement of a single job is not among the expected texts, so it is thrown away
    // before the reminder.
    backend()->takeTexts();
    tray()->showRepeatingMessage();
    shown << backend()->takeTexts();
    // Removed before the comparison, since a failing QCOMPARE returns from the function at once.
    // In rows that never installed it the call has no effect.
    QCoreApplication::removeTranslator(&marking);
    QCOMPARE(shown, texts);
}

void tst_SystemTray::repeatInterval_data()
{
    // The largest whole number of seconds whose milliseconds fit an int: 2147483647 / 1000 =
    // 2147483 by integer division, times 1000 = 2147483000.
    constexpr int longest = std::numeric_limits<int>::max() / 1000 * 1000;
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("2 minutes") << 120 << 120000;
    QTest::newRow("1 second") << 1 << 1000;
    // -1 is no interval but this table's sign for a timer that must not run.
    QTest::newRow("0: off") << 0 << -1;
    QTest::newRow("negative: off") << -60 << -1;
    QTest::newRow("int range") << std::numeric_limits<int>::max() / 1000 << longest;
    // 2147484 s would be 2147484000 ms, more than an int holds. The interval stays at the longest
    // one instead of wrapping to a negative value.
    QTest::newRow("beyond int range") << std::numeric_limits<int>::max() / 1000 + 1 << longest;
    QTest::newRow("largest") << std::numeric_limits<int>::max() << longest;
}

void tst_SystemTray::repeatInterval()
{
    QFETCH(int, seconds);
    QFETCH(int, intervalMs);
    // Sent straight to the hub, past the preferences. The timer is already running at the default
    // of five minutes, so the rows for "off" show that it is really stopped.
    emit Messanger::instance()->changeMessageFrequency(seconds);
    QCOMPARE(tray()->repeatTimer().isActive(), intervalMs > 0);
    if (intervalMs > 0)
        QCOMPARE(tray()->repeatTimer().interval(), intervalMs);
}

void tst_SystemTray::sevenJobsGiveFiveSubmenusWithTheFifthOnTop()
{
    QList<JobInfo09> jobs;
    for (int i = 1; i <= 7; ++i)
        jobs << job(QStringLiteral("J%1").arg(i));
    // Only the first five jobs of the list get a submenu, and they stand in reverse: J5 on top, J1
    // at the bottom, J6 and J7 left out.
    announce(jobs, 7);
    QCOMPARE(entries(tray()->contextMenu()).mid(0, 7),
             (QStringList {"Show jobs", "j5.pdf >", "j4.pdf >", "j3.pdf >", "j2.pdf >", "j1.pdf >",
                           "Refresh alert jobs"}));

    // A shorter list leaves only its own submenus.
    announce(jobs.mid(5), 2);
    // mid(5) leaves J6 and J7, now the first two of their list, so both are shown and the later
    // one is on top again.
    QCOMPARE(entries(tray()->contextMenu()).mid(0, 4),
             (QStringList {"Show jobs", "j7.pdf >", "j6.pdf >", "Refresh alert jobs"}));
    announce({}, 0);
    QCOMPARE(entries(tray()->contextMenu()).mid(0, 2), (QStringList {"Show jobs", "Refresh alert jobs"}));
}

void tst_SystemTray::jobsNeedingTheDialogGetProcessJob_data()
{
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<bool>("multipleOutputs");
    // Each row has a single reason for the dialog. Metadata is enough even with one route, four
    // routes are too many to list, and multiple outputs need it even with two routes, which
    // twoRoutesWithoutMetadataAreListed() otherwise shows as a submenu.
    QTest::newRow("metadata") << QStringList {"A"} << ProcessingTest::customerMetadata("ACME") << false;
    QTest::newRow("four routes") << QStringList {"A", "B", "C", "D"} << QString() << false;
    QTest::newRow("multiple outputs") << QStringList {"A", "B"} << QString() << true;
}

void tst_SystemTray::jobsNeedingTheDialogGetProcessJob()
{
    QFETCH(QStringList, routes);
    QFETCH(QString, metadata);
    QFETCH(bool, multipleOutputs);
    JobInfo09 alert = job(QStringLiteral("J1"), routes, metadata);
    alert.isAllowMultipleOutputs = multipleOutputs;
    // Filled twice, as the jobs pane's reports come: the entry still acts.
    announce({alert}, 1);
    announce({alert}, 1);
    // The index follows the list of jobs, not the order on screen: 0 is the first job, which
    // stands lowest among the submenus.
    const Client09::ActionSubmenu* submenu = tray()->alertSubmenu(0);
    QCOMPARE(entries(submenu),
             (QStringList {"Process Job", "-", "View Job", "Save Copy As...", "Open Report", "Save Report..."}));

    QString shown;
    ModalDialogDriver driver;
    // Set up before the trigger, because triggering the entry opens the modal dialog and comes
    // back only after it has closed.
    driver.onNextModal(onProcessingDialog([&shown](Client09::ProcessingDialog* dialog) { shown = shownPrefix(dialog); }));
    entry(submenu, QStringLiteral("Process Job"))->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, QStringLiteral("J1"));
}

void tst_SystemTray::twoRoutesWithoutMetadataAreListed()
{
    announce({job(QStringLiteral("J1"), {"Approved", "Rejected"})}, 1);
    const Client09::ActionSubmenu* submenu = tray()->alertSubmenu(0);
    // Here "Process Job" is a submenu of routes, and choosing one processes the job without the
    // dialog.
    QCOMPARE(entries(submenu),
             (QStringList {"Process Job >", "-", "View Job", "Save Copy As...", "Open Report", "Save Report..."}));
    QCOMPARE(entries(submenu->routesMenu()), (QStringList {"Approved", "Rejected"}));

    // Refilled with a job of one route, the submenu lists that route alone.
    announce({job(QStringLiteral("J2"), {"Archive"})}, 1);
    // Read through the pointer taken before the refill: a submenu is reused for another job, and
    // its old routes must not stay behind.
    QCOMPARE(entries(submenu->routesMenu()), QStringList {"Archive"});
}

// Between two job lists of the server the menu follows the jobs pane's alert jobs: a job routed from
// here leaves it at once and comes back when the server refuses the route. Nothing is announced
// again; the reminders count what is left.
void tst_SystemTray::theMenuFollowsTheJobsPane()
{
    // Gives the titles of the job submenus, cutting the " >" that entries() adds. Sorted, so the
    // test does not depend on the order in which the jobs pane reports them.
    const auto listed = [] {
        QStringList titles;
        for (const QString& text : entries(tray()->contextMenu())) {
            if (text.endsWith(QLatin1String(" >")))
                titles << text.chopped(2);
        }
        titles.sort();
        return titles;
    };
    ClientLib09::UserJobsArrivedEvent arrived(m_connectionId, QStringLiteral("operator"), {}, {}, {},
        {job(QStringLiteral("J1"), {"Approved", "Rejected"}), job(QStringLiteral("J2"))});
    // Goes to the jobs pane and not to the hub, so that the pane itself makes the report the tray
    // receives.
    QCoreApplication::sendEvent(Client09::ClientCore::jobsPane(), &arrived);
    // Delivers what was posted in reaction to the event; the menu is read only after that.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(listed(), (QStringList {"j1.pdf", "j2.pdf"}));
    QCOMPARE(backend()->takeTexts(), QStringList {kCountTemplate.arg(2)});
    m_fakes.resetPlays();

    const Client09::ActionSubmenu* first = nullptr;
    // The pane's order is not assumed, so the submenu of J1 is looked up by its title among all
    // the places there are.
    for (int i = 0; i < SystemTray::kMaxAlertSubmenus; ++i) {
        if (tray()->alertSubmenu(i)->title() == QLatin1String("j1.pdf"))
            first = tray()->alertSubmenu(i);
    }
    QVERIFY(first);
    entry(first->routesMenu(), QStringLiteral("Rejected"))->trigger();
    // Pushed once the server said nobody else holds the job's lock.
    QTRY_COMPARE(m_fixture->engine()->calls().filter(QStringLiteral("pushJobs(")).size(), 1);
    // The menu follows through posted events, which have to be delivered before it is read.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(listed(), QStringList {"j2.pdf"});
    // The reminder now names J2, the only job left, although no new count balloon was shown.
    tray()->showRepeatingMessage();
    QCOMPARE(backend()->takeTexts(),
             QStringList {QStringLiteral("Job j2.pdf remains unprocessed. Click this message to handle it")});

    ModalDialogDriver driver;
    // The refusal brings up a message box, which would hold the next sendEvent() for good if
    // nothing were ready to press OK.
    driver.onNextModal(ModalDialogDriver::clickButton(QMessageBox::Ok));
    // The refusal identifies the job by its name, "j1.pdf", not by its prefix.
    ClientLib09::UnableProcessingEvent refused({QStringLiteral("j1.pdf")});
    QCoreApplication::sendEvent(Client09::ClientCore::jobsPane(), &refused);
    GUITEST_VERIFY_DRIVER(driver);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(listed(), (QStringList {"j1.pdf", "j2.pdf"}));
    tray()->showRepeatingMessage();
    QCOMPARE(backend()->takeTexts(),
             QStringList {QStringLiteral("2 alert jobs remains unprocessed. Click this message to handle it")});
    // Counted from the reset after the first announcement: neither the job's leaving nor its
    // return made a sound.
    QCOMPARE(m_fakes.plays(), 0);
}

void tst_SystemTray::namesMakeNoShortcuts()
{
    JobInfo09 alert = job(QStringLiteral("J1"), {"Sales & Marketing", "R&D"});
    alert.name = QStringLiteral("Q&A.pdf");
    announce({alert}, 1);
    const Client09::ActionSubmenu* submenu = tray()->alertSubmenu(0);
    // In a menu text a single ampersand marks the next letter as a shortcut and is not drawn,
    // while a doubled one is shown as one. "Q&A.pdf" therefore has to be set as "Q&&A.pdf", and
    // route names likewise.
    QCOMPARE(submenu->title(), QStringLiteral("Q&&A.pdf"));
    QCOMPARE(entries(submenu->routesMenu()), (QStringList {"Sales && Marketing", "R&&D"}));
}

void tst_SystemTray::reportEntriesNeedAReport_data()
{
    QTest::addColumn<QString>("reportFileName");
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<bool>("enabled");
    // Both conditions are needed, a file name for the report and the permission to view it; the
    // other two rows each take one away.
    QTest::newRow("report to view") << "report.pdf" << true << true;
    QTest::newRow("no report file name") << "" << true << false;
    QTest::newRow("viewing not allowed") << "report.pdf" << false << false;
}

void tst_SystemTray::reportEntriesNeedAReport()
{
    QFETCH(QString, reportFileName);
    QFETCH(bool, viewing);
    QFETCH(bool, enabled);
    JobInfo09 alert = job(QStringLiteral("J1"));
    alert.reportFileName = reportFileName;
    alert.isEnableReportViewing = viewing;
    announce({alert}, 1);
    const Client09::ActionSubmenu* submenu = tray()->alertSubmenu(0);
    QCOMPARE(entry(submenu, QStringLiteral("Open Report"))->isEnabled(), enabled);
    QCOMPARE(entry(submenu, QStringLiteral("Save Report..."))->isEnabled(), enabled);
    // The job's own entry does not depend on the report and stays enabled in all rows.
    QVERIFY(entry(submenu, QStringLiteral("View Job"))->isEnabled());
}

void tst_SystemTray::jobActionsGoThroughTheHub()
{
    JobInfo09 alert = job(QStringLiteral("J1"));
    alert.reportFileName = QStringLiteral("report.pdf");
    alert.isEnableReportViewing = true;
    announce({alert, job(QStringLiteral("J2"))}, 2);

    QStringList received;
    Messanger* hub = Messanger::instance();
    // Only the entries' signals are under test: the jobs pane would download and ask where to save.
    for (auto signal : {&Messanger::viewJobHandler, &Messanger::saveJobHandler, &Messanger::openReportHandler,
             &Messanger::saveReportHandler})
        disconnect(hub, signal, nullptr, nullptr);
    // Makes one recorder for each signal. The list is captured by reference and outlives the
    // calls; the name is copied, as it ends with each call.
    const auto record = [&received](const char* name) {
        return [&received, name](JobInfo09* job) { received << QLatin1String(name) + QLatin1Char(':') + job->prefix; };
    };
    connect(hub, &Messanger::viewJobHandler, this, record("view"));
    connect(hub, &Messanger::saveJobHandler, this, record("save"));
    connect(hub, &Messanger::openReportHandler, this, record("open report"));
    connect(hub, &Messanger::saveReportHandler, this, record("save report"));
    // Refilled after the connections were made: still one call per choice.
    announce({alert, job(QStringLiteral("J2"))}, 2);

    // The last three entries of this submenu act only because J1 has a viewable report; J2 has
    // none, so only its "View Job" is tried.
    const Client09::ActionSubmenu* first = tray()->alertSubmenu(0);
    for (const char* text : {"View Job", "Save Copy As...", "Open Report", "Save Report..."})
        entry(first, QLatin1String(text))->trigger();
    entry(tray()->alertSubmenu(1), QStringLiteral("View Job"))->trigger();
    // The recorders refer to the local list while the test object lives on, so they are cut off
    // before the function can return, also by a failing comparison.
    disconnect(hub, nullptr, this, nullptr);
    // Exact equality also rules out double calls after the refill and a submenu that acts on its
    // neighbour's job.
    QCOMPARE(received, (QStringList {"view:J1", "save:J1", "open report:J1", "save report:J1", "view:J2"}));
}

void tst_SystemTray::jobsAndMessagesEntriesNeedTheRight_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("shown");
    // The two view entries come and go together, so one expected value serves both.
    QTest::newRow("operator") << "operator" << true;
    QTest::newRow("customer") << "customer" << false;
    QTest::newRow("operator, disabled") << "disabled" << false;
    QTest::newRow("no connection") << "none" << false;
}

void tst_SystemTray::jobsAndMessagesEntriesNeedTheRight()
{
    QFETCH(QString, connection);
    QFETCH(bool, shown);
    // The rows change the connection only after the tray was built, so the menu has to ask for the
    // right when it is rebuilt, not remember it.
    ClientLib09::FakeServerProxy* engine = m_fixture->engine();
    if (connection == QLatin1String("customer"))
        engine->connection(m_connectionId)->setRole(int(ConnectionInfo::CustomerRole));
    else if (connection == QLatin1String("disabled"))
        engine->connection(m_connectionId)->setEnabled(false);
    else if (connection == QLatin1String("none"))
        engine->removeConnection(m_connectionId);
    // Whether "Show jobs" and "&Show messages" are in the menu.
    const auto viewEntries = [] {
        const QStringList texts = entries(tray()->contextMenu());
        return QList<bool> {texts.contains(QStringLiteral("Show jobs")), texts.contains(QStringLiteral("&Show messages"))};
    };
    // Rebuilt with a list of alert jobs.
    announce({}, 0);
    QCOMPARE(viewEntries(), (QList<bool> {shown, shown}));

    // Opening the menu asks again.
    engine->addServer(QStringLiteral("Second"));
    // No new list was sent, so opening the menu is what makes it ask. One connection with the
    // right is enough: the entries come back even where the first one belongs to a customer or is
    // disabled.
    tray()->contextMenu()->popup(QPoint(10, 10));
    QCOMPARE(viewEntries(), (QList<bool> {true, true}));
    tray()->contextMenu()->close();
}

void tst_SystemTray::singleJobBalloonOpensTheProcessingDialog()
{
    QList<JobInfo09> jobs {job(QStringLiteral("J1")), job(QStringLiteral("J2"))};
    jobs[1].isNewAlert = true;
    // No count follows, so the balloon naming J2 stays the last one and a click on it means that
    // job.
    emit Messanger::instance()->alertJobsList(&jobs);

    QStringList shown;
    ModalDialogDriver driver;
    // The second click is made from inside the dialog's run. It must neither open another dialog
    // nor change the job, hence "J2" is read twice.
    driver.onNextModal(onProcessingDialog([&](Client09::ProcessingDialog* dialog) {
        shown << shownPrefix(dialog);
        // A second click while the run shows: the same run stays, with its job.
        emit backend()->messageClicked();
        shown << shownPrefix(dialog);
        QVERIFY(dialog->isVisible());
    }));
    // Returns only after the driver has cancelled the dialog.
    emit backend()->messageClicked();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(shown, (QStringList {"J2", "J2"}));
    // Processing from a balloon works without the main window, which stays hidden.
    QVERIFY(!window()->isVisible());
}

void tst_SystemTray::countBalloonBringsBackTheWindow()
{
    QList<JobInfo09> jobs {job(QStringLiteral("J1"))};
    jobs[0].isNewAlert = true;
    // The count's balloon follows the job's at once and takes over the click.
    announce(jobs, 1);
    // First the balloon with the name, then the one with the count. A click now brings up the
    // window instead of the processing dialog.
    QCOMPARE(backend()->balloons().size(), 2);
    QVERIFY(!window()->isVisible());
    emit backend()->messageClicked();
    QVERIFY(window()->isVisible());
}

void tst_SystemTray::reminderWithoutAJobDoesNothingOnClick()
{
    // A count of one before any list: the reminder names no job, and its click opens nothing.
    emit Messanger::instance()->alertJobsNum(1);
    // The count says one job but no list has told which, so there is nothing a click could open.
    tray()->showRepeatingMessage();
    emit backend()->messageClicked();
    QVERIFY(!window()->isVisible());
    QVERIFY(!m_fixture->core()->processingDialog()->isVisible());
}

void tst_SystemTray::onlyTheCheckMessageBringsBackTheWindow()
{
    tray()->reopen(QStringLiteral("act"));
    // Differs from the accepted message in case only, so the comparison has to be case-sensitive.
    tray()->reopen(QStringLiteral("torvexclient_check"));
    QVERIFY(!window()->isVisible());
    tray()->reopen(QStringLiteral("TORVEXclient_check"));
    QVERIFY(window()->isVisible());
}

void tst_SystemTray::doubleClickBringsBackAMaximisedWindow()
{
    window()->showMaximized();
    // The window now carries both states. Bringing it back has to drop the minimised one alone, as
    // a plain showNormal() would lose the maximised one too.
    window()->showMinimized();
    QVERIFY(window()->isMinimized());
    emit backend()->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(window()->isMaximized());
    QVERIFY(!window()->isMinimized());

    window()->close();
    QVERIFY(!window()->isVisible());
    // Middle and single clicks leave the window alone.
    emit backend()->activated(QSystemTrayIcon::MiddleClick);
    emit backend()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!window()->isVisible());
    // This time the window was closed and not minimised, and a double click has to show it just
    // the same.
    emit backend()->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(window()->isVisible());
}

void tst_SystemTray::rightClickRebuildsAndShowsAnOpenMenuAgain()
{
    QMenu* menu = tray()->contextMenu();
    // The desktop drew the menu itself: it stays closed.
    emit backend()->activated(QSystemTrayIcon::Context);
    // Showing the menu again happens with a delay, as the second half of the test shows. The wait
    // gives a wrong showing time to happen before the menu is checked.
    QTest::qWait(200);
    QVERIFY(!menu->isVisible());

    // Qt opened the menu before telling the tray: rebuilt, then shown again.
    menu->popup(QPoint(20, 20));
    QVERIFY(menu->isVisible());
    // The lost right makes the rebuild visible: "Show jobs" must be gone from the menu that is
    // shown again.
    m_fixture->engine()->connection(m_connectionId)->setRole(int(ConnectionInfo::CustomerRole));
    emit backend()->activated(QSystemTrayIcon::Context);
    QVERIFY(!entries(menu).contains(QStringLiteral("Show jobs")));
    // Closed right after the signal and back only later through the event loop, which is why the
    // next check has to wait for it.
    QVERIFY(!menu->isVisible());
    QTRY_VERIFY(menu->isVisible());

    // A single click closes it.
    emit backend()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!menu->isVisible());
}

void tst_SystemTray::viewEntriesSwitchTheView()
{
    QSignalSpy views(tray(), &SystemTray::showWorkspaceView);
    // The menu is still the one built before init() added the server, so the view entries are
    // hidden in it. entry() finds hidden actions too, and triggering them still works.
    entry(tray()->contextMenu(), QStringLiteral("&Show messages"))->trigger();
    QVERIFY(window()->isVisible());
    // Closed in between, so that the second entry has to bring the window back by itself.
    window()->close();
    entry(tray()->contextMenu(), QStringLiteral("Show jobs"))->trigger();
    QVERIFY(window()->isVisible());
    QCOMPARE(views.size(), 2);
    // The signal's number tells the view: 1 for messages, 0 for jobs, in the order of the two
    // choices above.
    QCOMPARE(views.at(0).first().toInt(), 1);
    QCOMPARE(views.at(1).first().toInt(), 0);
}

QTEST_MAIN(tst_SystemTray)
#include "tst_SystemTray.moc"
