#pragma once

#include "NetworkLib/Ftp/GNTransferProgress.h"

#include "Foundation/Core/GBuffer.h"

#include <QString>

#include <cstdint>
#include <functional>

class GNFtpItemCallback;
class GNFtpItemTable;
class GPathName;
class GProgressor;

namespace GNKit {
class Ftp;
}

// Receives the protocol trail of an FTP connection, one line per command or reply.
class GNFtpConnectionLog
{
public:
    virtual ~GNFtpConnectionLog();
    virtual void line(const GBuffer& text) = 0;
};

// One remote-file connection (FTP or SFTP). Paths are byte strings with '/' as separator, relative
// to the current folder unless they begin with '/'. Every operation that talks to the server
// (except downloadToFolder) first clears the aborted flag; failures are thrown as GNException with a
// network message id (GNMessages.h).
//
// Life: created, optionally given passive mode and a proxy, connected once, used, destroyed (the
// destructor disconnects). Threads: used by one thread at a time; only abort may come from another
// thread, while that thread is blocked in a call.
class GNFtpConnectionImp
{
public:
    GNFtpConnectionImp() = default;
    GNFtpConnectionImp(const GNFtpConnectionImp&) = delete;
    GNFtpConnectionImp& operator=(const GNFtpConnectionImp&) = delete;
    // Disconnects, then releases the kit component.
    virtual ~GNFtpConnectionImp();

    // True between a successful connect and disconnect.
    virtual bool isConnected() const = 0;
    // Logs on; the current folder then is the remote folder the kit reports.
    virtual void connect(const GBuffer& host, const GBuffer& user, const GBuffer& password, int timeoutSeconds,
                         int port) = 0;
    // Logs off; errors are ignored.
    virtual void disconnect() = 0;
    // FTP only.
    virtual void setPassive(bool passive) = 0;
    // Sets the aborted flag and interrupts the running kit call; may be called from another thread.
    virtual void abort() = 0;
    // Calls the callback once per entry, in server order, skipping ".", ".." and names beginning "._";
    // then, where the server said that it listed only part of the folder, its listingCut (FTP).
    virtual void listFolder(const GBuffer& path, GNFtpItemCallback* callback) = 0;
    // Proxy type 0-255 (its low 8 bits), port its low 16 bits; each role set on the kit is tested.
    virtual void setProxy(int type, const GBuffer& host, const GBuffer& user, const GBuffer& password, int port);
    // The sum of the sizes of all files below the folder, recursively. A folder the server lists
    // only in part has no known size (GNListingCutException).
    virtual std::int64_t totalSize(const GBuffer& path);
    // Deletes a file (deleteFile) or a folder tree (deleteFolder); nothing for an empty path or one
    // that does not exist.
    virtual void remove(const GBuffer& path, bool withCompanion);
    // With withCompanion, also deletes the companion "._" + name in the same folder when it exists.
    virtual void deleteFile(const GBuffer& path, bool withCompanion) = 0;
    // Everything below, depth first (files by deleteFile with the flag, folders this way), then the
    // folder itself by removeFolder; nothing for an empty path. A folder the server lists only in
    // part is refused before anything in it is deleted (GNListingCutException).
    virtual void deleteFolder(const GBuffer& path, bool withCompanion);
    // One empty folder.
    virtual void removeFolder(const GBuffer& path) = 0;
    // One folder whose parent exists; nothing when it already exists as a folder.
    virtual void makeFolder(const GBuffer& path) = 0;
    // Binary, overwriting.
    virtual void upload(const GBuffer& remote, const GPathName& local) = 0;
    // Takes a URL or a path; creates the remote parent folder first.
    virtual void uploadWithProgress(const GBuffer& remote, const GPathName& local, GProgressor* progressor);
    // Creates a uniquely named local file in the folder from the remote name and answers its path;
    // refuses (10111037) a last component that is empty, "." or "..". Keeps the aborted flag. A
    // failed download removes the file it made.
    virtual void downloadToFolder(const GBuffer& remote, const GPathName& folder, GPathName& localPath);
    // Received into a temporary file beside the local one, which takes its place only when the
    // transfer completed: a failure leaves no file and keeps the one that was there. Without
    // overwrite, an existing non-empty local file is refused.
    virtual void download(const GBuffer& remote, const GPathName& local, bool overwrite);
    // Does not overwrite.
    virtual void downloadWithProgress(const GBuffer& remote, const GPathName& local, GProgressor* progressor);
    virtual bool isFile(const GBuffer& path) = 0;
    virtual bool isFolder(const GBuffer& path) = 0;
    // A folder with no listed entries; one the server lists in part, without entries, is not known to
    // be empty (GNListingCutException).
    virtual bool isEmptyFolder(const GBuffer& path);
    // The path is itself a symbolic link to a folder (isFolder is true for it); false by default.
    virtual bool isFolderLink(const GBuffer& path);
    // Sets the current folder to the resolved path; no server command, no check that it exists.
    virtual void changeFolder(const GBuffer& path) = 0;
    virtual GBuffer currentFolder() = 0;
    // May be null. Transfer progress advances it (GNTransferProgress).
    virtual void setProgressor(GProgressor* progressor);
    // Advances the progressor to its total, then detaches it.
    virtual void clearProgressor();
    // FTP only.
    virtual void addLogListener(GNFtpConnectionLog* listener) = 0;
    virtual void removeLogListener(GNFtpConnectionLog* listener) = 0;
    // FTP: the server product recognised at connect; SFTP: -1.
    virtual int serverType() = 0;
    // What the last connect has to tell about the server's key: empty for FTP; SFTP: the fingerprint
    // of the key it trusted and stored on first use, empty when the key was known already.
    virtual GBuffer hostKeyNotice() const;

protected:
    GNTransferProgress m_progress;

    // The connection's kit component, and what every operation does with it: it starts by clearing
    // the aborted flag and the kit's interrupt, and tests each kit result at its call site.
    virtual GNKit::Ftp& kit() = 0;
    virtual void startOperation() = 0;
    virtual void check(int result, int callSite = 0) = 0;

    // One download of the remote file to the local path (the implementations' own kit steps); clears
    // the aborted flag when asked.
    virtual void fetch(const GBuffer& remote, const GPathName& local, bool overwrite, bool clearAbort) = 0;

    // A local path as Qt opens it, and as the kits take it (UTF-8).
    static QString localText(const GPathName& path);
    static GBuffer localBytes(const GPathName& path);
    // The download steps both connections take once the remote file is set: the local file and the
    // overwrite flag, the download, and once more when no local file came. `check` tests each kit
    // result with its call site.
    static void downloadSteps(GNKit::Ftp& kit, const GPathName& local, bool overwrite,
                              const std::function<void(int result, int callSite)>& check);

    // Lists the folder into the table; throws GNListingCutException when the server listed only part
    // of it (refuseCut).
    void listWhole(const GBuffer& path, GNFtpItemTable& entries);
    void refuseCut(const GBuffer& path, const GNFtpItemTable& entries);

private:
    // download's temporary file and rename, around fetch.
    void fetchInPlace(const GBuffer& remote, const GPathName& local, bool overwrite, bool clearAbort);
};
