#include "Client/Tray/ProcessAlertJob.h"

#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientCore.h"

namespace Client09 {

void processAlertJob(const JobInfo09& job)
{
    ClientCore* core = ClientCore::instance();
    ProcessingDialog* dialog = core ? core->processingDialog() : nullptr;
    if (!dialog)
        return;
    dialog->raise();
    dialog->activateWindow();
    if (!dialog->isVisible())
        dialog->executeDialog({job}, false);
}

} // namespace Client09
