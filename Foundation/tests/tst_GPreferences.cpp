/*
 * Checks a store of sections, keys and values in memory, on disk and as the source of the debug
 * log settings. The in-memory tests use a module with no storage behind it to pin down
 * transactions, lookups and the modified flag. The file tests write with one module and read with
 * another, or hand a module prepared bytes, so that both directions of the text format are
 * covered. The last two tests feed the same format to the debug settings and check which file they
 * accept.
 */
#include "FilesTestSupport.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Localization/GDebugLogSettings.h"
#include "Foundation/Localization/GPrefFileModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Built during static initialisation, before the test object starts the string tables.
const GBuffer General("General");
const GBuffer Other("Other");

// A missing key also reads as an empty string; tests that must tell the two apart ask hasValue().
QString valueOf(GPrefModule& module, const GBuffer& section, const GBuffer& key)
{
    return qt(module.getValue(section, key));
}

// A module that only lives in memory.
class MemoryPrefs : public GPrefModule
{
public:
    // Both storage hooks are empty, so the contents change only through the calls a test makes.
    MemoryPrefs() : GPrefModule(nullptr) {}
    void readStorage() override {}
    void writeStorage() override {}
};

// Puts the little-endian byte order mark in front and widens each byte with a zero high byte: "A"
// (41) becomes 41 00. This holds for Latin-1 text only, where a byte equals its code point.
QByteArray utf16(const QByteArray& latin)
{
    QByteArray bytes("\xff\xfe", 2);
    for (char c : latin) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

} // namespace

class tst_GPreferences : public QObject
{
    Q_OBJECT
private slots:
    void transactions_data()
    {
        // The expected result is innerKeep or outerKeep: one level asking to keep is enough for
        // the whole transaction.
        QTest::addColumn<bool>("innerKeep");
        QTest::addColumn<bool>("outerKeep");
        QTest::addColumn<bool>("kept");
        QTest::newRow("not kept") << false << false << false;
        QTest::newRow("outer keeps") << false << true << true;
        QTest::newRow("inner keeps for the whole") << true << false << true;
    }
    void transactions()
    {
        QFETCH(bool, innerKeep);
        QFETCH(bool, outerKeep);
        QFETCH(bool, kept);
        MemoryPrefs prefs;
        prefs.setValue(General, "a", GString("1"));
        // Clears the flag raised by the first value, so that the final isModified() reflects the
        // transaction alone.
        prefs.setModified(false);
        prefs.beginTransaction();
        prefs.setValue(General, "a", GString("2"));
        prefs.beginTransaction();
        prefs.setValue(Other, "b", GString("3"));
        prefs.endTransaction(innerKeep);
        // Holds in all rows, also when the inner level ended with false: nothing is undone until
        // the outermost level ends.
        QCOMPARE(valueOf(prefs, Other, "b"), QString("3"));
        prefs.endTransaction(outerKeep);
        // With false at both levels, "a" falls back from "2" to "1", "b" disappears and the module
        // counts as unmodified again.
        QCOMPARE(valueOf(prefs, General, "a"), kept ? QString("2") : QString("1"));
        QCOMPARE(prefs.hasValue(Other, "b"), kept);
        QCOMPARE(prefs.isModified(), kept);
    }

    void valueSetEverywhereSurvivesATransactionNotKept()
    {
        MemoryPrefs prefs;
        prefs.beginTransaction();
        prefs.setValue(General, "gone", GString("x"));
        // Also reaches the state the transaction falls back to, so "stays" outlives the rollback
        // that drops "gone", and the module remains modified because of it.
        prefs.setValueEverywhere(General, "stays", GString("y"));
        prefs.endTransaction(false);
        QVERIFY(!prefs.hasValue(General, "gone"));
        QCOMPARE(valueOf(prefs, General, "stays"), QString("y"));
        QVERIFY(prefs.isModified());
    }

