/*
 * Supplies log messages, French column titles and a fake engine with two servers, and waits for
 * log models to finish loading. Message fields are computed from the message id, so a test can
 * work out what a given row must show. installEngine() has to come before a refresh that is to
 * find these messages, and the refresh helpers run the event loop until loading has ended or the
 * wait times out.
 */
#include "MessagesTestSupport.h"

#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessagePane.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/TableTranslator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>

#include <utility>

namespace MessagesTest {

QList<LogRecord> sampleMessages(ulong serverId, const QString& serverName, int count)
{
    static const char* const types[] = {"info", "warning", "error", "debug", "assert"};
    static const char* const flows[] = {"Brochures", "Invoices", "Photos"};
    static const char* const operations[] = {"Moved job to '%1'", "Could not send the job to '%1'\nretrying",
                                             "Job arrived in '%1'"};
    const QDateTime start(QDate(2026, 12, 13), QTime(9, 0));
    QList<LogRecord> records;
    for (int id = 1; id <= count; ++id) {
        LogRecord record;
        record.id = id;
        record.serverId = serverId;
        record.serverName = serverName;
        // The remainder picks the type: id 1 is a "warning", id 4 an "assert" and id 5 an "info".
        record.type = QLatin1String(types[id % 5]);
        record.module = id % 2 ? QStringLiteral("Flow element") : QStringLiteral("Mail send");
        // The operation keeps its %1 and the argument is stored beside it, so the record holds an
        // unmerged text. Ids 1, 4, 7 and so on get the operation with a line break.
        record.operation = QLatin1String(operations[id % 3]);
        record.argument = QStringLiteral("Folder %1").arg(id);
        // One minute apart: id 1 reads "13/12/26 09:01:00". The start is local time, so the
        // seconds since the epoch depend on the machine's time zone.
        const QDateTime time = start.addSecs(60 * id);
        record.timeStamp = uint(time.toSecsSinceEpoch());
        record.time = time.toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
        // Every third message belongs to no flow and has no job. Id 4 gets flow "Invoices", ticket
        // "0A004" and file "_0A004_Leaflet 4.pdf" but no element, as 4 % 4 is 0; id 5 gets element
        // "Archive 1".
        if (id % 3 != 0) {
            record.flow = QLatin1String(flows[id % 3]);
            record.ticket = QStringLiteral("0A%1").arg(id, 3, 10, QLatin1Char('0'));
            record.file = QStringLiteral("_%1_Leaflet %2.pdf").arg(record.ticket).arg(id);
            if (id % 4 != 0)
                record.element = QStringLiteral("Archive %1").arg(id % 4);
        }
        records << record;
    }
    return records;
}

FrenchTitles::FrenchTitles()
    : m_translator(std::make_unique<GuiTest::TableTranslator>())
{
    // The server name is registered under the client's own model and the other titles under the
    // base model, because a translation is found only in the context it was added to.
    m_translator->add(QStringLiteral("Client09::ClientLogModel"), QStringLiteral("Server Name"), QStringLiteral("Nom du serveur"));
    const QList<std::pair<const char*, const char*>> titles{{"Time Stamp", "Horodatage"}, {"Flow", "Flux"},
        {"Flow Element", "Élément de flux"}, {"Job Prefix", "Préfixe du travail"}, {"Job", "Travail"}};
    for (const auto& [source, translation] : titles)
        m_translator->add(QStringLiteral("GuiLib::BasicLogModel"), QLatin1String(source), QString::fromUtf8(translation));
    QCoreApplication::installTranslator(m_translator.get());
}

FrenchTitles::~FrenchTitles()
{
    QCoreApplication::removeTranslator(m_translator.get());
}

ClientLib09::FakeServerProxy* installEngine(int perServer)
{
    auto* engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(engine);
    // Set before the servers are added, because the records below are filed under connection ids 1
    // and 2.
    engine->setNextConnectionId(1);
    engine->addServer(QStringLiteral("Torvex Prepress"));
    engine->addServer(QStringLiteral("Torvex Mail"));
    engine->setLogRecords(1, sampleMessages(1, QStringLiteral("Torvex Prepress"), perServer));
    engine->setLogRecords(2, sampleMessages(2, QStringLiteral("Torvex Mail"), perServer));
    return engine;
}

bool refreshAndWait(GuiLib::BasicLogModel& model)
{
    // A refused refresh returns false without waiting. Both conditions are needed: a model that
    // has not begun is not loading either, and one loaded earlier has already left NotLoaded.
    return model.refresh()
        && QTest::qWaitFor([&model] { return model.state() != GuiLib::BasicLogModel::NotLoaded && !model.isLoading(); });
}

bool refreshAndWait(Client09::MessagePane& pane)
{
    // No result is taken from this call, so a refresh that never starts on a fresh model shows up
    // only as a timeout.
    pane.refreshLogs();
    GuiLib::BasicLogModel& model = *pane.clientLogModel();
    return QTest::qWaitFor([&model] { return model.state() != GuiLib::BasicLogModel::NotLoaded && !model.isLoading(); });
}

} // namespace MessagesTest
