#pragma once

#include <QDialog>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace Korvane {

// Shows one extraction error and gives the user's choice back to the unzip worker: the
// UnzipThread::Choice values Retry (also when the dialog is closed without a button), Skip, Abort
// and Revert.
class PackInstallErrorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PackInstallErrorDialog(QWidget* parent);

    // Runs the dialog modally on the message (shown as plain text) and returns the choice.
    int AskUser(const QString& message);

public slots:
    void ButtonClicked(QAbstractButton* button);

private:
    QLabel* m_message;
    QPushButton* m_retry;
    QPushButton* m_skip;
    QPushButton* m_abort;
    QPushButton* m_revert;
    int m_choice;
};

} // namespace Korvane
