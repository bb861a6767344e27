#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class GNFtpConnectionImp;
class GNFtpItemCallback;

// The remote-file connection as the browse layer sees it: picks the implementation by kind, turns
// QStrings into UTF-8 byte strings (QByteArrays pass byte for byte) and forwards seven operations and
// the host-key notice, letting their GNException through unchanged. Owns its implementation for its
// whole life.
class GNFtpConnectionQt
{
public:
    enum Kind { Ftp = 0, Sftp = 1 };

    // Ftp asks the library's factory; Sftp makes the SFTP connection. Throws GNException 10111173
    // "Unsupported server type" when neither gives an implementation (no factory, no product, any
    // other kind).
    explicit GNFtpConnectionQt(int kind);
    ~GNFtpConnectionQt();
    GNFtpConnectionQt(const GNFtpConnectionQt&) = delete;
    GNFtpConnectionQt& operator=(const GNFtpConnectionQt&) = delete;

    void connect(const QString& host, const QString& user, const QString& password, int timeoutSeconds, int port);
    void setPassive(bool passive);
    // May be called from another thread while the owner is blocked in a call.
    void abort();
    void listFolder(const QByteArray& path, GNFtpItemCallback* callback);
    void setProxy(int type, const QString& host, const QString& user, const QString& password, int port);
    void changeFolder(const QByteArray& path);
    QByteArray currentFolder();
    // The fingerprint of a server key trusted on first use by the last connect (SFTP), else empty.
    QString hostKeyNotice() const;

private:
    std::unique_ptr<GNFtpConnectionImp> m_imp;
};
