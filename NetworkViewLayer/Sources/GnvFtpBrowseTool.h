#pragma once

#include "NetworkLib/Ftp/GNFtpItem.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>

class QEvent;
class GnvFtpBrowseToolListener;
class GnvFtpBrowseToolThread;

// Four asynchronous commands on a remote FTP or SFTP folder, run one after the other on a worker
// thread of its own, so that the caller never blocks on the network. Each command returns at once
// and is answered by one commandFinished (id 3 open, 7 list, 8 change folder, 9 list a folder of
// the current one; `error` set with the failure's text in `errorString`, else a null text),
// delivered queued to the thread that made the tool. `data` is the current folder (one character
// per byte) for list and change folder, the listed folder's name for 9, and the server key's
// fingerprint when the open trusted a new one (SFTP), else empty. A listing sends one signal per
// entry, in the server's order, before its commandFinished: signalFtpItem for the current folder,
// signalFolderItem for a folder in it; where the server said that it listed only part of the folder
// (FTP), listingCut follows the entries, with the listing's command id and the server's words. Only
// the last folder listing is wanted (the selection's): one that a later one overtakes before it
// begins is answered at once, without entries or network.
//
// When the worker cannot make its connection (an unknown kind, no connection product), the tool is
// made all the same and its open answers with that failure, without touching the network.
//
// The tool lives in the thread that creates it; no parent.
class GnvFtpBrowseTool : public QObject
{
    Q_OBJECT

public:
    // The ids commandFinished gives its commands.
    static constexpr int kOpenId = 3;
    static constexpr int kListId = 7;
    static constexpr int kChangeFolderId = 8;
    static constexpr int kListFolderId = 9;

    // kind: 1 (true) SFTP, 0 (false) FTP. Returns once the worker is ready.
    explicit GnvFtpBrowseTool(int kind);
    // Stops the worker. One that did not end in time is freed, with its connection, when it ends;
    // nothing it may still use is freed before.
    ~GnvFtpBrowseTool() override;

    // proxyType: 0 none, 1 tunnelling, 2 SOCKS4, 3 SOCKS5; no proxy is set for an empty proxyHost.
    void open(const QString& host, int port, const QString& user, const QString& password, bool passive,
              const QString& proxyHost, int proxyType, const QString& proxyUser, const QString& proxyPassword,
              int proxyPort);
    // Lists the current folder.
    void list();
    // Lists the folder of that name in the current folder without entering it (one character per
    // byte of the server's name).
    void listFolder(const QString& folder);
    // folder: one character per byte of the server's name; ".." goes up.
    void cd(const QString& folder);
    // Tells the worker to quit and interrupts the running command (it fails with "Operation aborted
    // by user"), again every 100 ms until the worker has ended, for up to 5000 ms.
    void stop();

signals:
    void commandFinished(int id, bool error, const QString& errorString, const QVariant& data);
    void signalFtpItem(GNFtpItem inUrlInfo);
    void signalFolderItem(GNFtpItem inUrlInfo);
    // id: kListId or kListFolderId; the server's words, byte for byte.
    void listingCut(int id, QByteArray serverWords);

private:
    void post(QEvent* command);

    GnvFtpBrowseToolThread* m_worker;
    GnvFtpBrowseToolListener* m_listener;
    QMutex m_postLock;
    // Shared with the posted folder listings, which the queue may hold after the tool is gone.
    std::shared_ptr<std::atomic<int>> m_folderListingsPosted = std::make_shared<std::atomic<int>>(0);
};
