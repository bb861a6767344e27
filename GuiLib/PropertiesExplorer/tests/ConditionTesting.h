#pragma once

// What the tests of the condition editors share: a catalogue with one variable per data type,
// items and conditions in a line, finding the parts of a condition line, and a host whose
// property editors are the client's own dispatch.

#include "GuiLib/PropertiesExplorer/Conditions/ConditionList.h"
#include "GuiLib/PropertiesExplorer/Conditions/ConditionRow.h"
#include "GuiLib/PropertiesExplorer/tests/DispatchTesting.h"
#include "GuiLib/PropertiesExplorer/tests/VariablesTesting.h"
#include "Mantlelib/Variables/Condition.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>

namespace ConditionTesting {

// Job.Name Text, Job.Urgent Boolean, Job.Size Integer, Job.Ratio Rational, Job.Due Date. The
// condition lines read the catalogue once per process: install it before the first line exists.
inline void installCatalogue()
{
    using VariablesTesting::variable;
    QVCore::BaseVariableManager::instance()->setCatalogue(
        {variable("Job.Name", 0), variable("Job.Urgent", 2), variable("Job.Size", 3), variable("Job.Ratio", 4),
         variable("Job.Due", 5)},
        {});
}

inline ConditionItem item(const char* leftSide, int comparisonOperator, const char* value, int valueKind = 0,
                          int dataType = 0)
{
    ConditionItem made;
    made.leftSide = QString::fromUtf8(leftSide);
    made.comparisonOperator = comparisonOperator;
    made.value = QString::fromUtf8(value);
    made.valueKind = valueKind;
    made.dataType = dataType;
    return made;
}

inline Condition condition(const QList<ConditionItem>& items, const QList<int>& connectors, int precedence = 0)
{
    Condition made;
    made.items = items;
    made.connectors = connectors;
    made.precedence = precedence;
    return made;
}

// The rows still in the list: deferred deletions are carried out first.
inline QList<GuiLib::ConditionRow*> rows(const QWidget* list)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return list->findChildren<GuiLib::ConditionRow*>();
}

inline QComboBox* combo(const QWidget* row, const char* name)
{
    return row->findChild<QComboBox*>(QLatin1String(name));
}

inline QLineEdit* leftSideEdit(const QWidget* row)
{
    return row->findChild<QLineEdit*>(QStringLiteral("leftSideEdit"));
}

inline QWidget* valueEditor(const QWidget* row)
{
    return row->findChild<QWidget*>(QStringLiteral("valueEditor"));
}

inline QString typeLabel(const QWidget* row)
{
    return row->findChild<QLabel*>(QStringLiteral("typeLabel"))->text();
}

inline QStringList operators(const QWidget* row)
{
    return static_cast<QStringListModel*>(combo(row, "operatorChoice")->model())->stringList();
}

inline void chooseText(QComboBox* choice, const QString& text)
{
    choice->setCurrentIndex(choice->findText(text));
}

// Clicks the row's left-side button; the host's editor answers as scripted.
inline void editLeftSide(QWidget* row)
{
    row->findChild<QToolButton*>(QStringLiteral("leftSideButton"))->click();
}

// Types into the value editor's line edit (its validator refuses what it does not take) and
// leaves it, as a user does. (Enter would also press the dialog's default button.)
inline void typeValue(QWidget* row, const QString& text)
{
    auto* edit = valueEditor(row)->findChild<QLineEdit*>();
    edit->clear();
    QTest::keyClicks(edit, text);
    emit edit->editingFinished();
}

// Runs the value editor's editor of that key from its menu; false when it offers none.
inline bool runValueEditor(QWidget* row, const QString& editorKey)
{
    const QList<QAction*> actions = valueEditor(row)->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->data().toString() == editorKey) {
            action->trigger();
            return true;
        }
    }
    return false;
}

using DispatchTesting::DispatchingHost;

} // namespace ConditionTesting

Q_DECLARE_METATYPE(ConditionItem)
Q_DECLARE_METATYPE(Condition)

namespace QTest {

template <>
inline char* toString(const ConditionItem& item)
{
    return qstrdup(qPrintable(QStringLiteral("{%1 op %2 value %3 kind %4 type %5}")
                                  .arg(item.leftSide)
                                  .arg(item.comparisonOperator)
                                  .arg(item.value)
                                  .arg(item.valueKind)
                                  .arg(item.dataType)));
}

} // namespace QTest
