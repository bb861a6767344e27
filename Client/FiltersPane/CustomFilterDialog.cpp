#include "Client/FiltersPane/CustomFilterDialog.h"

#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "Client/FiltersPane/CustomFilterDialogTool.h"
#include "Client/FiltersPane/CustomFilterRow.h"
#include "Client/Shell/PlainMessageBox.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QDialogButtonBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Client09 {

namespace {

const QString kNameAttribute = QStringLiteral("FilterName");
// The height a scroll area has before a layout places it.
constexpr int kMinimumHeight = 480;
constexpr int kExtraWidth = 100;
constexpr int kMostNameWidth = 400;

} // namespace

CustomFilterDialog::CustomFilterDialog(QWidget* parent, CustomFilterDialogTool* tool, const QDomElement& root,
    const QString& filterId)
    : QDialog(parent)
    , m_tool(tool)
    , m_nameField(new QLineEdit(this))
{
    if (root.isNull()) {
        m_filterId = m_tool->newFilterId();
        m_nameField->setText(tr("Custom Filter Jobs"));
        setWindowTitle(tr("New Custom Filter"));
        m_rootRow = new CustomFilterRow(0, m_tool, false);
    } else {
        m_filterId = filterId;
        m_openedName = root.attribute(kNameAttribute);
        m_nameField->setText(m_openedName);
        setWindowTitle(tr("Edit Custom Filter"));
        m_rootRow = new CustomFilterRow(0, m_tool, root.firstChildElement(), false);
    }

    // The file cannot hold control characters: the name refuses them where they are typed or pasted.
    TorvexSupportCommon::guardLineEdit(m_nameField);
    auto* layout = new QVBoxLayout(this);
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(new QLabel(tr("Filter Name:"), this));
    // The name takes the line, and never less than the name it opens with needs (a translated
    // default may be long), within reason: a longer name scrolls as in any field.
    m_nameField->setMinimumWidth(qMin(ReadableTexts::lineEditWidthFor(m_nameField, m_nameField->text()), kMostNameWidth));
    nameLine->addWidget(m_nameField, 1);
    layout->addLayout(nameLine);

    auto* rules = new QGroupBox;
    rules->setFlat(true);
    auto* rulesLayout = new QVBoxLayout(rules);
    rulesLayout->setContentsMargins(0, 0, 0, 0);
    rulesLayout->addWidget(m_rootRow);
    // Room to spare stays below the rules.
    rulesLayout->addStretch(1);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(rules);
    layout->addWidget(scrollArea);

    auto* buttonLine = new QHBoxLayout;
    buttonLine->setContentsMargins(0, 0, 0, 0);
    buttonLine->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK is off while a rule's value refuses its text, the note beside it saying why.
    auto* okReason = new ReasonNote(buttons->button(QDialogButtonBox::Ok), this);
    okReason->setObjectName(QStringLiteral("okReason"));
    buttonLine->addWidget(okReason, 1);
    buttonLine->addWidget(buttons);
    layout->addLayout(buttonLine);
    connect(buttons, &QDialogButtonBox::accepted, this, &CustomFilterDialog::CreateFilter);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setMinimumWidth(rules->sizeHint().width() + kExtraWidth);
    setMinimumHeight(kMinimumHeight);
}

QString CustomFilterDialog::filterName() const
{
    return m_nameField->text().trimmed();
}

void CustomFilterDialog::CreateFilter()
{
    const QString name = filterName();
    if (name.isEmpty()) {
        showPlainMessage(this, QMessageBox::Warning, tr("Warning"),
                         tr("The filter name cannot be empty.\nPlease enter an unique name."));
        return;
    }
    if (name != m_openedName && m_tool->nameExists(name)) {
        showPlainMessage(this, QMessageBox::Warning, tr("Warning"),
                         tr("The filter with the name %1 already exists.\nPlease enter an unique name.").arg(name));
        return;
    }

    QDomDocument document(QStringLiteral("Root"));
    QDomElement root = document.createElement(QStringLiteral("Root"));
    root.setAttribute(kNameAttribute, name);
    m_rootRow->writeXml(root);
    document.appendChild(root);
    if (m_tool->saveFilter(m_filterId, document)) {
        accept();
        return;
    }
    showPlainMessage(this, QMessageBox::Critical, tr("Error"), tr("Error in creating the custom filter!"));
    reject();
}

} // namespace Client09
