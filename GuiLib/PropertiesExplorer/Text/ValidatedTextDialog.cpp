#include "GuiLib/PropertiesExplorer/Text/ValidatedTextDialog.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QValidator>

namespace GuiLib {

namespace Parts = EditorDialogParts;

ValidatedTextDialog::ValidatedTextDialog(QWidget* parent, const QString& title, const QString& labelText,
                                         const QString& text, const QString& propertyName, QValidator* validator,
                                         bool showVariablesButton)
    : QDialog(parent)
    , m_propertyName(propertyName)
    , m_showVariablesButton(showVariablesButton)
    , m_textEdit(new TorvexSupportCommon::StorableTextEdit(this))
    , m_descriptionLabel(Parts::wrappedLabel(labelText, this))
    , m_defineVariablesButton(new QPushButton(tr("Define variables"), this))
    , m_errorIcon(Parts::errorIcon(this))
    , m_errorText(new QLabel(tr("Syntax error"), this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_validator(validator)
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_errorIcon->setObjectName(QStringLiteral("errorIcon"));

    m_textEdit->document()->setUndoRedoEnabled(false);
    m_textEdit->setAcceptRichText(false);
    m_textEdit->setPlainText(text);
    // Connected only now: the initial text is not validated.
    connect(m_textEdit, &QTextEdit::textChanged, this, &ValidatedTextDialog::editorTextChanged);

    m_defineVariablesButton->setVisible(showVariablesButton);
    connect(m_defineVariablesButton, &QPushButton::clicked, this, &ValidatedTextDialog::defineVarBtnClicked);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* variablesRow = new QHBoxLayout;
    variablesRow->setContentsMargins(0, 0, 0, 0);
    variablesRow->setSpacing(0);
    variablesRow->addStretch();
    variablesRow->addWidget(m_defineVariablesButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_textEdit);
    layout->addLayout(variablesRow);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(Parts::messageAndButtonsRow(this, {m_errorIcon, m_errorText}, m_okButton, m_cancelButton));

    Parts::setDefaultSize(this, QSize(440, 280));
    setErrorShown(false);
    m_descriptionLabel->setVisible(!labelText.isEmpty());
    Parts::finishConstruction(this);
}

QString ValidatedTextDialog::text() const
{
    return m_textEdit->toPlainText();
}

void ValidatedTextDialog::editorTextChanged()
{
    if (!m_validator)
        return;
    QString text = m_textEdit->toPlainText();
    int position = 0;
    const bool acceptable = m_validator->validate(text, position) == QValidator::Acceptable;
    setErrorShown(!acceptable);
    ReasonNote::of(m_okButton)->setOffWithoutNote(!acceptable);
}

void ValidatedTextDialog::defineVarBtnClicked()
{
    if (!m_showVariablesButton)
        return;
    const QString inserted = Parts::defineTextWithVariables(this, tr("Define text with variables"),
                                                            QStringLiteral("description"), m_propertyName);
    if (!inserted.isEmpty())
        m_textEdit->insertPlainText(inserted);
}

void ValidatedTextDialog::setErrorShown(bool shown)
{
    m_errorIcon->setVisible(shown);
    m_errorText->setVisible(shown);
}

} // namespace GuiLib
