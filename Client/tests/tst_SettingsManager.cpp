// The preference file and the settings manager: the signals each preference gives, the relays
// into the signal hub, the file written complete with its version attributes, the move of an old
// file into place, the language kept in step, and the launch at log-in.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Preferences/SettingsManager.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/Messanger.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <limits>
#include <memory>

using Client09::SettingsManager;

namespace {

// The upper bound that the held values in the signal table are compared with, 2147483647 where int
// has 32 bits.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Asks the client's own path function, so the tests and the manager look at the same folder.
// init() deletes this whole folder before each test.
QString dataFolder()
{
    return Client09::applicationDataPath();
}

QString oldFilePath()
{
    return dataFolder() + QStringLiteral("/ClientSettings.xml");
}

QString newFilePath()
{
    return dataFolder() + QStringLiteral("/settings/ClientSettings.xml");
}

// Gives a marker text instead of empty bytes when the file cannot be opened. A missing file
// therefore never passes for an empty one, and the marker shows up in the message of a failed
// comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Makes the missing parent folders first, then replaces any earlier content. The result is true
// only if every step worked and all bytes were taken; the file is closed on return, so the manager
// can read it at once.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(content) == content.size();
}

// A preference document with one preference per key and text.
QString preferencesDocument(const QList<QPair<QString, QString>>& preferences)
{
    // Key and text go in unescaped, so callers must not pass characters such as "<", "&" or a
    // quote in a key. Both are handed to one arg() call, which fills the places in a single pass,
    // so a "%2" inside a key would stay as it is.
    QString document = QStringLiteral("<UserPreferences><Group Name=\"Test\" QSettingsKey=\"Test\">");
    for (const auto& [key, text] : preferences)
        document += QStringLiteral("<UserPreference QSettingsKey=\"%1\">%2</UserPreference>").arg(key, text);
    return document + QStringLiteral("</Group></UserPreferences>");
}

// The "QSettingsKey" and text of each "UserPreference" of a file, in document order.
QList<QPair<QString, QString>> filePreferences(const QString& path)
{
    QDomDocument document;
    QFile file(path);
    // A failure gives one pair that names the path. An empty list would look the same as a
    // readable document without preferences.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {{QStringLiteral("<unreadable>"), path}};
    QList<QPair<QString, QString>> preferences;
    // The search goes through all depths, so the result does not show which group a preference
    // lies in.
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("UserPreference"));
    for (int index = 0; index < elements.size(); ++index) {
        const QDomElement element = elements.at(index).toElement();
        preferences.append({element.attribute(QStringLiteral("QSettingsKey")), element.text()});
    }
    return preferences;
}

QString autostartFile()
{
    // This file lies outside dataFolder(), in the user's general configuration folder where the
    // desktop looks for autostart entries. init() therefore has to remove it separately.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/TorvexClient.desktop");
}

// Every signal of the manager, recorded as "<signal>(<value>)".
class SignalRecorder
{
public:
    // Records only what is emitted after this point. Make it after the manager exists and before
    // the call under test.
    explicit SignalRecorder(SettingsManager* manager)
    {
        // The order of these lines is the order of the signals in emitted().
        watch(manager, &SettingsManager::RefreshInterval, "RefreshInterval");
        watch(manager, &SettingsManager::InformationPeriod, "InformationPeriod");
        watch(manager, &SettingsManager::alertBalloonEnable, "alertBalloonEnable");
        watch(manager, &SettingsManager::PlaySoundEnable, "PlaySoundEnable");
        watch(manager, &SettingsManager::ShowThumbnail, "ShowThumbnail");
        watch(manager, &SettingsManager::AlertInterval, "AlertInterval");
    }

