#include "GuiLib/PropertiesExplorer/Text/PasswordListDialog.h"

#include "BasicQtGui/Widgets/SecretField.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

PasswordListDialog::PasswordListDialog(QWidget* parent, const QString& title, const QString& labelText,
                                       const QStringList& passwords)
    : QDialog(parent)
    , m_fields(new QVBoxLayout)
    , m_addButton(new QPushButton(tr("Add"), this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    connect(m_addButton, &QPushButton::clicked, this, &PasswordListDialog::addClicked);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    QLabel* label = Parts::wrappedLabel(labelText, this);
    label->setObjectName(QStringLiteral("descriptionLabel"));
    label->setVisible(!labelText.isEmpty());

    // The fields stand at the top of a scrolled area, so a long list stays reachable.
    auto* fieldsArea = new QWidget;
    auto* areaLayout = new QVBoxLayout(fieldsArea);
    areaLayout->addLayout(m_fields);
    areaLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(fieldsArea);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(scroll);
    layout->addLayout(Parts::rowAfterStretch({m_addButton}));
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(Parts::okCancelRow(this, m_okButton, m_cancelButton));

    for (const QString& password : passwords)
        appendField(password);
    if (m_edits.isEmpty())
        appendField(QString());

    Parts::setDefaultSize(this, QSize(440, 280));
    Parts::finishConstruction(this);
}

QStringList PasswordListDialog::passwords() const
{
    QStringList entries;
    for (const QLineEdit* edit : m_edits) {
        if (!edit->text().isEmpty())
            entries << edit->text();
    }
    return entries;
}

void PasswordListDialog::addClicked()
{
    appendField(QString())->setFocus();
}

QLineEdit* PasswordListDialog::appendField(const QString& password)
{
    auto* row = new QWidget;
    auto* edit = new QLineEdit(password, row);
    edit->setObjectName(QStringLiteral("passwordEdit"));
    SecretField::guard(edit);
    TorvexSupportCommon::guardLineEdit(edit);
    auto* remove = new QPushButton(tr("Remove"), row);
    remove->setObjectName(QStringLiteral("removeButton"));
    connect(remove, &QPushButton::clicked, this, [this, row, edit] { removeField(row, edit); });
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(edit);
    rowLayout->addWidget(remove);
    m_fields->addWidget(row);
    // Shown now, not once the layout gets round to it, so an added field can take the focus.
    row->show();
    m_edits << edit;
    return edit;
}

void PasswordListDialog::removeField(QWidget* row, QLineEdit* edit)
{
    m_edits.removeOne(edit);
    // Its button is still sending: the row goes once control returns to the event loop.
    row->hide();
    row->deleteLater();
}

} // namespace GuiLib
