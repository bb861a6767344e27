// The log model over 100,000 messages of two servers (the in-memory test provider), each figure
// against a baseline measured in the same run:
// - search_vs_proxyfilter: a database search over all 100,000 with the delays set to 0,
//   collecting the matches of one flow term; baseline: a QSortFilterProxyModel filtering the same
//   100,000 rows of a plain table model by that term.
// - filtersort_vs_plainmodel: a column filter and a sort through a QSortFilterProxyModel over the
//   model's 10,000 rows whose cells were shown once; baseline: the same over a plain model holding
//   the same texts. The first pass over a fresh model, where each cell's text is computed once, is
//   printed for reference.
// Each figure is run three times; the ratio of the best times is judged (goal: at most 2), the worst
// times are printed beside them because other work may load the machine.
#include "GuiLib/LogPane/BasicLogModel.h"
#include "GuiLib/LogPane/LogRoles.h"

#include "tests/LogPaneTestSupport/MemoryLogProvider.h"
#include "tests/LogPaneTestSupport/ShortTimings.h"
#include "tests/LogPaneTestSupport/TestLogModel.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using LogPaneTest::kFirstServer;
using LogPaneTest::kSecondServer;
using Texts = std::array<QString, GuiLib::LogColumnCount>;

constexpr int kMessagesPerServer = 50000;
constexpr int kRuns = 3;
const QString kSearchedFlow = QStringLiteral("Brochures");
const QString kFilteredModule = QStringLiteral("Mail");

// Rows of display texts and nothing else.
class PlainTable : public QAbstractTableModel
{
public:
    explicit PlainTable(QList<Texts> rows)
        : m_rows(std::move(rows))
    {
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : GuiLib::LogColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return m_rows.at(index.row()).at(index.column());
    }

private:
    QList<Texts> m_rows;
};

struct Times
{
    double best = 1e300;
    double worst = 0;

    void add(double ms)
    {
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
};

// Runs `prepare` untimed and `run` timed, kRuns times.
Times measure(const std::function<void()>& prepare, const std::function<void()>& run)
{
    Times times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.add(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

// Fills both servers' tables; returns the messages added.
QList<LogRecord> fillProvider(LogPaneTest::MemoryLogProvider& provider, int perServer)
{
    return provider.addMessages(kFirstServer, perServer) + provider.addMessages(kSecondServer, perServer);
}

// The display texts of the records, as the model shows them.
QList<Texts> displayTexts(const QList<LogRecord>& records)
{
    LogPaneTest::MemoryLogProvider none;
    LogPaneTest::TestLogModel model(&none);
    PlainTable columns({Texts()});
    QList<Texts> rows;
    rows.reserve(records.size());
    for (const LogRecord& record : records) {
        Texts texts;
        for (int column = 0; column < GuiLib::LogColumnCount; ++column)
            texts[column] = model.displayData(record, columns.index(0, column), Qt::DisplayRole).toString();
        rows.append(texts);
    }
    return rows;
}

QList<Texts> modelTexts(const QAbstractItemModel& model)
{
    QList<Texts> rows;
    rows.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        Texts texts;
        for (int column = 0; column < GuiLib::LogColumnCount; ++column)
            texts[column] = model.index(row, column).data().toString();
        rows.append(texts);
    }
    return rows;
}

int filterAndSort(QAbstractItemModel* source)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(source);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(GuiLib::ModuleColumn);
    proxy.setFilterFixedString(kFilteredModule);
    proxy.sort(GuiLib::TimeColumn, Qt::DescendingOrder);
    return proxy.rowCount();
}

void report(const char* figure, const Times& ours, const Times& baseline, const char* baselineName)
{
    std::printf("%s: log model %.1f ms (worst %.1f), %s %.1f ms (worst %.1f); worst-case ratio %.2f\n", figure, ours.best,
                ours.worst, baselineName, baseline.best, baseline.worst, ours.worst / baseline.worst);
    const double ratio = ours.best / baseline.best;
    std::printf("bench/logmodel %s ratio=%.2f goal<=2 %s\n", figure, ratio, ratio <= 2.0 ? "met" : "NOT met");
}

// A provider with messages on both servers and a model that loaded them.
struct LoadedModel
{
    explicit LoadedModel(int perServer)
    {
        fillProvider(provider, perServer);
        model.refresh();
    }

    LogPaneTest::MemoryLogProvider provider;
    LogPaneTest::TestLogModel model{&provider};
};

// A model holding 10,000 messages: a first load of 7000, then a refresh.
std::unique_ptr<LoadedModel> tenThousandMessages()
{
    auto loaded = std::make_unique<LoadedModel>(5000);
    fillProvider(loaded->provider, 1500);
    loaded->model.refresh();
    return loaded;
}

Times searchTimes()
{
    std::unique_ptr<LoadedModel> loaded;
    return measure(
        [&] {
            loaded.reset();
            loaded = std::make_unique<LoadedModel>(kMessagesPerServer);
            loaded->model.setHeaderData(GuiLib::FlowColumn, Qt::Horizontal, kSearchedFlow, GuiLib::LogRoles::FilterTextQuiet);
        },
        [&] {
            loaded->model.updateSearch(true);
            while (loaded->model.state() != GuiLib::BasicLogModel::SearchResults)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
}

Times proxySearchTimes(PlainTable& all)
{
    std::unique_ptr<QSortFilterProxyModel> proxy;
    return measure([&] { proxy = std::make_unique<QSortFilterProxyModel>(); },
                   [&] {
                       proxy->setSourceModel(&all);
                       proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
                       proxy->setFilterKeyColumn(GuiLib::FlowColumn);
                       proxy->setFilterFixedString(kSearchedFlow);
                       (void)proxy->rowCount();
                   });
}

// The judged passes run over a model whose cells were shown once (as in a pane after its first
// filtering); that first pass, which computes every shown cell's text, is timed into `firstPass`.
Times filterSortTimes(Times& firstPass)
{
    std::unique_ptr<LoadedModel> loaded;
    return measure(
        [&] {
            loaded.reset();
            loaded = tenThousandMessages();
            QElapsedTimer timer;
            timer.start();
            (void)filterAndSort(&loaded->model);
            firstPass.add(timer.nsecsElapsed() / 1e6);
        },
        [&] { (void)filterAndSort(&loaded->model); });
}

Times plainFilterSortTimes()
{
    PlainTable plain(modelTexts(tenThousandMessages()->model));
    return measure([] {}, [&] { (void)filterAndSort(&plain); });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    GuiLib::LogPaneTimings::setCurrent(LogPaneTest::shortTimings());

    LogPaneTest::MemoryLogProvider provider;
    PlainTable all(displayTexts(fillProvider(provider, kMessagesPerServer)));
    std::printf("%d messages on two servers; search for the flow \"%s\", filter on the module \"%s\" and sort by "
                "time; best of %d runs\n",
                2 * kMessagesPerServer, qPrintable(kSearchedFlow), qPrintable(kFilteredModule), kRuns);
    report("search_vs_proxyfilter", searchTimes(), proxySearchTimes(all), "proxy filter");
    Times firstPass;
    const Times filterSort = filterSortTimes(firstPass);
    std::printf("filtersort_vs_plainmodel: the first pass over a fresh model, which computes each shown cell's text once, %.1f ms "
                "(worst %.1f; for reference)\n",
                firstPass.best, firstPass.worst);
    report("filtersort_vs_plainmodel", filterSort, plainFilterSortTimes(), "plain model");
    return 0;
}
