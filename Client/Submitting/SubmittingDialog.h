#pragma once

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReasonNote;

namespace TorvexSupportUI {
class GTSUMetadataExplorer;
}

namespace Client09 {

class JobsPane;

// "Submitting jobs": hands local files and folders to a submit point of a connected server. A run
// (executeDialog) takes the paths; the user picks a submit point ("Select..."), fills in its metadata
// fields, chooses whether the originals are kept or deleted and whether several paths travel as one
// job (copied into one job folder, see JobFolder) or as separate jobs, and names the job. OK queues
// the uploads with the engine and shows their placeholders in the jobs pane; the engine keeps them
// pending across restarts while the server is away.
//
// The dialog also keeps every server's submit points, which the engine delivers to it (event 1032)
// whether it is shown or not, as long as their connection is registered: those of a connection the
// user removes go at once (Messanger::connectionsChanged), so every point offered, and every
// submission, reaches a connection that exists. The point chosen last is remembered under "Default/
// last used submit point" by its point key (the connection's address and port as its row says), and
// field values the explorer remembers under the point's metadata key.
//
// Originals marked "Delete" go only after their upload was sent (the engine's transferred files
// remove them; a job folder's carries the originals it was copied from). Texts from servers and
// file names show as plain text. One object for the life of the main window (the root object makes
// it). Main thread only.
//
// Object names: "SelectButton", "PointPicture", "PointName", "HeaderLabel", the scroll area
// "MetadataScrollArea" with the explorer "SubmitMetadataView", "OriginalFilesChoice",
// "SubmitAsLabel", "SubmitAsChoice", "JobNameEdit", "OkReason", "OkButton", "CancelButton".
//
// While OK is off, the note "OkReason" beside it (and OK's tool tip) says why: a field that refuses
// what was typed (a metadata field's value its rule does not take, a job name holding a character
// that cannot reach the server: the job name refuses those as the property fields do), the first
// field that is missing or not valid, by its label, the missing job name, or the missing submit point.
class SubmittingDialog : public QDialog
{
    Q_OBJECT

public:
    // The pane shows the submitted jobs until their uploads end (not owned; called only when a run
    // submits); without one the engine alone holds them.
    explicit SubmittingDialog(JobsPane* pane = nullptr, QWidget* parent = nullptr);
    ~SubmittingDialog() override;

    // "<host>:<port>:<flow id>:<point id>" of the server connection with the id.
    static QString submitPointKey(int serverId, const QString& flowId, const QString& pointId);

    const QList<ClientLib09::SubmitPointRecord>& submitPoints() const { return m_points; }
    // The chosen submit point's place in submitPoints(); -1 for none.
    int currentIndex() const { return m_currentIndex; }

    // Takes the submit points event (1032): the server's points replace its earlier ones.
    bool event(QEvent* event) override;

public slots:
    // Runs the dialog for the paths and returns the exec result; 0 at once, showing nothing, for
    // an empty list.
    int executeDialog(const QStringList& paths);
    void startSubmit();
    void selectSP();
    void submitPointChanged(int index);
    void cancelClickHandler();
    void updateJobNameEnabled();
    void updateButtonsState();
    // Drops the points of connections that are no longer registered (the user removed them): no
    // submission goes to a connection that is gone.
    void dropPointsOfGoneConnections();

private:
    // The entries of the two choices.
    enum OriginalFiles { KeepOriginals = 0, DeleteOriginals = 1 };
    enum SubmitAs { OneJob = 0, SeparateJobs = 1 };

    void buildLayout();
    void connectParts();
    void takeSubmitPoints(int serverId, const QList<ClientLib09::SubmitPointRecord>& points);
    // The place of the point with the same point, server and flow ids; -1 when none.
    int indexOf(const ClientLib09::SubmitPointRecord& point) const;
    void showPoint(const ClientLib09::SubmitPointRecord& point);
    QString headerText(const QStringList& paths) const;
    // The name of the folder holding the first path: a job folder's name unless the user types one.
    static QString proposedJobName(const QStringList& paths);
    bool isOneJobFolder() const;
    bool isCurrentValid() const;

    // Submitting (SubmittingDialogSubmit.cpp).
    QList<JobInfo09> separateJobs(const ClientLib09::SubmitPointRecord& point) const;
    bool jobFolderJob(const ClientLib09::SubmitPointRecord& point, QList<JobInfo09>& jobs);
    void showCantSubmit(const QString& text);

    JobsPane* const m_pane;
    QStringList m_files;
    QList<ClientLib09::SubmitPointRecord> m_points;
    int m_currentIndex = -1;

    QLabel* m_header;
    QLabel* m_pointPicture;
    QLabel* m_pointName;
    QPushButton* m_select;
    TorvexSupportUI::GTSUMetadataExplorer* m_explorer = nullptr;
    QComboBox* m_keepOrDelete;
    QLabel* m_submitAsLabel;
    QComboBox* m_submitAs;
    QLineEdit* m_jobName;
    QPushButton* m_ok;
    // OK is on exactly while it has no reason to be off.
    ReasonNote* m_okReason;
    QPushButton* m_cancel;
};

} // namespace Client09
