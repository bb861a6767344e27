#pragma once

#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QTemporaryDir>

namespace KitwranglerTests {

// A test's own folder, with the common application-data folder "common" in it, and the installer's
// process-wide state as at start: no options, no chosen language, the installed packs read afresh.
class InstallerSandbox
{
public:
    InstallerSandbox()
    {
        UseCommonAppDataFolder(common());
        Korvane::CurrentRunOptions() = Korvane::RunOptions();
        Korvane::SetDefaultLanguage(QString());
        Korvane::InvalidateInstalled();
    }

    bool isValid() const { return m_folder.isValid(); }
    QString folder() const { return m_folder.path(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString common() const { return path(QStringLiteral("common")); }

    // Writes the pack file at path(name) and gives that path.
    QString pack(const QString& name, const KitwranglerFixtures::PackBlueprint& blueprint) const
    {
        const QString file = path(name);
        if (!KitwranglerFixtures::WritePack(file, blueprint))
            qWarning("could not write %s", qPrintable(file));
        return file;
    }

private:
    QTemporaryDir m_folder;
};

// The description the pack's manifest gives.
inline Korvane::PackInfo InfoOf(const KitwranglerFixtures::PackBlueprint& blueprint)
{
    return PackInfoOf(KitwranglerFixtures::ManifestXml(blueprint.manifest));
}

} // namespace KitwranglerTests
