/*
 * Turns a choice of group, variable and arguments into a reference for the host. The list signals
 * drive it: a new group refills the variables list and chooses its first variable, which in turn
 * configures the argument fields, and emitChange then reports the result. No copy of the choice is
 * kept: currentVariable and currentVariableText read it back from the lists and fields, so these
 * must be up to date before anything is emitted. syncWithConditionRow sends a host's reference
 * down the same path, with m_syncing holding synchronize back. A variable from a build dialog is
 * first shown that way, then inserted or reported.
 */
#include "GuiLib/PropertiesExplorer/Variables/VariablesView.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Registry/EditorDialogRegistry.h"
#include "GuiLib/PropertiesExplorer/Variables/ArgumentsWidget.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesModel.h"
#include "Mantlelib/Records/LocationInfo.h"
#include "Mantlelib/Variables/BaseVariableManager.h"
#include "Mantlelib/Variables/StaticVariableManager.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

// The constructor restores under this key and the destructor saves under it; a changed key leaves
// users' stored splitter positions unread.
const QString kSplitterKey = QStringLiteral("Editors/VariablesView_SplitterState");
constexpr int kSampleToolTipLength = 2048;

// Read-only text that looks like part of the dialog: the window colour as its background.
QTextEdit* panelText(const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    // The text is set as plain text only, so markup in a description or sample value shows
    // literally.
    auto* edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    // Kept for every text set later, unlike a paragraph's alignment.
    edit->document()->setDefaultTextOption(QTextOption(alignment));
    edit->setPlainText(text);
    edit->setFixedWidth(190);
    edit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = edit->palette();
    const QColor window = palette.color(QPalette::Window);
    // The inactive group is set as well, or the background would change when the window loses
    // activation.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, window);
        palette.setColor(group, QPalette::Window, window);
    }
    edit->setPalette(palette);
    return edit;
}

// MatchFixedString compares whole texts without regard to case, so a reference written with "Iptc"
// finds a list item "IPTC". The result is null without a match, and the list keeps ownership of
// the item.
QListWidgetItem* findItem(const QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Returning true stops the event before QAbstractItemView's own focus-in handling, which would
// make an item current when none is. The focus itself has already moved by then, so keys still
// reach the list.
bool NameListEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return QObject::eventFilter(watched, event);
    const auto* list = qobject_cast<QListWidget*>(watched);
    if (list && list->currentRow() < 0)
        event->ignore();
    return true;
}

// m_splitter must stay declared before m_description and m_sampleValue: members are initialized in
// declaration order, and both texts take the splitter as their parent.
VariablesView::VariablesView(QWidget* parent, bool hideInsert)
    : QWidget(parent)
    , m_hideInsert(hideInsert)
    , m_catalogue(new VariablesModel(this))
    , m_groups(new QListWidget(this))
    , m_variables(new QListWidget(this))
    , m_variablesLabel(Parts::titleLabel(tr("Job variables"), this))
    , m_titleLabel(Parts::titleLabel(tr("Job.Size (Text)"), this))
    , m_splitter(new QSplitter(Qt::Vertical, this))
    , m_description(panelText(tr("Description of the Group/Variable"), Qt::AlignLeft | Qt::AlignTop | Qt::AlignJustify,
                              m_splitter))
    , m_sampleValue(panelText(tr("Sample value"), Qt::AlignCenter, m_splitter))
    , m_arguments(new ArgumentsWidget(this))
    , m_insertButton(new QPushButton(tr("Insert variable"), this))
{
    QLabel* groupsLabel = setUpHeadings();
    setUpLists();
    setUpDescription();
    QFrame* insertSeparator = setUpInsertButton();
    layOut(groupsLabel, insertSeparator);

    // The connections come before the first setCurrentRow(0) below, because its signal is what
    // fills the variables list and the argument fields. A host can connect only after
    // construction, so it misses the signals of this first choice and has to ask for it with
    // currentVariable or currentVariableText.
    connect(m_groups, &QListWidget::currentRowChanged, this, &VariablesView::currentGroupChangedHandler);
    connect(m_variables, &QListWidget::currentRowChanged, this, &VariablesView::currentVarChangedHandler);
    connect(m_insertButton, &QPushButton::clicked, this, &VariablesView::insertButtonClick);
    // The arguments go into the host's text only with the variable: Return in their fields inserts
    // it, rather than ending the dialog without them.
    if (!hideInsert)
        DialogButtons::returnInPresses(m_arguments, m_insertButton);

    m_groups->addItems(m_catalogue->groupNames());
    m_groups->setCurrentRow(0);

    // A state that is missing or does not restore leaves the splitter as laid out.
    Parts::restoreSplitter(m_splitter, kSplitterKey, Parts::SplitterStore::Host);
    // Computed once, after the first variable has been chosen; later choices do not adjust the
    // minimum.
    setMinimumViewSize();
}

