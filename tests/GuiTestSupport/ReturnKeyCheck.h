#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QDialog;
class QLineEdit;

namespace GuiTest {

// Return in a field of a dialog presses the dialog's OK button or nothing: never Cancel or another
// button, never loses what was typed, and never closes the dialog while one of its fields refuses
// its text (FieldRefusal). Text that takes effect only through another button (an
// "Insert" or "Add" beside its field) is an edit to keep too: Return there may press that button,
// or nothing, but never end the dialog with the text left out. Main thread only.

// Opens the dialog as its user reaches it and calls `whileShown` once it shows. Whatever is still
// open when `whileShown` returns is the opener's to close.
using DialogOpener = std::function<void(const std::function<void(QDialog* dialog)>& whileShown)>;
// Whether Return may press `button`: it is the dialog's OK.
using OkButtonRule = std::function<bool(const QAbstractButton* button)>;
// The button through which the text typed into `field` takes effect, or null when the field's text
// is part of what the dialog gives back on OK.
using AppliedThroughRule = std::function<QAbstractButton*(const QLineEdit* field)>;

// A push button reading "OK" or "Ok" (without its mnemonic), or a button box's accept or yes button.
bool isOkButton(const QAbstractButton* button);

// For each line edit of the dialog the user can reach (visible, enabled, taking the focus; also those
// of combo and spin boxes and property forms), opens the dialog anew, puts the focus in that field,
// types `typed` at its end, presses Return and lets events run. Answers one line per fault: the
// dialog was rejected, a button that is not OK ran, or the field no longer shows what it showed
// before Return, or the dialog closed while a field refused its text; also a button that is not OK
// drawn as the default while the field has the focus.
// In a field whose text takes effect through a button (`appliedThrough`), that button may run and
// be drawn as the default, and the dialog ending without it having run is a fault.
// A modal dialog that opens meanwhile is closed and named in the fault list when a
// button that is not OK opened it. `fieldCount` receives how many fields were tried.
QStringList returnKeyProblems(const DialogOpener& open, const OkButtonRule& isOk = isOkButton,
                              const QString& typed = QStringLiteral("X"), int* fieldCount = nullptr,
                              const AppliedThroughRule& appliedThrough = {});

// Opens the dialog as its user reaches it, with a field made to refuse its text (the opener's
// work), and answers one line per fault with its OK buttons (`isOk`) meanwhile: no field refuses, an
// OK is on, no note beside it (ReasonNote) gives the refusing field's reason, or a click on it
// ended the dialog.
QStringList okHeldProblems(const DialogOpener& open, const OkButtonRule& isOk = isOkButton);

// A button that ends the dialog without its value: a button box's reject or "No" button, or a push
// button reading "Cancel" or "Close" (without its mnemonic).
bool isRejectButton(const QAbstractButton* button);

// Opens the dialog as its user reaches it and presses Return as the user's first key, where the
// focus starts. Answers one line per fault: the focus starts on a reject button (isRejectButton),
// a reject button is drawn as the default, Return rejected the dialog or pressed a reject button.
// Return on a push button that is not a reject button is that button's own and is not pressed.
// A modal dialog that opens meanwhile is closed.
QStringList freshReturnProblems(const DialogOpener& open);

} // namespace GuiTest
