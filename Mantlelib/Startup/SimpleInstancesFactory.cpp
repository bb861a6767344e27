/*
 * Registers three record types under the exact names given, so that queued signal connections can
 * find them by name at run time.
 */
#include "Mantlelib/Startup/SimpleInstancesFactory.h"

#include "Mantlelib/Fields/FlowObjectField.h"
#include "Mantlelib/Logging/LogRecord.h"
#include "Mantlelib/Records/SubmitPointInfo.h"

namespace QVCore {

void SimpleInstancesFactory::initialize()
{
    qRegisterMetaType<LogRecord>("LogRecord");
    qRegisterMetaType<SubmitPointInfo>("QVCore::SubmitPointInfo");
    qRegisterMetaType<FlowObjectField>("QVCore::FlowObjectField");
}

} // namespace QVCore
