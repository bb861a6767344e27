/*
 * Checks string files from parsing to dumping. The parser tests feed bytes through readEntries,
 * where CollectingReader notes what the base reader reports instead of storing it. The later tests
 * write files into temporary folders and look at the shared state they change: the registry's
 * tables, its string file source and scan flag, and the single catalogue instance. Because that
 * state is static, init starts the tables before a test or data row and cleanup puts the settings
 * back afterwards. The last test runs a separate program twice and reads its dumped files back
 * into the registry.
 */
#include "FilesTestSupport.h"
#include "StreamTestSupport.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Localization/GLanguageFileCatalog.h"
#include "Foundation/Localization/GStringFileReader.h"
#include "Foundation/Localization/GStringTable.h"
#include "Foundation/Streams/GMemoryInStream.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// Collects what a string file holds as "language:id=text" lines.
class CollectingReader : public GStringFileReaderBase
{
public:
    // The path name can stay empty because the tests call readStream with their own stream, so
    // there is no file to open by name.
    CollectingReader() : GStringFileReaderBase(GPathName()) {}
    QStringList entries;
    QStringList encodings;

protected:
    // Notes the encoding at the start of a table. tableEncoding() gives null for a name it does
    // not know, which is recorded as "none" so that a test can tell it from a found encoding.
    void beginTable() override
    {
        GEncoding* encoding = tableEncoding();
        encodings << (encoding ? QString::fromLatin1(encoding->name().constData(), encoding->name().length())
                               : QString("none"));
    }
    // The language goes into the entry along with the id, so a text that lands in the wrong table
    // makes the comparison fail as well.
    void addString(std::int32_t id, const GString& text) override
    {
        entries << qt(language()) + ":" + QString::number(id) + "=" + qt(text);
    }
};

// Parses the bytes in memory and returns the entries in reading order. The list behind encodings
// is replaced, not extended, so a test can pass the same list to several calls and see just the
// last one's result.
QStringList readEntries(const QByteArray& text, QStringList* encodings = nullptr)
{
    // Declared before the stream so that the buffer is destroyed after the stream that was built
    // on it.
    const GBuffer bytes = bufferOf(text);
    GMemoryInStream stream(bytes);
    CollectingReader reader;
    reader.readStream(stream);
    if (encodings)
        *encodings = reader.encodings;
    return reader.entries;
}

QByteArray platformSymbol()
{
    // Called from data functions, before the encodings are started: the symbol's own ASCII bytes.
    return textOf(GStringFileReaderBase::platformSymbol().bytes());
}

} // namespace

