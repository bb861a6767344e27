// The custom filter store: the file format byte for byte, the id list in the settings, copies and
// removals, the rule vocabulary the editor asks for, and files and settings that cannot be used.
#include "FilterTestSupport.h"

#include "Client/FiltersPane/CustomFilterDialogTool.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QIntValidator>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTest>

using Client09::CustomFilterDialogTool;
using namespace FilterTest;

namespace {

// Every store in these tests is made with this key, so a second store sees what the first one
// wrote, as after a restart.
const QString kIdsKey = QStringLiteral("FilterPane/CustomFilterIds");

// The result of the parse is not looked at, so this is meant for well-formed content such as that
// of simpleFilter().
QDomDocument document(const QByteArray& bytes)
{
    QDomDocument parsed(QStringLiteral("Root"));
    parsed.setContent(bytes);
    return parsed;
}

// Filters made here differ only in their name, which is how the tests tell a replaced, copied or
// reread file from another.
QByteArray simpleFilter(const QString& name)
{
    return filterXml(name, "<Lop op=\"and\">\n<Exp attr=\"Job Name\" op=\"contains\" val=\"a\" vtype=\"String\"/>\n</Lop>\n");
}

// Opens all groups, adds one rule and closes them again in a loop, so even 100,000 levels need no
// recursion here. Each level takes 20 bytes, 14 to open and 6 to close, which decides the limit
// that a given depth meets first.
QByteArray nestedGroups(int depth)
{
    QByteArray content;
    for (int i = 0; i < depth; ++i)
        content += "<Lop op=\"and\">";
    content += "<Exp attr=\"Job Name\" op=\"contains\" val=\"\" vtype=\"String\"/>";
    for (int i = 0; i < depth; ++i)
        content += "</Lop>";
    return filterXml(QStringLiteral("Deep"), content + "\n");
}

// Every file below the folder (recursively) with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    // Keyed by path, two of these maps are equal only if no file was added, removed or changed
    // between them.
    QMap<QString, QByteArray> files;
    // Hidden and system files are included so that a leftover temporary file would also count as a
    // change.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readFile(path));
    }
    return files;
}

} // namespace

// Qt Test calls initTestCase() once, and init() before each test function and again before each
// row of badInputIsKeptAndNamed(). Most tests follow one pattern: prepare files and settings,
// construct a store, act on it, then compare its answers with the files and the setting.
class tst_CustomFilterStore : public QObject
{
    Q_OBJECT

private:
    // Held for the whole run and not per test; between tests only clear() is called.
    std::unique_ptr<Bench> m_bench;

private slots:
    void initTestCase();
    void init();

    void savedFileMatchesTheFormatByteForByte();
    void savingAgainReplacesTheFileAndTheName();
    void idListIsReadOnceAndRewrittenAscending();
    void failedWriteChangesNothing();
    void copyNamesAddCopyUntilFree();
    void duplicateCopiesTheRulesUnderANewName();
    void duplicatingAnUnreadableFilterSavesNothing();
    void removeDeletesOnlyKnownFilters();
    void vocabularyAnswersTheEditor();
    void badInputIsKeptAndNamed_data();
    void badInputIsKeptAndNamed();
};

void tst_CustomFilterStore::initTestCase()
{
    m_bench = std::make_unique<Bench>();
}

// Because this runs before every test and row, the tests can reuse the same few ids, filterId(1)
// above all.
void tst_CustomFilterStore::init()
{
    Bench::clear();
}

