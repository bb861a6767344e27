#pragma once

#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QString>
#include <QVector>

namespace KitwranglerFixtures {

// The demo's pack catalogue for TorvexClient 10, served by HttpFixture or http_fixture.py: two
// language packs (German, French) and a tool pack whose files are pictures, each with an icon.

// TorvexClient 10 as its installer registers it with Kitwrangler ("--upgradeto=<manifest>").
ApplicationBlueprint DemoClientApplication();

// The demo packs, with their pack and icon addresses below baseAddress ("http://127.0.0.1:<port>").
QVector<PackBlueprint> DemoPacks(const QString& baseAddress);

// Writes into the served folder the demo packs, their icons, the pack list and the applications
// list; false when a write failed.
bool WriteDemoCatalogue(const QString& servedFolder, const QString& baseAddress);

} // namespace KitwranglerFixtures