    // Lists the signals grouped in the order they were watched, not in the order they were given;
    // for a document with one preference this makes no difference. Only the first argument is
    // taken, as text: a bool becomes "true" or "false", an int its decimal digits.
    QStringList emitted() const
    {
        QStringList texts;
        for (const auto& [name, spy] : m_spies) {
            for (const QList<QVariant>& arguments : *spy)
                texts.append(QStringLiteral("%1(%2)").arg(name, arguments.first().toString()));
        }
        return texts;
    }

private:
    // A template because the signals carry different argument types, so their member pointers have
    // different types too.
    template <typename Signal>
    void watch(SettingsManager* manager, Signal signal, const char* name)
    {
        m_spies.emplace_back(QString::fromLatin1(name), std::make_unique<QSignalSpy>(manager, signal));
    }

    // A QSignalSpy can be neither copied nor moved, while a growing vector moves its elements. The
    // pointer lets the pair move and the spy stay where it is.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. Each test starts with an empty
// data folder and without a manager, so a test can lay out its files first and then let instance()
// react to them.
class tst_SettingsManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, while init() and cleanup() run around every test and around
    // every row of a test with data.
    void initTestCase();
    void init();
    void cleanup();

    void fileLiesInTheSettingsFolder();
    // Qt Test finds the table of a test by its name plus "_data"; renaming one means renaming the
    // other.
    void eachPreferenceGivesItsSignal_data();
    void eachPreferenceGivesItsSignal();
    void tellsTheHubWhatTheTrayAndThumbnailsTake();
    void appliedDocumentIsWrittenWithVersions();
    void documentThatIsNotAPreferenceDocumentDoesNothing_data();
    void documentThatIsNotAPreferenceDocumentDoesNothing();
    void launchAtLogInFollowsThePreference();
    void oldFileMovesIntoPlaceWithFullKeys();
    void oldFileBesideANewOneIsDeletedUnread();
    void oldFileThatDoesNotParseStays();
    void oldFileStaysWhenTheNewOneCannotBeWritten();
    void languageIsKeptInStep();

private:
    // Made in initTestCase() and held until the test object goes, so that it covers every test.
    std::unique_ptr<BrandingTest::ClientIdentity> m_identity;
};

void tst_SettingsManager::initTestCase()
{
    // QSettings objects made without arguments choose their store by these two names. They must be
    // set before init() clears that store for the first time.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    m_identity = std::make_unique<BrandingTest::ClientIdentity>();
    // A failure here keeps Qt Test from running the tests at all.
    QVERIFY(m_identity->started());
}

void tst_SettingsManager::init()
{
    // Succeeds as well when the folder does not exist. It also clears the plain file named
    // "settings" that one of the tests puts in place of the folder.
    QVERIFY(QDir(dataFolder()).removeRecursively());
    // The result is not checked, because the entry is usually absent.
    QFile::remove(autostartFile());
    // Without this, a language stored by an earlier run would break the check that nothing is
    // stored yet.
    QSettings().clear();
}

void tst_SettingsManager::cleanup()
{
    // Runs after a failed test too. The old file is moved when the manager is made, so the next
    // test needs a new manager and not the one left from here.
    SettingsManager::destroyInstance();
}

void tst_SettingsManager::fileLiesInTheSettingsFolder()
{
    // The call to instance() also makes the folder that the next line looks for; init() had
    // removed it.
    QCOMPARE(SettingsManager::instance()->filePath(), newFilePath());
    QVERIFY(QFileInfo(dataFolder() + QStringLiteral("/settings")).isDir());
    // Made once; made again after it was deleted.
    QCOMPARE(SettingsManager::instance(), SettingsManager::instance());
    SettingsManager::destroyInstance();
    QVERIFY(SettingsManager::instance());
}

