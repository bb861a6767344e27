// Entry names: the name record of the extra field, the decoding order, and the relative-path checks.
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Zip/Cp437.h"
#include "Kitwrangler/Zip/ZipEntryName.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using KitwranglerFixtures::NameRecord;
using KitwranglerFixtures::NameRecordDeclaring;
using KitwranglerFixtures::TimesRecord;
using KitwranglerFixtures::UnicodePathRecord;

namespace {

// A zip64 record (0x0001) with one 8-byte value, as a writer puts it in front of or behind others.
const QByteArray kZip64Record("\x01\x00\x08\x00\x00\x00\x00\x00\x01\x00\x00\x00", 12);

} // namespace

class tst_ZipEntryName : public QObject
{
    Q_OBJECT

private slots:
    void nameRecord_data();
    void nameRecord();
    void decoding_data();
    void decoding();
    void codePage437();
    void containedPaths_data();
    void containedPaths();
    void relativePaths_data();
    void relativePaths();
    void temporarySiblingNames_data();
    void temporarySiblingNames();
    void keptSiblingNames_data();
    void keptSiblingNames();
    void installersOwnNames_data();
    void installersOwnNames();
};

void tst_ZipEntryName::nameRecord_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");

    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray name = bom + QByteArray("n\xC3\xA4me");
    // A standard extra field: tag 0x5455 (times), little-endian 16-bit length 5.
    const QByteArray standard("\x55\x54\x05\x00\x01\x00\x00\x00\x00", 9);

    QTest::newRow("empty") << QByteArray() << false << QString();
    QTest::newRow("record") << NameRecord(name) << true << QString::fromUtf8("n\u00e4me");
    QTest::newRow("mark alone is an empty text") << NameRecord(bom) << true << QString();
    QTest::newRow("two mark bytes are not a mark") << NameRecord(bom.left(2)) << false << QString();
    QTest::newRow("no byte-order mark") << NameRecord("name") << false << QString();
    QTest::newRow("negative length") << NameRecordDeclaring(-5, name) << false << QString();
    QTest::newRow("length beyond the field") << NameRecordDeclaring(100, name) << false << QString();
    QTest::newRow("data runs past the end") << NameRecordDeclaring(qint32(name.size()) + 1, name + "") << false
                                            << QString();
    QTest::newRow("short header") << QByteArray("\xD3\xD7\x00\x00\x00", 5) << false << QString();
    QTest::newRow("first name record wins") << NameRecord(name) + NameRecord(bom + "second") << true
                                            << QString::fromUtf8("n\u00e4me");
    // Standard records are walked by their own lengths, wherever the name record stands among them.
    QTest::newRow("behind a standard record") << standard + NameRecord(name) << true << QString::fromUtf8("n\u00e4me");
    QTest::newRow("behind times and zip64 records")
        << TimesRecord() + kZip64Record + NameRecord(name) << true << QString::fromUtf8("n\u00e4me");
    QTest::newRow("between standard records")
        << kZip64Record + NameRecord(name) + TimesRecord() << true << QString::fromUtf8("n\u00e4me");
    QTest::newRow("an empty standard record") << QByteArray("\x0a\x00\x00\x00", 4) + NameRecord(name) << true
                                              << QString::fromUtf8("n\u00e4me");
    QTest::newRow("a standard record running past the field ends the walk")
        << QByteArray("\x55\x54\x40\x00\x01", 5) + NameRecord(name) << false << QString();
    QTest::newRow("a standard record's header cut short ends the walk") << QByteArray("\x55\x54\x05", 3) << false
                                                                        << QString();
}

void tst_ZipEntryName::nameRecord()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, found);
    QFETCH(QString, text);
    const Korvane::ZipNameRecord record = Korvane::ParseZipNameRecord(extra);
    QCOMPARE(record.found, found);
    QCOMPARE(record.text, text);
}

