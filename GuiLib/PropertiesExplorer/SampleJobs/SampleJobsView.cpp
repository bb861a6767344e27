#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsView.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/SampleJobs/SampleJobsModel.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

namespace GuiLib {

namespace {

const QString kLastSelectionKey = QStringLiteral("Workspace/SampleJobsView/LastSelection");

} // namespace

SampleJobsView::SampleJobsView(const QList<QFileInfo>& jobs, const QMap<QString, QString>& jobInfo, QWidget* parent,
                               bool locationPathLayout)
    : QTableView(parent)
    , m_model(std::make_unique<SampleJobsModel>(jobs, jobInfo))
    , m_proxy(new QSortFilterProxyModel(this))
    , m_locationPathLayout(locationPathLayout)
{
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setMinimumSectionSize(16);

    QHeaderView* header = horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setSortIndicator(SampleJobsModel::NameColumn, Qt::DescendingOrder);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);

    setShowGrid(false);
    setSortingEnabled(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);

    m_proxy->setDynamicSortFilter(true);
    m_proxy->setFilterKeyColumn(SampleJobsModel::NameColumn);
    m_proxy->setSortRole(Qt::UserRole);
    m_proxy->setSourceModel(m_model.get());
    setModel(m_proxy);

    // A state that is missing, garbled or from another layout leaves the header as laid out above,
    // its columns as wide as their texts.
    const QByteArray state = IAppProxy::instance()->value(headerKey(), QByteArray()).toByteArray();
    if (state.isEmpty() || !header->restoreState(state))
        ColumnFit::fitColumnsToTexts(this, header);
    if (header->isSortIndicatorShown())
        sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SampleJobsView::currentRowChangedHandler);
}

SampleJobsView::~SampleJobsView()
{
    IAppProxy* host = IAppProxy::instance();
    if (!host)
        return;
    host->setValue(headerKey(), horizontalHeader()->saveState());
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (!selected.isEmpty()) {
        const QModelIndex row = m_proxy->mapToSource(selected.first());
        host->setValue(kLastSelectionKey, m_model->job(row.row()).absoluteFilePath());
    }
    // The view's own teardown must not reach the model after it is gone.
    setModel(nullptr);
}

QString SampleJobsView::headerKey() const
{
    return QStringLiteral("Workspace/Headers/SampleJobsView")
        + (m_locationPathLayout ? QStringLiteral("/BuildLocationPathDlg") : QStringLiteral("/VariablesDlg"));
}

void SampleJobsView::currentRowChangedHandler(const QModelIndex& current, const QModelIndex&)
{
    const QModelIndex job = m_proxy->mapToSource(current);
    if (!job.isValid())
        return;
    const QString prefix = m_model->index(job.row(), SampleJobsModel::PrefixColumn).data().toString();
    emit currentJobChanged(prefix, m_model->objectId(job.row()));
    IAppProxy::instance()->setValue(kLastSelectionKey, m_model->job(job.row()).absoluteFilePath());
}

void SampleJobsView::restoreSelection()
{
    const QString last = IAppProxy::instance()->value(kLastSelectionKey, QString()).toString();
    const QFileInfo lastJob(last);
    int found = -1;
    if (!last.isEmpty() && lastJob.exists()) {
        for (int row = 0; row < m_model->rowCount() && found < 0; ++row) {
            if (m_model->job(row) == lastJob)
                found = row;
        }
    }
    if (found < 0 && m_locationPathLayout && m_model->rowCount() > 0)
        found = 0;
    if (found < 0) {
        emit currentJobChanged(QString(), QString());
        return;
    }
    const QModelIndex current = m_proxy->mapFromSource(m_model->index(found, SampleJobsModel::NameColumn));
    setCurrentIndex(current);
    scrollTo(current);
}

} // namespace GuiLib
