#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsFrame.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace GuiLib::DataFieldsFrame {

namespace Parts = EditorDialogParts;

void layOut(QDialog* dialog, QLabel* title, QWidget* fieldsView, QPushButton* addButton, QPushButton* removeButton,
            QLayout* editors, QPushButton* okButton, QPushButton* cancelButton)
{
    fieldsView->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    fieldsView->setMaximumWidth(170);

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
    layout->addLayout(Parts::rowAfterStretch({okButton, cancelButton}));
}

} // namespace GuiLib::DataFieldsFrame
