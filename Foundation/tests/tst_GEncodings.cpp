// The common encoding interface and the Unicode, UTF-8 and ASCII encodings with their glyph tables.
#include "EncodingTestSupport.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"

#include <QTest>

#include <memory>

// Makes the type known to QVariant, through which Qt Test stores and fetches the GBuffer columns.
Q_DECLARE_METATYPE(GBuffer)

namespace {

// Maps the names used in the data rows to the shared instances. An unknown name gives nullptr,
// which the callers use without a check, so a new name in a row or in kEncodings needs a branch
// here first.
GEncoding* encodingNamed(const QByteArray& name)
{
    if (name == "ASCII") return GASCIIEncoding::instance();
    if (name == "UTF-8") return GUTF8Encoding::instance();
    if (name == "Unicode") return GUnicodeEncoding::instance();
    if (name == "WinAnsi") return GWinAnsiEncoding::instance();
    if (name == "MacRoman") return GMacRomanEncoding::instance();
    if (name == "PDFDoc") return GPDFDocEncoding::instance();
    if (name == "Platform") return GPlatformEncoding::defaultEncoding();
    return nullptr;
}

const QByteArray kEncodings[] = {"ASCII", "UTF-8", "Unicode", "WinAnsi", "MacRoman", "PDFDoc", "Platform"};

} // namespace

// Results are numbers built from bits: 1 for an exact conversion, 2 when something was replaced, 4
// when malformed input ended the decoding. The replacement character in these tests is '@', 0x40.
// The encodings object lives from initTestCase to cleanupTestCase, since the tests in between work
// on shared instances.
class tst_GEncodings : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EncodingsStarted> m_started;

