#pragma once

#include "tests/TorvexTestServer/FilesStreamReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <memory>

namespace TorvexTestServer {

// What the server does with the bytes of an uploaded files stream.
enum class SinkMode {
    File,    // unpack into a folder (and hash)
    Sha256,  // keep only the SHA-256 of every entry's data and companion
    Discard  // count the bytes only
};

// One entry as the server received it.
struct ReceivedEntry
{
    StreamEntryHeader header;
    qint64 dataReceived = 0;
    qint64 companionReceived = 0;
    QByteArray dataSha256;      // hex; empty in discard mode
    QByteArray companionSha256; // hex; empty in discard mode
    QString storedPath;         // file mode only
};

// Consumes one uploaded files stream according to the sink mode.
class UploadSink : public FilesStreamConsumer
{
public:
    // folder is used in file mode only; entries are written below it.
    UploadSink(SinkMode mode, const QString &folder);

    void beginEntry(const StreamEntryHeader &header) override;
    void entryData(const char *bytes, qint64 length) override;
    void companionData(const char *bytes, qint64 length) override;
    void endEntry() override;

    QList<ReceivedEntry> entries() const { return m_entries; }
    QStringList problems() const { return m_problems; }

private:
    void openTarget(const QString &relativePath);
    void writeTarget(const char *bytes, qint64 length);

    SinkMode m_mode;
    QDir m_folder;
    QList<ReceivedEntry> m_entries;
    QStringList m_problems;
    std::unique_ptr<QCryptographicHash> m_dataHash;
    std::unique_ptr<QCryptographicHash> m_companionHash;
    QFile m_target;
};

// A name from the stream is used below the sink folder only when it stays inside it.
bool isSafeRelativeName(const QString &name);

} // namespace TorvexTestServer
