#pragma once

#include <QMap>
#include <QString>

namespace Client09 {

// Fills the map from each job status name (the English text) to its translation (context
// "QObject"), as the custom filters show them.
void fillJobAttributeTranslations(QMap<QString, QString>& translations);

} // namespace Client09
