/*
 * Checks that small records and names keep their content when turned into text and back: prefixed
 * file names, editor types, dynamic lists, locations, database queries and log lines. Where a
 * check has a table, the slot ending in _data fills it and the slot of the same name runs once per
 * row, fetching the columns by name. The round-trip slots write a value with the library, read the
 * text with a fresh object and compare the parts. Slots build their own data, so they can run
 * alone; only the factory and the compatibility manager work on state that outlives a slot.
 */
#include "Foundation/QtBridge/GflTranslators.h"
#include "Mantlelib/Fields/DynamicList.h"
#include "Mantlelib/Fields/EditorNames.h"
#include "Mantlelib/Files/StaticFileManager.h"
#include "Mantlelib/Logging/StaticLocalizeManager.h"
#include "Mantlelib/Records/DBRequestInfo.h"
#include "Mantlelib/Records/LocationInfo.h"
#include "Mantlelib/Records/SubmitPointInfo.h"
#include "Mantlelib/Startup/CompatibilityManager.h"
#include "Mantlelib/Startup/SimpleInstancesFactory.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QVariant>
#include <QXmlStreamReader>

using namespace QVCore;

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data is no test of its own; it is paired by name, so renaming one of a pair
// without the other leaves QFETCH without its table.
class tst_MantleRecords : public QObject
{
    Q_OBJECT

private slots:
    void prefixRoundTrip_data();
    void prefixRoundTrip();
    void nameWithoutPrefix_data();
    void nameWithoutPrefix();
    void fileDirOrDriveName_data();
    void fileDirOrDriveName();
    void editorKeyOfDataType_data();
    void editorKeyOfDataType();
    void dataTypeOfEditorType_data();
    void dataTypeOfEditorType();
    void dynamicListReadsValuesAndDefault();
    void dynamicListRefusesOtherTexts_data();
    void dynamicListRefusesOtherTexts();
    void dynamicListRoundTrip_data();
    void dynamicListRoundTrip();
    void dynamicListKeepsAttributeOrderOfXmlContent();
    void locationInfoRoundTrip();
    void databaseQueryRoundTrip();
    void databaseQueryKeepsLineEnds();
    void logTexts();
    void logMessage_data();
    void logMessage();
    void recordsAreRegisteredMetaTypes();
    void everyClientIsCompatible();
};

void tst_MantleRecords::prefixRoundTrip_data()
{
    // The column name and type must match the QFETCH line of the partner slot; a mismatch is found
    // only at run time.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "0A1B2" << "brochure.pdf";
    // The prefix ends at the second underscore and later ones belong to the name:
    // "_Z9__draft_v2_.indd" gives "Z9" and "_draft_v2_.indd".
    QTest::newRow("name with underscores") << "Z9" << "_draft_v2_.indd";
    QTest::newRow("name with blanks") << "abc" << "My Job Folder";
    // 32 characters is the upper limit; the table of names without a prefix tries 33 and expects a
    // refusal.
    QTest::newRow("longest prefix") << QString(32, QLatin1Char('x')) << "a";
}

void tst_MantleRecords::prefixRoundTrip()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    // The form under test is underscore, prefix, underscore, name, as in "_0A1B2_brochure.pdf".
    const QString fileName = QLatin1Char('_') + prefix + QLatin1Char('_') + name;
    QCOMPARE(StaticFileManager::getPrefix(fileName), prefix);
    QCOMPARE(StaticFileManager::fileNameWithoutPrefix(fileName), name);
    // A path gives the same answers for its file name.
    QCOMPARE(StaticFileManager::getPrefix(QStringLiteral("C:\\Jobs\\") + fileName), prefix);
    // The line before uses backslashes and this one slashes, so both separators must be understood
    // whatever platform the test runs on.
    QCOMPARE(StaticFileManager::fileNameWithoutPrefix(QStringLiteral("/srv/jobs/") + fileName), name);
}

