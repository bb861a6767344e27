#include "ClientLib/Sources/OwnedUploadFile.h"

#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QHash>

#include <algorithm>

namespace ClientLib09 {

namespace {

// The files of stopped transfers whose threads still run, each with the progressor it goes with
// once the interface let go of it (and whether it did).
struct HeldUpload
{
    bool deleted = false;
    TransferProgressor* progressor = nullptr;
};

QHash<const TransferedFile*, HeldUpload>& heldUploads()
{
    static QHash<const TransferedFile*, HeldUpload> held;
    return held;
}

} // namespace

OwnedUploadFile::OwnedUploadFile(const QString& path, const QList<MetadataFillRecord>& metadata)
    : m_progressor(std::make_unique<TransferProgressor>())
    , m_file(std::make_unique<TransferedFile>(path, m_progressor.get()))
{
    m_file->setMetadata(metadata);
}

OwnedUploadFile::OwnedUploadFile(std::unique_ptr<TransferedFile> file, std::unique_ptr<TransferProgressor> progressor)
    : m_progressor(std::move(progressor)), m_file(std::move(file))
{
}

OwnedUploadFile::~OwnedUploadFile() = default;

void OwnedUploadFile::release()
{
    static_cast<void>(m_file.release());
    static_cast<void>(m_progressor.release());
}

std::unique_ptr<OwnedUploadFile> takeOwnerOf(OwnedUploadFiles& owners, const TransferedFile* file)
{
    const auto owner = std::find_if(owners.begin(), owners.end(), [file](const std::unique_ptr<OwnedUploadFile>& held) {
        return held->file() == file;
    });
    if (owner == owners.end())
        return nullptr;
    std::unique_ptr<OwnedUploadFile> taken = std::move(*owner);
    owners.erase(owner);
    return taken;
}

void deleteUpload(TransferedFile* file, TransferProgressor* progressor)
{
    const auto held = heldUploads().find(file);
    if (held != heldUploads().end()) {
        held->deleted = true;
        held->progressor = progressor;
        return;
    }
    // The file reports to its progressor until it goes.
    delete file;
    delete progressor;
}

void holdStoppedUpload(TransferedFile* file)
{
    if (file)
        heldUploads().insert(file, HeldUpload {});
}

void letGoStoppedUpload(TransferedFile* file)
{
    const auto held = heldUploads().find(file);
    if (held == heldUploads().end())
        return;
    const HeldUpload upload = *held;
    heldUploads().erase(held);
    if (upload.deleted)
        deleteUpload(file, upload.progressor);
}

} // namespace ClientLib09
