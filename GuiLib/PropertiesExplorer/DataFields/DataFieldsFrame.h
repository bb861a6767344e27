#pragma once

class QDialog;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// The frame the two data-field dialogs share. Main thread only.
namespace GuiLib::DataFieldsFrame {

// Lays the dialog out: on the left `title` over `fieldsView` (the list or tree of fields, at most
// 170 pixels wide) over a row of Add, a stretch and Remove; a vertical separator; `editors` on the
// right; below a separator the row of OK and Cancel.
void layOut(QDialog* dialog, QLabel* title, QWidget* fieldsView, QPushButton* addButton, QPushButton* removeButton,
            QLayout* editors, QPushButton* okButton, QPushButton* cancelButton);

} // namespace GuiLib::DataFieldsFrame
