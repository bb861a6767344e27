#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace TorvexTestServer {

// Content of a large generated file: a reproducible byte pattern, so nothing has to be kept on disk.
struct GeneratedFile
{
    QString name;
    qint64 size = 0;
    quint32 seed = 0;

    void fill(qint64 offset, char *bytes, qint64 length) const;
    QByteArray sha256() const; // hex
};

// Produces the files stream of a download, pulled piece by piece: either the file or folder tree at a
// path (each folder before its contents, names sorted, "._" companions carried by their partner) or
// one generated file.
class FilesStreamSource
{
public:
    explicit FilesStreamSource(const QString &path);
    explicit FilesStreamSource(const GeneratedFile &file);

    bool isValid() const { return m_valid; }
    qint64 totalSize() const { return m_total; }
    // Copies up to length bytes; fewer only at the end of the stream. -1 on a read failure.
    qint64 read(char *bytes, qint64 length);

private:
    struct Item
    {
        QString name;
        QString path;          // empty for the generated file
        QString companionPath; // empty when there is none
        bool isFile = false;
        qint64 size = 0;
        qint64 companionSize = 0;
        quint32 permissions = 0;
    };
    void collect(const QString &path, const QString &name, bool top);
    static QByteArray header(const Item &item);
    bool nextPiece();

    QList<Item> m_items;
    GeneratedFile m_generated;
    bool m_valid = false;
    qint64 m_total = 0;

    int m_index = -1;
    enum class Phase { Header, Data, Companion, Done } m_phase = Phase::Done;
    QByteArray m_header;
    qint64 m_offset = 0;
    QFile m_file;
};

} // namespace TorvexTestServer