void tst_MantleRecords::nameWithoutPrefix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no prefix") << "brochure.pdf";
    // With no second underscore nothing closes the prefix, so the leading "_0A1B2" stays part of
    // the name.
    QTest::newRow("no closing underscore") << "_0A1B2brochure.pdf";
    QTest::newRow("empty prefix") << "__brochure.pdf";
    // Stripping this prefix would leave an empty file name, so it does not count as a prefix.
    QTest::newRow("nothing after the prefix") << "_0A1B2_";
    // A dash is not a prefix character; one such character is enough to refuse the whole prefix.
    QTest::newRow("prefix with a dash") << "_0A-1_brochure.pdf";
    QTest::newRow("prefix too long") << QLatin1Char('_') + QString(33, QLatin1Char('x')) + QStringLiteral("_a");
    QTest::newRow("empty") << "";
}

// A name without a proper prefix must give an empty prefix and come back unchanged, so a caller
// can strip names without checking them first.
void tst_MantleRecords::nameWithoutPrefix()
{
    QFETCH(QString, fileName);
    // QString compares null and empty as equal, so this accepts either one.
    QCOMPARE(StaticFileManager::getPrefix(fileName), QString());
    QCOMPARE(StaticFileManager::fileNameWithoutPrefix(fileName), fileName);
}

void tst_MantleRecords::fileDirOrDriveName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("file") << "/home/user/brochure.pdf" << "brochure.pdf";
    // The trailing slash is dropped before the last part is taken; otherwise the answer would be
    // empty.
    QTest::newRow("folder with trailing slash") << "/home/user/Jobs/" << "Jobs";
    QTest::newRow("windows folder") << "C:\\Jobs\\Spring" << "Spring";
    // A drive root has no folder name, so the drive itself is the answer, without its backslash.
    QTest::newRow("drive root") << "C:\\" << "C:";
    // The POSIX root has neither a name nor a drive, which leaves an empty text.
    QTest::newRow("posix root") << "/" << "";
    QTest::newRow("bare name") << "brochure.pdf" << "brochure.pdf";
}

void tst_MantleRecords::fileDirOrDriveName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(StaticFileManager::getFileDirOrDriveName(path), name);
}

// Rows run both ways: data type and items give an editor type, and that editor type must lead back
// to a data type. The way back is not always to the starting text, hence the separate readBack
// column.
void tst_MantleRecords::editorKeyOfDataType_data()
{
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("editorType");
    // The data type the editor type reads back as, given the key "inline".
    QTest::addColumn<QString>("readBack");
    QTest::newRow("single-line text") << "Single-line text" << "" << "string" << "Single-line text";
    QTest::newRow("password") << "Password" << "" << "password" << "Password";
    QTest::newRow("date") << "Date" << "" << "date" << "Date";
    QTest::newRow("number") << "Number" << "" << "number" << "Number";
    QTest::newRow("hours and minutes") << "Hours and minutes" << "" << "time" << "Hours and minutes";
    QTest::newRow("no-yes list") << "No-yes list" << "" << "bool" << "No-yes list";
    // The items travel inside the editor type after "enum:", so "Low;High" becomes
    // "enum:Low;High". Reading back gives only the data type, without the items.
    QTest::newRow("dropdown list") << "Dropdown list" << "Low;High" << "enum:Low;High" << "Dropdown list";
    // An unknown data type falls back to plain text, so "Colour" is lost and reads back as
    // "Single-line text".
    QTest::newRow("unknown") << "Colour" << "" << "string" << "Single-line text";
    // A data type in another letter case is that type (a stored fill record's "password" is a secret).
    QTest::newRow("password in lower case") << "password" << "" << "password" << "Password";
    // The letter case of the input is not kept; the way back gives the usual spelling.
    QTest::newRow("dropdown list in upper case") << "DROPDOWN LIST" << "Low" << "enum:Low" << "Dropdown list";
}

void tst_MantleRecords::editorKeyOfDataType()
{
    QFETCH(QString, dataType);
    QFETCH(QString, items);
    QFETCH(QString, editorType);
    QFETCH(QString, readBack);
    QString key;
    QString type;
    // The last two arguments are outputs. An empty editor key as input asks for the default,
    // "inline".
    EditorNames::getEditorKey(dataType, QString(), items, key, type);
    QCOMPARE(type, editorType);
    QCOMPARE(key, QStringLiteral("inline"));
    QCOMPARE(EditorNames::getEditorName(QStringLiteral("inline"), type), readBack);
    // A key that is given must win over the default, whatever the data type of the row.
    EditorNames::getEditorKey(dataType, QStringLiteral("calendardate"), items, key, type);
    QCOMPARE(key, QStringLiteral("calendardate"));
}

