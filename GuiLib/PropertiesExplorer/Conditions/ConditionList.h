#pragma once

#include "Mantlelib/Variables/Condition.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QVBoxLayout;

namespace GuiLib {

class ConditionRow;

// The lines of a condition with variables, one ConditionRow each, above the adder choice through
// which the user appends a line joined by AND or OR. There is always at least one line: the first
// cannot be removed. A removed line leaves the list at once and is deleted once control returns
// to the event loop. Object name of the adder: "adderChoice". Main thread only.
class ConditionList : public QWidget
{
    Q_OBJECT

public:
    // connectors[i] joins items[i] and items[i + 1] (1 OR, else AND); no items gives one empty line.
    ConditionList(const QList<ConditionItem>& items, const QList<int>& connectors, const QString& propertyName,
                  QWidget* parent);

    // The lines' items in line order.
    QList<ConditionItem> conditionItems() const;
    // One connector per line after the first: 1 OR, 0 AND.
    QList<int> connectors() const;

signals:
    // Whether the connectors mix AND and OR.
    void haveDifferentOperators(bool different);
    void conditionChanged();

public slots:
    void checkDifferentOperators();
    // "AND" or "OR" appends a line with that connector; "----" does nothing.
    void insertRow(const QString& text);
    void deleteRow(GuiLib::ConditionRow* row);

private:
    void addRow(ConditionRow* row);

    QString m_propertyName;
    QList<ConditionRow*> m_rows;
    QComboBox* m_adder;
    QVBoxLayout* m_rowsLayout;
};

} // namespace GuiLib
