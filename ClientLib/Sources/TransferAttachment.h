#pragma once

#include "ServiceBinding/Attachments.h"

#include <QString>

#include <memory>

class GTCoFilesUnstreamer;
class TransferedFile;

namespace ClientLib09 {

// The read side of an upload: the binding pulls the bytes of the TransferedFile's stream.
class UploadSource : public sarvolt::AttachmentSource
{
public:
    explicit UploadSource(TransferedFile& file) : m_file(file) { }

    void open() override;
    // Fails for a cancelled or failing file, so the upload never ends as a short stream.
    bool read(char* buffer, std::size_t length, std::size_t& count) override;
    void close() override;

private:
    TransferedFile& m_file;
};

// Where a download's attachment goes: an unpacker in a fresh temporary folder, made when the
// attachment opens. The sink must outlive the proxy it is installed on.
class DownloadSink : public sarvolt::AttachmentSink
{
public:
    DownloadSink();
    ~DownloadSink() override;

    // The unpacker the attachment went to, or null when none was made.
    GTCoFilesUnstreamer* unpacker() const { return m_unpacker.get(); }
    // The absolute path of the unpacked main file; empty when the content is missing or bad.
    QString mainFilePath() const;

    bool open() override;
    bool write(const char* bytes, std::size_t length) override;
    void close() override;

    DownloadSink(const DownloadSink&) = delete;
    DownloadSink& operator=(const DownloadSink&) = delete;

private:
    std::unique_ptr<GTCoFilesUnstreamer> m_unpacker;
};

} // namespace ClientLib09
