#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>

namespace GuiLib {

// The comparison operators of conditions: numbers 1 to 18, their labels (translated in the context
// "GuiLib::ComparisonModel") and the operators offered per data type. One process-wide instance.
class ComparisonModel : public QObject
{
    Q_OBJECT

public:
    // Made on first use, kept until the process ends.
    static ComparisonModel* instance();

    // The translated labels offered for a data type, the default first; empty for a type without
    // operators (anything but 0, 2, 3, 4 and 5).
    QStringList operators(int dataType) const;

private:
    ComparisonModel();

    QMap<int, QStringList> m_operators;
};

// The translated label of an operator number; "Unknown" (translated) outside 1 to 18.
QString comparisonOperatorLabel(int id);
// The operator number whose translated label is exactly the text (case-sensitive); 0 when none.
int comparisonOperatorId(const QString& label);

} // namespace GuiLib
