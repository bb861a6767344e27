// Reading zip archives: entry names, extraction into a folder and into memory, refused entries.
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Zip/ZipArchive.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using KitwranglerFixtures::NameRecordDeclaring;
using KitwranglerFixtures::RawZipEntry;
using KitwranglerFixtures::Utf8NameRecord;
using KitwranglerFixtures::ZipEntryBlueprint;
using Damage = KitwranglerFixtures::ZipEntryBlueprint::Damage;
using KitwranglerTests::LogCapture;
using KitwranglerTests::TreeOf;
using Korvane::ZipArchive;

using Entries = QVector<ZipEntryBlueprint>;
// QTest stores the cells of a data row by their metatype, so this type has to be declared to Qt
// before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Entries)

namespace {

QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

// Bytes that deflate does not shrink to nothing.
QByteArray sample(int size)
{
    // The value of byte i follows from i alone, so a test can call sample() again with the same
    // size and compare, without keeping the first copy. Byte 13 is (91 + 1) % 251 = 92; byte 36 is
    // (252 + 2) % 251 = 3. The i / 13 term shifts the sequence a little every 13 bytes.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 13) % 251);
    return bytes;
}

// What a read into memory gave, for comparing: the bytes, or "(none)".
QByteArray shown(const std::optional<QByteArray>& bytes)
{
    // An entry that was read but is empty gives empty bytes, which differ from "(none)", so a
    // refusal can't pass for an empty entry.
    return bytes ? *bytes : QByteArray("(none)");
}

// The outcome of one walk over an archive. Errors are kept for failed entries only, in walk order,
// so errors has no fixed relation to the indexes of names.
struct Extraction
{
    int count = 0;
    QStringList names;
    QStringList errors;
};

// Walks the archive once and tries to extract each entry without a password. A failed entry
// doesn't stop the walk, so a test sees both the refusals and what was written after them.
Extraction extractAll(const QString& archivePath, const QString& target)
{
    Extraction result;
    ZipArchive archive(archivePath);
    result.count = archive.StartIterate();
    for (; !archive.AtEnd(); archive.Next()) {
        // The name is taken before the extraction is tried, so refused entries are listed too.
        result.names.append(archive.CurrentName());
        // LastError() is read straight after the failing call, before Next() or another extraction
        // can change what it tells.
        if (!archive.ExtractCurrentToFolder(target, QString()))
            result.errors.append(archive.LastError());
    }
    return result;
}

} // namespace

// Checks ZipArchive from the outside: a test writes an archive into a scratch folder, walks or
// extracts it, and compares the names, bytes, messages and files on disk with what it expects. Qt
// Test calls a slot ending in _data once to collect the rows, then runs init() and the test of the
// same name for each row, so no row sees files of another. Expected messages are compared in full,
// so a change of wording in ZipArchive has to be repeated here.
class tst_ZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void extraction_data();
    void extraction();
    void missingArchiveIsLoggedOnEveryStart();
    void readOnlyTargetIsNotWritten();
    void nothingIsWrittenThroughALink();
    void replacedFileGetsTheNewBytes();
    void modeAddsNoGroupOrOtherWrite_data();
    void modeAddsNoGroupOrOtherWrite();
    void extractToMemoryRestartsTheWalk();
    void extractToMemoryGivesWholeEntriesOnly_data();
    void extractToMemoryGivesWholeEntriesOnly();
    void extractToMemoryStopsAtTheLimit();
    void damagedDirectoryIsToldAndWalkedAsRead_data();
    void damagedDirectoryIsToldAndWalkedAsRead();
    void zip64FormsReadAsAnyOther_data();
    void zip64FormsReadAsAnyOther();
    void encryptedEntryNeedsItsPassword();
    void unreadableStorageIsRefused_data();
    void unreadableStorageIsRefused();
    void overlappingEntriesAreDamage_data();
    void overlappingEntriesAreDamage();

private:
    // Owned here and replaced by each init(); destroying the QTemporaryDir removes the folder with
    // all that the previous test left in it.
    std::unique_ptr<QTemporaryDir> m_scratch;
    // Absolute and without a trailing slash, so tests append "/name" to it.
    QString m_target;
    // The archive lies beside "outer", not in the target, so a listing of the target shows
    // extracted files alone. It needs m_scratch, which is null until init() has run; the _data
    // slots therefore can't call it.
    QString zipPath() const { return m_scratch->filePath(QStringLiteral("archive.zip")); }
};

// A QVERIFY that fails in here makes Qt Test skip the test function, so the tests may rely on an
// existing, empty target.
void tst_ZipArchive::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    // Two levels down, so that a name that climbs out would still land inside the scratch folder.
    m_target = m_scratch->filePath(QStringLiteral("outer/target"));
    QVERIFY(QDir().mkpath(m_target));
}

