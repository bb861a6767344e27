#pragma once

#include "Foundation/Streams/GOutStream.h"

#include <memory>

class GPathName;
template <class Imp> class GFileBase;
class PWin32FileImp;

// Writes a file, creating it and its missing folders; every write goes straight to the file.
class GFileOutStream : public GOutStream
{
public:
    // truncate: an existing file is cut to what is written.
    GFileOutStream(const GPathName& path, bool truncate);
    ~GFileOutStream() override;

    int write(const GBuffer& bytes) override;
    std::int64_t seekBy(std::int64_t offset) override;
    void rewind() override;
    virtual std::int64_t size();

private:
    std::unique_ptr<GFileBase<PWin32FileImp>> m_file;
};
