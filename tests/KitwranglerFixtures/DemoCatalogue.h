#pragma once

#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QString>
#include <QVector>

namespace KitwranglerFixtures {

// The demo's pack catalogue for TorvexClient 10, served by HttpFixture or http_fixture.py: two
// language packs (German, French) and a tool pack whose files are pictures, each with an icon. A
// language pack carries help pages and the client's and Kitwrangler's texts in its language
// (translations/*.ts, with Qt's own), so that the client offers the language once the pack is
// installed and Kitwrangler follows it. The
// French pack is listed in its version 2, which drops a file of version 1; version 1 lies beside it,
// unlisted, for scripts/run to install first, so that "Manage languages" offers an update.

// TorvexClient 10 as its installer registers it with Kitwrangler ("--upgradeto=<manifest>").
ApplicationBlueprint DemoClientApplication();

// The demo packs, with their pack and icon addresses below baseAddress ("http://127.0.0.1:<port>").
QVector<PackBlueprint> DemoPacks(const QString& baseAddress);

// Version 1 of the French pack, with its addresses below baseAddress.
PackBlueprint DemoPackBeforeUpdate(const QString& baseAddress);

// The name of a demo pack's file in the served folder ("<key>_v<pack version>.zelpack").
QString DemoPackFileName(const PackBlueprint& pack);

// Writes into the served folder the demo packs, version 1 of the French pack, their icons, the pack
// list and the applications list; false when a write failed.
bool WriteDemoCatalogue(const QString& servedFolder, const QString& baseAddress);

} // namespace KitwranglerFixtures
