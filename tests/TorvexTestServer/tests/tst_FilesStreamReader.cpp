/*
 * Turns small folder trees into byte streams with FilesStreamSource, feeds them to a
 * FilesStreamReader and checks which entries and files the UploadSink behind it ends up with.
 * Hand-built streams cover further typed fields and broken headers. A stream is a run of entries,
 * each an 8-byte header length, the header and then the data. Each test calls write() for the
 * bytes and then finish(), whose result decides whether the stream was whole.
 */
#include "tests/TorvexTestServer/FilesStreamReader.h"
#include "tests/TorvexTestServer/FilesStreamSource.h"
#include "tests/TorvexTestServer/UploadSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace TorvexTestServer;

class tst_FilesStreamReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyFolderEntry();
    void treeRoundTrip_data();
    void treeRoundTrip();
    void extraTypedFieldsAreSkipped();
    void malformed_data();
    void malformed();
    void unsafeNamesAreNotWritten();

private:
    QByteArray streamOf(const QString &path);
    QString makeTree();
    QTemporaryDir m_folder;
};

namespace {

QByteArray int64(qint64 value)
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return bytes;
}

// A failed QVERIFY returns from this helper only, so the test is marked failed while its caller
// runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void tst_FilesStreamReader::init()
{
    QVERIFY(m_folder.isValid());
}

// Returns an empty array if the source delivers fewer or more bytes than totalSize() announced;
// the one-byte read at the end catches the surplus. QVERIFY can't be used here because it returns
// without a value.
QByteArray tst_FilesStreamReader::streamOf(const QString &path)
{
    FilesStreamSource source(path);
    QByteArray stream(source.totalSize(), Qt::Uninitialized);
    if (source.read(stream.data(), stream.size()) != stream.size())
        return {};
    char extra = 0;
    return source.read(&extra, 1) == 0 ? stream : QByteArray();
}

QString tst_FilesStreamReader::makeTree()
{
    const QString root = m_folder.filePath(QStringLiteral("Order"));
    writeFile(root + QStringLiteral("/a.pdf"), QByteArray(70000, 'a'));
    writeFile(root + QStringLiteral("/._a.pdf"), QByteArray("resource"));
    // There is no file b beside it, so this one has to travel as an entry of its own, while
    // ._a.pdf travels as the companion of a.pdf.
    writeFile(root + QStringLiteral("/._b"), QByteArray("lonely"));
    writeFile(root + QStringLiteral("/fonts/b.otf"), QByteArray());
    QDir().mkpath(root + QStringLiteral("/Empty"));
    return root;
}

void tst_FilesStreamReader::emptyFolderEntry()
{
    const QString path = m_folder.filePath(QStringLiteral("Empty"));
    QVERIFY(QDir().mkpath(path));
    const QByteArray stream = streamOf(path);
    // The header takes 1 byte for the field count, 1 for the kind, 8 for the name length, 5 for
    // "Empty", 8 for the next field's length and 8 for its value: 31.
    QCOMPARE(stream.size(), 8 + 31);
    QCOMPARE(stream.left(8), int64(31));
    UploadSink sink(SinkMode::Sha256, QString());
    FilesStreamReader reader(sink);
    QVERIFY(reader.write(stream.constData(), stream.size()));
    QVERIFY(reader.finish());
    QCOMPARE(sink.entries().size(), 1);
    QCOMPARE(sink.entries().first().header.name, QStringLiteral("Empty"));
    QVERIFY(!sink.entries().first().header.isFile);
}

void tst_FilesStreamReader::treeRoundTrip_data()
{
    QTest::addColumn<int>("pieceSize");
    QTest::newRow("whole") << 0;
    QTest::newRow("one byte at a time") << 1;
    QTest::newRow("odd pieces") << 4093;
}

