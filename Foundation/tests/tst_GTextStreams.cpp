/*
 * Reads and writes text through streams over memory and compares the outcome exactly, as strings
 * on the way in and as bytes on the way out. The reading tests go through Reader, which chains a
 * memory stream, a buffering decorator and a text stream, and keeps the flag of the latest read
 * beside its text. The writing tests put a text writer over a buffer and look at the bytes left
 * there. Dictionaries take both ways, so their written form has to be one the reader accepts.
 */
#include "EncodingTestSupport.h"
#include "StreamTestSupport.h"

#include "Foundation/Core/GDict.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/Streams/GBin2TextStream.h"
#include "Foundation/Streams/GBufferedInStreamDecorator.h"
#include "Foundation/Streams/GMemoryInStream.h"
#include "Foundation/Streams/GMemoryOutStream.h"
#include "Foundation/Streams/GText2BinStream.h"

#include <QTest>

namespace {

// A reader over fixed bytes: memory stream, decorator, text stream.
class Reader
{
public:
    // A null encoding leaves the choice to the text stream: a byte order mark selects Unicode,
    // anything else the platform's default. A small chunk lets a test put a line end or a long
    // string across the decorator's chunks.
    explicit Reader(const QByteArray& bytes, GEncoding* encoding = nullptr, int chunk = 1024)
        : m_bytes(bufferOf(bytes)), m_memory(m_bytes), m_buffered(&m_memory, chunk), m_text(&m_buffered, encoding)
    {
    }
    GBin2TextStream& text() { return m_text; }
    // The flag is kept because an empty line and the end of the input both give an empty string;
    // only lastResult() tells them apart.
    QString line()
    {
        GString out;
        m_lastResult = m_text.readLine(out);
        return gflToQString(out);
    }
    QString word()
    {
        GString out;
        m_lastResult = m_text.readWord(out);
        return gflToQString(out);
    }
    QString quoted()
    {
        GString out;
        m_lastResult = m_text.readQuoted(out);
        return gflToQString(out);
    }
    bool lastResult() const { return m_lastResult; }
    // Reads on through the text stream, not the memory stream, since the decorator may already
    // have taken bytes ahead.
    QByteArray rest() { return readAll(m_text); }

private:
    // The order of these members matters: each of the streams is built from the member above it,
    // and C++ builds members in order of declaration and destroys them in reverse.
    GBuffer m_bytes;
    GMemoryInStream m_memory;
    GBufferedInStreamDecorator m_buffered;
    GBin2TextStream m_text;
    bool m_lastResult = false;
};

// Writes the high byte of each unit first, so "A" gives 00 41. No mark is added; callers put one
// in front.
QByteArray utf16BigEndian(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return bytes;
}

QByteArray utf16LittleEndian(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace

class tst_GTextStreams : public QObject
{
    Q_OBJECT
private slots:
    void byteOrderMarkSelectsUnicode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("FF FE") << QByteArray("\xff\xfe", 2) + utf16LittleEndian("A\r\nB");
        QTest::newRow("FE FF") << QByteArray("\xfe\xff", 2) + utf16BigEndian("A\r\nB");
    }
    void byteOrderMarkSelectsUnicode()
    {
        QFETCH(QByteArray, bytes);
        Reader reader(bytes);
        // Asked before any line is read, so the mark has to be judged without a read. Both byte
        // orders give the same encoding object.
        QCOMPARE(reader.text().encoding(), static_cast<GEncoding*>(GUnicodeEncoding::instance()));
        QCOMPARE(reader.line(), QString("A"));
        QVERIFY(reader.lastResult());
        QCOMPARE(reader.line(), QString("B"));
        QVERIFY(reader.lastResult());
        // "B" ended with the input instead of a line end and still counted as a line; only the
        // read after it fails.
        reader.line();
        QVERIFY(!reader.lastResult());
    }

    void withoutMarkTheCodePageReadsTheFirstBytesAgain()
    {
        // E9 74 is no mark, so the two bytes have to come back as the start of the first line.
        Reader reader(QByteArray("\xe9t\xe9\nx"));
        QCOMPARE(reader.text().encoding(), static_cast<GEncoding*>(GPlatformEncoding::defaultEncoding()));
        QCOMPARE(reader.line(), QString::fromUtf8("été"));
        QCOMPARE(reader.line(), QString("x"));
    }

    void givenUnicodeEncodingTakesAMarkOnlyWhenThere()
    {
        Reader marked(QByteArray("\xfe\xff", 2) + utf16BigEndian("hi"), GUnicodeEncoding::instance());
        QCOMPARE(marked.word(), QString("hi"));
        // The literal's two units are four bytes in the machine's own order, and fromRawData does
        // not copy them, which is fine for a literal that lives as long as the program.
        Reader unmarked(QByteArray::fromRawData(reinterpret_cast<const char*>(u"ok"), 4),
                        GUnicodeEncoding::instance());
        QCOMPARE(unmarked.word(), QString("ok"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // A line end closes a line and opens no further one: "a\nb\n" is two lines, and the third
        // read has to fail.
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("CR then x") << QByteArray("\rx") << QStringList{"", "x"};
        QTest::newRow("empty lines") << QByteArray("\n\r\n\nz") << QStringList{"", "", "", "z"};
        QTest::newRow("long line across chunks") << QByteArray(700, 'w') + "\r\nq"
                                                 << QStringList{QString(700, 'w'), "q"};
        // The reader takes lines from the source's chunk (16 bytes here) where it can: a line end
        // on the chunk's last byte needs the next chunk.
        QTest::newRow("CR LF across chunks") << QByteArray(15, 'v') + "\r\nq" << QStringList{QString(15, 'v'), "q"};
        // The 15 letters and the CR fill the chunk of 16. The reader must fetch the next chunk to
        // look for an LF, finds "x" and has to keep it for the next line.
        QTest::newRow("CR at a chunk's end, then x") << QByteArray(15, 'v') + "\rx" << QStringList{QString(15, 'v'), "x"};
        QTest::newRow("LF at a chunk's end") << QByteArray(15, 'v') + "\n\nq" << QStringList{QString(15, 'v'), "", "q"};
    }
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        Reader reader(bytes, nullptr, 16);
        for (const QString& expected : lines) {
            QCOMPARE(reader.line(), expected);
            QVERIFY(reader.lastResult());
        }
        reader.line();
        QVERIFY(!reader.lastResult());
    }

    void invalidTextGivesAnEmptyLine()
    {
        // C0 AF is an overlong form, which UTF-8 forbids. The line is lost as text but not as a
        // line: the read succeeds and the next one starts after the LF.
        Reader reader(QByteArray("\xc0\xaf\nz"), GUTF8Encoding::instance());
        QCOMPARE(reader.line(), QString());
        QVERIFY(reader.lastResult());
        QCOMPARE(reader.line(), QString("z"));
    }

    void wordLeavesTheRestUnread()
    {
        Reader reader(QByteArray("  alpha beta"));
        QCOMPARE(reader.word(), QString("alpha"));
        // The space that ended the word is still there, while the two before it were skipped.
        QCOMPARE(reader.rest(), QByteArray(" beta"));
    }

    void quoted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("rest");
        // An escaped n is read as CR LF, so the text has one character more than a plain LF would
        // give.
        QTest::newRow("escapes") << QByteArray("\"a\\\"b\\n\" tail") << QString("a\"b\r\n") << true
                                 << QByteArray(" tail");
        QTest::newRow("tab, apostrophe, backslash, other") << QByteArray("\"\\t\\'\\\\\\q\"")
                                                           << QString("\t'\\\\q") << true << QByteArray();
        QTest::newRow("unterminated") << QByteArray("\"abc") << QString("abc") << false << QByteArray();
        QTest::newRow("backslash at the end") << QByteArray("\"ab\\") << QString("ab\\") << false << QByteArray();
        // Without an opening quote nothing is consumed, so the caller can still read the text in
        // another way.
        QTest::newRow("not quoted") << QByteArray("abc") << QString() << false << QByteArray("abc");
        QTest::newRow("long") << "\"" + QByteArray(600, 'x') + "\"!" << QString(600, 'x') << true << QByteArray("!");
    }
    void quoted()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(QByteArray, rest);
        Reader reader(bytes, nullptr, 64);
        QCOMPARE(reader.quoted(), text);
        QCOMPARE(reader.lastResult(), result);
        QCOMPARE(reader.rest(), rest);
    }

