/*
 * Feeds streams to the unpacker in pieces of chosen sizes and compares the destination folder, the
 * messages and the final state with what is expected. The streams come from the real streamer for
 * the round trip, and elsewhere are built by hand from StreamEntry values so that they can be cut,
 * altered or given bad names. Three outcomes are kept apart: a malformed stream or an unusable
 * destination makes the unpacker invalid; a stream cut short or a file that could not be written
 * leaves it valid but incomplete; a refused name gives a message. Many streams end with a good
 * entry, whose arrival proves that the unpacker stayed in step.
 */
#include "FilesStreamTestSupport.h"

#include "Foundation/TestSupport/FileSizeLimit.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_GTCoFilesUnstreamer : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void treeRoundTripsInAnyPieces_data();
    void treeRoundTripsInAnyPieces();
    void namesAreCleaned();
    void extraTypedFieldsAreSkipped();
    void folderWithoutCompanionField();
    void streamEndingInsideAHeaderLeavesThatEntryOut();
    void streamEndingInsideAnEntryIsIncomplete_data();
    void streamEndingInsideAnEntryIsIncomplete();
    void fileThatDoesNotFitIsIncomplete();
    void emptyStreamHasNoMainFile();
    void hostileNamesAreRefused_data();
    void hostileNamesAreRefused();
    void linksInTheDestinationAreNotFollowed();
    void permissionsAreAppliedAfterWritingAndMasked();
    void malformedStreamsEndWithAnError_data();
    void malformedStreamsEndWithAnError();
    void folderThatCannotBeMadeDoesNotStopTheStream();
    void fileThatCannotBeOpenedIsConsumed();
    void destinationIsMadeWithItsParents();
    void destinationThatCannotBeMadeIsInvalid();

private:
    // Unpacks into a fresh folder "dest" inside the test's folder and returns the unpacker's state.
    GTCoFilesUnstreamer* unpack(const QByteArray& stream, qint64 piece = 4096);

    // Declared before the unpacker, so it is destroyed after it and the folder outlives the object
    // working in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    // Not created by init; the unpacker makes it. A test may point it elsewhere before calling
    // unpack.
    QString m_dest;
    std::unique_ptr<GTCoFilesUnstreamer> m_unpacker;
};

void tst_GTCoFilesUnstreamer::init()
{
    // The old unpacker goes first, because it may still hold files in the folder that the next
    // line removes.
    m_unpacker.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path();
    m_dest = m_root + "/dest";
}

// Builds a new unpacker on m_dest and feeds it the whole stream. The fixture keeps ownership: the
// returned pointer is valid until the next unpack or init.
GTCoFilesUnstreamer* tst_GTCoFilesUnstreamer::unpack(const QByteArray& stream, qint64 piece)
{
    m_unpacker = std::make_unique<GTCoFilesUnstreamer>(m_dest);
    unpackInPieces(*m_unpacker, stream, piece);
    return m_unpacker.get();
}

void tst_GTCoFilesUnstreamer::treeRoundTripsInAnyPieces_data()
{
    QTest::addColumn<qint64>("piece");
    // One byte at a time splits each length, name and field; 5 MiB + 1 holds several entries or a
    // large part of the big file in one write.
    QTest::newRow("1 byte") << qint64(1);
    QTest::newRow("2048 bytes") << qint64(2048);
    QTest::newRow("5 MiB + 1") << qint64(5 * 1024 * 1024 + 1);
}

