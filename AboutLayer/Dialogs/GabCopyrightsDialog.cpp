/*
 * Shows the two given texts in a dialog of fixed size and returns through accept when OK is
 * clicked. It asks no client itself; the caller passes the texts in and runs it.
 */
#include "AboutLayer/Dialogs/GabCopyrightsDialog.h"

#include "AboutLayer/Dialogs/BoldHeading.h"
#include "AboutLayer/Dialogs/FixedDialogFlags.h"
#include "BasicQtGui/Dialogs/DialogButtons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace AboutLayer {

GabCopyrightsDialog::GabCopyrightsDialog(const QString& heading, const QString& body, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags)
{
    // Long notices do not enlarge the window; the text view scrolls instead.
    setFixedSize(550, 450);
    setWindowTitle(tr("Copyrights"));

    QLabel* headingLabel = newBoldHeading(heading);
    headingLabel->setObjectName(QStringLiteral("heading"));

    auto* notices = new QTextEdit;
    notices->setObjectName(QStringLiteral("notices"));
    notices->setReadOnly(true);
    // Plain text keeps characters such as "<" and "&" in the notices as they are written.
    notices->setPlainText(body);

    auto* ok = new QPushButton(tr("OK"));
    DialogButtons::returnPresses(this, ok);
    // The frame flags leave out a close button, so OK is the visible way to leave.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addWidget(notices);
    layout->addLayout(buttons);
}

} // namespace AboutLayer
