#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace Client09 {

// Small pieces the widgets of the filter editor share.

// Empties the box and adds one item per value: the shown text as text, the value as item data.
void fillComboBox(QComboBox* box, const QStringList& shownTexts, const QStringList& values);
// Selects the item whose data is exactly `value`; none when there is no such item.
void selectComboData(QComboBox* box, const QString& value);

} // namespace Client09
