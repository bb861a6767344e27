/*
 * Checks the compiled constants of XMLKey and XMLValues against expectations written down here.
 * One set of tests walks vocabularyCatalogue, whose entries point at the constants, and checks
 * counts, unique names, permitted characters and the naming rule. Another names constants directly
 * and pins their exact text, including odd spellings, shared values and pairs that differ only in
 * letter case. The last test copies the whole catalogue from several threads at once. A change to
 * the vocabulary therefore usually needs a matching change to the numbers or texts here.
 */
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"
#include "VocabularyCatalogue.h"

#include <QTest>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

using QVCore::XMLKey;
using QVCore::XMLValues;

namespace {

// The name the naming rule gives a value: the prefix, then the value's letters in upper case and its
// digits, everything else left out.
QString nameByRule(const QString& prefix, const QString& value)
{
    // The prefix is taken over unchanged; only the value is filtered. With prefix "EP_", the value
    // "3rd Party Processing" gives EP_3RDPARTYPROCESSING.
    QString name = prefix;
    for (const QChar c : value) {
        // Spelled out as ASCII ranges, because QChar's own letter and case functions also accept
        // letters beyond ASCII, which have no place in these names. For "b" the sum is 98 - 97 +
        // 65 = 66, which is "B".
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            name += QChar(c.unicode() - 'a' + 'A');
        else if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            name += c;
    }
    return name;
}

// Compares the text of the class names, not their addresses, and adds each comparison as 0 or 1.
int countInClass(const char* className)
{
    int count = 0;
    for (const VocabularyEntry& entry : vocabularyCatalogue)
        count += qstrcmp(entry.className, className) == 0;
    return count;
}

// Text for failure messages. The arg overload with several arguments replaces all markers in one
// pass, so a value that itself contains something like "%1" is not filled in again.
QString describe(const VocabularyEntry& entry)
{
    return QStringLiteral("%1::%2 = \"%3\"").arg(QLatin1String(entry.className), QLatin1String(entry.name), *entry.constant);
}

} // namespace

// The tests share nothing but the constants and the catalogue, which they only read, so each can
// run alone or in any order.
class tst_XmlVocabulary : public QObject
{
    Q_OBJECT
private slots:
    void classSizes()
    {
        // The two classes add up to the catalogue: 1005 + 464 = 1469. Adding or removing a
        // constant means changing its class size, the total and the size of its group in
        // groupSizes_data.
        QCOMPARE(countInClass("XMLKey"), 1005);
        QCOMPARE(countInClass("XMLValues"), 464);
        QCOMPARE(vocabularyCatalogueSize, std::size_t(1469));
    }