void tst_ZipEntryName::decoding_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QString>("name");

    const QByteArray bom("\xEF\xBB\xBF");
    QTest::newRow("record text wins") << QByteArray("raw.txt") << NameRecord(bom + "record.txt") << "record.txt";
    QTest::newRow("empty record: raw bytes as utf-8")
        << QByteArray("\x81.txt") << NameRecord(bom) << "_.txt";
    QTest::newRow("valid utf-8") << QByteArray("\xC3\xBC.txt") << QByteArray() << QString::fromUtf8("\u00fc.txt");
    QTest::newRow("not utf-8: code page 437") << QByteArray("\x81.txt") << QByteArray() << QString::fromUtf8("\u00fc.txt");
    QTest::newRow("controls and wildcards") << QByteArray("a\x01*b?.txt") << QByteArray() << "a__b_.txt";
    QTest::newRow("slashes, backslashes and colons stay") << QByteArray("a/b\\c:d") << QByteArray() << "a/b\\c:d";

    // The Unicode path record (as Windows tools write it beside a name in the OEM code page) names the
    // entry while its CRC is that of the raw name.
    const QByteArray oem("\x93\x96.txt");
    const QString japan = QString::fromUtf8("\u65e5\u672c.txt");
    QTest::newRow("unicode path record") << oem << UnicodePathRecord(oem, japan.toUtf8()) << japan;
    QTest::newRow("unicode path record behind times and zip64 records")
        << oem << TimesRecord() + kZip64Record + UnicodePathRecord(oem, japan.toUtf8()) << japan;
    QTest::newRow("unicode path record of another raw name: code page 437")
        << oem << UnicodePathRecord("other.txt", japan.toUtf8()) << QString::fromUtf8("\u00f4\u00fb.txt");
    QTest::newRow("unicode path record that is not utf-8: code page 437")
        << oem << UnicodePathRecord(oem, "\xff.txt") << QString::fromUtf8("\u00f4\u00fb.txt");
    QTest::newRow("the name record wins over the unicode path record")
        << oem << UnicodePathRecord(oem, japan.toUtf8()) + NameRecord(bom + "record.txt") << "record.txt";
}

void tst_ZipEntryName::decoding()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, extra);
    QFETCH(QString, name);
    QCOMPARE(Korvane::DecodeZipEntryName(raw, extra), name);
}

void tst_ZipEntryName::codePage437()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    const QString decoded = Korvane::DecodeCp437(all);
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(decoded.left(128), QString::fromLatin1(all.left(128)));
    QCOMPARE(decoded.at(0x80), QChar(0x00C7));
    QCOMPARE(decoded.at(0xE1), QChar(0x00DF));
    QCOMPARE(decoded.at(0xFF), QChar(0x00A0));
}

void tst_ZipEntryName::containedPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("contained");
    QTest::newRow("plain") << "a/b.txt" << true;
    QTest::newRow("dots in names") << "a/..b/c..txt" << true;
    QTest::newRow("single dot") << "./a" << true;
    QTest::newRow("parent") << "../a" << false;
    QTest::newRow("inner parent") << "a/../../b" << false;
    QTest::newRow("backslash parent") << "a\\..\\..\\b" << false;
    QTest::newRow("trailing parent") << "a/.." << false;
    QTest::newRow("absolute") << "/etc/x" << false;
    QTest::newRow("absolute backslash") << "\\etc\\x" << false;
    QTest::newRow("drive") << "C:/x" << false;
    QTest::newRow("drive relative") << "c:x" << false;
    QTest::newRow("colon later") << "a:b/c:d" << false;
    QTest::newRow("colon after two letters") << "ab:c" << true;
}

void tst_ZipEntryName::containedPaths()
{
    QFETCH(QString, name);
    QFETCH(bool, contained);
    QCOMPARE(Korvane::IsContainedRelativePath(Korvane::ZipEntryRelativePath(name)), contained);
}

void tst_ZipEntryName::relativePaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relative");
    QTest::newRow("plain") << "Korvane/a.txt" << "Korvane/a.txt";
    QTest::newRow("backslashes") << "Korvane\\a\\b.txt" << "Korvane/a/b.txt";
    // "." components name the folder they stand in, as other zip readers take them (bsdtar writes "./").
    QTest::newRow("leading dot") << "./Korvane/a.txt" << "Korvane/a.txt";
    QTest::newRow("leading dots") << "././Korvane/a/" << "Korvane/a/";
    QTest::newRow("inner dots") << "Korvane/./a/././b.txt" << "Korvane/a/b.txt";
    QTest::newRow("backslashed dots") << ".\\Korvane\\.\\b.txt" << "Korvane/b.txt";
    QTest::newRow("trailing dot names a folder") << "Korvane/." << "Korvane/";
    QTest::newRow("the folder itself stays") << "./" << "./";
    QTest::newRow("a dot alone stays") << "." << ".";
    QTest::newRow("no dot dropped into an absolute path") << ".//x" << ".//x";
    QTest::newRow("absolute stays absolute") << "/./x" << "/x";
    QTest::newRow("names with dots stay") << ".hidden/..x/x." << ".hidden/..x/x.";
    QTest::newRow("parent stays") << "./../x" << "../x";
    // A list names its files as entries are named: composed, with '_' for what no file name holds.
    QTest::newRow("decomposed") << QString::fromUtf8("Korvane/Men\u0075\u0308.qm") << QString::fromUtf8("Korvane/Men\u00fc.qm");
    QTest::newRow("wildcards") << "Korvane/a?b*.qm" << "Korvane/a_b_.qm";
}

