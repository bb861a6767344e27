#pragma once

// What the tests of the job views share: jobs on a named server and as the demo server lists them,
// the demo's French texts, proxies and the table set up as the jobs pane sets them up, and group rows
// found by key.
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobTableFilterModel.h"
#include "Client/JobsPane/JobsTableView.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QList>
#include <QModelIndex>
#include <QString>

#include <memory>

class QAbstractItemModel;
class QSortFilterProxyModel;

namespace GuiTest {
class TableTranslator;
}

namespace JobsViewsTest {

// A server's job (JobsTest::serverJob) on the server of that name.
JobInfo09 jobOn(ulong connectionId, const QString& prefix, int status, const QString& serverName);

// `count` jobs as the demo server lists them ("job1.pdf" on, written-out dates, its server, user and
// submit points, metadata, an alert job's check point), job n of `statuses` at n modulo their count.
QList<JobInfo09> demoJobs(int count, const QList<int>& statuses);

// Dynamic sorting and filtering by the columns' sort values, over the source.
void setUpProxy(QSortFilterProxyModel& proxy, QAbstractItemModel* source);

// The demo language pack's French for the jobs table, in effect while it lives: the default
// columns' titles, the status names (two of them start alike: "En traitement", "En attente") and the
// metadata column's "Yes".
class FrenchTexts
{
public:
    FrenchTexts();
    ~FrenchTexts();
    FrenchTexts(const FrenchTexts&) = delete;
    FrenchTexts& operator=(const FrenchTexts&) = delete;

private:
    std::unique_ptr<GuiTest::TableTranslator> m_translator;
};

// The jobs table over its own model through the table proxy, as the jobs pane sets it up, at the
// size given (not shown yet).
struct Table
{
    explicit Table(int width = 800, int height = 300);

    Client09::JobsTableHeader& header();

    Client09::JobModel jobs;
    Client09::JobTableFilterModel proxy;
    Client09::JobsTableView view;
};

// The group row of the key under the parent, or an invalid index.
QModelIndex groupRow(const QAbstractItemModel& model, const QString& key, const QModelIndex& parent = QModelIndex());

} // namespace JobsViewsTest
