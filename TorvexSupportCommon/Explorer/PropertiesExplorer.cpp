#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"

#include "TorvexSupportCommon/Explorer/MouseClickFilter.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerDelegate.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

namespace TorvexSupportCommon {

namespace {

bool isEditingShortcut(const QKeyEvent& key)
{
    return key.modifiers() == Qt::ControlModifier
        && (key.key() == Qt::Key_A || key.key() == Qt::Key_C || key.key() == Qt::Key_V);
}

} // namespace

PropertiesExplorer::PropertiesExplorer(QWidget* parent)
    : QTreeView(parent)
{
    setMinimumSize(1, 1);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);

    m_model = new PropertiesExplorerModel(this);
    setModel(m_model);
    m_model->loadProperties(nullptr);

    setItemDelegate(new PropertiesExplorerDelegate(this));
    setTabKeyNavigation(true);

    viewport()->installEventFilter(new MouseClickFilter(this));

    QFont names = font();
    names.setBold(true);
    header()->resizeSection(0, QFontMetrics(names).horizontalAdvance(QStringLiteral("Color Management for Image")) + 2);
}

void PropertiesExplorer::showProperties(IProperty* root)
{
    setUpdatesEnabled(false);
    m_model->loadProperties(root);
    setRootIndex(m_model->index(0, 0));
    setUpdatesEnabled(true);
}

bool PropertiesExplorer::event(QEvent* event)
{
    const bool editingShortcut =
        event->type() == QEvent::ShortcutOverride && isEditingShortcut(*static_cast<QKeyEvent*>(event));
    if (editingShortcut)
        event->accept();
    return QTreeView::event(event);
}

} // namespace TorvexSupportCommon
