/*
 * Builds a column header whose menu actions, column keys and logical sections share one index, so
 * a position in any of the lists names the same model column. Setting up the columns makes the
 * actions from the model and the settings, then restores the saved header state, and the check
 * marks decide which sections show. A click on a column writes its setting at once, while order,
 * widths and sort indicator reach the settings only through saveHeaderState. Sorting, sizing a
 * column and picking a grouping are left to subclasses.
 */
#include "Client/JobsPane/JobsBaseHeader.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>

namespace Client09 {

JobsBaseHeader::JobsBaseHeader(Qt::Orientation orientation, QWidget* view)
    : QHeaderView(orientation, view)
    , m_menu(new QMenu(this))
    , m_showColumnsMenu(new QMenu(this))
    , m_groupByMenu(new QMenu(this))
    , m_view(view)
{
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(true);
    // The sort used until a saved state brings its own indicator.
    setSortIndicator(StatusColumn, Qt::DescendingOrder);
    setSortIndicatorShown(true);
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
}

QString JobsBaseHeader::headerStateKey()
{
    return QStringLiteral("JobsPane/Headers/State");
}

QString JobsBaseHeader::widthsSetByUserKey()
{
    return QStringLiteral("JobsPane/Headers/WidthsSetByUser");
}

QString JobsBaseHeader::shownColumnKey(const QString& columnKey)
{
    return QStringLiteral("JobsPane/ShownColumn/") + columnKey;
}

QString JobsBaseHeader::groupColumnKey(const QString& columnKey)
{
    return QStringLiteral("JobsPane/ShownColumnGroup/") + columnKey;
}

QString JobsBaseHeader::groupModeKey()
{
    // Read by the jobs pane as "JobsView/GroupMode": the settings drop the trailing slash.
    return QStringLiteral("JobsView/GroupMode/");
}

bool JobsBaseHeader::shownByDefault(const QString& columnKey)
{
    for (const JobField& field : jobFields()) {
        if (columnKey == QLatin1String(field.columnKey))
            return field.shownByDefault;
    }
    return false;
}

bool JobsBaseHeader::isColumnShown(const QString& columnKey)
{
    // A column the user never switched has no setting, so its default from the field table
    // answers.
    return QSettings().value(shownColumnKey(columnKey), shownByDefault(columnKey)).toBool();
}

// Deleting the old actions also takes them out of the menus, so buildMenus has to follow each
// call. Without a model the lists stay empty and only the reset action exists.
void JobsBaseHeader::setupColumns(QAbstractItemModel* model)
{
    // Set up once per model: actions of an earlier set-up go.
    qDeleteAll(m_columnActions);
    qDeleteAll(m_groupByActions);
    delete m_resetAction;
    m_columnActions.clear();
    m_groupByActions.clear();
    m_columnKeys.clear();

    m_resetAction = new QAction(tr("Reset Ordering"), this);
    if (model) {
        const QSettings settings;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString key = model->headerData(column, Qt::Horizontal, ColumnKeyRole).toString();
            const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            m_columnKeys << key;

            auto* shown = new QAction(title, this);
            shown->setCheckable(true);
            // triggered, unlike toggled, is not emitted by setChecked, so the check marks set
            // below do not run the slot or write settings.
            connect(shown, &QAction::triggered, this, &JobsBaseHeader::ShowColumnClick);
            auto* groupBy = new QAction(title, this);
            groupBy->setCheckable(true);
            connect(groupBy, &QAction::triggered, this, &JobsBaseHeader::ShowGroupByMenuClick);
            // The stored settings of this column are not read, so a stray false there cannot hide
            // it.
            if (column == JobNameColumn) {
                shown->setChecked(true);
                shown->setEnabled(false);
                groupBy->setEnabled(false);
            } else {
                shown->setChecked(settings.value(shownColumnKey(key), shownByDefault(key)).toBool());
                groupBy->setChecked(settings.value(groupColumnKey(key), false).toBool());
            }
            m_columnActions << shown;
            m_groupByActions << groupBy;
        }
        // Job names are the longest texts and what users read first; a saved state still wins.
        resizeSection(JobNameColumn, 5 * defaultSectionSize() / 2);
        // Needs the finished action list, since the check marks decide which sections are hidden.
        restoreHeaderState();
        // Columns as wide as their texts, the last taking what is left, until the user sets widths.
        if (auto* view = qobject_cast<QAbstractItemView*>(m_view))
            ColumnFit::fitColumnsToTexts(view, this, settings.value(widthsSetByUserKey(), false).toBool());
    }
    connect(m_resetAction, &QAction::triggered, this, &JobsBaseHeader::ResetColOrderClick);
}

