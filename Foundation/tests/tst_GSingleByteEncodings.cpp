// The single-byte glyph encodings: WinAnsi, MacRoman, PDFDoc, Standard and MacExpert.
#include "EncodingTestSupport.h"
#include "IconvReference.h"

#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"

#include <QTest>

#include <memory>
#include <set>

namespace {

// Knows only the encodings with shared instances and gives null for other names. encodingNamed()
// adds the two that the test object owns.
GSimpleEncoding* singleByte(const QByteArray& name)
{
    if (name == "WinAnsi") return GWinAnsiEncoding::instance();
    if (name == "MacRoman") return GMacRomanEncoding::instance();
    if (name == "PDFDoc") return GPDFDocEncoding::instance();
    return nullptr;
}

// Decodes one byte: the unit, or -1 when the code is undefined (result 2, '@').
int decodeByte(const GEncoding* encoding, int code)
{
    GBuffer units;
    const int result = encoding->toUnicode(bytesOf({code}), GUnicodeEncoding::instance(), units);
    if (result == GEncoding::Replaced) {
        // Lengths are in bytes, so one UTF-16 unit counts as 2. A replacement that is not a single
        // '@' gives -2.
        if (units.length() != 2 || reinterpret_cast<const char16_t*>(units.constData())[0] != u'@')
            return -2;
        return -1;
    }
    // -2 marks an outcome that is neither an exact single unit nor a proper replacement. It keeps
    // a wrong conversion apart from an undefined code, which gives -1.
    return result == GEncoding::Exact && units.length() == 2 ? reinterpret_cast<const char16_t*>(units.constData())[0]
                                                              : -2;
}

// Returns the single byte written, or -1 if the output is not exactly one byte. A replaced
// character also comes back as a byte, 0x40 for '@', so callers who care must look at result as
// well.
int encodeUnit(const GCustomEncoding* encoding, int unit, int* result = nullptr)
{
    GBuffer bytes;
    const int r = encoding->fromUnicode(unitsOf({unit}), bytes);
    if (result)
        *result = r;
    return bytes.length() == 1 ? static_cast<unsigned char>(bytes.constData()[0]) : -1;
}

} // namespace

class tst_GSingleByteEncodings : public QObject
{
    Q_OBJECT
private:
    // Declared before the two encodings and reset after them in cleanupTestCase(), so it is in
    // place for as long as they exist.
    std::unique_ptr<EncodingsStarted> m_started;
    std::unique_ptr<GStandardEncoding> m_standard;
    std::unique_ptr<GMacExpertEncoding> m_macExpert;

    // The returned object is either shared or owned by this test object; callers must not delete
    // it.
    GSimpleEncoding* encodingNamed(const QByteArray& name)
    {
        if (name == "Standard") return m_standard.get();
        if (name == "MacExpert") return m_macExpert.get();
        return singleByte(name);
    }

private slots:
    void initTestCase()
    {
        // Has to come before the two encodings are constructed.
        m_started.reset(new EncodingsStarted);
        // Nothing reads the shared Standard and MacExpert instances, so the tests make their own.
        m_standard.reset(new GStandardEncoding);
        m_macExpert.reset(new GMacExpertEncoding);
    }
    void cleanupTestCase()
    {
        m_standard.reset();
        m_macExpert.reset();
        m_started.reset();
    }

