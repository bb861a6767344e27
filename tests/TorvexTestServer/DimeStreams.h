#pragma once

#include "tests/TorvexTestServer/FilesStreamReader.h"
#include "tests/TorvexTestServer/FilesStreamSource.h"
#include "tests/TorvexTestServer/Journal.h"

#include <memory>

struct soap;

namespace TorvexTestServer {

// One upload arriving as a streamed DIME attachment: the reference reader feeds the sink, and the
// record collects what the tests look at.
struct UploadSession
{
    UploadSession(SinkMode mode, const QString &folder);

    UploadRecord record;
    UploadSink sink;
    FilesStreamReader reader;
    qint64 dropAfterBytes = -1;
    int slowReadMs = 0;
};

// One download leaving as a streamed DIME attachment.
struct DownloadSession
{
    explicit DownloadSession(std::unique_ptr<FilesStreamSource> source) : source(std::move(source)) {}

    std::unique_ptr<FilesStreamSource> source;
    qint64 sent = 0;
    qint64 dropAfterBytes = -1;
    int slowReadMs = 0;
};

// What the DIME callbacks of one connection need; the context's user pointer points at it.
class DimeEndpoint
{
public:
    virtual ~DimeEndpoint() = default;
    // Called when an attachment starts arriving; null refuses it (the context's error says why).
    virtual UploadSession *openUpload(const char *id, const char *type, const char *options) = 0;
};

// Installs the attachment callbacks on a connection's context.
void installDimeCallbacks(struct soap *context);

// Cuts a connection at once, without an answer.
void dropConnection(struct soap *context);

// The content of the first option of a DIME options block (two bytes type, two bytes length), as
// the toolkit hands it over (followed by a NUL); never read past the field, whatever its length says.
QByteArray dimeOptionContent(const char *options);

} // namespace TorvexTestServer
