/*
 * Runs the dialog for a set of metadata fields, with the tree of fields on the left and the form
 * of the field on show on the right. The fields live in the tree. RecordListSteps decides when a
 * field is shown, written, renamed, added or removed, and calls the functions here with row
 * numbers, which itemOfRow() turns into tree items. In form mode there is no MetadataFieldsEdit,
 * and the functions that fill or read the form do nothing. OK lets the steps finish, after which
 * fieldsXml() gives the result from the tree.
 */
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsDialog.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogGeometry.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Metadata/ChooseSubmitMetaFieldsDlg.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataFieldsEdit.h"
#include "GuiLib/PropertiesExplorer/Metadata/MetadataTree.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QToolButton>
#include <QUiLoader>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

const QString kSplitterStateKey = QStringLiteral("Editors/MetadataDialog_SplitterState");

// The static form shown in form mode; an empty widget when the resource does not load.
QWidget* loadFieldForm(QWidget* parent)
{
    QFile file(QStringLiteral(":/forms/MetadataFieldEditWidget.ui"));
    QWidget* form = nullptr;
    if (file.open(QIODevice::ReadOnly))
        form = QUiLoader().load(&file, parent);
    // Catches both failures, a resource that does not open and one the loader cannot read. The
    // result is never null, so the constructor can name it and lay it out without a check.
    if (!form) {
        qWarning("The metadata field form :/forms/MetadataFieldEditWidget.ui did not load.");
        form = new QWidget(parent);
    }
    return form;
}

QFrame* plainFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

} // namespace

