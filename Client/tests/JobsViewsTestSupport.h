#pragma once

// What the tests of the job views share: jobs on a named server, proxies and the table set up as
// the jobs pane sets them up, and group rows found by key.
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobTableFilterModel.h"
#include "Client/JobsPane/JobsTableView.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;
class QSortFilterProxyModel;

namespace JobsViewsTest {

// A server's job (JobsTest::serverJob) on the server of that name.
JobInfo09 jobOn(ulong connectionId, const QString& prefix, int status, const QString& serverName);

// Dynamic sorting and filtering by the columns' sort values, over the source.
void setUpProxy(QSortFilterProxyModel& proxy, QAbstractItemModel* source);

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
