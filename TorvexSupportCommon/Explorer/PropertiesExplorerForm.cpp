/*
 * Builds the form by walking the property tree once and afterwards only shows, hides or refreshes
 * the rows it made. Each property gets a row model whose signals drive its dependents, tool tip
 * and displayed value; m_editors leads from a property to its editor, and the layout from there to
 * the label. Rows of inactive dependents exist too, so a changed value needs no rebuilding.
 * addProperty hides nothing itself: clearProperties sets the visibility once the whole tree has
 * its rows.
 */
#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"

#include "Foundation/QtBridge/GflTranslate.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Explorer/PropertyRowModel.h"
#include "TorvexSupportCommon/Properties/IPropertyGroup.h"
#include "TorvexSupportCommon/Properties/IPropertyParent.h"
#include "XmlVocabulary/XMLValues.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QValidator>

#include <algorithm>

namespace TorvexSupportCommon {

namespace {

QString translatedToolTip(IProperty* property)
{
    return gflTranslate(QStringLiteral("PropertyTooltip"), property->toolTip());
}

bool keepsNaturalWidth(IProperty* property)
{
    // A property without an owner stretches like the others.
    IPropertyParent* owner = property->owner();
    return property->isBool() && owner && owner->parentName() == QVCore::XMLValues::METADATA_EXPLORER;
}

// The children of group that are active for its current value.
QSet<IProperty*> activeChildren(IPropertyGroup* group)
{
    // A set is needed because positions differ between the two child lists: if only the third of
    // three children is active, it is number 0 here but number 2 in the full list.
    QSet<IProperty*> active;
    for (int i = 0; i < group->childCount(true); ++i)
        active.insert(group->childAt(i, true));
    return active;
}

} // namespace

PropertiesExplorerForm::PropertiesExplorerForm(QWidget* parent)
    : QWidget(parent),
      m_layout(new QFormLayout(this))
{
    m_layout->setVerticalSpacing(0);
    // This policy leaves fields of fixed size policy alone, which is how addProperty keeps some
    // editors at their natural width.
    m_layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_layout->setLabelAlignment(Qt::AlignLeft);
}

PropertiesExplorerForm::~PropertiesExplorerForm()
{
    qDeleteAll(m_models);
}

void PropertiesExplorerForm::clearProperties(IProperty* root)
{
    removeRows();
    if (!root)
        return;
    addProperty(root);
    // Comes after addProperty because it finds the rows through m_editors. The root's own row, if
    // it has one, stays visible.
    setDependentsVisible(root, true);
}

QLineEdit* PropertiesExplorerForm::lineEditOf(IProperty* property) const
{
    QWidget* editor = editorOf(property);
    // Searches the editor's descendants, not the editor itself.
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

void PropertiesExplorerForm::showText(IProperty* property, const QString& text)
{
    const QLineEdit* field = lineEditOf(property);
    // The value alone is not enough to compare: with 5 stored and a refused 0 still in the field,
    // a call with "5" must go on to replace the 0.
    if (!property || (property->value().toString() == text && (!field || field->text() == text)))
        return;
    property->setValue(text, true, false);
    property->setEditorData(editorOf(property));
    showRefusal(property);
}

void PropertiesExplorerForm::finishEditing()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
}

void PropertiesExplorerForm::removeRows()
{
    // Deleting a focused editor would make it hand its edit over half-way through its
    // destruction: it does so first, while it is whole.
    finishEditing();
    // The editors go first, so none of them reports an edit to a model that is gone.
    for (int row = m_layout->rowCount() - 1; row >= 0; --row)
        m_layout->removeRow(row);
    // removeRow has deleted the labels and editors, so the pointers in the map are dangling until
    // it is cleared.
    m_editors.clear();
    qDeleteAll(m_models);
    m_models.clear();
}

void PropertiesExplorerForm::addProperty(IProperty* property)
{
    // Made before it is known whether there is an editor, so a plain group has its signals
    // connected too.
    auto* model = new PropertyRowModel(property);
    m_models.append(model);
    connect(model, &PropertyRowModel::valueChanged, this, &PropertiesExplorerForm::updateDependentFields);
    connect(model, &PropertyRowModel::valueChanged, this, &PropertiesExplorerForm::updateEditorTooltip);
    connect(model, &PropertyRowModel::valueSetElsewhere, this, &PropertiesExplorerForm::showValueSetElsewhere);

    if (QWidget* editor = property->createEditor(this, model, SLOT(sync()), false)) {
        property->connectLineTextEdited(editor, this, SLOT(valueEditedHandler(QString)));
        // With the layout's vertical spacing at 0, these 5 pixels are the gap between rows.
        editor->setContentsMargins(0, 0, 0, 5);
        const QString toolTip = translatedToolTip(property);
        editor->setToolTip(toolTip);
        editor->setEnabled(property->isEditable());
        // Rows keep their natural height at the top: a tall form leaves its room below them.
        if (keepsNaturalWidth(property))
            editor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        else
            editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_editors.insert(property, editor);

        // Labels are names as servers send them: never read as markup.
        auto* label = new QLabel(gflTranslate(QStringLiteral("PropertyTagName"), property->localizedName()), this);
        label->setTextFormat(Qt::PlainText);
        // Keeps the label no taller than the editor's preferred height, so that its centred text
        // lines up with the editor.
        label->setMaximumHeight(editor->sizeHint().height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setToolTip(toolTip);
        label->setEnabled(property->isEditable());
        m_layout->addRow(label, editor);
    }

    // Outside the editor's block on purpose: a group without a row still adds the rows of its
    // children.
    if (!property->isGroup())
        return;
    auto* group = qobject_cast<IPropertyGroup*>(property);
    if (!group)
        return;
    // false asks for inactive children as well; their rows must exist before a value can activate
    // them.
    for (int i = 0; i < group->childCount(false); ++i) {
        if (IProperty* child = group->childAt(i, false))
            addProperty(child);
    }
}

bool PropertiesExplorerForm::isValueValid(IProperty* property) const
{
    if (!property || !property->validator())
        return true;
    QWidget* editor = m_editors.value(property);
    QString text = editor ? property->editorText(editor) : QString();
    int position = 0;
    // Only Acceptable counts. With an integer range of 10 to 99, a typed "1" is Intermediate and
    // so not valid yet. validate() may change the text, but this is a local copy and the editor
    // keeps its own.
    return property->validator()->validate(text, position) == QValidator::Acceptable;
}

void PropertiesExplorerForm::updateDependentFields(IProperty* property)
{
    setDependentsVisible(property, true);
}

void PropertiesExplorerForm::updateEditorTooltip(IProperty* property)
{
    QWidget* editor = m_editors.value(property);
    if (!editor)
        return;
    const QString toolTip = translatedToolTip(property);
    editor->setToolTip(toolTip);
    if (QLabel* label = labelOf(property))
        label->setToolTip(toolTip);
}

void PropertiesExplorerForm::showValueSetElsewhere(IProperty* property)
{
    // The editor is refreshed before showRefusal, which judges the text the field holds at that
    // moment.
    if (QWidget* editor = m_editors.value(property))
        property->setEditorData(editor);
    showRefusal(property);
    updateDependentFields(property);
    updateEditorTooltip(property);
}

void PropertiesExplorerForm::valueEditedHandler(const QString&)
{
    QObject* editor = sender();
    // The map is keyed by property, so the sender is looked up among its values. This needs the
    // signal to come from the row's editor itself; any other sender is ignored.
    const auto row =
        std::find_if(m_editors.cbegin(), m_editors.cend(), [editor](QWidget* shown) { return shown == editor; });
    if (row == m_editors.cend())
        return;
    // The mark is brought up to date before the signal, so listeners find the field already
    // refused or accepted.
    showRefusal(row.key());
    emit valueEdited();
}

void PropertiesExplorerForm::showRefusal(IProperty* property)
{
    if (QWidget* editor = m_editors.value(property))
        PropertiesExplorer::showRefusal(property, editor);
}

void PropertiesExplorerForm::setDependentsVisible(IProperty* property, bool visible)
{
    if (!property || !property->isGroup())
        return;
    auto* group = qobject_cast<IPropertyGroup*>(property);
    if (!group)
        return;
    const QSet<IProperty*> active = activeChildren(group);
    for (int i = 0; i < group->childCount(false); ++i) {
        IProperty* child = group->childAt(i, false);
        if (!child)
            continue;
        // Hiding is passed down. If A activates B and B activates C, a change of A that drops B
        // hides C too, although B's value still activates it; when A activates B again, both
        // return.
        const bool childVisible = visible && active.contains(child);
        setRowVisible(child, childVisible);
        // Runs even if the child has no row, so the dependents of a plain group follow too.
        setDependentsVisible(child, childVisible);
    }
}

void PropertiesExplorerForm::setRowVisible(IProperty* property, bool visible)
{
    QWidget* editor = m_editors.value(property);
    if (!editor)
        return;
    editor->setVisible(visible);
    if (QLabel* label = labelOf(property))
        label->setVisible(visible);
}

QLabel* PropertiesExplorerForm::labelOf(IProperty* property) const
{
    // The layout already pairs each label with its editor, so the form keeps no second map that
    // could fall out of step.
    return qobject_cast<QLabel*>(m_layout->labelForField(m_editors.value(property)));
}

} // namespace TorvexSupportCommon