void tst_SettingsManager::eachPreferenceGivesItsSignal_data()
{
    // Names and types of the columns must match the QFETCH lines of the test.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("emitted");
    const QString refresh = QStringLiteral("TorvexServer/RefreshInterval");
    const QString period = QStringLiteral("TorvexServer/InformationPeriod");
    const QString balloon = QStringLiteral("Notifications/ShowAlert");
    const QString sound = QStringLiteral("Notifications/PlaySound");
    const QString thumbnails = QStringLiteral("UserInterface/DisplayThumbnailImages");
    const QString repeat = QStringLiteral("Notifications/RepeatAlertInterval");
    const QString max = QString::number(kIntMax);

    QTest::newRow("refresh 0") << refresh << "0" << QStringList{"RefreshInterval(0)"};
    // Minutes become a value 60 times as large: 3 * 60 = 180.
    QTest::newRow("refresh 3") << refresh << "3" << QStringList{"RefreshInterval(180)"};
    // Text that is not a whole number gives no signal at all, instead of a signal with 0. The row
    // "refresh 0" shows that a real 0 does give one.
    QTest::newRow("refresh ten") << refresh << "ten" << QStringList();
    QTest::newRow("refresh 3.5") << refresh << "3.5" << QStringList();
    // Minutes times 60 in 64 bits, held to the int range.
    QTest::newRow("refresh 999999") << refresh << "999999" << QStringList{"RefreshInterval(59999940)"};
    // 40000000 * 60 = 2400000000, which is above 2147483647, so the upper bound is expected.
    QTest::newRow("refresh 40000000") << refresh << "40000000" << QStringList{"RefreshInterval(" + max + ")"};
    // This is the largest signed 64-bit number. Multiplying it by 60 would overflow even 64 bits,
    // so holding only the finished product to the int range would not be enough.
    QTest::newRow("refresh beyond int") << refresh << "9223372036854775807" << QStringList{"RefreshInterval(" + max + ")"};
    // The same at the lower end: -2400000000 lies below -2147483648.
    QTest::newRow("refresh -40000000") << refresh << "-40000000"
                                       << QStringList{QStringLiteral("RefreshInterval(%1)").arg(std::numeric_limits<int>::min())};
    // The period is passed on without the factor 60, so 24 stays 24. Only the int range limits it.
    QTest::newRow("period 24") << period << "24" << QStringList{"InformationPeriod(24)"};
    QTest::newRow("period beyond int") << period << "99999999999" << QStringList{"InformationPeriod(" + max + ")"};
    // Upper and lower case make no difference for these texts.
    QTest::newRow("balloon YES") << balloon << "YES" << QStringList{"alertBalloonEnable(true)"};
    QTest::newRow("balloon no") << balloon << "no" << QStringList{"alertBalloonEnable(false)"};
    // Text other than yes or no turns the balloon off, whereas an unknown text for the sound or
    // the thumbnails gives no signal. The rows "sound Beep" and "thumbnails Sometimes" hold that
    // difference fast.
    QTest::newRow("balloon maybe") << balloon << "maybe" << QStringList{"alertBalloonEnable(false)"};
    QTest::newRow("sound PONG") << sound << "PONG" << QStringList{"PlaySoundEnable(true)"};
    QTest::newRow("sound None") << sound << "None" << QStringList{"PlaySoundEnable(false)"};
    QTest::newRow("sound Beep") << sound << "Beep" << QStringList();
    QTest::newRow("thumbnails Yes") << thumbnails << "Yes" << QStringList{"ShowThumbnail(true)"};
    QTest::newRow("thumbnails No") << thumbnails << "No" << QStringList{"ShowThumbnail(false)"};
    QTest::newRow("thumbnails Sometimes") << thumbnails << "Sometimes" << QStringList();
    // The repeat interval follows the same rule as the refresh interval: 2 * 60 = 120, and a
    // product that is too large ends at the int maximum.
    QTest::newRow("repeat 2") << repeat << "2" << QStringList{"AlertInterval(120)"};
    QTest::newRow("repeat 40000000") << repeat << "40000000" << QStringList{"AlertInterval(" + max + ")"};
    // These last three rows give no signal, yet the test still expects the preference in the
    // written file, even with an empty key.
    QTest::newRow("language") << "UserInterface/Language" << "Deutsch" << QStringList();
    QTest::newRow("other key") << "Other/Key" << "3" << QStringList();
    QTest::newRow("no key") << "" << "3" << QStringList();
}