    void sectionsAndKeys()
    {
        MemoryPrefs prefs;
        QCOMPARE(valueOf(prefs, General, "missing"), QString());
        prefs.setValue(General, "a", GString("1"));
        prefs.setValue(General, "b", GString("2"));
        prefs.setValue(Other, "c", GString("3"));
        GTable<GBuffer> names;
        // sectionNames() adds to the table: this entry plus General and Other make 3.
        names.Append(GBuffer("kept"));
        prefs.sectionNames(names);
        QCOMPARE(names.count(), 3);
        GTable<GBuffer> keys;
        prefs.keyNames(General, keys);
        // An unknown section adds no keys and leaves the two already collected in place.
        prefs.keyNames("None", keys);
        QCOMPARE(keys.count(), 2);
        prefs.removeValue(General, "a");
        QVERIFY(!prefs.hasValue(General, "a"));
        QCOMPARE(valueOf(prefs, General, "b"), QString("2"));
        GByteDict section;
        // getSection() replaces instead: "old" goes and only "b" is left, since "a" was removed
        // above.
        section.set("old", GString("x"));
        prefs.getSection(General, section);
        QCOMPARE(section.count(), 1);
        prefs.removeSection(General);
        QVERIFY(!prefs.hasValue(General, "b"));
        QCOMPARE(valueOf(prefs, Other, "c"), QString("3"));

        MemoryPrefs copy;
        copy.copyFrom(prefs);
        // A copy counts as a change even though no value was set on the target.
        QVERIFY(copy.isModified());
        QCOMPARE(valueOf(copy, Other, "c"), QString("3"));
        // Copying a module onto itself must not clear the contents before they are read.
        copy.copyFrom(copy);
        QCOMPARE(valueOf(copy, Other, "c"), QString("3"));
    }

    void emptySectionsWriteTheByteExactEmptyFile()
    {
        QTemporaryDir folder;
        // Neither "new" nor "sub" exists yet; save() has to create them.
        const QString path = folder.filePath("new/sub/empty.prefs");
        GPrefFileModule prefs(pathOf(path), GWinAnsiEncoding::instance());
        prefs.setValue(General, "a", GString("1"));
        // Leaves the module modified but without values, so save() does write, and the emptied
        // section gets no block: just a blank line between the two markers.
        prefs.removeValue(General, "a");
        prefs.save();
        QCOMPARE(readFile(path), QByteArray("#BEGINPREFS\r\n\r\n#ENDPREFS\r\n"));
        QVERIFY(!prefs.isModified());
    }

    void writesAndReadsBack_data()
    {
        QTest::addColumn<bool>("unicode");
        QTest::newRow("WinAnsi") << false;
        QTest::newRow("UTF-16") << true;
    }
    void writesAndReadsBack()
    {
        QFETCH(bool, unicode);
        // The two instances have different pointer types, so both branches are cast to the common
        // base.
        GEncoding* encoding = unicode ? static_cast<GEncoding*>(GUnicodeEncoding::instance())
                                      : static_cast<GEncoding*>(GWinAnsiEncoding::instance());
        QTemporaryDir folder;
        const QString path = folder.filePath("p.prefs");
        {
            GPrefFileModule prefs(pathOf(path), encoding);
            // Picks the characters that need care: a letter outside ASCII, quotes and a line
            // break.
            prefs.setValue(General, "OutputFolder", gs(QString::fromUtf8("C:/Földer \"x\"\nnext")));
            prefs.setValue(Other, "n", GString("1"));
            prefs.save();
        }
        const QByteArray written = readFile(path);
        QCOMPARE(written.startsWith("\xff\xfe"), unicode);
        if (!unicode) {
            QVERIFY(written.startsWith("#BEGINPREFS\r\n\r\n\""));
            // Quotes and the line break are escaped with a backslash, and "ö" is the single byte
            // F6.
            QVERIFY(written.contains("\"OutputFolder\" \"C:/F\xf6lder \\\"x\\\"\\nnext\"\r\n"));
        }
        // No encoding is passed, yet both the WinAnsi and the UTF-16 file must read back
        // correctly.
        GPrefFileModule back(pathOf(path), nullptr);
        // The line break is not returned as it was set: "\n" went in and "\r\n" comes out.
        QCOMPARE(valueOf(back, General, "OutputFolder"), QString::fromUtf8("C:/Földer \"x\"\r\nnext"));
        QCOMPARE(valueOf(back, Other, "n"), QString("1"));
        QVERIFY(!back.isModified());
    }

