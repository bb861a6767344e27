#pragma once

#include <QMenu>

namespace GuiLib {

// The "&Help" menu of the maker's desktop applications: About, the maker's and the community's web
// pages, the local manuals, the pack installer for languages and configurators, and the online
// resources. A partner's customization file (GTCTorvexBranding) renames, hides or retargets most
// entries; a customised product has no pack installer or community entries. Links and documents
// open through the shell (ShellOpening.h); an entry whose page or document nothing opens, or whose
// document is not installed, tells the user so in a warning box naming it. Main thread.
class HelpMenuActions : public QMenu
{
    Q_OBJECT

public:
    // Host applications: 0 and 4 Orbanex, 1 Quodrel, 2 Pellimar, 3 TorvexClient. `language` is the
    // interface language's folder code ("enUS"): part of the licence agreement's file name and
    // passed to the pack installer.
    HelpMenuActions(int hostApplication, const QString& language, QWidget* parent);

    // Starts the pack installer showing the page "Language" or "Configurator" (PackInstaller.h);
    // when it is not installed or does not start, a warning box says so.
    void startPackInstaller(const QString& page);

signals:
    void aboutClicked();

private slots:
    void homepageKorvaneClicked();
    void checkForUpdatesClicked();
    void manageLanguagesClicked();
    void manageConfiguratorsClicked();
    void meridaleHomePageClicked();
    void helpClicked();
    void readMeClicked();
    void licenseAgreementClicked();
    void automatingApplicationClicked();
    void onlineDocumentationClicked();
    void flowLibraryClicked();
    void scriptLibraryClicked();
    void knowlegeBaseClicked();
    void getSupportClicked();

private:
    using Handler = void (HelpMenuActions::*)();

    void buildMenu();
    void addOnlineResources();
    // The branding's replacement text for the entry's key, else the built-in text.
    QString entryText(const QString& key, const QString& builtInText) const;
    bool isHidden(const QString& key) const;
    QAction* addEntry(QMenu* menu, const QString& text, Handler handler);
    void addSeparatorIfPending();

    // Link rule A: the branding's link when it is a valid URL, else the built-in one.
    void openLinkOrBuiltIn(const QString& key, const QString& builtInLink);
    // Link rule B: the branding's link when there is one, else the built-in one (maybe none).
    void openLinkOrHostDefault(const QString& key, const QString& builtInLink);
    // The branding's document when it exists, else the default one of the documentation folders;
    // when neither is there, the box names the folders looked in.
    void openDocument(const QString& key, const QString& defaultFileName);

    int m_hostApplication;
    QString m_language;
    bool m_separatorPending = false;
};

} // namespace GuiLib
