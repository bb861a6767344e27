/*
 * Builds a dialog that edits fields named by two parts, a scope and a tag, and returns them
 * through dataFields(). The tree's top-level rows and m_fields run parallel, so one row number
 * serves both. Names travel as string lists with the scope at 0 and the tag at 1, and the tree
 * columns and nameFields() keep that order. The buttons call m_steps, which calls back through the
 * Records overrides: writeRecord() stores the value, renameRecord() the name.
 */
#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsFrame.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

// The scope of an added field.
const QString kNewFieldScope = QStringLiteral("myScript");

} // namespace

// The tree gets its columns before the fields go in. showFirstRow() has to follow the loop, when
// rows and m_fields are filled, and openWideEnough() comes last because it measures the loaded
// names and widens the default size.
GlobalDataFieldsDialog::GlobalDataFieldsDialog(QWidget* parent, const QString& title,
                                               const QList<DataFieldDefinition>& fields)
    : QDialog(parent)
    , m_headerLabel(Parts::titleLabel(QString(), this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_addButton(new QPushButton(tr("Add"), this))
    , m_removeButton(new QPushButton(tr("Remove"), this))
    , m_fieldTree(new QTreeWidget(this))
    , m_scopeEdit(new QLineEdit(this))
    , m_tagEdit(new QLineEdit(this))
    , m_valueEdit(new TorvexSupportCommon::StorableTextEdit(this))
    , m_steps(std::make_unique<RecordListSteps>(m_fieldTree, static_cast<Records&>(*this), nullptr))
{
    setWindowTitle(title);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_fieldTree->setObjectName(QStringLiteral("fieldTree"));
    m_scopeEdit->setObjectName(QStringLiteral("scopeEdit"));
    m_tagEdit->setObjectName(QStringLiteral("tagEdit"));
    m_valueEdit->setObjectName(QStringLiteral("valueEdit"));
    for (QLineEdit* edit : {m_scopeEdit, m_tagEdit})
        TorvexSupportCommon::guardLineEdit(edit);

    m_fieldTree->setColumnCount(2);
    m_fieldTree->setHeaderLabels({tr("Scope"), tr("Tag")});
    // The rows are a flat list without children, so the space for expand arrows is dropped.
    m_fieldTree->setRootIsDecorated(false);
    ColumnFit::fitColumnsToTexts(m_fieldTree, m_fieldTree->header());

    auto* scopeLabel = new QLabel(tr("Scope"), this);
    auto* tagLabel = new QLabel(tr("Tag"), this);
    auto* valueLabel = new QLabel(tr("Value"), this);
    valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_valueEdit->setAcceptRichText(false);
    m_valueEdit->setMinimumHeight(50);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueLabel);
    valueRow->addWidget(m_valueEdit);
    auto* editors = new QVBoxLayout;
    editors->addWidget(m_headerLabel);
    editors->addLayout(Parts::rowBeforeStretch({scopeLabel, m_scopeEdit}));
    editors->addLayout(Parts::rowBeforeStretch({tagLabel, m_tagEdit}));
    editors->addLayout(valueRow);
    Parts::alignLabelWidths({scopeLabel, tagLabel, valueLabel});

    DataFieldsFrame::layOut(this, Parts::titleLabel(tr("Tags"), this), m_fieldTree, m_addButton, m_removeButton,
                            editors, m_okButton, m_cancelButton);
    Parts::setDefaultSize(this, QSize(450, 260));

    // OK writes the field on show back after accept(), before exec() returns.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_okButton, &QPushButton::clicked, this, &GlobalDataFieldsDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, &GlobalDataFieldsDialog::addClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &GlobalDataFieldsDialog::removeClicked);
    setSizeGripEnabled(true);

    // A record that replaces an earlier one changes m_fields but not the row's two texts. Scope
    // "ab" with tag "c", then "a" with "bc", share a name: the row still reads ab and c while the
    // field holds a and bc.
    for (const DataFieldDefinition& field : fields) {
        // One field per name: a later record with the same name replaces the earlier one.
        const int row = m_steps->rowNamed({field.scopeOrModel, field.tag});
        if (row >= 0) {
            m_fields[row] = field;
        } else {
            appendItem(field.scopeOrModel, field.tag);
            m_fields << field;
        }
    }
    m_steps->showFirstRow();
    DataFieldsFrame::openWideEnough(this, m_fieldTree);
}

QList<DataFieldDefinition> GlobalDataFieldsDialog::dataFields() const
{
    // The row on show shows the name its field keeps once the edit ends (the same name may stand
    // split otherwise in the field than in its row, as when input records shared it).
    QList<DataFieldDefinition> result = m_fields;
    const int shown = m_steps->shownRow();
    if (shown < 0)
        return result;
    // Comparing the joined texts tells a real rename from a different split. A row of ab and c
    // against a field of a and bc gives "abc" both times, so the field keeps its own split; a row
    // of ab and cd gives "abcd", so its scope and tag are taken.
    const QStringList listed = m_steps->rowName(shown);
    DataFieldDefinition& field = result[shown];
    if (listed.join(QString()) != field.scopeOrModel + field.tag) {
        field.scopeOrModel = listed.value(0);
        field.tag = listed.value(1);
    }
    return result;
}

void GlobalDataFieldsDialog::addClicked()
{
    m_steps->addRecord();
}

void GlobalDataFieldsDialog::removeClicked()
{
    m_steps->removeShownRecord();
}

void GlobalDataFieldsDialog::okClicked()
{
    m_steps->finish();
}

// Runs through rowsChanged(). Only the editors and Remove depend on a field being on show; OK
// stays enabled, so an empty list can be accepted.
void GlobalDataFieldsDialog::updateDialog()
{
    const bool one = m_steps->shownRow() >= 0;
    m_removeButton->setEnabled(one);
    m_scopeEdit->setEnabled(one);
    m_tagEdit->setEnabled(one);
    m_valueEdit->setEnabled(one);
    m_okButton->setFocus(Qt::OtherFocusReason);
}

void GlobalDataFieldsDialog::showRecord(int row)
{
    // With no field on show the editors keep their texts, disabled, until no field is left.
    if (row < 0)
        return;
    const DataFieldDefinition& field = m_fields.at(row);
    m_scopeEdit->setText(field.scopeOrModel);
    m_tagEdit->setText(field.tag);
    m_valueEdit->setPlainText(field.value);
}

// Scope and tag are left out on purpose of the name rule: they change only through renameRecord(),
// so a refused name in the editors never reaches the field from here.
void GlobalDataFieldsDialog::writeRecord(int row)
{
    m_fields[row].value = m_valueEdit->toPlainText().trimmed();
}

void GlobalDataFieldsDialog::renameRecord(int row, const QStringList& name)
{
    m_fields[row].scopeOrModel = name.value(0);
    m_fields[row].tag = name.value(1);
}

// DataFieldDefinition takes the tag before the scope, the reverse of a name list, hence index 1
// before index 0. The returned row is the last one, valid for the tree and m_fields alike.
int GlobalDataFieldsDialog::addRecord(const QStringList& name)
{
    m_fields << DataFieldDefinition{name.value(1), name.value(0), QString()};
    appendItem(name.value(0), name.value(1));
    return m_fieldTree->topLevelItemCount() - 1;
}

// The taken item belongs to the caller and is deleted here. The editors are emptied only when no
// field is left, since showRecord() does not clear them. Of the rows 0 to 3, removing 2 makes row
// 1 current; removing 0 makes the former row 1, now row 0, current.
void GlobalDataFieldsDialog::removeRecord(int row)
{
    m_fields.removeAt(row);
    delete m_fieldTree->takeTopLevelItem(row);
    if (m_fields.isEmpty()) {
        m_headerLabel->clear();
        m_scopeEdit->clear();
        m_tagEdit->clear();
        m_valueEdit->clear();
    } else {
        // The field above the removed one is shown next; the first when the first went.
        m_fieldTree->setCurrentItem(m_fieldTree->topLevelItem(qMax(row - 1, 0)));
    }
}

// Number 2 gives scope "myScript" and tag "MyTag2". Only the tag's prefix is translated.
QStringList GlobalDataFieldsDialog::numberedName(int number) const
{
    return {kNewFieldScope, tr("MyTag") + QString::number(number)};
}

QList<QLineEdit*> GlobalDataFieldsDialog::nameFields() const
{
    return {m_scopeEdit, m_tagEdit};
}

// Each editor is compared by itself, so typing in one does not reset the cursor and undo history
// of the other, or its own when the text already matches.
void GlobalDataFieldsDialog::showName(const QStringList& name)
{
    if (m_scopeEdit->text() != name.value(0))
        m_scopeEdit->setText(name.value(0));
    if (m_tagEdit->text() != name.value(1))
        m_tagEdit->setText(name.value(1));
}

// Works on one part of the name at a time; blanks inside the part stay.
QString GlobalDataFieldsDialog::nameOf(const QString& typed) const
{
    return typed.trimmed();
}

void GlobalDataFieldsDialog::nameShown(const QStringList& name)
{
    m_headerLabel->setText(name.value(0));
}

void GlobalDataFieldsDialog::rowsChanged()
{
    updateDialog();
}

// The tree takes ownership of the item. m_fields is not touched, so the caller must append the
// matching field itself.
void GlobalDataFieldsDialog::appendItem(const QString& scope, const QString& tag)
{
    m_fieldTree->addTopLevelItem(new QTreeWidgetItem(QStringList{scope, tag}));
}

} // namespace GuiLib