    void quotedInUtf16()
    {
        // Quotes and backslashes have to be recognised as 16-bit units here. The word read
        // afterwards shows that the stream stopped just behind the closing quote.
        Reader reader(QByteArray("\xff\xfe", 2) + utf16LittleEndian(QString::fromUtf8("\"ä\\\"ö\" x")));
        QCOMPARE(reader.quoted(), QString::fromUtf8("ä\"ö"));
        QVERIFY(reader.lastResult());
        QCOMPARE(reader.word(), QString("x"));
    }

    void unicodeWriterStartsWithAMark()
    {
        GBuffer target;
        GMemoryOutStream out(target);
        GText2BinStream writer(&out, GUnicodeEncoding::instance());
        writer.writeString(GString("A"));
        writer.writeLineEnd();
        // The mark comes once, before the first character. The length is given because the bytes
        // hold zeros, at which a plain literal would end.
        QCOMPARE(bytesOf(target), QByteArray("\xff\xfe\x41\x00\x0d\x00\x0a\x00", 8));
    }

    void winAnsiWriterWritesNoMark()
    {
        GBuffer target;
        GMemoryOutStream out(target);
        GText2BinStream writer(&out, GWinAnsiEncoding::instance());
        writer.writeQuoted(gflToGString(QString::fromUtf8("é\t\"")));
        writer.writeLineEnd();
        QCOMPARE(bytesOf(target), QByteArray("\"\xe9\\t\\\"\"\r\n"));
    }

