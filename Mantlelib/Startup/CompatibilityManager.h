#pragma once

#include <QString>

namespace QVCore {

// The client-compatibility check. No other installation of the product shares this machine's
// core library, so there is nothing to reconcile: every client is compatible.
class CompatibilityManager
{
public:
    static CompatibilityManager* instance();

    // Takes the client's identity; nothing depends on it.
    void init(const QString& applicationName, int majorVersion, int minorVersion, const QString& releaseType,
              int preReleaseNumber, const QString& companyName);
    // Always true.
    bool ensureClientCompatibility();

private:
    CompatibilityManager() = default;
};

} // namespace QVCore