// Each row gives the entries to write and three separate results: the names the walk reports, the
// tree on disk and the errors. A refused entry still appears among the names but not in the tree.
// In the tree, folders end in a slash and paths are sorted, so its order may differ from that of
// the entries.
void tst_ZipArchive::extraction_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("tree");  // below the target
    // The placeholders are needed because the rows are made before init() has created the scratch
    // folder whose paths the messages contain.
    QTest::addColumn<QStringList>("errors"); // "%T" stands for the target folder, "%A" for the archive

    // The three bytes of the UTF-8 byte-order mark. The rows below show that a name record counts
    // only if its text begins with them.
    const QByteArray bom("\xEF\xBB\xBF");
    // One expected name for three spellings in the archive: the UTF-8 bytes C3 A9, the single code
    // page 437 byte 82, and a plain e followed by the combining accent CC 81.
    const QString cafe = QString::fromUtf8("caf\u00e9.txt");

    QTest::newRow("empty archive") << Entries{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("folder entry") << Entries{ZipEntryBlueprint::folder("docs/")} << QStringList{"docs/"}
                                  << QStringList{"docs/"} << QStringList{};
    QTest::newRow("nested file without folder entries")
        << Entries{ZipEntryBlueprint::file("a/b/c.txt", "c")} << QStringList{"a/b/c.txt"}
        << QStringList{"a/", "a/b/", "a/b/c.txt"} << QStringList{};
    // The walk reports the backslash as it is stored, while extraction takes it for a separator
    // and makes the folder "a".
    QTest::newRow("backslash separators") << Entries{ZipEntryBlueprint::file("a\\b.txt", "b")} << QStringList{"a\\b.txt"}
                                          << QStringList{"a/", "a/b.txt"} << QStringList{};
    QTest::newRow("utf-8 name") << Entries{ZipEntryBlueprint::file(cafe.toUtf8(), "x")} << QStringList{cafe}
                                << QStringList{cafe} << QStringList{};
    // The byte 82 can't stand alone in UTF-8, so the name has to be read as code page 437, where
    // it is the accented e.
    QTest::newRow("code page 437 name") << Entries{ZipEntryBlueprint::file("caf\x82.txt", "x")} << QStringList{cafe}
                                        << QStringList{cafe} << QStringList{};
    QTest::newRow("decomposed name written composed")
        << Entries{ZipEntryBlueprint::file(utf8("cafe\xCC\x81.txt"), "x")} << QStringList{cafe} << QStringList{cafe}
        << QStringList{};
    // Eight characters are replaced: ? * " < > | as well as the tab and the delete character. The
    // replacement already shows in the reported name, not just on disk.
    QTest::newRow("characters that become _")
        << Entries{ZipEntryBlueprint::file("a?b*c\"d<e>f|g\th\x7fi.txt", "x")} << QStringList{"a_b_c_d_e_f_g_h_i.txt"}
        << QStringList{"a_b_c_d_e_f_g_h_i.txt"} << QStringList{};

    // The header says plain.txt and the record in the extra field says otherwise; the record has
    // to win, in the walk and on disk.
    ZipEntryBlueprint record = ZipEntryBlueprint::file("plain.txt", "x");
    record.extraField = Utf8NameRecord(QString::fromUtf8("r\u00e9cord.txt"));
    QTest::newRow("name record") << Entries{record} << QStringList{QString::fromUtf8("r\u00e9cord.txt")}
                                 << QStringList{QString::fromUtf8("r\u00e9cord.txt")} << QStringList{};
    // The record holds the byte-order mark and no name after it. That still switches the raw name
    // to UTF-8, where the byte 82 is invalid and becomes "_", although the same raw name without a
    // record gives the accented e.
    ZipEntryBlueprint emptyRecord = ZipEntryBlueprint::file("caf\x82.txt", "x");
    emptyRecord.extraField = KitwranglerFixtures::NameRecord(bom);
    QTest::newRow("empty name record reads the raw name as utf-8")
        << Entries{emptyRecord} << QStringList{"caf_.txt"} << QStringList{"caf_.txt"} << QStringList{};
    // A negative length must not be used as a count of bytes to read; the record is passed over
    // and the header's name stays.
    ZipEntryBlueprint negative = ZipEntryBlueprint::file("plain.txt", "x");
    negative.extraField = NameRecordDeclaring(-1, bom + "other.txt");
    QTest::newRow("name record of negative length") << Entries{negative} << QStringList{"plain.txt"}
                                                    << QStringList{"plain.txt"} << QStringList{};
    // The record claims 1000 bytes while 12 follow, 3 of the mark and 9 of "other.txt". Believing
    // the claim would read past the extra field, so the header's name is expected.
    ZipEntryBlueprint oversize = ZipEntryBlueprint::file("plain.txt", "x");
    oversize.extraField = NameRecordDeclaring(1000, bom + "other.txt");
    QTest::newRow("name record longer than the extra field")
        << Entries{oversize} << QStringList{"plain.txt"} << QStringList{"plain.txt"} << QStringList{};
    ZipEntryBlueprint noBom = ZipEntryBlueprint::file("plain.txt", "x");
    noBom.extraField = KitwranglerFixtures::NameRecord("other.txt");
    QTest::newRow("name record without byte-order mark")
        << Entries{noBom} << QStringList{"plain.txt"} << QStringList{"plain.txt"} << QStringList{};

    // The mismatch is known only once all bytes have been inflated, so the check also covers that
    // what was written by then is taken away again. The good entry in front shows that one bad
    // entry costs just itself.
    ZipEntryBlueprint spoiled = ZipEntryBlueprint::file("bad.txt", "inflates but does not check");
    spoiled.damage = Damage::Crc;
    QTest::newRow("crc mismatch leaves no file")
        << Entries{ZipEntryBlueprint::file("good.txt", "g"), spoiled} << QStringList{"good.txt", "bad.txt"}
        << QStringList{"good.txt"} << QStringList{"%A is damaged: its entry bad.txt does not match its checksum."};
    // A CRC of the bytes that came matches no whole entry: the count must catch it.
    ZipEntryBlueprint endsEarly = ZipEntryBlueprint::file("short.bin", sample(10000));
    endsEarly.damage = Damage::EndsEarly;
    QTest::newRow("deflate stream that ends early leaves no file")
        << Entries{ZipEntryBlueprint::file("good.txt", "g"), endsEarly} << QStringList{"good.txt", "short.bin"}
        << QStringList{"good.txt"}
        << QStringList{"The entry short.bin of %A ends after 5000 of its 10000 bytes. %A is probably corrupt."};
    // The opposite of the case above: the stream goes on after the 10000 declared bytes. The
    // declared size is the bound, and a cut-off file must not stay either.
    ZipEntryBlueprint longer = ZipEntryBlueprint::file("long.bin", sample(10000));
    longer.damage = Damage::Longer;
    QTest::newRow("deflate stream longer than declared leaves no file")
        << Entries{longer} << QStringList{"long.bin"} << QStringList{}
        << QStringList{"The entry long.bin of %A inflates beyond its declared size."};

    // The message repeats the name as the archive holds it, backslashes and drive letter included.
    const auto outside = [](const char* name) {
        return QStringLiteral("Refused the entry %1: its path leads outside the target folder.").arg(QLatin1String(name));
    };
    // The ways out of the target: a step up, an absolute path, a step up with a backslash, a drive
    // letter, a path that first goes down, and a folder entry. "ok/../../w" goes into ok, back to
    // the target and then one above it. The empty tree also demands that no "ok" folder is made on
    // the way.
    QTest::newRow("hostile names")
        << Entries{ZipEntryBlueprint::file("../x", "1"), ZipEntryBlueprint::file("/abs", "2"), ZipEntryBlueprint::file("..\\y", "3"),
               ZipEntryBlueprint::file("C:/z", "4"), ZipEntryBlueprint::file("ok/../../w", "5"), ZipEntryBlueprint::folder("../up/")}
        << QStringList{"../x", "/abs", "..\\y", "C:/z", "ok/../../w", "../up/"} << QStringList{}
        << QStringList{outside("../x"), outside("/abs"), outside("..\\y"), outside("C:/z"), outside("ok/../../w"),
               outside("../up/")};
    // The link is refused by its kind, whatever it points to, and the entry behind it is still
    // extracted.
    QTest::newRow("symbolic link entry")
        << Entries{ZipEntryBlueprint::symlink("link", "/etc/passwd"), ZipEntryBlueprint::file("after.txt", "a")}
        << QStringList{"link", "after.txt"} << QStringList{"after.txt"}
        << QStringList{"Refused the entry link: it is a symbolic link."};

    // The MS-DOS folder attribute makes a folder of an entry without data; one with data is a file, as
    // other readers write it.
    ZipEntryBlueprint attributedFile = ZipEntryBlueprint::file("attributed.txt", "data");
    attributedFile.externalAttributes |= 0x10;
    // Neither this name nor the one above ends in a slash, so the attribute together with the
    // amount of data has to decide.
    ZipEntryBlueprint attributedFolder = ZipEntryBlueprint::file("attributed", QByteArray());
    attributedFolder.externalAttributes |= 0x10;
    QTest::newRow("folder attribute with data: a file") << Entries{attributedFile} << QStringList{"attributed.txt"}
                                                        << QStringList{"attributed.txt"} << QStringList{};
    QTest::newRow("folder attribute without data: a folder") << Entries{attributedFolder} << QStringList{"attributed"}
                                                             << QStringList{"attributed/"} << QStringList{};

    // A file system takes names of up to 255 bytes; the temporary name a file is written under first
    // must fit too.
    const QString longest(255, 'z');
    const QString folder241 = QString(241, 'f');
    QTest::newRow("names of 241 and 255 bytes")
        << Entries{ZipEntryBlueprint::file(longest.toUtf8(), "z"), ZipEntryBlueprint::file((folder241 + "/" + longest).toUtf8(), "f")}
        << QStringList{longest, folder241 + "/" + longest} << QStringList{folder241 + "/", folder241 + "/" + longest, longest}
        << QStringList{};
    const QString tooLong = longest + "y";
    // The folder name alone takes 62 * 1024 = 63488 bytes. With "/x.txt" the path has 63494, which
    // still fits the 16-bit name length of a zip header, whose limit is 65535.
    const QString folder62k = QString(62 * 1024, 'k') + "/x.txt";
    // Builds the expected message for a name too long to show whole: its first 60 characters, an
    // ellipsis and its last 60. The byte count is that of the one offending part of the path, not
    // of the path: 63488 for the long folder, not 63494.
    const auto refusedLong = [](const QString& name, qsizetype bytes) {
        const QString shown = name.left(60) + QChar(0x2026) + name.right(60);
        return QStringLiteral("Refused the entry %1: a name on its path is too long (%2 bytes, where a file or folder "
                              "name may take 255).")
            .arg(shown)
            .arg(bytes);
    };
    QTest::newRow("names longer than 255 bytes")
        << Entries{ZipEntryBlueprint::file(tooLong.toUtf8(), "y"), ZipEntryBlueprint::file(folder62k.toUtf8(), "k")}
        << QStringList{tooLong, folder62k} << QStringList{}
        << QStringList{refusedLong(tooLong, 256), refusedLong(folder62k, 62 * 1024)};
}

