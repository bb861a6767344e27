#include "NetworkViewLayer/Sources/GnvFtpConnectWgt.h"

#include "BasicQtGui/Widgets/PortField.h"
#include "BasicQtGui/Widgets/SecretField.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kConnectLabelMinimumWidth = 81;
constexpr int kConnectStretchRow = 7;
constexpr int kConnectPassiveRow = 10;

} // namespace

GnvFtpConnectWgt::GnvFtpConnectWgt(int kind, QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("mFtpConnectWidget"));
    m_grid->setObjectName(QStringLiteral("mFTPConnectGridLayout"));

    m_server = addField(0, 3, QStringLiteral("mFtpServerLabel"), tr("Server:"), QStringLiteral("mFtpServerEdit"));
    const QString serverTip = tr("IP address or hostname of the host") + QLatin1Char('\n')
        + tr("%1 server is running on").arg(kind == 1 ? QStringLiteral("SFTP") : QStringLiteral("FTP"));
    m_server->setToolTip(serverTip);
    m_grid->itemAtPosition(0, 0)->widget()->setToolTip(serverTip);
    static_cast<QLabel*>(m_grid->itemAtPosition(0, 0)->widget())->setMinimumWidth(kConnectLabelMinimumWidth);

    m_port = addField(1, 3, QStringLiteral("mFtpPortLabel"), tr("Port:"), QStringLiteral("mFtpPortEdit"));
    // What is typed goes back into the properties as the port, and is the port connected to.
    PortField::guard(m_port);
    m_user = addField(3, 2, QStringLiteral("mFtpUsernameLabel"), tr("User:"), QStringLiteral("mFtpUsernameEdit"));
    m_password = addField(4, 3, QStringLiteral("mFtpPasswordLabel"), tr("Password:"),
                          QStringLiteral("mFtpPasswordEdit"));
    SecretField::guard(m_password);
    // What is typed here goes back into the FTP properties, which are stored as XML.
    for (QLineEdit* edit : {m_server, m_user, m_password})
        TorvexSupportCommon::guardLineEdit(edit);

    m_passive = new QCheckBox(tr("Passive mode"), this);
    m_passive->setObjectName(QStringLiteral("mFtpPassiveModeCheck"));
    m_passive->setToolTip(tr("Use passive mode to connect to the FTP server"));
    m_passive->setChecked(true);
    m_passive->setVisible(kind != 1);
    m_grid->addWidget(m_passive, kConnectPassiveRow, 0, 1, 4);
    m_grid->setRowStretch(kConnectStretchRow, 1);

    for (QLineEdit* edit : {m_server, m_port, m_user, m_password})
        connect(edit, &QLineEdit::editingFinished, this, &GnvFtpConnectWgt::FTPConnectSettingsChanged);
    connect(m_passive, &QCheckBox::toggled, this, &GnvFtpConnectWgt::FTPConnectSettingsChanged);
    for (QLineEdit* edit : {m_server, m_port, m_user})
        connect(edit, &QLineEdit::textChanged, this, &GnvFtpConnectWgt::FTPLoginInfoChanged);
}

QLineEdit* GnvFtpConnectWgt::addField(int row, int columnSpan, const QString& labelName, const QString& labelText,
                                      const QString& editName)
{
    auto* label = new QLabel(labelText, this);
    label->setObjectName(labelName);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(editName);
    label->setBuddy(edit);
    m_grid->addWidget(label, row, 0);
    m_grid->addWidget(edit, row, 1, 1, columnSpan);
    return edit;
}

void GnvFtpConnectWgt::setFields(const QString& server, const QString& port, const QString& user,
                                 const QString& password, bool passive)
{
    m_server->setText(server);
    m_port->setText(port);
    m_user->setText(user);
    m_password->setText(password);
    m_passive->setChecked(passive);
}

void GnvFtpConnectWgt::setAnonymousLogin(const QString& email)
{
    m_user->setText(QStringLiteral("anonymous"));
    m_password->setText(email);
}

QString GnvFtpConnectWgt::server() const
{
    return m_server->text();
}

QString GnvFtpConnectWgt::port() const
{
    return m_port->text();
}

QString GnvFtpConnectWgt::user() const
{
    return m_user->text();
}

QString GnvFtpConnectWgt::password() const
{
    return m_password->text();
}

bool GnvFtpConnectWgt::isPassive() const
{
    return m_passive->isChecked();
}

void GnvFtpConnectWgt::placeBesideUser(QWidget* widget)
{
    m_grid->addWidget(widget, 3, 3);
}

void GnvFtpConnectWgt::setFixed(bool server, bool port, bool user, bool password, bool passive)
{
    m_server->setReadOnly(server);
    m_port->setReadOnly(port);
    m_user->setReadOnly(user);
    m_password->setReadOnly(password);
    m_passive->setEnabled(!passive);
}
