#include "FilesStreamTestSupport.h"

#include "tests/TorvexTestServer/FilesStreamReader.h"
#include "tests/TorvexTestServer/FilesStreamSource.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Rebuilds name -> contents from what the test server's reader parsed.
class RecordingConsumer : public TorvexTestServer::FilesStreamConsumer
{
public:
    void beginEntry(const TorvexTestServer::StreamEntryHeader& header) override
    {
        m_name = header.name;
        entries.insert(m_name, header.isFile ? QByteArray() : QByteArray("<dir>"));
    }
    void entryData(const char* bytes, qint64 length) override { entries[m_name].append(bytes, int(length)); }
    void companionData(const char* bytes, qint64 length) override
    {
        const int slash = m_name.lastIndexOf('/');
        const QString companion = m_name.left(slash + 1) + "._" + m_name.mid(slash + 1);
        entries[companion].append(bytes, int(length));
    }
    void endEntry() override {}

    QMap<QString, QByteArray> entries;

private:
    QString m_name;
};

QMap<QString, QByteArray> withTop(const QString& top, const QMap<QString, QByteArray>& below)
{
    QMap<QString, QByteArray> all{{top, "<dir>"}};
    for (auto it = below.cbegin(); it != below.cend(); ++it)
        all.insert(top + "/" + it.key(), it.value());
    return all;
}

} // namespace

// The client's two ends against the test server's independently written reader and source.
class tst_FilesStreamInterop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void serverReaderAcceptsWhatThePackerWrites();
    void unpackerRebuildsWhatTheServerSends();

private:
    QTemporaryDir m_dir;
    QString m_tree;
};

void tst_FilesStreamInterop::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tree = m_dir.path() + "/Tree";
    writeFile(m_tree + "/a.pdf", QByteArray(7 * 1024 * 1024, 'a'));
    writeFile(m_tree + "/._a.pdf", "resource");
    writeFile(m_tree + "/Sub/b.txt", "b");
    writeFile(m_tree + "/._Sub", "folder resource");
    writeFile(m_tree + "/Sub/empty", {});
    QDir().mkpath(m_tree + "/Empty");
}

void tst_FilesStreamInterop::serverReaderAcceptsWhatThePackerWrites()
{
    GTCoFilesStreamer packer(m_tree);
    const QByteArray stream = packAll(packer, 3000);
    RecordingConsumer consumer;
    TorvexTestServer::FilesStreamReader reader(consumer);
    QVERIFY(reader.write(stream.constData(), stream.size()));
    QVERIFY2(reader.finish(), qPrintable(reader.errorString()));
    QCOMPARE(consumer.entries, withTop("Tree", snapshot(m_tree)));
}

void tst_FilesStreamInterop::unpackerRebuildsWhatTheServerSends()
{
    TorvexTestServer::FilesStreamSource source(m_tree);
    QVERIFY(source.isValid());
    QTemporaryDir target;
    GTCoFilesUnstreamer unpacker(target.path());
    QByteArray buffer(4096, Qt::Uninitialized);
    qint64 count = 0;
    while ((count = source.read(buffer.data(), buffer.size())) > 0)
        unpacker.write(buffer.constData(), count);
    QCOMPARE(count, 0);
    unpacker.finish();
    QVERIFY(unpacker.isValid());
    QCOMPARE(unpacker.messages(), QStringList());
    QCOMPARE(unpacker.mainFile(), "Tree");
    QCOMPARE(snapshot(target.path() + "/Tree"), snapshot(m_tree));
}

QTEST_GUILESS_MAIN(tst_FilesStreamInterop)
#include "tst_FilesStreamInterop.moc"