void tst_GTCoFilesUnstreamer::treeRoundTripsInAnyPieces()
{
    QFETCH(qint64, piece);
    const QString tree = m_root + "/src/Tree";
    QByteArray big(6 * 1024 * 1024 + 5, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes, which would make all blocks of 4096 equal. Adding i /
    // 4096 makes neighbouring blocks differ, so swapped or repeated blocks show up.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 4096);
    writeFile(tree + "/big.bin", big);
    writeFile(tree + "/._big.bin", "resource fork");
    writeFile(tree + "/Sub/Deeper/note.txt", "note");
    writeFile(tree + "/._Sub", "folder resource");
    writeFile(tree + "/Sub/empty.txt", {});
    // There is no file "orphan", so this one travels as a plain file, while the companions of
    // big.bin and Sub travel inside the entries of their partners. All three must be back under
    // their own names.
    writeFile(tree + "/Sub/._orphan", "orphan companion");
    // Each accented letter takes two bytes in UTF-8, so the name is longer in bytes than in
    // characters, and single-byte pieces cut through the middle of a letter.
    writeFile(tree + QString::fromUtf8("/Sub/R\xc3\xa9sum\xc3\xa9.txt"), "accents");
    QDir().mkpath(tree + "/Empty");

    GTCoFilesStreamer packer(tree);
    const qint64 total = packer.totalSize();
    const QByteArray stream = packAll(packer);
    QCOMPARE(qint64(stream.size()), total);

    GTCoFilesUnstreamer* unpacker = unpack(stream, piece);
    QVERIFY(unpacker->isValid());
    QCOMPARE(unpacker->messages(), QStringList());
    QVERIFY(unpacker->isComplete());
    // The name of the top folder, not a path and not the last entry.
    QCOMPARE(unpacker->mainFile(), "Tree");
    QCOMPARE(unpacker->bytesReceived(), total);
    QCOMPARE(snapshot(m_dest + "/Tree"), snapshot(tree));
}

void tst_GTCoFilesUnstreamer::namesAreCleaned()
{
    GTCoFilesUnstreamer* unpacker = unpack(fileEntry("a:b*c", "x").bytes());
    // Characters such as ":" and "*" become "_", and mainFile reports the name as written to disk,
    // not as sent.
    QCOMPARE(unpacker->mainFile(), "a_b_c");
    QCOMPARE(snapshot(m_dest), (QMap<QString, QByteArray>{{"a_b_c", "x"}}));
}

void tst_GTCoFilesUnstreamer::extraTypedFieldsAreSkipped()
{
    StreamEntry seven = fileEntry("seven", "7777777");
    // A file entry has 5 fields, so two extra ones make 7. Their widths are 2 and 8 bytes;
    // skipping either by the wrong amount would spoil the data of this entry and the header of
    // "next".
    seven.fieldCount = 7;
    seven.extraFields = {{2, 0x1234}, {8, -5}};
    const QByteArray stream = seven.bytes() + fileEntry("next", "n").bytes();
    GTCoFilesUnstreamer* unpacker = unpack(stream);
    QVERIFY(unpacker->isValid());
    QCOMPARE(snapshot(m_dest), (QMap<QString, QByteArray>{{"next", "n"}, {"seven", "7777777"}}));
}

void tst_GTCoFilesUnstreamer::folderWithoutCompanionField()
{
    StreamEntry folder = folderEntry("Bare");
    // A folder entry normally has 3 fields: kind, name and companion size. With 2 the last is
    // absent and must count as no companion, or the unpacker would take the next entry for
    // companion data.
    folder.fieldCount = 2;
    const QByteArray stream = folder.bytes() + fileEntry("Bare/in.txt", "in").bytes();
    GTCoFilesUnstreamer* unpacker = unpack(stream);
    QVERIFY(unpacker->isValid());
    QCOMPARE(snapshot(m_dest), (QMap<QString, QByteArray>{{"Bare", "<dir>"}, {"Bare/in.txt", "in"}}));
}

void tst_GTCoFilesUnstreamer::streamEndingInsideAHeaderLeavesThatEntryOut()
{
    const QByteArray second = fileEntry("second", "2").bytes();
    // The 20 bytes are the 8 of the header length and 12 of the header itself. Since the header
    // never becomes whole, nothing named "second" may be created, not even an empty file.
    const QByteArray stream = fileEntry("first", "1").bytes() + second.left(20);
    GTCoFilesUnstreamer* unpacker = unpack(stream, 3);
    // A cut stream breaks no rule of the format, so it is neither invalid nor worth a message;
    // isComplete alone tells of it.
    QVERIFY(unpacker->isValid());
    QCOMPARE(unpacker->messages(), QStringList());
    QCOMPARE(snapshot(m_dest), (QMap<QString, QByteArray>{{"first", "1"}}));
    QVERIFY(!unpacker->isComplete());
}

void tst_GTCoFilesUnstreamer::streamEndingInsideAnEntryIsIncomplete_data()
{
    QTest::addColumn<QByteArray>("stream");
    const StreamEntry withFork = fileEntry("forked", "data", "resource fork");
    const QByteArray whole = fileEntry("first", "1").bytes();
    QTest::newRow("whole") << whole;
    // 5 of the 8 length bytes: the size of the next header is not even known yet.
    QTest::newRow("inside the header length") << whole + fileEntry("second", "2").bytes().left(5);
    // Leaves 6 of the 10 declared data bytes, "012345".
    QTest::newRow("inside a file's data") << whole + fileEntry("second", "0123456789").bytes().chopped(4);
    // The companion follows the data, so cutting 3 bytes leaves the data whole and 10 of the 13
    // bytes of "resource fork".
    QTest::newRow("inside a companion") << whole + withFork.bytes().chopped(3);
}

// A stream that stops part way is no job, whatever of it was written.
void tst_GTCoFilesUnstreamer::streamEndingInsideAnEntryIsIncomplete()
{
    QFETCH(QByteArray, stream);
    GTCoFilesUnstreamer* unpacker = unpack(stream, 3);
    QVERIFY(unpacker->isValid());
    QCOMPARE(unpacker->isComplete(), QByteArray(QTest::currentDataTag()) == "whole");
}

// Here a file the stream declares does not fit (the limit stands for a full disk): the stream goes on,
// and the unpacker knows the fault.
void tst_GTCoFilesUnstreamer::fileThatDoesNotFitIsIncomplete()
{
    const QByteArray stream = fileEntry("big.bin", QByteArray(200000, 'b')).bytes() + fileEntry("after.txt", "after").bytes();
    GTCoFilesUnstreamer* unpacker = nullptr;
    {
        // The limit lies between the two files: big.bin needs 200000 bytes and fails half way,
        // after.txt needs 5 and fits. The inner scope ends the limit before the results are
        // checked.
        const FoundationTest::FileSizeLimit limit(100000);
        if (!limit.active())
            QSKIP("This system cannot limit the size of a file.");
        unpacker = unpack(stream, 4096);
    }
    QVERIFY(unpacker->isValid());
    QVERIFY(!unpacker->isComplete());
    // About 100000 bytes still arrive after the failure, in many pieces. They must be consumed
    // without a further message each.
    QCOMPARE(unpacker->messages(), QStringList({"Can't write data to " + m_dest + "/big.bin"}));
    QCOMPARE(unpacker->writeFault().path, m_dest + "/big.bin");
    // The system's own text for EFBIG, kept so that a user can be told the cause.
    QCOMPARE(unpacker->writeFault().systemText, QStringLiteral("File too large"));
    QVERIFY(unpacker->writeFault().bytesWanted > 0);
    QCOMPARE(snapshot(m_dest).value("after.txt"), "after");
}

void tst_GTCoFilesUnstreamer::emptyStreamHasNoMainFile()
{
    GTCoFilesUnstreamer* unpacker = unpack({});
    QVERIFY(unpacker->isValid());
    QVERIFY(unpacker->mainFile().isEmpty());
    QCOMPARE(unpacker->destinationPath(), m_dest);
}

void tst_GTCoFilesUnstreamer::hostileNamesAreRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("isFile");
    QTest::newRow("parent step") << QByteArray("../evil") << true;
    // One step down and two up end beside the destination, so a check of just the first segment
    // would miss it.
    QTest::newRow("parent step inside") << QByteArray("sub/../../evil") << true;
    QTest::newRow("only parent") << QByteArray("..") << false;
    QTest::newRow("absolute") << QByteArray("/tmp/evil") << true;
    QTest::newRow("absolute folder") << QByteArray("/evil") << false;
    QTest::newRow("empty segment") << QByteArray("a//evil") << true;
    QTest::newRow("empty name") << QByteArray("") << true;
    // A backslash has to count as a separator on each platform, not only where the system treats
    // it as one.
    QTest::newRow("backslash parent step") << QByteArray("..\\evil") << true;
}

