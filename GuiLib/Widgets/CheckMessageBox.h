#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace GuiLib {

// A modal question box with a "Don't ask me again" check box. Build it on the stack, exec() it,
// then read the result and isDontAskAgainChecked(). exec() gives QMessageBox::Yes for the first
// button ("&Yes", or "&OK" in the two-button form), QMessageBox::No for "&No" (three-button form
// only), QMessageBox::Cancel for "&Cancel", and 0 when the box is closed otherwise (Escape, the
// window's close button).
class CheckMessageBox : public QDialog
{
    Q_OBJECT

public:
    CheckMessageBox(const QString& title, const QString& text, QWidget* parent = nullptr, bool yesNoCancel = false);

    bool isDontAskAgainChecked() const;

private slots:
    void buttonClicked();

private:
    QPushButton* m_firstButton;
    QPushButton* m_noButton = nullptr;
    QPushButton* m_cancelButton;
    QCheckBox* m_dontAskAgain;
};

} // namespace GuiLib
