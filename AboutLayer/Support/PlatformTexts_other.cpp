// Off Windows there is no version record: the system names itself.
#include "AboutLayer/Support/PlatformTexts.h"

#include <QSysInfo>

PlatformTexts thisMachinePlatformTexts()
{
    const QString osVersion =
        QStringLiteral("%1 (kernel %2)").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
    return {platformIdentifierForCpu(QSysInfo::currentCpuArchitecture()), osVersion.toStdString()};
}
