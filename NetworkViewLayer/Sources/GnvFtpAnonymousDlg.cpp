#include "NetworkViewLayer/Sources/GnvFtpAnonymousDlg.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GnvFtpAnonymousDlg::GnvFtpAnonymousDlg(QWidget* parent)
    : QDialog(parent)
    , m_email(new QLineEdit(this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Anonymous login"));
    // The address becomes the stored FTP password.
    TorvexSupportCommon::guardLineEdit(m_email);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Email address for anonymous login"), this));
    layout->addWidget(m_email);
    // Return takes the address, or does nothing while there is none: it never cancels.
    layout->addLayout(GuiLib::EditorDialogParts::okCancelRow(this, m_ok, m_cancel));

    connect(m_email, &QLineEdit::textChanged, this, &GnvFtpAnonymousDlg::completeStateChanged);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    completeStateChanged();
}

QString GnvFtpAnonymousDlg::email() const
{
    return m_email->text();
}

void GnvFtpAnonymousDlg::completeStateChanged()
{
    ReasonNote::of(m_ok)->setOffWithoutNote(m_email->text().isEmpty());
}
