#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLineEdit;

// The connection fields of the remote-folder browser: server, port, user, password (hidden) and,
// for FTP, passive mode. Server, user and password keep what is typed whole and refuse a character
// a stored value cannot hold (guardLineEdit), as every property editor does; the port takes digits
// and refuses a number outside 1 to 65535 (PortField), so the browser's Return and OK hold
// meanwhile.
class GnvFtpConnectWgt : public QWidget
{
    Q_OBJECT

public:
    // kind: 1 SFTP, 0 FTP.
    explicit GnvFtpConnectWgt(int kind, QWidget* parent = nullptr);

    void setFields(const QString& server, const QString& port, const QString& user, const QString& password,
                   bool passive);
    // User "anonymous" with the e-mail address as password.
    void setAnonymousLogin(const QString& email);

    QString server() const;
    QString port() const;
    QString user() const;
    QString password() const;
    bool isPassive() const;

    // Puts the widget at the right of the user field.
    void placeBesideUser(QWidget* widget);
    // The fields the user may not change (read-only; the passive box off), as the form shows them.
    void setFixed(bool server, bool port, bool user, bool password, bool passive);

signals:
    // Editing of server, port, user or password finished, or the passive box changed.
    void FTPConnectSettingsChanged();
    // Any text change of server, port or user.
    void FTPLoginInfoChanged();

private:
    QLineEdit* addField(int row, int columnSpan, const QString& labelName, const QString& labelText,
                        const QString& editName);

    QGridLayout* m_grid;
    QLineEdit* m_server;
    QLineEdit* m_port;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_passive;
};