void tst_MantleRecords::dataTypeOfEditorType_data()
{
    QTest::addColumn<QString>("editorKey");
    QTest::addColumn<QString>("editorType");
    QTest::addColumn<QString>("dataType");
    // A choice list's type starts with "enum" (QVCore::isEnumType), as the metadata form reads it.
    QTest::newRow("enum in other case") << "inline" << "ENUM:a;b" << "Single-line text";
    // The editor key decides before the type does: with "dynamiclist" even the type "string" reads
    // as a dropdown list.
    QTest::newRow("dynamic list") << "dynamiclist" << "string" << "Dropdown list";
    // Types without a data type of their own, the empty one included, read as single-line text
    // instead of giving an empty answer.
    QTest::newRow("unknown type") << "inline" << "datetime" << "Single-line text";
    QTest::newRow("empty type") << "inline" << "" << "Single-line text";
}

void tst_MantleRecords::dataTypeOfEditorType()
{
    QFETCH(QString, editorKey);
    QFETCH(QString, editorType);
    QFETCH(QString, dataType);
    QCOMPARE(EditorNames::getEditorName(editorKey, editorType), dataType);
}

// Follows a list from its XML to the values, their editor and the default, once with XML content
// and once with plain text.
void tst_MantleRecords::dynamicListReadsValuesAndDefault()
{
    const DynamicList list(QStringLiteral(
        "<ValueDescription Type=\"dynamiclist\"><DynamicValues Editor=\"dbquery\"><DBRequest Connection=\"Orders\">"
        "select name from customers</DBRequest></DynamicValues><DefaultValue Editor=\"inline\">ACME</DefaultValue>"
        "</ValueDescription>"));
    QVERIFY(list.IsValid());
    QString values;
    QString editor;
    list.GetDynamicValues(values, editor);
    QCOMPARE(editor, QStringLiteral("dbquery"));
    // The DBRequest element comes back from the list as XML text, which DBRequestInfo parses in
    // turn; the list itself does not take the query apart.
    const DBRequestInfo query(values);
    QCOMPARE(query.connection, QStringLiteral("Orders"));
    QCOMPARE(query.statement, QStringLiteral("select name from customers"));
    list.GetDefaultValue(values, editor);
    QCOMPARE(values, QStringLiteral("ACME"));
    QCOMPARE(editor, QStringLiteral("inline"));

    const DynamicList scripted(QStringLiteral(
        "<ValueDescription Type=\"dynamiclist\"><DynamicValues Editor=\"scriptexp\">return list;</DynamicValues>"
        "</ValueDescription>"));
    QVERIFY(scripted.IsValid());
    scripted.GetDynamicValues(values, editor);
    QCOMPARE(values, QStringLiteral("return list;"));
    // values and editor still hold "return list;" and "scriptexp" from the call before. With no
    // DefaultValue element both must be emptied, or a caller would take the old texts for the
    // default.
    scripted.GetDefaultValue(values, editor);
    QCOMPARE(values, QString());
    QCOMPARE(editor, QString());
}

void tst_MantleRecords::dynamicListRefusesOtherTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("plain items") << "Low;High";
    QTest::newRow("other type") << "<ValueDescription Type=\"stringlist\"><Value>a</Value></ValueDescription>";
    // The right root and type are not enough; without a DynamicValues element the list has nothing
    // to offer and is invalid.
    QTest::newRow("no dynamic values") << "<ValueDescription Type=\"dynamiclist\"/>";
    // The bare ampersand makes the text ill-formed XML, so the list is refused instead of being
    // read up to that point.
    QTest::newRow("unescaped text") << "<ValueDescription Type=\"dynamiclist\"><DynamicValues Editor=\"mltextwithvar\">a & b"
                                       "</DynamicValues></ValueDescription>";
    // This one is well-formed and its entity is declared, yet a document type is refused all the
    // same.
    QTest::newRow("document type") << "<!DOCTYPE ValueDescription [<!ENTITY e \"x\">]><ValueDescription "
                                      "Type=\"dynamiclist\"><DynamicValues Editor=\"inline\">&e;</DynamicValues>"
                                      "</ValueDescription>";
}

