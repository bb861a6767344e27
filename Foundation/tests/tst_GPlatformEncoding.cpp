// The platform code-page encodings, their factory and the system queries.
#include "EncodingTestSupport.h"
#include "IconvReference.h"

#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/PWinPlatformEncoding.h"
#include "Foundation/Files/PWin32System.h"

#include <QFileInfo>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

class tst_GPlatformEncoding : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EncodingsStarted> m_started;

    // The cast is unchecked. It holds as long as the installed factory is a
    // PWinPlatformEncodingFactory, which factorySlotReplacesAndDeletes keeps to when it installs
    // another one.
    static PWinPlatformEncoding* codePage(std::uint32_t number)
    {
        return static_cast<PWinPlatformEncodingFactory*>(GPlatformEncodingFactory::instance())->encodingFor(number);
    }

private slots:
    void initTestCase()
    {
        // This has to come before the encodings start: a value inherited from the environment
        // could change the default code page, which the tests expect to be 1252.
        qunsetenv("TORVEX_ANSI_CODEPAGE");
        m_started.reset(new EncodingsStarted);
    }
    void cleanupTestCase() { m_started.reset(); }

    void defaultEncodingIsTheAnsiCodePage()
    {
        GPlatformEncoding* encoding = GPlatformEncoding::defaultEncoding();
        QCOMPARE(textOf(encoding->name()), QByteArray("WinPlatformEncoding_CodePage1252"));
        // Asking again must give the same object, and so must asking for code page 1252 by number.
        // Tests and callers can therefore compare encodings by pointer.
        QCOMPARE(GPlatformEncoding::defaultEncoding(), encoding);
        QCOMPARE(textOf(GPlatformEncoding::shiftJISEncoding()->name()), QByteArray("WinPlatformEncoding_CodePage932"));
        QCOMPARE(codePage(1252), encoding);
        QVERIFY(!PWin32System::isJapaneseCodePage());
    }

    void ansiCodePageSetting_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("932") << QByteArray("932") << QByteArray("WinPlatformEncoding_CodePage932");
        QTest::newRow("1251") << QByteArray("1251") << QByteArray("WinPlatformEncoding_CodePage1251");
        // A setting that is not a number falls back to 1252, and so does an empty one.
        QTest::newRow("not a number") << QByteArray("latin1") << QByteArray("WinPlatformEncoding_CodePage1252");
        QTest::newRow("empty") << QByteArray("") << QByteArray("WinPlatformEncoding_CodePage1252");
    }
    void ansiCodePageSetting()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QByteArray, name);
        qputenv("TORVEX_ANSI_CODEPAGE", setting);
        // The factory is local and is never installed, so the shared default encoding stays at
        // 1252 for the other tests.
        PWinPlatformEncodingFactory factory; // reads the setting once per factory
        QCOMPARE(textOf(factory.defaultEncoding()->name()), name);
        // Checked while the variable is still set, because the answer has to follow the setting.
        QCOMPARE(PWin32System::isJapaneseCodePage(), setting == "932");
        qunsetenv("TORVEX_ANSI_CODEPAGE");
    }

    void conversions_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<GBuffer>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<GBuffer>("units");
        QTest::newRow("932 hiragana a") << 932 << bytesOf({0x82, 0xA0}) << 1 << unitsOf({0x3042});
        // A lead byte with nothing after it gives the replacement character U+FFFD and result 4.
        // Text before it is kept, as the next row shows.
        QTest::newRow("932 lone lead byte") << 932 << bytesOf({0x82}) << 4 << unitsOf({0xFFFD});
        QTest::newRow("932 lead byte after text") << 932 << bytesOf({0x41, 0x82}) << 4 << unitsOf({0x41, 0xFFFD});
        QTest::newRow("1252 euro") << 1252 << bytesOf({0x80}) << 1 << unitsOf({0x20AC});
        QTest::newRow("1252 empty") << 1252 << GBuffer() << 1 << GBuffer();
        // For a code page nobody knows, the encoding object still exists; it is the conversion
        // that fails, with result 4 and no output.
        QTest::newRow("unknown code page") << 59999 << bytesOf({0x41}) << 4 << GBuffer();
    }
    void conversions()
    {
        QFETCH(int, codePage);
        QFETCH(GBuffer, bytes);
        QFETCH(int, result);
        QFETCH(GBuffer, units);
        GBuffer output;
        // The local variable codePage hides the member function of that name, which is why this->
        // is needed.
        QCOMPARE(this->codePage(codePage)->toUnicode(bytes, GUnicodeEncoding::instance(), output), result);
        QCOMPARE(hexUnits(output), hexUnits(units));
    }

    void encoding_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<GBuffer>("units");
        QTest::addColumn<int>("result");
        QTest::addColumn<GBuffer>("bytes");
        QTest::newRow("1252 euro") << 1252 << unitsOf({0x20AC}) << 1 << bytesOf({0x80});
        // A character the page lacks becomes 0x40, the @ sign, with result 2. The characters
        // around it are converted as usual.
        QTest::newRow("1252 hiragana") << 1252 << unitsOf({0x41, 0x3042, 0x42}) << 2 << bytesOf({0x41, 0x40, 0x42});
        // The two halves of a surrogate pair are one character and give one replacement byte, not
        // two.
        QTest::newRow("1252 surrogate pair is one character") << 1252 << unitsOf({0xD83D, 0xDE00}) << 2 << bytesOf({0x40});
        // A lone half is replaced by itself and must not swallow the A that follows it.
        QTest::newRow("1252 lone surrogate") << 1252 << unitsOf({0xD83D, 0x41}) << 2 << bytesOf({0x40, 0x41});
        QTest::newRow("932 hiragana") << 932 << unitsOf({0x3042}) << 1 << bytesOf({0x82, 0xA0});
        QTest::newRow("unknown code page") << 59999 << unitsOf({0x41}) << 4 << GBuffer();
    }
    void encoding()
    {
        QFETCH(int, codePage);
        QFETCH(GBuffer, units);
        QFETCH(int, result);
        QFETCH(GBuffer, bytes);
        // The output starts with old content, so a conversion that appended, or that left the
        // buffer alone when it failed, would be noticed.
        GBuffer output("stale");
        QCOMPARE(this->codePage(codePage)->fromUnicode(units, output), result);
        QCOMPARE(hex(output), hex(bytes));
    }

    // Each thread keeps its converters between conversions: every conversion still starts in the
    // initial state, whatever the one before left behind.
    void conversionsStartAfreshEachTime()
    {
        // ISO-2022-JP switches character sets with escape sequences, so state left over from an
        // earlier conversion would change the bytes.
        PWinPlatformEncoding* iso2022 = codePage(50220);
        const GBuffer units = unitsOf({0x3042, 0x41});
        for (int round = 0; round < 3; ++round) {
            GBuffer bytes;
            QCOMPARE(iso2022->fromUnicode(units, bytes), 1);
            // Three bytes switch to the two-byte set, 0x24 0x22 is the hiragana, and three more
            // bytes switch back to ASCII before the A.
            QCOMPARE(hex(bytes), hex(bytesOf({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42, 0x41})));
            // The strict attempt stops inside the two-byte set; the lenient one after it starts in
            // ASCII again.
            GBuffer decoded;
            // The input ends after the first half of a two-byte character. That leaves the
            // converter in the two-byte set, which is the state the next round must not inherit.
            QCOMPARE(iso2022->toUnicode(bytesOf({0x41, 0x1B, 0x24, 0x42, 0x24}), GUnicodeEncoding::instance(), decoded), 4);
            QCOMPARE(hexUnits(decoded), hexUnits(unitsOf({0x41, 0xFFFD})));
        }
    }

    // The code pages whose iconv encodings keep a shift state: ISO-2022-JP and the mixed
    // single/double-byte EBCDIC pages (shift-out and shift-in around their two-byte characters).
    // Their bytes end in the initial state whatever the length of the text, and a replacement byte
    // is written in that state too, so it reads as itself.
    void statefulEncodingsEndInInitialState_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<int>("wide"); // a character of the page's shifted, two-byte set
        const int kan = 0x6F22;        // 漢
        QTest::newRow("50220") << 50220 << QByteArray("ISO-2022-JP") << kan;
        for (int page : {930, 933, 937, 939, 1364, 1371, 1388, 1390, 1399})
            QTest::newRow(QByteArray::number(page).constData()) << page << "CP" + QByteArray::number(page) << kan;
        QTest::newRow("935") << 935 << QByteArray("CP935") << 0x6C49; // 汉: the page is simplified Chinese
    }
    void statefulEncodingsEndInInitialState()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, charset);
        QFETCH(int, wide);
        PWinPlatformEncoding* encoding = this->codePage(codePage);
        // Alternating a one-byte and a two-byte character forces a shift in both directions for
        // every pair.
        const QString pair = QLatin1Char('a') + QChar(wide);
        // The lengths grow step by step so that the end of the text, and each shift, falls on many
        // different offsets. In ISO-2022-JP a pair takes 1 + 3 + 2 + 3 = 9 bytes, so the longest
        // text has 3600.
        for (int n = 1; n <= 400; ++n) {
            const QString text = pair.repeated(n);
            GBuffer bytes;
            QCOMPARE(encoding->fromUnicode(unitsOf(text), bytes), 1);
            const std::optional<std::string> due = iconvEncode(charset.constData(), text);
            // An empty answer means that iconv could not encode the text; this must stop the test
            // before due is dereferenced.
            QVERIFY(due);
            QVERIFY2(bytes == GBuffer(due->data(), int(due->size())),
                     qPrintable(QStringLiteral("%1 times: %2 bytes where %3 are due")
                                    .arg(n)
                                    .arg(bytes.length())
                                    .arg(due->size())));
            // The way back must give the same text, which also shows that the final shift adds no
            // character of its own.
            GBuffer units;
            QCOMPARE(encoding->toUnicode(bytes, GUnicodeEncoding::instance(), units), 1);
            QVERIFY2(units == unitsOf(text), qPrintable(QStringLiteral("%1 times").arg(n)));
        }

        // A character the page lacks, right after a two-byte one.
        GBuffer bytes;
        QCOMPARE(encoding->fromUnicode(unitsOf({wide, 0xD83D, 0xDE00, 0x61}), bytes), 2);
        // The replacement byte is 0x40 in every page, but what it means depends on the page: @ in
        // ISO-2022-JP, a space in EBCDIC. So iconv is asked which character to expect.
        const std::optional<QString> replacement = iconvDecode(charset.constData(), std::string(1, '@'));
        QVERIFY(replacement);
        GBuffer units;
        QCOMPARE(encoding->toUnicode(bytes, GUnicodeEncoding::instance(), units), 1);
        // If the byte were written while still shifted, it would pair up with the next one and
        // this text would not come back.
        QCOMPARE(hexUnits(units), hexUnits(unitsOf(QChar(wide) + *replacement + QLatin1Char('a'))));
    }

    void conversionsOnSeveralThreads()
    {
        PWinPlatformEncoding* japanese = codePage(932);
        // The vector gets its full size here and is not resized later, so the references the
        // threads hold to its elements stay valid.
        std::vector<int> failures(4, 0);
        std::vector<std::thread> threads;
        for (int& failed : failures) {
            // Each thread counts failures in its own element and needs no lock. The encoding is
            // the one thing they share on purpose.
            threads.emplace_back([japanese, &failed] {
                for (int i = 0; i < 200; ++i) {
                    GBuffer units;
                    const int result =
                        japanese->toUnicode(bytesOf({0x82, 0xA0, 0x41}), GUnicodeEncoding::instance(), units);
                    GBuffer bytes;
                    if (result != 1 || !(units == unitsOf({0x3042, 0x41})) || japanese->fromUnicode(units, bytes) != 1
                        || !(bytes == bytesOf({0x82, 0xA0, 0x41})))
                        ++failed;
                }
            });
        }
        // The counts may be read only after every thread has ended, so the comparison has to
        // follow the joins.
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(failures, std::vector<int>(4, 0));
    }

    void precompose()
    {
        // An e followed by a combining acute accent, U+0301, becomes the single character U+00E9.
        // Text with nothing to combine comes back unchanged.
        GBuffer text = unitsOf({0x65, 0x301});
        QCOMPARE(hexUnits(GPlatformEncoding::defaultEncoding()->precompose(text)), hexUnits(unitsOf({0xE9})));
        GBuffer plain = unitsOf({0x41, 0x42});
        QCOMPARE(hexUnits(GPlatformEncoding::defaultEncoding()->precompose(plain)), hexUnits(unitsOf({0x41, 0x42})));
    }

    void glyphNames()
    {
        GBuffer name;
        QVERIFY(codePage(1252)->glyphNameOf(GCharCode(std::uint8_t(0x80)), name));
        QCOMPARE(textOf(name), QByteArray("Euro"));
        GCharCode code;
        codePage(1252)->charOfGlyphName(nameOf("Euro"), code);
        QCOMPARE(hex(code.toBuffer()), hex(bytesOf({0x80})));
        // The code still holds the Euro from the lookup before, so a name the page does not have
        // must reset it to length 0.
        codePage(1252)->charOfGlyphName(nameOf("Ohm"), code);
        QCOMPARE(code.length(), 0);
        // A two-byte character travels as one 16-bit code with the lead byte in the high half:
        // 0x82A0 stands for the bytes 0x82 0xA0.
        GCharCode hiragana(std::uint16_t(0x82A0));
        QVERIFY(codePage(932)->glyphNameOf(hiragana, name));
        QCOMPARE(textOf(name), QByteArray("ahiragana"));
        codePage(932)->charOfGlyphName(nameOf("ahiragana"), code);
        QCOMPARE(hex(code.toBuffer()), hex(bytesOf({0x82, 0xA0})));
    }

    void convertFromSingleByteEncoding()
    {
        GBuffer output;
        // The euro sign is 0xA0 in PDFDocEncoding and 0x80 in code page 1252, so the byte has to
        // go through Unicode and cannot be copied.
        QCOMPARE(codePage(1252)->convertFrom(bytesOf({0x41, 0xA0}), GPDFDocEncoding::instance(), output), 1);
        QCOMPARE(hex(output), hex(bytesOf({0x41, 0x80})));
    }

    // Every single byte and every lead/trail pair of code page 932 decodes as the system's iconv
    // decodes it: exactly (result 1) where iconv accepts the bytes, result 4 where it rejects them.
    void codePage932AgainstIconv()
    {
        PWinPlatformEncoding* encoding = codePage(932);
        int checked = 0;
        auto check = [&](const std::string& bytes) {
            GBuffer units;
            const int result = encoding->toUnicode(GBuffer(bytes.data(), int(bytes.size())),
                                                   GUnicodeEncoding::instance(), units);
            const std::optional<QString> reference = iconvDecode("CP932", bytes);
            // The buffer counts bytes and a UTF-16 unit has two, hence the division.
            const QString ours = QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()),
                                                    units.length() / 2);
            ++checked;
            // The text is compared where iconv has an answer. For rejected bytes there is no
            // reference text, so the result code alone decides.
            if (reference)
                return result == GEncoding::Exact && ours == *reference;
            return result == GEncoding::Invalid;
        };
        for (int b = 0; b < 256; ++b)
            QVERIFY2(check(std::string(1, char(b))), QByteArray::number(b, 16));
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            // Bytes 0xA0 to 0xDF are not lead bytes in this page; the loop over single bytes has
            // already covered them.
            if (lead > 0x9F && lead < 0xE0)
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const std::string pair{char(lead), char(trail)};
                QVERIFY2(check(pair), QByteArray::number(lead, 16) + " " + QByteArray::number(trail, 16));
            }
        }
        // Lead bytes 0x81 to 0x9F are 31 and 0xE0 to 0xFC are 29, together 60; trail bytes 0x40 to
        // 0xFC are 189. With the 256 single bytes that makes 11596 checks, so a loop that ended
        // early would be noticed.
        QCOMPARE(checked, 256 + 60 * 189);
    }

    void factorySlotReplacesAndDeletes()
    {
        auto* replacement = new PWinPlatformEncodingFactory;
        GPlatformEncoding* kept = GPlatformEncoding::defaultEncoding();
        // Replacing the factory drops its hold on its encodings. Without this extra reference,
        // kept could be deleted by setInstance and the name check below would read freed memory.
        kept->addRef(); // as a string would
        GPlatformEncodingFactory::setInstance(replacement);
        QCOMPARE(GPlatformEncodingFactory::instance(), replacement);
        QVERIFY(GPlatformEncoding::defaultEncoding() != kept);
        QCOMPARE(textOf(kept->name()), QByteArray("WinPlatformEncoding_CodePage1252"));
        // Gives back the reference taken above; kept must not be used after this. The replacement
        // is not deleted here, since the slot has taken it over and later tests run with it.
        kept->release();
    }

    void systemQueries()
    {
        QCOMPARE(PWin32System::windowsVersionCode(), 3000);
        QVERIFY(PWin32System::isNewerThanWindows3());
        QVERIFY(!PWin32System::isServerProduct());
        QVERIFY(!PWin32System::isWow64Process());
        GBuffer fileName;
        PWin32System::getProcessFileName(fileName);
        const QString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(fileName.constData()),
                                                fileName.length() / 2);
        // Depends on the test program being built under this name and without a file suffix.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("tst_GPlatformEncoding"));
        GBuffer library;
        PWin32System::getLibraryModuleFileName(library);
        // Both queries must give the same file, with no separate library name.
        QVERIFY(library == fileName);
    }
};

QTEST_GUILESS_MAIN(tst_GPlatformEncoding)
#include "tst_GPlatformEncoding.moc"