void tst_ZipEntryName::relativePaths()
{
    QFETCH(QString, name);
    QFETCH(QString, relative);
    QCOMPARE(Korvane::ZipEntryRelativePath(name), relative);
}

void tst_ZipEntryName::temporarySiblingNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("stem"); // what of the name the sibling's keeps
    const QString longest(240, 'a');   // with the dot and ".part-" and 8 digits: 255 bytes
    QTest::newRow("short") << "Client.qm" << "Client.qm";
    QTest::newRow("240 bytes: whole") << longest << longest;
    QTest::newRow("241 bytes: cut") << longest + "b" << longest;
    QTest::newRow("255 bytes: cut") << QString(255, 'c') << QString(240, 'c');
    // Three bytes a character: 80 of them fill the room.
    const QString chinese = QString(100, QChar(0x65e5));
    QTest::newRow("cut between characters") << chinese << chinese.left(80);
    // A character outside the basic plane (four bytes, two UTF-16 units) is never split.
    const QString emoji = QString::fromUtf8("\U0001F600");
    QTest::newRow("a surrogate pair stays whole") << QString(238, 'd') + emoji << QString(238, 'd');
}

void tst_ZipEntryName::temporarySiblingNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, stem);
    const QString sibling = Korvane::TemporarySiblingName(fileName, 0x2a);
    QCOMPARE(sibling, QLatin1Char('.') + stem + QStringLiteral(".part-0000002a"));
    QVERIFY(sibling.toUtf8().size() <= Korvane::kLongestFileName);
}

void tst_ZipEntryName::keptSiblingNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("stem"); // what of the name the sibling keeps; empty: the whole, unmarked
    QTest::addColumn<QString>("twin"); // a name alike as far as the cut, whose sibling differs
    // The dot, the suffix (11 bytes) and the mark "~<16 hex digits>" leave 226 bytes of a cut name.
    QTest::newRow("short") << "Client.qm" << QString() << QString();
    QTest::newRow("243 bytes: whole, 255 with the dot and the suffix") << QString(243, 'a') << QString() << QString();
    QTest::newRow("244 bytes: cut") << QString(244, 'a') << QString(226, 'a') << QString(243, 'a') + "b";
    QTest::newRow("255 bytes: cut") << QString(255, 'c') << QString(226, 'c') << QString(254, 'c') + "d";
    QTest::newRow("alike but for their last character")
        << QString(246, 's') + "1.qm" << QString(226, 's') << QString(246, 's') + "2.qm";
    // Three bytes a character: 75 of them fit in 226 bytes.
    const QString chinese = QString(84, QChar(0x65e5));
    QTest::newRow("cut between characters") << chinese << chinese.left(75) << chinese.left(83) + QChar(0x6708);
    // A character outside the basic plane (four bytes, two UTF-16 units) is never split.
    const QString emoji = QString::fromUtf8("\U0001F600");
    QTest::newRow("a surrogate pair stays whole")
        << QString(224, 'd') + emoji + QString(20, 'd') << QString(224, 'd') << QString(224, 'd') + emoji + QString(21, 'd');
}

