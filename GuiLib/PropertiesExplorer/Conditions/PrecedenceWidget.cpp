/*
 * Offers the two ways of reading a condition that mixes AND and OR as a pair of exclusive radio
 * buttons. The button for AND first holds the state that precedence() reads, while the other one
 * reports changes.
 */
#include "GuiLib/PropertiesExplorer/Conditions/PrecedenceWidget.h"

#include "Mantlelib/Variables/Condition.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace GuiLib {

PrecedenceWidget::PrecedenceWidget(int precedence, QWidget* parent)
    : QWidget(parent)
{
    auto* label = new QLabel(tr("Operator precedence:"), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_andThenOr = new QRadioButton(tr("AND then OR   A OR (B AND C)"), this);
    m_andThenOr->setObjectName(QStringLiteral("andThenOrButton"));
    auto* orThenAnd = new QRadioButton(tr("OR then AND   (A OR B) AND C"), this);
    orThenAnd->setObjectName(QStringLiteral("orThenAndButton"));
    // Any value but OrFirst selects AND first. The choice matters: with A true and C false, A OR B
    // AND C is true with AND first and false with OR first.
    const bool orFirst = precedence == Condition::OrFirst;
    m_andThenOr->setChecked(!orFirst);
    orThenAnd->setChecked(orFirst);
    // One button is enough, as each switch toggles both; connected after the initial choice, which
    // is thus not reported.
    connect(orThenAnd, &QRadioButton::toggled, this, &PrecedenceWidget::precedenceChanged);

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_andThenOr);
    group->addButton(orThenAnd);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(orThenAnd);
    buttons->addWidget(m_andThenOr);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(label);
    layout->addLayout(buttons);
}

int PrecedenceWidget::precedence() const
{
    return m_andThenOr->isChecked() ? Condition::AndFirst : Condition::OrFirst;
}

} // namespace GuiLib
