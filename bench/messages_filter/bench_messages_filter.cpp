// The messages pane's filter model over 21,000 log messages (three servers of 7,000 sample
// records), the table view's proxy with two column filters and one search word in the message
// field; baseline: a QSortFilterProxyModel filtering the same rows' message column by a regular
// expression. The rows come from a table that answers what the client's log model answers (its
// display texts, computed once, the record and the column filter texts), since the log model
// itself keeps at most 10,000. Both re-filter every row once per round; the contenders take turns.
// Goal: at most 6 times the baseline.
#include "BenchReport.h"

#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/Shell/SearchWidget.h"
#include "GuiLib/LogPane/LogFilters.h"
#include "GuiLib/LogPane/LogRoles.h"

#include "tests/LogPaneTestSupport/SampleLogRecords.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <array>
#include <cstdio>

namespace {

constexpr int kMessagesPerServer = 7000;
constexpr unsigned long kServers[] = {1, 2, 3};
constexpr int kRounds = 5;
constexpr double kGoal = 6;
const QString kSearchWord = QStringLiteral("archive");

// Log records with the client's display texts and column filter texts.
class RecordTable : public QAbstractTableModel
{
public:
    explicit RecordTable(const QList<LogRecord>& records)
    {
        Client09::ClientLogModel texts;
        // displayData reads only the column of the index it is given.
        const QStandardItemModel columns(1, GuiLib::LogColumnCount);
        m_rows.reserve(records.size());
        for (const LogRecord& record : records) {
            Row row{record, {}};
            for (int column = 0; column < GuiLib::LogColumnCount; ++column)
                row.texts[column] = texts.displayData(record, columns.index(0, column), Qt::DisplayRole).toString();
            m_rows.append(row);
        }
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : GuiLib::LogColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row& row = m_rows.at(index.row());
        if (role == Qt::DisplayRole)
            return row.texts[index.column()];
        if (role == GuiLib::LogRoles::Record)
            return QVariant::fromValue(row.record);
        if (role == GuiLib::LogRoles::RecordNumber && index.column() == GuiLib::TimeColumn)
            return row.record.timeStamp;
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == GuiLib::LogRoles::FilterText)
            return m_filters.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void setFilter(int column, const QString& text) { m_filters.insert(column, text); }

private:
    struct Row
    {
        LogRecord record;
        std::array<QString, GuiLib::LogColumnCount> texts;
    };
    QList<Row> m_rows;
    QMap<int, QString> m_filters;
};

// A proxy that re-filters every row when asked (and its rows are next asked for).
class RegexProxy : public QSortFilterProxyModel
{
public:
    void refilter() { invalidate(); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsFolder;
    QCoreApplication::setOrganizationName(QStringLiteral("TorvexBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_messages_filter"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());

    QList<LogRecord> records;
    const QStringList types = LogPaneTest::loadedTypes();
    const QDateTime start(QDate(2026, 3, 4), QTime(8, 0));
    for (const unsigned long server : kServers) {
        for (int id = 1; id <= kMessagesPerServer; ++id)
            records << LogPaneTest::sampleRecord(server, id, types.at(id % types.size()), start.addSecs(id));
    }
    RecordTable table(records);
    table.setFilter(GuiLib::ModuleColumn, QStringLiteral("flow"));
    table.setFilter(GuiLib::FlowColumn, QStringLiteral("o"));

    Client09::SearchWidget search(nullptr, 200);
    search.changeView(Client09::MessagesView);
    for (const int field : {2, 3, 4, 5, 6})
        search.settingsAction(field)->setChecked(field == Client09::SearchWidget::MessageField);
    search.setText(kSearchWord);

    Client09::MessageFilterModel messages(false, nullptr);
    messages.setSourceModel(&table);
    messages.setSearchWidget(&search);
    messages.RefreshModel();

    RegexProxy baseline;
    baseline.setSourceModel(&table);
    baseline.setFilterKeyColumn(GuiLib::MessageColumn);
    baseline.setFilterRegularExpression(
        QRegularExpression(QRegularExpression::escape(kSearchWord), QRegularExpression::CaseInsensitiveOption));
    std::printf("bench/messages_filter rows %d, shown: filter model %d, baseline %d\n", table.rowCount(QModelIndex()),
                messages.rowCount(), baseline.rowCount());

    // A proxy maps its rows when they are next asked for: each round asks.
    int shown = 0;
    const std::vector<double> best = BenchReport::bestMilliseconds(
        {{[&] {
              messages.RefreshModel();
              shown += messages.rowCount();
          }},
         {[&] {
              baseline.refilter();
              shown += baseline.rowCount();
          }}},
        kRounds);
    std::printf("bench/messages_filter best ms: filter model %.1f, baseline %.1f (rows %d)\n", best[0], best[1], shown);
    return BenchReport::row("messages_filter", "filtermodel_vs_regexproxy", best[0] / best[1], kGoal) ? 0 : 1;
}
