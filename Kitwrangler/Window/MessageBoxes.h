#pragma once

#include <QMessageBox>
#include <QString>

namespace Korvane {

// Every message box of the program goes through these. They take the arguments and give the result
// of QMessageBox::information and QMessageBox::question, with two differences: the text is shown as
// plain text (it may hold pack names and error texts from outside), in silent mode nothing is shown
// and the answer is Ok, and once the program was asked to end nothing is shown and the answer is
// NoButton.
QMessageBox::StandardButton ShowInformation(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No),
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Tells the user of an error: logged at the error level, then shown in a box with the program's title
// (ShowInformation).
void TellError(QWidget* parent, const QString& error);

// The title of the program's boxes and dialogs: "Korvane Kit Wrangler".
QString KitwranglerTitle();

} // namespace Korvane