// Runs a row of extraction_data(): writes the archive, extracts all of it, then compares the
// count, names, errors and tree.
void tst_ZipArchive::extraction()
{
    QFETCH(Entries, entries);
    QFETCH(QStringList, names);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, errors);
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(), entries));

    const Extraction result = extractAll(zipPath(), m_target);
    // The count is that of all entries in the archive, including those that are then refused.
    QCOMPARE(result.count, int(entries.size()));
    QCOMPARE(result.names, names);
    QStringList expectedErrors;
    // The row's string is copied first, since replace() changes the string it is called on. It
    // replaces every occurrence, which the message naming the archive twice depends on.
    for (const QString& error : errors)
        expectedErrors.append(
            QString(error).replace(QStringLiteral("%T"), m_target).replace(QStringLiteral("%A"), zipPath()));
    QCOMPARE(result.errors, expectedErrors);
    QCOMPARE(TreeOf(m_target), tree);
    // Nothing landed beside the target, and no temporary file stayed.
    QCOMPARE(TreeOf(m_scratch->filePath(QStringLiteral("outer"))).filter(QRegularExpression("^[^/]+/?$")),
        QStringList{"target/"});
    // The pattern keeps the top level of a listing: "outer/" matches, "outer/target/" does not.
    // The parentheses around the list stop its comma from splitting the macro's arguments.
    QCOMPARE(TreeOf(m_scratch->path()).filter(QRegularExpression("^[^/]+/?$")), (QStringList{"archive.zip", "outer/"}));
}