void tst_MantleRecords::dynamicListRefusesOtherTexts()
{
    QFETCH(QString, text);
    QVERIFY(!DynamicList(text).IsValid());
}

void tst_MantleRecords::dynamicListRoundTrip_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("defaultValue");
    // Tells whether ToXml should nest the values as child elements (true) or write them as escaped
    // text (false).
    QTest::addColumn<bool>("valuesAsElements");

    LocationInfo location;
    location.dataset = QStringLiteral("Job");
    location.dataModel = QStringLiteral("XML");
    location.locationPath = QStringLiteral("/order/item[@kind=\"a & b\"]");
    location.valueType = QStringLiteral("String");
    DBRequestInfo query;
    query.connection = QStringLiteral("Orders <main>");
    query.statement = QStringLiteral("select name from customers where note = 'a & \"b\"' and n < 3");

    QTest::newRow("script with markup characters")
        << QStringLiteral("if (a < b && c > \"d\") return ['x', 'y'];") << QString() << false;
    QTest::newRow("SQL text with quotes") << QStringLiteral("select * from t where name = 'O''Neil' and x <> \"y\"")
                                          << QStringLiteral("O'Neil") << false;
    // The default is meant literally: "a&amp;b" must come back as those seven characters, not as
    // "a&b", which one unescaping too many would give.
    QTest::newRow("path") << QStringLiteral("C:\\Jobs\\<new> & old") << QStringLiteral("a&amp;b") << false;
    // An XML parser turns a literal CR LF or a lone CR into LF, so carriage returns survive only
    // if they are written in another way than as themselves.
    QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\rthree\n") << QStringLiteral("\t x ") << false;
    QTest::newRow("location") << location.ToString() << QStringLiteral("none") << true;
    QTest::newRow("database request") << query.ToString() << query.ToString() << true;
    // It starts like an element, but text follows the closing tag, so it cannot be taken for a
    // single XML element.
    QTest::newRow("text that looks like a tag") << QStringLiteral("<b>bold</b> text") << QString() << false;
    // This is well-formed, but the single quotes and the bare ">" may come out spelled differently
    // once parsed and written again. Keeping it as text preserves the exact spelling.
    QTest::newRow("XML spelled otherwise") << QStringLiteral("<DBRequest Connection='x'>a>b</DBRequest>") << QString()
                                           << false;
    // An XML declaration may stand only at the start of a document, so this text cannot be nested
    // as elements.
    QTest::newRow("XML with a declaration") << QStringLiteral("<?xml version=\"1.0\"?><a/>") << QString() << false;
    QTest::newRow("document type") << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << QString() << false;
    // Empty values still give a valid list, because the DynamicValues element is there with its
    // editor.
    QTest::newRow("empty") << QString() << QString() << false;
}

// What ToXml writes, DynamicList gives back exactly; XML content is written as elements.
void tst_MantleRecords::dynamicListRoundTrip()
{
    QFETCH(QString, values);
    QFETCH(QString, defaultValue);
    QFETCH(bool, valuesAsElements);
    // The two editors differ on purpose: if values and default were swapped, the comparisons below
    // would show it.
    const QString text = DynamicList::ToXml(values, QStringLiteral("dbquery"), defaultValue, QStringLiteral("inline"));

    const DynamicList list(text);
    QVERIFY(list.IsValid());
    QString readValues;
    QString editor;
    list.GetDynamicValues(readValues, editor);
    QCOMPARE(readValues, values);
    QCOMPARE(editor, QStringLiteral("dbquery"));
    list.GetDefaultValue(readValues, editor);
    QCOMPARE(readValues, defaultValue);
    QCOMPARE(editor, QStringLiteral("inline"));

    QXmlStreamReader reader(text);
    // The first call enters the root and the second its first child. The third, below, returns
    // true if DynamicValues holds a child element and false if its end tag comes first; text in
    // between is skipped.
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QStringLiteral("DynamicValues"));
    QCOMPARE(reader.readNextStartElement(), valuesAsElements);
}