// Saves a document built in memory and compares the file with a stored fixture, so any change in
// attribute order, spacing, escaping or encoding fails. It then checks what else a save does: the
// signal, the name and the id list.
void tst_CustomFilterStore::savedFileMatchesTheFormatByteForByte()
{
    const QByteArray expected = readFile(QStringLiteral(FILTER_FIXTURES "/saved-filter.xml"));
    // With an empty fixture the comparison below would prove nothing about the format.
    QVERIFY(!expected.isEmpty());

    // Built as the editor builds it, attributes in another order than the file lists them.
    QDomDocument built(QStringLiteral("Root"));
    QDomElement root = built.createElement(QStringLiteral("Root"));
    // The name holds an ampersand, quotes, angle brackets and an umlaut, so it covers escaping as
    // well as the encoding of the file.
    root.setAttribute(QStringLiteral("FilterName"), QStringLiteral("Rush & \"big\" <jobs> für Müller"));
    QDomElement top = built.createElement(QStringLiteral("Lop"));
    // Elements are created by the document they will be appended to, hence the capture by
    // reference. The attributes are set in the reverse of the order attr, op, val, vtype.
    const auto rule = [&built](const char* attr, const char* op, const char* val, const char* vtype) {
        QDomElement element = built.createElement(QStringLiteral("Exp"));
        element.setAttribute(QStringLiteral("vtype"), QLatin1String(vtype));
        element.setAttribute(QStringLiteral("val"), QLatin1String(val));
        element.setAttribute(QStringLiteral("op"), QLatin1String(op));
        element.setAttribute(QStringLiteral("attr"), QLatin1String(attr));
        return element;
    };
    top.appendChild(rule("Status", "is", "Alert", "Choice"));
    QDomElement nested = built.createElement(QStringLiteral("Lop"));
    nested.appendChild(rule("Size", "is greater than", "1048576;MB", "Units"));
    nested.appendChild(rule("Modified", "is in the last", "3;weeks", "Date"));
    nested.setAttribute(QStringLiteral("op"), QStringLiteral("and"));
    top.appendChild(nested);
    top.setAttribute(QStringLiteral("op"), QStringLiteral("or"));
    root.appendChild(top);
    built.appendChild(root);

    CustomFilterDialogTool store(kIdsKey);
    // The spy has to exist before the save, as it records only signals sent after it was
    // connected.
    QSignalSpy saved(&store, &CustomFilterDialogTool::CustomFilterDataChanged);
    QVERIFY(store.saveFilter(filterId(7), built));
    QCOMPARE(readFile(CustomFilterDialogTool::filterFilePath(filterId(7))), expected);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), filterId(7));
    QCOMPARE(store.filterName(filterId(7)), QStringLiteral("Rush & \"big\" <jobs> für Müller"));
    QCOMPARE(filterIdsSetting(), filterId(7));

    // Read back at the next start, the file gives the same name.
    const CustomFilterDialogTool next(kIdsKey);
    // A new store has only the setting and the file to go by, so this shows that both were written
    // in full.
    QCOMPARE(next.filterIds(), QStringList{filterId(7)});
    QCOMPARE(next.filterName(filterId(7)), store.filterName(filterId(7)));
}

// The ids are saved in the order 3, 1, 3. The second save of 3 must replace the first, leaving two
// ids in ascending order and freeing the old name.
void tst_CustomFilterStore::savingAgainReplacesTheFileAndTheName()
{
    CustomFilterDialogTool store(kIdsKey);
    QVERIFY(store.saveFilter(filterId(3), document(simpleFilter(QStringLiteral("Three")))));
    QVERIFY(store.saveFilter(filterId(1), document(simpleFilter(QStringLiteral("One")))));
    QVERIFY(store.saveFilter(filterId(3), document(simpleFilter(QStringLiteral("Renamed")))));
    QCOMPARE(store.filterIds(), (QStringList{filterId(1), filterId(3)}));
    QCOMPARE(store.filterName(filterId(3)), QStringLiteral("Renamed"));
    QVERIFY(store.nameExists(QStringLiteral("Renamed")));
    QVERIFY(!store.nameExists(QStringLiteral("Three")));
    // Names are compared with regard to case, so "renamed" is still free beside "Renamed".
    QVERIFY(!store.nameExists(QStringLiteral("renamed")));
    QCOMPARE(filterIdsSetting(), filterId(1) + QLatin1Char(':') + filterId(3));
    QVERIFY(readFile(CustomFilterDialogTool::filterFilePath(filterId(3))).contains("Renamed"));
}

