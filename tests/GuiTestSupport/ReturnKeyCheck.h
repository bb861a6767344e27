#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QDialog;

namespace GuiTest {

// Return in a field of a dialog presses the dialog's OK button or nothing: never Cancel or another
// button, and never loses what was typed. Main thread only.

// Opens the dialog as its user reaches it and calls `whileShown` once it shows. Whatever is still
// open when `whileShown` returns is the opener's to close.
using DialogOpener = std::function<void(const std::function<void(QDialog* dialog)>& whileShown)>;
// Whether Return may press `button`: it is the dialog's OK.
using OkButtonRule = std::function<bool(const QAbstractButton* button)>;

// A push button reading "OK" or "Ok" (without its mnemonic), or a button box's accept or yes button.
bool isOkButton(const QAbstractButton* button);

// For each line edit of the dialog the user can reach (visible, enabled, taking the focus; also those
// of combo and spin boxes and property forms), opens the dialog anew, puts the focus in that field,
// types `typed` at its end, presses Return and lets events run. Answers one line per fault: the
// dialog was rejected, a button that is not OK ran, or the field no longer shows what it showed
// before Return; also a button that is not OK drawn as the default while the field has the focus.
// A modal dialog that opens meanwhile is closed and named in the fault list when a
// button that is not OK opened it. `fieldCount` receives how many fields were tried.
QStringList returnKeyProblems(const DialogOpener& open, const OkButtonRule& isOk = isOkButton,
                              const QString& typed = QStringLiteral("X"), int* fieldCount = nullptr);

} // namespace GuiTest
