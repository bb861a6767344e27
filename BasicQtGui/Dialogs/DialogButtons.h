#pragma once

#include <initializer_list>

class QDialog;
class QPushButton;
class QWidget;

// Which push button Return in a field of a dialog presses. QDialog presses its default push button;
// a dialog that names none when it shows makes the first auto-default push button after the
// focused widget its default, and every push button made in a dialog is auto-default. With buttons
// made one by one that is whichever follows the focus: Cancel, Add, a chooser's button. So a dialog
// that makes its own push buttons says here which one Return presses, or that it presses none.
// (A button box names its accept button itself.) Main thread only.
namespace DialogButtons {

// Return in a field of `dialog` presses `ok` while it is enabled and nothing while it is not. A
// push button that has the focus still takes Return itself, as it takes Space; so a dialog kept and
// opened again does not start on the push button that had the focus as it closed (its Cancel): it
// starts where a new one does. `ok` is made a child of `dialog` when it has no parent yet (a layout
// may move it into another widget of the dialog).
void returnPresses(QDialog* dialog, QPushButton* ok);

// Return presses none of `buttons`, not even the one with the focus; Space and the mouse do.
void returnPressesNone(std::initializer_list<QPushButton*> buttons);

// For fields whose text takes effect only through `button` (an "Insert" or "Add" beside them):
// while the focus is in `fields` (or on `button`), `button` is the dialog's default, so Return
// there presses it while it is enabled and nothing while it is not, and never ends the dialog with
// what was typed left out. Once the focus leaves, the default the dialog had before is its default
// again; the dialog names that default (returnPresses) before the focus first enters `fields`.
void returnInPresses(QWidget* fields, QPushButton* button);

} // namespace DialogButtons
