#pragma once

#include "Kitwrangler/Packs/PackInfo.h"

#include <QStringList>
#include <QVector>

class QWidget;

namespace Korvane {

class Pack;

// What happens to packs: each asks the user as the situation calls for (through AskQuestion, so
// silent mode answers Ok), logs the question it asked at level 1, and does the work through
// PackInstallDialog. Extraction errors are answered inside the dialog; a removal that cannot finish
// is told there (logged and shown).

// Installs one pack, asking first when ask is true: whether to install (not asked in discover
// mode), update, re-install or replace a newer version by this older one (that question defaults
// to Cancel). The pack's file list is read before the question. Once the extraction completed, the
// files the installed version listed and this one does not are deleted, never one the run wrote;
// after an abort or a revert, or when the new list cannot be read, they stay. A null pack is passed
// over, and nothing starts once the process was asked to end.
void InstallPack(Pack& pack, bool ask);

// Installs pack files: one is asked about; several of one language are asked about one by one;
// others go through the selection dialog (after a warning to close the Korvane applications unless
// in discover or silent mode; silent takes the dialog's initial selection without showing it), and
// the chosen ones install without questions.
void InstallPackFiles(
    const QStringList& paths, const QStringList& selectPatterns, const QStringList& deselectPatterns, QWidget* parent);

// How a removal of installed packs ended.
enum class PacksRemoval {
    Removed,  // every pack is removed (none asked for: nothing to do)
    Declined, // the user did not confirm: nothing changed
    Failed    // a pack could not be removed (told), or the process was asked to end: that pack stays as
              // it was, and so do the packs after it
};

// One question for all, then each pack removed by its own removal dialog; the first that cannot be
// removed ends the removal.
PacksRemoval RemoveInstalledPacks(const QVector<PackInfo>& packs);

} // namespace Korvane
