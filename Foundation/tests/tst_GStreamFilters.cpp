/*
 * Drains the hex and flate filters and compares what comes out with known text. The tests put a
 * filter on a GMemoryInStream over a local GBuffer, so a read on the filter pulls bytes through
 * the pointer it was given. Buffer, inner stream and filter are declared in that order, which
 * makes the filter go first when the locals are destroyed. Hex results are checked against
 * literals or decoded again, while flate results are unpacked by zlib itself, independently of
 * GFlateEncode. Varying read sizes make output stop in awkward places, and a read after the end
 * has to give -1.
 */
#include "StreamTestSupport.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Streams/GFlateEncode.h"
#include "Foundation/Streams/GHexDecode.h"
#include "Foundation/Streams/GHexEncode.h"
#include "Foundation/Streams/GMemoryInStream.h"

#include <QTest>

#include <zlib.h>

#include <memory>

namespace {

// Gives the unpacked bytes, or a short error text that makes the caller's comparison fail visibly.
// The loop runs while zlib reports Z_OK; truncated input ends it with an error status once no
// progress is possible, so it cannot spin.
QByteArray inflated(const QByteArray& compressed)
{
    QByteArray result;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return "inflateInit failed";
    // zlib declares next_in without const by default, hence the cast; inflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    char chunk[4096];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Only the part of the chunk that was filled counts: with avail_out at 4000, 96 bytes are
        // appended.
        result.append(chunk, static_cast<int>(sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? result : QByteArray("inflate failed");
}

// Text that compresses, with some noise so deflate has real work.
QByteArray sampleText(int size)
{
    QByteArray text;
    text.reserve(size);
    // The fixed seed gives the same text for a given size on every run. The unsigned arithmetic
    // wraps modulo 2^32, which is well defined.
    quint32 seed = 12345;
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        text += "line " + QByteArray::number(seed % 1000) + " of the sample\r\n";
    }
    // The loop ends on a whole line and may overshoot, so the last line is cut to reach exactly
    // the size asked for.
    text.truncate(size);
    return text;
}

// The zlib header's level field for a level: 0 fastest (0, 1), 1 fast (2..5), 2 default (6), 3 best.
int headerLevel(int level)
{
    // Expects a level already limited to 0..9, which the caller does with qBound.
    if (level < 2)
        return 0;
    if (level < 6)
        return 1;
    return level == 6 ? 2 : 3;
}

} // namespace

class tst_GStreamFilters : public QObject
{
    Q_OBJECT
private slots:
    void hexEncode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("expected");
        // The explicit length 3 is needed because the data starts with a zero byte, where a plain
        // C string would end.
        QTest::newRow("marker") << QByteArray("\x00\xab\xff", 3) << true << 100 << QByteArray("00abff>");
        QTest::newRow("no marker") << QByteArray("\x00\xab\xff", 3) << false << 100 << QByteArray("00abff");
        QTest::newRow("one at a time") << QByteArray("\xab") << false << 1 << QByteArray("ab");
        // Five bytes give ten digits and the marker, so steps of 3 split digit pairs: after "123"
        // the 4 of 0x34 is still due.
        QTest::newRow("odd steps") << QByteArray("\x12\x34\x56\x78\x9a") << true << 3
                                   << QByteArray("123456789a>");
        // The marker is written even when there was nothing to encode.
        QTest::newRow("empty with marker") << QByteArray() << true << 10 << QByteArray(">");
    }
    void hexEncode()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, marker);
        QFETCH(int, step);
        QFETCH(QByteArray, expected);
        const GBuffer source = bufferOf(input);
        GMemoryInStream inner(source);
        GHexEncode encoder(&inner, marker);
        QCOMPARE(readAll(encoder, step), expected);
        GBuffer out;
        // The end has to be lasting: another read must not produce the marker a second time.
        QCOMPARE(encoder.read(out, step), -1);
    }

    void hexEncodeOneCharacterAtATime()
    {
        const GBuffer source("\xab");
        GMemoryInStream inner(source);
        GHexEncode encoder(&inner, false);
        // 0xab becomes two characters, but only one is asked for, so the encoder has to keep "b"
        // for the next read.
        QCOMPARE(readBytes(encoder, 1), QByteArray("a"));
        QCOMPARE(readBytes(encoder, 1), QByteArray("b"));
        GBuffer out;
        QCOMPARE(encoder.read(out, 1), -1);
    }

    // A held-back digit and a one-character read must not swallow the next byte.
    void hexEncodeLosesNoByteAfterAHeldBackDigit()
    {
        const GBuffer source("\xab\xcd");
        GMemoryInStream inner(source);
        GHexEncode encoder(&inner, false);
        QCOMPARE(readBytes(encoder, 1), QByteArray("a"));
        QCOMPARE(readBytes(encoder, 1), QByteArray("b"));
        QCOMPARE(readAll(encoder, 1), QByteArray("cd"));
    }

    void hexEncodeCloneAndRewind()
    {
        const GBuffer source("\x01\x02\x03");
        GMemoryInStream inner(source);
        GHexEncode encoder(&inner, true);
        // Three characters stop inside the second byte: the 0 of "02" is out and the 2 is still
        // held back. The clone must take over that digit along with the position, or it would
        // start at "03".
        QCOMPARE(readBytes(encoder, 3), QByteArray("010"));
        std::unique_ptr<GInStream> clone(encoder.clone());
        QVERIFY(clone);
        QCOMPARE(readAll(*clone, 100), QByteArray("203>"));
        // Draining the clone first shows that it does not move the encoder or its source.
        QCOMPARE(readAll(encoder, 100), QByteArray("203>"));
        // Rewinding also drops the state at the end, so the marker appears again after the digits.
        encoder.rewind();
        QCOMPARE(readAll(encoder, 100), QByteArray("010203>"));
    }

    void hexDecode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("blanks and end") << QByteArray("41 42\n43>") << 100 << QByteArray("ABC");
        // Before the end marker a single digit counts as the high half of a byte, so 4 gives 0x40.
        QTest::newRow("lone digit before end") << QByteArray("4>") << 100 << QByteArray("\x40");
        // Without an end marker the odd digit is lost: "41" gives A and the last 4 gives nothing.
        // Compare the row above.
        QTest::newRow("dangling digit dropped") << QByteArray("414") << 100 << QByteArray("A");
        QTest::newRow("upper case") << QByteArray("4a4B") << 1 << QByteArray("JK");
        // The z characters are not hex digits, so this passes only if decoding stops at the
        // marker.
        QTest::newRow("rest after end ignored") << QByteArray("41>zz") << 100 << QByteArray("A");
    }
    void hexDecode()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, step);
        QFETCH(QByteArray, expected);
        const GBuffer source = bufferOf(text);
        GMemoryInStream inner(source);
        GHexDecode decoder(&inner);
        QCOMPARE(readAll(decoder, step), expected);
        GBuffer out;
        QCOMPARE(decoder.read(out, step), -1);
    }

    void hexDecodeRejectsOtherCharacters()
    {
        const GBuffer source("41G2");
        GMemoryInStream inner(source);
        GHexDecode decoder(&inner);
        GBuffer out;
        try {
            // The read asks for more than the one byte that "41" gives, so it runs on into the G
            // and throws as a whole.
            decoder.read(out, 10);
            QFAIL("no exception");
        } catch (const GSimpleException& e) {
            QCOMPARE(e.getCode(), 2452u);
        }
    }

    void hexRoundTripThroughBothFilters()
    {
        const QByteArray bytes = sampleText(5000);
        const GBuffer source = bufferOf(bytes);
        GMemoryInStream inner(source);
        GHexEncode encoder(&inner, true);
        // The filters are chained: the decoder pulls digits from the encoder, which pulls bytes
        // from the memory stream.
        GHexDecode decoder(&encoder);
        QCOMPARE(readAll(decoder, 333), bytes);
    }

    void flateOutputInflatesBack_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("step");
        QTest::newRow("small, default") << 100 << 6 << 4096;
        QTest::newRow("several input chunks") << 350000 << 6 << 4096;
        QTest::newRow("level 0 byte steps") << 3000 << 0 << 1;
        // Here the source runs out exactly at an input chunk's boundary, at the highest level.
        QTest::newRow("exact chunk") << GFlateEncode::InputChunk << 9 << 777;
        // Levels outside 0..9 are moved to the nearest limit; this row and the next cover both
        // sides.
        QTest::newRow("level 12 is 9") << 10000 << 12 << 4096;
        QTest::newRow("level -3 is 0") << 10000 << -3 << 4096;
    }
    void flateOutputInflatesBack()
    {
        QFETCH(int, size);
        QFETCH(int, level);
        QFETCH(int, step);
        const QByteArray text = sampleText(size);
        const GBuffer source = bufferOf(text);
        GMemoryInStream inner(source);
        GFlateEncode encoder(&inner, level);
        const QByteArray compressed = readAll(encoder, step);
        // The two header bytes are read by index below, so they must exist.
        QVERIFY(compressed.size() >= 2);
        const int cmf = static_cast<unsigned char>(compressed[0]);
        const int flg = static_cast<unsigned char>(compressed[1]);
        // The low four bits name the compression method, and 8 is deflate.
        QCOMPARE(cmf & 0x0F, 8);
        // A zlib header read as a big-endian 16-bit number is a multiple of 31: 0x78 0x9C is
        // 30876, or 31 * 996.
        QCOMPARE((cmf * 256 + flg) % 31, 0);
        // The top two bits carry the level class: 0x9C >> 6 is 2, the value for level 6. Level 12
        // is limited to 9 and expects 3.
        QCOMPARE(flg >> 6, headerLevel(qBound(0, level, 9)));
        QCOMPARE(inflated(compressed), text);
        GBuffer out;
        QCOMPARE(encoder.read(out, step), -1);
    }

    void flateOfAnEmptySourceEndsAtOnce()
    {
        const GBuffer source;
        GMemoryInStream inner(source);
        GFlateEncode encoder(&inner, 6);
        GBuffer out;
        // No input gives no output at all, not even the header and checksum of an empty zlib
        // stream. Restarting on the exhausted source reports -1 as well.
        QCOMPARE(encoder.read(out, 100), -1);
        QCOMPARE(encoder.restart(6), -1);
    }

    void flateRewindAndCloneStartOver()
    {
        const QByteArray text = sampleText(200000);
        const GBuffer source = bufferOf(text);
        GMemoryInStream inner(source);
        GFlateEncode encoder(&inner, 6);
        const QByteArray head = readBytes(encoder, 1000);
        // The clone is taken 1000 bytes into the output and has to continue from there with the
        // same bytes as the encoder, although the encoder is drained first.
        std::unique_ptr<GInStream> clone(encoder.clone());
        QVERIFY(clone);
        const QByteArray tail = readAll(encoder);
        QCOMPARE(readAll(*clone), tail);
        // The tail alone lacks the zlib header, so it can be unpacked only together with the head.
        QCOMPARE(inflated(head + tail), text);
        // After a rewind the encoder produces a complete new stream, header included.
        QCOMPARE(encoder.rewind(), 0);
        QCOMPARE(inflated(readAll(encoder)), text);
    }
};

// The tests need no window system, so the main function creates only a core application. The moc
// file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_GStreamFilters)
#include "tst_GStreamFilters.moc"