void tst_SettingsManager::eachPreferenceGivesItsSignal()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QStringList, emitted);
    SettingsManager* manager = SettingsManager::instance();
    // Made after instance(), so anything given while the manager was being made would not count.
    const SignalRecorder recorder(manager);
    manager->applyUserPreferences(preferencesDocument({{key, text}}));
    QCOMPARE(recorder.emitted(), emitted);
    // Whatever it gave, the preference is written as it stands.
    QCOMPARE(filePreferences(newFilePath()), (QList<QPair<QString, QString>>{{key, text}}));
}

void tst_SettingsManager::tellsTheHubWhatTheTrayAndThumbnailsTake()
{
    // The spies sit on the hub and not on the manager, so the test sees the relay itself and not
    // just the manager's own signals.
    Client09::Messanger* hub = Client09::Messanger::instance();
    QSignalSpy frequency(hub, &Client09::Messanger::changeMessageFrequency);
    QSignalSpy sound(hub, &Client09::Messanger::soundEnable);
    QSignalSpy balloon(hub, &Client09::Messanger::alertBalloonEnable);
    QSignalSpy thumbnails(hub, &Client09::Messanger::showThumbnail);
    SettingsManager::instance()->applyUserPreferences(preferencesDocument({
        {QStringLiteral("Notifications/RepeatAlertInterval"), QStringLiteral("2")},
        {QStringLiteral("Notifications/PlaySound"), QStringLiteral("None")},
        {QStringLiteral("Notifications/ShowAlert"), QStringLiteral("Yes")},
        {QStringLiteral("UserInterface/DisplayThumbnailImages"), QStringLiteral("No")},
    }));
    // Exactly one emission is expected for each signal; a relay connected twice would show up here
    // as 2.
    QCOMPARE(frequency.size(), 1);
    QCOMPARE(frequency.first().first().toInt(), 120);
    QCOMPARE(sound.size(), 1);
    QCOMPARE(sound.first().first().toBool(), false);
    QCOMPARE(balloon.size(), 1);
    QCOMPARE(balloon.first().first().toBool(), true);
    QCOMPARE(thumbnails.size(), 1);
    QCOMPARE(thumbnails.first().first().toBool(), false);
}

