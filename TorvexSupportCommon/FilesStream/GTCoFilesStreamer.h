#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Packs a file or a folder tree into the files stream, handing it out in pieces as the caller pulls
// them and holding only a bounded window of it in memory. Used by one thread at a time.
class GTCoFilesStreamer
{
public:
    explicit GTCoFilesStreamer(const QString& sourcePath);
    ~GTCoFilesStreamer();

    GTCoFilesStreamer(const GTCoFilesStreamer&) = delete;
    GTCoFilesStreamer& operator=(const GTCoFilesStreamer&) = delete;

    bool isValid() const { return m_ok; }
    QString errorString() const { return m_error; }
    // Entries below the packed path that were left out: anything but regular files and folders,
    // and folders reached through a symbolic link (which could loop).
    QStringList skippedPaths() const { return m_skipped; }

    // Exact length of the stream of the entries still pending; before the first read, of the whole stream.
    qint64 totalSize() const;
    // The bytes and the number of the files among the entries still pending (companions left out):
    // what a server that took the stream holds of it.
    qint64 filesSize() const;
    int fileCount() const;
    // Copies the next bytes: exactly maxLength unless the stream ends first; 0 at the end and after a failure.
    qint64 read(char* data, int maxLength);
    void close();

    // The path's file or folder name, else the volume label of a drive root, else empty.
    static QString displayName(const QString& path);

private:
    // One file or folder to send; sizes are taken once, at the walk, so the stream matches totalSize().
    struct PendingEntry
    {
        QString path;
        QByteArray name;
        bool isFile = false;
        qint64 dataSize = 0;
        quint32 permissions = 0;
        QString companionPath;
        qint64 companionSize = 0;
    };

    void walk(const QString& path, int depth);
    void appendEntry(const QString& path);
    qint64 pieceSize(qint64 wanted, qint64 remaining) const;
    // Buffers the stream until the window holds wanted bytes or the stream ends; with leaveContents
    // it stops where a file's contents come next, for the caller to read them directly.
    void fillWindow(qint64 wanted, bool leaveContents);
    void appendHeader(const PendingEntry& entry);
    qint64 contentsLeft() const;
    bool readContents(char* into, qint64 size);
    void startCompanion(const PendingEntry& entry);
    void fail(const QString& text);

    bool m_ok = true;
    QString m_error;
    QList<PendingEntry> m_pending;
    QStringList m_skipped;
    QByteArray m_window;
    QDir m_baseFolder;
    QFile m_currentFile;
    qint64 m_readOffset = 0;
    qint64 m_dataBytesRead = 0;
    bool m_companionPhase = false;
    qint64 m_companionBytesRead = 0;
    qint64 m_companionSize = 0;
    QString m_companionPath;
    bool m_rootPrefixUsed = false;
    QString m_rootPrefix;
};

// Recreates the files and folders of a files stream under a destination folder from pieces of any
// size pushed to it. Names that would lead outside the destination are refused. Used by one thread
// at a time.
class GTCoFilesUnstreamer
{
public:
    explicit GTCoFilesUnstreamer(const QString& destinationPath);
    ~GTCoFilesUnstreamer();

    GTCoFilesUnstreamer(const GTCoFilesUnstreamer&) = delete;
    GTCoFilesUnstreamer& operator=(const GTCoFilesUnstreamer&) = delete;

    // False when the destination cannot be made or the stream turned out malformed.
    bool isValid() const { return m_ok; }
    QString errorString() const { return m_error; }
    QStringList messages() const { return m_messages; }
    // Once finished: the stream ended between two entries and every entry of it was written whole,
    // none refused or left out (no messages). Anything less is not the job the stream carried.
    bool isComplete() const { return m_complete; }

    // The first file or folder that could not be written under the destination: its path, what the
    // system said and how many bytes were still to go then. Empty path when there was none.
    struct WriteFault
    {
        QString path;
        QString systemText;
        qint64 bytesWanted = 0;
    };
    const WriteFault& writeFault() const { return m_writeFault; }

    void write(const char* data, qint64 length);
    void finish();

    QString mainFile() const { return m_mainFile; }
    QString destinationPath() const { return m_destination.absolutePath(); }
    qint64 bytesReceived() const { return m_bytesReceived; }

private:
    enum class Phase { Header, Data, Companion };
    class HeaderReader;

    void unpack();
    void compactWindow();
    qint64 available() const { return m_window.size() - m_parseOffset; }
    // Writes (or skips) the next contents of the current file or companion; returns the bytes used.
    qint64 consumeContents(const char* data, qint64 length);
    qint64 writeCompanionBytes(const char* data, qint64 length);
    qint64 writeDataBytes(const char* data, qint64 length);
    bool readHeader();
    bool unpackFolder(HeaderReader& header, quint8 fieldCount);
    bool unpackFile(HeaderReader& header, quint8 fieldCount);
    QString cleanedName(const QByteArray& raw) const;
    QString safePath(const QString& name);
    void startCompanion(const QString& partnerPath, qint64 size);
    void finishData();
    void malformed(const QString& what);
    void noteWriteFault(const QString& path, const QString& systemText, qint64 bytesWanted);

    qint64 m_bytesReceived = 0;
    bool m_ok = true;
    QString m_error;
    QStringList m_messages;
    QByteArray m_window;
    QDir m_destination;
    QString m_destinationRoot;
    QFile m_currentFile;
    QString m_mainFile;
    qint64 m_dataSize = 0;
    qint64 m_parseOffset = 0;
    qint64 m_dataBytesWritten = 0;
    qint64 m_headerLength = 0;
    bool m_headerLengthRead = false;
    Phase m_phase = Phase::Header;
    qint64 m_companionBytesWritten = 0;
    qint64 m_companionSize = 0;
    QString m_companionPath;
    bool m_skip = false;
    bool m_permissionsPending = false;
    quint32 m_permissions = 0;
    bool m_complete = false;
    WriteFault m_writeFault;
};
