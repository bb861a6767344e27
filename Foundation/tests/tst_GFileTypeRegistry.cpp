// File-type registry: the built-in kinds, the first record per extension, case-blind look-up,
// clearing and registering again.
#include "FilesTestSupport.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Localization/GStringTableRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The registry is static, so init() fills it before each test and data row and cleanup() empties
// it afterwards. A test may therefore add records or clear the tables without changing what the
// next one sees.
class tst_GFileTypeRegistry : public QObject
{
    Q_OBJECT

private slots:
    // The string tables stay up for the whole run, because the name tests look up their texts in
    // GStringTableRegistry.
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }
    void init() { GFileTypeRegistry::registerBuiltInTypes(); }
    void cleanup() { GFileTypeRegistry::clear(); }

    void builtInTypesInRegistrationOrder()
    {
        const GTable<GFileTypeRecord*>& records = GFileTypeRegistry::records();
        QList<int> numbers;
        for (int i = 0; i < records.count(); ++i)
            numbers << records[i]->fileTypeNumber();
        // Registration order is not numeric: 10 and 13 come after 21, and 11 does not occur. These
        // 27 numbers and the 14 from 29 to 42 make 41 records.
        QList<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18, 19, 20, 21, 10, 13, 22, 23, 24, 25, 26, 27, 28};
        for (int n = 29; n <= 42; ++n)
            expected << n;
        QCOMPARE(numbers, expected);
        const GFileTypeRecord& pdf = *records[0];
        QCOMPARE(pdf.nameId(), 7000);
        QCOMPARE(qt(pdf.extension()), QString("pdf"));
        QCOMPARE(pdf.creator(), GBuffer("CARO"));
        // The type is four bytes long, and its trailing blank takes part in the comparison.
        QCOMPARE(pdf.type(), GBuffer("PDF "));
        QVERIFY(pdf.description().isEmpty());
    }

    void namesAreRegistered_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("7000") << 7000 << "PDF Files";
        QTest::newRow("7023") << 7023 << "XML File";
        QTest::newRow("7203") << 7203 << "Portable Document Format (PDF)";
        QTest::newRow("7222") << 7222 << "FontMetrics";
        QTest::newRow("7234") << 7234 << "Adobe Swatch Exchange";
    }

    void namesAreRegistered()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(qt(GStringTableRegistry::getString(id)), text);
    }

    void everyNameOfARecordExists()
    {
        const GTable<GFileTypeRecord*>& records = GFileTypeRegistry::records();
        // A name id without a text would give an empty string here; the failure message shows that
        // id.
        for (int i = 0; i < records.count(); ++i)
            QVERIFY2(!GStringTableRegistry::getString(records[i]->nameId()).isEmpty(),
                     qPrintable(QString::number(records[i]->nameId())));
    }

    void firstRecordPerExtension()
    {
        const GFileTypeRecord* xml = GFileTypeRegistry::recordForExtension(GString("xml"));
        QVERIFY(xml);
        // Three records share this extension, so the number shows which of them the look-up picks.
        QCOMPARE(xml->fileTypeNumber(), 26);
        int xmlRecords = 0;
        const GTable<GFileTypeRecord*>& records = GFileTypeRegistry::records();
        for (int i = 0; i < records.count(); ++i)
            xmlRecords += qt(records[i]->extension()) == "xml" ? 1 : 0;
        QCOMPARE(xmlRecords, 3);
        // An unknown extension gives a null pointer, so callers have to check before they use the
        // record.
        QVERIFY(!GFileTypeRegistry::recordForExtension(GString("nothing")));
    }

    void extensionsCompareWithoutCase()
    {
        // Registered in capitals and looked up in small letters; the record itself must keep the
        // spelling it was given.
        GFileTypeRegistry::registerType(7203, GString("PDFX"), GBuffer("????"), GBuffer("????"), 99);
        const GFileTypeRecord* found = GFileTypeRegistry::recordForExtension(GString("pdfx"));
        QVERIFY(found);
        QCOMPARE(found->fileTypeNumber(), 99);
        QCOMPARE(qt(found->extension()), QString("PDFX"));
        // The opposite direction: the built-in record is registered as "pdf" and asked for as
        // "PDF". The new "PDFX" record must not be taken for it.
        QCOMPARE(GFileTypeRegistry::recordForExtension(GString("PDF"))->fileTypeNumber(), 1);
    }

    void clearEmptiesBothTables()
    {
        GFileTypeRegistry::clear();
        QCOMPARE(GFileTypeRegistry::records().count(), 0);
        QCOMPARE(GFileTypeRegistry::extensionCount(), 0);
        GFileTypeRegistry::registerBuiltInTypes();
        // 27 + 14 records, the same as after init(). A larger number would mean that clear() had
        // left something behind.
        QCOMPARE(GFileTypeRegistry::records().count(), 41);
        QCOMPARE(GFileTypeRegistry::recordForExtension(GString("txt"))->fileTypeNumber(), 14);
    }

    void uniqueNamesTakeARecordsExtension()
    {
        QTemporaryDir dir;
        GPathName created;
        // The three X become three digits, and the extension of the csv record replaces "tmp". The
        // result comes back through the second argument, and the file already exists on disk by
        // then.
        GFileUtils::makeUniqueFileName(pathOf(dir.filePath("export_XXX.tmp")), created,
                                       GFileTypeRegistry::recordForExtension(GString("csv")), true);
        QVERIFY2(QRegularExpression("/export_\\d{3}\\.csv$").match(nativeOf(created)).hasMatch(),
                 qPrintable(nativeOf(created)));
        QVERIFY(QFile::exists(nativeOf(created)));
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GFileTypeRegistry)
#include "tst_GFileTypeRegistry.moc"
