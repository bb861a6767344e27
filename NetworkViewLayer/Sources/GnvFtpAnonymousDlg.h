#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Asks for the e-mail address of an anonymous login; OK only with some text. The address is not
// checked further, but its field refuses a character a stored value cannot hold (guardLineEdit).
class GnvFtpAnonymousDlg : public QDialog
{
    Q_OBJECT

public:
    explicit GnvFtpAnonymousDlg(QWidget* parent = nullptr);

    QString email() const;

public slots:
    // OK, the default button, is enabled exactly when the address is not empty.
    void completeStateChanged();

private:
    QLineEdit* m_email;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