    void names()
    {
        QCOMPARE(textOf(GWinAnsiEncoding::instance()->name()), QByteArray("WinAnsiEncoding"));
        QCOMPARE(textOf(GMacRomanEncoding::instance()->name()), QByteArray("MacRomanEncoding"));
        QCOMPARE(textOf(GPDFDocEncoding::instance()->name()), QByteArray("PDFDocEncoding"));
        QCOMPARE(textOf(m_standard->name()), QByteArray("StandardEncoding"));
        QCOMPARE(textOf(m_macExpert->name()), QByteArray("MacExpertEncoding"));
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unit"); // -1: undefined
        QTest::newRow("WinAnsi 0x80 euro") << QByteArray("WinAnsi") << 0x80 << 0x20AC;
        QTest::newRow("WinAnsi 0x95 bullet") << QByteArray("WinAnsi") << 0x95 << 0x2022;
        // Codes without a character of their own decode to the bullet as well, so three of these
        // rows give U+2022. Encoding it must settle on one of them, 0x95.
        QTest::newRow("WinAnsi 0x7F bullet") << QByteArray("WinAnsi") << 0x7F << 0x2022;
        QTest::newRow("WinAnsi 0x81 bullet") << QByteArray("WinAnsi") << 0x81 << 0x2022;
        // Gives the plain space, not U+00A0; in the same way 0xAD gives the plain hyphen and not
        // U+00AD.
        QTest::newRow("WinAnsi 0xA0 space") << QByteArray("WinAnsi") << 0xA0 << 0x0020;
        QTest::newRow("WinAnsi 0xAD hyphen") << QByteArray("WinAnsi") << 0xAD << 0x002D;
        // Control codes are not treated alike: 0x00 is undefined here, while the tab passes
        // through as itself.
        QTest::newRow("WinAnsi 0x00") << QByteArray("WinAnsi") << 0x00 << -1;
        QTest::newRow("WinAnsi 0x09 tab") << QByteArray("WinAnsi") << 0x09 << 0x0009;
        QTest::newRow("MacRoman 0xCA space") << QByteArray("MacRoman") << 0xCA << 0x0020;
        QTest::newRow("MacRoman 0xDB currency") << QByteArray("MacRoman") << 0xDB << 0x00A4;
        QTest::newRow("MacRoman 0xBD") << QByteArray("MacRoman") << 0xBD << -1;
        QTest::newRow("MacRoman 0x01") << QByteArray("MacRoman") << 0x01 << 0x0001;
        QTest::newRow("PDFDoc 0xA0 euro") << QByteArray("PDFDoc") << 0xA0 << 0x20AC;
        QTest::newRow("PDFDoc 0x18 breve") << QByteArray("PDFDoc") << 0x18 << 0x02D8;
        QTest::newRow("PDFDoc 0x87 fraction") << QByteArray("PDFDoc") << 0x87 << 0x00F7;
        QTest::newRow("PDFDoc 0x8A minus") << QByteArray("PDFDoc") << 0x8A << 0x002D;
        QTest::newRow("PDFDoc 0xAD") << QByteArray("PDFDoc") << 0xAD << -1;
        // At the places where ASCII has its straight quote and grave accent, Standard has the
        // curly quotes.
        QTest::newRow("Standard 0x27 quoteright") << QByteArray("Standard") << 0x27 << 0x2019;
        QTest::newRow("Standard 0x60 quoteleft") << QByteArray("Standard") << 0x60 << 0x2018;
        // The expected unit lies in Unicode's private use area, as there is no ordinary character
        // for this glyph.
        QTest::newRow("MacExpert 0x81 asuperior") << QByteArray("MacExpert") << 0x81 << 0xF6E9;
    }
    void decoding()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(int, code);
        QFETCH(int, unit);
        QCOMPARE(decodeByte(encodingNamed(encoding), code), unit);
    }

    void encoding_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<int>("unit");
        // 1 goes with a true match and 2 with a replacement, in which case the code is that of
        // '@', 0x40.
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("code");
        QTest::newRow("WinAnsi space") << QByteArray("WinAnsi") << 0x20 << 1 << 0x20;
        QTest::newRow("WinAnsi hyphen") << QByteArray("WinAnsi") << 0x2D << 1 << 0x2D;
        // WinAnsi 0xA0 decodes to the plain space, so no code stands for U+00A0 and it is
        // replaced.
        QTest::newRow("WinAnsi nbsp") << QByteArray("WinAnsi") << 0xA0 << 2 << 0x40;
        QTest::newRow("WinAnsi bullet") << QByteArray("WinAnsi") << 0x2022 << 1 << 0x95;
        QTest::newRow("MacRoman space") << QByteArray("MacRoman") << 0x20 << 1 << 0x20;
        // Two PDFDoc codes decode to U+00F7, 0x87 and 0xF7. Encoding picks 0x87, which is why 0xF7
        // is listed as a shared code in the round trip test.
        QTest::newRow("PDFDoc divide") << QByteArray("PDFDoc") << 0xF7 << 1 << 0x87;
    }
    void encoding()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(int, unit);
        QFETCH(int, result);
        QFETCH(int, code);
        int got = 0;
        // This call also fills got, so it has to stand before the check of the result.
        QCOMPARE(encodeUnit(encodingNamed(encoding), unit, &got), code);
        QCOMPARE(got, result);
    }

    void glyphNames()
    {
        GBuffer name;
        // Code 0x81 carries the bullet's glyph name just as it decodes to the bullet's character.
        QVERIFY(GWinAnsiEncoding::instance()->glyphNameOf(GCharCode(std::uint8_t(0x81)), name));
        QCOMPARE(textOf(name), QByteArray("bullet"));
        QVERIFY(GWinAnsiEncoding::instance()->glyphNameOf(GCharCode(std::uint8_t(0x41)), name));
        QCOMPARE(textOf(name), QByteArray("A"));
        QVERIFY(!GWinAnsiEncoding::instance()->glyphNameOf(GCharCode(std::uint8_t(0x00)), name));
        // A failed lookup empties the name; it still held "A" from the call before.
        QVERIFY(name.isEmpty());
        // Decoding and naming are separate: this code decodes to U+0001 but has no glyph.
        QVERIFY(!GMacRomanEncoding::instance()->glyphNameOf(GCharCode(std::uint8_t(0x01)), name));
        QVERIFY(m_standard->glyphNameOf(GCharCode(std::uint8_t(0x27)), name));
        QCOMPARE(textOf(name), QByteArray("quoteright"));
        GCharCode code;
        // Several codes carry the name "bullet", and the reverse lookup must give the same one as
        // encoding does. The same goes for "space", which must give 0x20 and not 0xA0.
        GWinAnsiEncoding::instance()->charOfGlyphName(nameOf("bullet"), code);
        QCOMPARE(code.value(), 0x95u);
        GWinAnsiEncoding::instance()->charOfGlyphName(nameOf("space"), code);
        QCOMPARE(code.value(), 0x20u);
        GWinAnsiEncoding::instance()->charOfGlyphName(nameOf("Ohm"), code);
        // An unknown name is reported by a code of length 0, which replaces the 0x20 found just
        // before.
        QCOMPARE(code.length(), 0);
    }

    void glyphFallbackKeepsTheDirectAttempt()
    {
        GBuffer output;
        // U+2126 has no WinAnsi code. The fallback by glyph name finds nothing either, so the '@'
        // of the direct attempt stays in the output.
        QCOMPARE(GWinAnsiEncoding::instance()->convertFrom(unitsOf({0x2126}), GUnicodeEncoding::instance(), output), 2);
        QCOMPARE(textOf(output), QByteArray("@"));
        // Here the source byte itself is undefined in MacRoman. The result is again 2, but the
        // output ends up empty, without the '@' left by the previous call.
        QCOMPARE(GWinAnsiEncoding::instance()->convertFrom(bytesOf({0xBD}), GMacRomanEncoding::instance(), output), 2);
        QVERIFY(output.isEmpty());
    }

    void glyphFallbackMapsByName()
    {
        // PDFDoc 0x87 is the glyph "fraction" but decodes to U+00F7, which Standard lacks; the glyph
        // name leads to Standard's "fraction" at 0xA4.
        GBuffer output;
        // 0x41 converts directly, so one input mixes a direct match with one that needs the glyph
        // name, and the whole still counts as converted.
        QCOMPARE(m_standard->convertFrom(bytesOf({0x41, 0x87}), GPDFDocEncoding::instance(), output), 1);
        QCOMPARE(hex(output), hex(bytesOf({0x41, 0xA4})));
        // Without the fallback, Standard's quoteright still maps through Unicode.
        QCOMPARE(GWinAnsiEncoding::instance()->convertFrom(bytesOf({0x27}), m_standard.get(), output), 1);
        // 0x27 decodes to U+2019 in Standard, and WinAnsi has that character at 0x92.
        QCOMPARE(hex(output), hex(bytesOf({0x92})));
    }

    void everyCodeRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QList<int>>("sharedCodes"); // codes whose character another code claims first
        // The first six decode to the bullet, which encodes to 0x95; 0xA0 and 0xAD decode to the
        // space and hyphen, which encode to 0x20 and 0x2D.
        QTest::newRow("WinAnsi") << QByteArray("WinAnsi") << QList<int>{0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0, 0xAD};
        QTest::newRow("MacRoman") << QByteArray("MacRoman") << QList<int>{0xCA};
        // 0x8A shares U+002D with the hyphen at 0x2D, and 0xF7 shares U+00F7 with 0x87.
        QTest::newRow("PDFDoc") << QByteArray("PDFDoc") << QList<int>{0x8A, 0xF7};
        QTest::newRow("Standard") << QByteArray("Standard") << QList<int>{};
        QTest::newRow("MacExpert") << QByteArray("MacExpert") << QList<int>{};
    }
    void everyCodeRoundTrips()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QList<int>, sharedCodes);
        GSimpleEncoding* e = encodingNamed(encoding);
        for (int code = 0; code < 256; ++code) {
            const int unit = decodeByte(e, code);
            QVERIFY2(unit != -2, QByteArray::number(code, 16));
            // An undefined code has no character to send back.
            if (unit == -1)
                continue;
            const int back = encodeUnit(e, unit);
            if (sharedCodes.contains(code)) {
                // A shared code must return as a different byte with the same character: WinAnsi
                // 0xA0 gives U+0020, which encodes to 0x20, which again gives U+0020. A listed
                // code that no longer shares its character fails here too, so the lists stay
                // exact.
                QVERIFY2(back != code && decodeByte(e, back) == unit, QByteArray::number(code, 16));
            } else {
                QVERIFY2(back == code, QByteArray::number(code, 16) + " -> " + QByteArray::number(back, 16));
            }
        }
    }

    void definedCodeCounts_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        // Counts the codes that have a glyph name, not those that decode. MacRoman 0x01, for
        // example, decodes but is not counted.
        QTest::addColumn<int>("named");
        QTest::newRow("Standard") << QByteArray("Standard") << 149;
        QTest::newRow("MacRoman") << QByteArray("MacRoman") << 208;
        QTest::newRow("PDFDoc") << QByteArray("PDFDoc") << 229;
        QTest::newRow("MacExpert") << QByteArray("MacExpert") << 165;
        // 218 from the Latin table plus the six unused codes named "bullet".
        QTest::newRow("WinAnsi") << QByteArray("WinAnsi") << 224;
    }
    void definedCodeCounts()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(int, named);
        int count = 0;
        GBuffer name;
        for (int code = 0; code < 256; ++code)
            count += encodingNamed(encoding)->glyphNameOf(GCharCode(std::uint8_t(code)), name) ? 1 : 0;
        QCOMPARE(count, named);
    }

    // WinAnsi and MacRoman are fixed tables of their own; they differ from the system's code pages
    // only where stated.
    void differentialAgainstIconv_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("charset");
        // Codes on which the two tables must differ, not merely may.
        QTest::addColumn<QList<int>>("stated");
        // Together with the two loops this covers the control codes below 0x20 except tab, line
        // feed and carriage return, which must agree with CP1252.
        QList<int> winAnsi{0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0, 0xAD, 0x0B, 0x0C};
        for (int c = 0x00; c <= 0x08; ++c) winAnsi << c;
        for (int c = 0x0E; c <= 0x1F; ++c) winAnsi << c;
        QTest::newRow("WinAnsi/CP1252") << QByteArray("WinAnsi") << QByteArray("CP1252") << winAnsi;
        QTest::newRow("MacRoman/MACINTOSH") << QByteArray("MacRoman") << QByteArray("MACINTOSH")
            << QList<int>{0x00, 0xCA, 0xDB, 0xAD, 0xB0, 0xB2, 0xB3, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBD, 0xC3, 0xC5, 0xC6, 0xD7, 0xF0};
    }
    void differentialAgainstIconv()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, charset);
        QFETCH(QList<int>, stated);
        // A set, since each of the 256 codes is looked up in it.
        const std::set<int> allowed(stated.begin(), stated.end());
        for (int code = 0; code < 256; ++code) {
            const int ours = decodeByte(encodingNamed(encoding), code);
            // The string is built with an explicit length of 1, so that code 0x00 is passed as a
            // real byte and not taken for the end of the text.
            const std::optional<QString> reference = iconvDecode(charset.constData(), std::string(1, char(code)));
            // A failed conversion or one that yields more than a single unit becomes -1, the value
            // decodeByte() uses for undefined codes. A code that is undefined on both sides
            // therefore counts as agreement.
            const int theirs = reference && reference->size() == 1 ? reference->at(0).unicode() : -1;
            // Checked in both directions: an unlisted difference fails, and so does a listed code
            // on which the two have come to agree.
            if (allowed.count(code))
                QVERIFY2(ours != theirs, QByteArray::number(code, 16) + " no longer differs");
            else
                QVERIFY2(ours == theirs, QByteArray::number(code, 16) + ": " + QByteArray::number(ours, 16)
                                             + " vs " + QByteArray::number(theirs, 16));
        }
    }
};

QTEST_GUILESS_MAIN(tst_GSingleByteEncodings)
#include "tst_GSingleByteEncodings.moc"
