#pragma once

#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QList>
#include <QMessageBox>
#include <QPushButton>

namespace KitwranglerTests {

// A message box as the user saw it.
struct AskedBox
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Records the message box into asked, then clicks the button.
inline GuiTest::ModalDialogDriver::Action AnswerBox(QMessageBox::StandardButton button, QList<AskedBox>* asked)
{
    return [button, asked](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const QAbstractButton* defaultButton = box->defaultButton();
            asked->append({box->windowTitle(), box->text(), box->textFormat(),
                defaultButton ? box->standardButton(const_cast<QAbstractButton*>(defaultButton))
                              : QMessageBox::NoButton});
        }
        GuiTest::ModalDialogDriver::clickButton(button)(modal);
    };
}

} // namespace KitwranglerTests
