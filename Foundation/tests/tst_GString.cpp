// Text strings and the string utilities.
#include "EncodingTestSupport.h"

#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Core/GStringUtils.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"

#include <QTest>

#include <clocale>
#include <memory>

namespace {

// Builds a string from the UTF-16 units of a Qt text, for tests that need characters outside ASCII
// or a string already in Unicode.
GString unicode(const QString& text)
{
    return GString(unitsOf(text), GUnicodeEncoding::instance());
}

// Brings a string of any encoding used here into Qt's form for comparing. The conversion works on
// a copy because makeUnicode changes its object, and tests still check the encoding of the
// original afterwards. The length is in bytes, so "hi" has 4 bytes and 2 units.
QString qtOf(const GString& text)
{
    GString copy(text);
    copy.makeUnicode();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(copy.bytes().constData()), copy.bytes().length() / 2);
}

// Clears the table first, so it holds exactly the given items in their order.
void fill(GTable<GString>& table, std::initializer_list<GString> items)
{
    table.RemoveAll();
    for (const GString& item : items)
        table.Append(item);
}

QStringList qtList(const GTable<GString>& table)
{
    QStringList list;
    for (int i = 0; i < table.count(); ++i)
        list << qtOf(table[i]);
    return list;
}

} // namespace

// Text and encoding are checked separately: qtOf compares the characters, while encoding() and
// isUnicode() tell how they are stored. The same text can be held in several encodings, so one
// check does not cover the other.
class tst_GString : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EncodingsStarted> m_started;