// The files and the setting are prepared before the store is constructed, because it takes in the
// list at that point.
void tst_CustomFilterStore::idListIsReadOnceAndRewrittenAscending()
{
    writeFilterFile(filterId(2), simpleFilter(QStringLiteral("Two")));
    writeFilterFile(filterId(1), simpleFilter(QStringLiteral("One")));
    // Listed twice, out of order, with empty parts, and one whose file is missing.
    setFilterIds(QStringLiteral("::%1:%2::%1:%3:").arg(filterId(2), filterId(1), filterId(9)));
    CustomFilterDialogTool store(kIdsKey);
    QCOMPARE(store.filterIds(), (QStringList{filterId(1), filterId(2)}));
    // A listed id without a file is dropped silently. It does not count as unreadable, which is
    // kept for files that exist but cannot be used.
    QVERIFY(store.unreadableFilters().isEmpty());
    QCOMPARE(store.filterName(filterId(9)), QString());

    // Removing nothing is enough to write the list back, now sorted, without repeats or empty
    // parts, and without the id whose file is missing.
    store.removeFilters({});
    QCOMPARE(filterIdsSetting(), filterId(1) + QLatin1Char(':') + filterId(2));
}

// A save that fails must leave the list, the setting and the listeners as they were, both when the
// file cannot be written and when the id is refused.
void tst_CustomFilterStore::failedWriteChangesNothing()
{
    CustomFilterDialogTool store(kIdsKey);
    QVERIFY(store.saveFilter(filterId(1), document(simpleFilter(QStringLiteral("One")))));
    const QString settingBefore = filterIdsSetting();
    // Made after the first save, so that its signal is not counted and the expected number is 0.
    QSignalSpy saved(&store, &CustomFilterDialogTool::CustomFilterDataChanged);

    // A folder where the file should go cannot be replaced.
    QVERIFY(QDir().mkpath(CustomFilterDialogTool::filterFilePath(filterId(2))));
    QVERIFY(!store.saveFilter(filterId(2), document(simpleFilter(QStringLiteral("Two")))));
    // Nor can an id that is not one.
    QVERIFY(!store.saveFilter(QStringLiteral("../escape"), document(simpleFilter(QStringLiteral("Out")))));
    // Used as a file name, this id would lead to a place beside the data folder.
    QVERIFY(!QFileInfo::exists(Bench::dataFolder() + QStringLiteral("/../escape.xml")));

    QCOMPARE(saved.count(), 0);
    QCOMPARE(store.filterIds(), QStringList{filterId(1)});
    QCOMPARE(filterIdsSetting(), settingBefore);
    // rmdir() succeeds only on an empty folder, so this also shows that the failed save left
    // nothing inside it.
    QVERIFY(QDir().rmdir(CustomFilterDialogTool::filterFilePath(filterId(2))));
}

void tst_CustomFilterStore::copyNamesAddCopyUntilFree()
{
    CustomFilterDialogTool store(kIdsKey);
    // The suffix is added even though no filter is called "Rush" yet: copyName() gives the name
    // for a copy and does not hand back the name it was given.
    QCOMPARE(store.copyName(QStringLiteral("Rush")), QStringLiteral("Rush [Copy]"));
    int number = 1;
    for (const char* name : {"Rush", "Rush [Copy]", "Rush [Copy][Copy]"})
        QVERIFY(store.saveFilter(filterId(number++), document(simpleFilter(QLatin1String(name)))));
    // With three names taken, the fourth is the first free one. Only the first suffix has a space
    // before it; later ones follow directly.
    QCOMPARE(store.copyName(QStringLiteral("Rush")), QStringLiteral("Rush [Copy][Copy][Copy]"));
}

