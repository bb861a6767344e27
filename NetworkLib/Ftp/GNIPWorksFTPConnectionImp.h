#pragma once

#include "NetworkLib/Ftp/GNFtpConnectionImp.h"
#include "NetworkLib/Kit/GNKit.h"

#include <atomic>
#include <memory>
#include <vector>

class GNIPWorksMyFTP;

// The plain FTP connection over the kit's FTP component. Folders are listed long (and names only when
// a name needs it) and the entries repaired and dated before they are delivered (GNIPWorksMyFTP); a link is
// delivered as a link not known to be a folder, and isFolder, isFile and isFolderLink of its path
// change folder into it to tell. An abort holds in the kit until the next operation begins, so the
// running operation sends nothing more whatever step it is in. The server
// product is recognised from the greeting at connect: 0 "cerberus", 1 "pure-ftpd",
// 2 "rumpus", 3 "microsoft ftp service", -1 any other or none.
class GNIPWorksFTPConnectionImp : public GNFtpConnectionImp
{
public:
    // Throws 10111147 when the network library is not started. The kit over libcurl.
    GNIPWorksFTPConnectionImp();
    // Over the given component (tests give the scripted one).
    explicit GNIPWorksFTPConnectionImp(std::unique_ptr<GNKit::Ftp> kit);
    ~GNIPWorksFTPConnectionImp() override;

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

    // The product named by a greeting line ("220 ..."); -1 for none of the four.
    static int recognise(const GBuffer& greeting);

    // Called by the kit's events (GNIPWorksMyFTP).
    void trailLine(const GBuffer& line);
    void transferred(std::int64_t bytesSoFar);
    // Whether abort ran since the operation began; the folder reader stops its reading then.
    bool isAborted() const { return m_aborted; }

protected:
    void fetch(const GBuffer& remote, const GPathName& local, bool overwrite, bool clearAbort) override;

private:
    GNKit::Ftp& kit() override;
    // Clears the aborted flag and the kit's interrupt, at the start of an operation.
    void startOperation() override;
    void check(int result, int callSite = 0) override;
    bool isNoAnswer(int code) const;
    bool retryable(int code) const;
    // Runs a command on a path as deleteFile does: by name inside the parent, else by full path.
    void onPath(const GBuffer& path, GNKit::FtpMethod method);
    // Whether the path names an entry, from its parent's listing (a change of folder into it where
    // the listing cannot tell: a link, a folder's root, an entry the server's cut listing left out);
    // an entry a cut listing left out that is no folder is not known (GNListingCutException).
    bool lookUp(const GBuffer& path, bool& isFolder, bool* isLink = nullptr);
    // Whether a change of the kit's folder into the full path succeeds; no answer about it throws.
    bool changesInto(const GBuffer& full);
    void listInto(const GBuffer& path, GNFtpItemCallback* callback);
    // Lists the kit's remote path; a listing over the kit's cap throws GNListingTooLongException.
    void runListing(GNFtpItemCallback* callback);

    std::unique_ptr<GNKit::Ftp> m_kit;
    std::unique_ptr<GNIPWorksMyFTP> m_lister;
    std::atomic<bool> m_aborted{false};
    bool m_connected = false;
    int m_serverType = -1;
    // -2 while the greeting is awaited at connect.
    int m_tracking = -1;
    GBuffer m_current;
    std::vector<GNFtpConnectionLog*> m_logs;
};
