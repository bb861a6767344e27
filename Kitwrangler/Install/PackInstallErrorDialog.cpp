#include "Kitwrangler/Install/PackInstallErrorDialog.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "Kitwrangler/Install/UnzipThread.h"
#include "Kitwrangler/Window/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace Korvane {

PackInstallErrorDialog::PackInstallErrorDialog(QWidget* parent)
    : QDialog(parent)
    , m_message(new QLabel(this))
    , m_retry(new QPushButton(tr("Retry"), this))
    , m_skip(new QPushButton(tr("Skip"), this))
    , m_abort(new QPushButton(tr("Abort"), this))
    , m_revert(new QPushButton(tr("Revert"), this))
    , m_choice(UnzipThread::Retry)
{
    setWindowTitle(KitwranglerTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(this);
    for (QPushButton* button : {m_revert, m_abort, m_skip, m_retry})
        buttons->addButton(button, QDialogButtonBox::AcceptRole);
    // Every button ends the dialog as accepted, so the box would make the first one, Revert, its
    // default: Return retries.
    DialogButtons::returnPresses(this, m_retry);
    connect(buttons, &QDialogButtonBox::clicked, this, &PackInstallErrorDialog::ButtonClicked);

    // The error picture a message box shows, left of the message.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ErrorIcon"));
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QHBoxLayout;
    message->addWidget(icon);
    message->addWidget(m_message, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addWidget(buttons);
}

int PackInstallErrorDialog::AskUser(const QString& message)
{
    m_choice = UnzipThread::Retry;
    m_message->setText(message);
    m_retry->setFocus();
    exec();
    return m_choice;
}

void PackInstallErrorDialog::ButtonClicked(QAbstractButton* button)
{
    if (button == m_skip)
        m_choice = UnzipThread::Skip;
    else if (button == m_abort)
        m_choice = UnzipThread::Abort;
    else if (button == m_revert)
        m_choice = UnzipThread::Revert;
    else
        m_choice = UnzipThread::Retry;
    accept();
}

} // namespace Korvane
