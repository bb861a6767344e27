#pragma once

#include "Kitwrangler/Packs/PackInfo.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace Korvane {

class GSelectableTreeWidget;

// The card a pack row of the pack tree shows: the pack's icon (or the generic pack picture), its
// name and version in the user's language, a status dot, and below its description and
// compatibility. Texts from the pack are shown as plain text.
GSelectableTreeWidget* CreatePackCard(QTreeWidget* tree, QTreeWidgetItem* row, const PackInfo& pack, int status,
    const QString& iconPath, bool showingInstalled);

// The picture (":/Images/img_Green.png" and so on) and tool tip of a pack status; %1 of the tool
// tip is installedVersion.
QString PackStatusPicture(int status);
QString PackStatusText(int status, bool showingInstalled, int installedVersion);

// The name, description and compatibility in the language of "DefaultLanguage", else as read.
QString DisplayName(const PackInfo& pack);
QString DisplayDescription(const PackInfo& pack);
QString DisplayCompatibility(const PackInfo& pack);

} // namespace Korvane
