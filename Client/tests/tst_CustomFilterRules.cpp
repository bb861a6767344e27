// Custom filter rules against jobs: the edge cases of each value type with a fixed "now", the
// compiled rules against the text comparisons they stand for, files read and read again, and the
// nesting limit.
#include "FilterTestSupport.h"

#include "Client/FiltersPane/CustomFilterRules.h"
#include "Client/FiltersPane/JobAttributes.h"
#include "Client/FiltersPane/RuleComparisons.h"
#include "Client/FiltersPane/RuleTree.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QDateTime>
#include <QDomDocument>
#include <QRandomGenerator>
#include <QTest>

#include <functional>

using namespace Client09;

namespace {

// Wednesday, 20 March 2024, 15:00 (local time).
const QDateTime kNow(QDate(2024, 3, 20), QTime(15, 0));

// Each part is escaped because it becomes attribute text: a value such as <UNKNOWN> or one with
// quotes would otherwise break the markup. The four-argument arg() fills all places in one pass,
// so a "%2" inside a value is not replaced again.
QByteArray rule(const QString& attr, const QString& op, const QString& val, const QString& vtype)
{
    return QStringLiteral("<Exp attr=\"%1\" op=\"%2\" val=\"%3\" vtype=\"%4\"/>")
        .arg(attr.toHtmlEscaped(), op.toHtmlEscaped(), val.toHtmlEscaped(), vtype.toHtmlEscaped())
        .toUtf8();
}

// The children go in as they are, so they must already be markup from rule() or from another
// group(). Several rules are joined with + before the call.
QByteArray group(const char* op, const QByteArray& children)
{
    return "<Lop op=\"" + QByteArray(op) + "\">" + children + "</Lop>";
}

// The rule tree is wrapped in a root with a FilterName, as in a filter file, because
// compileCustomFilter() takes the root element and not the top group.
QDomElement rootOf(const QByteArray& top)
{
    QDomDocument document(QStringLiteral("Root"));
    document.setContent("<Root FilterName=\"Test\">" + top + "</Root>");
    return document.documentElement();
}

// False has two causes here: the rules judged the job false, or nothing was compiled and top is
// null. A test that must tell them apart has to look at top itself, as nestingIsLimited() does.
bool accepts(const QByteArray& top, const JobInfo09& job, const QDateTime& now)
{
    const CompiledFilter filter = compileCustomFilter(rootOf(top));
    // Both parts of the clock come from the same time, so the moment and the calendar day cannot
    // disagree when a window is worked out.
    return filter.top && filter.top->accepts(job, RuleClock{now.toMSecsSinceEpoch(), now.date()});
}

// The job records keep times as unsigned seconds since the epoch, so fractions of a second are
// lost.
uint seconds(const QDateTime& time)
{
    return uint(time.toSecsSinceEpoch());
}

// The defaults are written first and the callback runs last, so a row states only what matters to
// it. Rows with an empty callback rely on these values, above all on the name "report.pdf" and the
// completed status.
JobInfo09 job(const std::function<void(JobInfo09&)>& set)
{
    JobInfo09 record;
    record.name = QStringLiteral("report.pdf");
    record.status = JobStatusCompleted;
    record.serverName = QStringLiteral("First");
    record.userName = QStringLiteral("operator");
    record.fileInfo.fileType = QStringLiteral("pdf");
    set(record);
    return record;
}

JobInfo09 modifiedAt(const QDateTime& time)
{
    return job([&](JobInfo09& record) { record.fileInfo.modifiedTime = seconds(time); });
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase() once before
// them. rulesJudgeJobs_data() is paired with rulesJudgeJobs() by its name and supplies its rows;
// renaming one without the other breaks the pair.
class tst_CustomFilterRules : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FilterTest::Bench> m_bench;

private slots:
    void initTestCase();
    void rulesJudgeJobs_data();
    void rulesJudgeJobs();
    void compiledRulesGiveTheTextComparisonsResults();
    void rulesFollowTheirFile();
    void nestingIsLimited();
    void currentTimeIsReadWhenNoneIsGiven();
};

// There is no init() slot in this class, so clearing happens once for the whole run. The tests
// that write filter files therefore keep apart by using the ids 1, 2 and 3.
void tst_CustomFilterRules::initTestCase()
{
    m_bench = std::make_unique<FilterTest::Bench>();
    FilterTest::Bench::clear();
}

// Each row holds the markup of the top group, a job and the expected verdict with the time set to
// kNow. Rows that expect false are built so that a single cause can explain it.
void tst_CustomFilterRules::rulesJudgeJobs_data()
{
    QTest::addColumn<QByteArray>("top");
    QTest::addColumn<JobInfo09>("job");
    QTest::addColumn<bool>("accepted");

    // The number before the semicolon is already in bytes and the unit does not multiply it:
    // 2097152 is greater than 1048576, so the 2 MB job passes. The 10-byte job passes through its
    // status alone.
    const QByteArray alertOrBig = group("or", rule("Status", "is", "Alert", "Choice")
                                                  + rule("Size", "is greater than", "1048576;MB", "Units"));
    QTest::newRow("or: an alert of any size")
        << alertOrBig << job([](JobInfo09& j) { j.status = JobStatusAlert; j.fileInfo.size = 10; }) << true;
    QTest::newRow("or: completed, 2 MB") << alertOrBig << job([](JobInfo09& j) { j.fileInfo.size = 2097152; }) << true;
    QTest::newRow("or: completed, 1 KB") << alertOrBig << job([](JobInfo09& j) { j.fileInfo.size = 1024; }) << false;
    // The first and last rules hold and only the middle one fails, as "report.pdf" has no "x". An
    // evaluation that let the last result win would give true.
    QTest::newRow("and: stops at the first false")
        << group("and", rule("Status", "is", "Completed", "Choice") + rule("Job Name", "contains", "x", "String")
                            + rule("Job Name", "contains", "report", "String"))
        << job([](JobInfo09&) {}) << false;

    const JobInfo09 neverHeld = job([](JobInfo09&) {});
    // A job without a hold time has an empty date, which sorts before every real one. So "is
    // before" holds and "is after" does not, whatever the value.
    QTest::newRow("empty date is before any date")
        << group("and", rule("On Hold Since", "is before", "01/01/00 12:0 AM", "Date")) << neverHeld << true;
    QTest::newRow("empty date is not after")
        << group("and", rule("On Hold Since", "is after", "01/01/00 12:0 AM", "Date")) << neverHeld << false;
    QTest::newRow("empty date is not in the last")
        << group("and", rule("On Hold Since", "is in the last", "3;days", "Date")) << neverHeld << false;
    // The negated operator is the plain opposite of "is in the last", so a date that was never set
    // passes it.
    QTest::newRow("empty date: is not in the last")
        << group("and", rule("On Hold Since", "is not in the last", "3;days", "Date")) << neverHeld << true;

    // With a count of 0 the window runs from midnight today up to and including now, here from
    // 00:00 to 15:00 on 20 March.
    const QByteArray today = group("and", rule("Modified", "is in the last", "0;days", "Date"));
    QTest::newRow("0 days: today at 00:00") << today << modifiedAt(QDateTime(kNow.date(), QTime(0, 0))) << true;
    QTest::newRow("0 days: now") << today << modifiedAt(kNow) << true;
    // One day back is 19 March 15:00, and adding 8 hours 59 minutes gives 23:59, the last minute
    // before the window opens.
    QTest::newRow("0 days: yesterday 23:59") << today << modifiedAt(kNow.addDays(-1).addSecs(8 * 3600 + 59 * 60)) << false;
    QTest::newRow("0 days: after now") << today << modifiedAt(kNow.addSecs(60)) << false;
    // Months count from the first day of a calendar month. One month back from 20 March opens the
    // window on 1 February at 00:00, not on 20 February.
    const QByteArray month = group("and", rule("Modified", "is in the last", "1;months", "Date"));
    QTest::newRow("1 month on the 20th: first of the month before")
        << month << modifiedAt(QDateTime(QDate(2024, 2, 1), QTime(0, 0))) << true;
    QTest::newRow("1 month on the 20th: the day before that")
        << month << modifiedAt(QDateTime(QDate(2024, 1, 31), QTime(23, 59))) << false;
    // Seen from Wednesday 20 March, the window of 0 weeks opens on Sunday 17 March at 00:00, so
    // Saturday 23:59 is just outside.
    const QByteArray week = group("and", rule("Modified", "is in the last", "0;weeks", "Date"));
    QTest::newRow("0 weeks: Sunday before the week") << week << modifiedAt(QDateTime(QDate(2024, 3, 17), QTime(0, 0))) << true;
    QTest::newRow("0 weeks: Saturday before") << week << modifiedAt(QDateTime(QDate(2024, 3, 16), QTime(23, 59))) << false;
    // The job was modified exactly now, so only the unit "years" can make this false.
    QTest::newRow("in the last: unknown unit")
        << group("and", rule("Modified", "is in the last", "3;years", "Date")) << modifiedAt(kNow) << false;
    // The value has no unit part, so "is in the last" cannot hold and its opposite is true, even
    // for a job modified now.
    QTest::newRow("not in the last: malformed value")
        << group("and", rule("Modified", "is not in the last", "3", "Date")) << modifiedAt(kNow) << true;
    // The stored form puts the day first and writes minutes without a leading zero: "05/03/24 3:7
    // PM" is 5 March, 15:07. The job's 42 seconds must not count, or "is" would fail.
    QTest::newRow("date to the minute of the stored form")
        << group("and", rule("Modified", "is", "05/03/24 3:7 PM", "Date"))
        << modifiedAt(QDateTime(QDate(2024, 3, 5), QTime(15, 7, 42))) << true;
    // The year 98 must not be read as 2098, or a job from June 1999 would not be after it.
    QTest::newRow("date year folded as the stored form folds it")
        << group("and", rule("Modified", "is after", "01/01/98 12:0 AM", "Date"))
        << modifiedAt(QDateTime(QDate(1999, 6, 1), QTime(12, 0))) << true;
    QTest::newRow("date in the range")
        << group("and", rule("Modified", "is in the range", "01/03/24 12:0 AM;31/03/24 11:59 PM", "Date"))
        << modifiedAt(QDateTime(QDate(2024, 3, 5), QTime(9, 30))) << true;

    // A value that is an attribute's name stands for that attribute of the same job. The name "x"
    // is compared with itself and matches; compared with the literal text "Job Name" it would not.
    QTest::newRow("value naming the attribute itself")
        << group("and", rule("Job Name", "is", "Job Name", "String")) << job([](JobInfo09& j) { j.name = "x"; }) << true;
    QTest::newRow("value naming another attribute")
        << group("and", rule("User", "is", "Server", "String"))
        << job([](JobInfo09& j) { j.userName = j.serverName; }) << true;
    // A name that is no attribute is compared as plain text, so "Colour" equals "Colour" for any
    // job.
    QTest::newRow("unknown attribute is its own text")
        << group("and", rule("Colour", "is", "Colour", "String")) << job([](JobInfo09&) {}) << true;
    QTest::newRow("contains an empty value") << group("and", rule("Job Name", "contains", "", "String"))
                                             << job([](JobInfo09&) {}) << true;
    QTest::newRow("contains is case-sensitive")
        << group("and", rule("Job Name", "contains", "pdf", "String"))
        << job([](JobInfo09& j) { j.name = "Report.PDF"; }) << false;
    QTest::newRow("is is case-sensitive") << group("and", rule("Job Name", "is", "Report.pdf", "String"))
                                          << job([](JobInfo09&) {}) << false;
    // An empty "contains" accepts any name, as the row above shows, so the false here comes from
    // the text inside the element.
    QTest::newRow("rule element with text content")
        << group("or", "<Exp attr=\"Job Name\" op=\"contains\" val=\"\" vtype=\"String\">text</Exp>")
        << job([](JobInfo09&) {}) << false;
    QTest::newRow("empty Transferred") << group("and", rule("Transferred", "is", "", "String"))
                                       << job([](JobInfo09&) {}) << true;
    // Unlike the malformed date above, a Units value with neither number nor unit fails even under
    // a negative operator: "is not" gives false for a size of 5.
    QTest::newRow("Units without parts") << group("or", rule("Size", "is not", ";", "Units"))
                                         << job([](JobInfo09& j) { j.fileInfo.size = 5; }) << false;
    // The upper bound belongs to the range: 5 lies within "2;5". With one side missing, as in the
    // next row, nothing matches, not even the number given.
    QTest::newRow("number range") << group("and", rule("Files", "is in the range", "2;5", "Int"))
                                  << job([](JobInfo09& j) { j.fileInfo.filesCount = 5; }) << true;
    QTest::newRow("number range with one side") << group("and", rule("Files", "is in the range", "5;", "Int"))
                                                << job([](JobInfo09& j) { j.fileInfo.filesCount = 5; }) << false;
    // A page count of -1 is read as an unsigned 32-bit number, which is 4294967295.
    QTest::newRow("pages read unsigned") << group("and", rule("Pages", "is", "4294967295", "Int"))
                                         << job([](JobInfo09& j) { j.heavyInfo.pages = -1; }) << true;
    QTest::newRow("dimensions") << group("and", rule("Dimensions", "is", "10 x 20", "String"))
                                << job([](JobInfo09& j) { j.heavyInfo.width = 10; j.heavyInfo.height = 20; }) << true;
    QTest::newRow("unknown type reads empty") << group("and", rule("Type", "is", "", "String"))
                                              << job([](JobInfo09& j) { j.fileInfo.fileType = "<UNKNOWN>"; }) << true;
    QTest::newRow("metadata") << group("and", rule("Metadata", "is", "Yes", "Choice"))
                              << job([](JobInfo09& j) { j.metadataXml = "<fields/>"; }) << true;
    QTest::newRow("undefined status") << group("and", rule("Status", "is", "Undefined", "Choice"))
                                      << job([](JobInfo09& j) { j.status = 0; }) << true;
    // The value equals the job's name, so only the unknown operator can cause the false. The next
    // row does the same for an unknown value type.
    QTest::newRow("unknown operator") << group("or", rule("Job Name", "resembles", "report.pdf", "String"))
                                      << job([](JobInfo09&) {}) << false;
    QTest::newRow("unknown value type") << group("or", rule("Job Name", "is", "report.pdf", "Text"))
                                        << job([](JobInfo09&) {}) << false;
    // A group without rules accepts nothing, although "and" over no conditions is often taken as
    // true.
    QTest::newRow("empty group") << group("and", "") << job([](JobInfo09&) {}) << false;
}

void tst_CustomFilterRules::rulesJudgeJobs()
{
    QFETCH(QByteArray, top);
    QFETCH(JobInfo09, job);
    QFETCH(bool, accepted);
    QCOMPARE(accepts(top, job, kNow), accepted);
}

// Runs each attribute, value type, operator and value through the compiled filter and through
// compareByValueType() on the attribute texts, and demands the same verdict. A shortcut in the
// compiled rules that departs from the text comparison shows up here.
void tst_CustomFilterRules::compiledRulesGiveTheTextComparisonsResults()
{
    // The fixed seed gives the same jobs in every run, so a failure can be repeated.
    QRandomGenerator random(20240320);
    const auto pick = [&random](const QList<QString>& from) { return from.at(random.bounded(int(from.size()))); };
    // Gives 0 for an unset time, an old date, or a time between 40 days before kNow and 2 days
    // after it. Forty days back is 9 February, still inside "1;months", so the 1999 date is the
    // one that falls before that window. Where unset is not allowed, kind 0 gives a near time
    // instead.
    const auto timeAround = [&](bool allowUnset) -> uint {
        const int kind = random.bounded(6);
        if (kind == 0 && allowUnset)
            return 0;
        if (kind == 1)
            return seconds(QDateTime(QDate(1999, 12, 31), QTime(23, 59)));
        return seconds(kNow.addSecs(qint64(random.bounded(-40 * 86400, 2 * 86400))));
    };
    QList<JobInfo09> jobs;
    for (int i = 0; i < 12; ++i) {
        // Names, users, sizes and counts are drawn from texts and numbers that also occur in the
        // values below, so that equality holds often enough to be tested. Pages range from -1 to 3
        // to include the unsigned reading.
        jobs.append(job([&](JobInfo09& j) {
            j.name = pick({"report.pdf", "Job Name", "5", "Alert", "", "Modified"});
            j.status = random.bounded(9);
            // The cast comes before the shift because 1 << 40 does not fit an int.
            j.fileInfo.size = QList<qint64>{0, 5, 1048576, 2097152, qint64(1) << 40}.at(random.bounded(5));
            j.fileInfo.filesCount = random.bounded(7);
            j.heavyInfo.pages = random.bounded(-1, 4);
            j.userName = pick({"operator", "First", "5"});
            j.fileInfo.modifiedTime = timeAround(true);
            j.onHoldSinceTime = timeAround(true);
            j.refreshedTime = timeAround(false);
            j.metadataXml = random.bounded(2) ? QString() : QStringLiteral("<fields/>");
        }));
    }
    const QList<QString> operators = {"contains", "does not contain", "is", "is not", "starts with", "ends with",
                                      "is after", "is before", "is in the last", "is not in the last",
                                      "is in the range", "is greater than", "is less than", "bogus"};
    // The list mixes valid values of each type with ones that fit none, the largest signed 64-bit
    // number, and the attribute names "Job Name" and "Modified", which are looked up in the job.
    const QList<QString> values = {"", "0", "5", "-1", "2;5", "1048576;MB", ";", "3;days", "0;weeks", "1;months",
                                   "05/03/24 3:7 PM", "01/03/24 12:0 AM;31/03/24 11:59 PM", "Alert", "Job Name",
                                   "Modified", "9223372036854775807", "report"};
    // Both sides get this one clock; two readings of the time could put a job on different sides
    // of a window's edge.
    const RuleClock clock{kNow.toMSecsSinceEpoch(), kNow.date()};

    int compared = 0;
    for (const JobAttributeDefinition& attribute : jobAttributeDefinitions()) {
        const QString key = QLatin1String(attribute.key);
        // The attribute's own type comes first, then four types tried on every attribute, so that
        // mismatched pairs such as a name read as a date are covered too. A type may occur twice,
        // which only repeats work.
        const QStringList valueTypes = {QLatin1String(attribute.valueType), QStringLiteral("String"),
                                        QStringLiteral("Int"), QStringLiteral("Date"), QStringLiteral("Units")};
        for (const QString& valueType : valueTypes) {
            for (const QString& op : operators) {
                for (const QString& value : values) {
                    const QByteArray top = group("and", rule(key, op, value, valueType));
                    const CompiledFilter filter = compileCustomFilter(rootOf(top));
                    // Even an operator such as "bogus" must compile to a top group that can be
                    // asked. The check also guards the use of filter.top below.
                    QVERIFY(filter.top);
                    JobAttribute valueAttribute;
                    for (const JobInfo09& record : jobs) {
                        // The right side is worked out for each job, because a value that names an
                        // attribute gives a different text per job. valueAttribute is read only
                        // when the lookup succeeded.
                        const QString right = findJobAttribute(value, &valueAttribute)
                            ? jobAttributeText(record, valueAttribute) : value;
                        const bool expected = compareByValueType(jobAttributeText(record, attribute.attribute),
                                                                 right, op, valueType, clock);
                        // The test stops at the first mismatch and names the whole case, since a
                        // bare comparison would show only true and false.
                        if (filter.top->accepts(record, clock) != expected)
                            QFAIL(qPrintable(QStringLiteral("%1 %2 \"%3\" (%4) on %5 %6: expected %7")
                                                 .arg(key, op, value, valueType, record.name,
                                                      jobAttributeText(record, attribute.attribute),
                                                      expected ? "true" : "false")));
                        ++compared;
                    }
                }
            }
        }
    }
    // Guards against loops that run empty. Each attribute gives 5 types x 14 operators x 17 values
    // x 12 jobs = 14,280 comparisons, so at least eight attributes are needed to pass 100,000.
    QVERIFY(compared > 100000);
}

// Rules are read when the object is made and again only in reload(). A change of the file alone
// must not alter the verdict, and a file that cannot be used must leave no old rules in force.
void tst_CustomFilterRules::rulesFollowTheirFile()
{
    const QString id = FilterTest::filterId(1);
    const QString path =
        FilterTest::writeFilterFile(id, FilterTest::filterXml("Rush", group("and", rule("Job Name", "contains", "report", "String"))));
    CustomFilterRules rules(path);
    QCOMPARE(rules.filePath(), path);
    const JobInfo09 report = job([](JobInfo09&) {});
    QVERIFY(rules.acceptsJob(report, kNow));

    FilterTest::writeFilterFile(id, FilterTest::filterXml("Rush", group("and", rule("Job Name", "contains", "invoice", "String"))));
    // The file now asks for "invoice", but the rules already read still decide.
    QVERIFY(rules.acceptsJob(report, kNow));
    rules.reload();
    QVERIFY(!rules.acceptsJob(report, kNow));

    FilterTest::writeFilterFile(id, "<Root FilterName=\"Rush\"><Lop op=\"or\">");
    rules.reload();
    // The job is named "invoice" because the rules before this reload would have accepted it; its
    // rejection shows that they were dropped and not kept.
    QVERIFY(!rules.acceptsJob(job([](JobInfo09& j) { j.name = "invoice"; }), kNow));
    QVERIFY(!CustomFilterRules(FilterTest::Bench::dataFolder() + QStringLiteral("/missing.xml")).acceptsJob(report, kNow));
}

// Sixty-four nested groups are the most that compile; one more leaves the filter without a top
// group.
void tst_CustomFilterRules::nestingIsLimited()
{
    // Wraps one rule in the given number of groups. The rule accepts any job, so the depth alone
    // decides the result.
    const auto nested = [](int depth) {
        QByteArray top = rule("Job Name", "contains", "", "String");
        for (int i = 0; i < depth; ++i)
            top = group("and", top);
        return top;
    };
    const JobInfo09 any = job([](JobInfo09&) {});
    QVERIFY(accepts(nested(64), any, kNow));
    QVERIFY(!compileCustomFilter(rootOf(nested(65))).top);

    // The same depth must also pass on the way through a file.
    const QString path = FilterTest::writeFilterFile(FilterTest::filterId(2), FilterTest::filterXml("Deep", nested(64)));
    QVERIFY(CustomFilterRules(path).acceptsJob(any, kNow));
}

// This test uses the real clock, so its times keep clear of the window's edges. A minute ago is
// within one day even just after midnight, when "0;days" would already reject it, and three days
// ago is well outside.
void tst_CustomFilterRules::currentTimeIsReadWhenNoneIsGiven()
{
    const QString path = FilterTest::writeFilterFile(
        FilterTest::filterId(3), FilterTest::filterXml("Today", group("and", rule("Modified", "is in the last", "1;days", "Date"))));
    const CustomFilterRules rules(path);
    QVERIFY(rules.acceptsJob(modifiedAt(QDateTime::currentDateTime().addSecs(-60))));
    QVERIFY(!rules.acceptsJob(modifiedAt(QDateTime::currentDateTime().addDays(-3))));
}

// The class is declared in a .cpp file, so the output of moc has to be included below it, or its
// meta-object would be missing at link time.
QTEST_MAIN(tst_CustomFilterRules)
#include "tst_CustomFilterRules.moc"
