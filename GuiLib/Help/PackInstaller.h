#pragma once

#include <QString>
#include <QStringList>

namespace GuiLib {

// How a host application starts the pack installer Kitwrangler on one of its pages.
struct PackInstallerCommand
{
    QString program; // empty: nothing to start
    QStringList arguments;
};

// The program "Kitwrangler" (".exe" on Windows) in packInstallerFolder(), with the arguments
// "--app=<host name>", "--appversion=<major version of the product data, at least two digits>",
// "--lang=<language>" and "--showonly=<page>". No program when that folder or the one above it is
// missing (the program file itself is not looked for).
PackInstallerCommand packInstallerCommand(int hostApplication, const QString& language, const QString& page);

// Where the pack installer belongs: the folder "Korvane/Kitwrangler" under the program-files
// folder, as a native path (whether or not it exists); empty when there is no program-files folder.
QString packInstallerFolder();

// Starts the command's program detached, its arguments as a list (never through a shell). False
// when nothing started (an empty command, or a program that could not be started).
bool startPackInstaller(const PackInstallerCommand& command);

} // namespace GuiLib