// An archive that can't be opened behaves like an empty one: a count of 0 and a walk that is at
// its end at once. Each start tries to open it again and logs again, hence two equal messages.
void tst_ZipArchive::missingArchiveIsLoggedOnEveryStart()
{
    // Created before the archive, so that nothing logged by the archive is missed.
    LogCapture log;
    const QString missing = m_scratch->filePath(QStringLiteral("missing.zip"));
    ZipArchive archive(missing);
    QCOMPARE(archive.StartIterate(), 0);
    QVERIFY(archive.AtEnd());
    QCOMPARE(archive.StartIterate(), 0);
    QCOMPARE(log.messages(), QStringList(2, QStringLiteral("Can't open zip archive: ") + missing));
    QCOMPARE(log.lines.first().level, -2);
    QCOMPARE(log.lines.first().context, QStringLiteral("ZipArchive:: OpenArchive"));
    // A failed opening goes to the log alone; LastError() keeps its initial text.
    QCOMPARE(archive.LastError(), QStringLiteral("No last error, the user should not get this message."));
}

// On Unix, renaming a file over a read-only one needs write access to the folder only, so the
// system would not stop the replacement. Keeping the old bytes depends on the permissions of the
// target file being looked at.
void tst_ZipArchive::readOnlyTargetIsNotWritten()
{
    const QString file = m_target + QStringLiteral("/locked.txt");
    QVERIFY(KitwranglerTests::WriteFile(file, "old"));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(), {ZipEntryBlueprint::file("locked.txt", "new")}));

    const Extraction result = extractAll(zipPath(), m_target);
    QCOMPARE(result.errors, QStringList{QStringLiteral("Can't write %1: the file is read-only.").arg(file)});
    QCOMPARE(KitwranglerTests::ReadAll(file), QByteArray("old"));
    // The refusal leaves no temporary file beside the locked one.
    QCOMPARE(TreeOf(m_target), QStringList{"locked.txt"});
}

// Covers a link to a folder in the middle of a path and a link in the place of the file itself. A
// path check on the text alone passes all three entries, as their names stay below the target; the
// disk has to be looked at.
void tst_ZipArchive::nothingIsWrittenThroughALink()
{
    const QString elsewhere = m_scratch->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::link(elsewhere, m_target + QStringLiteral("/linked")));
    // This link dangles, since elsewhere/file.txt doesn't exist. A test for existence that follows
    // links would report nothing there, and writing through it would create the file outside the
    // target.
    QVERIFY(QFile::link(elsewhere + QStringLiteral("/file.txt"), m_target + QStringLiteral("/file.txt")));
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(),
        {ZipEntryBlueprint::file("linked/x.txt", "x"), ZipEntryBlueprint::folder("linked/sub/"),
            ZipEntryBlueprint::file("file.txt", "f")}));

    const Extraction result = extractAll(zipPath(), m_target);
    const QString link = m_target + QStringLiteral("/linked");
    // For the first two entries the message names the link on the path, not the file or folder
    // that would have been made below it.
    QCOMPARE(result.errors,
        (QStringList{QStringLiteral("Refused the entry linked/x.txt: %1 is a symbolic link.").arg(link),
            QStringLiteral("Refused the entry linked/sub/: %1 is a symbolic link.").arg(link),
            QStringLiteral("Refused the entry file.txt: %1/file.txt is a symbolic link.").arg(m_target)}));
    // The real check: the place the links point to is still empty.
    QCOMPARE(TreeOf(elsewhere), QStringList{});
}

void tst_ZipArchive::replacedFileGetsTheNewBytes()
{
    const QString file = m_target + QStringLiteral("/same.txt");
    // Longer than the new content on purpose of the check: writing "new" over it without cutting
    // the rest would leave "new and longer".
    QVERIFY(KitwranglerTests::WriteFile(file, "old and longer"));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(), {ZipEntryBlueprint::file("same.txt", "new")}));

    QCOMPARE(extractAll(zipPath(), m_target).errors, QStringList{});
    QCOMPARE(KitwranglerTests::ReadAll(file), QByteArray("new"));
    // The replaced file's permissions carry over; nothing of the old file stays aside.
    QVERIFY(QFileInfo(file).permissions() & QFile::ExeOwner);
    QCOMPARE(TreeOf(m_target), QStringList{"same.txt"});
}

void tst_ZipArchive::modeAddsNoGroupOrOtherWrite_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("file") << false;
    QTest::newRow("folder") << true;
}

// Both entries ask for 0777, below the type bits 0100000 of a regular file and 040000 of a folder.
// What is expected on disk is 0755: everything asked for except writing by group and others.
void tst_ZipArchive::modeAddsNoGroupOrOtherWrite()
{
    QFETCH(bool, folder);
    const ZipEntryBlueprint entry = folder ? ZipEntryBlueprint::folder("open/").withUnixMode(040777)
                                      : ZipEntryBlueprint::file("open.sh", "#!/bin/sh\n").withUnixMode(0100777);
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(), {entry}));
    QCOMPARE(extractAll(zipPath(), m_target).errors, QStringList{});

    const QFile::Permissions permissions = QFileInfo(m_target + (folder ? "/open" : "/open.sh")).permissions();
    // The bits are tested one at a time, because a test against all of them together would pass as
    // soon as a single one was set.
    for (const QFile::Permission expected : {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner, QFile::ReadGroup,
             QFile::ExeGroup, QFile::ReadOther, QFile::ExeOther})
        QVERIFY(permissions & expected);
    QVERIFY(!(permissions & QFile::WriteGroup));
    QVERIFY(!(permissions & QFile::WriteOther));
}

// Each ExtractToMemory() call searches from the first entry, wherever the walk stood, and leaves
// the walk on the entry it found.
void tst_ZipArchive::extractToMemoryRestartsTheWalk()
{
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(),
        {ZipEntryBlueprint::file("a/one.txt", "1"), ZipEntryBlueprint::file("b/two.man", "manifest"),
            ZipEntryBlueprint::file("c/three.MAN", "upper")}));
    ZipArchive archive(zipPath());
    const QRegularExpression manifest(QStringLiteral(".*\\.man"));
    QCOMPARE(shown(archive.ExtractToMemory(manifest, QString())), QByteArray("manifest"));
    QCOMPARE(archive.CurrentName(), QStringLiteral("b/two.man"));
    // The walk already stands on b/two.man. A search that went on from there would meet only
    // c/three.MAN and give "upper" or nothing, but not "manifest" again.
    QCOMPARE(shown(archive.ExtractToMemory(manifest, QString())), QByteArray("manifest"));
    // The pattern must match the whole name.
    QCOMPARE(shown(archive.ExtractToMemory(QRegularExpression(QStringLiteral("two")), QString())), QByteArray("(none)"));
    // A search without a match has gone through the whole archive and leaves the walk at its end.
    QVERIFY(archive.AtEnd());
}

