/*
 * Maps operator numbers to translated labels and back, and lists the labels offered per data type.
 * The two functions translate at every call, while the model's lists are translated once, when
 * instance() is first called, so the translator has to be installed before that for the lists to
 * match what comparisonOperatorId() compares with.
 */
#include "GuiLib/PropertiesExplorer/Conditions/ComparisonModel.h"

#include <QCoreApplication>

namespace GuiLib {

namespace {

// Has to equal the context in the QT_TRANSLATE_NOOP entries below, or the lookup finds no
// translation and the English text is shown.
const char kContext[] = "GuiLib::ComparisonModel";

// Index = operator number; the numbers are stored in conditions and never change.
const char* const kLabels[] = {
    nullptr,
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Equal to"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Not equal to"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Contains"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Does not contain"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Starts with"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Does not start with"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Matches"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Does not match"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "True"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "False"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Less than"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Less than or equal"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Greater than"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Greater than or equal"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Earlier than"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Earlier than or same"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Later than"),
    QT_TRANSLATE_NOOP("GuiLib::ComparisonModel", "Later than or same"),
};
constexpr int kLastOperator = 18;
// The extra entry is the null at index 0, which lets an operator number index the table directly.
static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == kLastOperator + 1, "one label per operator number");

QStringList labels(std::initializer_list<int> ids)
{
    QStringList list;
    for (int id : ids)
        list << comparisonOperatorLabel(id);
    return list;
}

} // namespace

ComparisonModel::ComparisonModel()
{
    const QStringList numbers = labels({1, 2, 11, 12, 13, 14});
    // The keys are data types and the order within a list is the order offered. Type 1 has no
    // entry.
    m_operators.insert(0, labels({1, 2, 3, 4, 5, 6, 7, 8}));
    m_operators.insert(2, labels({9, 10}));
    m_operators.insert(3, numbers);
    m_operators.insert(4, numbers);
    m_operators.insert(5, labels({1, 2, 15, 16, 17, 18}));
}

ComparisonModel* ComparisonModel::instance()
{
    // Never deleted, so no destructor runs for it while the process shuts down.
    static ComparisonModel* const model = new ComparisonModel;
    return model;
}

QStringList ComparisonModel::operators(int dataType) const
{
    // For an unknown type value() returns an empty list and adds nothing to the map.
    return m_operators.value(dataType);
}

QString comparisonOperatorLabel(int id)
{
    // Also keeps the null at index 0 from being used: 0 and 19 both give "Unknown".
    if (id < 1 || id > kLastOperator)
        return QCoreApplication::translate(kContext, "Unknown");
    return QCoreApplication::translate(kContext, kLabels[id]);
}

int comparisonOperatorId(const QString& label)
{
    for (int id = 1; id <= kLastOperator; ++id) {
        // If two labels had the same translation, the lower number would win.
        if (comparisonOperatorLabel(id) == label)
            return id;
    }
    return 0;
}

} // namespace GuiLib