void tst_CustomFilterStore::duplicateCopiesTheRulesUnderANewName()
{
    CustomFilterDialogTool store(kIdsKey);
    QVERIFY(store.saveFilter(filterId(1), document(simpleFilter(QStringLiteral("Rush")))));
    QString newId;
    QString newName;
    // The new id and name come back through the last two arguments.
    QVERIFY(store.duplicateFilter(filterId(1), newId, newName));
    QVERIFY(Client09::isCustomFilterId(newId));
    QCOMPARE(newName, QStringLiteral("Rush [Copy]"));
    QCOMPARE(store.filterName(newId), newName);
    const QByteArray original = readFile(CustomFilterDialogTool::filterFilePath(filterId(1)));
    // The expected bytes are taken from the stored original with just the name replaced, so any
    // other difference between the two files fails, in the rules or in the layout.
    QByteArray expectedCopy = original;
    expectedCopy.replace("FilterName=\"Rush\"", "FilterName=\"Rush [Copy]\"");
    QCOMPARE(readFile(CustomFilterDialogTool::filterFilePath(newId)), expectedCopy);
}

// The store still knows the name from the earlier save, so a copy made from memory would seem to
// work. The duplicate depends on the file as it is now and must fail without leaving a new file or
// id.
void tst_CustomFilterStore::duplicatingAnUnreadableFilterSavesNothing()
{
    CustomFilterDialogTool store(kIdsKey);
    QVERIFY(store.saveFilter(filterId(1), document(simpleFilter(QStringLiteral("Rush")))));
    writeFilterFile(filterId(1), "<Root FilterName=\"Rush\"><Lop"); // damaged after the start
    // Taken after the damage was done, so the damaged file belongs to the state that must not
    // change.
    const QMap<QString, QByteArray> before = filesBelow(Bench::dataFolder());
    const QString settingBefore = filterIdsSetting();

    QString newId;
    QString newName;
    QVERIFY(!store.duplicateFilter(filterId(1), newId, newName));
    QVERIFY(!store.duplicateFilter(QStringLiteral("not an id"), newId, newName));
    QCOMPARE(filesBelow(Bench::dataFolder()), before);
    QCOMPARE(filterIdsSetting(), settingBefore);
    // The source stays listed although its file has become unreadable since it was saved.
    QCOMPARE(store.filterIds(), QStringList{filterId(1)});
}

// Four kinds of id are passed for removal: a listed and readable one, an unreadable one, one whose
// file exists but is not listed, and one that is no id. Only the first may lose its file.
void tst_CustomFilterStore::removeDeletesOnlyKnownFilters()
{
    writeFilterFile(filterId(1), simpleFilter(QStringLiteral("One")));
    writeFilterFile(filterId(2), simpleFilter(QStringLiteral("Two")));
    const QString unreadable = writeFilterFile(filterId(3), "not xml");
    const QString unlisted = writeFilterFile(filterId(4), simpleFilter(QStringLiteral("Unlisted")));
    // Id 4 is left out on purpose, so its file lies in the data folder without being known to the
    // store.
    setFilterIds(QStringList{filterId(1), filterId(2), filterId(3)}.join(QLatin1Char(':')));
    CustomFilterDialogTool store(kIdsKey);

    store.removeFilters({filterId(1), filterId(3), filterId(4), QStringLiteral("../x")});
    QCOMPARE(store.filterIds(), QStringList{filterId(2)});
    QVERIFY(!QFileInfo::exists(CustomFilterDialogTool::filterFilePath(filterId(1))));
    QCOMPARE(readFile(unreadable), QByteArray("not xml"));
    QVERIFY(QFileInfo::exists(unlisted));
    // The unreadable filter keeps its place in the list.
    QCOMPARE(filterIdsSetting(), filterId(2) + QLatin1Char(':') + filterId(3));
}

