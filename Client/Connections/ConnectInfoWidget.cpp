#include "Client/Connections/ConnectInfoWidget.h"

#include "BasicQtGui/Widgets/PortField.h"
#include "BasicQtGui/Widgets/SecretField.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>

#include <algorithm>
#include <utility>

namespace Client09 {

ConnectInfoWidget::ConnectInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
{
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setBackgroundRole(QPalette::Dark);
    m_title->setForegroundRole(QPalette::Light);
    m_title->setAutoFillBackground(true);
    QFont titleFont;
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    m_title->setFont(titleFont);
    m_title->setMargin(4);

    const QList<QLabel*> labels = {new QLabel(tr("Address:"), this), new QLabel(tr("Port:"), this),
                                   new QLabel(tr("User name:"), this), new QLabel(tr("Password:"), this)};
    m_address = addEdit("addressEdit");
    m_port = addEdit("portEdit");
    m_userName = addEdit("userNameEdit");
    m_password = addEdit("passwordEdit");
    PortField::guard(m_port);
    SecretField::guard(m_password);

    int labelWidth = 0;
    for (QLabel* label : labels)
        labelWidth = std::max(labelWidth, QFontMetrics(label->font()).horizontalAdvance(label->text()));
    for (QLabel* label : labels)
        label->setMinimumWidth(labelWidth + 12);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_title, 0, 0, 1, 2);
    const QList<QLineEdit*> edits = {m_address, m_port, m_userName, m_password};
    for (int row = 0; row < edits.size(); ++row) {
        grid->addWidget(labels[row], row + 1, 0);
        grid->addWidget(edits[row], row + 1, 1);
    }
    grid->setRowStretch(1, 10);

}

QLineEdit* ConnectInfoWidget::addEdit(const char* objectName)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(objectName));
    connect(edit, &QLineEdit::textEdited, this, &ConnectInfoWidget::propertyChangeHandler);
    edit->installEventFilter(this);
    return edit;
}

void ConnectInfoWidget::updateTitle()
{
    if (!m_info.isValid()) {
        m_title->clear();
        return;
    }
    const QString name = m_info.serverName();
    m_title->setText(name.isEmpty() ? tr("<UNKNOWN SERVER>") : name);
}

void ConnectInfoWidget::showConnectionInfo(const ConnectionInfo& info)
{
    // What was typed belongs to the connection it was typed for.
    applyPendingEdits();
    m_info = info;
    updateTitle();
    const bool valid = m_info.isValid();
    m_address->setText(valid ? m_info.host() : QString());
    m_port->setText(valid ? QString::number(m_info.port()) : QString());
    m_userName->setText(valid ? m_info.userName() : QString());
    m_password->setText(valid ? m_info.password() : QString());
    for (QLineEdit* edit : {m_address, m_port, m_userName, m_password})
        edit->setEnabled(valid);
}

void ConnectInfoWidget::propertyChangeHandler()
{
    m_pending = true;
}

void ConnectInfoWidget::applyPendingEdits()
{
    if (!std::exchange(m_pending, false))
        return;
    applyEdits();
}

bool ConnectInfoWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the field finishes the edit. Another window taking the focus does not (the user may
    // be fetching the rest of a password), nor does a context menu over the field.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            applyPendingEdits();
    }
    return QWidget::eventFilter(watched, event);
}

void ConnectInfoWidget::applyEdits()
{
    if (!m_info.isValid())
        return;
    const QString host = m_address->text();
    // A port the field refuses (it shows red) never reaches the connection: it keeps its last valid
    // one, and with nothing else changed there is nothing to hand over.
    const int typedPort = PortField::port(m_port->text());
    const bool portRefused = typedPort == 0;
    const int port = portRefused ? m_info.port() : typedPort;
    const QString userName = m_userName->text();
    const QString password = m_password->text();
    // An edit that comes back to what the connection has changes nothing: no check is asked, so
    // credentials the server refused are not sent again.
    if ((portRefused || port == m_info.port()) && host == m_info.host() && userName == m_info.userName()
        && password == m_info.password())
        return;
    m_info.setHost(host);
    m_info.setPort(port);
    m_info.setUserName(userName);
    m_info.setPassword(password);
    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    if (!engine->checkDuplicateConnection(host, port, userName, m_info.id()) && m_info.isComplete())
        engine->checkConnection(m_info.id());
    // The edit may have made the connection a duplicate or ended being one.
    emit connectionEdited();
}

} // namespace Client09
