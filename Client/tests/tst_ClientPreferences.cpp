// The root object and the client's preferences over the fake engine: applied at start, the
// preferences dialog from the Edit menu, an accepted dialog applied and written, a cancelled one
// changing nothing, a value typed in the dialog reaching its setting however it closes, values the
// client cannot use refused with the reason, and the values kept across a restart.
#include "ClientCoreFixture.h"

#include "Client/Preferences/SettingsManager.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/Messanger.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/Preferences/UserPreferences.h"
#include "GuiLib/Preferences/UserPreferencesItem.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <limits>

using Client09::ClientCore;
using TorvexSupportCommon::IProperty;

namespace {

const QString kRefreshKey = QStringLiteral("TorvexServer/RefreshInterval");
const QString kLaunchKey = QStringLiteral("UserInterface/LaunchAtSystemStartup");

QString preferenceFile()
{
    return Client09::applicationDataPath() + QStringLiteral("/settings/ClientSettings.xml");
}

QString autostartEntryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/TorvexClient.desktop");
}

// The text of the file's preference of that key.
QString fileValue(const QString& key)
{
    QDomDocument document;
    QFile file(preferenceFile());
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringLiteral("<no file>");
    const QDomNodeList preferences = document.elementsByTagName(QStringLiteral("UserPreference"));
    for (int index = 0; index < preferences.size(); ++index) {
        const QDomElement preference = preferences.at(index).toElement();
        if (preference.attribute(QStringLiteral("QSettingsKey")) == key)
            return preference.text();
    }
    return QStringLiteral("<missing>");
}

QTreeWidget* groupList(const QWidget* dialog)
{
    return dialog->findChild<QTreeWidget*>(QStringLiteral("groupList"));
}

// The dialog's preference of that key.
IProperty* preference(const QWidget* dialog, const QString& key)
{
    const QTreeWidget* list = groupList(dialog);
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        auto* item = static_cast<GuiLib::UserPreferencesItem*>(list->topLevelItem(index));
        if (IProperty* found = IProperty::findProperty(item->collection(), key))
            return found;
    }
    return nullptr;
}

// Opens the group and makes the value of the preference shown by that name current, as a click on
// it does: its editor opens. The editor's line edit; null when there is no such preference.
QLineEdit* openEditor(QWidget* dialog, const QString& group, const QString& name)
{
    QTreeWidget* list = groupList(dialog);
    list->setCurrentItem(list->findItems(group, Qt::MatchExactly).value(0));
    auto* explorer = dialog->findChild<QTreeView*>(QStringLiteral("propertiesExplorer"));
    const QModelIndex root = explorer->rootIndex();
    for (int row = 0; row < explorer->model()->rowCount(root); ++row) {
        const QModelIndex value = explorer->model()->index(row, 1, root);
        if (value.siblingAtColumn(0).data().toString() != name)
            continue;
        explorer->setCurrentIndex(value);
        QWidget* editor = explorer->indexWidget(value);
        return editor ? editor->findChild<QLineEdit*>() : nullptr;
    }
    return nullptr;
}

// Types the text over the field's value, as the user does in the field.
void typeOver(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The notice beside OK while it shows, else empty.
QString notice(QWidget* dialog)
{
    const auto* text = dialog->findChild<QLabel*>(QStringLiteral("noticeText"));
    return text->isVisibleTo(dialog) ? text->text() : QString();
}

void click(QWidget* dialog, const char* button)
{
    dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

QStringList callsOf(const QStringList& calls, const QString& operation)
{
    QStringList found;
    for (const QString& call : calls) {
        if (call.startsWith(operation + QLatin1Char('(')))
            found.append(call);
    }
    return found;
}

} // namespace

class tst_ClientPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<ClientCoreTest::Fixture>(); }
    void init();
    void cleanup() { m_fixture->stop(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void startAppliesEveryPreferenceAndWritesTheFile();
    void editMenuShowsTheThreeGroups();
    void acceptedDialogAppliesAndRewritesTheFile();
    void cancelledDialogAppliesNothingAndStoresTheEarlierValues();
    void launchAtLogInFollowsTheDialog();
    void valuesAreKeptAcrossARestart();
    void typedValueReachesItsSettingHoweverTheDialogCloses_data();
    void typedValueReachesItsSettingHoweverTheDialogCloses();
    void valuesTheClientCannotUseAreRefusedWithTheReason_data();
    void valuesTheClientCannotUseAreRefusedWithTheReason();
    void largeIntervalsReachTheEngineAndTheHubWhole();
    void shutDownDeletesTheSettingsManager();
    void languageInstalledMeanwhileIsOffered();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;

    ClientCore* core() const { return m_fixture->core(); }
    ClientLib09::FakeServerProxy* engine() const { return m_fixture->engine(); }
    // Opens the preferences from the Edit menu; the action runs on the dialog, then the button.
    void runPreferences(const std::function<void(QWidget*)>& action, const char* button);
};

void tst_ClientPreferences::init()
{
    ClientCoreTest::clearSettings();
    QVERIFY(QDir(Client09::applicationDataPath()).removeRecursively());
    QFile::remove(autostartEntryFile());
    m_fixture->start();
}

void tst_ClientPreferences::runPreferences(const std::function<void(QWidget*)>& action, const char* button)
{
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        QCOMPARE(modal, static_cast<QWidget*>(core()->preferences()));
        action(modal);
        click(modal, button);
    });
    core()->actions()->preferencesAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
}