// The editor asks in two ways: by attribute, and by a key made of an operator directly followed by
// a value type, as in "is in the range" + "Date". The key form covers operators that need another
// input page than the attribute's usual one.
void tst_CustomFilterStore::vocabularyAnswersTheEditor()
{
    CustomFilterDialogTool store(kIdsKey);
    const QStringList keys = store.attributeKeys();
    // This number and the first and last keys below have to be changed along with the list of
    // attributes.
    QCOMPARE(keys.size(), 23);
    QStringList sorted = keys;
    sorted.sort(Qt::CaseSensitive);
    QCOMPARE(keys, sorted);
    QCOMPARE(keys.first(), QStringLiteral("Checkpoint"));
    QCOMPARE(keys.last(), QStringLiteral("User"));

    QCOMPARE(store.valueType(QStringLiteral("Size")), QStringLiteral("Units"));
    QCOMPARE(store.valueType(QStringLiteral("Unknown")), QString());
    // The order is compared too, not only the content.
    QCOMPARE(store.operatorsForAttribute(QStringLiteral("Size")),
             (QStringList{"is", "is not", "is greater than", "is less than"}));
    const QStringList fileOperators = store.operatorsForAttribute(QStringLiteral("Files"));
    QCOMPARE(fileOperators.size(), 5);
    QCOMPARE(fileOperators.last(), QStringLiteral("is in the range"));
    QVERIFY(store.operatorsForAttribute(QStringLiteral("Unknown")).isEmpty());

    QVERIFY(store.hasOverrideKey(QStringLiteral("is in the rangeDate")));
    QCOMPARE(store.pageForKey(QStringLiteral("is in the rangeDate")), 4);
    // A date range has a page of its own but no validator, while "is in the last" expects an
    // integer and a unit.
    QCOMPARE(store.validatorForKey(QStringLiteral("is in the rangeDate")), nullptr);
    QCOMPARE(store.pageForKey(QStringLiteral("is in the lastDate")), 3);
    QVERIFY(qobject_cast<QIntValidator*>(store.validatorForKey(QStringLiteral("is in the lastDate"))));
    QCOMPARE(store.choicesForKey(QStringLiteral("is in the lastDate")), (QStringList{"days", "weeks", "months"}));
    QCOMPARE(store.pageForKey(QStringLiteral("is in the rangeInt")), 5);
    // Not every operator and type form a key; for this one the editor has no override to use.
    QVERIFY(!store.hasOverrideKey(QStringLiteral("is in the rangeUnits")));
    // The lookup by key does not fall back to the attribute: "Size" has choices as an attribute,
    // as checked below, but none as a key.
    QCOMPARE(store.choicesForKey(QStringLiteral("Size")), QStringList());

    QCOMPARE(store.pageForAttribute(QStringLiteral("Status")), 1);
    QCOMPARE(store.choicesForAttribute(QStringLiteral("Status")).size(), 8);
    QCOMPARE(store.choicesForAttribute(QStringLiteral("Size")), (QStringList{"GB", "MB", "KB", "bytes"}));
    QCOMPARE(store.pageForAttribute(QStringLiteral("Files")), 0);
    QVERIFY(store.validatorForAttribute(QStringLiteral("Files")));
    QCOMPARE(store.validatorForAttribute(QStringLiteral("Job Name")), nullptr);
    // An unknown attribute gets page 0, the same page as "Files", so the page number alone does
    // not tell whether the attribute exists.
    QCOMPARE(store.pageForAttribute(QStringLiteral("Unknown")), 0);

    QCOMPARE(store.shownTexts(store.matchValues()), (QStringList{"All", "Any"}));
    // A text without a shown form gives an empty entry and is not left out, so the results stay in
    // step with the texts passed in.
    QCOMPARE(store.shownTexts({QStringLiteral("Submitted To"), QStringLiteral("bytes"), QStringLiteral("nothing")}),
             (QStringList{"Submitted to", "bytes", QString()}));
}

