/*
 * Lets a completer work on slash-separated paths held in a model's user role.
 */
#include "GuiLib/PropertiesExplorer/Locations/PathCompleter.h"

#include <QAbstractItemModel>

namespace GuiLib {

QString PathCompleter::pathFromIndex(const QModelIndex& index) const
{
    if (!index.isValid() || !model())
        return {};
    return model()->data(index, Qt::UserRole).toString();
}

QStringList PathCompleter::splitPath(const QString& path) const
{
    QStringList prefixes;
    // Each tree level is matched by a whole prefix: "/a/b" gives "/a" and "/a/b". Starting at 1
    // skips the leading slash.
    for (qsizetype slash = path.indexOf(QLatin1Char('/'), 1); slash >= 0; slash = path.indexOf(QLatin1Char('/'), slash + 1))
        prefixes.append(path.left(slash));
    prefixes.append(path);
    return prefixes;
}

} // namespace GuiLib
