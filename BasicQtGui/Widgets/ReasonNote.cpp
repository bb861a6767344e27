#include "BasicQtGui/Widgets/ReasonNote.h"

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
}

void ReasonNote::setReason(const QString& reason)
{
    m_reason = reason;
    setText(reason);
    setVisible(!reason.isEmpty());
    if (!m_button)
        return;
    m_button->setEnabled(reason.isEmpty());
    m_button->setToolTip(reason.isEmpty() ? m_buttonToolTip : reason);
}