// Each row pairs a setting with the content of one filter file. Rows with "{id}" test the content,
// and the rows at the end with other settings test how ids are recognised, using good content.
void tst_CustomFilterStore::badInputIsKeptAndNamed_data()
{
    QTest::addColumn<QString>("setting");   // "{id}" stands for the filter's id
    QTest::addColumn<QByteArray>("content"); // of the filter's file
    QTest::addColumn<QString>("name");       // the filter's name once read; null: not listed
    QTest::addColumn<QString>("problem");    // part of the reason; empty: not reported

    const QByteArray good = simpleFilter(QStringLiteral("Good"));
    QTest::newRow("not XML") << "{id}" << QByteArray("this is no XML") << QString() << "";
    QTest::newRow("empty") << "{id}" << QByteArray() << QString() << "";
    QTest::newRow("wrong root") << "{id}" << QByteArray("<!DOCTYPE Root>\n<Filter FilterName=\"x\"/>\n") << QString()
                                << "Filter, not Root";
    // The name is "" and not QString(): the filter is listed, only without a name. The test tells
    // the two apart with isNull(), so they must not be swapped.
    QTest::newRow("no FilterName") << "{id}" << QByteArray("<!DOCTYPE Root>\n<Root>\n<Lop op=\"and\"/>\n</Root>\n")
                                   << "" << "";
    QTest::newRow("64 nested groups") << "{id}" << nestedGroups(64) << "Deep" << "";
    QTest::newRow("65 nested groups") << "{id}" << nestedGroups(65) << QString() << "deeper than 64";
    // At 20 bytes a level this is about 400,000 bytes, below the size limit, so the depth is what
    // gets reported. The next row has about 2,000,000 bytes and is refused for its size.
    QTest::newRow("20,000 nested groups") << "{id}" << nestedGroups(20000) << QString() << "deeper than 64";
    QTest::newRow("100,000 nested groups") << "{id}" << nestedGroups(100000) << QString() << "larger than 1024 KiB";
    // The names a0 to a256 are all different because XML forbids repeating one. With FilterName
    // the root carries 258 attributes, over the limit of 256.
    QByteArray attributes;
    for (int i = 0; i < 257; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("257 attributes") << "{id}" << QByteArray("<!DOCTYPE Root>\n<Root FilterName=\"x\"" + attributes + "/>\n")
                                    << QString() << "more than 256 attributes";
    // The dashes alone fill 1024 KiB, so the rest of the file takes it over the limit.
    QTest::newRow("larger than 1 MiB") << "{id}" << good + "<!--" + QByteArray(1024 * 1024, '-') + "-->\n" << QString()
                                       << "larger than 1024 KiB";
    // Each level multiplies by ten: a is 10 characters, b 100 and c 1,000, so the name would grow
    // to 3,000. The file itself is small, and the reason has to name the entity and not the size.
    QTest::newRow("entity expansion")
        << "{id}"
        << QByteArray("<!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n<Root FilterName=\"&c;&c;&c;\"/>\n")
        << QString() << "entity";
    QTest::newRow("external SYSTEM entity")
        << "{id}"
        << QByteArray("<!DOCTYPE Root [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n<Root FilterName=\"&secret;\"/>\n")
        << QString() << "entity";
    // No entity is declared here; the reference to an outside document type is reason enough.
    QTest::newRow("external document type")
        << "{id}" << QByteArray("<!DOCTYPE Root SYSTEM \"../outside.dtd\">\n<Root FilterName=\"x\"/>\n") << QString()
        << "external";
    // The encoder puts the byte-order mark before the text, and the name must still come out right
    // although the file is not UTF-8.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 with a byte-order mark")
        << "{id}" << QByteArray(utf16(QString::fromUtf8(simpleFilter(QStringLiteral("Grüße"))))) << "Grüße" << "";

    QTest::newRow("separators only") << ":::" << good << QString() << "";
    // The id may appear only once in the store's list, however often the setting has it.
    QTest::newRow("listed twice") << "{id}:{id}" << good << "Good" << "";
    QTest::newRow("parent folder") << "../x" << good << QString() << "";
    QTest::newRow("not a UUID") << "abc" << good << QString() << "";
    // The accepted form has braces and lower-case digits. This row lacks the braces and the next
    // has an upper-case A; both are passed over without being reported.
    QTest::newRow("unbraced UUID") << "00000000-0000-4000-8000-000000000001" << good << QString() << "";
    QTest::newRow("upper-case UUID") << "{0000000A-0000-4000-8000-000000000001}" << good << QString() << "";
}

// Checks one row from start to end: what the store lists, what it reports as unreadable and why,
// and that neither loading nor a later save changes any other file.
void tst_CustomFilterStore::badInputIsKeptAndNamed()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    // A null name alone is not enough: rows whose setting does not list the id also give no
    // filter, but there is nothing to report for them.
    const bool unreadable = name.isNull() && setting.contains(QStringLiteral("{id}"));

    // A filter file beside the data folder, and files named like the odd ids, that no row may
    // read, change or delete.
    const QString id = filterId(1);
    // This is where "../x" would lead if it were used as a file name below the data folder.
    const QString outside = QFileInfo(Bench::dataFolder() + QStringLiteral("/../x.xml")).absoluteFilePath();
    {
        // The inner scope closes the file, so its content is on disk before it is read for the
        // comparison.
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(simpleFilter(QStringLiteral("Outside")));
    }
    // Files under these names exist so that a store that accepted such an id would find something
    // to load and fail the row.
    for (const char* odd : {"abc", "00000000-0000-4000-8000-000000000001", "{0000000A-0000-4000-8000-000000000001}"})
        writeFilterFile(QLatin1String(odd), content);
    const QString path = writeFilterFile(id, content);
    setFilterIds(QString(setting).replace(QStringLiteral("{id}"), id));
    // Taken from the parent folder, so it covers the data folder and the file beside it. It has to
    // come before the store is constructed, or changes made while loading would go unseen.
    const QMap<QString, QByteArray> before = filesBelow(QFileInfo(outside).absolutePath());

    CustomFilterDialogTool store(kIdsKey);
    QCOMPARE(store.filterIds(), name.isNull() ? QStringList() : QStringList{id});
    QCOMPARE(store.filterName(id), name.isNull() ? QString() : name);
    if (unreadable) {
        QCOMPARE(store.unreadableFilters().size(), 1);
        const CustomFilterDialogTool::UnreadableFilter& bad = store.unreadableFilters().first();
        QCOMPARE(bad.id, id);
        QCOMPARE(bad.path, path);
        QVERIFY2(bad.problem.message.contains(problem), qPrintable(bad.problem.message));
        // contains() is true for an empty text, so rows without an expected reason would pass the
        // line above even with no message at all.
        QVERIFY(!bad.problem.message.isEmpty());
        // The bounds on the whole file are checked before any parser reads it: no position.
        const bool wholeFile = problem.contains(QLatin1String("KiB")) || problem.contains(QLatin1String("attributes"));
        // Lines count from 1, so 0 means that no position is known. For errors found while parsing
        // the line must be set, while column 0 is allowed.
        QVERIFY(wholeFile ? bad.problem.line == 0 : bad.problem.line > 0 && bad.problem.column >= 0);
    } else {
        QVERIFY(store.unreadableFilters().isEmpty());
    }

    // A later save keeps an unreadable filter's id, and no row touched any file.
    QVERIFY(store.saveFilter(filterId(2), document(simpleFilter(QStringLiteral("Later")))));
    // Splitting gives whole ids, so contains() compares complete entries and not parts of the
    // text.
    const QStringList stored = filterIdsSetting().split(QLatin1Char(':'));
    QCOMPARE(stored.contains(id), unreadable || !name.isNull());
    QMap<QString, QByteArray> after = filesBelow(QFileInfo(outside).absolutePath());
    // The file just saved is the one permitted addition; with it taken out, the two maps must be
    // equal.
    after.remove(CustomFilterDialogTool::filterFilePath(filterId(2)));
    QCOMPARE(after, before);
    // The file lies beside the data folder and not in it, so the row removes it itself. If an
    // earlier check fails this is not reached, but the next row overwrites the file anyway.
    QFile::remove(outside);
}

QTEST_MAIN(tst_CustomFilterStore)
#include "tst_CustomFilterStore.moc"