// The splitter still exists here, since child widgets are deleted later, by the base class
// destructor.
VariablesView::~VariablesView()
{
    Parts::saveSplitter(m_splitter, kSplitterKey, Parts::SplitterStore::Host);
}

// Returns the groups heading because no member keeps it and layOut needs it.
QLabel* VariablesView::setUpHeadings()
{
    m_variablesLabel->setObjectName(QStringLiteral("variablesLabel"));
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QLabel* groupsLabel = Parts::titleLabel(tr("Groups"), this);
    for (QLabel* heading : {groupsLabel, m_variablesLabel, m_titleLabel})
        heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return groupsLabel;
}

void VariablesView::setUpLists()
{
    m_groups->setObjectName(QStringLiteral("groupsList"));
    m_groups->setFixedWidth(130);
    m_groups->setSelectionMode(QAbstractItemView::SingleSelection);
    m_groups->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    m_variables->setObjectName(QStringLiteral("variablesList"));
    m_variables->setFixedWidth(165);
    m_variables->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view owns the filter as its parent, as installEventFilter takes no ownership.
    m_variables->installEventFilter(new NameListEventFilter(this));
}

void VariablesView::setUpDescription()
{
    m_description->setObjectName(QStringLiteral("descriptionEdit"));
    m_description->setMinimumHeight(90);
    m_sampleValue->setObjectName(QStringLiteral("sampleValueEdit"));
    m_sampleValue->setMinimumHeight(30);
    m_sampleValue->resize(190, 31);
    // An explicit hide keeps the panel out of the splitter when the view is shown, until
    // setSampleValue shows it.
    m_sampleValue->hide();
    m_splitter->addWidget(m_description);
    m_splitter->addWidget(m_sampleValue);
    m_splitter->setChildrenCollapsible(false);
}

QFrame* VariablesView::setUpInsertButton()
{
    m_insertButton->setObjectName(QStringLiteral("insertButton"));
    m_insertButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As wide as either of its texts.
    const QFontMetrics metrics(m_insertButton->font());
    m_insertButton->setMinimumWidth(std::max(metrics.horizontalAdvance(tr("Insert variable")),
                                             metrics.horizontalAdvance(tr("Update variable")))
                                    + 24);
    QFrame* insertSeparator = Parts::separator(Qt::Horizontal, this);
    insertSeparator->setVisible(!m_hideInsert);
    // The button exists even when hidden: its minimum width still counts in setMinimumViewSize,
    // and argumentsJudged still switches it.
    m_insertButton->setVisible(!m_hideInsert);
    return insertSeparator;
}

void VariablesView::layOut(QLabel* groupsLabel, QFrame* insertSeparator)
{
    m_arguments->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* argumentsColumn = new QVBoxLayout;
    argumentsColumn->setContentsMargins(0, 0, 0, 0);
    argumentsColumn->setSpacing(2);
    argumentsColumn->addWidget(m_arguments);
    // The stretch keeps the fields at the top and the button at the bottom of the column.
    argumentsColumn->addStretch();
    argumentsColumn->addWidget(insertSeparator);
    argumentsColumn->addWidget(m_insertButton);

    // The headings above the groups, the variables, and the description beside the arguments.
    auto* grid = new QGridLayout(this);
    grid->setSpacing(4);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(groupsLabel, 0, 0);
    grid->addWidget(m_groups, 1, 0);
    grid->addWidget(m_variablesLabel, 0, 1);
    grid->addWidget(m_variables, 1, 1);
    grid->addWidget(m_titleLabel, 0, 2, 1, 2);
    grid->addWidget(m_splitter, 1, 2);
    grid->addLayout(argumentsColumn, 1, 3);
    // The columns before this one hold widgets of fixed width, so extra width goes to the
    // arguments.
    grid->setColumnStretch(3, 10);
}