void JobsBaseHeader::buildMenus()
{
    // Clearing deletes only the actions a menu owns, such as the separators; the column actions
    // belong to the header and survive, so the menus can be rebuilt.
    m_menu->clear();
    m_showColumnsMenu->clear();
    m_groupByMenu->clear();
    m_showColumnsMenu->setTitle(tr("Show Columns"));
    m_showColumnsMenu->addActions(m_columnActions);
    m_groupByMenu->setTitle(tr("Group by Columns"));
    m_groupByMenu->addActions(m_groupByActions);
    m_menu->addAction(m_resetAction);
    m_menu->addSeparator();
    m_menu->addMenu(m_showColumnsMenu);
    m_menu->addSeparator();
    m_menu->addMenu(m_groupByMenu);
}

void JobsBaseHeader::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->exec(event->globalPos());
}

void JobsBaseHeader::saveHeaderState() const
{
    QSettings settings;
    settings.setValue(headerStateKey(), saveState());
    // Saved together with the widths it describes: the next set-up passes it to the fitting.
    settings.setValue(widthsSetByUserKey(), ColumnFit::userSetWidths(this));
}

void JobsBaseHeader::restoreHeaderState()
{
    const QByteArray saved = QSettings().value(headerStateKey()).toByteArray();
    if (!saved.isEmpty()) {
        // Taken before the attempt, so that a rejected state can be undone.
        const QByteArray defaults = saveState();
        if (!restoreState(saved))
            restoreState(defaults);
    }
    // A restored state carries its own hidden sections; the check marks override them, also when
    // nothing was saved.
    UpdateSectionsVisibility();
    if (isSortIndicatorShown())
        applySort();
}

void JobsBaseHeader::UpdateSectionsVisibility()
{
    // Stops at the shorter of the two: with 12 actions and 10 sections only columns 0 to 9 are
    // touched.
    for (int column = 0; column < m_columnActions.size() && column < count(); ++column)
        setSectionHidden(column, !m_columnActions.at(column)->isChecked());
}

void JobsBaseHeader::ShowColumnClick()
{
    // Works only when called through an action's signal: a direct call has no sender, is not found
    // in the list and returns.
    auto* action = qobject_cast<QAction*>(sender());
    const int column = m_columnActions.indexOf(action);
    if (column < 0)
        return;
    // The action has already flipped its check mark when triggered arrives, so this is the new
    // choice.
    setSectionHidden(column, !action->isChecked());
    QSettings().setValue(shownColumnKey(m_columnKeys.at(column)), action->isChecked());
    repaintView();
}

void JobsBaseHeader::repaintView() const
{
    // An item view draws its cells on the viewport, which an update of the view itself would not
    // repaint.
    if (auto* itemView = qobject_cast<QAbstractItemView*>(m_view))
        itemView->viewport()->update();
    else
        m_view->update();
}

void JobsBaseHeader::ResetColOrderClick()
{
    resetColumnOrder();
}

void JobsBaseHeader::resetColumnOrder()
{
    // After each step, columns 0 to the current one stand in their places. Moves take visual
    // positions: from the order 2, 0, 1, column 0 moves from position 1 to 0, giving 0, 2, 1; then
    // column 1 moves from 2 to 1, and column 2 is already in place.
    for (int column = 0; column < count(); ++column) {
        if (visualIndex(column) != column)
            moveSection(visualIndex(column), column);
        resizeColumn(column);
    }
}

} // namespace Client09
