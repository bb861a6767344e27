/*
 * Tests GBuffer, a byte buffer that either owns its storage or borrows foreign memory until it has
 * to write, together with GCharCode and the reference count. Lengths are in bytes, while the
 * 16-bit searches take and return positions in units. Searches and edits run on short texts whose
 * positions can be counted by hand, several of them on both owned and borrowed, or narrow and
 * wide, content. The tests share no buffers; only the one that switches the number locale changes
 * process state.
 */
#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GCharCode.h"
#include "Foundation/Core/GThreadSafeRefCount.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdio>
#include <limits>

namespace {
// Goes through std::string so that a comparison covers the full length and does not stop at a zero
// byte.
std::string text(const GBuffer& buffer)
{
    return buffer.toStdString();
}

// Builds a wide buffer unit by unit, up to but not including the zero that ends the literal. The
// byte order is left to appendUnit16.
GBuffer utf16(const char16_t* units)
{
    GBuffer result;
    for (; *units; ++units)
        result.appendUnit16(*units);
    return result;
}

class Counted : public GThreadSafeRefCount
{
public:
    // The counter belongs to the test and has to outlive the object, because the destructor writes
    // to it.
    explicit Counted(int* deletions) : m_deletions(deletions) {}
    ~Counted() override { ++*m_deletions; }

private:
    int* m_deletions;
};
}

class tst_GBuffer : public QObject
{
    Q_OBJECT
private slots:
    void borrowedLiteralIsSharedUntilWritten()
    {
        static const char literal[] = "abc";
        GBuffer borrowed;
        // Three bytes of text in four bytes of readable memory: the difference tells the buffer
        // that a terminator lies within reach.
        borrowed.borrow(literal, 3, 4);
        GBuffer copy(borrowed);
        QCOMPARE(copy.constData(), literal);
        QCOMPARE(borrowed.c_str(), literal);
        // Writing makes the buffer take its own storage first; the literal and the copy that still
        // refers to it stay unchanged.
        borrowed.append("d", 1);
        QVERIFY(borrowed.isOwned());
        QCOMPARE(borrowed.capacity(), 8);
        QCOMPARE(text(borrowed), std::string("abcd"));
        QCOMPARE(std::string(literal), std::string("abc"));
        QCOMPARE(copy.constData(), literal);
    }

    void cStrNeverReadsPastBorrowedMemory()
    {
        const char bytes[3] = {'a', 'b', 'c'}; // no terminator, nothing after it to read
        GBuffer borrowed;
        // Length and capacity are equal, so there is no room for a terminator that could be read.
        // c_str has to move the text into owned storage to add one.
        borrowed.borrow(bytes, 3, 3);
        const char* terminated = borrowed.c_str();
        // Compared as addresses; QCOMPARE on two char pointers would compare the texts.
        QVERIFY(terminated != bytes);
        QCOMPARE(terminated, "abc");
        QVERIFY(borrowed.isOwned());
    }

    void borrowedTextWithItsTerminatorIsAnsweredAsItLies()
    {
        static const char literal[] = "xyz";
        GBuffer borrowed;
        borrowed.borrowText(literal);
        // The three characters and the terminator, which borrowText includes in the capacity.
        QCOMPARE(borrowed.capacity(), 4);
        QCOMPARE(borrowed.c_str(), literal);
        QVERIFY(!borrowed.isOwned());
    }

    void emptyBufferAnswersEmptyText()
    {
        GBuffer empty;
        QCOMPARE(empty.c_str(), "");
        // data is null while nothing is stored, yet c_str still gives a readable empty text.
        QVERIFY(!empty.data());
        QVERIFY(empty.isEmpty());
    }

    void growth_data()
    {
        // Capacities include two bytes for the terminators, and where storage grows a third is
        // added, rounded down: 10 bytes need 12 and get 16, 6 bytes need 8 and get 10. Appending
        // nothing leaves the 12 of the assigned text alone.
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<int>("appended");
        QTest::addColumn<int>("capacity");
        QTest::newRow("10 bytes to an empty buffer") << QByteArray() << 10 << 16;
        QTest::newRow("1 byte to 5 bytes in 7") << QByteArray("abcde") << 1 << 10;
        QTest::newRow("nothing to append") << QByteArray("abcdefghij") << 0 << 12;
    }
    void growth()
    {
        QFETCH(QByteArray, initial);
        QFETCH(int, appended);
        QFETCH(int, capacity);
        GBuffer buffer;
        // An empty first text is not assigned, so that row starts from a buffer that has never had
        // storage.
        if (!initial.isEmpty())
            buffer = initial.constData();
        buffer.append("0123456789", appended);
        QCOMPARE(buffer.capacity(), capacity);
        QCOMPARE(QByteArray(buffer.c_str()), initial + QByteArray("0123456789", appended));
    }

