#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A field that refuses the text it shows: the text cannot be taken as it is (a name another entry
// has, a value that would not read back, a port out of range). The field keeps the text, so nothing
// typed is lost; its base turns light red while active or inactive (a disabled field keeps its
// normal colours) and it says why in its tool tip, in place of its own until it takes its text
// again. A field that refuses a keystroke outright (a validator) never holds such a text and is not
// marked.
//
// While it refuses, the field's own signals that hand a text over do not run: Return in it shows
// the reason at the field and goes no further (no returnPressed, no editingFinished, no dialog
// button), and leaving it emits no editingFinished, so no slot takes the refused text and nothing
// puts another text in its place. Return in any other field of its window presses no button either,
// not even OK, and shows the reason at the refusing field (a push button with the focus still takes
// Return itself, as it takes Space). A button with a ReasonNote is off while a field of its window
// refuses, the note giving the reason.
//
// Each refusing field has a guard of its own (a child of the field): its reason, the field's own
// tool tip, and the event filter, first among the field's filters from the moment the refusal
// begins, that holds the field's keys and focus-out before anything else sees them. Main thread only.
namespace FieldRefusal {

// The field refuses its text for `reason`; an empty reason: it takes its text again, with the
// default palette and its own tool tip.
void setRefusal(QWidget* field, const QString& reason);
// Why the field refuses its text; empty while it takes it.
QString refusal(const QWidget* field);
// The first field of `window` that is shown, enabled and refuses its text; null when none does.
QWidget* refusingField(const QWidget* window);

// Tells that what refusingField answers may have changed: a field began or ended refusing its text
// or gave another reason, or a refusing field was shown, hidden, enabled, disabled, moved or
// deleted (told once control returns to the event loop). One object for the process, a child of
// the application, made on first use.
class Notices : public QObject
{
    Q_OBJECT

public:
    static Notices* instance();

signals:
    void changed();

private:
    using QObject::QObject;
};

} // namespace FieldRefusal