// A kept file's name stays within the limit; where it is cut, a mark after the cut keeps the siblings
// of names alike as far as the cut apart, and a name tells its sibling again.
void tst_ZipEntryName::keptSiblingNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, stem);
    QFETCH(QString, twin);
    const QString suffix = QStringLiteral(".replaced-0");
    const QString sibling = Korvane::HiddenSiblingName(fileName, suffix, true);
    QVERIFY(sibling.toUtf8().size() <= Korvane::kLongestFileName);
    QCOMPARE(Korvane::HiddenSiblingName(fileName, suffix, true), sibling);
    if (stem.isEmpty()) {
        QCOMPARE(sibling, QLatin1Char('.') + fileName + suffix);
        return;
    }
    const QRegularExpression form(QStringLiteral("^\\.(.*)~[0-9a-f]{16}\\.replaced-0$"));
    const QRegularExpressionMatch match = form.match(sibling);
    QVERIFY2(match.hasMatch(), qPrintable(sibling));
    QCOMPARE(match.captured(1), stem);
    const QString twinSibling = Korvane::HiddenSiblingName(twin, suffix, true);
    QVERIFY(twinSibling.toUtf8().size() <= Korvane::kLongestFileName);
    QVERIFY(twinSibling.startsWith(QLatin1Char('.') + stem + QLatin1Char('~')));
    QVERIFY(twinSibling != sibling);
}

void tst_ZipEntryName::installersOwnNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("own");
    const QString longName = QString(250, 'l') + QStringLiteral(".qm");
    // Every name the installer makes, as it makes them.
    QTest::newRow("a journal") << Korvane::NewJournalName(0xdeadbeef) << true;
    QTest::newRow("an earlier version's lock file")
        << Korvane::EarlierLockFileOf(Korvane::NewJournalName(0xdeadbeef)) << true;
    QTest::newRow("the run lock file") << QFileInfo(Korvane::RunLockFileOf(QStringLiteral("/common"))).fileName() << true;
    QTest::newRow("a kept file") << Korvane::KeptFileName(QStringLiteral("readme.txt"), 0) << true;
    QTest::newRow("a kept file of a cut name") << Korvane::KeptFileName(longName, 99) << true;
    QTest::newRow("a temporary sibling") << Korvane::TemporarySiblingName(QStringLiteral("data.bin"), 0xabcd) << true;
    QTest::newRow("a temporary sibling of a cut name") << Korvane::TemporarySiblingName(longName, 0xffffffff) << true;
    // As a file system that ignores case reads them.
    QTest::newRow("a journal in capitals") << ".UNFINISHED-00000000DEADBEEF.JOURNAL" << true;
    QTest::newRow("a kept file in capitals") << ".README.TXT.REPLACED-0" << true;
    QTest::newRow("a temporary sibling in capitals") << ".DATA.BIN.PART-0000ABCD" << true;
    // As Windows, for which packs are made, opens them: the dots and blanks that end a name dropped, a
    // stream of a file taken for the file.
    QTest::newRow("the run lock file ending in a dot") << ".kitwrangler-run.lock." << true;
    QTest::newRow("a kept file ending in blanks and dots") << ".readme.txt.replaced-0 . " << true;
    QTest::newRow("a journal's data stream") << Korvane::NewJournalName(0xdeadbeef) + "::$DATA" << true;
    QTest::newRow("a stream of a temporary sibling") << ".data.bin.part-0000abcd:extra:$DATA" << true;
    // Names alike that the installer neither makes nor knows again.
    QTest::newRow("a plain name") << "Client.qm" << false;
    QTest::newRow("not hidden") << "readme.txt.replaced-0" << false;
    QTest::newRow("an attempt of four digits") << ".readme.txt.replaced-1000" << false;
    QTest::newRow("seven hex digits") << ".data.bin.part-000abcd" << false;
    QTest::newRow("a digit that is not hex") << ".data.bin.part-0000abcg" << false;
    QTest::newRow("a journal's backup") << ".unfinished-0000000000000000.journal.bak" << false;
    QTest::newRow("a journal's name not hidden") << "unfinished-0000000000000000.journal" << false;
    QTest::newRow("another lock") << ".kitwrangler.lock" << false;
    QTest::newRow("the run lock file's name and more") << ".kitwrangler-run.lock.old" << false;
    QTest::newRow("a stream of a plain file named like a kept one") << "readme.txt:.readme.txt.replaced-0" << false;
}

// The names no pack may give a file or folder: each the installer makes or knows again, no other.
void tst_ZipEntryName::installersOwnNames()
{
    QFETCH(QString, name);
    QFETCH(bool, own);
    QCOMPARE(Korvane::IsInstallersOwnName(name), own);
}

QTEST_GUILESS_MAIN(tst_ZipEntryName)
#include "tst_ZipEntryName.moc"
