/*
 * Builds a small question dialog and turns the clicked button into its result. The buttons share
 * one slot, buttonClicked(), which tells them apart by sender() and ends the dialog with the
 * matching QMessageBox value. The check box has no part in that result.
 */
#include "GuiLib/Widgets/CheckMessageBox.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace GuiLib {

CheckMessageBox::CheckMessageBox(const QString& title, const QString& text, QWidget* parent, bool yesNoCancel)
    : QDialog(parent)
    , m_firstButton(new QPushButton(yesNoCancel ? tr("&Yes") : tr("&OK"), this))
    , m_cancelButton(new QPushButton(tr("&Cancel"), this))
    , m_dontAskAgain(new QCheckBox(tr("Don't ask me again"), this))
{
    auto* layout = new QGridLayout(this);

    auto* iconLabel = new QLabel(this);
    // The question icon as QMessageBox shows it.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    iconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(iconLabel, 0, 0, Qt::AlignTop);

    // The caller's question is shown as it is written, never read as rich text.
    auto* textLabel = new QLabel(text, this);
    textLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(textLabel, 0, 1, -1, 3, Qt::AlignTop);

    connect(m_firstButton, &QPushButton::clicked, this, &CheckMessageBox::buttonClicked);
    layout->addWidget(m_firstButton, 1, 1, Qt::AlignRight);
    if (yesNoCancel) {
        // Made in the three-button form alone; otherwise m_noButton stays null, which
        // buttonClicked() has to allow for.
        m_noButton = new QPushButton(tr("&No"), this);
        connect(m_noButton, &QPushButton::clicked, this, &CheckMessageBox::buttonClicked);
        layout->addWidget(m_noButton, 1, 2, Qt::AlignRight);
    }
    connect(m_cancelButton, &QPushButton::clicked, this, &CheckMessageBox::buttonClicked);
    layout->addWidget(m_cancelButton, 1, 3, Qt::AlignRight);
    m_firstButton->setFocus();
    // Return on the check box answers as the first button does, never No or Cancel.
    DialogButtons::returnPresses(this, m_firstButton);

    layout->addWidget(m_dontAskAgain, 2, 0, 1, 2, Qt::AlignLeft);

    // Column 1 and row 0 are the ones with a stretch factor, so spare space goes to the question's
    // cell and not between the buttons.
    layout->setColumnStretch(1, 42);
    layout->setRowStretch(0, 42);
    setModal(true);
    setWindowTitle(title);
    // Must come after the layout is filled, because the size hint is computed from the widgets it
    // holds at this moment.
    setMaximumSize(sizeHint());
}

bool CheckMessageBox::isDontAskAgainChecked() const
{
    return m_dontAskAgain->isChecked();
}

void CheckMessageBox::buttonClicked()
{
    // sender() is set while a signal is being delivered, so this slot depends on being reached
    // through clicked(). A sender that matches neither button counts as Cancel.
    if (sender() == m_firstButton)
        done(QMessageBox::Yes);
    else if (m_noButton && sender() == m_noButton)
        done(QMessageBox::No);
    else
        done(QMessageBox::Cancel);
}

} // namespace GuiLib
