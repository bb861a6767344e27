/*
 * Keeps the user preferences in an XML file and passes them on to the running client. The first
 * call of instance() creates the manager and moves a file from the old place to the settings
 * folder. applyUserPreferences takes a whole preferences document, turns its known entries into
 * signals or a change of the log-in entry, and then saves it. The constructor ties four of those
 * signals to the Messanger, so the manager must exist before they can reach it. setLanguage
 * changes one entry in the saved file.
 */
#include "Client/Preferences/SettingsManager.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Client/Preferences/AutostartEntry.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/Messanger.h"
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <limits>

using QVCore::XMLKey;
using QVCore::XMLValues;

namespace Client09 {

namespace {

SettingsManager* s_instance = nullptr;

const QString kFileName = QStringLiteral("ClientSettings.xml");
const QString kFolderName = QStringLiteral("settings");

// The client's preference keys, each also known by the short key of the old file layout: the
// part after the section.
const QStringList& clientPreferenceKeys()
{
    // Built at the first call, when the XMLValues constants are needed, and kept from then on.
    static const QStringList keys = {
        XMLValues::UP_UI_LANGUAGE,        XMLValues::UP_UI_LAUNCHATSYSTEMSTARTUP, XMLValues::UP_UI_SHOWTHUMBNAILS,
        XMLValues::UP_TS_REFRESHINTERVAL, XMLValues::UP_TS_INFORMATIONPERIOD,     XMLValues::UP_N_SHOWALERT,
        XMLValues::UP_N_PLAYSOUND,        XMLValues::UP_N_REPEATALERTINTERVAL,
    };
    return keys;
}

// The whole text as a decimal number times factor, computed in 64 bits and held to the int range,
// so that no number a hand-edited file holds can overflow. False when the text is no number.
bool readNumber(const QString& text, qint64 factor, int& result)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok)
        return false;
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    // The inner bound keeps the product within 64 bits, the outer one brings it back to int. With
    // factor 60, "5" gives 300 and "40000000" gives 2147483647 instead of 2400000000. Text beyond
    // 64 bits already fails in toLongLong, and result then keeps its value.
    result = int(qBound(lowest, qBound(lowest, number, highest) * factor, highest));
    return true;
}

// The user may edit the file: one past the bounds of outside XML keeps the defaults.
bool readDocument(const QString& path, QDomDocument& document)
{
    return GXmlBounds::loadLocalXmlFile(document, path, false);
}

bool writeDocument(const QDomDocument& document, const QString& path)
{
    return QVCore::BaseFileHandler::GetInstance()->saveDomDocument(document, path);
}

} // namespace

SettingsManager* SettingsManager::instance()
{
    if (!s_instance) {
        s_instance = new SettingsManager;
        // Runs after s_instance is set, so a call of instance() during the migration would get
        // this object and not make a second one.
        s_instance->migrateOldSettings();
    }
    return s_instance;
}

void SettingsManager::destroyInstance()
{
    // The destructor sets s_instance back to null, so a repeated call does nothing and a later
    // instance() makes a new manager.
    delete s_instance;
}

SettingsManager::SettingsManager()
{
    const QDir dataFolder(applicationDataPath());
    // mkdir creates just this one level and returns false when the folder is already there, so its
    // result says nothing useful here.
    dataFolder.mkdir(kFolderName);
    m_filePath = dataFolder.filePath(kFolderName + QLatin1Char('/') + kFileName);

    Messanger* hub = Messanger::instance();
    connect(this, &SettingsManager::AlertInterval, hub, &Messanger::changeMessageFrequency);
    connect(this, &SettingsManager::PlaySoundEnable, hub, &Messanger::soundEnable);
    connect(this, &SettingsManager::alertBalloonEnable, hub, &Messanger::alertBalloonEnable);
    connect(this, &SettingsManager::ShowThumbnail, hub, &Messanger::showThumbnail);
}

SettingsManager::~SettingsManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void SettingsManager::writeVersionAttributes(QDomElement& root)
{
    // A QDomElement is a handle to the node, so the attributes land in the caller's document;
    // existing ones of the same name are replaced.
    root.setAttribute(XMLValues::UP_MAJORVERSION09, QStringLiteral("10"));
    root.setAttribute(XMLValues::UP_UPDATEVERSION, QStringLiteral("2"));
    root.setAttribute(XMLValues::UP_RELEASESTRING, QString());
    root.setAttribute(XMLValues::UP_RELEASENUMBER, QStringLiteral("0"));
}

void SettingsManager::migrateOldSettings()
{
    // The old file lies directly in the data folder, the new one in its settings subfolder. When
    // both exist the new one wins and the old is deleted unread. An old file that cannot be read
    // stays and is tried again when the manager is next created.
    const QString oldPath = QDir(applicationDataPath()).filePath(kFileName);
    if (!QFileInfo::exists(oldPath))
        return;
    if (QFileInfo::exists(m_filePath)) {
        QFile::remove(oldPath);
        return;
    }
    QDomDocument document;
    if (!readDocument(oldPath, document))
        return;
    QDomElement root = document.documentElement();
    if (root.tagName() == XMLKey::UP_USERPREFERENCES)
        writeVersionAttributes(root);
    const QDomNodeList preferences = document.elementsByTagName(XMLKey::UP_USERPREFERENCE);
    for (int index = 0; index < preferences.size(); ++index) {
        QDomElement preference = preferences.at(index).toElement();
        const QString key = preference.attribute(XMLKey::UP_QSETTINGSKEY);
        for (const QString& fullKey : clientPreferenceKeys()) {
            // section(…, 1) returns everything after the first slash: "a/b" gives "b", and that
            // short key is replaced by "a/b". The comparison uses the key as read, so a
            // replacement made in this loop is not matched again.
            if (key == fullKey.section(QLatin1Char('/'), 1))
                preference.setAttribute(XMLKey::UP_QSETTINGSKEY, fullKey);
        }
    }
    // The old file goes only once its content is safe in the new one.
    if (writeDocument(document, m_filePath))
        QFile::remove(oldPath);
}

