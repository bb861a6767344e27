#pragma once

#include "NetworkLib/Ftp/GNFtpItem.h"

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class GnvFtpBrowseTool;
class GnvFtpConnectWgt;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;
class QTreeWidget;

// The FTP properties of a property set: "FTPServerType" ("SFTP", else FTP), "FTPServer", "FTPPort",
// "FTPLogin", "FTPPassword" (plain: the server's property format), "FTPPassive" ("Yes"/"No") and
// "FTPRemotePath" (the stored remote path, GnvFtpRemotePath.h); and "FTPReadOnly", the settings
// among these that the form shows read-only, joined by ";" (GenericProperty::createEditor).
using FtpSettingsMap = QMap<QString, QString>;

// Browses a remote FTP or SFTP folder and lets the user choose one. Built from the caller's map;
// when it names a server and a user it connects at once and walks back to the stored path, selecting
// its last folder. The file list shows the files of the folder selected in the folder list (by a
// click, or at opening), else of the current folder. An FTP link shows among the folders (a listing
// does not tell where it leads); when entering it fails, the dialog goes back and shows it among
// the files. Never blocks on the network (GnvFtpBrowseTool): a command shows the wait cursor
// and disables Connect until it is answered. Failures go to the log, never to message boxes. Server
// texts (names, errors) reach the log and the lists as plain text; no password is ever logged.
// On OK (only through its OK button) the map is emptied and receives the six fields with the chosen
// path; "FTPServerType" is not written back. The stored path ("/", the log-on folder, when there
// is none) comes back as it was while the lists show no listing and nothing is selected (no user,
// the server not reached, a log-on refused, a connection lost), and when the place shown is the one
// it names in another form (a log-on folder that is the root shows "/x" as "//x", and itself as
// "//"): so OK on what the browser shows by itself gives what it gave as it opened. Connecting again starts afresh: the new log-on folder
// decides whether paths are absolute. Cancel leaves the map untouched. A setting the form shows
// read-only is read-only here too (the passive box off, Anonymous off for a fixed user or
// password), so that the folder comes back with the settings the form keeps. A port out of range
// (PortField) connects nowhere: the log says why, and OK and Return hold while the field shows it.
//
// Started with nothing chosen (a secret's browser, which never has the stored path), no folder is
// chosen until one shows: the place shown is then chosen, the log-on folder too ("/"), and while
// none is, remotePath is empty and OK holds, its note ("okReason") saying why.
//
// Where the server said that it listed only part of a folder (FTP), the lists show what came and the
// line under them ("listingCutNote", plain text) says so in the server's words, as the log does; the
// stored folder to select that such a listing left out stands in the folder list all the same, in
// italics, and starts selected, so that OK keeps it.
class GnvFtpBrowseDlg : public QDialog
{
    Q_OBJECT

public:
    GnvFtpBrowseDlg(FtpSettingsMap* settings, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                    bool startsWithNothingChosen = false);
    ~GnvFtpBrowseDlg() override;

    // The remote path OK gives now: the place shown, or the stored path where that is the same place;
    // empty while nothing is chosen in a browser started so.
    QString remotePath() const;

public slots:
    void connectOrDisconnect();
    void ftpCommandFinished(int commandId, bool error, const QString& errorString, const QVariant& data);
    void addToList(const GNFtpItem& urlInfo);
    // An entry of the selected folder's listing.
    void addFolderFile(const GNFtpItem& urlInfo);
    // The listing of the command (GnvFtpBrowseTool::kListId, kListFolderId) holds only part of its
    // folder, the server says.
    void listingCut(int commandId, const QByteArray& serverWords);
    void listDoubleClicked(QListWidgetItem* item);
    void performCleanup();
    void okClickHandler();
    void anonymousClickHandler();

private:
    void buildWidgets(const QString& kindName);
    void showFixedFields();
    // True when the port field names a port; else the log says why not, and nothing connects.
    bool hasPortToConnectTo();
    void startTool();
    void opened(const QString& hostKeyNotice);
    void listed(const QString& folder);
    void folderChanged(const QString& folder);
    void changeFolderTo(const QString& name);
    void listAfresh();
    void abandonNavigation();
    // Empties both lists and what the file list was showing.
    void clearLists();
    // The file list shows the files of the selected folder (asked of the server), or of the
    // current folder when none (or "..") is selected.
    void showSelectedFolderFiles();
    void folderListed(bool error, const QString& errorString, const QString& folder);
    // Whether a listed entry goes to the folder list.
    bool listsAsFolder(const GNFtpItem& urlInfo) const;
    void addFileRow(const QStringList& columns);
    // The stored folder to select that a cut listing left out, selected.
    void addUnlistedFolderToSelect();
    // The line under the lists: which of the listings shown the server cut, in its words.
    void showListingCuts();
    // The folder shown, and the selected one whose files show, as the log shows them.
    QString shownFolderPath() const;
    QString selectedFolderPath() const;
    // Where nothing can be chosen yet, OK holds (startsWithNothingChosen).
    void updateOk();
    void setBusy(bool busy);
    void appendLog(const QString& text);
    // Stops the tool and frees it once its worker has ended.
    void releaseTool();
    // The stored name of the selected folder; empty when none is.
    QString selectedFolderName() const;
    int kind() const;

    GnvFtpConnectWgt* m_connectWidget = nullptr;
    QListWidget* m_folders = nullptr;
    QTreeWidget* m_files = nullptr;
    QLabel* m_cutNote = nullptr;
    QTextEdit* m_log = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_anonymous = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    GnvFtpBrowseTool* m_tool = nullptr;
    QString m_nameToSelect;
    bool m_openingNavigation = false;
    QStringList m_namesToVisit;
    QString m_pendingName;
    QString m_storedRemotePath;
    FtpSettingsMap* m_settings;
    QStringList m_pathNames;
    bool m_rootMode = false;
    QString m_currentFolder;
    bool m_absoluteStart = false;
    // Whether the lists show a folder's listing, and whether the log-on folder showed to be the root.
    bool m_listed = false;
    bool m_logOnIsRoot = false;
    // Whether this dialog has the wait cursor up (once, however many commands asked).
    bool m_busy = false;
    // The FTP link being entered (its full path), and the links entering showed to lead to files.
    QString m_linkEntered;
    QSet<QString> m_linksToFiles;
    // The file rows of the current folder, as listed.
    QList<QStringList> m_currentFiles;
    // The selected folder whose files the file list shows; empty: the current folder's.
    QString m_filesOf;
    // Listings of selected folders asked for and not answered yet; only the last one is shown.
    int m_folderListings = 0;
    // The server's words where it cut the current folder's listing, and the selected folder's.
    QByteArray m_currentCut;
    QByteArray m_filesOfCut;
    // A secret's browser: nothing is chosen until a folder shows.
    const bool m_startsWithNothingChosen;
};
