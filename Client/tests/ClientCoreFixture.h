#pragma once

// The root object over the fake engine, for the shell's tests that need the main window but not
// the whole start-up: the client's identity started once, the settings names start-up sets, and a
// fresh root object (with a fresh fake engine, which it deletes) per test.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <memory>

namespace ClientCoreTest {

class Fixture
{
public:
    // Call once the QApplication exists.
    Fixture();
    ~Fixture();

    // A new root object; the one before goes first (as at a restart).
    Client09::ClientCore* start();
    // A new root object over the real engine, for tests against the test server.
    Client09::ClientCore* startOverRealEngine();
    // Destroys the root object, as the client's end does.
    void stop();

    Client09::ClientCore* core() const { return m_core.get(); }
    // The fake engine; null over the real one.
    ClientLib09::FakeServerProxy* engine() const { return m_engine; }

private:
    BrandingTest::ClientIdentity m_identity;
    ClientLib09::FakeServerProxy* m_engine = nullptr;
    std::unique_ptr<Client09::ClientCore> m_core;
};

// Empties the client's settings.
void clearSettings();

// The list's first connection, once the list has registered what it read (and with it loaded
// the pending actions); an invalid handle when it did not in time or is empty.
ConnectionInfo listedConnection(Client09::ClientCore& core);

} // namespace ClientCoreTest
