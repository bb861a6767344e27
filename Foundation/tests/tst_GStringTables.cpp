// String tables, the built-in English texts, measurement units and preference sources.
#include "LocalizationTestSupport.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Localization/GMeasurementUnits.h"
#include "Foundation/Localization/GPreferenceSources.h"
#include "Foundation/Localization/GStringTable.h"

#include <QTest>

#include <map>

namespace {

using Values = std::map<QString, QString>;

// A preference source backed by a map whose keys are "section/key", such as "General/Unit". It
// stands in for stored settings and counts its shutdowns.
class MapSource : public GPreferenceSource
{
public:
    explicit MapSource(std::map<QString, QString> values) : m_values(std::move(values)) {}

    // A missing key gives an empty string, just like a stored empty value; only contains tells the
    // two apart.
    GString value(const GString& section, const GString& key) const override
    {
        const auto found = m_values.find(qt(section) + "/" + qt(key));
        return found == m_values.end() ? GString() : gs(found->second);
    }
    bool contains(const GString& section, const GString& key) const override
    {
        return m_values.count(qt(section) + "/" + qt(key)) != 0;
    }
    void shutdown() override { ++shutdowns; }

    int shutdowns = 0;

private:
    std::map<QString, QString> m_values;
};

} // namespace

// Tests the registry through its static functions, then the units and preference sources. Each
// test begins with the built-in texts freshly registered, so changes to ids or languages do not
// reach the next one.
class tst_GStringTables : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_started = std::make_unique<StringTablesStarted>(); }
    // Removes the preference sources a test added. Otherwise a unit set in one row would still
    // apply in tests that expect the fallback to points.
    void cleanup()
    {
        GPreferenceSources::teardown();
        m_started.reset();
    }

    void builtInTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("invalid path") << 40068 << "Invalid path";
        QTest::newRow("not relative") << 40066 << "Path is not relative";
        QTest::newRow("out of memory") << 2451 << "Out of memory";
        QTest::newRow("canceled") << 2459 << "Action has been canceled";
        QTest::newRow("roman name") << 921032 << "English";
        QTest::newRow("japanese name") << 921033 << "English";
        QTest::newRow("crypto") << 10051 << "could not open %1";
        QTest::newRow("month") << 2412 << "December";
        QTest::newRow("unit") << 1303 << "Centimeters";
        QTest::newRow("quoted") << 40256
                                << "System error, contact your System Administrator: \"Error creating thread\"";
    }
    // Looks up each text twice: in the enUS table directly and through getString, which chooses
    // the table itself. With only the built-in texts loaded, both must agree.
    void builtInTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(lookup("enUS", id), text);
        QCOMPARE(qt(GStringTableRegistry::getString(id)), text);
    }

    // Arguments fill the places of the message in the order they are added, so the source path has
    // to come first.
    void messageWithPathArguments()
    {
        GLocalizedMessage message(40076);
        message.addTextArgument(GString("/in/a.txt"));
        message.addTextArgument(GString("/out/a.txt"));
        QCOMPARE(textOf(message), QString("Copying /in/a.txt to /out/a.txt"));
    }

    void unknownIdIsEmpty()
    {
        QVERIFY(GStringTableRegistry::getString(123456789).isEmpty());
        // Starts with some text to show that a failed lookup empties the result instead of leaving
        // the old value.
        GString text("left over");
        QVERIFY(!GStringTableRegistry::lookupString(GString("enUS"), 123456789, text));
        QVERIFY(text.isEmpty());
    }

    // Registering only adds ids that are not there yet: 40068 keeps its built-in text while
    // 7777001 is new. Changing an existing text takes set.
    void firstRegistrationWinsAndSetReplaces()
    {
        const GStringTablePair pairs[] = {{40068, "Other text"}, {7777001, "New"}};
        GStringTableRegistry::registerTable(GBuffer("enUS"), "WinAnsiEncoding", pairs, 2, false);
        QCOMPARE(lookup("enUS", 40068), QString("Invalid path"));
        QCOMPARE(lookup("enUS", 7777001), QString("New"));
        GStringTableRegistry::tableFor(GString("enUS"))->set(40068, GString("Replaced"), nullptr);
        QCOMPARE(lookup("enUS", 40068), QString("Replaced"));
    }

    // An id of -1 means one more than the id before it, so 5300 is followed by 5301 and 5302. At
    // the start of the array it gives 0, unlike "Next," in a string file, which starts at 1.
    void followingIds()
    {
        const GStringTablePair pairs[] = {{-1, "zero"}, {5300, "a"}, {-1, "b"}, {-1, "c"}};
        GStringTableRegistry::registerTable(GBuffer("enUS"), "WinAnsiEncoding", pairs, 4, false);
        QCOMPARE(lookup("enUS", 0), QString("zero"));
        QCOMPARE(lookup("enUS", 5300), QString("a"));
        QCOMPARE(lookup("enUS", 5301), QString("b"));
        QCOMPARE(lookup("enUS", 5302), QString("c"));
    }

    // A lone \n, a lone \r and the pair \r\n each count as one line end and are stored as \r\n.
    // The existing pair must not be doubled.
    void lineEndsStoredAsCrLf()
    {
        const GStringTablePair pairs[] = {{5400, "a\nb\r\nc\rd"}};
        GStringTableRegistry::registerTable(GBuffer("enUS"), "WinAnsiEncoding", pairs, 1, false);
        QCOMPARE(lookup("enUS", 5400), QString("a\r\nb\r\nc\r\nd"));
    }

    // With the last argument true, the text is given as pairs of hex digits. Escapes are resolved
    // after that step, so the line end is found inside the decoded text.
    void hexFormTexts()
    {
        const GStringTablePair pairs[] = {{5500, "415C6E42"}};
        GStringTableRegistry::registerTable(GBuffer("enUS"), "WinAnsiEncoding", pairs, 1, true);
        QCOMPARE(lookup("enUS", 5500), QString("A\r\nB"));
    }

    // The bytes are read in the table's encoding, not as Latin-1: \x80 is the euro sign in WinAnsi
    // but a control character in Latin-1.
    void winAnsiBytesDecoded()
    {
        const GStringTablePair pairs[] = {{5600, "caf\xe9 \x80"}};
        GStringTableRegistry::registerTable(GBuffer("enUS"), "WinAnsiEncoding", pairs, 1, false);
        QCOMPARE(lookup("enUS", 5600), QString::fromUtf8("caf\u00e9 \u20ac"));
    }

    // getString prefers the Neutral table to the English one. A lookup that names enUS goes past
    // Neutral and still sees the built-in text.
    void neutralBeforeEnglish()
    {
        GStringTableRegistry::tableFor(GString("Neutral"))->addIfAbsent(40068, GString("Neutral text"), nullptr);
        QCOMPARE(qt(GStringTableRegistry::getString(40068)), QString("Neutral text"));
        QCOMPARE(lookup("enUS", 40068), QString("Invalid path"));
    }

    // A language without a table is no error: the lookup returns false with the text emptied, and
    // stringRef returns an empty string.
    void unknownLanguage()
    {
        GString text("x");
        QVERIFY(!GStringTableRegistry::lookupString(GString("frFR"), 40068, text));
        QVERIFY(text.isEmpty());
        QVERIFY(GStringTableRegistry::stringRef(GString("frFR"), 40068).isEmpty());
    }

    void availableLanguagesAfterStart()
    {
        const GTable<GString>& languages = GStringTableRegistry::availableLanguages();
        QCOMPARE(languages.count(), 1);
        QCOMPARE(qt(languages[0]), QString("enUS"));
        // Creates a deDE table, which alone does not make the language available, so the count
        // stays 1.
        GStringTableRegistry::tableFor(GString("deDE"));
        QCOMPARE(GStringTableRegistry::availableLanguages().count(), 1);
        GString current;
        GStringTableRegistry::currentLanguage(current);
        QCOMPARE(qt(current), QString("enUS"));
    }

    // Names must match exactly, including case, and an unknown name gives null rather than a
    // default encoding.
    void encodingNames()
    {
        QVERIFY(GStringTableRegistry::encodingForName(GBuffer("WinAnsiEncoding")) != nullptr);
        QVERIFY(GStringTableRegistry::encodingForName(GBuffer("UnicodeEncoding")) != nullptr);
        QVERIFY(GStringTableRegistry::encodingForName(GBuffer("winansiencoding")) == nullptr);
        QVERIFY(GStringTableRegistry::encodingForName(GBuffer("UTF-8Encoding")) == nullptr);
    }

    void unknownEncodingStoresNone()
    {
        const GStringTablePair pairs[] = {{5700, "text"}};
        GStringTableRegistry::registerTable(GBuffer("enUS"), "NoSuchEncoding", pairs, 1, false);
        // The language bytes without an encoding read as no language: the table is the unnamed one.
        QVERIFY(lookup("enUS", 5700).isEmpty());
    }

    void terminateForgetsEverything()
    {
        GStringTableRegistry::terminate();
        QVERIFY(GStringTableRegistry::getString(40068).isEmpty());
        // Starting again brings back an empty registry. The built-in texts return only with their
        // own registration, which has to follow initialize.
        GStringTableRegistry::initialize();
        QVERIFY(GStringTableRegistry::getString(40068).isEmpty());
        registerBuiltInStringTables();
        QCOMPARE(qt(GStringTableRegistry::getString(40068)), QString("Invalid path"));
    }

    // An inch has 72 points, so 36 points are 0.5 in and 72 points are 25.4 mm. A pica has 12, so
    // 30 points are 2.5 pi. Without a unit, or with an unknown one, the length stays in points.
    void unitFormatting_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("no source") << QString() << 36.0 << "36 pt";
        QTest::newRow("inches") << "in" << 36.0 << "0.5 in";
        QTest::newRow("picas") << "pi" << 30.0 << "2.5 pi";
        QTest::newRow("millimeters") << "mm" << 72.0 << "25.4 mm";
        QTest::newRow("unknown unit") << "furlong" << 36.0 << "36 pt";
    }
    void unitFormatting()
    {
        QFETCH(QString, unit);
        QFETCH(double, points);
        QFETCH(QString, text);
        // The null string of the first row means that no source is added at all, which is a
        // different case from a source with an unknown unit.
        if (!unit.isNull())
            GPreferenceSources::add(1, new MapSource(Values{{"General/Unit", unit}}), true);
        GString formatted("Size: ");
        // The length is appended to the text already there, and no trailing zeros are written.
        GMeasurementUnits::formatLength(formatted, points, 2);
        QCOMPARE(qt(formatted), "Size: " + text);
    }

    // Index 0 is both the points unit and the answer for an unknown or empty abbreviation, so the
    // result alone does not show whether the abbreviation was found.
    void unitAbbreviations()
    {
        QCOMPARE(GMeasurementUnits::unitIndexOfAbbreviation(GString("cm")), 3);
        QCOMPARE(GMeasurementUnits::unitIndexOfAbbreviation(GString("xx")), 0);
        QCOMPARE(GMeasurementUnits::unitIndexOfAbbreviation(GString("")), 0);
        QCOMPARE(GMeasurementUnits::preferredUnitIndex(), 0);
        QCOMPARE(qt(GMeasurementUnits::preferredUnitAbbreviation()), QString("pt"));
    }

    void lengthArgument()
    {
        GLocalizedMessage message(GString("width %1"));
        message.addLengthArgument(36.0);
        QCOMPARE(textOf(message), QString("width 36 pt"));
    }

    // For A/k source 1 wins, although the shared source was added first. Section PrefSharing has
    // the entry PrefSharing/PrefSharing set to true, and there x comes from the shared source even
    // though source 2 holds its own value.
    void preferenceSources()
    {
        QVERIFY(GPreferenceSources::value(GString("General"), GString("Unit")).isEmpty());
        auto* first = new MapSource(Values{{"A/k", "first"}});
        auto* shared = new MapSource(Values{{"A/k", "shared"}, {"PrefSharing/x", "from shared"}});
        auto* sharing = new MapSource(Values{{"PrefSharing/PrefSharing", "true"}, {"PrefSharing/x", "local"}});
        GPreferenceSources::add(GPreferenceSources::SharedKey, shared, true);
        GPreferenceSources::add(1, first, true);
        GPreferenceSources::add(2, sharing, true);
        QCOMPARE(qt(GPreferenceSources::value(GString("A"), GString("k"))), QString("first"));
        QCOMPARE(qt(GPreferenceSources::value(GString("PrefSharing"), GString("x"))), QString("from shared"));
        QVERIFY(GPreferenceSources::contains(GString("A"), GString("k")));
        QVERIFY(!GPreferenceSources::contains(GString("B"), GString("k")));
        QCOMPARE(GPreferenceSources::sourceByKey(2), sharing);
        QCOMPARE(GPreferenceSources::sourceByKey(3), nullptr);
        GPreferenceSources::shutdownAll();
        // The source is still read after shutdownAll, so shutting down must not delete it; the
        // sources go with teardown in cleanup.
        QCOMPARE(first->shutdowns, 1);
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GStringTables)
#include "tst_GStringTables.moc"
