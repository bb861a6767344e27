#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace Client09 {

// Small pieces the filter editor and the filters pane share.

// Empties the box and adds one item per value: the shown text as text, the value as item data.
void fillComboBox(QComboBox* box, const QStringList& shownTexts, const QStringList& values);
// Selects the item whose data is exactly `value`; none when there is no such item.
void selectComboData(QComboBox* box, const QString& value);

// A modal message box with the Ok button whose text is shown as plain text (it may hold names
// the user typed or a file held).
void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

} // namespace Client09