void tst_GTCoFilesUnstreamer::hostileNamesAreRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, isFile);
    // A refused entry still carries its data and companion, 16 bytes for a file and 9 for a
    // folder. They must be consumed, or good.txt would be read from the wrong place.
    StreamEntry hostile = isFile ? fileEntry(name, "payload", "companion") : folderEntry(name, "companion");
    const QByteArray stream = hostile.bytes() + fileEntry("good.txt", "good").bytes();
    GTCoFilesUnstreamer* unpacker = unpack(stream, 5);

    QVERIFY(unpacker->isValid());
    // One message for the whole entry, although its companion is dropped as well.
    QCOMPARE(unpacker->messages().size(), 1);
    QVERIFY2(unpacker->messages().first().startsWith("Refused the name"), qPrintable(unpacker->messages().first()));
    // The listing includes hidden entries, so a stray companion beside the destination would be
    // seen too.
    QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"dest"}));
    QCOMPARE(snapshot(m_dest), (QMap<QString, QByteArray>{{"good.txt", "good"}}));
    // A refused entry does not count as the main file; the first accepted one does.
    QCOMPARE(unpacker->mainFile(), "good.txt");
}

void tst_GTCoFilesUnstreamer::linksInTheDestinationAreNotFollowed()
{
    const QString outside = m_root + "/outside";
    QDir().mkpath(outside);
    writeFile(outside + "/keep.txt", "untouched");
    QDir().mkpath(m_dest);
    // The link is a folder on the way to the file, so "out/keep.txt" looks harmless as a name and
    // would still overwrite the file outside.
    QVERIFY(QFile::link(outside, m_dest + "/out"));
    // Here the link sits at the very path of a companion; opening it for writing would truncate
    // its target.
    QVERIFY(QFile::link(outside + "/keep.txt", m_dest + "/._x"));

    const QByteArray stream = fileEntry("out/keep.txt", "overwritten").bytes()
        + fileEntry("x", "x data", "companion").bytes();
    GTCoFilesUnstreamer* unpacker = unpack(stream);

    // The first entry is refused as a whole; of the second just the companion is, and its data is
    // still written.
    QCOMPARE(unpacker->messages().size(), 2);
    QVERIFY(unpacker->messages().at(0).startsWith("Refused the name out/keep.txt"));
    QVERIFY(unpacker->messages().at(1).startsWith("Refused to write " + m_dest + "/._x"));
    QCOMPARE(snapshot(outside), (QMap<QString, QByteArray>{{"keep.txt", "untouched"}}));
    QFile x(m_dest + "/x");
    QVERIFY(x.open(QIODevice::ReadOnly));
    QCOMPARE(x.readAll(), "x data");
}

