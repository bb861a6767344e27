// A later start of the client as far as its connections go: restores the connection list over the
// fake engine and prints what each connection was registered with, one line per row:
// "<user>\t<host>\t<port>\t<password as UTF-8 hex>". The password tests run it as a new process.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionItem.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ConnectionsTest::Bench bench;
    ClientLib09::ServerProxy::install(new ClientLib09::FakeServerProxy);
    int result = 0;
    {
        Client09::ConnectionView list;
        if (ConnectionsTest::waitForRestore(list)) {
            QTextStream out(stdout);
            for (int row = 0; row < list.topLevelItemCount(); ++row) {
                const ConnectionInfo& info = list.connectionItem(row)->info();
                out << info.userName() << '\t' << info.host() << '\t' << info.port() << '\t'
                    << info.password().toUtf8().toHex() << '\n';
            }
        } else {
            result = 1;
        }
    }
    ClientLib09::ServerProxy::destroyInstance();
    return result;
}
