#pragma once

#include <QString>

class QListWidgetItem;

namespace GuiLib {

// What the library choosers share about values the library does not list (a value chosen before the
// library changed, or while there is no library): such a value stays choosable, set apart from the
// library's own items, so that OK never loses it. Main thread only.
namespace OutsideLibrary {

// A list item for such a value: in italics, with a tool tip that says it is not in the library.
QListWidgetItem* newItem(const QString& value);
// Whether the item was made by newItem.
bool isOutside(const QListWidgetItem* item);
// The note's sentence for a library that offers nothing: `reason` (why there is nothing), else that
// the library offers nothing.
QString emptyLibraryNote(const QString& reason);

} // namespace OutsideLibrary

} // namespace GuiLib
