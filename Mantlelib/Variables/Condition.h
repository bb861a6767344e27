#pragma once

#include <QList>
#include <QString>

// One comparison of a condition with variables.
struct ConditionItem
{
    // Text with variables, typically a single reference.
    QString leftSide;
    // Comparison operator number (1 to 18; 0 when none is known).
    int comparisonOperator = 0;
    // The right-hand side as text.
    QString value;
    // How the value is given: 0 typed in place, 1 text with variables, 2 script expression.
    int valueKind = 0;
    // Data type of the comparison: 0 Text, 2 Boolean, 3 Integer, 4 Rational, 5 Date (others kept).
    int dataType = 0;

    bool operator==(const ConditionItem& other) const;
    bool operator!=(const ConditionItem& other) const { return !(*this == other); }
};

// Comparisons joined by AND and OR.
struct Condition
{
    enum Connector { And = 0, Or = 1 };
    enum Precedence { AndFirst = 0, OrFirst = 1 };

    QList<ConditionItem> items;
    // One per item after the first: entry i joins item i and item i + 1.
    QList<int> connectors;
    // AndFirst: A OR (B AND C); OrFirst: (A OR B) AND C.
    int precedence = AndFirst;

    // One connector fewer than items (none without items), connectors and precedence 0 or 1,
    // operator numbers 0 to 18 and value kinds 0 to 2. A condition without items is valid.
    bool isValid() const;

    bool operator==(const Condition& other) const;
    bool operator!=(const Condition& other) const { return !(*this == other); }
};