private slots:
    // Qt Test calls this once before the first test and cleanupTestCase once after the last. The
    // encodings are therefore started before a test asks for an instance, and released before the
    // test object is destroyed.
    void initTestCase() { m_started.reset(new EncodingsStarted); }
    void cleanupTestCase() { m_started.reset(); }

    void equalityAndHashAcrossEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("WinAnsi") << QByteArray("caf\xE9 \x80") << QByteArray("WinAnsi") << QStringLiteral("café €");
        QTest::newRow("MacRoman") << QByteArray("caf\x8E") << QByteArray("MacRoman") << QStringLiteral("café");
        // The four-byte sequence for the emoji becomes two UTF-16 units, a surrogate pair, so this
        // row covers text outside the basic plane.
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xF0\x9F\x98\x80") << QByteArray("UTF-8") << QStringLiteral("café 😀");
        QTest::newRow("ASCII") << QByteArray("plain") << QByteArray("ASCII") << QStringLiteral("plain");
        // Holds where the default platform encoding maps 0x80 to the euro sign, as Windows code
        // page 1252 does.
        QTest::newRow("platform") << QByteArray("\x80") << QByteArray("Platform") << QStringLiteral("€");
        // The bytes stay empty because "Unicode" selects no encoding below; the string is built
        // from the text column, where e is followed by a combining accent.
        QTest::newRow("decomposed Unicode") << QByteArray() << QByteArray("Unicode") << QStringLiteral("cafe\u0301");
    }
    void equalityAndHashAcrossEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, encoding);
        QFETCH(QString, text);
        // The branches have different pointer types, so they are cast to the common base for the
        // conditional operator. Null stands for the Unicode row.
        GEncoding* e = encoding == "WinAnsi"    ? static_cast<GEncoding*>(GWinAnsiEncoding::instance())
                       : encoding == "MacRoman" ? static_cast<GEncoding*>(GMacRomanEncoding::instance())
                       : encoding == "UTF-8"    ? static_cast<GEncoding*>(GUTF8Encoding::instance())
                       : encoding == "ASCII"    ? static_cast<GEncoding*>(GASCIIEncoding::instance())
                       : encoding == "Platform" ? static_cast<GEncoding*>(GPlatformEncoding::defaultEncoding())
                                                : nullptr;
        // A decomposed Unicode text is precomposed when the string is built, so it equals the
        // precomposed text.
        const GString a = e ? GString(bytes.constData(), int(bytes.size()), e) : unicode(text);
        const GString b = unicode(text.normalized(QString::NormalizationForm_C));
        QVERIFY(a == b);
        QVERIFY(!(a != b));
        // Equal strings must hash alike whatever their encoding, or a hash table would look for a
        // key in the wrong place.
        QCOMPARE(a.hash(), b.hash());
        QVERIFY(a != unicode(QStringLiteral("other")));
    }

    void hashTableFindsKeysAcrossEncodings()
    {
        GHashTable<GString, GString> table;
        table.insert(GString("caf\xE9", GWinAnsiEncoding::instance()), GString("one"));
        table.insert(GString("plain"), GString("two"));
        int position = -1;
        // The key was inserted in WinAnsi and is looked up in Unicode. The find reports success
        // with a result of 0 or more and puts the place into position, which valueAt then uses.
        QVERIFY(table.find(unicode(QStringLiteral("café")), position) >= 0);
        QCOMPARE(qtOf(table.valueAt(position)), QStringLiteral("one"));
        QVERIFY(table.find(GString("plain", 5, GUTF8Encoding::instance()), position) >= 0);
        // Without the accent it is a different key, so equality across encodings does not mean
        // loose matching.
        QVERIFY(table.find(unicode(QStringLiteral("cafe")), position) < 0);
    }

    void sameEncodingComparesBytes()
    {
        // Invalid UTF-8 in both: equal bytes are equal without any conversion.
        const GString a("\xC0\xAF", 2, GUTF8Encoding::instance());
        const GString b("\xC0\xAF", 2, GUTF8Encoding::instance());
        QVERIFY(a == b);
    }

    void append_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("ascii + unicode") << "mixed";
        QTest::newRow("empty + ascii") << "empty";
        QTest::newRow("ascii + empty") << "appendEmpty";
    }
    void append()
    {
        QFETCH(QString, mode);
        if (mode == "mixed") {
            GString s("abc");
            // ASCII cannot hold the é, so the whole string changes to Unicode, including the part
            // that was there before.
            s.append(unicode(QStringLiteral("dé")));
            QVERIFY(s.isUnicode());
            QCOMPARE(qtOf(s), QStringLiteral("abcdé"));
        } else if (mode == "empty") {
            // A string without an encoding takes over that of the text appended to it.
            GString s;
            s.append(GString("abc"));
            QCOMPARE(s.encoding(), static_cast<GEncoding*>(GASCIIEncoding::instance()));
            QCOMPARE(qtOf(s), QStringLiteral("abc"));
        } else {
            GString s("abc");
            s.append(GString());
            // Appending nothing must not change the encoding, even when the empty text itself is
            // Unicode.
            s.append(unicode(QString()));
            QCOMPARE(s.encoding(), static_cast<GEncoding*>(GASCIIEncoding::instance()));
            QCOMPARE(qtOf(s), QStringLiteral("abc"));
        }
        // Does not depend on the mode, so it runs again for each row.
        QCOMPARE(qtOf(GString("ab") + GString("cd")), QStringLiteral("abcd"));
    }

    void mid_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("(0, 0)") << 0 << 0 << "";
        // A count of -1 takes everything up to the end, whereas the -2 further down gives an empty
        // string.
        QTest::newRow("(1, -1)") << 1 << -1 << "bc";
        QTest::newRow("(1, 100)") << 1 << 100 << "bc";
        // A position past the end gives an empty string instead of an error; the text has only 3
        // characters.
        QTest::newRow("(4, 1) beyond the end") << 4 << 1 << "";
        QTest::newRow("(0, -2)") << 0 << -2 << "";
        QTest::newRow("(1, 1)") << 1 << 1 << "b";
    }
    void mid()
    {
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(QString, expected);
        const GString part = GString("abc").mid(position, count);
        // The part is Unicode even though the source is ASCII, and also when it is empty.
        QVERIFY(part.isUnicode());
        QCOMPARE(qtOf(part), expected);
    }

    void searching()
    {
        const GString text("abcabc");
        QCOMPARE(text.indexOf(GString("ca"), 0), 2);
        // The search begins at 2 but the result counts from the start of the string, so the match
        // at 1 is passed over and 4 is returned.
        QCOMPARE(text.indexOf(GString("bc"), 2), 4);
        QCOMPARE(text.indexOf(GString("x"), 0), -1);
        // An empty pattern is found at 0, whatever the start position.
        QCOMPARE(text.indexOf(GString(""), 3), 0);
        QCOMPARE(text.indexOfChar(u'c', 3), 5);
        // Searches backwards from index 2, so the "a" at 3 is not considered.
        QCOMPARE(text.lastIndexOfChar(u'a', 2), 0);
    }

    void editing()
    {
        GString s("held");
        // Two characters stay in front: "he", then "llo wor", then "ld".
        s.insert(2, GString("llo wor"));
        QCOMPARE(qtOf(s), QStringLiteral("hello world"));
        // Index 11 is the length of the text, so the character is appended. Index 99 lies beyond
        // the end and leaves the string unchanged.
        s.insertChar(11, u'!');
        s.insertChar(99, u'?');
        QCOMPARE(qtOf(s), QStringLiteral("hello world!"));
        // Takes six characters from index 5, the blank and "world", and keeps the exclamation
        // mark.
        s.remove(5, 6);
        QCOMPARE(qtOf(s), QStringLiteral("hello!"));
        // Replaces both l characters and reports whether anything was replaced; a missing
        // character gives false.
        QVERIFY(s.replaceChar(0, u'l', u'L'));
        QVERIFY(!s.replaceChar(0, u'z', u'Z'));
        QCOMPARE(qtOf(s), QStringLiteral("heLLo!"));
    }

    void replaceAllNeverRescansInsertedText()
    {
        GString s("aaa");
        // Each of the three original letters is doubled once, giving six. Scanning the inserted
        // text again would keep finding new matches.
        QVERIFY(s.replaceAll(0, GString("a"), GString("aa")));
        QCOMPARE(qtOf(s), QStringLiteral("aaaaaa"));
        GString t("x-y-z");
        // The hyphen at 1 lies before the start position 2 and stays; only the one at 3 is
        // replaced. The dash is not ASCII, yet it can be inserted into an ASCII string.
        QVERIFY(t.replaceAll(2, GString("-"), unicode(QStringLiteral("—"))));
        QCOMPARE(qtOf(t), QStringLiteral("x-y—z"));
        // An empty pattern counts as not found instead of matching between the characters.
        QVERIFY(!t.replaceAll(0, GString(""), GString("q")));
        QVERIFY(!t.replaceAll(0, GString("#"), GString("q")));
    }

    void caseMappingIgnoresTheProcessLocale()
    {
        // A null argument only asks for the current locale. The answer is copied because a later
        // setlocale call may overwrite the memory it points to.
        const char* previous = std::setlocale(LC_ALL, nullptr);
        const std::string saved = previous ? previous : "C";
        std::setlocale(LC_ALL, "C");
        GString s = unicode(QStringLiteral("Äbc Éß ΣΑΣ"));
        s.toLower();
        // Letters are mapped one by one: the last sigma becomes σ, not the word-final form ς, and
        // ß has nothing to change.
        QCOMPARE(qtOf(s), QStringLiteral("äbc éß σασ"));
        GString u("abc");
        u.toUpper();
        // Mapping turns an ASCII string into Unicode, but the string below that has no encoding
        // stays without one.
        QVERIFY(u.isUnicode());
        QCOMPARE(qtOf(u), QStringLiteral("ABC"));
        GString e;
        e.toUpper();
        QVERIFY(!e.encoding());
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        std::setlocale(LC_ALL, saved.c_str());
    }

    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // Numbered places do not use up turns: after %2 and %1, the first %s still takes the first
        // argument.
        QTest::newRow("reordered with turn") << "%2 then %1 then %s" << QStringList{"A", "B"} << "B then A then A";
        // A place without an argument stays in the text as written, which differs from an empty
        // argument, replaced by nothing in a later row.
        QTest::newRow("missing argument") << "%1" << QStringList{} << "%1";
        QTest::newRow("beyond count") << "%3 %1" << QStringList{"A", "B"} << "%3 A";
        // %1 turns into the characters "%2", which must stay as they are; only the %2 of the
        // pattern becomes x.
        QTest::newRow("inserted text not rescanned") << "%1%2" << QStringList{"%2", "x"} << "%2x";
        // A doubled percent sign is not an escape and keeps both characters.
        QTest::newRow("no escape for percent") << "100%% %s" << QStringList{"A"} << "100%% A";
        QTest::newRow("trailing percent") << "50%" << QStringList{"A"} << "50%";
        // Each %s moves on by one argument; the third finds none left and remains.
        QTest::newRow("turns advance") << "%s,%s,%s" << QStringList{"A", "B"} << "A,B,%s";
        QTest::newRow("empty argument") << "<%1>" << QStringList{""} << "<>";
        QTest::newRow("unicode argument") << "%1!" << QStringList{"日本"} << "日本!";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        GTable<GString> list;
        for (const QString& a : arguments)
            list.Append(unicode(a));
        GString text = unicode(pattern);
        text.format(list);
        QVERIFY(text.isUnicode());
        QCOMPARE(qtOf(text), expected);
    }

    void formatOverloads()
    {
        GString two("%2-%1");
        // The cast selects the 32-bit integer constructor, so a number can be passed as an
        // argument next to text.
        two.format(GString("a"), GString(std::int32_t(7)));
        QCOMPARE(qtOf(two), QStringLiteral("7-a"));
        GString three("%3%2%1");
        // Arguments in different encodings can be mixed in one call.
        three.format(GString("a"), GString("b"), GString("c", GWinAnsiEncoding::instance()));
        QCOMPARE(qtOf(three), QStringLiteral("cba"));
    }

    void numbersAreAscii()
    {
        GString n(std::int32_t(-42));
        QCOMPARE(n.encoding(), static_cast<GEncoding*>(GASCIIEncoding::instance()));
        QCOMPARE(n.toInt(), -42);
        GString d;
        // The second argument limits the decimals, and trailing zeros after the point are dropped:
        // 2.50 gives "2.5". The zeros of 100 come before the point and stay.
        d.assignNumber(2.50, 2);
        QCOMPARE(textOf(d.bytes()), QByteArray("2.5"));
        d.assignNumber(100.0, 0);
        QCOMPARE(textOf(d.bytes()), QByteArray("100"));
        // Reading a number works on two-byte units too, not just on ASCII digits.
        QCOMPARE(GString(unitsOf(QStringLiteral("123")), GUnicodeEncoding::instance()).toInt(), 123);
        // This value is above 2147483647, the largest signed 32-bit number, so handling it as
        // signed would print a negative one.
        QCOMPARE(textOf(GString(std::uint32_t(4000000000u)).bytes()), QByteArray("4000000000"));
    }

    void convertToAndStandardString()
    {
        const GString s = unicode(QStringLiteral("€"));
        GBuffer bytes;
        // The 1 means success and is not a byte count: converting the empty string below also
        // returns 1.
        QCOMPARE(s.convertTo(bytes, GWinAnsiEncoding::instance()), 1);
        QCOMPARE(hex(bytes), hex(bytesOf({0x80})));
        QCOMPARE(s.toStdString(GUTF8Encoding::instance()), std::string("\xE2\x82\xAC"));
        // The old content has to disappear even though there is nothing to convert.
        GBuffer none("stale");
        QCOMPARE(GString().convertTo(none, GWinAnsiEncoding::instance()), 1);
        QVERIFY(none.isEmpty());
        GString ascii("plain");
        ascii.makeUnicode();
        QVERIFY(ascii.isUnicode());
        // A string that never had an encoding can be made Unicode as well.
        GString noEncoding;
        noEncoding.makeUnicode();
        QVERIFY(noEncoding.isUnicode());
    }

    void sharedEmptyString()
    {
        QVERIFY(GString::empty().isEmpty());
        QVERIFY(!GString::empty().encoding());
        // Comparing addresses shows that it is one shared object and not a new string per call.
        QCOMPARE(&GString::empty(), &GString::empty());
    }

    void isSpace()
    {
        // Backspace (8) counts as a space here, but form feed (12) does not, unlike in the C
        // library's isspace.
        for (int b : {8, 9, 10, 11, 13, 32})
            QVERIFY(GStringUtils::isSpace(char(b)));
        // 0xA0 turns negative where char is signed, and still must not be taken for a space.
        for (int b : {12, 0, int('a'), 0xA0})
            QVERIFY(!GStringUtils::isSpace(char(b)));
    }

    void equalsIgnoreCase()
    {
        QVERIFY(GStringUtils::equalsIgnoreCase(GString("Hello"), unicode(QStringLiteral("hELLO"))));
        QVERIFY(!GStringUtils::equalsIgnoreCase(GString("Hello"), GString("Hallo")));
        QVERIFY(GStringUtils::isTrue(unicode(QStringLiteral("true"))));
        // isTrue distinguishes case, unlike the comparison above: only "true" in lower case passes
        // here.
        QVERIFY(!GStringUtils::isTrue(GString("True")));
    }

    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepEmpty");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("keep empty") << "a,,b" << true << QStringList{"a", "", "b"};
        QTest::newRow("drop empty") << "a,,b" << false << QStringList{"a", "b"};
        // Empty text counts as one empty piece, which is kept or dropped like any other: one piece
        // here, none in the next row.
        QTest::newRow("empty text kept") << "" << true << QStringList{""};
        QTest::newRow("empty text dropped") << "" << false << QStringList{};
        // Nothing follows the last separator, which still makes an empty piece.
        QTest::newRow("trailing separator") << "a," << true << QStringList{"a", ""};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(bool, keepEmpty);
        QFETCH(QStringList, pieces);
        GTable<GString> result;
        // The old entry shows that split replaces the content of the table instead of adding to
        // it.
        fill(result, {GString("stale")});
        GStringUtils::split(unicode(text), GString(","), result, keepEmpty);
        QCOMPARE(qtList(result), pieces);
    }

    void join()
    {
        GString result("stale");
        GTable<GString> pieces;
        fill(pieces, {GString("a"), unicode(QStringLiteral("é")), GString("c")});
        GStringUtils::join(pieces, GString(", "), result);
        // One Unicode piece among ASCII ones makes the whole result Unicode.
        QVERIFY(result.isUnicode());
        QCOMPARE(qtOf(result), QStringLiteral("a, é, c"));
        // With no pieces the result is cleared completely, its earlier encoding included.
        GStringUtils::join(GTable<GString>(), GString(","), result);
        QVERIFY(result.isEmpty());
        QVERIFY(!result.encoding());
    }

    void escapeAndQuote_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // CR and LF next to each other are one line break, in either order, and become a single
        // \n. Two CRs are two breaks.
        QTest::newRow("CR LF") << "one\r\ntwo" << "one\\ntwo";
        QTest::newRow("LF CR") << "one\n\rtwo" << "one\\ntwo";
        QTest::newRow("CR CR") << "a\r\rb" << "a\\n\\nb";
        QTest::newRow("tab quote backslash") << "a\t\"b\\" << "a\\t\\\"b\\\\";
    }
    void escapeAndQuote()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        GString s = unicode(text);
        GStringUtils::escape(s);
        QCOMPARE(qtOf(s), escaped);
        GString q = unicode(text);
        // Quoting escapes the text itself, so it gets the raw text; passing the escaped string
        // would double its backslashes.
        GStringUtils::quote(q);
        QCOMPARE(qtOf(q), "\"" + escaped + "\"");
        QCOMPARE(textOf(GStringUtils::lineEnd().bytes()), QByteArray("\r\n"));
    }

    void decode_data()
    {
        QTest::addColumn<GBuffer>("bytes");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("text");
        // The byte order mark decides the encoding and is not part of the text.
        QTest::newRow("little-endian mark") << bytesOf({0xFF, 0xFE, 'h', 0, 'i', 0}) << true << QByteArray("UnicodeEncoding") << "hi";
        // The zero unit at the end is dropped, so the text is two characters long.
        QTest::newRow("big-endian mark") << bytesOf({0xFE, 0xFF, 0, 'h', 0, 'i', 0, 0}) << true << QByteArray("UnicodeEncoding") << "hi";
        // The language code "en" stands between two escape units (0x1B) and is removed together
        // with them, leaving only T.
        QTest::newRow("language escape") << bytesOf({0xFE, 0xFF, 0, 0x1B, 0, 'e', 0, 'n', 0, 0x1B, 0, 'T'}) << true
                                         << QByteArray("UnicodeEncoding") << "T";
        QTest::newRow("ASCII") << nameOf("abc123") << true << QByteArray("ASCIIEncoding") << "abc123";
        // 0xE9 is outside ASCII, so the next fitting result is WinAnsi, where it is é.
        QTest::newRow("WinAnsi") << bytesOf({'c', 0xE9}) << true << QByteArray("WinAnsiEncoding") << "cé";
        // The zeros at the end are dropped, but the text is still read as Unicode: 0x61 0x62 in
        // little-endian order is the one character U+6261, not "ab".
        QTest::newRow("trailing zeros dropped") << bytesOf({'a', 'b', 0, 0}) << true << QByteArray("UnicodeEncoding") << "\u6261";
        // There is no mark here; the zero bytes between the letters lead to little-endian Unicode.
        QTest::newRow("zero byte: only Unicode") << bytesOf({'a', 0, 'b', 0}) << true << QByteArray("UnicodeEncoding") << "ab";
    }
    void decode()
    {
        QFETCH(GBuffer, bytes);
        QFETCH(bool, decoded);
        QFETCH(QByteArray, encoding);
        QFETCH(QString, text);
        GString result;
        // An empty candidate table leaves the choice of encoding to decode itself.
        QCOMPARE(GStringUtils::decode(bytes, result, GTable<GEncoding*>()), decoded);
        QCOMPARE(textOf(result.encoding()->name()), encoding);
        QCOMPARE(qtOf(result), text);
    }

    void decodeWithCandidatesThatAllFail()
    {
        GTable<GEncoding*> candidates;
        candidates.Append(GASCIIEncoding::instance());
        candidates.Append(GUTF8Encoding::instance());
        GString result("stale");
        // 0xC0 lies outside ASCII, and C0 AF is an overlong form that UTF-8 forbids, so both
        // candidates refuse. The failure also clears the old text and its encoding, so no partial
        // result is left.
        QVERIFY(!GStringUtils::decode(bytesOf({0x41, 0xC0, 0xAF}), result, candidates));
        QVERIFY(!result.encoding());
        QVERIFY(result.isEmpty());
    }

    void isDecodable()
    {
        QVERIFY(GStringUtils::isDecodable(nameOf("abc"), GASCIIEncoding::instance()));
        QVERIFY(!GStringUtils::isDecodable(bytesOf({0xC0, 0xAF}), GUTF8Encoding::instance()));
        // Encodings other than the built-in ones are taken as they are.
        QVERIFY(GStringUtils::isDecodable(bytesOf({0x82}), GPlatformEncoding::shiftJISEncoding()));
    }

    void encode()
    {
        GBuffer bytes;
        QVERIFY(GStringUtils::encode(unicode(QStringLiteral("abc")), bytes, GTable<GEncoding*>()));
        QCOMPARE(textOf(bytes), QByteArray("abc"));
        // With no candidates given, é is stored as the single byte 0xE9, while あ below needs the
        // two Shift-JIS bytes 82 A0. The buffer is reused, so each call must replace the earlier
        // bytes.
        QVERIFY(GStringUtils::encode(unicode(QStringLiteral("é")), bytes, GTable<GEncoding*>()));
        QCOMPARE(hex(bytes), hex(bytesOf({0xE9})));
        QVERIFY(GStringUtils::encode(unicode(QStringLiteral("あ")), bytes, GTable<GEncoding*>()));
        QCOMPARE(hex(bytes), hex(bytesOf({0x82, 0xA0})));
        GTable<GEncoding*> asciiOnly;
        asciiOnly.Append(GASCIIEncoding::instance());
        QVERIFY(!GStringUtils::encode(unicode(QStringLiteral("é")), bytes, asciiOnly));
        // When no candidate can hold the text, the bytes from the previous call are removed too.
        QVERIFY(bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_GString)
#include "tst_GString.moc"