void tst_MantleRecords::dynamicListKeepsAttributeOrderOfXmlContent()
{
    // Z stands before Y, so a reader that sorted the attributes would change the text and fail the
    // comparison.
    const QString location = QStringLiteral(
        "<LocationInfo Dataset=\"Job\" DataModel=\"XML\" LocationPath=\"/a\" ValueType=\"String\" Z=\"1\" Y=\"2\"/>");
    const DynamicList list(QStringLiteral("<ValueDescription Type=\"dynamiclist\"><DynamicValues Editor=\"xpathexp\">")
                           + location + QStringLiteral("</DynamicValues></ValueDescription>"));
    QString values;
    QString editor;
    list.GetDynamicValues(values, editor);
    QCOMPARE(values, location);
}

void tst_MantleRecords::locationInfoRoundTrip()
{
    LocationInfo location;
    QVERIFY(location.IsEmpty());
    QVERIFY(!location.IsValidInfo());
    location.dataset = QStringLiteral("Xmp");
    location.dataModel = QStringLiteral("XMP");
    location.locationPath = QStringLiteral("/rdf:RDF/rdf:Description[@a=\"b & c\"]");
    location.valueType = QStringLiteral("String");
    const LocationInfo again(location.ToString());
    QVERIFY(again.IsValidInfo());
    QCOMPARE(again.dataset, location.dataset);
    QCOMPARE(again.dataModel, location.dataModel);
    QCOMPARE(again.locationPath, location.locationPath);
    QCOMPARE(again.valueType, location.valueType);
    // again is const, so a copy is cleared.
    LocationInfo cleared = again;
    cleared.Clear();
    QVERIFY(cleared.IsEmpty());
    // A bare path is not taken as a location path; anything but the XML form leaves the record
    // empty.
    QVERIFY(LocationInfo(QStringLiteral("/plain/path")).IsEmpty());
    // The LocationPath attribute comes before the unclosed element, so a reader meets it before
    // the error. It must not stay in the record.
    QVERIFY(LocationInfo(QStringLiteral("<LocationInfo LocationPath=\"/a\"><x></LocationInfo>")).IsEmpty());
}

void tst_MantleRecords::databaseQueryRoundTrip()
{
    DBRequestInfo query;
    query.connection = QStringLiteral("Orders \"main\"");
    query.statement = QStringLiteral("select * from jobs where name < 'a&b'");
    const DBRequestInfo fromText(query.ToString());
    QCOMPARE(fromText.connection, query.connection);
    QCOMPARE(fromText.statement, query.statement);

    // A query can also travel as a variable, with the statement in the argument "SQL" and the
    // connection in "Connection". The second constructor has to understand what this method
    // builds.
    const Variable variable = query.ToVariable();
    QCOMPARE(variable.fullName, QStringLiteral("Database.Query"));
    QVERIFY(variable.findArgument(QStringLiteral("SQL")));
    QCOMPARE(variable.getArgValue(QStringLiteral("Connection")), query.connection);
    const DBRequestInfo fromVariable(variable);
    QCOMPARE(fromVariable.statement, query.statement);
    QVERIFY(!variable.findArgument(QStringLiteral("Missing")));

    // Plain SQL is not the XML form; it leaves both parts empty rather than being taken as the
    // statement.
    const DBRequestInfo unreadable(QStringLiteral("select 1"));
    QVERIFY(unreadable.connection.isEmpty() && unreadable.statement.isEmpty());
}

// A statement pasted with CR LF line ends reads back with them.
void tst_MantleRecords::databaseQueryKeepsLineEnds()
{
    DBRequestInfo query;
    query.connection = QStringLiteral("Orders");
    // Mixes CR LF, a lone CR, a tab and a final LF, so that folding line ends or trimming the end
    // would show.
    query.statement = QStringLiteral("select *\r\nfrom jobs\rwhere name = 'a\tb'\n");
    QCOMPARE(DBRequestInfo(query.ToString()).statement, query.statement);
}

