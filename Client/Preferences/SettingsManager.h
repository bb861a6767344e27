#pragma once

#include <QObject>
#include <QString>

class QDomElement;

namespace Client09 {

// The client's preference file, "ClientSettings.xml" in the folder "settings" of the client's data
// folder (applicationDataPath), and the effect of the client's preferences. The file
// is a "UserPreferences" document as the preferences dialog writes it, with four version
// attributes on the root; the manager reads only the root's tag and each "UserPreference"
// element's QSettingsKey and text, wherever it stands.
//
// applyUserPreferences acts on each client preference (texts compared in lower case, numbers
// decimal and whole, multiplied in 64 bits and held to the int range):
//   "UserInterface/LaunchAtSystemStartup"  "yes" sets the launch at log-in (AutostartEntry: the
//                                          application name, the program started with "/m"), "no"
//                                          removes it, other texts leave it
//   "UserInterface/DisplayThumbnailImages" ShowThumbnail: "yes" true, "no" false, else nothing
//   "TorvexServer/RefreshInterval"         RefreshInterval: the minutes times 60 (seconds)
//   "TorvexServer/InformationPeriod"       InformationPeriod: the hours
//   "Notifications/ShowAlert"              alertBalloonEnable: true for "yes", else false
//   "Notifications/PlaySound"              PlaySoundEnable: "pong" true, "none" false, else nothing
//   "Notifications/RepeatAlertInterval"    AlertInterval: the minutes times 60 (seconds)
// then writes the document to the file. A number that does not read emits nothing.
//
// The manager relays AlertInterval, PlaySoundEnable, alertBalloonEnable and ShowThumbnail into the
// signal hub (changeMessageFrequency, soundEnable, alertBalloonEnable, showThumbnail), where the tray
// and the thumbnails listen; the root object connects RefreshInterval and InformationPeriod to the
// engine. Signals reach their listeners before applyUserPreferences returns.
//
// Every write of the file is complete or nothing (temporary file, then rename). One manager per
// process, made on first use (which moves a file of the old layout into place) and deleted by the
// root object. Main thread only.
class SettingsManager : public QObject
{
    Q_OBJECT

public:
    // The manager, made on first use (and again after it was deleted).
    static SettingsManager* instance();
    // Deletes the manager when there is one.
    static void destroyInstance();
    ~SettingsManager() override;

    QString filePath() const { return m_filePath; }

    // Writes the language into the file's "UserInterface/Language" preference and into that
    // setting. False for an empty language, without a file, for a file that does not parse, and
    // when the file could not be written.
    bool setLanguage(const QString& language);
    // Acts on the document's preferences and writes it to the file; a document that does not parse
    // or whose root is not "UserPreferences" does nothing at all.
    void applyUserPreferences(const QString& document);

    // "MajorVersion09AndAbove" 10, "UpdateVersion" 2, "ReleaseString" empty, "ReleaseNumber" 0.
    static void writeVersionAttributes(QDomElement& root);

signals:
    void RefreshInterval(int seconds);
    void InformationPeriod(int hours);
    void alertBalloonEnable(bool enabled);
    void PlaySoundEnable(bool enabled);
    void ShowThumbnail(bool show);
    void AlertInterval(int seconds);

private:
    SettingsManager();

    // An older client kept the file directly in the data folder with short keys ("RefreshInterval"):
    // it is moved into place with the full keys, or deleted unread when the new file exists. It is
    // deleted only once the new file was written; one that does not parse stays where it is.
    void migrateOldSettings();
    void applyPreference(const QString& key, const QString& text);
    void setLaunchAtLogIn(const QString& text);

    QString m_filePath;
};

} // namespace Client09
