#pragma once

#include <QCoreApplication>
#include <QStandardPaths>

// What the client's benchmarks set around their QApplication: the offscreen platform unless
// QT_QPA_PLATFORM names another (before the application exists), and the client's settings names
// in the test scope, so a run never touches a user's own settings (once it exists).
namespace ClientBenchScope {

inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline void useTestSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClientBench"));
}

} // namespace ClientBenchScope
