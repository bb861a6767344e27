#include "ClientLib/Sources/OwnedUploadFile.h"

#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <algorithm>

namespace ClientLib09 {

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

} // namespace ClientLib09
