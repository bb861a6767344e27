#pragma once

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/PushConnection.h"

#include <QAction>
#include <QString>

#include <optional>

namespace Client09 {

class ProcessingDialog;

// One route of an alert job in the tray's menu: chosen, it routes the job along that outgoing
// connection at once, without the processing dialog (ProcessingDialog::pushJobHandler). The entry
// is made once and refilled with setRoute; its text is the route's name, with "&" doubled so that
// a server's name makes no shortcut. Nothing without a processing dialog. Main thread.
class ProcFolderItems : public QAction
{
    Q_OBJECT

public:
    explicit ProcFolderItems(QObject* parent);

    void setRoute(const JobInfo09& job, const PushConnection& route);
    // The dialog that routes the job (not owned).
    void setProcessingDialog(ProcessingDialog* dialog) { m_processingDialog = dialog; }
    const QString& connectionId() const { return m_connectionId; }

public slots:
    void Processing();

private:
    // Replaced whole on every setRoute: a job record's assignment merges values of the one before.
    std::optional<JobInfo09> m_job;
    QString m_connectionId;
    ProcessingDialog* m_processingDialog = nullptr;
};

} // namespace Client09
