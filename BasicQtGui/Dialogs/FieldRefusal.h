#pragma once

#include <QString>

class QWidget;

// A field that refuses the text it shows: the text cannot be taken as it is (a name another entry
// has, a value that would not read back, a port out of range). The field keeps the text, so nothing
// typed is lost; its base turns light red while active or inactive (a disabled field keeps its
// normal colours) and it says why in its tool tip, in place of its own until it takes its text
// again. While a field of a dialog refuses its text, Return in that dialog presses no button, not
// even OK, and shows the reason at that field (a push button with the focus still takes Return
// itself, as it takes Space). A field that refuses a keystroke outright (a validator) never holds
// such a text and is not marked. Main thread only.
namespace FieldRefusal {

// The field refuses its text for `reason`; an empty reason: it takes its text again, with the
// default palette and its own tool tip.
void setRefusal(QWidget* field, const QString& reason);
// Why the field refuses its text; empty while it takes it.
QString refusal(const QWidget* field);
// The first field of `window` that is shown, enabled and refuses its text; null when none does.
QWidget* refusingField(const QWidget* window);

} // namespace FieldRefusal
