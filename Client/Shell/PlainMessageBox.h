#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace Client09 {

// A modal message box whose text is shown as plain text: the client's boxes carry job, filter and
// file names, lock owners and server errors, and markup in them shows as typed. Returns the button
// pressed; Return presses defaultButton when one is given.
int showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace Client09
