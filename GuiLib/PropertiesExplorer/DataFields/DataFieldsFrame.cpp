/*
 * Arranges the widgets a data-field dialog hands over and sizes the dialog to its field names.
 * layOut() comes first and builds the columns; openWideEnough() follows once the names are loaded
 * and the dialog has its default size, because it adds to the current width.
 */
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsFrame.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace GuiLib::DataFieldsFrame {

namespace Parts = EditorDialogParts;

namespace {

constexpr int kLeastFieldsWidth = 170;
constexpr int kMostFieldsWidth = 400;

} // namespace

void layOut(QDialog* dialog, QLabel* title, QAbstractItemView* fieldsView, QPushButton* addButton, QPushButton* removeButton,
            QLayout* editors, QPushButton* okButton, QPushButton* cancelButton)
{
    // Maximum keeps the view from growing past its size hint, so spare width goes to the editors,
    // while its height may stretch.
    fieldsView->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    // As wide as the fields' names, so none is cut while the editors have room.
    ColumnFit::keepWidthToTexts(fieldsView, kLeastFieldsWidth, kMostFieldsWidth);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(addButton);
    listButtons->addStretch();
    listButtons->addWidget(removeButton);

    auto* fieldsColumn = new QVBoxLayout;
    fieldsColumn->addWidget(title);
    fieldsColumn->addWidget(fieldsView);
    fieldsColumn->addLayout(listButtons);

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(Parts::sideBySide(fieldsColumn, editors, dialog));
    layout->addWidget(Parts::separator(Qt::Horizontal, dialog));
    layout->addLayout(Parts::okCancelRow(dialog, okButton, cancelButton));
}

// A list that needs 230 pixels in a dialog 470 wide gives 470 + 230 - 170 = 530. A second call
// would add the 60 again.
void openWideEnough(QDialog* dialog, QAbstractItemView* fieldsView)
{
    ColumnFit::setWidthToTexts(fieldsView, kLeastFieldsWidth, kMostFieldsWidth);
    // The editors keep the room the default size gives them beside the narrowest list.
    dialog->resize(dialog->width() + fieldsView->minimumWidth() - kLeastFieldsWidth, dialog->height());
}

} // namespace GuiLib::DataFieldsFrame