void tst_ClientPreferences::startAppliesEveryPreferenceAndWritesTheFile()
{
    const QStringList calls = engine()->calls();
    QCOMPARE(callsOf(calls, QStringLiteral("changeRefreshInterval")), QStringList{"changeRefreshInterval(180)"});
    QCOMPARE(callsOf(calls, QStringLiteral("changeInformationPeriod")), QStringList{"changeInformationPeriod(24)"});
    QCOMPARE(Client09::SettingsManager::instance()->filePath(), preferenceFile());
    QCOMPARE(fileValue(kRefreshKey), QStringLiteral("3"));
    QCOMPARE(fileValue(QStringLiteral("UserInterface/Language")), QStringLiteral("English"));
    QCOMPARE(fileValue(QStringLiteral("Notifications/PlaySound")), QStringLiteral("Pong"));
}

void tst_ClientPreferences::editMenuShowsTheThreeGroups()
{
    QStringList groups;
    int withIcon = 0;
    runPreferences(
        [&](QWidget* dialog) {
            const QTreeWidget* list = groupList(dialog);
            for (int index = 0; index < list->topLevelItemCount(); ++index) {
                groups.append(list->topLevelItem(index)->text(0));
                withIcon += list->topLevelItem(index)->icon(0).isNull() ? 0 : 1;
            }
        },
        "cancelButton");
    QCOMPARE(groups, (QStringList{"User interface", "Torvex server", "Notifications"}));
    QCOMPARE(withIcon, 3);
}

void tst_ClientPreferences::acceptedDialogAppliesAndRewritesTheFile()
{
    engine()->clearCalls();
    QSignalSpy frequency(Client09::Messanger::instance(), &Client09::Messanger::changeMessageFrequency);
    runPreferences(
        [](QWidget* dialog) {
            preference(dialog, kRefreshKey)->setValue(QStringLiteral("999999"), false, false);
            preference(dialog, QStringLiteral("Notifications/RepeatAlertInterval"))
                ->setValue(QStringLiteral("2"), false, false);
        },
        "okButton");
    QCOMPARE(callsOf(engine()->calls(), QStringLiteral("changeRefreshInterval")),
             QStringList{"changeRefreshInterval(59999940)"});
    QCOMPARE(frequency.size(), 1);
    QCOMPARE(frequency.first().first().toInt(), 120);
    QCOMPARE(fileValue(kRefreshKey), QStringLiteral("999999"));
    QCOMPARE(fileValue(QStringLiteral("Notifications/RepeatAlertInterval")), QStringLiteral("2"));
}

void tst_ClientPreferences::cancelledDialogAppliesNothingAndStoresTheEarlierValues()
{
    engine()->clearCalls();
    QSignalSpy frequency(Client09::Messanger::instance(), &Client09::Messanger::changeMessageFrequency);
    QString storedWhileShown;
    runPreferences(
        [&](QWidget* dialog) {
            preference(dialog, kRefreshKey)->setValue(QStringLiteral("10"), false, false);
            storedWhileShown = QSettings().value(kRefreshKey).toString();
        },
        "cancelButton");
    QCOMPARE(storedWhileShown, QStringLiteral("10"));
    QCOMPARE(engine()->calls(), QStringList());
    QCOMPARE(frequency.size(), 0);
    QCOMPARE(QSettings().value(kRefreshKey).toString(), QStringLiteral("3"));
    QCOMPARE(fileValue(kRefreshKey), QStringLiteral("3"));
}