// The three damaged rows expect nothing at all instead of the bytes that could be read, each with
// its own log message.
void tst_ZipArchive::extractToMemoryGivesWholeEntriesOnly_data()
{
    QTest::addColumn<int>("damage"); // a ZipEntryBlueprint::Damage
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("whole") << int(Damage::None) << sample(10000) << QStringList{};
    // minizip compares the checksum when the entry is closed after a full read, so the error comes
    // from the close call. The bytes may be handed out only after that call has succeeded.
    QTest::newRow("crc mismatch") << int(Damage::Crc) << QByteArray("(none)")
                                  << QStringList{"Error with zipfile in unzCloseCurrentFile"};
    QTest::newRow("deflate stream that ends early")
        << int(Damage::EndsEarly) << QByteArray("(none)") << QStringList{"Entry ends before its declared size: x.man"};
    QTest::newRow("deflate stream longer than declared")
        << int(Damage::Longer) << QByteArray("(none)") << QStringList{"Entry inflates beyond its declared size: x.man"};
}

void tst_ZipArchive::extractToMemoryGivesWholeEntriesOnly()
{
    QFETCH(int, damage);
    QFETCH(QByteArray, read);
    QFETCH(QStringList, logged);
    ZipEntryBlueprint entry = ZipEntryBlueprint::file("x.man", sample(10000));
    // The data column carries the enum as an int; this turns it back.
    entry.damage = Damage(damage);
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(), {entry}));
    LogCapture log;
    ZipArchive archive(zipPath());
    QCOMPARE(shown(archive.ExtractToMemory(QRegularExpression(QStringLiteral(".*\\.man")), QString())), read);
    // The undamaged row expects an empty log, so a needless warning fails the test as well.
    QCOMPARE(log.messages(), logged);
}

// Checks both sides of the limit: an entry of exactly kMemoryExtractionLimit bytes is read, one
// with a single byte more is refused and logged.
void tst_ZipArchive::extractToMemoryStopsAtTheLimit()
{
    const qint64 limit = ZipArchive::kMemoryExtractionLimit;
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(),
        {ZipEntryBlueprint::file("at-limit.bin", QByteArray(limit, 'a')),
            ZipEntryBlueprint::file("over-limit.bin", QByteArray(limit + 1, 'b'))}));
    LogCapture log;
    ZipArchive archive(zipPath());
    // A refusal would show here as a size of 6, the length of "(none)".
    QCOMPARE(shown(archive.ExtractToMemory(QRegularExpression(QStringLiteral("at-limit.bin")), QString())).size(), limit);
    QCOMPARE(shown(archive.ExtractToMemory(QRegularExpression(QStringLiteral("over-limit.bin")), QString())),
        QByteArray("(none)"));
    // One message for two searches: passing over an entry whose name doesn't match logs nothing
    // about its size.
    QCOMPARE(log.messages(), QStringList{"Entry too large to read into memory: over-limit.bin"});
}

// The first rows falsify the numbers in the end record, the later ones leave them alone and give
// two entries that end up at one path. An empty damage text means that the archive must count as
// sound.
void tst_ZipArchive::damagedDirectoryIsToldAndWalkedAsRead_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("declaredCount"); // written into both count fields; -1: as written
    QTest::addColumn<int>("sizeShortBy");   // the directory's declared size less this
    QTest::addColumn<QStringList>("names"); // what the walk gives
    QTest::addColumn<QString>("damage");    // "%A" stands for the archive

    const Entries three = {ZipEntryBlueprint::file("a.txt", "a"), ZipEntryBlueprint::file("b.txt", "b"),
        ZipEntryBlueprint::file("c.txt", "c")};
    const QStringList abc = {"a.txt", "b.txt", "c.txt"};
    const QString disagrees = QStringLiteral("%A is damaged: its directory does not hold the entries its end record declares.");
    QTest::newRow("sound") << three << -1 << 0 << abc << QString();
    // The records are read to the directory's declared end: a count that is too low cuts nothing.
    QTest::newRow("count lower than the records") << three << 1 << 0 << abc << disagrees;
    // 65535 is the largest value a 16-bit count field holds. The walk still gives the three
    // entries that are there and doesn't wait for more.
    QTest::newRow("count higher than the records") << three << 65535 << 0 << abc << disagrees;
    // The declared size then puts the directory's start inside its first record.
    QTest::newRow("size shorter than the records") << three << -1 << 10 << QStringList{} << disagrees;

    // arg() fills %1 and leaves "%A" alone, as a place marker needs a digit; the test replaces
    // "%A" later. The name in the message is that of the second entry of the pair, in its own
    // spelling.
    const QString twice = QStringLiteral("%A is damaged: it holds the entry %1 twice.");
    QTest::newRow("one name twice") << Entries{ZipEntryBlueprint::file("a.txt", "first"),
        ZipEntryBlueprint::file("b.txt", "b"), ZipEntryBlueprint::file("a.txt", "second")}
                                    << -1 << 0 << QStringList{"a.txt", "b.txt", "a.txt"} << twice.arg("a.txt");
    // Names that the file system writes to one path, on the platform packs are made for.
    QTest::newRow("one name in two cases") << Entries{ZipEntryBlueprint::file("Korvane/Strings.qm", "1"),
        ZipEntryBlueprint::file("korvane/strings.QM", "2")}
                                           << -1 << 0 << QStringList{"Korvane/Strings.qm", "korvane/strings.QM"}
                                           << twice.arg("korvane/strings.QM");
    // The stored names differ, so they have to be compared after both separators are made one.
    QTest::newRow("one path with two separators") << Entries{ZipEntryBlueprint::file("a/b.txt", "1"),
        ZipEntryBlueprint::file("a\\b.txt", "2")}
                                                  << -1 << 0 << QStringList{"a/b.txt", "a\\b.txt"}
                                                  << twice.arg("a\\b.txt");
    // Without its trailing slash the folder has the name of the file, and one path can't be both.
    QTest::newRow("a folder entry and a file of its name") << Entries{ZipEntryBlueprint::folder("docs/"),
        ZipEntryBlueprint::file("docs", "x")}
                                                           << -1 << 0 << QStringList{"docs/", "docs"}
                                                           << twice.arg("docs");
    // Windows drops dots and blanks at the end of a name, so "a.txt. " opens a.txt.
    QTest::newRow("one name, the other ending in a dot and a blank") << Entries{ZipEntryBlueprint::file("a.txt", "1"),
        ZipEntryBlueprint::file("a.txt. ", "2")}
                                                 << -1 << 0 << QStringList{"a.txt", "a.txt. "} << twice.arg("a.txt. ");
    // On NTFS "::$DATA" names the main data stream of a file, which is the file's own content. The
    // row differs in case as well, so both rules have to work together.
    QTest::newRow("one name and its data stream") << Entries{ZipEntryBlueprint::file("Korvane/a.txt", "1"),
        ZipEntryBlueprint::file("Korvane/A.txt::$DATA", "2")}
                                                  << -1 << 0 << QStringList{"Korvane/a.txt", "Korvane/A.txt::$DATA"}
                                                  << twice.arg("Korvane/A.txt::$DATA");
    // The raw bytes differ, 82 against C3 A9, and only the decoded names are equal. Comparing raw
    // names would miss the pair.
    QTest::newRow("two names that decode alike") << Entries{ZipEntryBlueprint::file("caf\x82.txt", "1"),
        ZipEntryBlueprint::file(QString::fromUtf8("caf\u00e9.txt").toUtf8(), "2")}
                                                 << -1 << 0
                                                 << QStringList{QString::fromUtf8("caf\u00e9.txt"),
                                                        QString::fromUtf8("caf\u00e9.txt")}
                                                 << twice.arg(QString::fromUtf8("caf\u00e9.txt"));
}

