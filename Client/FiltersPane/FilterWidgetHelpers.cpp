/*
 * Fills combo boxes with pairs of shown text and stored value, and selects by the value, so
 * selection does not depend on the interface language.
 */
#include "Client/FiltersPane/FilterWidgetHelpers.h"

#include <QComboBox>

namespace Client09 {

void fillComboBox(QComboBox* box, const QStringList& shownTexts, const QStringList& values)
{
    box->clear();
    // A missing shown text gives an empty one.
    for (qsizetype i = 0; i < values.size(); ++i)
        box->addItem(shownTexts.value(i), values.at(i));
}

void selectComboData(QComboBox* box, const QString& value)
{
    box->setCurrentIndex(box->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace Client09