void tst_GTCoFilesUnstreamer::permissionsAreAppliedAfterWritingAndMasked()
{
    StreamEntry open = fileEntry("open", "everyone");
    // One hex digit each for owner, user, group and other, all with read, write and execute. Write
    // for group and other must be masked out, while reading by the group stays.
    open.permissions = 0x7777;
    StreamEntry readOnly = fileEntry("readonly", "still written");
    // Read bits alone. Both the full content and the missing write bit are checked below, so the
    // permissions may not get in the way of writing the data.
    readOnly.permissions = 0x4444;
    GTCoFilesUnstreamer* unpacker = unpack(open.bytes() + readOnly.bytes());
    QCOMPARE(unpacker->messages(), QStringList());

    const QFile::Permissions openPermissions = QFile::permissions(m_dest + "/open");
    QVERIFY(openPermissions.testFlag(QFile::WriteOwner));
    QVERIFY(openPermissions.testFlag(QFile::ReadGroup));
    QVERIFY(!openPermissions.testFlag(QFile::WriteGroup));
    QVERIFY(!openPermissions.testFlag(QFile::WriteOther));

    QVERIFY(!QFile::permissions(m_dest + "/readonly").testFlag(QFile::WriteOwner));
    QCOMPARE(snapshot(m_dest).value("readonly"), "still written");
}

void tst_GTCoFilesUnstreamer::malformedStreamsEndWithAnError_data()
{
    using GTCoFilesStreamFormat::appendInt64;
    QTest::addColumn<QByteArray>("stream");

    QByteArray huge;
    // A header of 1 TiB. It must be rejected from its length, as waiting for or allocating that
    // much would never end well. The cast comes before the shift because 1 << 40 does not fit an
    // int.
    appendInt64(huge, qint64(1) << 40);
    QTest::newRow("huge header") << huge;

    QByteArray negative;
    appendInt64(negative, -8);
    QTest::newRow("negative header length") << negative;

    QByteArray tiny;
    appendInt64(tiny, 1);
    // The header is 1 byte long and holds just the field count, so there is no room for the kind
    // and the fields it promises.
    tiny.append(char(5));
    QTest::newRow("header too short for its kind") << tiny;

    StreamEntry negativeSize = fileEntry("f", {});
    QByteArray negativeBytes = negativeSize.bytes();
    // Byte 10 follows 8 bytes of header length, the field count and the kind; the data size starts
    // there. The new value is -256 in two's complement.
    negativeBytes.replace(10, 8, QByteArray::fromHex("ffffffffffffff00"));
    QTest::newRow("negative data size") << negativeBytes;

    StreamEntry oddWidth = fileEntry("f", "x");
    oddWidth.fieldCount = 6;
    // The sixth field is one more than a file has. Its width of 3 is no integer size the format
    // knows, whereas widths 2 and 8 are accepted above.
    oddWidth.extraFields = {{3, 7}};
    QTest::newRow("typed field of width 3") << oddWidth.bytes();

    QByteArray longName = fileEntry("name", "x").bytes();
    // The name length lies 16 bytes after the data size, at byte 26. It now claims 1048576 bytes,
    // far more than the header holds.
    longName.replace(26, 8, QByteArray::fromHex("0000000000100000"));
    QTest::newRow("name longer than its header") << longName;
}