// Writes a proper archive, changes its end record as the row asks, and expects the damage to be
// reported while the walk still gives the entries that can be read.
void tst_ZipArchive::damagedDirectoryIsToldAndWalkedAsRead()
{
    QFETCH(Entries, entries);
    QFETCH(int, declaredCount);
    QFETCH(int, sizeShortBy);
    QFETCH(QStringList, names);
    QFETCH(QString, damage);
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(), entries));
    QByteArray bytes = KitwranglerTests::ReadAll(zipPath());
    if (declaredCount >= 0)
        bytes = KitwranglerFixtures::DeclaringEntryCount(bytes, quint64(declaredCount), false);
    if (sizeShortBy > 0) {
        // The end record has 22 bytes when no archive comment follows, and the directory size
        // stands at its offset 12. Counted from the end of the file that is 22 - 12 = 10.
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 10);
        bytes = KitwranglerFixtures::DeclaringDirectorySize(bytes, size - quint32(sizeShortBy));
    }
    QVERIFY(KitwranglerTests::WriteFile(zipPath(), bytes));

    ZipArchive archive(zipPath());
    // The walk over all entries comes before the question for the damage, and its result must
    // agree with the text: true exactly when the text is empty.
    QCOMPARE(archive.WalkAllEntries(), damage.isEmpty());
    QCOMPARE(archive.DirectoryDamage(), QString(damage).replace(QStringLiteral("%A"), zipPath()));
    QStringList walked;
    // Starts again from the first entry, since WalkAllEntries() has just gone over the archive.
    // Damage found there doesn't keep a caller from walking.
    for (archive.StartIterate(); !archive.AtEnd(); archive.Next())
        walked.append(archive.CurrentName());
    QCOMPARE(walked, names);
}

// Gives each of the three zip64 forms twice, once plain and once behind a stub.
void tst_ZipArchive::zip64FormsReadAsAnyOther_data()
{
    QTest::addColumn<int>("form");        // a KitwranglerFixtures::Zip64Form
    QTest::addColumn<QByteArray>("stub"); // put in front of the finished archive, its offsets unchanged
    // 2 + 1022 = 1024 bytes, beginning like a Windows program, as in a self-extracting archive.
    // The offsets inside the archive stay as they were, so each is 1024 too small and the reader
    // has to work out the shift itself.
    const QByteArray stub = QByteArray("MZ") + QByteArray(1022, '\x90');
    for (const auto& [name, form] : {std::pair{"zip64 records in the directory", KitwranglerFixtures::Zip64Form::Directory},
             std::pair{"zip64 records in the local headers", KitwranglerFixtures::Zip64Form::LocalHeaders},
             std::pair{"zip64 data descriptors", KitwranglerFixtures::Zip64Form::DataDescriptors}}) {
        QTest::newRow(name) << int(form) << QByteArray();
        QTest::newRow(qPrintable(QString::fromLatin1(name) + ", behind a stub")) << int(form) << stub;
    }
}

