#pragma once

#include "ClientLib/Sources/MetadataFillRecord.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TransferedFile;
class TransferProgressor;

namespace ClientLib09 {

// A file the engine uploads on its own behalf: one of a submission reloaded from the pending
// actions (or taken back when its transfers stopped), which no interface made and so none frees,
// or a replacement that no job row took. It keeps the file with its progress reporter (and so the
// file's stream). The submission holds it until it hands the file to its transfer; the transfer
// then holds it until the transfer is deleted, when no thread works on it any more. A submission's
// file goes over to the interface once the interface shows it (ServerProxy::takeResumedUploads),
// and is then the interface's as any file it submits.
class OwnedUploadFile
{
public:
    OwnedUploadFile(const QString& path, const QList<MetadataFillRecord>& metadata);
    // Takes over a file the interface made, with the progressor it reports to (may be null).
    OwnedUploadFile(std::unique_ptr<TransferedFile> file, std::unique_ptr<TransferProgressor> progressor);
    ~OwnedUploadFile();

    OwnedUploadFile(const OwnedUploadFile&) = delete;
    OwnedUploadFile& operator=(const OwnedUploadFile&) = delete;

    TransferedFile* file() const { return m_file.get(); }
    TransferProgressor* progressor() const { return m_progressor.get(); }
    // The interface took the file and its progressor over: the owner no longer frees them.
    void release();

private:
    // The file reports to its progressor until it goes, so it goes first.
    std::unique_ptr<TransferProgressor> m_progressor;
    std::unique_ptr<TransferedFile> m_file;
};

using OwnedUploadFiles = std::vector<std::unique_ptr<OwnedUploadFile>>;

// Takes the owner of that file out of the list; null when the list holds none.
std::unique_ptr<OwnedUploadFile> takeOwnerOf(OwnedUploadFiles& owners, const TransferedFile* file);

// The interface lets go of an upload it owns: the file goes with its progressor (which may be null),
// at once, unless a transfer stopped while it ran still uses the file (holdStoppedUpload): then both
// go when that transfer lets the file go. Main thread.
void deleteUpload(TransferedFile* file, TransferProgressor* progressor);
// The engine's side: a transfer stopped while it runs keeps its file from being deleted until its
// thread has ended and it lets the file go; deleted then when the interface let go of it meanwhile.
// Main thread.
void holdStoppedUpload(TransferedFile* file);
void letGoStoppedUpload(TransferedFile* file);

} // namespace ClientLib09
