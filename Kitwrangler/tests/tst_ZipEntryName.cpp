// Entry names: the name record of the extra field, the decoding order, and the relative-path checks.
#include "Kitwrangler/Sources/Cp437.h"
#include "Kitwrangler/Sources/ZipEntryName.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QTest>

using KitwranglerFixtures::NameRecord;
using KitwranglerFixtures::NameRecordDeclaring;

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
    QTest::newRow("other tag skipped")
        << QByteArray("\x01\x02\x00\x00\x00\x01Z", 7) + NameRecord(name) << true << QString::fromUtf8("n\u00e4me");
    QTest::newRow("first name record wins") << NameRecord(name) + NameRecord(bom + "second") << true
                                            << QString::fromUtf8("n\u00e4me");
    QTest::newRow("standard field ends the scan") << standard + NameRecord(name) << false << QString();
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

QTEST_GUILESS_MAIN(tst_ZipEntryName)
#include "tst_ZipEntryName.moc"
