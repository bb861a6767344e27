// libFuzzer entry point: an arbitrary settings file as the stored pending actions, loaded as the
// engine loads them at start for the one registered connection (127.0.0.1, port 1, user
// "operator", disabled, so nothing goes on the wire) and stored again. Nothing may crash or leak
// (the files of reloaded submissions included). The registry of connections lives for one input.
#include "FuzzApplication.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/IPersistAction.h"
#include "ClientLib/Sources/PersistActionList.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString kPersistActions = QStringLiteral("PersistActions");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureFuzzApplication();
    static QTemporaryDir folder;
    // A new name every time: settings objects share what they read of a file by its name.
    static int run = 0;
    ++run;
    const QString storedPath = folder.filePath(QStringLiteral("stored-%1.ini").arg(run));
    const QString savedPath = folder.filePath(QStringLiteral("saved-%1.ini").arg(run));
    {
        QFile stored(storedPath);
        if (!stored.open(QIODevice::WriteOnly))
            return 0;
        stored.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ClientLib09::ConnectionManager::instance()->createConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), 1, false, false);
    {
        QSettings stored(storedPath, QSettings::IniFormat);
        stored.beginGroup(kPersistActions);
        ClientLib09::PersistActionList actions;
        actions.loadSubmitActions(stored);
        actions.loadPushActions(stored);
        stored.endGroup();
        QSettings saved(savedPath, QSettings::IniFormat);
        saved.beginGroup(kPersistActions);
        for (const ClientLib09::IPersistAction* action : actions.actions())
            action->save(saved);
        saved.endGroup();
        saved.sync();
    }
    ClientLib09::ConnectionManager::destroyInstance();
    QFile::remove(storedPath);
    QFile::remove(savedPath);
    return 0;
}
