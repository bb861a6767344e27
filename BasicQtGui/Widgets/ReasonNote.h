#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

class QAbstractButton;

// The note beside a button that is off, saying why ("Fill in "Customer": it is required."): a
// control that refuses tells the user so where the user looks, beside it. The note decides the
// button's enabled state, from two things:
// - a field of the button's window that refuses its text (FieldRefusal): the button is off and the
//   note gives the field's reason, whatever the dialog's own rule says, for as long as it refuses;
// - the dialog's own rule otherwise: setReason with an empty text turns the button on and hides the
//   note; any other text turns the button off and shows the text. setOffWithoutNote is the
//   same rule for a dialog that tells its reason in a place of its own (an error line), or where
//   it is plain to see (nothing typed yet): the note shows nothing for it.
// The note's text is also the button's tool tip while the button is off (the tool tip the button had
// when the note was made comes back once it is on). The text is plain text (it may quote names
// users and servers chose), word-wrapped, aligned towards the button. The note starts hidden and
// leaves the button as it is until the dialog first gives its rule or a field of the window first
// refuses; a dialog with a note switches the button through it alone. Main thread only.
class ReasonNote : public QLabel
{
    Q_OBJECT

public:
    // The button is not owned; the note is a child of `parent`.
    ReasonNote(QAbstractButton* button, QWidget* parent);

    void setReason(const QString& reason);
    void setOffWithoutNote(bool off);
    // What the note says now: a refusing field's reason, else the dialog's own; empty while it
    // says nothing.
    QString reason() const;

    // The note of `button` (in the button's window); null when it has none.
    static ReasonNote* of(const QAbstractButton* button);

private:
    void apply();
    void refusalsChanged();

    QPointer<QAbstractButton> m_button;
    const QString m_buttonToolTip;
    QString m_ownReason;
    bool m_offWithoutNote = false;
    QString m_refusal;
    // Whether the note has decided the button's state yet.
    bool m_deciding = false;
};
