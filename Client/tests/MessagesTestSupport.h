#pragma once

// What the tests of the messages pane and its cards share: log messages of every type with their
// servers, flows and jobs, a fake engine whose servers answer them, and the demo's French titles.
#include "Mantlelib/Logging/LogRecord.h"

#include <QList>
#include <QString>

#include <memory>

namespace ClientLib09 {
class FakeServerProxy;
}

namespace Client09 {
class MessagePane;
}

namespace GuiLib {
class BasicLogModel;
}

namespace GuiTest {
class TableTranslator;
}

namespace MessagesTest {

// `count` messages of the server with ids 1.. and times one minute apart; the types go round
// info, warning, error, debug, assert; every third has no job, every fourth no flow element.
QList<LogRecord> sampleMessages(ulong serverId, const QString& serverName, int count);

// The demo language pack's French for the messages table's titles, in effect while it lives.
class FrenchTitles
{
public:
    FrenchTitles();
    ~FrenchTitles();
    FrenchTitles(const FrenchTitles&) = delete;
    FrenchTitles& operator=(const FrenchTitles&) = delete;

private:
    std::unique_ptr<GuiTest::TableTranslator> m_translator;
};

// Installs a fake engine with the servers 1 "Torvex Prepress" and 2 "Torvex Mail", each answering
// `perServer` sample messages to every log query.
ClientLib09::FakeServerProxy* installEngine(int perServer);

// Refreshes the model (the pane) and lets the event loop run until every server it asked answered;
// false when the refresh could not ask or the answers did not come.
bool refreshAndWait(GuiLib::BasicLogModel& model);
bool refreshAndWait(Client09::MessagePane& pane);

} // namespace MessagesTest
