#pragma once

class QAbstractItemView;
class QDialog;
class QLabel;
class QLayout;
class QPushButton;

// The frame the two data-field dialogs share. Main thread only.
namespace GuiLib::DataFieldsFrame {

// Lays the dialog out: on the left `title` over `fieldsView` (the list or tree of fields, as wide as
// its names need, between 170 and 400 pixels) over a row of Add, a stretch and Remove; a vertical
// separator; `editors` on the right; below a separator the row of OK and Cancel.
void layOut(QDialog* dialog, QLabel* title, QAbstractItemView* fieldsView, QPushButton* addButton, QPushButton* removeButton,
            QLayout* editors, QPushButton* okButton, QPushButton* cancelButton);

// Once the fields are in: the list as wide as their names, the dialog wider by what the list takes
// beyond its least width, so the editors keep their room.
void openWideEnough(QDialog* dialog, QAbstractItemView* fieldsView);

} // namespace GuiLib::DataFieldsFrame