bool SettingsManager::setLanguage(const QString& language)
{
    QDomDocument document;
    // Nothing is written for an empty language or when the file is absent or unreadable. A file is
    // not created here; that is left to applyUserPreferences and the migration.
    if (language.isEmpty() || !QFileInfo::exists(m_filePath) || !readDocument(m_filePath, document))
        return false;
    const QDomNodeList preferences = document.elementsByTagName(XMLKey::UP_USERPREFERENCE);
    for (int index = 0; index < preferences.size(); ++index) {
        QDomElement preference = preferences.at(index).toElement();
        if (preference.attribute(XMLKey::UP_QSETTINGSKEY) != XMLValues::UP_UI_LANGUAGE)
            continue;
        const QDomText text = document.createTextNode(language);
        // The value is the element's text child: an empty element gets its first one, otherwise
        // the old text is swapped out. The language also goes to QSettings, under the same key.
        if (preference.firstChild().isNull())
            preference.appendChild(text);
        else
            preference.replaceChild(text, preference.firstChild());
        QSettings().setValue(XMLValues::UP_UI_LANGUAGE, language);
    }
    return writeDocument(document, m_filePath);
}

void SettingsManager::applyUserPreferences(const QString& text)
{
    QDomDocument document;
    // Text that is not well-formed XML, or that has another root element, is dropped before
    // anything is applied or saved.
    if (!document.setContent(text, true))
        return;
    QDomElement root = document.documentElement();
    if (root.tagName() != XMLKey::UP_USERPREFERENCES)
        return;
    writeVersionAttributes(root);
    const QDomNodeList preferences = document.elementsByTagName(XMLKey::UP_USERPREFERENCE);
    for (int index = 0; index < preferences.size(); ++index) {
        const QDomElement preference = preferences.at(index).toElement();
        // Entries take effect in document order, so of two with the same key the later one has the
        // last word.
        applyPreference(preference.attribute(XMLKey::UP_QSETTINGSKEY), preference.text());
    }
    // The document is saved whole, including entries whose keys applyPreference does not handle,
    // such as the language.
    writeDocument(document, m_filePath);
}

void SettingsManager::applyPreference(const QString& key, const QString& text)
{
    // Words are compared in lower case, so "Yes" counts as "yes"; numbers are read from the text
    // as it came.
    const QString value = text.toLower();
    const bool yes = value == QLatin1String("yes");
    const bool no = value == QLatin1String("no");
    int number = 0;
    if (key == XMLValues::UP_UI_LAUNCHATSYSTEMSTARTUP) {
        setLaunchAtLogIn(value);
    } else if (key == XMLValues::UP_UI_SHOWTHUMBNAILS) {
        // Any other word leaves the thumbnails as they are, whereas for the alert balloon below
        // everything but "yes" means off.
        if (yes || no)
            emit ShowThumbnail(yes);
    } else if (key == XMLValues::UP_TS_REFRESHINTERVAL) {
        // The number is sent on multiplied by 60, so "2" emits 120; text that is no number emits
        // nothing.
        if (readNumber(text, 60, number))
            emit RefreshInterval(number);
    } else if (key == XMLValues::UP_TS_INFORMATIONPERIOD) {
        if (readNumber(text, 1, number))
            emit InformationPeriod(number);
    } else if (key == XMLValues::UP_N_SHOWALERT) {
        emit alertBalloonEnable(yes);
    } else if (key == XMLValues::UP_N_PLAYSOUND) {
        // Only the two known values are passed on: the sound's name switches it on, "none"
        // switches it off.
        if (value == XMLValues::PONG.toLower() || value == QLatin1String("none"))
            emit PlaySoundEnable(value != QLatin1String("none"));
    } else if (key == XMLValues::UP_N_REPEATALERTINTERVAL) {
        if (readNumber(text, 60, number))
            emit AlertInterval(number);
    }
}

// A log-in starts the client in the notification area ("/m").
void SettingsManager::setLaunchAtLogIn(const QString& value)
{
    // The application name identifies the entry, so a "no" removes what an earlier "yes" wrote,
    // and another "yes" replaces it with the program's current path. The value must already be in
    // lower case, as applyPreference passes it; any other word leaves the entry untouched.
    const AutostartEntry entry(QCoreApplication::applicationName(), GTCTorvexBranding::instance()->productName());
    if (value == QLatin1String("yes"))
        entry.set(QCoreApplication::applicationFilePath(), {QStringLiteral("/m")});
    else if (value == QLatin1String("no"))
        entry.remove();
}

} // namespace Client09