    void appendByteAndUnitGrowToAtLeastEight()
    {
        GBuffer bytes;
        bytes.appendByte('x');
        // One byte needs only 3 with terminators. The minimum of 8 applies and grows by a third to
        // 10.
        QCOMPARE(bytes.capacity(), 10);
        GBuffer units;
        units.appendUnit16(0x263a);
        QCOMPARE(units.capacity(), 10);
        // One unit is two bytes long, though it is found at unit position 0.
        QCOMPARE(units.length(), 2);
        QCOMPARE(units.indexOfUnit(0x263a, 0), 0);
    }

    void copyOfOwnedTakesLengthPlusTwo()
    {
        GBuffer source;
        source.append("abcdefghijkl", 12); // capacity 18
        GBuffer copy(source);
        QVERIFY(copy.isOwned());
        // A copy gets no spare room: 12 bytes plus two terminators, against 18 in the source.
        QCOMPARE(copy.capacity(), 14);
        QVERIFY(copy == source);
        QVERIFY(copy.constData() != source.constData());

        GBuffer target("keep");
        const char* storage = target.constData();
        target = GBuffer();
        QVERIFY(target.isEmpty());
        QCOMPARE(target.constData(), storage);

        // An owned copy fits into the storage a buffer already owns, terminators included, and
        // stays its own.
        GBuffer owned;
        owned.append("a longer text than the next", 27);
        const char* ownStorage = owned.constData();
        GBuffer shorter;
        shorter.append("short", 5);
        owned = shorter;
        QVERIFY(owned.constData() == ownStorage); // the same storage (QCOMPARE would compare texts)
        QCOMPARE(owned.length(), 5);
        QCOMPARE(QByteArray(owned.c_str()), QByteArray("short"));
        // Changes the source after the copy; if the two shared storage, owned would change with
        // it.
        shorter.data()[0] = 'S';
        QCOMPARE(QByteArray(owned.c_str()), QByteArray("short"));
        owned = source; // larger than its storage: new storage
        QVERIFY(owned == source);
        QVERIFY(owned.constData() != source.constData());
    }

    void mid_data()
    {
        // A count of -1 means the rest and a count that is too large is cut to the end. Other
        // negative counts, and positions outside the text, give an empty result rather than an
        // error.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("rest") << 2 << -1 << QByteArray("cdef");
        QTest::newRow("past the end") << 2 << 100 << QByteArray("cdef");
        QTest::newRow("count 0") << 2 << 0 << QByteArray();
        QTest::newRow("count below -1") << 2 << -2 << QByteArray();
        QTest::newRow("beyond the length") << 7 << 1 << QByteArray();
        QTest::newRow("negative position") << -1 << 2 << QByteArray();
        QTest::newRow("whole") << 0 << 6 << QByteArray("abcdef");
    }
    void mid()
    {
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(QByteArray, expected);
        const GBuffer buffer("abcdef");
        QCOMPARE(QByteArray::fromStdString(text(buffer.mid(position, count))), expected);
    }

