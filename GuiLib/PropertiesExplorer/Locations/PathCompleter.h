#pragma once

#include <QCompleter>
#include <QStringList>

namespace GuiLib {

// Completes a location path against a tree model whose user-role data (32) are the rows' paths,
// level by level: "/a/b/c" splits into "/a", "/a/b" and "/a/b/c".
class PathCompleter : public QCompleter
{
    Q_OBJECT

public:
    using QCompleter::QCompleter;

    // The row's path; empty for an invalid index or without a model.
    QString pathFromIndex(const QModelIndex& index) const override;
    // For each "/" from position 1 on, the text before it; then the whole path.
    QStringList splitPath(const QString& path) const override;
};

} // namespace GuiLib