class tst_GStringFiles : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_started.reset(new StringTablesStarted); }
    // Undoes the static settings that a test may have made, so that the next one does not search a
    // temporary folder that is already gone. This happens while the string tables are still
    // started.
    void cleanup()
    {
        GStringTableRegistry::setStringFileSource(GPathName(), GString(), 0, 0, 0);
        GStringTableRegistry::clearScanFlag();
        GLanguageFileCatalog::setInstance(nullptr);
        // Ends the tables here rather than leaving it to init: reset(new ...) constructs the new
        // object before it destroys the old one, so two would overlap.
        m_started.reset();
    }

    // A row holds a whole file and the entries expected from it. Several rows fix what ends a
    // table early, which shows as later String lines missing from the result.
    void tables_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("entries");
        // English is stored as enUS, the extra word after the encoding is skipped, and "Next,"
        // takes the previous id plus one, here 1 + 1 = 2.
        QTest::newRow("alias and Next,")
            << QByteArray("StringTable English WinAnsiEncoding ignored\r\n\tString\t1,\t\"one\"\r\n"
                          "\tString\tNext,\t\"two\"\r\nEndStringTable\r\n")
            << QStringList{"enUS:1=one", "enUS:2=two"};
        QTest::newRow("first Next, is 1") << QByteArray("StringTable German WinAnsiEncoding\nString Next, \"a\"\n")
                                          << QStringList{"deDE:1=a"};
        // Quoted pieces on the following lines are joined without a separator, so "a", "b" and "c"
        // give abc. What follows a closing quote on its line, a comment or a stray x, is dropped.
        QTest::newRow("continuation lines with comments")
            << QByteArray("StringTable enUS WinAnsiEncoding\nString 7 \"a\" // one\n  \"b\" x\n\t\"c\"\nString 8 \"d\"\n")
            << QStringList{"enUS:7=abc", "enUS:8=d"};
        // The text has to begin on the line of its id. String 3 is therefore stored empty, and the
        // quoted line after it ends the table, so id 4 is not read.
        QTest::newRow("text on the next line ends the table")
            << QByteArray("StringTable enUS WinAnsiEncoding\nString 3\n\"late\"\nString 4 \"x\"\n")
            << QStringList{"enUS:3="};
        // The file's \n becomes CR LF and \" a plain quote, while the unknown escape \q keeps its
        // backslash.
        QTest::newRow("escapes") << QByteArray("StringTable enUS WinAnsiEncoding\nString 1 \"a\\tb\\nc\\\"\\q\"\n")
                                 << QStringList{"enUS:1=a\tb\r\nc\"\\q"};
        // The number ends at the first character that is not a digit: "120," gives 120 and "x"
        // gives 0. A minus sign is accepted.
        QTest::newRow("ids by atoi") << QByteArray("StringTable enUS WinAnsiEncoding\nString 120, \"a\"\nString x \"b\"\n"
                                                   "String -5 \"c\"\n")
                                     << QStringList{"enUS:120=a", "enUS:0=b", "enUS:-5=c"};
        // The id is 32 bits wide, so 99999999999 is held at the maximum 2147483647 instead of
        // wrapping round.
        QTest::newRow("huge id saturates") << QByteArray("StringTable enUS WinAnsiEncoding\nString 99999999999 \"a\"\n")
                                           << QStringList{"enUS:2147483647=a"};
        QTest::newRow("Neutral in quotes") << QByteArray("StringTable \"Neutral\" WinAnsiEncoding\nString 1 \"n\"\n")
                                           << QStringList{"Neutral:1=n"};
        QTest::newRow("else directive ends the table")
            << QByteArray("StringTable enUS WinAnsiEncoding\nString 1 \"a\"\n#else\nString 2 \"b\"\n")
            << QStringList{"enUS:1=a"};
        // A StringTable line met among the entries ends the current table but is used up by that,
        // so frFR does not open and its id 2 is lost. The deDE line, met outside a table, opens
        // one again.
        QTest::newRow("StringTable right after entries starts nothing")
            << QByteArray("StringTable enUS WinAnsiEncoding\nString 1 \"a\"\nStringTable frFR WinAnsiEncoding\n"
                          "String 2 \"b\"\nEndStringTable\nStringTable deDE WinAnsiEncoding\nString 3 \"c\"\n")
            << QStringList{"enUS:1=a", "deDE:3=c"};
        QTest::newRow("block comment") << QByteArray("StringTable enUS WinAnsiEncoding\n/* skip String 1 \"no\" */\n"
                                                     "String 2 \"yes\"\n/*x*/ String 3 \"no\" */String 4 \"after\"\n")
                                       << QStringList{"enUS:2=yes", "enUS:4=after"};
        QTest::newRow("unclosed block comment ends the table")
            << QByteArray("StringTable enUS WinAnsiEncoding\nString 1 \"a\"\n/* never closed\n")
            << QStringList{"enUS:1=a"};
        QTest::newRow("one-character token ends the table")
            << QByteArray("StringTable enUS WinAnsiEncoding\nString 1 \"a\"\n; String 2 \"b\"\n")
            << QStringList{"enUS:1=a"};
        // The length is given because the bytes start with a zero, at which a plain C string would
        // already end.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\"\\StringTable\x01", 15) << QStringList{};
    }
    void tables()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, entries);
        // Joined into one string, the lists appear whole in the failure message instead of just
        // their first difference.
        QCOMPARE(readEntries(text).join(" | "), entries.join(" | "));
    }

    void conditionalBlocks_data()
    {
        const QByteArray platform = platformSymbol();
        // Picks a symbol that is certain to differ from the platform's: MAC_ENV, or WIN where the
        // platform itself is MAC_ENV. The same rows thus hold on each platform.
        const QByteArray other = platform == "MAC_ENV" ? "WIN" : "MAC_ENV";
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("platform symbol read") << "#ifdef " + platform + "\nString 1 \"a\"\n#endif\nString 2 \"b\"\n"
                                              << QStringList{"enUS:1=a", "enUS:2=b"};
        QTest::newRow("other symbol skipped") << "#ifdef " + other + "\nString 1 \"a\"\n#endif\nString 2 \"b\"\n"
                                              << QStringList{"enUS:2=b"};
        QTest::newRow("ifndef") << "#ifndef " + other + "\nString 1 \"a\"\n#endif\n#ifndef " + platform +
                                       "\nString 2 \"b\"\n#endif\nString 3 \"c\"\n"
                                << QStringList{"enUS:1=a", "enUS:3=c"};
        // The inner #endif closes only the inner block. Without counting the nesting, the skip
        // would end there and id 2 would be read.
        QTest::newRow("nested skip") << "#ifdef " + other + "\n#ifdef " + platform +
                                            "\nString 1 \"a\"\n#endif\nString 2 \"b\"\n#endif\nString 3 \"c\"\n"
                                     << QStringList{"enUS:3=c"};
        // The input stops with two blocks still open. Reading has to end there quietly, without
        // entries.
        QTest::newRow("end of input in a skipped block") << "#ifdef " + other + "\nString 1 \"a\"\n#ifdef X\n"
                                                          << QStringList{};
    }
    void conditionalBlocks()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, entries);
        QCOMPARE(readEntries("StringTable enUS WinAnsiEncoding\n" + body).join(" | "), entries.join(" | "));
    }

    void encodings()
    {
        QStringList encodings;
        QByteArray text("\xff\xfe", 2);
        // Puts a zero byte after each character, which makes UTF-16 in little-endian order to
        // match the mark FF FE. This works because the characters are all below 256; \xe9 becomes
        // U+00E9.
        for (char c : QByteArray("StringTable frFR UnicodeEncoding\r\nString 1 \"\xe9t\xe9\"\r\nEndStringTable\r\n")) {
            text += c;
            text += '\0';
        }
        QCOMPARE(readEntries(text, &encodings).join(" | "), QString::fromUtf8("frFR:1=été"));
        QCOMPARE(encodings, QStringList{"UnicodeEncoding"});

        // An unknown encoding name does not reject the table: the entry still arrives, and only
        // the encoding is missing.
        QCOMPARE(readEntries("StringTable enUS Strange\r\nString 2 \"x\"\r\n", &encodings).join(" | "),
                 QString("enUS:2=x"));
        QCOMPARE(encodings, QStringList{"none"});

        QCOMPARE(readEntries("StringTable deDE WinAnsiEncoding\nString 1 \"\xfc\"\n", &encodings),
                 QStringList{QString::fromUtf8("deDE:1=ü")});
        QCOMPARE(encodings, QStringList{"WinAnsiEncoding"});
    }

    void readerReplacesRegistryEntries()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("x.lng");
        QVERIFY(writeFile(path, "StringTable English WinAnsiEncoding\nString 2459 \"Stopped\"\nString 7000 \"new\"\n"));
        // The table is named English but fills enUS, where 2459 already has a built-in text.
        // Reading a file replaces such a text, whereas registering a table in code keeps the first
        // one.
        GStringFileReader(pathOf(path)).read();
        QCOMPARE(lookup("enUS", 2459), QString("Stopped"));
        QCOMPARE(lookup("enUS", 7000), QString("new"));
        QVERIFY_THROWS_EXCEPTION(PWin32SystemException, GStringFileReader(pathOf(folder.filePath("no.lng"))).read());
    }

    // The names are tried with the prefix APP, numbers 1 to 5 written in two digits, and the
    // language in the row. An empty language accepts any, and .LNG passes as well as .lng.
    void stringFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("fits") << "APP01_frFR.lng" << "frFR" << true;
        QTest::newRow("any language") << "APP02_xx.LNG" << "" << true;
        QTest::newRow("other language") << "APP01_deDE.lng" << "frFR" << false;
        QTest::newRow("number too high") << "APP09_frFR.lng" << "frFR" << false;
        QTest::newRow("wrong extension") << "APP01_frFR.txt" << "frFR" << false;
        QTest::newRow("other prefix") << "XYZ01_frFR.lng" << "frFR" << false;
        QTest::newRow("too short") << "APP1.lng" << "" << false;
        QTest::newRow("not ASCII") << QString::fromUtf8("APP01_frFRé.lng") << "frFR" << false;
    }
    void stringFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(bool, accepted);
        QCOMPARE(GStringTableRegistry::isStringFileName(pathOf("/x/" + name), GString("APP"), 1, 5, 2, gs(language)),
                 accepted);
    }

    // A lookup in a language without a table loads the folder's files. What was found stays in
    // memory, and a failed search is remembered too.
    void missingLanguagesAreLoadedOnceFromTheFolder()
    {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("APP01_FRFR.lng"), "StringTable French WinAnsiEncoding\nString 5 \"cinq\"\n"));
        QVERIFY(writeFile(folder.filePath("APP02_DEDE.lng"), "StringTable German WinAnsiEncoding\nString 5 \"fünf\"\n"));
        // No source is set yet, so there is nothing to load and the count is 0.
        QCOMPARE(GStringTableRegistry::loadStringFiles(GString("frFR")), 0);
        // The numbers stand in another order than in isStringFileName: here the two-digit width
        // comes first and the range 1 to 9 after it.
        GStringTableRegistry::setStringFileSource(pathOf(folder.path()), GString("APP"), 2, 1, 9);
        QCOMPARE(lookup("frFR", 5), QString("cinq"));
        QVERIFY(GStringTableRegistry::findTable(GString("deDE")));
        // With its file gone, frFR can be found only if the table was kept from the first load.
        QVERIFY(QFile::remove(folder.filePath("APP01_FRFR.lng")));
        QVERIFY(GStringTableRegistry::findTable(GString("frFR")));
        QVERIFY(!GStringTableRegistry::findTable(GString("esES")));
        // The file comes after the first failed search for esES. The second search still fails,
        // which shows that the folder is not scanned again.
        QVERIFY(writeFile(folder.filePath("APP03_ESES.lng"), "StringTable Spanish WinAnsiEncoding\nString 5 \"x\"\n"));
        QVERIFY(!GStringTableRegistry::findTable(GString("esES")));
    }

    void languagesOfTheFolderComeFromTheCatalogue()
    {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("APP01_ITIT.lng"), "StringTable itIT WinAnsiEncoding\nString 921032 \"Italiano\"\n"));
        GStringTableRegistry::setStringFileSource(pathOf(folder.path()), GString("APP"), 2, 1, 9);
        GTable<GString> languages;
        GStringTableRegistry::stringFileLanguages(languages);
        // A source alone yields no languages. The scan flag and a catalogue instance are set below
        // before the same call finds itIT.
        QCOMPARE(languages.count(), 0);
        GStringTableRegistry::setScanFlag(true);
        GLanguageFileCatalog::setInstance(new GLanguageFileCatalog);
        GStringTableRegistry::stringFileLanguages(languages);
        QCOMPARE(languages.count(), 1);
        QCOMPARE(qt(languages[0]), QString("itIT"));
        // The folder's language is added behind those already there, so it is looked for at the
        // end.
        const GTable<GString>& available = GStringTableRegistry::availableLanguages();
        QCOMPARE(qt(available[available.count() - 1]), QString("itIT"));
    }

    void catalogueReadsAFileOnceWhateverTheCase()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("lang.lng");
        QVERIFY(writeFile(path, "StringTable jaJP WinAnsiEncoding\nString 921032 \"Japanese\"\n"));
        GLanguageFileCatalog catalog;
        // The catalogue takes the Roman name from text 921032 of the file. The other name has no
        // text here and stays empty.
        const GLanguageFileInfo& info = catalog.infoForFile(pathOf(path));
        QCOMPARE(qt(info.LanguageID), QString("jaJP"));
        QCOMPARE(qt(info.LanguageNameRomanScript), QString("Japanese"));
        QCOMPARE(qt(info.LanguageNameJapaneseScript), QString());
        QVERIFY(QFile::remove(path));
        // Two things are proved at once: the path is compared without regard to case, and the
        // entry comes from memory, since the file is deleted. Equal addresses show that it is the
        // same entry and not a copy.
        const GLanguageFileInfo& again = catalog.infoForFile(pathOf(folder.filePath("LANG.LNG")));
        QCOMPARE(&again, &info);
        QCOMPARE(catalog.count(), 1);
        QVERIFY_THROWS_EXCEPTION(PWin32SystemException, catalog.infoForFile(pathOf(folder.filePath("none.lng"))));
        // The failed read must not leave a half-filled entry behind, so the count stays 1.
        QCOMPARE(catalog.count(), 1);
    }

    void catalogueWritesOnlyWithAFileName()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.lng");
        QVERIFY(writeFile(path, "StringTable ptBR WinAnsiEncoding\nString 921032 \"Portugu\xeas\"\n"));
        GLanguageFileCatalog::setInstance(new GLanguageFileCatalog);
        GLanguageFileCatalog::instance()->infoForFile(pathOf(path));
        // Dropping the instance is the moment at which a catalogue would be saved. Without a file
        // name the folder must hold nothing but the string file.
        GLanguageFileCatalog::setInstance(nullptr);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.lng"});

        auto* catalog = new GLanguageFileCatalog;
        catalog->setFileName(pathOf(folder.filePath("catalog.txt")));
        catalog->infoForFile(pathOf(path));
        GLanguageFileCatalog::setInstance(catalog);
        // The catalogue has to be dropped before its file is read below. The pointer catalog must
        // not be used after this.
        GLanguageFileCatalog::setInstance(nullptr);
        const QByteArray written = readFile(folder.filePath("catalog.txt"));
        QVERIFY(written.startsWith("\xff\xfe#\0B\0E\0G\0I\0N\0D\0I\0C\0T\0"));
        // Skips the two-byte mark and counts in 16-bit units, so a file of 102 bytes gives 50.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2),
                                                (written.size() - 2) / 2);
        QVERIFY2(text.contains(QString::fromUtf8("\"LanguageNameRomanScript\" \"Português\"\r\n")), qPrintable(text));
        QVERIFY(text.contains("\"LanguageID\" \"ptBR\"\r\n"));
        QVERIFY(text.contains("\"PathName\" \"" + path + "\"\r\n"));
    }

    void dumpBesideTheProgram_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("output folder configured") << true;
        QTest::newRow("settings folder by default") << false;
    }
    // Runs the probe twice from its own folder: first without a settings file, which must dump
    // nothing, then with one.
    void dumpBesideTheProgram()
    {
        QFETCH(bool, configured);
        QTemporaryDir folder;
        const QString program = folder.filePath("probe");
        // The program is copied because it looks for its settings beside itself; the temporary
        // folder keeps the build folder out of the test.
        QVERIFY(QFile::copy(QStringLiteral(STRING_DUMP_PROBE), program));
        QProcess probe;
        probe.start(program);
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        QVERIFY(!QDir(folder.filePath("StringFiles")).exists());

        const QString output = configured ? folder.filePath("out") : folder.path();
        const QString settings = folder.filePath("KorvaneStringFiles.prefs");
        // In the default case the file is empty. Its presence is enough to switch the dump on, and
        // the output then goes to the settings folder.
        QVERIFY(writeFile(settings, configured ? "#BEGINPREFS\r\n\"General\"\r\n#BEGINDICT\r\n\"OutputFolder\" \"" +
                                                     output.toUtf8() + "\"\r\n#ENDDICT\r\n#ENDPREFS\r\n"
                                               : QByteArray()));
        probe.start(program);
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);

        const QDir runs(output + "/StringFiles");
        const QStringList runFolders = runs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Exactly one folder, because the first run made none.
        QCOMPARE(runFolders.size(), 1);
        QVERIFY2(QRegularExpression("^strings from run Probe UTC_\\d{8}_\\d{4}_\\d+$").match(runFolders[0]).hasMatch(),
                 qPrintable(runFolders[0]));
        const QDir run(runs.filePath(runFolders[0]));
        const QStringList files = run.entryList(QDir::Files, QDir::Name);
        QVERIFY2(files.contains("PRB__StringFile_enUS_0.lng") && files.contains("PRB__StringFile_enUS_1.lng") &&
                     files.contains("PRB__StringFile_deDE_0.lng"),
                 qPrintable(files.join(", ")));
        QVERIFY(!files.join(",").contains(".."));

        QByteArray winAnsi;
        QByteArray unknown;
        // The WinAnsi table is recognised by its first line, since either of the two enUS files
        // may hold it. The deDE file is found by name.
        for (const QString& name : files) {
            const QByteArray bytes = readFile(run.filePath(name));
            if (bytes.startsWith("StringTable enUS WinAnsiEncoding"))
                winAnsi = bytes;
            if (name == "PRB__StringFile_deDE_0.lng")
                unknown = bytes;
        }
        // Tabs, quotes, backslashes and line ends are written as escapes, while \xfc stays a raw
        // WinAnsi byte.
        QCOMPARE(winAnsi, QByteArray("StringTable enUS WinAnsiEncoding\r\n\tString\t1,\t\"one\"\r\n"
                                     "\tString\t2,\t\"tab\\there \\\"q\\\" \\\\ \\n\xfc\"\r\nEndStringTable\r\n"));
        QVERIFY(unknown.startsWith(QByteArray("\xff\xfeS\0t\0r\0i\0n\0g\0T\0a\0b\0l\0e\0 \0d\0e\0D\0E\0 \0U\0n\0k\0", 34)));

        if (!configured) {
            // The default output folder was stored (in UTF-16) for the next run.
            const QByteArray stored = readFile(settings);
            QVERIFY(stored.startsWith("\xff\xfe#\0B\0E\0G\0I\0N\0P\0R\0E\0F\0S\0"));
            QVERIFY(stored.contains(QByteArray("O\0u\0t\0p\0u\0t\0F\0o\0l\0d\0e\0r\0", 24)));
        }

        // Reading a dumped file back gives the texts.
        GStringFileReader(pathOf(run.filePath("PRB__StringFile_enUS_0.lng"))).read();
        // Both enUS files are read because the text checked next may be in either. Its \n escape
        // comes back as CR LF.
        GStringFileReader(pathOf(run.filePath("PRB__StringFile_enUS_1.lng"))).read();
        QCOMPARE(lookup("enUS", 2), QString::fromUtf8("tab\there \"q\" \\ \r\nü"));
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(tst_GStringFiles)
#include "tst_GStringFiles.moc"
