/*
 * Packs small trees from a temporary folder and checks the byte stream against known sizes, exact
 * bytes or the entries that decodeEntries reads back. A fresh folder is set up before each test
 * and data row, and fixtures go into it before the streamer is built, because construction fixes
 * the sizes it declares. Reading goes on until a read returns fewer bytes than asked for. That
 * marks the end and a failure alike, so the tests ask isValid to tell the two apart.
 */
#include "FilesStreamTestSupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class tst_GTCoFilesStreamer : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void emptyFolderGivesItsExactBytes();
    void emptyFileHasNoData();
    void trailingSlashPacksLikeWithout();
    void missingPathIsInvalid();
    void namesAreRelativeToTheParentFolder();
    void companionTravelsInsideItsPartnersEntry();
    void folderCompanionIsATypedField();
    void everyPieceSizeGivesTheSameStream_data();
    void everyPieceSizeGivesTheSameStream();
    void filePermissionsAreSent();
    void growingFileSendsTheDeclaredSize();
    void shrinkingFileFailsTheStream();
    void fifoAndLinkedFolderAreSkipped();
    void displayName_data();
    void displayName();

private:
    QString makeTree();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

void tst_GTCoFilesStreamer::init()
{
    // Replacing the pointer destroys the folder of the test before and with it the files on disk,
    // so no fixture leaks into the next test or data row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path();
}

// Builds the tree that several tests share and returns its path without a trailing slash. It holds
// a file of 3000 bytes, one of 70000 that is longer than 64 KiB (65536), an empty folder and an
// empty file; the last two have no data to send and must still get entries.
QString tst_GTCoFilesStreamer::makeTree()
{
    const QString order = m_root + "/Order";
    writeFile(order + "/a.pdf", QByteArray(3000, 'a'));
    writeFile(order + "/fonts/b.otf", QByteArray(70000, 'b'));
    QDir().mkpath(order + "/empty");
    writeFile(order + "/zero", {});
    return order;
}

void tst_GTCoFilesStreamer::emptyFolderGivesItsExactBytes()
{
    QDir().mkpath(m_root + "/Empty");
    GTCoFilesStreamer packer(m_root + "/Empty");
    QVERIFY(packer.isValid());
    QCOMPARE(packer.totalSize(), 39);

    // The leading length counts what follows it: 1 byte field count (3), 1 byte kind (0 for a
    // folder), 8 bytes name length, 5 bytes "Empty", 8 bytes field width and 8 bytes value give
    // 31, or 0x1f. With the 8 bytes of the length itself the stream is 39 bytes. Integers are
    // big-endian.
    const QByteArray expected = QByteArray::fromHex("000000000000001f" "03" "00" "0000000000000005") + "Empty"
        + QByteArray::fromHex("0000000000000008" "0000000000000000");
    QCOMPARE(packAll(packer), expected);
    QCOMPARE(packer.read(nullptr, 0), 0);
}

void tst_GTCoFilesStreamer::emptyFileHasNoData()
{
    writeFile(m_root + "/blank.txt", {});
    const QByteArray stream = packAll(m_root + "/blank.txt");
    const QList<DecodedEntry> entries = decodeEntries(stream);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].name, "blank.txt");
    QVERIFY(entries[0].isFile);
    QCOMPARE(entries[0].dataSize, 0);
    // 8 bytes of header length, 38 bytes of header besides the name, and the 9 bytes of
    // "blank.txt"; no data byte follows.
    QCOMPARE(stream.size(), 8 + 38 + 9);

    // With no data to trigger a write, the unpacker must still create the file from its header
    // alone.
    QTemporaryDir target;
    GTCoFilesUnstreamer unpacker(target.path());
    unpackInPieces(unpacker, stream, stream.size());
    QVERIFY(QFileInfo(target.path() + "/blank.txt").isFile());
    QCOMPARE(QFileInfo(target.path() + "/blank.txt").size(), 0);
}

void tst_GTCoFilesStreamer::trailingSlashPacksLikeWithout()
{
    const QString order = makeTree();
    const QByteArray plain = packAll(order);
    QVERIFY(!plain.isEmpty());
    QCOMPARE(packAll(order + "/"), plain);
}

void tst_GTCoFilesStreamer::missingPathIsInvalid()
{
    GTCoFilesStreamer packer(m_root + "/nothing");
    QVERIFY(!packer.isValid());
    QCOMPARE(packer.errorString(), "Source path is invalid");
    QCOMPARE(packer.totalSize(), 0);
    char buffer[16];
    QCOMPARE(packer.read(buffer, sizeof buffer), 0);
}

