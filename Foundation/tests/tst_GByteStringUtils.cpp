// Byte-string and line-end utilities, dictionaries and the GString conversions to Qt.
#include "LocalizationTestSupport.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Core/GDict.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"

#include <QTest>

namespace {

// Gives results as QByteArray, the type that the data columns hold, so a converted buffer can be
// compared directly with a fetched value.
QByteArray bytes(const GBuffer& buffer)
{
    return textOf(buffer);
}

GBuffer buffer(const QByteArray& bytes)
{
    // The length goes along explicitly, so the copy does not depend on a terminating zero. The
    // cast to int is harmless for the short literals used in this file.
    return GBuffer(bytes.constData(), static_cast<int>(bytes.size()));
}

// Copies the pieces in order and keeps empty ones, so a comparison with the expected list checks
// number, order and content at once.
QList<QByteArray> list(const GTable<GBuffer>& pieces)
{
    QList<QByteArray> result;
    for (int i = 0; i < pieces.count(); ++i)
        result.append(bytes(pieces[i]));
    return result;
}

} // namespace

// Qt Test calls the private slots by name: a slot with a "_data" partner runs once for each row of
// that table, the others run once. The encodings object is created before the first test and
// dropped after the last, so tests may use encoding instances without any setup of their own.
class tst_GByteStringUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_encodings = std::make_unique<EncodingsStarted>(); }
    void cleanupTestCase() { m_encodings.reset(); }

    void trimming_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::newRow("tab blank") << QByteArray("\t ab \r\n") << QByteArray("ab \r\n") << QByteArray("\t ab");
        // Form feed is outside the trimmed set, although C's isspace would count it. The row below
        // shows that backspace and vertical tab are inside it.
        QTest::newRow("form feed stays") << QByteArray("\fab\f") << QByteArray("\fab\f") << QByteArray("\fab\f");
        QTest::newRow("only spaces") << QByteArray(" \t\v\b") << QByteArray() << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    }
    void trimming()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        GBuffer trimmed = buffer(input);
        GStringUtils::trimLeft(trimmed);
        QCOMPARE(bytes(trimmed), left);
        // Trimming works in place, so the buffer must be built again. Otherwise the right-hand
        // check would start from text that has already lost its left side.
        trimmed = buffer(input);
        GStringUtils::trimRight(trimmed);
        QCOMPARE(bytes(trimmed), right);
    }

    void trailingZeros()
    {
        // With true, zeros are removed as whole 16-bit units: two zero units go and 'A' stays,
        // although one of the two bytes of 'A' is zero too.
        GBuffer units = unitsOf({'A', 0, 0});
        GStringUtils::trimTrailingZeros(units, true);
        QCOMPARE(units, unitsOf({'A'}));
        // The unit 0x100 consists of one zero byte and one non-zero byte. As a unit it is not
        // zero, so both bytes must stay whatever the byte order.
        GBuffer wide = unitsOf({0x100});
        GStringUtils::trimTrailingZeros(wide, true);
        QCOMPARE(wide.length(), 2);
        GBuffer plain = bytesOf({'a', 0, 0});
        GStringUtils::trimTrailingZeros(plain, false);
        QCOMPARE(bytes(plain), QByteArray("a"));
    }

    // Each character of "separators" separates on its own, so ",;" is two separators and not one
    // two-character mark. With keepEmpty, n separators give n + 1 pieces: "a,,b" has two commas
    // and gives "a", "" and "b".
    void splitting_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("separators");
        QTest::addColumn<bool>("keepEmpty");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::newRow("keep") << QByteArray("a,,b") << QByteArray(",") << true << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("drop") << QByteArray("a,,b") << QByteArray(",") << false << QList<QByteArray>{"a", "b"};
        QTest::newRow("two separators") << QByteArray("a;b,c") << QByteArray(",;") << false
                                        << QList<QByteArray>{"a", "b", "c"};
        // Zero separators still give one piece, the empty one. When empty pieces are dropped, the
        // same input gives an empty list.
        QTest::newRow("empty keep") << QByteArray() << QByteArray(",") << true << QList<QByteArray>{""};
        QTest::newRow("empty drop") << QByteArray() << QByteArray(",") << false << QList<QByteArray>{};
        QTest::newRow("trailing keep") << QByteArray("a,") << QByteArray(",") << true << QList<QByteArray>{"a", ""};
        QTest::newRow("trailing drop") << QByteArray("a,") << QByteArray(",") << false << QList<QByteArray>{"a"};
    }
    void splitting()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, separators);
        QFETCH(bool, keepEmpty);
        QFETCH(QList<QByteArray>, pieces);
        GTable<char> set;
        for (char c : separators)
            set.Append(c);
        GTable<GBuffer> out;
        GStringUtils::splitBytes(buffer(input), set, out, keepEmpty);
        QCOMPARE(list(out), pieces);
        // Joining undoes splitting only if no piece was dropped and there was a single separator.
        // "a,,b" split without empty pieces would join to "a,b", and with ",;" the pieces no
        // longer tell which of the two characters stood between them.
        if (keepEmpty && separators.size() == 1) {
            GBuffer joined;
            GStringUtils::joinBytes(out, buffer(separators), joined);
            QCOMPARE(bytes(joined), input);
        }
    }

    void byteSwaps()
    {
        GBuffer even = bytesOf({1, 2, 3, 4});
        GStringUtils::swapBytePairs(even);
        QCOMPARE(even, bytesOf({2, 1, 4, 3}));
        // The odd last byte has no partner: 1 and 2 change places, while 3 gives way to a zero and
        // the length stays 3.
        GBuffer odd = bytesOf({1, 2, 3});
        const char* data = GStringUtils::swapBytePairs(odd);
        QCOMPARE(odd, bytesOf({2, 1, 0}));
        // Index 3 lies one past the length, where comparing the buffers does not look. It must
        // still hold the terminating zero and not the 3 that was swapped out.
        QCOMPARE(data[3], '\0');
        GBuffer units = unitsOf({0x1234});
        GStringUtils::swapUnicodeUnits(units);
        QCOMPARE(units, unitsOf({0x3412}));
    }

    // A pair of 0x1B characters is removed together with the text between them, at the start or in
    // the middle. A single 0x1B opens nothing that is closed, so it stays in the text.
    void languageEscape_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The literals are split because a hex escape takes in all hex digits that follow:
        // "\x1ben" would read the "e" as part of the number.
        QTest::newRow("escape") << QString("\x1b" "en\x1bText") << "Text";
        QTest::newRow("inside") << QString("ab\x1bx\x1b" "cd") << "abcd";
        QTest::newRow("single") << QString("a\x1b" "b") << QString("a\x1b" "b");
        QTest::newRow("none") << "plain" << "plain";
    }
    void languageEscape()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        GBuffer units = unitsOf(input);
        GStringUtils::removeLanguageEscape(units);
        QCOMPARE(units, unitsOf(output));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("mixed") << QByteArray("a\nb\r\nc\r") << QByteArray("a\r\nb\r\nc\r\n");
        // Only CR followed by LF counts as one line end. In "\n\r" the LF and the CR are two
        // separate ones, so two CR LF pairs come out.
        QTest::newRow("lf cr") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("none") << QByteArray("abc") << QByteArray("abc");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        GBuffer text = buffer(input);
        GStringUtils::normalizeLineEnds(text);
        QCOMPARE(bytes(text), output);
        // Latin-1 maps each byte to one unit, so the 16-bit variant is held to the same table as
        // the byte variant.
        GBuffer units = unitsOf(QString::fromLatin1(input));
        GStringUtils::normalizeLineEndsUnicode(units);
        QCOMPARE(units, unitsOf(QString::fromLatin1(output)));
    }

    void lineEndStyle()
    {
        // The style is static state shared by all callers. With these flags CR LF and a lone CR
        // both become a single LF.
        GStringUtils::setLineEndStyle(false, true);
        GBuffer text = buffer("a\r\nb\rc");
        GStringUtils::normalizeLineEnds(text);
        // The style is put back before the check, because a failing QCOMPARE returns at once and
        // would leave the changed style to the tests that follow.
        GStringUtils::setLineEndStyle(true, true);
        QCOMPARE(bytes(text), QByteArray("a\nb\nc"));
    }

    // Hex digits are first paired into bytes, then escapes among those bytes are replaced. 61 5C
    // 6E 62 is a, backslash, n, b, and the middle two become CR LF.
    void hexText_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("plain") << QByteArray("41626F") << QByteArray("Abo");
        QTest::newRow("line end") << QByteArray("615C6E62") << QByteArray("a\r\nb");
        // The byte A5 introduces an escape just as the backslash 5C does, so A5 followed by 74,
        // the letter t, gives a tab.
        QTest::newRow("tab after A5") << QByteArray("A574") << QByteArray("\t");
        // Two backslashes do not form an escape of their own: the first is copied, the second
        // joins the n to form a line end.
        QTest::newRow("escaped escape") << QByteArray("5C5C6E") << QByteArray("\\\r\n");
        // A character that is no hex digit counts as F, so "4G" gives 4F. In the next row the
        // unpaired last digit of "414" is dropped.
        QTest::newRow("bad digit") << QByteArray("4G") << QByteArray("\x4f");
        QTest::newRow("odd") << QByteArray("414") << QByteArray("A");
    }
    void hexText()
    {
        QFETCH(QByteArray, hex);
        QFETCH(QByteArray, decoded);
        // Starting with other content shows that decoding replaces what the buffer held and does
        // not append to it.
        GBuffer out = buffer("left over");
        GStringUtils::decodeHexText(hex.constData(), static_cast<int>(hex.size()), out);
        QCOMPARE(bytes(out), decoded);
    }

    void cStringsAndFormats()
    {
        GBuffer units;
        GStringUtils::unicodeFromCString(units, "caf\xe9", GWinAnsiEncoding::instance());
        QCOMPARE(units, unitsOf(QString::fromUtf8("caf\u00e9")));
        GBuffer format;
        GStringUtils::makeFixedFormat(12, format);
        QCOMPARE(bytes(format), QByteArray("%1.12f"));
        // The buffer still holds the first format here, so this also checks that the new one
        // replaces it.
        GStringUtils::makeFixedFormat(0, format);
        QCOMPARE(bytes(format), QByteArray("%1.0f"));
    }

    void dictionaries()
    {
        GDict dict;
        QVERIFY(!dict.contains(GString("size")));
        QVERIFY(dict.value(GString("size")).isEmpty());
        dict.set(GString("size"), GString("10"));
        // An equal key replaces the stored value, so the count stays 1 and the later lookup gives
        // "12".
        dict.set(gs("size"), GString("12"));
        QCOMPARE(dict.count(), 1);
        QCOMPARE(qt(dict.value(GString("size"))), QString("12"));
        // Forty further distinct keys force the table to hold far more than one entry; with "size"
        // that makes 41.
        for (int i = 0; i < 40; ++i)
            dict.set(GString(static_cast<std::int32_t>(i)), GString("v"));
        // The copy is made before the original is cleared. If the two shared their entries, the
        // count of 41 and the value "12" would be gone.
        const GDict copy(dict);
        dict.clear();
        QCOMPARE(copy.count(), 41);
        QCOMPARE(qt(copy.value(GString("size"))), QString("12"));
        // From here on this local name hides the helper function bytes() until the end of the
        // method.
        GByteDict bytes;
        bytes.set(GBuffer("key"), GString("value"));
        QCOMPARE(qt(bytes.value(GBuffer("key"))), QString("value"));
    }

    void qtRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "plain text";
        QTest::newRow("latin") << QString::fromUtf8("Gr\u00fc\u00dfe \u00e9t\u00e9");
        QTest::newRow("cjk") << QString::fromUtf8("\u4e2d\u6587\u65e5\u672c\u8a9e");
        QTest::newRow("emoji") << QString::fromUtf8("smile \U0001F600");
        // This is a null QString. Qt compares null and empty strings as equal, so the row does not
        // depend on which of the two comes back.
        QTest::newRow("empty") << QString();
    }
    void qtRoundTrip()
    {
        QFETCH(QString, text);
        const GString string = gflToGString(text);
        // The cast gives both sides the same pointer type for QCOMPARE.
        QCOMPARE(string.encoding(), static_cast<GEncoding*>(GUTF8Encoding::instance()));
        QCOMPARE(gflToQString(string), text);
        QCOMPARE(gflToQString(GString(unitsOf(text), GUnicodeEncoding::instance())), text);
        QCOMPARE(bytes(gflToGBuffer(text)), text.toUtf8());
    }

    // Conversions that start from a QString end at the first zero character, so "cd" is lost. The
    // conversions between QByteArray and GBuffer go by length and keep the zero.
    void embeddedNul()
    {
        const QString text = QString("ab") + QChar(0) + "cd";
        QCOMPARE(gflToQString(gflToGString(text)), QString("ab"));
        QCOMPARE(bytes(gflToGBuffer(text)), QByteArray("ab"));
        // The explicit 3 is needed, since without a length the constructor would stop at the zero
        // and store "x" alone.
        const QByteArray raw("x\0y", 3);
        QCOMPARE(gflToQByteArray(gflQByteArrayToGBuffer(raw)), raw);
    }

private:
    std::unique_ptr<EncodingsStarted> m_encodings;
};

QTEST_GUILESS_MAIN(tst_GByteStringUtils)
#include "tst_GByteStringUtils.moc"