void tst_GTCoFilesUnstreamer::malformedStreamsEndWithAnError()
{
    QFETCH(QByteArray, stream);
    const QByteArray trailing = fileEntry("after", "a").bytes();
    // Pieces of 7 bytes are shorter than the 8-byte length, so even that is gathered over two
    // writes. The good entry added at the end must not appear: after a format error there is no
    // known place to resume.
    GTCoFilesUnstreamer* unpacker = unpack(stream + trailing, 7);
    QVERIFY(!unpacker->isValid());
    QVERIFY2(unpacker->errorString().startsWith("Malformed files stream: "), qPrintable(unpacker->errorString()));
    QVERIFY(!QFileInfo::exists(m_dest + "/after"));
}

void tst_GTCoFilesUnstreamer::folderThatCannotBeMadeDoesNotStopTheStream()
{
    writeFile(m_dest + "/blocker", "a file where a folder should go");
    const QByteArray stream = folderEntry("blocker", "fork").bytes() + fileEntry("after.txt", "after").bytes();
    GTCoFilesUnstreamer* unpacker = unpack(stream, 3);
    QVERIFY(unpacker->isValid());
    QCOMPARE(unpacker->messages(), QStringList({"Can't create directory blocker in " + m_dest + " "}));
    QCOMPARE(snapshot(m_dest).value("after.txt"), "after");
    // The companion lies beside the folder, not in it, so it can be written although the folder
    // itself failed.
    QCOMPARE(snapshot(m_dest).value("._blocker"), "fork");
}

void tst_GTCoFilesUnstreamer::fileThatCannotBeOpenedIsConsumed()
{
    // A folder already has the name of the file, so opening it for writing fails. The 9 data bytes
    // are then read and dropped, which keeps the stream valid but not complete.
    QDir().mkpath(m_dest + "/taken");
    const QByteArray stream = fileEntry("taken", "lost data").bytes() + fileEntry("after.txt", "after").bytes();
    GTCoFilesUnstreamer* unpacker = unpack(stream, 2);
    QVERIFY(unpacker->isValid());
    QCOMPARE(unpacker->messages(), QStringList({"Can't open " + m_dest + "/taken for writing"}));
    QCOMPARE(snapshot(m_dest), (QMap<QString, QByteArray>{{"after.txt", "after"}, {"taken", "<dir>"}}));
    QVERIFY(!unpacker->isComplete());
    QCOMPARE(unpacker->writeFault().path, m_dest + "/taken");
}

void tst_GTCoFilesUnstreamer::destinationIsMadeWithItsParents()
{
    m_dest = m_root + "/a/b/c";
    GTCoFilesUnstreamer* unpacker = unpack(fileEntry("f", "f").bytes());
    QVERIFY(unpacker->isValid());
    QCOMPARE(snapshot(m_dest).value("f"), "f");
}

void tst_GTCoFilesUnstreamer::destinationThatCannotBeMadeIsInvalid()
{
    writeFile(m_root + "/file", "not a folder");
    // A path below a plain file can never become a folder, whatever rights the test runs with.
    m_dest = m_root + "/file/Target";
    GTCoFilesUnstreamer* unpacker = unpack(fileEntry("f", "f").bytes());
    QVERIFY(!unpacker->isValid());
    QCOMPARE(unpacker->errorString(), "Can't create destination directory Target");
    // The bytes are counted although nothing can be written, so a sender may push the stream to
    // its end.
    QCOMPARE(unpacker->bytesReceived(), fileEntry("f", "f").bytes().size());
}

QTEST_GUILESS_MAIN(tst_GTCoFilesUnstreamer)
#include "tst_GTCoFilesUnstreamer.moc"