void tst_GTCoFilesStreamer::namesAreRelativeToTheParentFolder()
{
    const QString order = makeTree();
    QStringList names;
    for (const DecodedEntry& entry : decodeEntries(packAll(order)))
        names.append(entry.name);
    // The packed folder itself has to come first, so that a receiver can make it before its
    // contents. The other names are sorted before the check because their order in the stream is
    // not part of what is tested.
    QCOMPARE(names.first(), "Order");
    names.sort();
    QCOMPARE(names, QStringList({"Order", "Order/a.pdf", "Order/empty", "Order/fonts", "Order/fonts/b.otf",
                                 "Order/zero"}));
}

void tst_GTCoFilesStreamer::companionTravelsInsideItsPartnersEntry()
{
    writeFile(m_root + "/Job/a.pdf", "pdf");
    writeFile(m_root + "/Job/._a.pdf", QByteArray(123, 'r'));
    // There is no file "b" in the folder, so this companion has no partner to travel with and must
    // be sent as a file of its own.
    writeFile(m_root + "/Job/._b", "orphan");
    QMap<QString, DecodedEntry> byName;
    for (const DecodedEntry& entry : decodeEntries(packAll(m_root + "/Job")))
        byName.insert(entry.name, entry);

    // "._a.pdf" is missing from the names: its 123 bytes are counted in the companion size of
    // "Job/a.pdf". The 6 bytes of the orphan are plain data.
    QCOMPARE(byName.keys(), QStringList({"Job", "Job/._b", "Job/a.pdf"}));
    QCOMPARE(byName["Job/a.pdf"].companionSize, 123);
    QCOMPARE(byName["Job/._b"].dataSize, 6);
    QCOMPARE(byName["Job/._b"].companionSize, 0);
}

void tst_GTCoFilesStreamer::folderCompanionIsATypedField()
{
    QDir().mkpath(m_root + "/Job/Sub");
    writeFile(m_root + "/Job/._Sub", "folder resource");
    const QList<DecodedEntry> entries = decodeEntries(packAll(m_root + "/Job"));
    // Just "Job" and "Job/Sub": the companion adds no third entry. A folder has no data, so the 15
    // bytes of "folder resource" are announced by the typed field that is zero for a folder
    // without a companion.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].name, "Job/Sub");
    QVERIFY(!entries[1].isFile);
    QCOMPARE(entries[1].companionSize, 15);
}

void tst_GTCoFilesStreamer::everyPieceSizeGivesTheSameStream_data()
{
    // Pieces of 64 KiB and more take file contents directly, smaller ones through the window; the
    // sizes are cycled, so alternating ones switch paths in mid-file.
    QTest::addColumn<QList<int>>("pieces");
    QTest::newRow("777 bytes") << QList<int>{777};
    QTest::newRow("64 KiB - 1") << QList<int>{64 * 1024 - 1};
    QTest::newRow("64 KiB") << QList<int>{64 * 1024};
    QTest::newRow("1 MiB + 7") << QList<int>{1024 * 1024 + 7};
    QTest::newRow("5 MiB + 1") << QList<int>{5 * 1024 * 1024 + 1};
    QTest::newRow("small and large alternate") << QList<int>{100, 1024 * 1024 + 7, 3000, 200 * 1024};
}

void tst_GTCoFilesStreamer::everyPieceSizeGivesTheSameStream()
{
    QFETCH(QList<int>, pieces);
    const QString order = makeTree();
    // Three bytes over 6 MiB, so that the file ends off a window or piece border. The pattern
    // repeats after 251 bytes, a prime, so a block sent twice, left out or shifted by a power of
    // two changes the bytes.
    QByteArray big(6 * 1024 * 1024 + 3, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 7) % 251);
    writeFile(order + "/big.bin", big);
    writeFile(order + "/._big.bin", "rsrc");
    // At 100 KiB this companion is itself longer than the 64 KiB border between the two read
    // paths.
    writeFile(order + "/._a.pdf", QByteArray(100 * 1024, 'r'));
    // Single-byte reads give the reference that the other piece sizes must match.
    const QByteArray byteByByte = packAll(order, 1);

    GTCoFilesStreamer packer(order);
    const qint64 total = packer.totalSize();
    QByteArray stream;
    // One buffer as large as the largest piece serves all the reads of the cycle.
    QByteArray buffer(*std::max_element(pieces.cbegin(), pieces.cend()), Qt::Uninitialized);
    for (int i = 0;; ++i) {
        const int piece = pieces[i % pieces.size()];
        const qint64 count = packer.read(buffer.data(), piece);
        stream.append(buffer.constData(), count);
        // If the stream length is a multiple of the piece, the last full read does not end the
        // loop; the next one returns 0 and does.
        if (count < piece)
            break;
    }
    QVERIFY(packer.isValid());
    QCOMPARE(qint64(stream.size()), total);
    QVERIFY(stream == byteByByte);
}

