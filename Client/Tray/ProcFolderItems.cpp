/*
 * Turns a menu entry into a push along one connection: setRoute stores the job and the connection
 * id, and triggering hands both to the processing dialog.
 */
#include "Client/Tray/ProcFolderItems.h"

#include "Client/Processing/ProcessingDialog.h"
#include "Client/Tray/MenuText.h"

namespace Client09 {

ProcFolderItems::ProcFolderItems(QObject* parent)
    : QAction(parent)
{
    connect(this, &QAction::triggered, this, &ProcFolderItems::Processing);
}

void ProcFolderItems::setRoute(const JobInfo09& job, const PushConnection& route)
{
    m_job.emplace(job);
    m_connectionId = route.id;
    setText(menuText(route.name));
}

void ProcFolderItems::Processing()
{
    // An entry that was never given a route holds no job and does nothing.
    if (m_processingDialog && m_job)
        m_processingDialog->pushJobHandler(*m_job, {m_connectionId});
}

} // namespace Client09
