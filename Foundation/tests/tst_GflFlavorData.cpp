// Product flavour data: version texts and the published strings.
#include "LocalizationTestSupport.h"

#include "Foundation/Core/GDateTime.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/QtBridge/GflFlavorData.h"

#include <QDateTime>
#include <QTest>

namespace {

// The caller owns the result: a test either wraps it in a unique_ptr or hands it to
// gflSetFlavorData, which takes it over. The build number 280346 and the variant 1 are fixed here,
// so the expected texts can spell them out.
GflFlavorData* makeData(int major, int minor, int buildType, int preRelease, const char* code = "CL")
{
    return new GflFlavorData(GBuffer("Korvane TorvexClient"), GBuffer("TorvexClient"), GBuffer("TorvexClient"),
                             GBuffer(""), GBuffer(code), major, minor, buildType, preRelease, 280346, 1,
                             GString(""));
}

// Reads the "Neutral" table by name, so a test sees exactly what registering the flavour data put
// there.
QString neutral(std::int32_t id)
{
    return qt(GStringTableRegistry::stringRef(GString("Neutral"), id));
}

// Reports its own destruction through a flag of the caller, which shows when a registered object
// is deleted.
class DyingFlavorData : public GflFlavorData
{
public:
    DyingFlavorData(bool& died)
        : GflFlavorData(GBuffer("A"), GBuffer("B"), GBuffer("C"), GBuffer(""), GBuffer("D"), 1, 0, 0, 0, 1, 0,
                        GString("")),
          m_died(died)
    {
    }
    ~DyingFlavorData() override { m_died = true; }

private:
    // A reference, so the flag must outlive the object. The test keeps it on its stack and
    // replaces the object before returning.
    bool& m_died;
};

} // namespace

// QTest calls init and cleanup around each test function and each data row, so published strings
// and registered data do not carry over from one test to the next.
class tst_GflFlavorData : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanup()
    {
        // Drops the registered data while the string tables are still started. It also gives the
        // next test the empty registration that registeringAgainDeletesThePrevious checks first.
        gflSetFlavorData(nullptr);
        m_started.reset();
    }

    void versionTexts_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("buildType");
        QTest::addColumn<int>("preRelease");
        QTest::addColumn<QString>("text");
        QTest::newRow("client") << 10 << 200 << 4 << 0 << "10, update 2";
        // A major version below ten is padded to two digits, and minor 0 adds no update part.
        QTest::newRow("beta") << 9 << 0 << 2 << 3 << "09 Beta 3";
        // The update is the minor version in whole hundreds: 250 / 100 gives 2. Build type 0 has
        // no suffix, so the pre-release number 7 does not show.
        QTest::newRow("update rounds down") << 10 << 250 << 0 << 7 << "10, update 2";
        // 99 is less than one whole hundred, so the update part is left out altogether. Build type
        // 4 hides the pre-release number 5.
        QTest::newRow("no update") << 10 << 99 << 4 << 5 << "10";
        QTest::newRow("alpha") << 11 << 100 << 1 << 2 << "11, update 1 Alpha 2";
        QTest::newRow("rc") << 11 << 0 << 3 << 1 << "11 RC 1";
    }
    void versionTexts()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, buildType);
        QFETCH(int, preRelease);
        QFETCH(QString, text);
        std::unique_ptr<GflFlavorData> data(makeData(major, minor, buildType, preRelease));
        GString version;
        data->getVersionText(version);
        QCOMPARE(qt(version), text);
        // Goes into the string that already holds the plain version text, so the call has to
        // replace the content and not append to it.
        data->getVersionTextWithBuild(version);
        QCOMPARE(qt(version), text + " Build 280346");
    }

    void publishedStrings()
    {
        gflSetFlavorData(makeData(10, 200, 4, 0));
        QCOMPARE(neutral(GflFlavorData::ApplicationNameId), QString("Korvane TorvexClient"));
        QCOMPARE(neutral(GflFlavorData::ApplicationNameAgainId), QString("Korvane TorvexClient"));
        QCOMPARE(neutral(GflFlavorData::CrypticNameId), QString("TorvexClient"));
        QCOMPARE(neutral(GflFlavorData::ProductCodeId), QString("CL"));
        QCOMPARE(neutral(GflFlavorData::VersionTextId), QString("10, update 2"));
        QCOMPARE(neutral(GflFlavorData::VersionTextAgainId), QString("10, update 2"));
        // The lookup without a table name has to reach the neutral string too.
        QCOMPARE(qt(GStringTableRegistry::getString(GflFlavorData::VersionTextId)), QString("10, update 2"));
        QCOMPARE(qt(GStringTableRegistry::filePrefix()), QString("CL"));
        // A negative index means not found: the neutral table is not offered as a language.
        QVERIFY(GStringTableRegistry::availableLanguages().Find(GString("Neutral")) < 0);
    }

    // A later change of the code reaches the data and the file prefix, while the neutral string
    // keeps the value published at registration.
    void productCodeChange()
    {
        gflSetFlavorData(makeData(10, 200, 4, 0));
        gflFlavorData()->setProductCode(GBuffer("XY"));
        GString code;
        gflFlavorData()->getProductCode(code);
        QCOMPARE(qt(code), QString("XY"));
        QCOMPARE(qt(GStringTableRegistry::filePrefix()), QString("XY"));
        QCOMPARE(neutral(GflFlavorData::ProductCodeId), QString("CL"));
    }

    void accessors()
    {
        gflSetFlavorData(makeData(10, 200, 4, 0));
        const GflFlavorData& data = *gflFlavorData();
        QCOMPARE(data.getMajorVersion(), 10);
        QCOMPARE(data.getMinorVersion(), 200);
        QCOMPARE(data.getBuildType(), 4);
        QCOMPARE(data.getBuildNumber(), 280346);
        QCOMPARE(data.getVariant(), 1);
        GString text;
        data.getProductName(text);
        QCOMPARE(qt(text), QString("TorvexClient"));
        GBuffer bytes;
        data.getCrypticNameBytes(bytes);
        QCOMPARE(bytes, GBuffer("TorvexClient"));
        data.getBuildDate(text);
        // simplified() folds runs of spaces into one, so a day padded with a blank, as in "Mar  5
        // 2012", still fits the single "d" of the format.
        QVERIFY(QDateTime::fromString(qt(text).simplified(), "MMM d yyyy HH:mm:ss").isValid());
        GDateTime fileDate;
        data.getApplicationFileDate(fileDate);
        QVERIFY(fileDate.year() >= 2020);
    }

    void registeringAgainDeletesThePrevious()
    {
        QVERIFY(gflFlavorData() == nullptr);
        bool died = false;
        gflSetFlavorData(new DyingFlavorData(died));
        gflSetFlavorData(makeData(10, 200, 4, 0));
        QVERIFY(died);
        QCOMPARE(gflFlavorData()->getMajorVersion(), 10);
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GflFlavorData)
#include "tst_GflFlavorData.moc"
