// A five-rule custom filter over 100,000 job records, against a hand-written predicate that makes
// the same comparisons on the same records in the same run:
//
//   all of: (any of: Status is Alert, Size is greater than 1 MB),
//           Modified is in the last 30 days, Job Name contains "report", Files is greater than 0
//
// - customfilter_vs_predicate: CustomFilterRules::acceptsJob with one "now" for the whole pass, as
//   a filter model re-filters its rows; goal: at most 20 times the predicate.
// Each is run three times, taking turns; the ratio of the best times is judged, and the worst
// times are printed beside them because other work may load the machine.
#include "BenchReport.h"

#include "Client/FiltersPane/CustomFilterRules.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kJobs = 100000;
constexpr int kRuns = 3;
constexpr double kGoal = 20;

const QByteArray kFilter = "<!DOCTYPE Root>\n<Root FilterName=\"Bench\">\n<Lop op=\"and\">\n<Lop op=\"or\">\n"
                           "<Exp attr=\"Status\" op=\"is\" val=\"Alert\" vtype=\"Choice\"/>\n"
                           "<Exp attr=\"Size\" op=\"is greater than\" val=\"1048576;MB\" vtype=\"Units\"/>\n"
                           "</Lop>\n"
                           "<Exp attr=\"Modified\" op=\"is in the last\" val=\"30;days\" vtype=\"Date\"/>\n"
                           "<Exp attr=\"Job Name\" op=\"contains\" val=\"report\" vtype=\"String\"/>\n"
                           "<Exp attr=\"Files\" op=\"is greater than\" val=\"0\" vtype=\"Int\"/>\n"
                           "</Lop>\n</Root>\n";

QList<JobInfo09> makeJobs(const QDateTime& now)
{
    QRandomGenerator random(100000);
    const QStringList names = {"report", "invoice", "brochure", "annual report", "flyer", "Report"};
    QList<JobInfo09> jobs;
    jobs.reserve(kJobs);
    for (int i = 0; i < kJobs; ++i) {
        JobInfo09 job;
        job.name = QStringLiteral("%1 %2.pdf").arg(names.at(random.bounded(int(names.size())))).arg(i);
        job.status = random.bounded(1, 8);
        job.fileInfo.size = random.bounded(4 * 1048576);
        job.fileInfo.filesCount = random.bounded(3);
        job.fileInfo.modifiedTime = uint(now.toSecsSinceEpoch() - random.bounded(60 * 86400));
        jobs.append(job);
    }
    return jobs;
}

struct Times
{
    double best = 1e300;
    double worst = 0;
};

} // namespace

int main()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("filter.xml"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(kFilter) != kFilter.size())
        return 1;
    file.close();

    const QDateTime now = QDateTime::currentDateTime();
    const QList<JobInfo09> jobs = makeJobs(now);
    const Client09::CustomFilterRules rules(path);

    // The predicate counts back as the rule does: from today at 00:00, to now.
    const qint64 startSeconds = QDateTime(now.date().addDays(-30), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 nowSeconds = now.toSecsSinceEpoch();
    const auto predicate = [&](const JobInfo09& job) {
        const qint64 modified = job.fileInfo.modifiedTime;
        return (job.status == JobStatusAlert || job.fileInfo.size > 1048576)
            && (modified != 0 && startSeconds <= modified && modified <= nowSeconds)
            && job.name.contains(QLatin1String("report")) && job.fileInfo.filesCount > 0;
    };

    int acceptedByRules = 0;
    int acceptedByPredicate = 0;
    const std::function<void()> contenders[] = {
        [&] {
            acceptedByRules = int(std::count_if(jobs.cbegin(), jobs.cend(),
                                                [&](const JobInfo09& job) { return rules.acceptsJob(job, now); }));
        },
        [&] { acceptedByPredicate = int(std::count_if(jobs.cbegin(), jobs.cend(), predicate)); },
    };
    Times times[2];
    for (int run = 0; run < kRuns; ++run) {
        for (int which = 0; which < 2; ++which) {
            QElapsedTimer timer;
            timer.start();
            contenders[which]();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            times[which].best = std::min(times[which].best, ms);
            times[which].worst = std::max(times[which].worst, ms);
        }
    }
    if (acceptedByRules != acceptedByPredicate || acceptedByRules == 0) {
        std::printf("the filter accepted %d jobs, the predicate %d\n", acceptedByRules, acceptedByPredicate);
        return 1;
    }
    std::printf("%d jobs, %d accepted: custom filter %.2f ms (worst %.2f), predicate %.2f ms (worst %.2f)\n", kJobs,
                acceptedByRules, times[0].best, times[0].worst, times[1].best, times[1].worst);
    return BenchReport::row("custom_filter", "customfilter_vs_predicate", times[0].best / times[1].best, kGoal) ? 0 : 1;
}
