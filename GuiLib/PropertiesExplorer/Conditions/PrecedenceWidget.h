#pragma once

#include <QWidget>

class QRadioButton;

namespace GuiLib {

// The choice of which connector binds first in a condition that mixes AND and OR: precedence 0,
// A OR (B AND C), or 1, (A OR B) AND C. Object names: "andThenOrButton", "orThenAndButton".
// Main thread only.
class PrecedenceWidget : public QWidget
{
    Q_OBJECT

public:
    // 1 checks OR-then-AND; any other value AND-then-OR.
    PrecedenceWidget(int precedence, QWidget* parent);

    // 0 or 1.
    int precedence() const;

signals:
    // Once per change from one choice to the other.
    void precedenceChanged();

private:
    QRadioButton* m_andThenOr;
};

} // namespace GuiLib
