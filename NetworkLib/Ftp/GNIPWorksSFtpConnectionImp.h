#pragma once

#include "NetworkLib/Ftp/GNFtpConnectionImp.h"
#include "NetworkLib/Kit/GNKit.h"

#include <QString>

#include <atomic>
#include <memory>

// The SFTP connection over the kit's SFTP component. Unlike the FTP connection: the current folder
// is the kit's remote path; listings join the path to it without normalising it; deleteFile,
// removeFolder, makeFolder, isFile, isFolder and the transfers hand their paths to the kit as given
// (relative ones are joined to the current folder by the kit, an empty one is the current folder);
// no command is retried with a full path; passive mode, trail listeners and server recognition do
// not apply. A listing over the kit's cap throws GNListingTooLongException. Transfers advance the progressor by the share of the file's size (the local file's
// for uploads, the remote file's for downloads).
//
// Server keys are trusted on first use: the first key of a host and port is stored in the
// known-hosts file and its fingerprint becomes the host-key notice; a changed key, or a file that
// cannot be read or written, refuses the connect with GNHostKeyException.
class GNIPWorksSFtpConnectionImp : public GNFtpConnectionImp, private GNKit::FtpListener
{
public:
    // The kit over libssh2, with the known-hosts file in the application's data folder.
    GNIPWorksSFtpConnectionImp();
    // Over the given component (tests give the scripted one).
    explicit GNIPWorksSFtpConnectionImp(std::unique_ptr<GNKit::Sftp> kit);
    ~GNIPWorksSFtpConnectionImp() override;

    // Before connect.
    void setKnownHostsFile(const QString& path);

    bool isConnected() const override;
    void connect(const GBuffer& host, const GBuffer& user, const GBuffer& password, int timeoutSeconds,
                 int port) override;
    void disconnect() override;
    void setPassive(bool passive) override;
    void abort() override;
    void listFolder(const GBuffer& path, GNFtpItemCallback* callback) override;
    void deleteFile(const GBuffer& path, bool withCompanion) override;
    void removeFolder(const GBuffer& path) override;
    void makeFolder(const GBuffer& path) override;
    void upload(const GBuffer& remote, const GPathName& local) override;
    bool isFile(const GBuffer& path) override;
    bool isFolder(const GBuffer& path) override;
    bool isFolderLink(const GBuffer& path) override;
    void changeFolder(const GBuffer& path) override;
    GBuffer currentFolder() override;
    void addLogListener(GNFtpConnectionLog* listener) override;
    void removeLogListener(GNFtpConnectionLog* listener) override;
    int serverType() override;
    GBuffer hostKeyNotice() const override;

protected:
    void fetch(const GBuffer& remote, const GPathName& local, bool overwrite, bool clearAbort) override;

private:
    GNKit::Ftp& kit() override;
    // Clears the aborted flag and the kit's interrupt, at the start of an operation.
    void startOperation() override;
    void check(int result, int callSite = 0) override;
    // Sets the remote file, which makes the kit look it up.
    void lookUp(const GBuffer& path);

    void directoryEntry(const GNKit::DirEntry& entry) override;
    void transferred(std::int64_t bytesSoFar) override;
    bool acceptServerKey(const GBuffer& fingerprint) override;
    GBuffer answerPrompt(const GBuffer& prompt) override;

    std::unique_ptr<GNKit::Sftp> m_kit;
    bool m_connected = false;
    std::atomic<bool> m_aborted{false};
    GNFtpItemCallback* m_callback = nullptr;
    GBuffer m_listed;
    std::int64_t m_transferSize = 0;
    QString m_knownHostsFile;
    GBuffer m_hostKeyNotice;
};
