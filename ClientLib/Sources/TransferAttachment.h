#pragma once

#include <QString>

#include <memory>

struct soap;
class GTCoFilesUnstreamer;

namespace ClientLib09 {

// The read side of an upload's streamed attachment: the binding pulls the bytes of the
// TransferedFile given as the attachment's data.
void installUploadCallbacks(struct soap* context);

// Where a download's attachment goes: an unpacker in a fresh temporary folder, made when the
// attachment opens. The sink must outlive the call it is installed for.
class DownloadSink
{
public:
    DownloadSink();
    ~DownloadSink();

    void install(struct soap* context);

    // The unpacker the attachment went to, or null when none was made.
    GTCoFilesUnstreamer* unpacker() const { return m_unpacker.get(); }
    // The absolute path of the unpacked main file; empty when the content is missing or bad.
    QString mainFilePath() const;

    DownloadSink(const DownloadSink&) = delete;
    DownloadSink& operator=(const DownloadSink&) = delete;

private:
    static void* open(struct soap* context, const char* id, const char* type, const char* options);
    static int write(struct soap* context, void* handle, const char* bytes, size_t length);
    static void close(struct soap* context, void* handle);

    std::unique_ptr<GTCoFilesUnstreamer> m_unpacker;
};

} // namespace ClientLib09