    void replace_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("expected");
        // Replaces "bc", so the tail "def" has to move one place to the right; the next row moves
        // it to the left.
        QTest::newRow("longer") << 1 << 2 << QByteArray("XYZ") << QByteArray("aXYZdef");
        QTest::newRow("shorter") << 1 << 3 << QByteArray("X") << QByteArray("aXef");
        QTest::newRow("remove") << 2 << 2 << QByteArray() << QByteArray("abef");
        QTest::newRow("at the end") << 6 << 0 << QByteArray("gh") << QByteArray("abcdefgh");
        // Only "ef" is left from position 4, so the count of 10 is cut to 2.
        QTest::newRow("count past the end") << 4 << 10 << QByteArray("Z") << QByteArray("abcdZ");
    }
    void replace()
    {
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, expected);
        GBuffer owned("abcdef");
        owned.replace(position, count, replacement.constData(), replacement.size());
        QCOMPARE(QByteArray(owned.c_str()), expected);

        static const char literal[] = "abcdef";
        GBuffer borrowed;
        // The same edit on borrowed memory, which must be copied before it is changed; the literal
        // is checked afterwards.
        borrowed.borrowText(literal);
        borrowed.replace(position, count, replacement.constData(), replacement.size());
        QCOMPARE(QByteArray(borrowed.c_str()), expected);
        QCOMPARE(QByteArray(literal), QByteArray("abcdef"));
    }

    void replaceWithOwnBytes()
    {
        GBuffer buffer;
        buffer.append("abcdef", 6);
        // The replacement "def" lies inside the buffer being changed. It has to be saved before
        // the tail moves or the storage is replaced, or wrong bytes would be copied.
        buffer.replace(0, 1, buffer.constData() + 3, 3);
        QCOMPARE(buffer.c_str(), "defbcdef");
    }

    void find_data()
    {
        QTest::addColumn<QByteArray>("haystack");
        QTest::addColumn<QByteArray>("needle");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected");
        // An empty needle is found at the start, even where there is nothing to search.
        QTest::newRow("empty needle, empty buffer") << QByteArray() << QByteArray() << 0 << 0;
        QTest::newRow("empty buffer") << QByteArray() << QByteArray("a") << 0 << -1;
        // The occurrence at 2 begins before the starting position 3, so the one at 4 is the
        // answer.
        QTest::newRow("second occurrence") << QByteArray("abcdcd") << QByteArray("cd") << 3 << 4;
        QTest::newRow("first occurrence") << QByteArray("abcdcd") << QByteArray("cd") << 0 << 2;
        QTest::newRow("needle longer") << QByteArray("ab") << QByteArray("abc") << 0 << -1;
        QTest::newRow("absent") << QByteArray("abcdcd") << QByteArray("dd") << 0 << -1;
    }
    void find()
    {
        QFETCH(QByteArray, haystack);
        QFETCH(QByteArray, needle);
        QFETCH(int, from);
        QFETCH(int, expected);
        // Built with an explicit size, so the empty rows do not depend on a terminator.
        const GBuffer buffer(haystack.constData(), haystack.size());
        QCOMPARE(buffer.find(GBuffer(needle.constData(), needle.size()), from, false), expected);
    }

    void findWide()
    {
        const GBuffer buffer = utf16(u"abcbc");
        // The last argument switches to 16-bit units, and the answer is in units as well: "bc"
        // begins at unit 1, which is byte 2.
        QCOMPARE(buffer.find(utf16(u"bc"), 0, true), 1);
        QCOMPARE(buffer.find(utf16(u"bc"), 2, true), 3);
        QCOMPARE(buffer.find(utf16(u"cb"), 3, true), -1);
        QCOMPARE(GBuffer("a").find(utf16(u"a"), 0, true), -1); // needle longer than the buffer
    }

    void search_data()
    {
        // The slashes are at 1, 3 and 5. The limit is inclusive, so 3 finds 3 and 2 finds 1; a
        // limit past the end is cut back, a negative one finds nothing.
        QTest::addColumn<int>("notAfter");
        QTest::addColumn<int>("expected");
        QTest::newRow("on a slash") << 3 << 3;
        QTest::newRow("before it") << 2 << 1;
        QTest::newRow("past the end") << 100 << 5;
        QTest::newRow("negative") << -1 << -1;
    }
    void search()
    {
        QFETCH(int, notAfter);
        QFETCH(int, expected);
        const GBuffer path("a/b/c/");
        QCOMPARE(path.lastIndexOf('/', notAfter), expected);
        const GBuffer wide = utf16(u"a/b/c/");
        // The same numbers hold for the wide text, because limit and result count units.
        QCOMPARE(wide.lastIndexOfUnit(u'/', notAfter), expected);
    }

    void indexOfFamily()
    {
        const GBuffer buffer("  ab,c");
        QCOMPARE(buffer.indexOf('b', 0), 3);
        // The start equals the length, so nothing is left to search. A negative start, as in the
        // next check, counts as 0.
        QCOMPARE(buffer.indexOf('a', 6), -1);
        QCOMPARE(buffer.indexOf('a', -3), 2);
        // The set comes with its size, then the start. The comma at 4 is reached before the c at
        // 5.
        QCOMPARE(buffer.indexOfAny(",c", 2, 0), 4);
        QCOMPARE(buffer.indexOfNotAny(" ", 1, 0), 2);
        QCOMPARE(buffer.indexOfNotAny(" abc,", 5, 0), -1);
        const char16_t set[] = {u',', u'c'};
        const GBuffer wide = utf16(u"  ab,c");
        QCOMPARE(wide.indexOfAnyUnit(reinterpret_cast<const std::uint16_t*>(set), 2, 0), 4);
        // From unit 4 on there are only a comma and a c, both in the set, so no unit qualifies.
        QCOMPARE(wide.indexOfNotAnyUnit(reinterpret_cast<const std::uint16_t*>(set), 2, 4), -1);
    }

    void hash_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The hash starts with the length; for each byte it is shifted left by 4 and combined with
        // the byte by exclusive or. For "A" that is (1 << 4) ^ 0x41 = 0x51, for "AB" 0x652.
        QTest::addColumn<uint>("hash");
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("one byte") << QByteArray("A") << 0x51u;
        QTest::newRow("two bytes") << QByteArray("AB") << ((((2u << 4) ^ 0x41u) << 4) ^ 0x42u);
    }
    void hash()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(uint, hash);
        QCOMPARE(GBuffer(bytes.constData(), bytes.size()).hash(), hash);
    }

    void numbers()
    {
        QCOMPARE(text(GBuffer(std::int32_t(-42))), std::string("-42"));
        QCOMPARE(text(GBuffer(std::uint32_t(4294967295u))), std::string("4294967295"));
        // The smallest value has no positive counterpart in 64 bits, so turning it round before
        // printing would overflow.
        QCOMPARE(text(GBuffer(std::numeric_limits<std::int64_t>::min())), std::string("-9223372036854775808"));
        // The format gives 0.1250 and the last zero is then trimmed.
        QCOMPARE(text(GBuffer(0.125, GBuffer("%.4f"))), std::string("0.125"));
    }

    void assignNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("expected");
        // Zeros at the end of a fraction are dropped, then the point if nothing follows it.
        // Without a point, as in 100, zeros are digits that count and stay.
        QTest::newRow("trailing zero") << 2.5 << QByteArray("%.2f") << QByteArray("2.5");
        QTest::newRow("trailing point") << 3.0 << QByteArray("%.2f") << QByteArray("3");
        QTest::newRow("no point") << 100.0 << QByteArray("%.0f") << QByteArray("100");
        QTest::newRow("negative") << -0.0025 << QByteArray("%.5f") << QByteArray("-0.0025");
        QTest::newRow("exponent kept") << 2.5 << QByteArray("%e") << QByteArray("2.500000e+00");
        // The text ends in a percent sign, not in a zero, so nothing is trimmed.
        QTest::newRow("percent sign") << 2.5 << QByteArray("%.2f%%") << QByteArray("2.50%");
        // Infinity becomes the largest finite double before it is formatted.
        QTest::newRow("infinity clamped") << std::numeric_limits<double>::infinity() << QByteArray("%g")
                                          << QByteArray("1.79769e+308");
        // Only a format with a single floating-point conversion is accepted. Any other would make
        // the formatter read arguments of another type or more than were passed.
        QTest::newRow("text conversion refused") << 2.5 << QByteArray("%s") << QByteArray();
        QTest::newRow("integer conversion refused") << 2.5 << QByteArray("%d") << QByteArray();
        QTest::newRow("two conversions refused") << 2.5 << QByteArray("%f %f") << QByteArray();
        QTest::newRow("star refused") << 2.5 << QByteArray("%*f") << QByteArray();
    }
    void assignNumber()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, expected);
        // Starts with content, so a refused format is seen to empty the buffer instead of leaving
        // the former text.
        GBuffer buffer("old");
        buffer.assignNumber(value, GBuffer(format.constData()));
        QCOMPARE(QByteArray::fromStdString(text(buffer)), expected);
    }

    void numberTextIgnoresDecimalCommaLocale()
    {
        QTemporaryDir locales;
        QProcess localedef;
        // Builds a locale with a decimal comma in a temporary folder, so the test does not depend
        // on which locales are installed.
        localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", locales.filePath("de_DE.UTF-8")});
        if (!localedef.waitForFinished(60000) || !QFileInfo::exists(locales.filePath("de_DE.UTF-8")))
            QSKIP("no way to build a decimal-comma locale here");
        // Has to be set before setlocale, which looks for the new locale there.
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("decimal-comma locale not accepted");
        char probe[16];
        // Formats the same number directly, as evidence that a plain snprintf writes a comma at
        // this moment.
        std::snprintf(probe, sizeof probe, "%.1f", 2.5);
        GBuffer buffer;
        buffer.assignNumber(2.5, GBuffer("%.2f"));
        // Put back before the checks, because a failing one returns at once and would leave the
        // comma for later tests.
        std::setlocale(LC_NUMERIC, "C");
        QCOMPARE(probe, "2,5"); // the locale really was in force
        QCOMPARE(buffer.c_str(), "2.5");
    }

    void toInt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("value");
        // Leading blanks are skipped, one sign is taken, and reading stops at the first character
        // that is not a digit.
        QTest::newRow("blanks, sign, trailing text") << QByteArray(" \t-17xyz") << -17;
        QTest::newRow("plus") << QByteArray("+5") << 5;
        QTest::newRow("no digits") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        // Out of range values stop at the nearest limit of int instead of wrapping round.
        QTest::newRow("too large") << QByteArray("99999999999") << INT_MAX;
        QTest::newRow("too small") << QByteArray("-99999999999") << INT_MIN;
    }
    void toInt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, value);
        QCOMPARE(GBuffer(bytes.constData(), bytes.size()).toInt(), value);
    }

    void swapAndConcatenate()
    {
        GBuffer a("left");
        GBuffer b("right");
        a.swap(b);
        QCOMPARE(a.c_str(), "right");
        QCOMPARE(b.c_str(), "left");
        // After the swap b holds "left" and a holds "right", and adding them changes neither.
        QCOMPARE((b + a).c_str(), "leftright");
        QVERIFY(a != b);
    }

    void resizeKeepsContentAndIgnoresNegative()
    {
        GBuffer buffer("abc");
        buffer.resize(2);
        QCOMPARE(buffer.c_str(), "ab");
        // A negative size is ignored, so the length stays at 2.
        buffer.resize(-1);
        QCOMPARE(buffer.length(), 2);
    }

    void charCodeFromUnit()
    {
        const GCharCode code(std::uint16_t(0x1234));
        QCOMPARE(code.length(), 2);
        // The high byte comes first, whatever the byte order of the machine.
        QCOMPARE(code.bytes()[0], std::uint8_t(0x12));
        QCOMPARE(code.bytes()[1], std::uint8_t(0x34));
        QCOMPARE(code.value(), 0x1234u);
        QCOMPARE(code.toUnicodeBuffer().find(utf16(u"\x1234"), 0, true), 0);
    }

    // Bytes are read with the most significant first, and only up to four fit the value: 1, 2, 3,
    // 4 give 0x01020304, while longer codes answer 0 but keep their length.
    void charCodeValue_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<uint>("value");
        QTest::newRow("none") << 0 << 0u;
        QTest::newRow("one") << 1 << 0x01u;
        QTest::newRow("four") << 4 << 0x01020304u;
        QTest::newRow("five") << 5 << 0u;
        QTest::newRow("nine (outside)") << 9 << 0u;
    }
    void charCodeValue()
    {
        QFETCH(int, length);
        QFETCH(uint, value);
        const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        GCharCode code;
        code.setBytes(bytes, length);
        QCOMPARE(code.value(), value);
        const GCharCode copy(code);
        QVERIFY(copy == code);
        QCOMPARE(copy.length(), length);
        if (length > 0)
            QVERIFY(copy.bytes() != code.bytes());
    }

    void charCodeEditing()
    {
        GCharCode code;
        // The second argument is the number of bytes to store, high byte first; 0 leaves a code
        // equal to a new one.
        code.setNumber(0x123456, 3);
        QCOMPARE(code.toBuffer(), GBuffer("\x12\x34\x56"));
        code.setNumber(0x123456, 0);
        QCOMPARE(code.length(), 0);
        QVERIFY(code == GCharCode());
        code.fromBufferSwapped(GBuffer("abcdefghij"));
        // Bytes change places in pairs, "ab" to "ba", through all ten.
        QCOMPARE(code.toBuffer(), GBuffer("badcfehgji"));
        GCharCode longer;
        longer.fromBuffer(GBuffer("0123456789"));
        // Assigns over a code that already holds ten other bytes, which must be replaced entirely.
        longer = code;
        QVERIFY(longer == code);
        // Leaves just the one byte 0x41, the letter A, which is then appended to the "x".
        code.setByte(0x41);
        QVERIFY(longer != code);
        GBuffer appended("x");
        appended.appendCode(code);
        QCOMPARE(appended.c_str(), "xA");
    }

    void refCountDeletesOnLastRelease()
    {
        int deletions = 0;
        Counted* shared = new Counted(&deletions);
        // A new object starts at 0, so even its creator has to add a reference. Both calls return
        // the count after the change.
        QCOMPARE(shared->addRef(), 1);
        QCOMPARE(shared->addRef(), 2);
        QCOMPARE(shared->release(), 1);
        // A holder handed the object it already holds adds before it drops.
        shared->addRef();
        QCOMPARE(shared->release(), 1);
        QCOMPARE(deletions, 0);
        // The count reaches 0 and the object deletes itself, so shared must not be used after
        // this; the counter is still valid because it lives in the test.
        QCOMPARE(shared->release(), 0);
        QCOMPARE(deletions, 1);
    }
};

QTEST_GUILESS_MAIN(tst_GBuffer)
#include "tst_GBuffer.moc"
