#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TorvexTestServer {

// One entry of a files stream as its header describes it.
struct StreamEntryHeader
{
    QString name;
    bool isFile = false;
    qint64 dataSize = 0;
    qint64 companionSize = 0;
    quint32 permissions = 0;
    int fieldCount = 0;
};

// Receives the parsed pieces of a files stream in order: an entry header, then its data, then its
// companion bytes, then the end of the entry.
class FilesStreamConsumer
{
public:
    virtual ~FilesStreamConsumer() = default;
    virtual void beginEntry(const StreamEntryHeader &header) = 0;
    virtual void entryData(const char *bytes, qint64 length) = 0;
    virtual void companionData(const char *bytes, qint64 length) = 0;
    virtual void endEntry() = 0;
};

// Reference reader of the files stream in which uploads and downloads travel. It is written from
// the byte layout alone and shares no code with the client's packer and unpacker, so it can judge
// what they produce. Stricter than the client: a header whose fields run past its declared length,
// a negative size or a stream that ends inside an entry is reported as an error.
class FilesStreamReader
{
public:
    explicit FilesStreamReader(FilesStreamConsumer &consumer);

    // Takes the next bytes of the stream; returns false once the stream is known to be malformed.
    bool write(const char *bytes, qint64 length);
    // The stream has ended; returns false when it ended inside an entry or was malformed.
    bool finish();

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    qint64 bytesReceived() const { return m_received; }

    // Headers above this size are taken as garbage rather than buffered.
    static constexpr qint64 maxHeaderLength = 1 << 20;

private:
    enum class Phase { HeaderLength, Header, Data, Companion };

    bool parseHeader(const QByteArray &header);
    void fail(const QString &message);
    void startPayload();

    FilesStreamConsumer &m_consumer;
    Phase m_phase = Phase::HeaderLength;
    QByteArray m_pending;
    qint64 m_headerLength = 0;
    qint64 m_remaining = 0;
    StreamEntryHeader m_current;
    qint64 m_received = 0;
    QString m_error;
};

} // namespace TorvexTestServer