void tst_ClientPreferences::launchAtLogInFollowsTheDialog()
{
    QVERIFY(!QFileInfo::exists(autostartEntryFile()));
    runPreferences([](QWidget* dialog) { preference(dialog, kLaunchKey)->setValue(QStringLiteral("Yes"), false, false); },
                   "okButton");
    QFile entry(autostartEntryFile());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains(
        QStringLiteral("Exec=\"%1\" /m\n").arg(QCoreApplication::applicationFilePath()).toUtf8()));
    runPreferences([](QWidget* dialog) { preference(dialog, kLaunchKey)->setValue(QStringLiteral("No"), false, false); },
                   "okButton");
    QVERIFY(!QFileInfo::exists(autostartEntryFile()));
}

void tst_ClientPreferences::valuesAreKeptAcrossARestart()
{
    runPreferences([](QWidget* dialog) { preference(dialog, kRefreshKey)->setValue(QStringLiteral("10"), false, false); },
                   "okButton");
    m_fixture->start();
    QCOMPARE(callsOf(engine()->calls(), QStringLiteral("changeRefreshInterval")),
             QStringList{"changeRefreshInterval(600)"});
    QCOMPARE(preference(core()->preferences(), kRefreshKey)->value().toString(), QStringLiteral("10"));

    // The file wins over the settings: a value changed behind the client's back comes back.
    m_fixture->stop();
    QSettings().setValue(kRefreshKey, QStringLiteral("4"));
    m_fixture->start();
    QCOMPARE(callsOf(engine()->calls(), QStringLiteral("changeRefreshInterval")),
             QStringList{"changeRefreshInterval(600)"});
    QCOMPARE(QSettings().value(kRefreshKey).toString(), QStringLiteral("10"));
}

void tst_ClientPreferences::typedValueReachesItsSettingHoweverTheDialogCloses_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("kept");
    // OK pressed without taking the focus from the field (by a shortcut or the keyboard).
    QTest::newRow("OK") << "okButton" << "10";
    QTest::newRow("Cancel") << "cancelButton" << "3";
    // The first Escape drops the edit in the field, the second closes the dialog.
    QTest::newRow("Escape") << "Escape" << "3";
    // Moving on with the Down key hands the edit over.
    QTest::newRow("Down, then OK") << "Down" << "10";
}

// A value still in the open editor when the dialog closes reaches its setting with OK and goes back
// with Cancel, and no editor hands anything over once the explorer let go of it.
void tst_ClientPreferences::typedValueReachesItsSettingHoweverTheDialogCloses()
{
    QFETCH(QString, closing);
    QFETCH(QString, kept);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData")));
    engine()->clearCalls();
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* dialog) {
        QLineEdit* field =
            openEditor(dialog, QStringLiteral("Torvex server"), QStringLiteral("Refresh interval (minutes)"));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("3"));
        typeOver(field, QStringLiteral("10"));
        if (closing == QLatin1String("Escape")) {
            QTest::keyClick(field, Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QCOMPARE(preference(dialog, kRefreshKey)->value().toString(), QStringLiteral("3"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (closing == QLatin1String("Down")) {
            QTest::keyClick(field, Qt::Key_Down);
            QCOMPARE(preference(dialog, kRefreshKey)->value().toString(), QStringLiteral("10"));
            click(dialog, "okButton");
        } else {
            click(dialog, qPrintable(closing));
        }
    });
    core()->actions()->preferencesAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCoreApplication::processEvents();
    // Never changed, the setting may be absent: then it is the preference's value as defined.
    QCOMPARE(QSettings().value(kRefreshKey, QStringLiteral("3")).toString(), kept);
    QCOMPARE(fileValue(kRefreshKey), kept);
    QCOMPARE(preference(core()->preferences(), kRefreshKey)->value().toString(), kept);
    const QStringList applied = callsOf(engine()->calls(), QStringLiteral("changeRefreshInterval"));
    QCOMPARE(applied, kept == QLatin1String("10") ? QStringList{"changeRefreshInterval(600)"} : QStringList());
}

void tst_ClientPreferences::valuesTheClientCannotUseAreRefusedWithTheReason_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refresh interval")
        << kRefreshKey << "Refresh interval (minutes)" << "Information period (hours)"
        << "Refresh interval (minutes) cannot be \"0\": enter a whole number from 1 to 999999. It stays 3.";
    QTest::newRow("information period")
        << "TorvexServer/InformationPeriod" << "Information period (hours)" << "Refresh interval (minutes)"
        << "Information period (hours) cannot be \"0\": enter a whole number from 1 to 999999. It stays 24.";
}

