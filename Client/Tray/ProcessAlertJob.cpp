/*
 * Raises and activates the dialog first, then starts a run for the job only if it is hidden.
 */
#include "Client/Tray/ProcessAlertJob.h"

#include "Client/Processing/ProcessingDialog.h"

namespace Client09 {

void processAlertJob(ProcessingDialog* dialog, const JobInfo09& job)
{
    if (!dialog)
        return;
    dialog->raise();
    dialog->activateWindow();
    if (!dialog->isVisible())
        dialog->executeDialog({job}, false);
}

} // namespace Client09
