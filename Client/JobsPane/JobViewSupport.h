#pragma once

#include <QString>

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace Client09 {

// What the job table and the grouped jobs tree do alike.

// Ctrl+C with no other modifier.
bool isCopyCellKey(const QKeyEvent* event);
// The display texts of the current row's columns (hidden ones too), joined by ",", to the clipboard.
void copyCurrentRow(const QAbstractItemView& view);
// The current cell's display text to the clipboard.
void copyCurrentCell(const QAbstractItemView& view);
// Why the view has no rows: gray, centred and wrapped over the viewport; nothing for an empty text.
void paintEmptyViewText(QWidget* viewport, const QString& text);

} // namespace Client09
