#pragma once

#include "ServiceBinding/Attachments.h"

#include <QString>

#include <functional>
#include <memory>

class GTCoFilesUnstreamer;
class TransferedFile;

namespace ClientLib09 {

// The read side of an upload: the binding pulls the bytes of the TransferedFile's stream. Before the
// read that ends the stream is handed over, beforeLastBytes (when given) is asked whether the last
// bytes may go; when it says no, the upload fails, its end never sent.
class UploadSource : public sarvolt::AttachmentSource
{
public:
    explicit UploadSource(TransferedFile& file, std::function<bool()> beforeLastBytes = {})
        : m_file(file), m_beforeLastBytes(std::move(beforeLastBytes))
    {
    }

    void open() override;
    // Fails for a cancelled or failing file, so the upload never ends as a short stream.
    bool read(char* buffer, std::size_t length, std::size_t& count) override;
    void close() override;

private:
    TransferedFile& m_file;
    std::function<bool()> m_beforeLastBytes;
};

// Where a download's attachment goes: an unpacker in a fresh temporary folder, made when the
// attachment opens. The folder holds the whole job or goes: unless the download is kept, the sink
// removes it with everything written into it. The sink must outlive the proxy it is installed on.
// answerBegins (when given) is told when the attachment opens, before its first byte is written.
class DownloadSink : public sarvolt::AttachmentSink
{
public:
    explicit DownloadSink(std::function<void()> answerBegins = {});
    ~DownloadSink() override;

    // The unpacker the attachment went to, or null when none was made.
    GTCoFilesUnstreamer* unpacker() const { return m_unpacker.get(); }
    // The absolute path of the unpacked main file, which then stays; empty when the content is
    // missing, bad or not whole (a stream cut short, an entry that could not be written).
    QString keepMainFile();
    // Why the content could not be written here, as the user is told; empty when it was, or when
    // what failed was the server's side. Asked before the sink goes, while what it wrote is there.
    QString writeFailure() const;

    bool open() override;
    bool write(const char* bytes, std::size_t length) override;
    void close() override;

    DownloadSink(const DownloadSink&) = delete;
    DownloadSink& operator=(const DownloadSink&) = delete;

private:
    std::function<void()> m_answerBegins;
    std::unique_ptr<GTCoFilesUnstreamer> m_unpacker;
    QString m_folder;
    bool m_kept = false;
    QString m_openFailure;
};

} // namespace ClientLib09
