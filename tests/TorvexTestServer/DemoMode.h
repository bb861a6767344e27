#pragma once

#include "tests/TorvexTestServer/Journal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

namespace TorvexTestServer {

class TestServer;
struct Fixture;

// How the demo server moves jobs on; off unless a fixture asks for it.
struct DemoSetup
{
    bool enabled = false;
    // The status a route leads to, by the push connection's name: "Submitted", "Processing",
    // "On hold" or "Completed". A route not named here leads to "Completed".
    QMap<QString, QString> routes;
    int stepSeconds = 2; // how long a job stays in each status on its way
};

// The demo mode of the test server: what a real server would do with the jobs its clients route,
// replace and submit. It looks at the journal for pushes and uploads it has not seen yet and
// changes the fixture as a server would: a routed job leaves its check point and the alert list and
// goes to the status its route leads to; a replacement the server took becomes the job's file, and
// the route sent with it takes the job on as a push does; the job the server made of a submitted
// file or folder (SubmittedJobs.h; with a thumbnail when its file is a picture, uploads then being
// kept as files) goes on from Submitted through Processing to Completed, one step each stepSeconds.
// The scripted modes never make one, so nothing here moves what tests script.
class DemoMode
{
public:
    DemoMode(TestServer &server, const DemoSetup &setup);

    // Takes in what arrived since the last call and moves on the jobs whose next step is due.
    void advance(const QDateTime &now);

private:
    struct Step
    {
        QDateTime due;
        QString status;
    };

    void route(Fixture &fixture, const PushRecord &push, const QDateTime &now);
    // A replacement the server took: the job's file becomes the upload's, and the route it carries
    // takes the job on.
    void replace(Fixture &fixture, const UploadRecord &upload, const QDateTime &now);
    void moveOn(Fixture &fixture, const QDateTime &now);
    // The steps after the first, each stepSeconds after the one before.
    void plan(const QString &prefix, const QStringList &later, const QDateTime &now);

    TestServer &m_server;
    DemoSetup m_setup;
    qsizetype m_pushesSeen = 0;
    qsizetype m_uploadsSeen = 0;
    QHash<QString, QList<Step>> m_plans; // by job prefix, the steps still to come
};

// The job type (the status the client shows) and the state text of a status name; false for a
// name that is none of "Submitted", "Processing", "On hold" and "Completed".
bool demoStatus(const QString &name, int *type, QString *state);

} // namespace TorvexTestServer