void tst_GTCoFilesStreamer::filePermissionsAreSent()
{
    writeFile(m_root + "/script.sh", "#!/bin/sh\n");
    QFile::setPermissions(m_root + "/script.sh",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup);
    const QList<DecodedEntry> entries = decodeEntries(packAll(m_root + "/script.sh"));
    QCOMPARE(entries.size(), 1);
    const qint64 owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The mask is 0x7077: owner, group and other bits. It leaves out Qt's user bits (0x0700),
    // which describe the user running the test. The expected value is 0x7040, so a group or other
    // bit that was not set fails too.
    QCOMPARE(entries[0].typedValue & (owner | 0x0077), owner | QFile::ReadGroup);
}

void tst_GTCoFilesStreamer::growingFileSendsTheDeclaredSize()
{
    writeFile(m_root + "/log.txt", "first");
    GTCoFilesStreamer packer(m_root + "/log.txt");
    // The size is taken while the file holds 5 bytes: 8 + 38 + 7 for "log.txt" + 5 gives 58. The 9
    // bytes appended later must not be sent, or the receiver would read them as the start of the
    // next header.
    const qint64 total = packer.totalSize();
    QFile grow(m_root + "/log.txt");
    QVERIFY(grow.open(QIODevice::Append));
    grow.write(" and more");
    grow.close();

    const QByteArray stream = packAll(packer);
    QVERIFY(packer.isValid());
    QCOMPARE(qint64(stream.size()), total);
    QVERIFY(stream.endsWith("first"));
}

void tst_GTCoFilesStreamer::shrinkingFileFailsTheStream()
{
    writeFile(m_root + "/log.txt", "a longer first text");
    GTCoFilesStreamer packer(m_root + "/log.txt");
    // The header has already declared 19 bytes and now 5 are left. The streamer cannot keep its
    // promise, so it has to fail instead of ending short as if all were well.
    writeFile(m_root + "/log.txt", "short");
    packAll(packer);
    QVERIFY(!packer.isValid());
    QCOMPARE(packer.errorString(), "Can't read data from " + m_root + "/log.txt");
    // The failure is final: later reads give nothing.
    char buffer[4];
    QCOMPARE(packer.read(buffer, 4), 0);
}

void tst_GTCoFilesStreamer::fifoAndLinkedFolderAreSkipped()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs and symbolic links are POSIX fixtures");
#else
    const QString job = m_root + "/Job";
    writeFile(job + "/data.txt", "data");
    // Opening a FIFO for reading blocks until a writer comes, so a packer that tried to read it
    // would hang this test.
    QCOMPARE(::mkfifo(QFile::encodeName(job + "/pipe").constData(), 0600), 0);
    // The link leads back to the folder being packed; following it would descend without end. The
    // link to a plain file below is packed as a file under its own name.
    QVERIFY(QFile::link(job, job + "/loop"));
    QVERIFY(QFile::link(job + "/data.txt", job + "/alias.txt"));

    GTCoFilesStreamer packer(job);
    const QByteArray stream = packAll(packer);
    QVERIFY(packer.isValid());
    QStringList skipped = packer.skippedPaths();
    skipped.sort();
    QCOMPARE(skipped, QStringList({job + "/loop", job + "/pipe"}));
    QStringList names;
    for (const DecodedEntry& entry : decodeEntries(stream))
        names.append(entry.name);
    names.sort();
    QCOMPARE(names, QStringList({"Job", "Job/alias.txt", "Job/data.txt"}));
#endif
}

void tst_GTCoFilesStreamer::displayName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file") << "/jobs/Order/a.pdf" << "a.pdf";
    QTest::newRow("folder") << "/jobs/Order" << "Order";
    QTest::newRow("folder with slash") << "/jobs/Order/" << "Order";
    QTest::newRow("root without a name") << "/" << "";
}

void tst_GTCoFilesStreamer::displayName()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(GTCoFilesStreamer::displayName(path), expected);
}

// Needs no GUI; the moc output is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(tst_GTCoFilesStreamer)
#include "tst_GTCoFilesStreamer.moc"
