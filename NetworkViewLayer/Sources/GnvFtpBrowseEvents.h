#pragma once

#include <QEvent>
#include <QString>

#include <atomic>
#include <memory>

// The commands of the remote browse tool, posted to its worker's listener; the event queue owns
// them once posted.

// Their type numbers. Only the tool's own listener receives them, so they need not differ from the
// numbers of other libraries' events.
enum FtpBrowseEventType {
    FtpOpenEventType = 1020,
    FtpListEventType = 1023,
    FtpCdEventType = 1024
};

class FtpOpenEvent : public QEvent
{
public:
    static constexpr QEvent::Type Kind = QEvent::Type(FtpOpenEventType);

    FtpOpenEvent() : QEvent(Kind) {}

    QString host;
    int port = 0; // used as an unsigned 16-bit value
    QString user;
    QString password;
    bool passive = true;
    QString proxyHost;
    int proxyType = 0; // 0 none, 1 tunnelling, 2 SOCKS4, 3 SOCKS5
    QString proxyUser;
    QString proxyPassword;
    int proxyPort = 0; // used as an unsigned 16-bit value
};

class FtpListEvent : public QEvent
{
public:
    static constexpr QEvent::Type Kind = QEvent::Type(FtpListEventType);

    // An empty name lists the current folder; else the folder of that name in it, one character
    // per byte of the server's name.
    explicit FtpListEvent(const QString& folderName = QString()) : QEvent(Kind), folder(folderName) {}

    QString folder;
    // A folder's listing: the tool's count of folder listings posted, and this one's number in it.
    std::shared_ptr<const std::atomic<int>> folderListingsPosted;
    int number = 0;
};

class FtpCdEvent : public QEvent
{
public:
    static constexpr QEvent::Type Kind = QEvent::Type(FtpCdEventType);

    // One character per byte of the server's name.
    explicit FtpCdEvent(const QString& folderName) : QEvent(Kind), folder(folderName) {}

    QString folder;
};