// No translator is installed here, so the expected texts are the untranslated ones. Known types
// gain a capital letter; an unknown one such as "custom" passes through unchanged.
void tst_MantleRecords::logTexts()
{
    const QString context = QStringLiteral("Logging");
    QCOMPARE(StaticLocalizeManager::getLocalizedType(QStringLiteral("warning"), context), QStringLiteral("Warning"));
    QCOMPARE(StaticLocalizeManager::getLocalizedType(QStringLiteral("assert"), context), QStringLiteral("Assert"));
    QCOMPARE(StaticLocalizeManager::getLocalizedType(QStringLiteral("custom"), context), QStringLiteral("custom"));
    QCOMPARE(StaticLocalizeManager::getLocalizedModule(QStringLiteral("Submit point"), context), QStringLiteral("Submit point"));
    QCOMPARE(StaticLocalizeManager::getLocalizedArgument(QStringLiteral("Choose"), QStringLiteral("PropertySelectFromLibMes")),
             QStringLiteral("Choose"));

    const QString time = QStringLiteral("2010-05-04T13:07:01.000Z");
    // Built from the same clock digits as the text, so the expected hour is 13 in any time zone;
    // the Z must not shift what is shown.
    const QDateTime dateTime(QDate(2010, 5, 4), QTime(13, 7, 1));
    QCOMPARE(StaticLocalizeManager::getLocalizedTime(time), gflShortDateTimeText(dateTime));
    // A time that is not in the ISO form is shown as it stands instead of being dropped.
    QCOMPARE(StaticLocalizeManager::getLocalizedTime(QStringLiteral("04.05.10 13:07")), QStringLiteral("04.05.10 13:07"));
}

void tst_MantleRecords::logMessage_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("message");
    QTest::newRow("placeholder") << "Moved job to '%1'" << "Archive" << "Moved job to 'Archive'";
    // One argument fills all places marked %1, not just the first.
    QTest::newRow("placeholder twice") << "%1 and %1" << "x" << "x and x";
    // Without a place for it the argument is appended after a colon, so it still reaches the
    // reader. If either side is empty, as in the next two rows, the colon is left out.
    QTest::newRow("no placeholder") << "Job routed" << "Approved" << "Job routed: Approved";
    QTest::newRow("no argument") << "Job arrived" << "" << "Job arrived";
    QTest::newRow("argument only") << "" << "Disk full" << "Disk full";
    // A percent sequence inside the argument is plain text and must not be taken for another
    // marker.
    QTest::newRow("argument with a percent") << "Copied %1" << "%2 done" << "Copied %2 done";
}

void tst_MantleRecords::logMessage()
{
    QFETCH(QString, operation);
    QFETCH(QString, argument);
    QFETCH(QString, message);
    LogRecord record;
    record.operation = operation;
    record.argument = argument;
    QCOMPARE(StaticLocalizeManager::getMessage(record, QStringLiteral("Logging")), message);
}

void tst_MantleRecords::recordsAreRegisteredMetaTypes()
{
    SimpleInstancesFactory::initialize();
    // The second call checks that initializing again does no harm.
    SimpleInstancesFactory::initialize();
    // fromName looks a type up by its registered name at run time, so the names must match
    // exactly, with the namespace for SubmitPointInfo and without one for LogRecord.
    QVERIFY(QMetaType::fromName("LogRecord").isValid());
    QVERIFY(QMetaType::fromName("QVCore::SubmitPointInfo").isValid());

    LogRecord record;
    record.id = 12;
    record.serverId = 3;
    record.file = QStringLiteral("_AB1_job.pdf");
    const QVariant variant = QVariant::fromValue(record);
    QCOMPARE(QString::fromLatin1(variant.typeName()), QStringLiteral("LogRecord"));
    QCOMPARE(variant.value<LogRecord>().file, record.file);

    SubmitPointInfo point;
    point.key = QStringLiteral("SP7");
    // The length of 4 leaves out the terminating zero. The first byte is not ASCII, so a detour
    // through text could alter it; the hex escape ends at P, which is no hex digit.
    point.thumbnail = QByteArray("\x89PNG", 4);
    QCOMPARE(QVariant::fromValue(point).value<SubmitPointInfo>().thumbnail, point.thumbnail);
}

void tst_MantleRecords::everyClientIsCompatible()
{
    CompatibilityManager* manager = CompatibilityManager::instance();
    // Repeated calls must return the same object, since init and the check below rely on shared
    // state.
    QCOMPARE(CompatibilityManager::instance(), manager);
    manager->init(QStringLiteral("TorvexClient"), 10, 200, QStringLiteral("Beta"), 0, QStringLiteral("Maker"));
    QVERIFY(manager->ensureClientCompatibility());
}

// Creates a QCoreApplication only, so the tests need no display. The moc file follows because a
// class with Q_OBJECT in a source file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(tst_MantleRecords)
#include "tst_MantleRecords.moc"