void tst_FilesStreamReader::treeRoundTrip()
{
    QFETCH(int, pieceSize);
    const QByteArray stream = streamOf(makeTree());
    QVERIFY(!stream.isEmpty());
    // All rows share m_folder, so the piece size in the name keeps their output apart.
    const QString target = m_folder.filePath(QStringLiteral("out%1").arg(pieceSize));
    UploadSink sink(SinkMode::File, target);
    FilesStreamReader reader(sink);
    const int step = pieceSize == 0 ? int(stream.size()) : pieceSize;
    for (int offset = 0; offset < stream.size(); offset += step)
        QVERIFY(reader.write(stream.constData() + offset, qMin<qint64>(step, stream.size() - offset)));
    QVERIFY2(reader.finish(), qPrintable(reader.errorString()));
    QVERIFY(sink.problems().isEmpty());

    QStringList names;
    for (const ReceivedEntry &entry : sink.entries())
        names << entry.header.name;
    QCOMPARE(names, (QStringList{"Order", "Order/._b", "Order/Empty", "Order/a.pdf", "Order/fonts",
                                 "Order/fonts/b.otf"}));
    // Entry 3 is Order/a.pdf, and "resource" has 8 bytes.
    QCOMPARE(sink.entries().at(3).header.companionSize, qint64(8));
    QFile a(target + QStringLiteral("/Order/a.pdf"));
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray(70000, 'a'));
    QFile companion(target + QStringLiteral("/Order/._a.pdf"));
    QVERIFY(companion.open(QIODevice::ReadOnly));
    QCOMPARE(companion.readAll(), QByteArray("resource"));
    QVERIFY(QFileInfo(target + QStringLiteral("/Order/fonts/b.otf")).isFile());
}

void tst_FilesStreamReader::extraTypedFieldsAreSkipped()
{
    // A file entry with field count 7: permissions and two further typed fields.
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // Seven fields: kind, data size 3, companion size 0, name, then three values each led by its
    // own length (4, 2 and 8). The name goes through writeRawData because streaming a char pointer
    // would add a 32-bit length and a closing zero.
    out << quint8(7) << quint8(1) << qint64(3) << qint64(0) << qint64(1);
    out.writeRawData("x", 1);
    out << qint64(4) << quint32(0x6644) << qint64(2) << quint16(9) << qint64(8) << qint64(5);
    const QByteArray stream = int64(header.size()) + header + "abc";
    UploadSink sink(SinkMode::Sha256, QString());
    FilesStreamReader reader(sink);
    QVERIFY(reader.write(stream.constData(), stream.size()));
    QVERIFY(reader.finish());
    QCOMPARE(sink.entries().size(), 1);
    QCOMPARE(sink.entries().first().header.permissions, quint32(0x6644));
    QCOMPARE(sink.entries().first().dataReceived, qint64(3));
}

void tst_FilesStreamReader::malformed_data()
{
    QTest::addColumn<QByteArray>("stream");
    // A valid folder header of 27 bytes, from which the rows are cut or padded. Its first 11 bytes
    // end right after the name "d", before the third counted field.
    QByteArray folder;
    QDataStream out(&folder, QIODevice::WriteOnly);
    out << quint8(3) << quint8(0) << qint64(1);
    out.writeRawData("d", 1);
    out << qint64(8) << qint64(0);
    QTest::newRow("ends inside a header") << (int64(folder.size()) + folder.left(5));
    QTest::newRow("header longer than its fields") << (int64(folder.size() + 2) + folder + "zz");
    QTest::newRow("name past the header") << (int64(11) + folder.left(11));
    QTest::newRow("negative header length") << int64(-5);
}

void tst_FilesStreamReader::malformed()
{
    QFETCH(QByteArray, stream);
    UploadSink sink(SinkMode::Sha256, QString());
    FilesStreamReader reader(sink);
    // The result is ignored because a stream that just stops can only be recognised in finish().
    reader.write(stream.constData(), stream.size());
    QVERIFY(!reader.finish());
    QVERIFY(!reader.errorString().isEmpty());
}

void tst_FilesStreamReader::unsafeNamesAreNotWritten()
{
    QVERIFY(!isSafeRelativeName(QStringLiteral("../escape")));
    QVERIFY(!isSafeRelativeName(QStringLiteral("/abs")));
    QVERIFY(!isSafeRelativeName(QStringLiteral("C:/x")));
    // One step down and two up leaves the target folder, whereas the dots in "b..c" are part of a
    // name.
    QVERIFY(!isSafeRelativeName(QStringLiteral("a/../../b")));
    QVERIFY(isSafeRelativeName(QStringLiteral("a/b..c")));
}

QTEST_GUILESS_MAIN(tst_FilesStreamReader)
#include "tst_FilesStreamReader.moc"
