#pragma once

#include "NetworkLib/Ftp/GNFtpItem.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class FtpCdEvent;
class FtpListEvent;
class FtpOpenEvent;
class GNFtpConnectionQt;
class GnvFtpBrowseToolThread;

// Runs the browse tool's command events on the worker thread, one at a time in posting order, and
// answers each with commandFinished (3 open, 7 list, 8 change folder, 9 list a folder of the current
// one) after the entries it found, and after listingCut where the server cut the listing.
class GnvFtpBrowseToolListener : public QObject
{
    Q_OBJECT

public:
    explicit GnvFtpBrowseToolListener(GnvFtpBrowseToolThread* worker);

    bool event(QEvent* event) override;

signals:
    void commandFinished(int id, bool error, const QString& errorString, const QVariant& data);
    void signalFtpItem(GNFtpItem inUrlInfo);
    void signalFolderItem(GNFtpItem inUrlInfo);
    void listingCut(int id, QByteArray serverWords);

private:
    void open(const FtpOpenEvent& command);
    void list(const FtpListEvent& command);
    void changeFolder(const FtpCdEvent& command);
    // Runs the call on the connection; false when it failed, with the failure's text as the last
    // error, or when there is no connection (the last error says why it could not be made).
    bool attempt(const std::function<void(GNFtpConnectionQt&)>& call);
    // The message of a command: null when it was done, else the last error.
    QString failureText(bool done) const;
    // The connection's current folder, one character per byte; empty when it cannot be read.
    QString currentFolderText();

    GnvFtpBrowseToolThread* m_worker;
};
