#pragma once

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QTableView>

#include <memory>

class QSortFilterProxyModel;

namespace GuiLib {

class SampleJobsModel;

// The table in which the user picks the sample job that the editors of texts with variables,
// conditions, location paths and SQL statements try their result on. Sortable (by the model's
// sort keys, so sizes sort by bytes), one row selected at a time. The header's state is kept per
// layout in the host's settings ("Workspace/Headers/SampleJobsView/BuildLocationPathDlg" for the
// location-path layout, ".../VariablesDlg" otherwise); the last chosen job's absolute path is
// shared by both ("Workspace/SampleJobsView/LastSelection"). A saved header state that does not
// restore leaves the header as laid out. Main thread only; IAppProxy::instance() must be set.
class SampleJobsView : public QTableView
{
    Q_OBJECT

public:
    // In the location-path layout the first job is chosen when the last choice cannot be restored.
    SampleJobsView(const QList<QFileInfo>& jobs, const QMap<QString, QString>& jobInfo, QWidget* parent,
                   bool locationPathLayout);
    ~SampleJobsView() override;

    SampleJobsModel* jobsModel() const { return m_model.get(); }

signals:
    // The current job's prefix and object id; both empty when there is no job.
    void currentJobChanged(const QString& jobPrefix, const QString& objectId);

public slots:
    // Makes the job chosen last current again (reported through currentJobChanged); failing that,
    // the first job in the location-path layout, else reports no job.
    void restoreSelection();

private slots:
    void currentRowChangedHandler(const QModelIndex& current, const QModelIndex& previous);

private:
    QString headerKey() const;

    std::unique_ptr<SampleJobsModel> m_model;
    QSortFilterProxyModel* m_proxy;
    bool m_locationPathLayout;
};

} // namespace GuiLib
