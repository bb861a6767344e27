#pragma once

#include "tests/TorvexTestServer/FilesStreamReader.h"
#include "tests/TorvexTestServer/FilesStreamSource.h"
#include "tests/TorvexTestServer/UploadSink.h"

#include "ServiceBinding/Attachments.h"
#include "ServiceBinding/Service.h"

#include <memory>

// The binding's client set up as the engine sets it up, pointed at a test server: credentials,
// optional TLS with the host check on, and streamed DIME attachments in both directions.
class ServiceClient
{
public:
    ServiceClient(const QString &url, const QString &user, const QString &password,
                  const QString &caFile = QString());

    sarvolt::Service &service() { return m_service; }

    // Uploads the files stream of source with SubmitFile08; returns the call's result code.
    int submit(TorvexTestServer::FilesStreamSource &source, const QString &optionsDocument, const QString &jobName);
    // Uploads a replacement for a job with ReplaceFile08 and the route sent with it; isReplaced gets
    // the server's answer.
    int replace(TorvexTestServer::FilesStreamSource &source, const QString &optionsDocument, const QString &jobId,
                int *isReplaced, const QStringList &connectionIds = {QStringLiteral("C1")});
    // Uploads go gzip-compressed.
    void compressUploads();
    // Downloads a job with DownloadFile08; the reference reader takes the stream apart.
    int download(const QString &jobId, int downloadType);
    QList<TorvexTestServer::ReceivedEntry> downloadedEntries() const;
    bool downloadComplete() const { return m_downloadComplete; }

private:
    // A download's attachment goes to the reference reader of the download under way.
    class ReaderSink : public sarvolt::AttachmentSink
    {
    public:
        TorvexTestServer::FilesStreamReader *reader = nullptr;
        bool open() override { return reader != nullptr; }
        bool write(const char *bytes, std::size_t length) override { return reader->write(bytes, qint64(length)); }
        void close() override {}
    };

    sarvolt::xsd__base64Binary attachment(TorvexTestServer::FilesStreamSource &source, const QString &optionsDocument);

    // Before the proxy, which points at it until it goes.
    ReaderSink m_sink;
    sarvolt::Service m_service;
    QByteArray m_url;
    QByteArray m_caFile;
    std::unique_ptr<TorvexTestServer::UploadSink> m_downloadSink;
    std::unique_ptr<TorvexTestServer::FilesStreamReader> m_downloadReader;
    bool m_downloadComplete = false;
};