// 0 minutes between refreshes or 0 hours of processed jobs: leaving the field or pressing OK says
// why the value is not taken, and OK keeps the dialog open until the value is one the client uses.
void tst_ClientPreferences::valuesTheClientCannotUseAreRefusedWithTheReason()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, other);
    QFETCH(QString, reason);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData")));
    const QString group = QStringLiteral("Torvex server");
    QStringList seen;
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* dialog) {
        QLineEdit* field = openEditor(dialog, group, name);
        QVERIFY(field);
        typeOver(field, QStringLiteral("0"));
        // Leaving the field for the other preference.
        QVERIFY(openEditor(dialog, group, other));
        seen << notice(dialog) << preference(dialog, key)->value().toString();

        field = openEditor(dialog, group, name);
        typeOver(field, QStringLiteral("0"));
        click(dialog, "okButton");
        seen << notice(dialog) << (dialog->isVisible() ? "open" : "closed");

        typeOver(field, QStringLiteral("7"));
        click(dialog, "okButton");
    });
    core()->actions()->preferencesAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    const QString before = reason.section(QStringLiteral("It stays "), 1).chopped(1);
    QCOMPARE(seen, (QStringList{reason, before, reason, QStringLiteral("open")}));
    QCOMPARE(QSettings().value(key).toString(), QStringLiteral("7"));
    QCOMPARE(fileValue(key), QStringLiteral("7"));
}

void tst_ClientPreferences::largeIntervalsReachTheEngineAndTheHubWhole()
{
    // A hand-edited file may hold any number; its minutes stay whole seconds within the int range.
    engine()->clearCalls();
    QSignalSpy frequency(Client09::Messanger::instance(), &Client09::Messanger::changeMessageFrequency);
    Client09::SettingsManager::instance()->applyUserPreferences(QStringLiteral(
        "<UserPreferences><Group>"
        "<UserPreference QSettingsKey=\"TorvexServer/RefreshInterval\">40000000</UserPreference>"
        "<UserPreference QSettingsKey=\"Notifications/RepeatAlertInterval\">40000000</UserPreference>"
        "</Group></UserPreferences>"));
    const int max = std::numeric_limits<int>::max();
    QCOMPARE(engine()->calls(), QStringList{QStringLiteral("changeRefreshInterval(%1)").arg(max)});
    QCOMPARE(frequency.size(), 1);
    QCOMPARE(frequency.first().first().toInt(), max);
}

void tst_ClientPreferences::shutDownDeletesTheSettingsManager()
{
    QPointer<Client09::SettingsManager> manager = Client09::SettingsManager::instance();
    QPointer<GuiLib::UserPreferences> dialog = core()->preferences();
    m_fixture->stop();
    QVERIFY(!manager);
    QVERIFY(!dialog);
}

// A language pack installed while the client runs: the next showing of the preferences offers its
// language (the client reads the interface languages from the translations root it set at start).
void tst_ClientPreferences::languageInstalledMeanwhileIsOffered()
{
    const QString common = QDir::tempPath() + QStringLiteral("/languages-common");
    QVERIFY(QDir(common).removeRecursively());
    QVERIFY(QDir().mkpath(common));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(common));
    QString inEffect;
    gflInstallTranslators(QStringLiteral("TorvexClient"), QStringLiteral("10"), QStringLiteral("English"), {}, false,
                          QString(), inEffect);
    const auto choices = [](QWidget* dialog) {
        const auto* language = dynamic_cast<const TorvexSupportCommon::GenericProperty*>(preference(dialog, QStringLiteral("UserInterface/Language")));
        return language ? language->editorType() : QString();
    };
    QString before;
    runPreferences([&](QWidget* dialog) { before = choices(dialog); }, "cancelButton");
    QCOMPARE(before, QStringLiteral("enum:English"));

    const QString strings = common + QStringLiteral("/Korvane/TorvexClient/10/deDE/Strings");
    QVERIFY(QDir().mkpath(strings));
    QVERIFY(QFile::copy(QStringLiteral(TRANSLATION_FIXTURES "/Common_deDE.qm"), strings + QStringLiteral("/Common_deDE.qm")));
    QString after;
    runPreferences([&](QWidget* dialog) { after = choices(dialog); }, "cancelButton");
    QVERIFY(QDir(common).removeRecursively());
    QCOMPARE(after, QStringLiteral("enum:Deutsch;English"));
}

QTEST_MAIN(tst_ClientPreferences)
#include "tst_ClientPreferences.moc"