    void malformedFilesKeepWhatCameBefore_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("sections");
        // The value v lacks its quotes, so block B is dropped, while A, complete before the error,
        // stays.
        QTest::newRow("bad second block") << QByteArray("#BEGINPREFS\r\n\"A\"\r\n#BEGINDICT\r\n\"k\" \"v\"\r\n#ENDDICT\r\n"
                                                        "\"B\"\r\n#BEGINDICT\r\n\"k\" v\r\n#ENDDICT\r\n#ENDPREFS\r\n")
                                          << QStringList{"A"};
        // The block itself is well formed, but nothing counts without the opening marker.
        QTest::newRow("no begin marker") << QByteArray("\"A\"\r\n#BEGINDICT\r\n\"k\" \"v\"\r\n#ENDDICT\r\n")
                                         << QStringList{};
        // The module is opened with the WinAnsi encoding, so the file's byte order mark has to win
        // over it. The end marker also lacks its line end.
        QTest::newRow("unicode file") << utf16("#BEGINPREFS\r\n\"A\"\r\n#BEGINDICT\r\n\"k\" \"v\"\r\n#ENDDICT\r\n#ENDPREFS")
                                      << QStringList{"A"};
        // The length is given because the first byte is zero; without it the array would come out
        // empty.
        QTest::newRow("binary junk") << QByteArray("\x00\x01\x02\xff\"\\", 6) << QStringList{};
    }
    void malformedFilesKeepWhatCameBefore()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, sections);
        QTemporaryDir folder;
        const QString path = folder.filePath("bad.prefs");
        QVERIFY(writeFile(path, text));
        GPrefFileModule prefs(pathOf(path), GWinAnsiEncoding::instance());
        GTable<GBuffer> names;
        prefs.sectionNames(names);
        QStringList found;
        for (int i = 0; i < names.count(); ++i)
            found << QString::fromLatin1(names[i].constData(), names[i].length());
        QCOMPARE(found, sections);
    }

    // A save that cannot replace the file raises, leaves no temporary file behind and keeps the module
    // modified.
    void failedSaveKeepsTheModifiedFlag()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("p.prefs");
        // A folder with something in it stands at the target path, so the file can't be put there.
        QVERIFY(QDir().mkpath(path + "/inside"));
        GPrefFileModule prefs(pathOf(path), GWinAnsiEncoding::instance());
        prefs.setValue(General, "a", GString("1"));
        QVERIFY_THROWS_EXCEPTION(GException, prefs.save());
        QVERIFY(prefs.isModified());
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would
        // show up.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"p.prefs"});
        QVERIFY(QFileInfo(path + "/inside").isDir());
    }

    void saveAsWritesTheNewPath()
    {
        QTemporaryDir folder;
        // A path with no file behind it is not an error; the module starts out empty and
        // unmodified.
        GPrefFileModule prefs(pathOf(folder.filePath("missing.prefs")), GWinAnsiEncoding::instance());
        QVERIFY(!prefs.isModified());
        // An unmodified module writes nothing, so the file must still be missing afterwards.
        prefs.save();
        QVERIFY(!QFile::exists(folder.filePath("missing.prefs")));
        prefs.setValue(General, "a", GString("1"));
        prefs.saveAs(pathOf(folder.filePath("other.prefs")));
        QVERIFY(QFile::exists(folder.filePath("other.prefs")));
    }

    void debugSettingsParsing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("client.tpr");
        // Covers the spellings of a switch: "true" and "1" turn it on, "yes" and "FALSE" do not.
        QVERIFY(writeFile(path, "#BEGINPREFS\r\n"
                                "\"Defaults\"\r\n#BEGINDICT\r\n\"Log\" \"true\"\r\n\"LogAssert\" \"1\"\r\n"
                                "\"AssertOnDetail\" \"yes\"\r\n\"LogTime\" \"FALSE\"\r\n\"Prefix\" \">> \"\r\n"
                                "\"Indent\" \"\"\r\n#ENDDICT\r\n"
                                "\"NetAS\"\r\n#BEGINDICT\r\n#ENDDICT\r\n"
                                "\"DiskDE\"\r\n#BEGINDICT\r\n\"Log\" \"1\"\r\n#ENDDICT\r\n"
                                "\"X\"\r\n#BEGINDICT\r\n\"Assert\" \"true\"\r\n#ENDDICT\r\n"
                                "#ENDPREFS\r\n"));
        GDebugLogSettings settings{GDebugLogSettings::DefaultsOnly{}};
        settings.readFile(pathOf(path));
        QVERIFY(settings.log);
        QVERIFY(settings.logAssert);
        QVERIFY(!settings.assertOnDetail);
        QVERIFY(!settings.logTime);
        // The key is not in the file, so this one keeps its default, which is on.
        QVERIFY(settings.logLocation);
        QCOMPARE(textOf(settings.prefix), QByteArray(">> "));
        QCOMPARE(textOf(settings.indent), QByteArray(" "));
        // Being named as a section is enough for LogFlag, even with no keys inside. X sets only
        // Assert and so gets both flags.
        QCOMPARE(settings.categoryFlags("NetAS"), int(GDebugLogSettings::LogFlag));
        QCOMPARE(settings.categoryFlags("DiskDE"), int(GDebugLogSettings::LogFlag));
        QCOMPARE(settings.categoryFlags("X"), int(GDebugLogSettings::LogFlag | GDebugLogSettings::AssertFlag));
        // Defaults holds the general settings and is no category, which the lookup answers with
        // -1.
        QCOMPARE(settings.categoryFlags("Defaults"), -1);
    }

    // The settings file is taken from the private temporary folder, and only when nobody else can
    // change it.
    void debugSettingsFileMustBeTheUsersOwn()
    {
        GPathName path;
        GDebugLogSettings::settingsFilePath(path);
        const QString file = nativeOf(path);
        // The last part is this test program's own name, so renaming the program changes the
        // expected path.
        QVERIFY2(file.endsWith("/KorvaneDebug/tst_GPreferences.tpr"), qPrintable(file));
        QVERIFY(file.startsWith(QDir::tempPath()));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(writeFile(file, "#BEGINPREFS\r\n\"Defaults\"\r\n#BEGINDICT\r\n\"Log\" \"1\"\r\n#ENDDICT\r\n#ENDPREFS\r\n"));
        // Set explicitly, since the rights of a newly written file depend on the user's settings.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(GDebugLogSettings().log);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther);
        // The contents are the same as before; write access for others alone makes the file count
        // for nothing, and log falls back to off, just as when the file is missing.
        QVERIFY(!GDebugLogSettings().log);
        QFile::remove(file);
        QVERIFY(!GDebugLogSettings().log);

        GDebugLogSettings::setInstance(new GDebugLogSettings);
        QVERIFY(GDebugLogSettings::instance());
        // Passing null takes the shared settings away again, so nothing is left installed at the
        // end.
        GDebugLogSettings::setInstance(nullptr);
        QVERIFY(!GDebugLogSettings::instance());
    }

private:
    // As a member it starts the tables before the first test runs and holds them until the test
    // object is destroyed.
    StringTablesStarted m_started;
};

QTEST_GUILESS_MAIN(tst_GPreferences)
#include "tst_GPreferences.moc"