void tst_SettingsManager::appliedDocumentIsWrittenWithVersions()
{
    // The major version starts as "9" and there is an attribute the manager does not set. This
    // shows that writing replaces the first and leaves the second alone.
    SettingsManager::instance()->applyUserPreferences(QStringLiteral(
        R"(<UserPreferences MajorVersion09AndAbove="9" Extra="kept">)"
        R"(<Group Name="Torvex server" Affects="Velmora;Client" Icon="x.png" QSettingsKey="TorvexServer">)"
        R"(<UserPreference Name="Refresh interval" QSettingsKey="TorvexServer/RefreshInterval" Type="number")"
        R"( Editor="inline" Subtype="inline" RequiresVelmoraRestart="No" RequiresNotEmpty="">3</UserPreference>)"
        R"(</Group></UserPreferences>)"));
    QDomDocument document;
    // The file is parsed rather than compared as text, since the order of XML attributes carries
    // no meaning and may change on writing.
    QVERIFY(document.setContent(readFile(newFilePath())));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("UserPreferences"));
    QCOMPARE(root.attribute(QStringLiteral("MajorVersion09AndAbove")), QStringLiteral("10"));
    QCOMPARE(root.attribute(QStringLiteral("UpdateVersion")), QStringLiteral("2"));
    // attribute() returns an empty text for a missing attribute too, so presence needs its own
    // check.
    QVERIFY(root.hasAttribute(QStringLiteral("ReleaseString")));
    QCOMPARE(root.attribute(QStringLiteral("ReleaseString")), QString());
    QCOMPARE(root.attribute(QStringLiteral("ReleaseNumber")), QStringLiteral("0"));
    QCOMPARE(root.attribute(QStringLiteral("Extra")), QStringLiteral("kept"));
    // Root, then group, then preference. If a level were missing, the element would be null and
    // its attributes empty, and the comparisons below would fail.
    const QDomElement preference = root.firstChildElement().firstChildElement();
    QCOMPARE(preference.attribute(QStringLiteral("Name")), QStringLiteral("Refresh interval"));
    QCOMPARE(preference.attribute(QStringLiteral("RequiresVelmoraRestart")), QStringLiteral("No"));
    QCOMPARE(preference.text(), QStringLiteral("3"));
    // Written through a temporary file: nothing else is left in the folder.
    QCOMPARE(QDir(dataFolder() + QStringLiteral("/settings")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ClientSettings.xml")});
}

void tst_SettingsManager::documentThatIsNotAPreferenceDocumentDoesNothing_data()
{
    QTest::addColumn<QString>("document");
    // The end tag of the root is missing, but the preference before it is complete. A manager that
    // used what it had read up to the error would give RefreshInterval(180).
    QTest::newRow("does not parse")
        << R"(<UserPreferences><UserPreference QSettingsKey="TorvexServer/RefreshInterval">3</UserPreference>)";
    // Well-formed and with the same preference, so only the name of the root can be the reason to
    // refuse it.
    QTest::newRow("other root")
        << R"(<Preferences><UserPreference QSettingsKey="TorvexServer/RefreshInterval">3</UserPreference></Preferences>)";
    QTest::newRow("empty") << "";
}

void tst_SettingsManager::documentThatIsNotAPreferenceDocumentDoesNothing()
{
    QFETCH(QString, document);
    // Applying a document adds version attributes, so any rewrite would change these bytes. The
    // comment inside stands for content that must survive untouched.
    const QByteArray before = "<UserPreferences><!-- the user's --></UserPreferences>\n";
    QVERIFY(writeFile(newFilePath(), before));
    SettingsManager* manager = SettingsManager::instance();
    const SignalRecorder recorder(manager);
    manager->applyUserPreferences(document);
    QCOMPARE(recorder.emitted(), QStringList());
    QCOMPARE(readFile(newFilePath()), before);
}

void tst_SettingsManager::launchAtLogInFollowsThePreference()
{
    const QString key = QStringLiteral("UserInterface/LaunchAtSystemStartup");
    SettingsManager* manager = SettingsManager::instance();
    manager->applyUserPreferences(preferencesDocument({{key, QStringLiteral("Yes")}}));
    // If the entry was not made, this holds the marker of readFile(), and the failed check prints
    // it.
    const QString entry = QString::fromUtf8(readFile(autostartFile()));
    // The client's own program, quoted, started in the notification area.
    const QString exec = QStringLiteral("Exec=\"%1\" /m\n").arg(QCoreApplication::applicationFilePath());
    QVERIFY2(entry.contains(exec), qPrintable(entry));
    QVERIFY(entry.contains(QStringLiteral("Type=Application\n")));

    // Any other text leaves it; "No" removes it.
    manager->applyUserPreferences(preferencesDocument({{key, QStringLiteral("Maybe")}}));
    QVERIFY(QFileInfo::exists(autostartFile()));
    manager->applyUserPreferences(preferencesDocument({{key, QStringLiteral("NO")}}));
    QVERIFY(!QFileInfo::exists(autostartFile()));
}

void tst_SettingsManager::oldFileMovesIntoPlaceWithFullKeys()
{
    // In the old layout a key is relative to its group: "Language" in the group "UserInterface"
    // must become "UserInterface/Language". "Custom/Key" already contains a slash and must stay as
    // it is, although its group is "Notifications".
    QVERIFY(writeFile(oldFilePath(), R"(<UserPreferences>
 <Group Name="User interface" QSettingsKey="UserInterface">
  <UserPreference QSettingsKey="Language">English</UserPreference>
  <UserPreference QSettingsKey="LaunchAtSystemStartup">Yes</UserPreference>
  <UserPreference QSettingsKey="DisplayThumbnailImages">No</UserPreference>
 </Group>
 <Group Name="Torvex server" QSettingsKey="TorvexServer">
  <UserPreference QSettingsKey="RefreshInterval">7</UserPreference>
  <UserPreference QSettingsKey="InformationPeriod">48</UserPreference>
 </Group>
 <Group Name="Notifications" QSettingsKey="Notifications">
  <UserPreference QSettingsKey="ShowAlert">No</UserPreference>
  <UserPreference QSettingsKey="PlaySound">None</UserPreference>
  <UserPreference QSettingsKey="RepeatAlertInterval">9</UserPreference>
  <UserPreference QSettingsKey="Custom/Key">kept</UserPreference>
 </Group>
</UserPreferences>
)"));
    // Making the manager is enough to move the file; no document is applied here.
    SettingsManager::instance();
    QVERIFY(!QFileInfo::exists(oldFilePath()));
    QCOMPARE(filePreferences(newFilePath()), (QList<QPair<QString, QString>>{
                                                 {"UserInterface/Language", "English"},
                                                 {"UserInterface/LaunchAtSystemStartup", "Yes"},
                                                 {"UserInterface/DisplayThumbnailImages", "No"},
                                                 {"TorvexServer/RefreshInterval", "7"},
                                                 {"TorvexServer/InformationPeriod", "48"},
                                                 {"Notifications/ShowAlert", "No"},
                                                 {"Notifications/PlaySound", "None"},
                                                 {"Notifications/RepeatAlertInterval", "9"},
                                                 {"Custom/Key", "kept"},
                                             }));
    QDomDocument document;
    QVERIFY(document.setContent(readFile(newFilePath())));
    // The old root had no version attributes, so this value can only come from the move.
    QCOMPARE(document.documentElement().attribute(QStringLiteral("MajorVersion09AndAbove")), QStringLiteral("10"));
}

void tst_SettingsManager::oldFileBesideANewOneIsDeletedUnread()
{
    // The byte comparison at the end shows that the newer file is neither merged with the old one
    // nor written anew.
    const QByteArray current = "<UserPreferences/>\n";
    QVERIFY(writeFile(newFilePath(), current));
    // Not even well-formed: it is never read.
    QVERIFY(writeFile(oldFilePath(), "<UserPreferences><UserPreference QSettingsKey=\"RefreshInterval\">"));
    SettingsManager::instance();
    QVERIFY(!QFileInfo::exists(oldFilePath()));
    QCOMPARE(readFile(newFilePath()), current);
}

void tst_SettingsManager::oldFileThatDoesNotParseStays()
{
    // Both end tags are missing. The old file is the only copy of the user's preferences, so it
    // must not be deleted before its content has arrived in the new place.
    const QByteArray old = "<UserPreferences><UserPreference QSettingsKey=\"RefreshInterval\">7";
    QVERIFY(writeFile(oldFilePath(), old));
    SettingsManager::instance();
    QCOMPARE(readFile(oldFilePath()), old);
    QVERIFY(!QFileInfo::exists(newFilePath()));
}

void tst_SettingsManager::oldFileStaysWhenTheNewOneCannotBeWritten()
{
    // A file named "settings" where the folder should be: nothing can be written below it, whoever
    // runs the test (root writes into a read-only folder).
    const QByteArray old = "<UserPreferences><UserPreference QSettingsKey=\"RefreshInterval\">7</UserPreference>"
                           "</UserPreferences>";
    // The content is well-formed here, so only the failed write can be what keeps the old file.
    QVERIFY(writeFile(oldFilePath(), old));
    // This must come before instance(), which would otherwise make the folder itself and leave no
    // room for a file of that name.
    QVERIFY(writeFile(dataFolder() + QStringLiteral("/settings"), "not a folder"));
    SettingsManager* manager = SettingsManager::instance();
    QCOMPARE(readFile(oldFilePath()), old);
    QVERIFY(!QFileInfo::exists(newFilePath()));

    // Nothing else fails loudly either: the language is not stored, applying only emits.
    QVERIFY(!manager->setLanguage(QStringLiteral("English")));
    const SignalRecorder recorder(manager);
    manager->applyUserPreferences(
        preferencesDocument({{QStringLiteral("TorvexServer/RefreshInterval"), QStringLiteral("7")}}));
    // 7 * 60 = 420. The signals do not depend on whether the document could be written.
    QCOMPARE(recorder.emitted(), QStringList{QStringLiteral("RefreshInterval(420)")});
    QCOMPARE(readFile(oldFilePath()), old);
}

void tst_SettingsManager::languageIsKeptInStep()
{
    SettingsManager* manager = SettingsManager::instance();
    // No file yet, or no language: nothing to keep in step.
    QVERIFY(!manager->setLanguage(QStringLiteral("Deutsch")));
    // A refused language must not reach the settings store either, or the store and the file would
    // disagree.
    QVERIFY(!QSettings().contains(QStringLiteral("UserInterface/Language")));

    // Written while the manager already exists, so setLanguage() has to work from the file as it
    // is now. The language occurs twice, once as an empty element in another group.
    QVERIFY(writeFile(newFilePath(), R"(<UserPreferences>
 <Group QSettingsKey="UserInterface">
  <UserPreference QSettingsKey="UserInterface/Language">English</UserPreference>
  <UserPreference QSettingsKey="TorvexServer/RefreshInterval">3</UserPreference>
 </Group>
 <Group QSettingsKey="Other">
  <UserPreference QSettingsKey="UserInterface/Language"/>
 </Group>
</UserPreferences>
)"));
    // The file is now in place and readable, so this refusal comes from the empty language alone.
    QVERIFY(!manager->setLanguage(QString()));
    QVERIFY(manager->setLanguage(QStringLiteral("Deutsch")));
    // Both language entries are changed, including the one that had no text, and the refresh
    // interval between them keeps its value.
    QCOMPARE(filePreferences(newFilePath()), (QList<QPair<QString, QString>>{
                                                 {"UserInterface/Language", "Deutsch"},
                                                 {"TorvexServer/RefreshInterval", "3"},
                                                 {"UserInterface/Language", "Deutsch"},
                                             }));
    QCOMPARE(QSettings().value(QStringLiteral("UserInterface/Language")).toString(), QStringLiteral("Deutsch"));

    // Without its end tag the file cannot be parsed. It must keep its bytes, since writing it anew
    // would lose whatever the user had in it.
    const QByteArray broken = "<UserPreferences>";
    QVERIFY(writeFile(newFilePath(), broken));
    QVERIFY(!manager->setLanguage(QStringLiteral("English")));
    QCOMPARE(readFile(newFilePath()), broken);

    // A file past the bounds of outside XML (written back, 5,000 nested levels overflowed the stack)
    // is refused before it is parsed and kept as it is.
    const QByteArray deep = "<UserPreferences>" + QByteArray("<x>").repeated(5000) + QByteArray("</x>").repeated(5000)
        + "</UserPreferences>";
    QVERIFY(writeFile(newFilePath(), deep));
    QVERIFY(!manager->setLanguage(QStringLiteral("English")));
    QCOMPARE(readFile(newFilePath()), deep);
}

// Supplies main() with an application object. The include below is needed because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_SettingsManager)
#include "tst_SettingsManager.moc"