MetadataFieldsDialog::MetadataFieldsDialog(QWidget* parent, const QString& title, const MetadataFields* fields,
                                           const QString& contextName, bool formEditor)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto* fieldsLabel = new QLabel(tr("Metadata Fields"), this);
    m_tree = new MetadataTree(fields, contextName, this);
    m_tree->setObjectName(QStringLiteral("fieldsTree"));
    m_tree->setStyleSheet(QStringLiteral("QTreeView { border: 1px solid gray; }"));
    auto* propertiesLabel = new QLabel(tr("Field Properties"), this);
    propertiesLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // m_fieldEditor stays null in form mode, and the functions below test it to tell the two modes
    // apart.
    if (!formEditor)
        m_fieldEditor = new MetadataFieldsEdit(contextName, this);
    QWidget* editor = m_fieldEditor ? m_fieldEditor : loadFieldForm(this);
    editor->setObjectName(QStringLiteral("fieldEditor"));
    m_steps = std::make_unique<RecordListSteps>(m_tree, static_cast<Records&>(*this), nullptr);
    // Row changes that start in the tree run inside changeRows(), so the steps know of them. The
    // lambda reads m_steps when it is called, not when it is set.
    m_tree->setRowChanges([this](const std::function<void()>& change) { m_steps->changeRows(change); });

    m_addButton = toolButton("addFieldButton", QStringLiteral(":/Images/img_Add.png"), tr("Add field"));
    m_addExtraButton = toolButton("addSubmitFieldsButton", QStringLiteral(":/Images/img_AddExtra.png"),
                                  tr("Add fields from submit points "));
    m_removeButton = toolButton("removeFieldButton", QStringLiteral(":/Images/img_Remove.png"), tr("Remove field"));
    m_dependentButton =
        toolButton("makeDependentButton", QStringLiteral(":/Images/img_Right.png"), tr("Make field dependent"));
    m_independentButton =
        toolButton("makeIndependentButton", QStringLiteral(":/Images/img_Left.png"), tr("Make field independent"));
    // Taking over fields of submit points is offered for check points only.
    m_addExtraButton->setVisible(contextName == QVCore::XMLValues::CHECKPOINT);
    m_okButton = new QPushButton(tr("Ok"), this);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    // Return in a field of the form ends its edit and presses nothing.
    DialogButtons::returnPressesNone({m_okButton, m_cancelButton});

    QFrame* left = plainFrame(this);
    auto* leftLayout = new QGridLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(3);
    leftLayout->addWidget(fieldsLabel, 0, 0, 1, 6);
    leftLayout->addWidget(m_tree, 1, 0, 1, 6);
    leftLayout->addWidget(m_addButton, 2, 0);
    leftLayout->addWidget(m_addExtraButton, 2, 1);
    leftLayout->addWidget(m_removeButton, 2, 2);
    leftLayout->addWidget(m_independentButton, 2, 4);
    leftLayout->addWidget(m_dependentButton, 2, 5);
    // Column 3 is empty in the button row; its stretch keeps the add and remove buttons on the
    // left and the two dependency buttons on the right.
    leftLayout->setColumnStretch(3, 10);

    QFrame* right = plainFrame(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(3);
    rightLayout->addWidget(propertiesLabel);
    rightLayout->addWidget(editor);

    m_splitter = EditorDialogParts::sideBySideSplitter(left, right, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);
    // OK is off while a name or a field of the form refuses its text, the note beside it saying why.
    auto* okReason = new ReasonNote(m_okButton, this);
    okReason->setObjectName(QStringLiteral("okReason"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okReason, 1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    // OK: the field on show takes the form's values, then the dialog ends.
    connect(m_okButton, &QPushButton::clicked, this, &MetadataFieldsDialog::okClicked);
    // Slots run in the order they were connected, so the last edit is in the tree before accept()
    // emits accepted().
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_addButton, &QToolButton::clicked, this, [this] { m_steps->addRecord(); });
    connect(m_addExtraButton, &QToolButton::clicked, this, &MetadataFieldsDialog::addExtraFieldClickHandler);
    connect(m_removeButton, &QToolButton::clicked, this, [this] { m_steps->removeShownRecord(); });
    // These two go straight to the tree, not through the steps; the function given to
    // setRowChanges() above is the way back to them.
    connect(m_dependentButton, &QToolButton::clicked, m_tree, &MetadataTree::makeDependentHandler);
    connect(m_independentButton, &QToolButton::clicked, m_tree, &MetadataTree::makeIndependentHandler);
    if (m_fieldEditor) {
        connect(m_fieldEditor, &MetadataFieldsEdit::fieldPropertyChanged, m_tree,
                &MetadataTree::fieldPropertyChangeHandler);
        // nameFields() asks the editor for its label field on each call, and a rebuilt form may
        // have another one, so the steps are told.
        connect(m_fieldEditor, &MetadataFieldsEdit::formRebuilt, m_steps.get(), &RecordListSteps::nameFieldsChanged);
    }
    updateDialog();

    setSizeGripEnabled(true);
    // The starting size; showEvent() may widen it for the field on show but does not narrow it.
    resize(560, 360);
    EditorDialogParts::finishConstruction(this);
    EditorDialogParts::fitListPaneToNames(m_splitter, left, m_tree, kSplitterStateKey,
                                          EditorDialogParts::SplitterStore::Host);
}

MetadataFieldsDialog::~MetadataFieldsDialog()
{
    // The child widgets are still alive in the destructor's body, so the splitter can be read
    // here. Key and store are the ones the constructor passes to fitListPaneToNames().
    EditorDialogParts::saveUsersSplitter(m_splitter, kSplitterStateKey, EditorDialogParts::SplitterStore::Host);
}

// Widens the dialog when the form needs more room than it has. Shows that come from the window
// system, such as restoring a minimised window, are left out, so a width the user has set since
// then stays.
void MetadataFieldsDialog::showEvent(QShowEvent* event)
{
    // Before the window is mapped: it opens at its width.
    if (!event->spontaneous() && m_fieldEditor) {
        // There has to be a field in the form before its missing width can be measured.
        if (m_steps->shownRow() < 0)
            m_steps->showFirstRow();
        // The field's rows laid out at the width the dialog has, to see what its values lack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // At a width of 560 with 120 lacking, 680 is wanted; a screen with 640 available cuts that
        // to 640. If the screen has only 500, the wanted width is below the present one and the
        // dialog is left as it is.
        int wanted = width() + m_fieldEditor->lackingWidth();
        if (const QScreen* shownOn = screen())
            wanted = qMin(wanted, shownOn->availableGeometry().width());
        if (width() < wanted)
            resize(wanted, height());
    }
    QDialog::showEvent(event);
}

QToolButton* MetadataFieldsDialog::toolButton(const char* objectName, const QString& icon, const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(QIcon(icon));
    button->setToolTip(toolTip);
    return button;
}

QString MetadataFieldsDialog::fieldsXml() const
{
    // Reads the tree, not the form, so values still being edited are sure to be included only
    // after okClicked().
    return m_tree->fieldsXml();
}

void MetadataFieldsDialog::okClicked()
{
    m_steps->finish();
}

// Row numbers belong to the steps and items to the tree, with the model index between them.
// Showing, writing, renaming and removing a record go through here; addRecord() makes the same
// trip backwards.
QTreeWidgetItem* MetadataFieldsDialog::itemOfRow(int row) const
{
    return m_tree->itemOfIndex(m_steps->rowIndex(row));
}

void MetadataFieldsDialog::showRecord(int row)
{
    if (!m_fieldEditor)
        return;
    const QVCore::FlowObjectField field = m_tree->fieldOf(itemOfRow(row));
    // A row without a field empties the form, which would otherwise go on showing the values of
    // the field before.
    if (field.isNull())
        m_fieldEditor->clearFieldEditor();
    else
        m_fieldEditor->loadField(field);
}

void MetadataFieldsDialog::writeRecord(int row)
{
    // Nothing hands `field` back to the tree, so this relies on fieldOf() returning an object that
    // refers to the tree's own field, not a detached copy. renameRecord() relies on the same.
    QVCore::FlowObjectField field = m_tree->fieldOf(itemOfRow(row));
    if (m_fieldEditor && !field.isNull())
        m_fieldEditor->submitField(field);
}

void MetadataFieldsDialog::renameRecord(int row, const QStringList& name)
{
    QVCore::FlowObjectField field = m_tree->fieldOf(itemOfRow(row));
    // A field's name has one part, and value(0) gives an empty string if the list is empty. Only
    // the LOCALIZEDTAGNAME property changes.
    if (!field.isNull())
        field.setProperty(QVCore::XMLKey::LOCALIZEDTAGNAME, name.value(0));
}

int MetadataFieldsDialog::addRecord(const QStringList& name)
{
    // The tree creates the field and its item, and the steps get back the row where that item now
    // stands, which depends on the tree.
    return m_steps->rowOf(m_tree->indexOfItem(m_tree->addField(name.value(0))));
}

void MetadataFieldsDialog::removeRecord(int row)
{
    m_tree->removeField(itemOfRow(row));
}

QStringList MetadataFieldsDialog::numberedName(int number) const
{
    // One part, as renameRecord(), addRecord() and showName() read only the first.
    return {MetadataTree::numberedLabel(number)};
}

QList<QLineEdit*> MetadataFieldsDialog::nameFields() const
{
    // Null in form mode, and also when the form has no label field at the moment; both give an
    // empty list, never a list holding null.
    QLineEdit* field = m_fieldEditor ? m_fieldEditor->labelField() : nullptr;
    return field ? QList<QLineEdit*>{field} : QList<QLineEdit*>();
}

void MetadataFieldsDialog::showName(const QStringList& name)
{
    if (m_fieldEditor)
        m_fieldEditor->showLabel(name.value(0));
}

void MetadataFieldsDialog::rowsChanged()
{
    // The form of form mode only shows: the buttons keep their first enabling.
    if (m_fieldEditor)
        updateDialog();
}

void MetadataFieldsDialog::updateDialog()
{
    const bool hasCurrent = m_tree->currentItem() != nullptr;
    // Without a current item the tree is not asked at all, and the button goes off. Adding needs
    // no current item, so those buttons stay on even when the tree is empty.
    m_dependentButton->setEnabled(hasCurrent && m_tree->canMakeDependent());
    m_independentButton->setEnabled(hasCurrent && m_tree->canMakeIndependent());
    m_removeButton->setEnabled(hasCurrent);
    m_addButton->setEnabled(true);
    m_addExtraButton->setEnabled(true);
}

void MetadataFieldsDialog::addExtraFieldClickHandler()
{
    IAppProxy* host = IAppProxy::instance();
    QString text;
    QList<QVCore::SubmitPointInfo> submitPoints;
    // Without a host, or when it reports no success, the click has no effect.
    if (!host || !host->availableMetadataFields(text, submitPoints))
        return;
    // The names of fields taken over earlier go in, so the chooser opens with them checked.
    ChooseSubmitMetaFieldsDlg chooser(this, m_tree->submitFieldNames(), submitPoints);
    EditorDialogGeometry geometry(QString(), QString(), QStringLiteral("ChooseSubmitMetaFields"), &chooser);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // Reached only after OK, so a cancelled chooser's size and position are not saved here.
    geometry.save();
    // The chosen fields are gathered in a set of their own and reach the tree in one call, after
    // the chooser is done.
    MetadataFields chosen;
    chooser.chosenFields(chosen);
    m_tree->addSubmitFields(chosen);
}

} // namespace GuiLib