    void ownedTargetIsDeleted()
    {
        GBuffer target;
        auto* out = new GMemoryOutStream(target);
        {
            // The writer takes over the stream, so the test does not delete it. The bytes are
            // compared after the block, when the writer is gone, and the buffer belongs to the
            // test.
            GText2BinStream writer(out, GWinAnsiEncoding::instance(), GText2BinStream::OwnsTarget);
            writer.writeString(GString("x"));
        }
        QCOMPARE(bytesOf(target), QByteArray("x"));
    }

    void dictionaryTextForm()
    {
        GDict dict;
        dict.set(GString("size"), GString("10"));
        GBuffer target;
        GMemoryOutStream out(target);
        GText2BinStream writer(&out, GWinAnsiEncoding::instance());
        dict.write(writer);
        QCOMPARE(bytesOf(target), QByteArray("#BEGINDICT\r\n\"size\" \"10\"\r\n#ENDDICT\r\n"));

        Reader reader(bytesOf(target));
        GDict back;
        QVERIFY(back.read(reader.text()));
        QCOMPARE(back.count(), 1);
        QCOMPARE(gflToQString(back.value(GString("size"))), QString("10"));
    }

    void dictionaryLineFeedsRoundTripAsCrLf()
    {
        GByteDict dict;
        // The LF comes back as CR LF, since the quoted reader gives CR LF for an escaped n. The
        // quotes and the ü return unchanged.
        dict.set(GBuffer("k"), gflToGString(QString::fromUtf8("one\ntwo \"ü\"")));
        GBuffer target;
        GMemoryOutStream out(target);
        GText2BinStream writer(&out, GUnicodeEncoding::instance());
        dict.write(writer);
        Reader reader(bytesOf(target));
        GByteDict back;
        QVERIFY(back.read(reader.text()));
        QCOMPARE(gflToQString(back.value(GBuffer("k"))), QString::fromUtf8("one\r\ntwo \"ü\""));
    }

    void dictionaryBlocks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("text after the value") << QByteArray("#BEGINDICT\n\"a\" \"1\" junk\n#ENDDICT\nnext")
                                              << true << 1 << QByteArray("next");
        // Another word starting with #END closes the block too, and the rest of its line goes with
        // it, so "next" is what remains.
        QTest::newRow("ended by another marker") << QByteArray("#BEGINDICT\n\"a\" \"1\"\n#ENDPREFS x\nnext")
                                                 << true << 1 << QByteArray("next");
        QTest::newRow("later key wins") << QByteArray("#BEGINDICT\n\"a\" \"1\"\n\"a\" \"2\"\n#ENDDICT")
                                        << true << 1 << QByteArray();
        // The read gives up only after taking the key "b", as the rest starts behind it. The entry
        // read before the empty line stays.
        QTest::newRow("empty line fails") << QByteArray("#BEGINDICT\n\"a\" \"1\"\n\n\"b\" \"2\"\n#ENDDICT")
                                          << false << 1 << QByteArray(" \"2\"\n#ENDDICT");
        QTest::newRow("missing value") << QByteArray("#BEGINDICT\n\"a\" 1\n#ENDDICT") << false << 0
                                       << QByteArray("1\n#ENDDICT");
        QTest::newRow("no begin") << QByteArray("BEGIN\n") << false << 0 << QByteArray("\n");
        QTest::newRow("no end") << QByteArray("#BEGINDICT\n\"a\" \"1\"\n") << false << 1 << QByteArray();
    }
    void dictionaryBlocks()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, result);
        QFETCH(int, count);
        QFETCH(QByteArray, rest);
        Reader reader(text);
        GDict dict;
        // This entry must be gone after each row, also where the read fails: "no begin" expects a
        // count of 0.
        dict.set(GString("old"), GString("gone"));
        QCOMPARE(dict.read(reader.text()), result);
        QCOMPARE(dict.count(), count);
        QCOMPARE(reader.rest(), rest);
    }

private:
    // A member, so that it exists before the first test function runs and until the last has
    // ended.
    EncodingsStarted m_encodings;
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output is included below to be
// compiled with it.
QTEST_GUILESS_MAIN(tst_GTextStreams)
#include "tst_GTextStreams.moc"