// The 497 is the fixed widths 130 (groups), 165 (variables) and 190 (description) plus three grid
// gaps of 4: 485 + 12. A change to one of those needs the same change here. For the height, hints
// of 16 (title), 100 (arguments) and 25 (button) give 16 + 100 + 35 = 151.
void VariablesView::setMinimumViewSize()
{
    double height = m_titleLabel->sizeHint().height() + m_arguments->sizeHint().height();
    if (!m_hideInsert)
        height += m_insertButton->sizeHint().height() * 1.4;
    const int width = std::max(m_arguments->sizeHint().width(), m_insertButton->minimumWidth()) + 497;
    setMinimumSize(width, static_cast<int>(height));
}

// The group's name as references spell it, which may differ from its list text. References and
// variable lookups use this spelling; groupDescription and buildVariable take the list text.
QString VariablesView::writtenGroup() const
{
    const QListWidgetItem* group = m_groups->currentItem();
    return group ? QVCore::BaseVariableManager::writtenGroupName(group->text()) : QString();
}

QString VariablesView::currentVariableName() const
{
    const QListWidgetItem* variable = m_variables->currentItem();
    return variable ? variable->text() : QString();
}

// Unlike currentVariable, this does not fall back to the group's first variable, so an empty
// result tells insertButtonClick that there is nothing to insert.
QString VariablesView::currentVariableText() const
{
    if (!m_groups->currentItem() || !m_variables->currentItem())
        return QString();
    return QVCore::StaticVariableManager::referenceText(currentVariable());
}

Variable VariablesView::currentVariable() const
{
    if (!m_groups->currentItem())
        return Variable();
    const QString group = writtenGroup();
    // With the group "Job" and a first variable "Size" this gives "Job.Size"; a group without
    // variables gives "Job.", with an empty name after the dot.
    if (!m_variables->currentItem()) {
        const QString first = m_variables->count() > 0 ? m_variables->item(0)->text() : QString();
        return Variable(group + QLatin1Char('.') + first);
    }
    const QString name = currentVariableName();
    return Variable(group + QLatin1Char('.') + name,
                    m_arguments->arguments(m_catalogue->variableType(group, name),
                                           m_catalogue->variableArguments(group, name),
                                           requiredArgumentNames(group + QLatin1Char('.') + name)));
}

void VariablesView::setSampleValue(const QString& text)
{
    const QString shown = text.isEmpty() ? tr("Sample value") : text;
    m_sampleValue->setPlainText(shown);
    // The text is cut before its conversion to HTML, so the cut cannot split a tag or an entity.
    // The conversion escapes markup, which a tool tip would otherwise render as rich text.
    m_sampleValue->setToolTip(Qt::convertFromPlainText(shown.left(kSampleToolTipLength), Qt::WhiteSpaceNormal));
    m_sampleValue->show();
}

// Syncing holds back synchronize only, so a host that syncs the view is not told of its own
// change; variableChanged goes out regardless.
void VariablesView::emitChange()
{
    if (!m_syncing)
        emit synchronize(currentVariable());
    emit variableChanged(currentVariableText());
}

void VariablesView::currentGroupChangedHandler(int row)
{
    if (row < 0)
        return;
    const QString group = m_groups->item(row)->text();
    m_variablesLabel->setText(tr("%1 variables").arg(group));
    m_description->setPlainText(m_catalogue->groupDescription(group));
    m_titleLabel->clear();
    {
        // Signals are blocked so that emptying and refilling the list does not run
        // currentVarChangedHandler on a half-built list.
        const QSignalBlocker quiet(m_variables);
        m_variables->clear();
        m_variables->addItems(m_catalogue->variableNames(writtenGroup()));
        // No row may be current here: currentRowChanged fires only on a change, and
        // setCurrentRow(0) below relies on it.
        m_variables->setCurrentRow(-1);
    }
    m_variables->update();
    // Clears the previous group's fields and turns the insert button off, which is how a group
    // without variables stays.
    m_arguments->hideAll();
    argumentsJudged();
    // Runs currentVarChangedHandler, which replaces the group's description with the variable's
    // and emits the change. In an empty group nothing happens here, and the emitChange below is
    // the only report.
    m_variables->setCurrentRow(0);
    emitChange();
}

void VariablesView::currentVarChangedHandler(int row)
{
    if (row < 0)
        return;
    const QString group = writtenGroup();
    const QString name = m_variables->item(row)->text();
    const VariableInfo info = m_catalogue->variableInfo(group, name);
    m_titleLabel->setText(group + QLatin1Char('.') + name + QStringLiteral(" (") + VariablesModel::typeName(info.type)
                          + QLatin1Char(')'));
    m_description->setPlainText(m_catalogue->variableDescription(group, name));
    // The fields must fit the new variable before the next two calls, as both read them.
    m_arguments->configure(info, group);
    argumentsJudged();
    emitChange();
}