// Reads one set of entries in each zip64 form and expects the same names, sizes, bytes and modes
// as from an ordinary archive.
void tst_ZipArchive::zip64FormsReadAsAnyOther()
{
    QFETCH(int, form);
    QFETCH(QByteArray, stub);
    ZipEntryBlueprint stored = ZipEntryBlueprint::file("Korvane/stored.bin", sample(3000));
    // Stored without compression, so that both ways of keeping data are read in each form.
    stored.deflate = false;
    // Name records in front of the zip64 record and behind it.
    ZipEntryBlueprint recorded = ZipEntryBlueprint::file("Korvane/plain.txt", "named by its record");
    recorded.extraField = Utf8NameRecord(QString::fromUtf8("Korvane/r\u00e9cord.txt"));
    ZipEntryBlueprint recordedBehind = ZipEntryBlueprint::file("Korvane/other.txt", "named by its record behind");
    recordedBehind.extraField = Utf8NameRecord(QString::fromUtf8("Korvane/behind.txt"));
    // Now the zip64 record comes first in the extra field. A reader that stops after the first
    // record it knows would miss the name here, or the sizes in the entry before.
    recordedBehind.extraFieldAfterZip64 = true;
    const Entries entries = {ZipEntryBlueprint::folder("Korvane/"),
        ZipEntryBlueprint::file("Korvane/deflated.bin", sample(100000)).withUnixMode(0100755), stored, recorded,
        recordedBehind};
    QVERIFY(KitwranglerFixtures::WriteZip64(zipPath(), entries, KitwranglerFixtures::Zip64Form(form)));
    // The argument is read completely before WriteFile() is called, so reading and writing the
    // same path is fine. Without a stub the same bytes are written back.
    QVERIFY(KitwranglerTests::WriteFile(zipPath(), stub + KitwranglerTests::ReadAll(zipPath())));

    ZipArchive archive(zipPath());
    QVERIFY(archive.WalkAllEntries());
    QCOMPARE(archive.DirectoryDamage(), QString());
    // In the order of the entries, since one index runs through both lists. The last two names
    // come from the records, not from the headers.
    const QStringList names = {"Korvane/", "Korvane/deflated.bin", "Korvane/stored.bin",
        QString::fromUtf8("Korvane/r\u00e9cord.txt"), "Korvane/behind.txt"};
    int index = 0;
    for (archive.StartIterate(); !archive.AtEnd(); archive.Next(), ++index) {
        QCOMPARE(archive.CurrentName(), names.at(index));
        QCOMPARE(archive.CurrentDeclaredSize(), qint64(entries.at(index).data.size()));
        QCOMPARE(shown(archive.ExtractCurrentToMemory(QString())), entries.at(index).data);
        // The same entry is read a second time, now to disk: the read into memory must leave the
        // walk where it was.
        QVERIFY2(archive.ExtractCurrentToFolder(m_target, QString()), qPrintable(archive.LastError()));
    }
    // A walk that ended early would pass all checks inside the loop; this one catches it.
    QCOMPARE(index, 5);
    QCOMPARE(TreeOf(m_target), (QStringList{"Korvane/", "Korvane/behind.txt", "Korvane/deflated.bin",
                                   QString::fromUtf8("Korvane/r\u00e9cord.txt"), "Korvane/stored.bin"}));
    QCOMPARE(KitwranglerTests::ReadAll(m_target + QStringLiteral("/Korvane/deflated.bin")), sample(100000));
    QVERIFY(QFileInfo(m_target + QStringLiteral("/Korvane/deflated.bin")).permissions() & QFile::ExeOwner);
    QCOMPARE(KitwranglerTests::ReadAll(m_target + QStringLiteral("/Korvane/stored.bin")), sample(3000));
}

// Reads one encrypted entry with the right password, a wrong one and none, all without moving the
// walk.
void tst_ZipArchive::encryptedEntryNeedsItsPassword()
{
    ZipEntryBlueprint secret = ZipEntryBlueprint::file("secret.txt", sample(5000));
    secret.password = "open sesame";
    QVERIFY(KitwranglerFixtures::WriteZip(zipPath(), {secret}));
    LogCapture log;
    ZipArchive archive(zipPath());
    QCOMPARE(archive.StartIterate(), 1);
    QCOMPARE(shown(archive.ExtractCurrentToMemory(QStringLiteral("open sesame"))), sample(5000));
    QCOMPARE(shown(archive.ExtractCurrentToMemory(QStringLiteral("wrong"))), QByteArray("(none)"));
    QCOMPARE(shown(archive.ExtractCurrentToMemory(QString())), QByteArray("(none)"));
    // Two messages for three reads: the right password logs nothing, the other two fail when the
    // entry is opened. The log is compared before the extractions to disk, so their messages don't
    // count.
    QCOMPARE(log.messages(), QStringList(2, QStringLiteral("Error with zipfile in unzOpenCurrentFilePassword")));
    // Without a password the extraction to disk names the encryption as the reason, instead of a
    // failed zip call.
    QVERIFY(!archive.ExtractCurrentToFolder(m_target, QString()));
    QCOMPARE(archive.LastError(), QStringLiteral("Refused the entry secret.txt: it is encrypted with the traditional zip "
                                                 "encryption, and only stored and deflated entries without encryption "
                                                 "are read."));
    // With the password the same entry is extracted, so the refusal above depends on the missing
    // password and not on the encryption alone.
    QVERIFY(archive.ExtractCurrentToFolder(m_target, QStringLiteral("open sesame")));
    QCOMPARE(KitwranglerTests::ReadAll(m_target + QStringLiteral("/secret.txt")), sample(5000));
}

