#include "FilesStreamTestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Peak resident memory of the process in KiB, -1 where the system does not tell.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

// A 3 GiB file travels through both ends with memory bounded by their windows. The input is sparse
// and the unpacker's target is taken by a folder, so its data is consumed unwritten: the test stays
// fast and needs no disk space, while 64-bit sizes and the entry after it prove both ends kept step.
class tst_GTCoFilesStreamLarge : public QObject
{
    Q_OBJECT

private slots:
    void sparseFileOfThreeGiBStreamsInBoundedMemory();
};

void tst_GTCoFilesStreamLarge::sparseFileOfThreeGiBStreamsInBoundedMemory()
{
    QTemporaryDir dir;
    const qint64 size = qint64(3) << 30;
    const QString job = dir.path() + "/Job";
    QFile big(job + "/big.bin");
    QVERIFY(QDir().mkpath(job));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(size));
    big.close();
    writeFile(job + "/._big.bin", "after three gigabytes");

    const QString dest = dir.path() + "/dest";
    QVERIFY(QDir().mkpath(dest + "/Job/big.bin"));

    const qint64 peakBefore = peakResidentKiB();
    GTCoFilesStreamer packer(job);
    const qint64 total = packer.totalSize();
    GTCoFilesUnstreamer unpacker(dest);
    const int piece = 1 << 20;
    QByteArray buffer(piece, Qt::Uninitialized);
    qint64 streamed = 0;
    for (;;) {
        const qint64 count = packer.read(buffer.data(), piece);
        unpacker.write(buffer.constData(), count);
        streamed += count;
        if (count < piece)
            break;
    }
    unpacker.finish();

    QVERIFY(packer.isValid());
    QCOMPARE(streamed, total);
    QVERIFY(total > size);
    QCOMPARE(unpacker.bytesReceived(), total);
    QCOMPARE(unpacker.messages(), QStringList({"Can't open " + dest + "/Job/big.bin for writing"}));
    QCOMPARE(snapshot(dest + "/Job").value("._big.bin"), "after three gigabytes");

    const qint64 peakAfter = peakResidentKiB();
    if (peakBefore >= 0)
        QVERIFY2(peakAfter - peakBefore < 64 * 1024, qPrintable(QString::number(peakAfter - peakBefore)));
}

QTEST_GUILESS_MAIN(tst_GTCoFilesStreamLarge)
#include "tst_GTCoFilesStreamLarge.moc"
