// The Torvex test server as a program: reads a JSON fixture, prints its port and serves until it is
// stopped. Used by end-to-end runs outside a test executable and by the demo mode of scripts/run,
// whose fixture turns on the demo mode that moves jobs on.
#include "tests/TorvexTestServer/DemoMode.h"
#include "tests/TorvexTestServer/FixtureJson.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>

using namespace TorvexTestServer;

namespace {

// How often the demo mode looks for routed and submitted jobs and moves jobs on.
constexpr int kDemoTickMs = 250;

// Returns 1 so that main() can report and leave with an exit code in one statement.
int failWith(const QString &message)
{
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

// Writes the number as decimal text with a line end, for instance "49152" and a newline. The file
// is closed on return, so its content is complete by then.
bool writePortFile(const QString &path, quint16 port)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QByteArray::number(port) + '\n') > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Torvex server for tests, on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption fixtureOption(QStringLiteral("fixture"), QStringLiteral("JSON fixture file."),
                                           QStringLiteral("file"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port number to this file."),
                                            QStringLiteral("file"));
    const QCommandLineOption tlsFolderOption(QStringLiteral("tls-folder"),
                                             QStringLiteral("Where the certificates of a TLS server are made."),
                                             QStringLiteral("folder"));
    const QCommandLineOption clientKeyPasswordOption(
        QStringLiteral("client-key-password"), QStringLiteral("Password of the client key made for a TLS server."),
        QStringLiteral("password"));
    parser.addOptions({fixtureOption, portFileOption, tlsFolderOption, clientKeyPasswordOption});
    // Handles --help and unknown options itself, by printing a message and ending the program.
    parser.process(app);

    ServerSetup setup;
    // Without a fixture the server runs on a default-constructed ServerSetup.
    if (parser.isSet(fixtureOption)) {
        QString error;
        if (!readServerSetupFile(parser.value(fixtureOption), &setup, &error))
            return failWith(error);
    }

    // Fixture, sink and faults are put in place before the server starts, so they hold from the
    // first request on.
    TestServer server(setup.fixture);
    server.setUploadSink(setup.sinkMode, setup.sinkFolder);
    for (auto it = setup.faults.cbegin(); it != setup.faults.cend(); ++it)
        server.faults().set(it.key(), it.value());

    QString error;
    if (setup.tls) {
        // Both options are checked before openssl is run; a plain server ignores them.
        if (!parser.isSet(tlsFolderOption) || !parser.isSet(clientKeyPasswordOption))
            return failWith(QStringLiteral("A TLS server needs --tls-folder and --client-key-password"));
        TlsFiles files;
        // The certificates have to exist before startTls() is given their paths, and either step
        // leaves its reason in error.
        if (!TlsFiles::generate(parser.value(tlsFolderOption), parser.value(clientKeyPasswordOption), &files, &error)
            || !server.startTls(files, &error))
            return failWith(error);
    } else if (!server.start(&error)) {
        return failWith(error);
    }
    // Written after the start has succeeded, when the port is known. A script that waits for this
    // file can therefore connect once it has read the number.
    if (parser.isSet(portFileOption) && !writePortFile(parser.value(portFileOption), server.port()))
        return failWith(QStringLiteral("Cannot write %1").arg(parser.value(portFileOption)));
    // Declared after server and before the ticker. Locals are destroyed in reverse order, so the
    // timer goes first, then the demo that its callback uses, then the server that the demo works
    // on.
    std::unique_ptr<DemoMode> demo;
    QTimer demoTicker;
    if (setup.demo.enabled) {
        demo = std::make_unique<DemoMode>(server, setup.demo);
        // The callback runs in the event loop of app.exec(), so the first tick comes after the
        // lines below are printed.
        QObject::connect(&demoTicker, &QTimer::timeout, [&demo] { demo->advance(QDateTime::currentDateTime()); });
        demoTicker.start(kDemoTickMs);
    }
    QTextStream out(stdout);
    // Two lines, port first and URL second. Qt::endl flushes, so a parent process reading through
    // a pipe sees them at once.
    out << server.port() << Qt::endl << server.url() << Qt::endl;
    return app.exec();
}
