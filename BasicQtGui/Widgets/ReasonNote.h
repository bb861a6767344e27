#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

class QAbstractButton;

// The note beside a button that is off, saying why ("Fill in "Customer": it is required."): a
// control that refuses tells the user so where the user looks, beside it. The note decides the
// button's enabled state: setReason with an empty text turns the button on and hides the note; any
// other text turns the button off and shows the text beside it and as the button's tool tip (the
// tool tip the button had when the note was made comes back once it is on). The text is plain text
// (it may quote names users and servers chose), word-wrapped, aligned towards the button. The note
// starts hidden and leaves the button as it is until the first setReason. Main thread only.
class ReasonNote : public QLabel
{
    Q_OBJECT

public:
    // The button is not owned; the note is a child of `parent`.
    ReasonNote(QAbstractButton* button, QWidget* parent);

    void setReason(const QString& reason);
    // Empty while the button is on.
    QString reason() const { return m_reason; }

private:
    QPointer<QAbstractButton> m_button;
    const QString m_buttonToolTip;
    QString m_reason;
};