    void groupSizes_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("size");
        // A group is identified by class and group text together, since "UP_", "EP_" and "none
        // flows" occur in both classes with different sizes.
        const struct { const char* className; const char* group; int size; } groups[] = {
            {"XMLKey", "DK_", 7}, {"XMLKey", "RK_", 101}, {"XMLKey", "none discovery", 2},
            {"XMLKey", "UP_", 14}, {"XMLKey", "DB_", 7}, {"XMLKey", "MD_", 24}, {"XMLKey", "RULE_", 7},
            {"XMLKey", "SCR_", 21}, {"XMLKey", "none properties", 45}, {"XMLKey", "ABOUT_", 6},
            {"XMLKey", "DASHBOARD_", 15}, {"XMLKey", "EP_", 30}, {"XMLKey", "FP_", 8}, {"XMLKey", "FW_", 6},
            {"XMLKey", "HELP_", 13}, {"XMLKey", "VC_", 17}, {"XMLKey", "VD_", 13}, {"XMLKey", "none flows", 669},
            {"XMLValues", "VAL_", 2}, {"XMLValues", "UP_", 106}, {"XMLValues", "none preferences", 25},
            {"XMLValues", "CONDITION_", 2}, {"XMLValues", "DATASET_MODEL_", 4}, {"XMLValues", "EDITORTYPE_", 15},
            {"XMLValues", "EDITOR_", 58}, {"XMLValues", "XMPVALUETYPE_", 5}, {"XMLValues", "none editors", 22},
            {"XMLValues", "BACKGROUND_", 3}, {"XMLValues", "CATEGORY_", 3}, {"XMLValues", "CONNECTION_", 5},
            {"XMLValues", "EP_", 7}, {"XMLValues", "EP_SUBCAT_", 9}, {"XMLValues", "EXPORT_PROPERTY_", 2},
            {"XMLValues", "GARNIXLOG", 8}, {"XMLValues", "PICKUPMODE_", 5}, {"XMLValues", "XSLTOUTPUTFILETYPE", 7},
            {"XMLValues", "none flows", 176},
        };
        int total = 0;
        for (const auto& g : groups) {
            // The row name carries the class as well, so that the two "UP_" rows can be told apart
            // in the output and run singly.
            QTest::addRow("%s %s", g.className, g.group) << QString::fromLatin1(g.className) << QString::fromLatin1(g.group) << g.size;
            total += g.size;
        }
        // The table covers every constant, so no group of the catalogue is left unchecked.
        QCOMPARE(std::size_t(total), vocabularyCatalogueSize);
    }

    // Catches a constant that moved from one group to another, which leaves the class sizes
    // unchanged but puts two rows off by one. A group missing from the catalogue counts as 0 and
    // fails as well.
    void groupSizes()
    {
        QFETCH(QString, className);
        QFETCH(QString, group);
        QFETCH(int, size);
        int count = 0;
        for (const VocabularyEntry& entry : vocabularyCatalogue)
            count += className == QLatin1String(entry.className) && group == QLatin1String(entry.group);
        QCOMPARE(count, size);
    }

    void namesAreUniqueWithinAClass()
    {
        // The key holds the class as well as the name, because the same name may occur once in
        // each class, as PATH and DEFAULT do. std::string makes the set compare the text rather
        // than the pointers; emplace reports false for a pair already seen.
        std::set<std::pair<std::string, std::string>> seen;
        for (const VocabularyEntry& entry : vocabularyCatalogue)
            QVERIFY2(seen.emplace(entry.className, entry.name).second, entry.name);
    }

    void valuesArePrintableAsciiOfTwoToSeventyCharactersWithoutEdgeBlanks()
    {
        for (const VocabularyEntry& entry : vocabularyCatalogue) {
            const QString& value = *entry.constant;
            // Kept in a named variable because QVERIFY2 wants a character pointer, and the bytes
            // have to outlive the checks that use it.
            const QByteArray what = describe(entry).toUtf8();
            // size() counts UTF-16 units, which equals the number of characters here because the
            // loop below admits nothing but ASCII.
            QVERIFY2(value.size() >= 2 && value.size() <= 70, what);
            QVERIFY2(!value.startsWith(QLatin1Char(' ')) && !value.endsWith(QLatin1Char(' ')), what);
            // The range runs from the blank to the tilde, so tabs, line breaks and the delete
            // character are refused. Blanks inside a value are fine; those at the edges were ruled
            // out above.
            for (const QChar c : value)
                QVERIFY2(c.unicode() >= 0x20 && c.unicode() <= 0x7e, what);
        }
    }

    // Recomputes the name from prefix and value for the entries marked as following the rule.
    // Other names are free to differ: RK_APP_VERSION holds "Version", from which the rule would
    // make RK_VERSION.
    void namesGivenByValueFollowTheNamingRule()
    {
        int checked = 0;
        for (const VocabularyEntry& entry : vocabularyCatalogue) {
            if (!entry.nameFollowsRule)
                continue;
            QCOMPARE(nameByRule(QLatin1String(entry.prefix), *entry.constant), QLatin1String(entry.name));
            ++checked;
        }
        // Without this floor, a catalogue that had lost its marks would skip each entry and the
        // test would pass without having compared anything.
        QVERIFY(checked > 700); // the long flow lists are given by value
    }

    void namingRuleKeepsDigitsAndDropsEverythingElse()
    {
        // The apostrophe and the blanks vanish and the letters close up; an empty prefix adds
        // nothing.
        QCOMPARE(nameByRule(QString(), QStringLiteral("Don't include nested subfolders")), QStringLiteral("DONTINCLUDENESTEDSUBFOLDERS"));
        // A C++ name cannot begin with a digit. Behind the prefix EP_ the rule's "3RD..." works,
        // but without a prefix the same value needs a name that departs from the rule, hence
        // THIRDPARTYPROCESSING.
        QCOMPARE(XMLValues::EP_3RDPARTYPROCESSING, QStringLiteral("3rd Party Processing"));
        QCOMPARE(XMLValues::THIRDPARTYPROCESSING, QStringLiteral("3rd Party Processing"));
        // Slashes and colons are dropped like blanks, which leaves just the letters for the name.
        QCOMPARE(XMLValues::PATHNOTFOUND, QStringLiteral("/:PathNotFound:/"));
        QCOMPARE(XMLKey::MESSAGESUBJECT, QStringLiteral("Message subject"));
        QCOMPARE(XMLKey::SENDERSEMAILADDRESS, QStringLiteral("Sender's email address"));
        QCOMPARE(XMLKey::TRAFFICDATAWITHLOG, QStringLiteral("Traffic-datawithlog"));
        QCOMPARE(XMLValues::DONTINCLUDENESTEDSUBFOLDERS, QStringLiteral("Don't include nested subfolders"));
    }

    // Each row streams the constant itself, so the test compares the compiled value and a renamed
    // constant stops the build. The row name is only a label for the output.
    void spotValues_data()
    {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("expected");
        // Values are compared letter for letter, so "DimentionHor" has to stay as it is, although
        // the related constant two rows down spells "Dimension". Correcting such a spelling in the
        // vocabulary changes the value and fails here.
        QTest::newRow("RK_UJ_DIMENSIONS_HOR") << XMLKey::RK_UJ_DIMENSIONS_HOR << "DimentionHor";
        QTest::newRow("RK_UJ_DIMENSIONS_VER") << XMLKey::RK_UJ_DIMENSIONS_VER << "DimentionVer";
        QTest::newRow("RK_HI_DIMENSIONS_HOR") << XMLKey::RK_HI_DIMENSIONS_HOR << "HeavyInfoDimensionHor";
        QTest::newRow("RK_UJ_MULTIPLEOUTPUTS") << XMLKey::RK_UJ_MULTIPLEOUTPUTS << "IsAllowMultipleOutputs";
        QTest::newRow("RK_ADD_DATA_FYLE_TYPE") << XMLKey::RK_ADD_DATA_FYLE_TYPE << "AddDataFileType";
        QTest::newRow("RK_TORVEX_VERSION") << XMLKey::RK_TORVEX_VERSION << "TorvexVersion";
        QTest::newRow("RK_APP_VERSION") << XMLKey::RK_APP_VERSION << "Version";
        QTest::newRow("TORVEXVERSION") << XMLKey::TORVEXVERSION << "Torvex";
        QTest::newRow("DK_ISUSESSL") << XMLKey::DK_ISUSESSL << "isUseSSL";
        QTest::newRow("VAL_TRUE") << XMLValues::VAL_TRUE << "true";
        // Windows headers define DELETE and ERROR as macros, so these names without the trailing
        // underscore would clash there.
        QTest::newRow("DELETE_") << XMLKey::DELETE_ << "Delete";
        QTest::newRow("ERROR_") << XMLKey::ERROR_ << "Error";
        // This name and the next differ by two digits, but the value here goes on with "AndAbove",
        // which the name does not show.
        QTest::newRow("UP_MAJORVERSION09") << XMLValues::UP_MAJORVERSION09 << "MajorVersion09AndAbove";
        QTest::newRow("UP_MAJORVERSION") << XMLValues::UP_MAJORVERSION << "MajorVersion";
        QTest::newRow("UP_EH_PROBLEMFILESFOLDER") << XMLValues::UP_EH_PROBLEMFILESFOLDER << "ErrorHandling/ProblemFilesFolderDef";
        QTest::newRow("UP_L_TIMINGTYPE") << XMLValues::UP_L_TIMINGTYPE << "Logging/Timing";
        // This value and the next end in the same word and differ only in the part before the
        // slash, so neither may be shortened to its last part.
        QTest::newRow("UP_PR_LOGMESSAGING") << XMLValues::UP_PR_LOGMESSAGING << "Processing/SavingLogMessages";
        QTest::newRow("UP_L_SAVINGLOGMESSAGES") << XMLValues::UP_L_SAVINGLOGMESSAGES << "Logging/SavingLogMessages";
        QTest::newRow("UP_UI_LANGUAGE") << XMLValues::UP_UI_LANGUAGE << "UserInterface/Language";
        QTest::newRow("ENGLISH") << XMLValues::ENGLISH << "English";
        QTest::newRow("DEPENDENCYVALUE") << XMLKey::DEPENDENCYVALUE << "Dependencyvalue";
        QTest::newRow("DEPENDENCYCONDITION") << XMLKey::DEPENDENCYCONDITION << "DependencyCondition";
        // The values of TOOLTIP and UP_TOOLTIP differ only in the capital T in the middle, so one
        // cannot stand in for the other.
        QTest::newRow("TOOLTIP") << XMLKey::TOOLTIP << "Tooltip";
        QTest::newRow("UP_TOOLTIP") << XMLKey::UP_TOOLTIP << "ToolTip";
        QTest::newRow("SCR_TOOLTIP") << XMLKey::SCR_TOOLTIP << "ToolTip";
        QTest::newRow("SCR_MODEL") << XMLKey::SCR_MODEL << "model";
        QTest::newRow("SCR_NAME") << XMLKey::SCR_NAME << "Name";
        QTest::newRow("MD_METADATFIELD") << XMLKey::MD_METADATFIELD << "MetadataField";
        QTest::newRow("EDITOR_DATABASEQUERY") << XMLValues::EDITOR_DATABASEQUERY << "dbquery";
        // EDITOR_DBCONNECTIONS and EDITORTYPE_DBCONNECTIONS hold the same text; only names have to
        // be unique, not values.
        QTest::newRow("EDITOR_DBCONNECTIONS") << XMLValues::EDITOR_DBCONNECTIONS << "dbconnections";
        QTest::newRow("EDITORTYPE_DBCONNECTIONS") << XMLValues::EDITORTYPE_DBCONNECTIONS << "dbconnections";
        QTest::newRow("EDITOR_METADADTAFIELDSEDIT") << XMLValues::EDITOR_METADADTAFIELDSEDIT << "metadatafieldsedit";
        QTest::newRow("EDITOR_METADADTAFIELDSREAD") << XMLValues::EDITOR_METADADTAFIELDSREAD << "metadatafieldsread";
        QTest::newRow("EDITOR_REMOUNTVOLUMES") << XMLValues::EDITOR_REMOUNTVOLUMES << "volumesinfoedit";
        QTest::newRow("CONDITION_NOTEQUALS") << XMLValues::CONDITION_NOTEQUALS << "Not-equals";
        QTest::newRow("XMPVALUETYPE_LOCALIZEDTEXT") << XMLValues::XMPVALUETYPE_LOCALIZEDTEXT << "Localized text";
        QTest::newRow("MDJOBNAME") << XMLValues::MDJOBNAME << "#jobname#";
        QTest::newRow("AUTOMANAGED") << XMLValues::AUTOMANAGED << "#automanaged#";
        QTest::newRow("EMPTYPATHKEY") << XMLKey::EMPTYPATHKEY << "EMPTYPATH";
        QTest::newRow("FORCEQUIT") << XMLKey::FORCEQUIT << "forcequit";
        // The value has neither letters nor digits, so the naming rule would leave nothing but the
        // prefix; the name has to be given separately.
        QTest::newRow("EP_SUBCATEGORYSEPARATOR") << XMLKey::EP_SUBCATEGORYSEPARATOR << "*::*";
        QTest::newRow("JOBCOMPLETE") << XMLKey::JOBCOMPLETE << "JobCopmplete";
        QTest::newRow("FILEPROCESSED") << XMLKey::FILEPROCESSED << "FileProcesed";
        QTest::newRow("GLOBAL") << XMLValues::GLOBAL << "All flows";
        QTest::newRow("LOCAL") << XMLValues::LOCAL << "This flow only";
        QTest::newRow("BOOLEV") << XMLValues::BOOLEV << "bool";
        QTest::newRow("EDITORTYPE_BOOL") << XMLValues::EDITORTYPE_BOOL << "bool";
        QTest::newRow("CATEGORY_PROCESSOR") << XMLValues::CATEGORY_PROCESSOR << "processor";
        QTest::newRow("PROCESSOR") << XMLValues::PROCESSOR << "processor";
        QTest::newRow("CATEGORY_PRODUCER") << XMLValues::CATEGORY_PRODUCER << "producer";
        QTest::newRow("PRODUCER") << XMLValues::PRODUCER << "producer";
        QTest::newRow("GARNIXLOGPDF") << XMLValues::GARNIXLOGPDF << "PDF";
        // Here the name is shorter than the rule would make it: the rule would spell out
        // ANNOTATEDLOWRES behind GARNIXLOGPDF.
        QTest::newRow("GARNIXLOGPDFANNLR") << XMLValues::GARNIXLOGPDFANNLR << "PDF annotated low res";
        QTest::newRow("XSLTOUTPUTFILETYPECSV") << XMLValues::XSLTOUTPUTFILETYPECSV << "csv";
        QTest::newRow("XMLKey::XSLTOUTPUTFILETYPE") << XMLKey::XSLTOUTPUTFILETYPE << "FileType";
        QTest::newRow("INCORRECTSERVER") << XMLValues::INCORRECTSERVER
                                         << "Incorrect Server. Another Torvex server is Running on the same port.";
    }

    void spotValues()
    {
        QFETCH(QString, constant);
        QFETCH(QString, expected);
        QCOMPARE(constant, expected);
    }

    // Pins groups of constants that hold equal text. Code that starts from a value cannot tell
    // which of them was meant, and changing one of a group without the others breaks the equality
    // checked here.
    void constantsThatShareAValue()
    {
        QCOMPARE(XMLKey::COLOR, XMLKey::COLORMANAGEMENT);
        QCOMPARE(XMLKey::COLOR, QStringLiteral("UseColorManagement"));
        QCOMPARE(XMLKey::ORIGFILENAME, XMLKey::ORIGINALFILENAME);
        QCOMPARE(XMLKey::ORIGFILENAME, QStringLiteral("OriginalFileName"));
        for (const QString* description : {&XMLKey::DESCRIPTION, &XMLKey::DB_DESCRIPTION, &XMLKey::MD_DESCRIPTION})
            QCOMPARE(*description, QStringLiteral("Description"));
        for (const QString* password : {&XMLKey::COMPRESSPASSWORD, &XMLKey::PASSWORD, &XMLKey::SCRIPTPACKAGEPASSWORD, &XMLKey::DB_PASSWORD})
            QCOMPARE(*password, QStringLiteral("Password"));
        for (const QString* defaultValue : {&XMLKey::DEFAULT, &XMLValues::DEFAULT, &XMLValues::UP_DEFAULT})
            QCOMPARE(*defaultValue, QStringLiteral("Default"));

        // Three of the seven are named above. The count also notices when another XMLKey constant
        // gains or loses this value; XMLValues is left out of it.
        int descriptions = 0;
        for (const VocabularyEntry& entry : vocabularyCatalogue)
            descriptions += qstrcmp(entry.className, "XMLKey") == 0 && *entry.constant == QLatin1String("Description");
        QCOMPARE(descriptions, 7);
    }

    // QString compares with regard to case, so these pairs are distinct values. Folding the case
    // anywhere, in the vocabulary or in a comparison, would merge "None" with "none" and "Path"
    // with "path".
    void letterCaseTellsConstantsApart()
    {
        QCOMPARE(XMLValues::NONE, QStringLiteral("None"));
        QCOMPARE(XMLValues::EDITOR_NONE, QStringLiteral("none"));
        QCOMPARE(XMLValues::NO, QStringLiteral("No"));
        QCOMPARE(XMLValues::EDITOR_NO, QStringLiteral("no"));
        QCOMPARE(XMLValues::YES, QStringLiteral("Yes"));
        QCOMPARE(XMLKey::PATH, QStringLiteral("Path"));
        QCOMPARE(XMLValues::PATH, QStringLiteral("path"));
        QVERIFY(XMLValues::NONE != XMLValues::EDITOR_NONE);
        QVERIFY(XMLValues::NO != XMLValues::EDITOR_NO);
        QVERIFY(XMLValues::YES != QLatin1String("yes"));
        QVERIFY(XMLKey::PATH != XMLValues::PATH);
    }

    // Shows that the limits of 2 and 70 characters are really reached, so neither can be tightened
    // without refusing an existing value.
    void shortestAndLongestValues()
    {
        QCOMPARE(XMLValues::NO.size(), 2);
        QCOMPARE(XMLKey::ID_, QStringLiteral("Id"));
        QCOMPARE(XMLValues::POSTSCRIPT_FILE_EXTENSION, QStringLiteral("ps"));
        QCOMPARE(XMLValues::BRINDLOWPDFLAYERPROFILEINTEGRATED,
                 QStringLiteral("Integrated, you must select 'Will always hit.kfp' in Preflight profile"));
        QCOMPARE(XMLValues::BRINDLOWPDFLAYERPROFILEINTEGRATED.size(), 70);

        // Each starts at the opposite limit, so the values themselves have to move them. An empty
        // catalogue would leave 70 and 0 and fail both comparisons.
        qsizetype shortest = 70, longest = 0;
        QStringList longestNames;
        for (const VocabularyEntry& entry : vocabularyCatalogue) {
            shortest = qMin(shortest, entry.constant->size());
            longest = qMax(longest, entry.constant->size());
            if (entry.constant->size() == 70)
                longestNames << QLatin1String(entry.name);
        }
        QCOMPARE(shortest, qsizetype(2));
        QCOMPARE(longest, qsizetype(70));
        // Comparing the whole list also catches a second value of 70 characters, which the maximum
        // alone would not show.
        QCOMPARE(longestNames, QStringList{QStringLiteral("BRINDLOWPDFLAYERPROFILEINTEGRATED")});
    }

    // Worker threads of the engine copy constants without a lock. Eight threads start together, each keeps
    // its copies while the others copy, and changes copies, which must detach and leave the constant alone.
    void copiesFromEightThreads()
    {
        constexpr int threadCount = 8;
        constexpr int rounds = 40;
        // Each thread reports in through ready and then waits for go. The failures are counted in
        // an atomic, because a QCOMPARE inside a thread would return from the lambda only and not
        // end the test.
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&] {
                ready.fetch_add(1);
                while (!go.load())
                    std::this_thread::yield();
                for (int round = 0; round < rounds; ++round) {
                    std::vector<QString> copies;
                    // Room for the whole catalogue up front, so the loop below does nothing but
                    // copy strings and never moves the ones already held.
                    copies.reserve(vocabularyCatalogueSize);
                    for (const VocabularyEntry& entry : vocabularyCatalogue)
                        copies.push_back(*entry.constant);
                    // One index serves both sides, because the copies were added in catalogue
                    // order.
                    for (std::size_t i = 0; i < copies.size(); ++i) {
                        QString changed = copies[i];
                        changed.append(QLatin1Char('!')); // detaches: the constant must stay untouched
                        // The first half notices a constant or copy that changed, the second a
                        // changed string whose text got damaged: without its last character it
                        // must equal the copy again. In all, 8 threads x 40 rounds x 1469
                        // constants make 470080 comparisons.
                        if (copies[i] != *vocabularyCatalogue[i].constant || changed.chopped(1) != copies[i])
                            mismatches.fetch_add(1);
                    }
                }
            });
        }
        // Releasing the threads only when all eight are running makes them overlap; otherwise the
        // first could be done before the last had started.
        while (ready.load() < threadCount)
            std::this_thread::yield();
        go.store(true);
        // The threads refer to local variables of this function, so they must have ended before
        // any check can return from it. Joining also makes the count final.
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(mismatches.load(), 0);
        QCOMPARE(XMLKey::RK_REQUEST_DATA, QStringLiteral("Data"));
    }
};

QTEST_GUILESS_MAIN(tst_XmlVocabulary)
#include "tst_XmlVocabulary.moc"