private slots:
    void initTestCase() { m_started.reset(new EncodingsStarted); }
    void cleanupTestCase() { m_started.reset(); }

    void emptyInputConvertsExactlyBetweenEveryPair()
    {
        for (const QByteArray& from : kEncodings) {
            for (const QByteArray& to : kEncodings) {
                // The old content must be gone afterwards: empty input has to clear the output and
                // not merely leave it alone.
                GBuffer output("stale");
                const int result = encodingNamed(to)->convertFrom(GBuffer(), encodingNamed(from), output);
                // The loops have no data rows to name a failure, so the message tells which of the
                // 49 pairs it was.
                QVERIFY2(result == GEncoding::Exact && output.isEmpty(), from + " -> " + to);
            }
        }
    }

    void unrepresentableCharacterBecomesReplacement()
    {
        // ASCII has no euro sign, so that one character becomes '@' while its neighbours pass
        // unchanged.
        GBuffer output;
        const int result = GASCIIEncoding::instance()->convertFrom(unitsOf({0x41, 0x20AC, 0x42}),
                                                                    GUnicodeEncoding::instance(), output);
        QCOMPARE(result, int(GEncoding::Replaced));
        QCOMPARE(textOf(output), QByteArray("A@B"));
    }

    void lossySourceAndExactTargetGiveThree()
    {
        // MacRoman 0xBD has no character: decoding replaces it (2); the UTF-8 encoding answers that.
        // Through Unicode, the encoding into ASCII is exact (1) and ORed in.
        GBuffer output;
        const int result = GUTF8Encoding::instance()->convertFrom(bytesOf({0x41, 0xBD}),
                                                                   GMacRomanEncoding::instance(), output);
        QCOMPARE(result, int(GEncoding::Replaced));
        GBuffer ascii;
        // Here both steps count: replacing while decoding gives 2, the exact encoding of "A@"
        // gives 1, and 2 | 1 is 3.
        QCOMPARE(GMacRomanEncoding::instance()->toASCII(bytesOf({0x41, 0xBD}), GASCIIEncoding::instance(), ascii), 3);
        QCOMPARE(textOf(ascii), QByteArray("A@"));
    }

    void isNamedComparesWholeNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("matches");
        // The comparison is exact in length and letter case, so neither a prefix nor a longer name
        // that starts the same way matches.
        QTest::newRow("exact") << QByteArray("UnicodeEncoding") << true;
        QTest::newRow("letter case") << QByteArray("unicodeencoding") << false;
        QTest::newRow("prefix") << QByteArray("Unicode") << false;
        QTest::newRow("longer") << QByteArray("UnicodeEncoding2") << false;
    }
    void isNamedComparesWholeNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, matches);
        QCOMPARE(GUnicodeEncoding::instance()->isNamed(GBuffer(name.constData(), name.size())), matches);
    }

    void cStringLength()
    {
        const char16_t units[] = {0x41, 0x42, 0, 0x43};
        // The length is in bytes and ends at a whole zero unit: two units make 4. Looking for a
        // single zero byte would stop inside 0x41, which has one itself.
        QCOMPARE(GUnicodeEncoding::instance()->cStringLength(reinterpret_cast<const char*>(units)), 4);
        QCOMPARE(GASCIIEncoding::instance()->cStringLength("abc\0def"), 3);
    }

    void utf8Decoding_data()
    {
        QTest::addColumn<GBuffer>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<GBuffer>("units");
        // The lead byte gives 2, the others 0x02 and 0x2C: 0x2000 + (0x02 << 6) + 0x2C = 0x20AC.
        QTest::newRow("euro") << bytesOf({0xE2, 0x82, 0xAC}) << 1 << unitsOf({0x20AC});
        QTest::newRow("two-byte") << bytesOf({0xC3, 0xA9}) << 1 << unitsOf({0xE9});
        QTest::newRow("lead alone") << bytesOf({0xC3}) << 4 << GBuffer();
        // Malformed input ends the decoding, but the units written before it stay in the output.
        // The rows with an empty buffer have the fault in their first character.
        QTest::newRow("units before fault stay") << bytesOf({0x41, 0xC3}) << 4 << unitsOf({0x41});
        // These bytes are U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits are 0x3D
        // and lower ten 0x200, giving 0xD800 + 0x3D and 0xDC00 + 0x200.
        QTest::newRow("four-byte form to pair") << bytesOf({0xF0, 0x9F, 0x98, 0x80}) << 1 << unitsOf({0xD83D, 0xDE00});
        QTest::newRow("highest code point") << bytesOf({0xF4, 0x8F, 0xBF, 0xBF}) << 1 << unitsOf({0xDBFF, 0xDFFF});
        // A zero byte is decoded to a zero unit, but the result is 2 and not 1, although no
        // character was exchanged.
        QTest::newRow("zero byte") << bytesOf({0x00}) << 2 << unitsOf({0x0000});
        // The payload would be 0x2F, the slash, which fits in one byte. Longer forms of a
        // character are malformed in UTF-8, and the next two rows spell the same slash in three
        // and four bytes.
        QTest::newRow("overlong slash") << bytesOf({0xC0, 0xAF}) << 4 << GBuffer();
        QTest::newRow("overlong three-byte") << bytesOf({0xE0, 0x80, 0xAF}) << 4 << GBuffer();
        QTest::newRow("overlong four-byte") << bytesOf({0xF0, 0x80, 0x80, 0xAF}) << 4 << GBuffer();
        QTest::newRow("bad continuation") << bytesOf({0xE2, 0x41, 0xAC}) << 4 << GBuffer();
        QTest::newRow("bad last continuation") << bytesOf({0x41, 0xE2, 0x82, 0x41}) << 4 << unitsOf({0x41});
        QTest::newRow("lone continuation") << bytesOf({0x80}) << 4 << GBuffer();
        // The payload is 0xD83D, half of a surrogate pair. UTF-8 does not allow surrogates as
        // characters.
        QTest::newRow("encoded surrogate") << bytesOf({0xED, 0xA0, 0xBD}) << 4 << GBuffer();
        // The payload is 0x110000, one above the highest code point. Lead byte F4 is therefore
        // valid only with a second byte up to 8F.
        QTest::newRow("above U+10FFFF") << bytesOf({0xF4, 0x90, 0x80, 0x80}) << 4 << GBuffer();
        QTest::newRow("F5 lead") << bytesOf({0xF5, 0x80, 0x80, 0x80}) << 4 << GBuffer();
        QTest::newRow("truncated four-byte") << bytesOf({0x61, 0xF0, 0x9F, 0x98}) << 4 << unitsOf({0x61});
        QTest::newRow("long ascii run") << nameOf("The quick brown fox jumps") << 1 << unitsOf(QStringLiteral("The quick brown fox jumps"));
        // The zero follows seven letters and has one behind it, so decoding has to notice it
        // within a run and still go on to the end.
        QTest::newRow("zero inside a run") << bytesOf({0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x00, 0x68}) << 2
                                          << unitsOf({0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x00, 0x68});
    }
    void utf8Decoding()
    {
        QFETCH(GBuffer, bytes);
        QFETCH(int, result);
        QFETCH(GBuffer, units);
        GBuffer output;
        // toUnicode is called on the encoding of the source, whereas convertFrom is called on that
        // of the target.
        QCOMPARE(GUTF8Encoding::instance()->toUnicode(bytes, GUnicodeEncoding::instance(), output), result);
        QCOMPARE(hexUnits(output), hexUnits(units));
    }

    void utf8Encoding_data()
    {
        QTest::addColumn<GBuffer>("units");
        QTest::addColumn<int>("result");
        QTest::addColumn<GBuffer>("bytes");
        QTest::newRow("euro") << unitsOf({0x20AC}) << 1 << bytesOf({0xE2, 0x82, 0xAC});
        QTest::newRow("pair to four-byte form") << unitsOf({0xD83D, 0xDE00}) << 1 << bytesOf({0xF0, 0x9F, 0x98, 0x80});
        // A surrogate without its partner is replaced and encoding goes on, unlike decoding, which
        // ends at a fault. The B after it still arrives.
        QTest::newRow("lone high surrogate") << unitsOf({0x41, 0xD83D, 0x42}) << 2 << bytesOf({0x41, '@', 0x42});
        QTest::newRow("lone low surrogate") << unitsOf({0xDE00}) << 2 << bytesOf({'@'});
        // Low before high is not a pair, so both units are replaced one by one.
        QTest::newRow("reversed pair") << unitsOf({0xDE00, 0xD83D}) << 2 << bytesOf({'@', '@'});
        // 0x7FF is the last code that fits in two bytes: five bits set in DF and six in BF.
        QTest::newRow("two-byte") << unitsOf({0x7FF}) << 1 << bytesOf({0xDF, 0xBF});
    }
    void utf8Encoding()
    {
        QFETCH(GBuffer, units);
        QFETCH(int, result);
        QFETCH(GBuffer, bytes);
        GBuffer output;
        QCOMPARE(GUTF8Encoding::instance()->convertFrom(units, GUnicodeEncoding::instance(), output), result);
        QCOMPARE(hex(output), hex(bytes));
    }

    void utf8RoundTripOfEveryBmpCharacterAndSomePairs()
    {
        GBuffer units;
        // Zero is left out because it would turn the result from 1 into 2, and the surrogate range
        // because single surrogates are replaced.
        for (int u = 1; u < 0x10000; ++u) {
            if (u < 0xD800 || u > 0xDFFF)
                units.appendUnit16(static_cast<std::uint16_t>(u));
        }
        // The first and last values of both surrogate ranges are included, so the pairs reach from
        // U+10000 to U+10FFFF.
        for (int hi : {0xD800, 0xD83D, 0xDBFF})
            for (int lo : {0xDC00, 0xDE00, 0xDFFF}) {
                units.appendUnit16(static_cast<std::uint16_t>(hi));
                units.appendUnit16(static_cast<std::uint16_t>(lo));
            }
        GBuffer bytes;
        QCOMPARE(GUTF8Encoding::instance()->convertFrom(units, GUnicodeEncoding::instance(), bytes), 1);
        // Qt decodes the bytes independently. Without this, an error made the same way in both
        // directions would cancel out in the round trip below.
        QCOMPARE(QString::fromUtf8(bytes.constData(), bytes.length()),
                 QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()), units.length() / 2));
        GBuffer back;
        QCOMPARE(GUTF8Encoding::instance()->toUnicode(bytes, GUnicodeEncoding::instance(), back), 1);
        QVERIFY(back == units);
    }

    // Runs of ASCII of every length from 0 to 40 between other characters, so the block paths of
    // the codec meet every offset; Qt's converter is the reference for well-formed text.
    void utf8AgreesWithQtOnMixedText()
    {
        // The four characters take 2, 3, 3 and 4 bytes in UTF-8, which moves the start of the next
        // run by differing amounts.
        const QString others[] = {QStringLiteral("é"), QStringLiteral("—"), QStringLiteral("日"),
                                  QStringLiteral("😀")};
        QString text;
        for (int run = 0; run <= 40; ++run) {
            for (int i = 0; i < run; ++i)
                text += QChar(u'a' + (i % 26));
            // The characters take turns by run length: a run of 5 letters, for example, is
            // followed by the second one.
            text += others[run % 4];
        }
        const QByteArray utf8 = text.toUtf8();
        GBuffer units;
        QCOMPARE(GUTF8Encoding::instance()->toUnicode(GBuffer(utf8.constData(), int(utf8.size())),
                                                      GUnicodeEncoding::instance(), units), 1);
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()), units.length() / 2), text);
        GBuffer bytes;
        QCOMPARE(GUTF8Encoding::instance()->convertFrom(units, GUnicodeEncoding::instance(), bytes), 1);
        QCOMPARE(QByteArray(bytes.constData(), bytes.length()), utf8);
    }

    // Latin and CJK text goes through the codec's blocks; a fault or a zero byte at any offset of it
    // still ends or marks the decoding exactly there. Qt's converter decodes the part before it.
    void utf8FaultAndZeroAtEveryOffsetOfMixedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin") << QStringLiteral("Größenänderung, déjà vu, œuvre, façade, Ærø, señor — naïve café. ");
        QTest::newRow("CJK") << QStringLiteral("日本語のテキストと中文文本，한국어 텍스트。");
    }
    void utf8FaultAndZeroAtEveryOffsetOfMixedText()
    {
        QFETCH(QString, text);
        // The text is doubled so that there is a longer stretch before and after most of the
        // places where a byte is inserted.
        const QByteArray utf8 = (text + text).toUtf8();
        // Continuation bytes have the form 10xxxxxx, so the top two bits tell them from lead bytes
        // and ASCII.
        const auto isContinuation = [&](int at) { return (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80; };
        for (int at = 0; at < utf8.size(); ++at) {
            // Walks back to the lead byte of the character at this offset. For the second byte of
            // a three-byte character it goes back one step, for the third two. It cannot run below
            // 0, because the text starts with a lead byte.
            int characterStart = at;
            while (isContinuation(characterStart))
                --characterStart;
            // 0xFF does not occur in UTF-8, so it is a fault wherever it stands. Zero is a
            // character of its own and does harm only inside another one.
            for (const char inserted : {char(0xFF), char(0)}) {
                const QByteArray bytes = utf8.left(at) + inserted + utf8.mid(at);
                GBuffer units;
                const int result = GUTF8Encoding::instance()->toUnicode(GBuffer(bytes.constData(), int(bytes.size())),
                                                                        GUnicodeEncoding::instance(), units);
                const QString decoded =
                    QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()), units.length() / 2);
                // A zero between characters is decoded; anything else breaks the character it lands
                // in, and the decoding ends where that character starts.
                const bool decodedWhole = inserted == 0 && characterStart == at;
                // At offset 0 an inserted zero gives 2 and the full text. One byte further into a
                // multi-byte character it gives 4, and that character is missing from the output.
                QCOMPARE(result, decodedWhole ? 2 : 4);
                QCOMPARE(decoded, QString::fromUtf8(decodedWhole ? bytes : utf8.left(characterStart)));
            }
        }
    }

    // Decoding tells precomposition when there is nothing to do; text it cannot skip still becomes
    // precomposed, also after long runs of other text.
    void utf8TextBecomesPrecomposedUnicode_data()
    {
        QTest::addColumn<QString>("decomposed");
        // The text has an e followed by U+0301 here, which must become the single character U+00E9
        // although its surroundings are already composed.
        QTest::newRow("combining acute inside Latin text")
            << QStringLiteral("Größenänderung, déjà vu, cafe\u0301 œuvre, façade, Ærø, señor, naïve café.");
        QTest::newRow("voicing mark inside CJK text") << QStringLiteral("日本語のテキストと中文文本，か\u3099한국어 텍스트。");
        QTest::newRow("text that needs nothing") << QStringLiteral("Größenänderung — 日本語のテキスト");
    }
    void utf8TextBecomesPrecomposedUnicode()
    {
        QFETCH(QString, decomposed);
        const QByteArray utf8 = decomposed.toUtf8();
        GString text(utf8.constData(), int(utf8.size()), GUTF8Encoding::instance());
        // The string starts out holding UTF-8 bytes. This call turns its content into 16-bit
        // units, which is why the length is halved when it is read back.
        text.makeUnicode();
        // Qt's composed form, NFC, is the reference.
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(text.bytes().constData()), text.bytes().length() / 2),
                 decomposed.normalized(QString::NormalizationForm_C));
    }

    void utf8ZeroAndFaultInsideLongRuns()
    {
        QByteArray bytes(40, 'x');
        bytes[10] = '\0';
        GBuffer units;
        QCOMPARE(GUTF8Encoding::instance()->toUnicode(GBuffer(bytes.constData(), int(bytes.size())),
                                                      GUnicodeEncoding::instance(), units), 2);
        // The zero is decoded like the other bytes, so 40 bytes give 40 units or 80 bytes.
        QCOMPARE(units.length(), 80);
        // The zero is taken out again, so the byte at offset 21 is the one thing that can change
        // the result.
        bytes[10] = 'x';
        bytes[21] = char(0xC0);
        QCOMPARE(GUTF8Encoding::instance()->toUnicode(GBuffer(bytes.constData(), int(bytes.size())),
                                                      GUnicodeEncoding::instance(), units), 4);
        // The 21 characters before the fault remain, at two bytes each.
        QCOMPARE(units.length(), 42);
    }

    void asciiDecoding_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("unit");
        // Control codes differ: 0x05 has no character in this encoding and is replaced, while 0x07
        // passes unchanged. Bytes from 0x80 lie outside ASCII.
        QTest::newRow("0x05 undefined") << 0x05 << 2 << 0x40;
        QTest::newRow("0x07 bell") << 0x07 << 1 << 0x07;
        QTest::newRow("0x7F") << 0x7F << 1 << 0x7F;
        QTest::newRow("0x80 undefined") << 0x80 << 2 << 0x40;
    }
    void asciiDecoding()
    {
        QFETCH(int, byte);
        QFETCH(int, result);
        QFETCH(int, unit);
        GBuffer output;
        QCOMPARE(GASCIIEncoding::instance()->toUnicode(bytesOf({byte}), GUnicodeEncoding::instance(), output), result);
        QCOMPARE(hexUnits(output), hexUnits(unitsOf({unit})));
    }

    void unicodeIntoByteSets_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("byte");
        QTest::newRow("bullet to WinAnsi 0x95") << QByteArray("WinAnsi") << 0x2022 << 1 << 0x95;
        // The no-break space counts as missing here. It is replaced by '@' and does not fall back
        // to the ordinary space of the next row.
        QTest::newRow("nbsp to WinAnsi") << QByteArray("WinAnsi") << 0x00A0 << 2 << 0x40;
        QTest::newRow("space to WinAnsi") << QByteArray("WinAnsi") << 0x0020 << 1 << 0x20;
        QTest::newRow("euro to WinAnsi") << QByteArray("WinAnsi") << 0x20AC << 1 << 0x80;
        QTest::newRow("divide to PDFDoc 0x87") << QByteArray("PDFDoc") << 0x00F7 << 1 << 0x87;
        // The euro sign sits at a different byte in each set: 0xA0 here, 0x80 in WinAnsi.
        QTest::newRow("euro to PDFDoc") << QByteArray("PDFDoc") << 0x20AC << 1 << 0xA0;
        QTest::newRow("currency to MacRoman") << QByteArray("MacRoman") << 0x00A4 << 1 << 0xDB;
        QTest::newRow("U+0100 to ASCII") << QByteArray("ASCII") << 0x0100 << 2 << 0x40;
        QTest::newRow("U+0005 to ASCII") << QByteArray("ASCII") << 0x0005 << 2 << 0x40;
    }
    void unicodeIntoByteSets()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, unit);
        QFETCH(int, result);
        QFETCH(int, byte);
        GBuffer output;
        GEncoding* encoding = encodingNamed(target);
        GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
        // Zero is not expected in any row, so a target name without a branch below fails the first
        // comparison.
        int got = 0;
        // The methods named after a target are called directly on the Unicode encoding, so they
        // are tested without the choice that convertFrom makes.
        if (target == "ASCII") got = unicode->toASCII(unitsOf({unit}), encoding, output);
        if (target == "WinAnsi") got = unicode->toWinAnsi(unitsOf({unit}), encoding, output);
        if (target == "MacRoman") got = unicode->toMacRoman(unitsOf({unit}), encoding, output);
        if (target == "PDFDoc") got = unicode->toPDFDoc(unitsOf({unit}), encoding, output);
        QCOMPARE(got, result);
        QCOMPARE(hex(output), hex(bytesOf({byte})));
    }

    void unicodeGlyphNames_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("space") << 0x0020 << QByteArray("space");
        QTest::newRow("dingbat under its character name") << 0x27B9 << QByteArray("HEAVY BLACK-FEATHERED NORTH EAST ARROW");
        QTest::newRow("first dingbat") << 0x2701 << QByteArray("UPPER BLADE SCISSORS");
        // This character has two names, "Ohm" and "Omega", and the single lookup gives the
        // shorter.
        QTest::newRow("shorter name first") << 0x2126 << QByteArray("Ohm");
        QTest::newRow("no name") << 0x0378 << QByteArray();
    }
    void unicodeGlyphNames()
    {
        QFETCH(int, unit);
        QFETCH(QByteArray, name);
        // The buffer starts filled because the row without a name expects it to be emptied as well
        // as the answer to be false.
        GBuffer found("stale");
        QCOMPARE(GUnicodeEncoding::instance()->glyphNameOf(GCharCode(std::uint16_t(unit)), found), !name.isEmpty());
        QCOMPARE(textOf(found), name);
    }

    void allNamesOfAValuePreferredFirst()
    {
        // One table serves all the lookups without being cleared in between, so the second count
        // of 2 also shows that a call replaces the earlier names.
        GTable<GBuffer> names;
        GUnicodeEncoding::instance()->glyphNamesOf(GCharCode(std::uint16_t(0x0020)), names);
        QCOMPARE(names.count(), 2);
        // The first entry is the name that glyphNameOf gives for the same value; the tests rely on
        // that order.
        QCOMPARE(textOf(names[0]), QByteArray("space"));
        QCOMPARE(textOf(names[1]), QByteArray("spacehackarabic"));
        GUnicodeEncoding::instance()->glyphNamesOf(GCharCode(std::uint16_t(0x2126)), names);
        QCOMPARE(names.count(), 2);
        QCOMPARE(textOf(names[1]), QByteArray("Omega"));
        GUnicodeEncoding::instance()->glyphNamesOf(GCharCode(std::uint16_t(0x27B9)), names);
        QCOMPARE(textOf(names[1]), QByteArray("a195"));
        GUnicodeEncoding::instance()->glyphNamesOf(GCharCode(std::uint16_t(0x05B8)), names);
        QCOMPARE(names.count(), 17);
    }

    void charOfGlyphName_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<GBuffer>("code");
        // The bytes of the code come with the high byte first, whatever order the machine uses for
        // its 16-bit units.
        QTest::newRow("Unicode a195") << QByteArray("Unicode") << QByteArray("a195") << bytesOf({0x27, 0xB9});
        QTest::newRow("Unicode unknown") << QByteArray("Unicode") << QByteArray("nosuchglyph") << GBuffer();
        QTest::newRow("ASCII A") << QByteArray("ASCII") << QByteArray("A") << bytesOf({0x41});
        // The name is a known one, but ASCII has no such character, so the code is empty. UTF-8
        // gives its three bytes for the same name.
        QTest::newRow("ASCII Euro") << QByteArray("ASCII") << QByteArray("Euro") << GBuffer();
        QTest::newRow("UTF-8 Euro") << QByteArray("UTF-8") << QByteArray("Euro") << bytesOf({0xE2, 0x82, 0xAC});
    }
    void charOfGlyphName()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, name);
        QFETCH(GBuffer, code);
        // A code is already set, so the rows for unknown names show that a failed lookup clears
        // it.
        GCharCode found(std::uint8_t(0x99));
        encodingNamed(encoding)->charOfGlyphName(GBuffer(name.constData(), name.size()), found);
        QCOMPARE(hex(found.toBuffer()), hex(code));
    }

    void asciiAndUtf8GlyphNameOf()
    {
        GBuffer name;
        QVERIFY(GASCIIEncoding::instance()->glyphNameOf(GCharCode(std::uint8_t(0x41)), name));
        QCOMPARE(textOf(name), QByteArray("A"));
        // A two-byte code must not be cut down to its low byte, which would be a valid "A".
        QVERIFY(!GASCIIEncoding::instance()->glyphNameOf(GCharCode(std::uint16_t(0x4141)), name));
        // The euro sign takes three bytes in UTF-8, so the code is filled from a buffer and not
        // from a one- or two-byte integer.
        GCharCode euro;
        euro.fromBuffer(bytesOf({0xE2, 0x82, 0xAC}));
        QVERIFY(GUTF8Encoding::instance()->glyphNameOf(euro, name));
        QCOMPARE(textOf(name), QByteArray("Euro"));
    }

    void compatibilityChar()
    {
        GCharCode equivalent(std::uint16_t(0x1234));
        // The fi ligature stands for two letters, which do not fit in one code. The answer is
        // false, and the output keeps its earlier value.
        QVERIFY(!GUnicodeEncoding::instance()->compatibilityChar(GCharCode(std::uint16_t(0xFB01)), equivalent));
        QCOMPARE(equivalent.value(), 0x1234u);
        // The remaining cases each have a single counterpart: the micro sign gives Greek mu, the
        // radical U+2F00 the ideograph U+4E00, and the no-break space the plain space.
        QVERIFY(GUnicodeEncoding::instance()->compatibilityChar(GCharCode(std::uint16_t(0x00B5)), equivalent));
        QCOMPARE(equivalent.value(), 0x03BCu);
        QVERIFY(GUnicodeEncoding::instance()->compatibilityChar(GCharCode(std::uint16_t(0x2F00)), equivalent));
        QCOMPARE(equivalent.value(), 0x4E00u);
        QVERIFY(GUnicodeEncoding::instance()->compatibilityChar(GCharCode(std::uint16_t(0x00A0)), equivalent));
        QCOMPARE(equivalent.value(), 0x0020u);
    }

    void unicodeNormalizePrecomposes()
    {
        // The e and the combining acute merge into U+00E9 in place, so three units become two and
        // the A moves up.
        GBuffer text = unitsOf({0x65, 0x301, 0x41});
        GUnicodeEncoding::instance()->normalize(text);
        QCOMPARE(hexUnits(text), hexUnits(unitsOf({0xE9, 0x41})));
    }

    void sharedInstanceSurvivesWhileReferenced()
    {
        auto* encoding = new GASCIIEncoding;
        encoding->addRef(); // a string's reference
        GASCIIEncoding* previous = GASCIIEncoding::instance();
        // Replacing the shared instance gives up the reference held for it, so an extra one keeps
        // the previous encoding alive until it is put back.
        previous->addRef();
        GASCIIEncoding::setInstance(encoding);
        GASCIIEncoding::setInstance(encoding); // handing it to its own holder keeps it alive
        QCOMPARE(GASCIIEncoding::instance(), encoding);
        GASCIIEncoding::setInstance(previous);
        previous->release();
        // The encoding is no longer the shared instance, but the reference taken at the start
        // still holds it, so its name can be read.
        QCOMPARE(encoding->name(), GBuffer("ASCIIEncoding"));
        // Zero means that this was the last reference: setInstance has given back what it took,
        // even after being handed the same object twice. The pointer must not be used after this.
        QCOMPARE(encoding->release(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_GEncodings)
#include "tst_GEncodings.moc"
