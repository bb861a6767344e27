/*
 * Two inputs are stored apart, the dialog's own rule and the text of a refusing field, and both
 * paths end in apply, which sets the label, the button's enabled state and its tool tip in one go.
 * Because a refusal never overwrites the dialog's rule, that rule shows again by itself once the
 * refusal ends.
 */
#include "BasicQtGui/Widgets/ReasonNote.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"

#include <QAbstractButton>

ReasonNote::ReasonNote(QAbstractButton* button, QWidget* parent)
    : QLabel(parent)
    , m_button(button)
    , m_buttonToolTip(button ? button->toolTip() : QString())
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hide();
    connect(FieldRefusal::Notices::instance(), &FieldRefusal::Notices::changed, this, &ReasonNote::refusalsChanged);
    // Picks up a refusal that began before this note was connected. With none, the text equals the
    // empty m_refusal and the call returns before apply, leaving the button untouched.
    refusalsChanged();
}

void ReasonNote::setReason(const QString& reason)
{
    m_ownReason = reason;
    m_offWithoutNote = false;
    m_deciding = true;
    apply();
}

void ReasonNote::setOffWithoutNote(bool off)
{
    // The two setters replace each other's rule, so the last call counts.
    m_ownReason.clear();
    m_offWithoutNote = off;
    m_deciding = true;
    apply();
}

QString ReasonNote::reason() const
{
    return m_refusal.isEmpty() ? m_ownReason : m_refusal;
}

ReasonNote* ReasonNote::of(const QAbstractButton* button)
{
    for (ReasonNote* note : button->window()->findChildren<ReasonNote*>()) {
        if (note->m_button == button)
            return note;
    }
    return nullptr;
}

void ReasonNote::refusalsChanged()
{
    const QWidget* field = m_button ? FieldRefusal::refusingField(m_button->window()) : nullptr;
    const QString refusal = field ? FieldRefusal::refusal(field) : QString();
    // A change that leaves this window's refusal text the same must not start the note deciding.
    if (refusal == m_refusal)
        return;
    m_refusal = refusal;
    m_deciding = true;
    apply();
}

void ReasonNote::apply()
{
    if (!m_deciding)
        return;
    const QString shown = reason();
    setText(shown);
    setVisible(!shown.isEmpty());
    if (!m_button)
        return;
    const bool off = !m_refusal.isEmpty() || !m_ownReason.isEmpty() || m_offWithoutNote;
    m_button->setEnabled(!off);
    m_button->setToolTip(shown.isEmpty() ? m_buttonToolTip : shown);
}