// Each row gives one entry that can't be read and the reason expected in the refusal, without its
// opening words and its final full stop.
void tst_ZipArchive::unreadableStorageIsRefused_data()
{
    QTest::addColumn<RawZipEntry>("entry"); // named "x.bin"
    QTest::addColumn<QString>("why");

    const QString compressed = QStringLiteral("it is compressed with %1, and only stored and deflated entries are read");
    QTest::newRow("BZip2, as Info-ZIP writes it") << KitwranglerFixtures::Bzip2Entry("x.bin")
                                                  << compressed.arg("BZip2 (method 12)");
    // Entries of other methods, their data as it may be: only the method is looked at.
    const RawZipEntry plain = KitwranglerFixtures::RawEntryOf(ZipEntryBlueprint::file("x.bin", sample(2000)));
    for (const auto& [method, name] : {std::pair{9, "Deflate64"}, std::pair{14, "LZMA"}, std::pair{93, "Zstandard"},
             std::pair{95, "XZ"}, std::pair{98, "PPMd"}, std::pair{6, "Implode"}}) {
        RawZipEntry other = plain;
        // Only the method number changes, the data stays deflated. The first row thus expects "it
        // is compressed with Deflate64 (method 9), and only stored and deflated entries are read".
        other.method = quint16(method);
        QTest::newRow(name) << other << compressed.arg(QStringLiteral("%1 (method %2)").arg(name).arg(method));
    }
    RawZipEntry unknown = plain;
    // A number without a known name is given as the bare number, so the message still says what
    // was met.
    unknown.method = 77;
    QTest::newRow("a method without a name") << unknown << compressed.arg("method 77");

    const QString onlyPlain = QStringLiteral(", and only stored and deflated entries without encryption are read");
    // Zip marks an AES entry with a method number of its own, so the encryption has to be
    // recognised before the method is judged; otherwise the message would speak of compression.
    QTest::newRow("AES, as 7-Zip writes it") << KitwranglerFixtures::AesEntry("x.bin", sample(2000))
                                             << "it is encrypted with AES" + onlyPlain;
    RawZipEntry strong = plain;
    // Bits 0 and 6 of the flags: the first says that the entry is encrypted, the second that it is
    // by the strong encryption. With bit 0 alone it would count as the traditional one.
    strong.flags |= 0x0041;
    QTest::newRow("the strong encryption") << strong << "it is encrypted with the strong encryption" + onlyPlain;
    ZipEntryBlueprint secret = ZipEntryBlueprint::file("x.bin", sample(2000));
    secret.password = "secret";
    QTest::newRow("the traditional encryption, as Info-ZIP writes it")
        << KitwranglerFixtures::AsInfoZipWritesThem({secret}).first()
        << "it is encrypted with the traditional zip encryption" + onlyPlain;
}

// Refused as what it is, never as a corrupt archive, before anything is written.
void tst_ZipArchive::unreadableStorageIsRefused()
{
    QFETCH(RawZipEntry, entry);
    QFETCH(QString, why);
    QVERIFY(KitwranglerFixtures::WriteRawZip(zipPath(), {entry}));
    const QString refusal = QStringLiteral("Refused the entry x.bin: %1.").arg(why);
    ZipArchive archive(zipPath());
    // The directory itself is in order, so an entry that can't be read must not make the archive
    // count as damaged.
    QVERIFY(archive.WalkAllEntries());
    QCOMPARE(archive.StartIterate(), 1);
    // The refusal can be asked for before extracting, and must be the same text that a failed
    // extraction then leaves in LastError().
    QCOMPARE(archive.CurrentEntryRefusal(m_target), refusal);
    QVERIFY(!archive.ExtractCurrentToFolder(m_target, QString()));
    QCOMPARE(archive.LastError(), refusal);
    QCOMPARE(shown(archive.ExtractCurrentToMemory(QString())), QByteArray("(none)"));
    // Nothing was created, not even an empty or temporary file.
    QCOMPARE(TreeOf(m_target), QStringList{});
}

// These rows hold finished archive bytes, because overlapping entries come from offsets that an
// ordinary list of entries can't express.
void tst_ZipArchive::overlappingEntriesAreDamage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("damage"); // "%A" stands for the archive

    // An ordinary entry in front of the overlapping ones. The expected message must still name the
    // two that overlap, not this one.
    const QVector<RawZipEntry> first = KitwranglerFixtures::RawEntriesOf({ZipEntryBlueprint::file("first.txt", "1")});
    const QByteArray kernel(256 * 1024, '\0');
    QTest::newRow("a zip bomb of two entries") << KitwranglerFixtures::OverlappingEntries(first, "bomb/", 2, kernel)
                                               << "%A is damaged: the data of its entries bomb/0 and bomb/1 overlap.";
    // With 40 entries there are many overlapping pairs; the message names the first two.
    QTest::newRow("a zip bomb of many entries") << KitwranglerFixtures::OverlappingEntries({}, "bomb/", 40, kernel)
                                                << "%A is damaged: the data of its entries bomb/0 and bomb/1 overlap.";
    // Two directory records of one local header.
    QByteArray twice = KitwranglerFixtures::RawZipBytes(
        KitwranglerFixtures::RawEntriesOf({ZipEntryBlueprint::file("a.txt", "same"), ZipEntryBlueprint::file("b.txt", "same")}));
    // The inner search finds the signature of the first directory record, and adding 4 steps past
    // it, so the outer search finds the second record, that of b.txt.
    const qsizetype secondRecord = twice.indexOf(QByteArray("PK\x01\x02", 4), twice.indexOf("PK\x01\x02") + 4);
    // Offset 42 of a directory record holds the position of the local header. Setting it to 0
    // points b.txt at the header at the start of the file, which belongs to a.txt.
    qToLittleEndian<quint32>(0, twice.data() + secondRecord + 42);
    QTest::newRow("two records of one local header")
        << twice << "%A is damaged: the data of its entries a.txt and b.txt overlap.";
    // Entries that follow each other closely (streamed, with descriptors) are sound.
    QTest::newRow("entries close together") << KitwranglerFixtures::RawZipBytes(KitwranglerFixtures::AsBsdtarWritesThem(
        {ZipEntryBlueprint::file("a.txt", ""), ZipEntryBlueprint::file("b.txt", sample(5000)),
            ZipEntryBlueprint::folder("c/"), ZipEntryBlueprint::file("c/d.txt", "d")}))
                                            << QString();
}

// Looks at the directory only; nothing is extracted, so the overlap has to be found before any
// data is inflated.
void tst_ZipArchive::overlappingEntriesAreDamage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, damage);
    QVERIFY(KitwranglerTests::WriteFile(zipPath(), bytes));
    ZipArchive archive(zipPath());
    QCOMPARE(archive.WalkAllEntries(), damage.isEmpty());
    QCOMPARE(archive.DirectoryDamage(), QString(damage).replace(QStringLiteral("%A"), zipPath()));
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The include below
// is needed because a class with Q_OBJECT is defined in a source file, where moc's output has to
// be included by hand.
QTEST_GUILESS_MAIN(tst_ZipArchive)
#include "tst_ZipArchive.moc"
