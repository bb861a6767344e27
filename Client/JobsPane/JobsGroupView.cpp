#include "Client/JobsPane/JobsGroupView.h"

#include "Client/JobsPane/JobGroupFilterModel.h"
#include "Client/JobsPane/JobViewSupport.h"
#include "Client/JobsPane/JobsGroupHeader.h"
#include "Client/JobsPane/JobsGroupModel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStringList>

namespace Client09 {

namespace {

constexpr int kIndentation = 20;

bool isGroupRow(const QModelIndex& index)
{
    return index.isValid() && !index.data(GroupKeyRole).toString().isEmpty();
}

} // namespace

JobsGroupView::JobsGroupView(QWidget* parent)
    : QTreeView(parent)
    , m_header(new JobsGroupHeader(Qt::Horizontal, this))
{
    setHeader(m_header);
    setAcceptDrops(true);
    setDragEnabled(true);
    setAlternatingRowColors(false);
    setSortingEnabled(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMouseTracking(true);
    setRootIsDecorated(true);
    setIndentation(kIndentation);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(this, &QTreeView::clicked, this, &JobsGroupView::Click);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { noteGroupState(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { noteGroupState(index, false); });
}

JobsGroupView::~JobsGroupView()
{
    m_header->saveHeaderState();
}

void JobsGroupView::setJobsModel(QAbstractItemModel* model)
{
    setModel(model);
    m_header->setupColumns(model);
    m_header->buildMenus();
    if (auto* jobs = qobject_cast<JobFilterModel*>(model))
        connect(jobs, &JobFilterModel::invalidateFilters, m_header, &JobsBaseHeader::UpdateSectionsVisibility);
    // A refiltering (the search, the filters) drops the groups it hides from the tree's open set.
    if (model)
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { restoreGroupStates(QModelIndex()); });
    expandAll();
}

void JobsGroupView::reset()
{
    QTreeView::reset();
    // A regrouping brings the groups back open, as rows arriving in them do.
    expandAll();
    restoreGroupStates(QModelIndex());
}

void JobsGroupView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    QTreeView::rowsInserted(parent, first, last);
    if (isGroupRow(parent))
        setExpanded(parent, isOpen(parent));
    for (int row = first; row <= last; ++row) {
        const QModelIndex inserted = model()->index(row, 0, parent);
        if (!isGroupRow(inserted))
            continue;
        setExpanded(inserted, isOpen(inserted));
        restoreGroupStates(inserted);
    }
}

QString JobsGroupView::groupPath(const QModelIndex& index)
{
    QStringList keys;
    for (QModelIndex row = index.siblingAtColumn(0); row.isValid(); row = row.parent())
        keys.prepend(row.data(GroupKeyRole).toString());
    return keys.join(QLatin1Char('\n'));
}

void JobsGroupView::noteGroupState(const QModelIndex& index, bool expanded)
{
    if (isGroupRow(index))
        m_groupStates.insert(groupPath(index), expanded);
}

bool JobsGroupView::isOpen(const QModelIndex& group) const
{
    return m_groupStates.value(groupPath(group), true);
}

void JobsGroupView::restoreGroupStates(const QModelIndex& parent)
{
    QAbstractItemModel* rows = model();
    if (!rows)
        return;
    for (int row = 0; row < rows->rowCount(parent); ++row) {
        const QModelIndex group = rows->index(row, 0, parent);
        if (!isGroupRow(group))
            continue;
        setExpanded(group, isOpen(group));
        restoreGroupStates(group);
    }
}

void JobsGroupView::copyText()
{
    copyCurrentRow(*this);
}

void JobsGroupView::copyThisField()
{
    copyCurrentCell(*this);
}

void JobsGroupView::resetColOrder()
{
    m_header->resetColumnOrder();
    viewport()->update();
}

void JobsGroupView::Click(const QModelIndex& index)
{
    if (isGroupRow(index))
        setFirstColumnSpanned(index.row(), index.parent(), true);
    setExpanded(index.siblingAtColumn(0), !isExpanded(index.siblingAtColumn(0)));
}

void JobsGroupView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!isGroupRow(index))
        return;
    painter->save();
    QRect band = option.rect;
    band.setRight(band.left() + viewport()->width() - 1);
    band.setLeft(kIndentation * index.data(GroupDepthRole).toInt());

    QPalette::ColorGroup group = QPalette::Active;
    if (!(option.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    const QPalette& palette = option.palette;
    painter->setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->fillRect(band, palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
    // A key wider than the view (a long server or flow name) ends with "…" at its edge.
    const QString key = index.data(GroupKeyRole).toString();
    painter->drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(key, Qt::ElideRight, band.width()));
    painter->restore();
}

void JobsGroupView::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit ProcessJobs(true);
    QTreeView::mouseDoubleClickEvent(event);
    viewport()->update();
}

void JobsGroupView::keyPressEvent(QKeyEvent* event)
{
    if (isCopyCellKey(event))
        copyThisField();
    QTreeView::keyPressEvent(event);
}

void JobsGroupView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    const auto* jobs = qobject_cast<const JobGroupFilterModel*>(model());
    if (jobs && jobs->rowCount() == 0)
        paintEmptyViewText(viewport(), jobs->emptyViewText());
}

void JobsGroupView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    viewport()->update();
}

} // namespace Client09
