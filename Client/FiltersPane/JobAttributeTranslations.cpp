#include "Client/FiltersPane/JobAttributeTranslations.h"

#include <QObject>

namespace Client09 {

void fillJobAttributeTranslations(QMap<QString, QString>& translations)
{
    static const char* const statusNames[] = {
        QT_TRANSLATE_NOOP("QObject", "Submitted"),  QT_TRANSLATE_NOOP("QObject", "Submitting"),
        QT_TRANSLATE_NOOP("QObject", "Replacing"),  QT_TRANSLATE_NOOP("QObject", "Processing"),
        QT_TRANSLATE_NOOP("QObject", "On hold"),    QT_TRANSLATE_NOOP("QObject", "Alert"),
        QT_TRANSLATE_NOOP("QObject", "Completed"),  QT_TRANSLATE_NOOP("QObject", "Undefined"),
    };
    for (const char* name : statusNames)
        translations.insert(QString::fromLatin1(name), QObject::tr(name));
}

} // namespace Client09
