#pragma once

#include "Kitwrangler/Packs/PackInfo.h"

#include <QString>
#include <QVector>

namespace Korvane {

// The installed packs: the non-null manifests of the installed-packs store, in the order of their
// file names, cached for the process. Every function here first re-reads the store when it changed:
// when its folder's modification time moved forward, after InvalidateInstalled, and on every call
// while the folder is missing or holds no valid manifest. Main thread only.

const QVector<PackInfo>& InstalledPacks();
// The first installed pack that is the same pack; a null record when there is none, so IsNull()
// means "not installed". The reference lasts until the cache is read again.
const PackInfo& FindInstalled(const PackInfo& pack);
// The key (manifest file name without ".man") of the first installed pack that is the same pack;
// empty when there is none.
QString InstalledKey(const PackInfo& pack);
// The first pack of the store folder that is the same pack, read from the folder now rather than the
// cache, with its key; a null record and an empty key when there is none. Any thread.
PackInfo ReadInstalledSamePack(const QString& storeFolder, const PackInfo& pack, QString& key);
// PackStatus of the pack against the installed version.
int InstalledStatus(const PackInfo& pack);
// The absolute path of the installed pack's icon ("<common app data>/Korvane/<IconInstalledFile>");
// empty when its manifest names none.
QString InstalledIconPath(const PackInfo& pack);
// The install and remove dialogs call this after they changed the store.
void InvalidateInstalled();

} // namespace Korvane
