#include "GuiLib/LogPane/LogTexts.h"

#include "Mantlelib/Logging/StaticLocalizeManager.h"

namespace GuiLib {

namespace {

const QString kLoggingContext = QStringLiteral("Logging");

} // namespace

QString localizedLogTime(const QString& time)
{
    return QVCore::StaticLocalizeManager::getLocalizedTime(time);
}

QString localizedLogType(const QString& type)
{
    return QVCore::StaticLocalizeManager::getLocalizedType(type, kLoggingContext);
}

QString localizedLogModule(const QString& module)
{
    return QVCore::StaticLocalizeManager::getLocalizedModule(module, kLoggingContext);
}

QString localizedLogMessage(const LogRecord& record)
{
    return QVCore::StaticLocalizeManager::getMessage(record, kLoggingContext);
}

} // namespace GuiLib
