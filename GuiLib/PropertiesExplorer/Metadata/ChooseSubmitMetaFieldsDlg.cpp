/*
 * Shows the fields of submit points as a checkable tree and copies the checked ones into a field
 * set of the caller. The constructor makes an item for each submit point, builds its field items
 * from the point's XML and then checks the fields chosen before. ItemChangedHandler() carries each
 * change of a check state down to the items below and up to the ancestors. The point's record
 * stays on its top-level item under Qt::UserRole, where chosenFields() finds the key and the XML
 * it reads the definitions from again.
 */
#include "GuiLib/PropertiesExplorer/Metadata/ChooseSubmitMetaFieldsDlg.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "Mantlelib/Fields/MetadataFields.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace GuiLib {

namespace {

// The taken-over field items below `under`, each before its dependents.
void collectFieldItems(QTreeWidgetItem* under, QList<QTreeWidgetItem*>& items)
{
    // Items of other types are not collected, but the walk still goes on below them.
    for (int i = 0; i < under->childCount(); ++i) {
        QTreeWidgetItem* child = under->child(i);
        if (child->type() == MetadataTree::SubmitPointFieldItem)
            items.append(child);
        collectFieldItems(child, items);
    }
}

// Sets the whole subtree, not just the direct children. ItemChangedHandler() calls it with the
// tree's signals blocked, so these changes do not start the handler again.
void setCheckStateBelow(QTreeWidgetItem* item, Qt::CheckState state, int column)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(column, state);
        setCheckStateBelow(item->child(i), state, column);
    }
}

// The state all children share, else partly checked.
Qt::CheckState combinedState(const QTreeWidgetItem* item, int column)
{
    // The item must have a child, as child(0) is used unchecked; the handler passes only ancestors
    // of an item, which have one. Children checked and unchecked give partly checked, and so do
    // children that are all partly checked.
    const Qt::CheckState first = item->child(0)->checkState(column);
    for (int i = 1; i < item->childCount(); ++i) {
        if (item->child(i)->checkState(column) != first)
            return Qt::PartiallyChecked;
    }
    return first;
}

// Only top-level items carry the record; for an item without one, value() would return a
// default-made SubmitPointInfo.
QVCore::SubmitPointInfo submitPointOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).value<QVCore::SubmitPointInfo>();
}

} // namespace

ChooseSubmitMetaFieldsDlg::ChooseSubmitMetaFieldsDlg(QWidget* parent, const QStringList& chosenNames,
                                                     const QList<QVCore::SubmitPointInfo>& submitPoints)
    : QDialog(parent)
    , m_tree(new QTreeWidget(this))
    , m_okButton(new QPushButton(tr("Ok"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Choose metadata fields from SubmitPoints"));
    auto* label = new QLabel(tr("Metadata Fields From SubmitPoints"), this);
    m_tree->setObjectName(QStringLiteral("submitPointsTree"));
    m_tree->setStyleSheet(QStringLiteral("QTreeView { border: 1px solid gray; }"));
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->setAcceptDrops(false);
    m_tree->setDragEnabled(false);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setFrameShadow(QFrame::Plain);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    DialogButtons::returnPressesNone({m_okButton, m_cancelButton});

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 3);
    layout->addWidget(m_tree, 1, 0, 1, 3);
    layout->addWidget(EditorDialogParts::separator(Qt::Horizontal, this), 2, 0, 1, 3);
    layout->addWidget(m_okButton, 3, 1);
    layout->addWidget(m_cancelButton, 3, 2);
    // Column 0 is empty in the button row, so its stretch pushes the buttons to the right edge.
    layout->setColumnStretch(0, 50);
    setSizeGripEnabled(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Connected first: applying the chosen names below sets the combined states.
    connect(m_tree, &QTreeWidget::itemChanged, this, &ChooseSubmitMetaFieldsDlg::ItemChangedHandler);
    for (const QVCore::SubmitPointInfo& point : submitPoints) {
        auto* item = new QTreeWidgetItem(MetadataTree::SubmitPointItem);
        item->setText(0, point.name);
        item->setIcon(0, QIcon(QStringLiteral(":/Images/img_SubmitPoint_Large.png")));
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, Qt::UserRole, QVariant::fromValue(point));
        m_tree->addTopLevelItem(item);
        const MetadataFields fields(point.fieldsXml);
        if (fields.isValid())
            MetadataTree::buildFieldItems(fields, item, true);
    }
    m_tree->expandAll();
    // A second pass, once the items stand: names are compared as "<field>_<key>", so field Title
    // of the point with key 7 is looked up as "Title_7".
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pointItem = m_tree->topLevelItem(i);
        const QString suffix = QLatin1Char('_') + submitPointOf(pointItem).key;
        QList<QTreeWidgetItem*> fieldItems;
        collectFieldItems(pointItem, fieldItems);
        // The order parent before dependents matters, since checking a field also checks what is
        // below it. If A and its dependent B are chosen but its dependent C is not, A's turn
        // checks B and C, C's own turn unchecks it again, and A ends partly checked. In the
        // reverse order A would overwrite C's state.
        for (QTreeWidgetItem* field : fieldItems) {
            const bool chosen = chosenNames.contains(MetadataTree::fieldName(field) + suffix);
            field->setCheckState(0, chosen ? Qt::Checked : Qt::Unchecked);
        }
    }
    EditorDialogParts::finishConstruction(this);
}

void ChooseSubmitMetaFieldsDlg::chosenFields(MetadataFields& fields) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pointItem = m_tree->topLevelItem(i);
        QList<QTreeWidgetItem*> fieldItems;
        collectFieldItems(pointItem, fieldItems);
        // Collected per submit point, so a field of the same name in another point is not taken
        // along.
        QStringList names;
        for (const QTreeWidgetItem* field : fieldItems) {
            // A partly checked field fails this test and is left out.
            if (field->checkState(0) == Qt::Checked)
                names.append(MetadataTree::fieldName(field));
        }
        if (names.isEmpty())
            continue;
        const QVCore::SubmitPointInfo point = submitPointOf(pointItem);
        const MetadataFields source(point.fieldsXml);
        if (!source.isValid())
            continue;
        // The copies are made from the definitions in the XML, in the order getFields() gives
        // them; the tree items only supply the names.
        const QList<QVCore::FlowObjectField> definitions = source.getFields();
        for (const QVCore::FlowObjectField& definition : definitions) {
            if (names.contains(definition.getName()))
                fields.createSubmitField(definition, point.key);
        }
    }
}

void ChooseSubmitMetaFieldsDlg::ItemChangedHandler(QTreeWidgetItem* item, int column)
{
    // Without the blocker each setCheckState() below would emit itemChanged and enter this handler
    // again. Only the tree widget's own signals stop; its model still tells the view to repaint.
    const QSignalBlocker blocker(m_tree);
    setCheckStateBelow(item, item->checkState(column), column);
    // Runs after the items below are set and from the nearest ancestor upwards, because each
    // combined state is read from children that must already be up to date.
    for (QTreeWidgetItem* ancestor = item->parent(); ancestor; ancestor = ancestor->parent())
        ancestor->setCheckState(column, combinedState(ancestor, column));
}

} // namespace GuiLib
