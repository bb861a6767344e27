/*
 * Measures one client run from inside the client's own process and prints the six figures as one
 * line. run() shows the client's window and enters the event loop with two FirstPaint filters in
 * place; the paint with every job stamps the start-up figures, and a timer then reads the memory
 * and leaves the loop. After that the rows' texts are copied, the client is stopped and the same
 * texts are timed in a plain table, which runs an event loop of its own. toLine() and fromLine()
 * are the two ends of the pipe to the parent process, so they must agree on the order of the
 * fields.
 */
#include "StartupClient.h"

#include "BenchReport.h"
#include "Client/tests/ClientCoreFixture.h"

#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "tests/TorvexTestServer/Journal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace StartupClient {

namespace {

const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");

// Calls `painted` once, after the first paint of a viewport for which `ready` answers true.
class FirstPaint : public QObject
{
public:
    // The filter sits on the application object, so a QApplication must exist by now. Destroying
    // the object removes the filter and drops a callback that is still queued.
    FirstPaint(std::function<QWidget*()> ready, std::function<void()> painted)
        : m_ready(std::move(ready)), m_painted(std::move(painted))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_done || event->type() != QEvent::Paint)
            return false;
        // Asked again at every paint until it matches, since the view may not hold enough rows at
        // the earlier ones.
        QWidget* viewport = m_ready();
        if (viewport && watched == viewport) {
            // Set before the callback is queued, so that a second paint arriving first can't queue
            // it again.
            m_done = true;
            // Timed once this paint has run.
            QMetaObject::invokeMethod(this, m_painted, Qt::QueuedConnection);
        }
        // The paint is passed on; the filter sees it before the widget does, which is why the
        // callback has to be queued.
        return false;
    }

private:
    std::function<QWidget*()> m_ready;
    std::function<void()> m_painted;
    bool m_done = false;
};

QAbstractItemView* jobsView()
{
    const Client09::JobsPane* pane = Client09::ClientCore::jobsPane();
    return pane ? qobject_cast<QAbstractItemView*>(pane->currentWidget()) : nullptr;
}

// The jobs view's viewport once its model holds at least `rows` rows.
QWidget* viewportWith(int rows)
{
    QAbstractItemView* view = jobsView();
    // At least, not exactly: rows can arrive in batches, and one batch may pass the number between
    // two paints.
    return view && view->model() && view->model()->rowCount() >= rows ? view->viewport() : nullptr;
}

// Fills and paints a QTableView over a QStandardItemModel of the jobs' name, status and server.
double plainTableMs(const QStringList& names, const QStringList& statuses, const QStringList& servers)
{
    // Started before the model exists, so that creating the items counts as well as painting them.
    QElapsedTimer timer;
    timer.start();
    QStandardItemModel model(int(names.size()), 3);
    for (int row = 0; row < names.size(); ++row) {
        model.setItem(row, 0, new QStandardItem(names.at(row)));
        model.setItem(row, 1, new QStandardItem(statuses.at(row)));
        model.setItem(row, 2, new QStandardItem(servers.at(row)));
    }
    // Declared after the model, so it is destroyed first and never views a dead model.
    QTableView table;
    table.setModel(&model);
    table.resize(1200, 800);
    double plainMs = -1;
    FirstPaint paint([&table] { return table.viewport(); },
        [&] {
            plainMs = double(timer.nsecsElapsed()) / 1e6;
            QApplication::exit(0);
        });
    table.show();
    QApplication::exec();
    return plainMs;
}

} // namespace

QString Figures::toLine() const
{
    // fromLine() splits at spaces, so no field may contain one; 1234.56 ms is written as 1234.6.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(startupMs, 0, 'f', 1)
        .arg(processorMs, 0, 'f', 1)
        .arg(firstJobsPaintNs)
        .arg(allJobsPaintNs)
        .arg(restingBytes)
        .arg(plainMs, 0, 'f', 1);
}

bool Figures::fromLine(const QByteArray& line, Figures* figures)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() != 6)
        return false;
    // The fields are written before they are judged, so figures may be changed even when the
    // answer is false. Text that is no number converts to 0, and it fails the checks below as an
    // unset -1 does; processorMs alone is not checked.
    figures->startupMs = parts[0].toDouble();
    figures->processorMs = parts[1].toDouble();
    figures->firstJobsPaintNs = parts[2].toLongLong();
    figures->allJobsPaintNs = parts[3].toLongLong();
    figures->restingBytes = parts[4].toLongLong();
    figures->plainMs = parts[5].toDouble();
    return figures->startupMs > 0 && figures->firstJobsPaintNs > 0 && figures->allJobsPaintNs > 0
        && figures->restingBytes > 0 && figures->plainMs > 0;
}

int run(const QElapsedTimer& sinceStart, quint16 port, int jobs, int idleMs)
{
    ClientCoreTest::clearSettings();
    ClientCoreTest::Fixture fixture;
    fixture.startOverRealEngine();
    ClientLib09::ServerProxy::instance()->addConnection(kUser, kPassword, QStringLiteral("127.0.0.1"), port, false, true);
    QAbstractItemView* view = jobsView();
    if (!view)
        return 1;
    view->window()->show();

    Figures figures;
    {
        // Both filters can match the same paint, when all the rows arrive before the first one.
        // The enclosing block removes them before the plain table paints.
        FirstPaint firstJobs([] { return viewportWith(1); },
            [&] { figures.firstJobsPaintNs = TorvexTestServer::Journal::now(); });
        FirstPaint allJobs([jobs] { return viewportWith(jobs); },
            [&] {
                figures.allJobsPaintNs = TorvexTestServer::Journal::now();
                figures.startupMs = double(sinceStart.nsecsElapsed()) / 1e6;
                // clock() counts processor time in ticks: 2,500,000 ticks at 1,000,000 a second
                // give 2500 ms.
                figures.processorMs = 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
                // At rest: what the client holds once it has shown every job and idled.
                QTimer::singleShot(idleMs, [&] {
                    figures.restingBytes = BenchReport::residentBytes();
                    QApplication::exit(0);
                });
            });
        QApplication::exec();
    }

    // The same rows' texts, read untimed.
    const QAbstractItemModel* shown = jobsView()->model();
    // Copied while the client still runs, so the lists outlast the stop below.
    QStringList names, statuses, servers;
    for (int row = 0; row < shown->rowCount(); ++row) {
        const JobInfo09 job = shown->index(row, 0).data(Client09::JobRecordRole).value<JobInfo09>();
        names << job.name;
        statuses << Client09::localizedStatusName(job.status);
        servers << job.serverName;
    }
    // The plain table is timed without whatever the client still has queued: the client ends first,
    // as it does when it is closed, and what it left runs untimed.
    fixture.stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    figures.plainMs = plainTableMs(names, statuses, servers);

    std::printf("%s\n", qPrintable(figures.toLine()));
    // Flushed before the fixture is destroyed, so the parent gets the figures even if the shutdown
    // fails.
    std::fflush(stdout);
    return 0;
}

} // namespace StartupClient