void VariablesView::argumentChangedHandler(const QString&)
{
    emitChange();
}

// Only the first two dot-separated parts count: "Job.Size" gives "Job" and "Size". If either is
// empty, the selection stays and the button offers to insert. An unknown group also leaves the
// selection alone, while a known group with an unknown variable still becomes current.
void VariablesView::syncWithConditionRow(const Variable& variable)
{
    const QString group = variable.fullName.section(QLatin1Char('.'), 0, 0);
    const QString name = variable.fullName.section(QLatin1Char('.'), 1, 1);
    if (group.isEmpty() || name.isEmpty()) {
        m_insertButton->setText(tr("Insert variable"));
        return;
    }
    m_insertButton->setText(tr("Update variable"));
    // The handlers run while syncing tell the host nothing it did not ask for: a change of group
    // passes through the group's first variable, which is not the host's.
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    QListWidgetItem* groupItem = findItem(m_groups, group);
    if (!groupItem)
        return;
    // Refills the variables list at once through currentGroupChangedHandler, so the variable can
    // be looked up only after this.
    m_groups->setCurrentItem(groupItem);
    QListWidgetItem* variableItem = findItem(m_variables, name);
    if (!variableItem)
        return;
    m_variables->setCurrentItem(variableItem);
    // Comes last, because choosing another variable configures the fields anew.
    m_arguments->setValues(variable, m_catalogue->variableType(writtenGroup(), variableItem->text()));
}

// The button needs both a current variable and fields that refuse nothing.
void VariablesView::argumentsJudged()
{
    const QLineEdit* refusing = m_arguments->refusingField();
    m_insertButton->setEnabled(m_variables->currentItem() && !refusing);
    m_insertButton->setToolTip(refusing ? FieldRefusal::refusal(refusing) : QString());
}

// Also called directly by buidLocationPathHandler, where a disabled button stops nothing, hence
// its own check for a refusing field.
void VariablesView::insertButtonClick()
{
    const QString text = currentVariableText();
    // A refused value stays in its field, red, rather than go into the text cut short.
    if (text.isEmpty() || m_arguments->refusingField())
        return;
    // Reset before the signal, so that a host answering it with syncWithConditionRow can set
    // "Update variable" and have it last.
    m_insertButton->setText(tr("Insert variable"));
    emit insertUpdateVariable(text);
}

// Chooses the dialog by the group's list text, case-sensitively. `built` is written only when the
// result is true.
bool VariablesView::buildVariable(Variable& built)
{
    const QListWidgetItem* groupItem = m_groups->currentItem();
    const QString group = groupItem ? groupItem->text() : QString();
    const EditorDialogRegistry& registry = EditorDialogRegistry::instance();
    if (group == QLatin1String("Metadata")) {
        const auto& slot = registry.locationPathDialog;
        if (slot.isEmpty())
            return false;
        // Declared before the dialog, which gets its address, so that it outlives the dialog.
        QVCore::LocationInfo start(currentVariable());
        const std::unique_ptr<QDialog> dialog = slot.make(parentWidget(), tr("Build location path"), &start, true);
        if (dialog->exec() != QDialog::Accepted)
            return false;
        // An accepted dialog may still hold an unusable location, which counts as a rejection.
        const QVCore::LocationInfo location = slot.read(*dialog);
        if (!location.IsValidInfo())
            return false;
        built = location.ToVariable();
        return true;
    }
    if (group == QLatin1String("Database")) {
        const auto& slot = registry.sqlStatementDialog;
        if (slot.isEmpty())
            return false;
        const std::unique_ptr<QDialog> dialog = slot.make(currentVariable(), this, false);
        if (dialog->exec() != QDialog::Accepted)
            return false;
        built = slot.read(*dialog);
        return true;
    }
    return false;
}

void VariablesView::buidLocationPathHandler()
{
    Variable built;
    if (!buildVariable(built))
        return;
    // Must come first: both branches below report what the lists and fields hold, not `built`. It
    // has also ended syncing by then, so argumentChangedHandler emits synchronize as well.
    syncWithConditionRow(built);
    if (m_hideInsert)
        argumentChangedHandler(QString());
    else
        insertButtonClick();
    // Emitted after every accepted dialog, even if insertButtonClick inserted nothing.
    emit restoreSelection();
}

} // namespace GuiLib
