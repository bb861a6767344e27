/*
 * Sets up a table with its own horizontal header and a hidden vertical one that governs the row
 * heights. setJobsModel must run before the header has columns and menus, as both are built there.
 * Wrapping switches the vertical header between content-sized and fixed rows.
 */
#include "Client/JobsPane/JobsTableView.h"

#include "Client/JobsPane/JobTableFilterModel.h"
#include "Client/JobsPane/JobViewSupport.h"
#include "Client/JobsPane/JobsTableHeader.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace Client09 {

namespace {

// Default and minimum height alike, so a row sized to its contents does not get lower than this
// either.
constexpr int kRowHeight = 20;

} // namespace

JobsTableView::JobsTableView(QWidget* parent)
    : QTableView(parent)
    , m_header(new JobsTableHeader(Qt::Horizontal, this))
{
    setHorizontalHeader(m_header);
    setAcceptDrops(true);
    setDragEnabled(true);
    auto* rows = new QHeaderView(Qt::Vertical, this);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setMinimumSectionSize(kRowHeight);
    setVerticalHeader(rows);
    rows->hide();
    setAlternatingRowColors(false);
    setSortingEnabled(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // One line a row (wrapAroundChange).
    setWordWrap(false);
}

JobsTableView::~JobsTableView()
{
    // The header is a child of this view and is deleted only by the base destructors, so it can
    // still be used here.
    m_header->saveHeaderState();
}

void JobsTableView::setJobsModel(QAbstractItemModel* model)
{
    setModel(model);
    m_header->setupColumns(model);
    m_header->buildMenus();
    if (auto* jobs = qobject_cast<JobFilterModel*>(model))
        connect(jobs, &JobFilterModel::invalidateFilters, m_header, &JobsBaseHeader::UpdateSectionsVisibility);
}

void JobsTableView::setWrapAround(bool wrap)
{
    m_wrapAround = wrap;
    wrapAroundChange();
}

void JobsTableView::wrapAroundChange()
{
    // Unwrapped, a cut text ends with "…" after as much of it as the cell holds; wrapped at a fixed
    // row height, after its first line ("En …" for "En traitement").
    setWordWrap(m_wrapAround);
    if (m_wrapAround) {
        verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Fixed mode keeps the heights the rows had when wrapped, so each one is set back by hand.
        for (int row = 0; model() && row < model()->rowCount(); ++row)
            setRowHeight(row, kRowHeight);
    }
    viewport()->update();
}

void JobsTableView::copyText()
{
    copyCurrentRow(*this);
}

void JobsTableView::copyThisField()
{
    copyCurrentCell(*this);
}

void JobsTableView::resetColOrder()
{
    m_header->resetColumnOrder();
}

void JobsTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit processJobs(true);
    QTableView::mouseDoubleClickEvent(event);
}

void JobsTableView::mousePressEvent(QMouseEvent* event)
{
    // rowAt gives -1 below the last row. The press ends here, so the base class starts no
    // selection or drag from the empty area.
    if (rowAt(event->position().toPoint().y()) < 0) {
        clearSelection();
        return;
    }
    QTableView::mousePressEvent(event);
}

void JobsTableView::keyPressEvent(QKeyEvent* event)
{
    if (isCopyCellKey(event))
        copyThisField();
    QTableView::keyPressEvent(event);
}

void JobsTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // Any item model can be set; with one of another type the cast gives null and no text is
    // drawn. The base class paints first, so the text lies on top.
    const auto* jobs = qobject_cast<const JobTableFilterModel*>(model());
    if (jobs && jobs->rowCount() == 0)
        paintEmptyViewText(viewport(), jobs->emptyViewText());
}

} // namespace Client09
