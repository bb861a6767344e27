#include "BasicQtGui/Dialogs/DialogButtons.h"

#include <QDialog>
#include <QPushButton>

namespace DialogButtons {

void returnPresses(QDialog* dialog, QPushButton* ok)
{
    if (!ok->parentWidget())
        ok->setParent(dialog);
    // The dialog takes its default from the button only while the button is its child and the flag
    // changes: set before, the flag alone would be overruled as the dialog shows.
    ok->setDefault(false);
    ok->setDefault(true);
}

void returnPressesNone(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
}

} // namespace DialogButtons
