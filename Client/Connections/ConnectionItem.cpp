#include "Client/Connections/ConnectionItem.h"


#include <QIcon>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace Client09 {

namespace {

const QString kDisabledIcon = QStringLiteral(":/PxClient/Images/img_ConnectItemDisabled.png");
const QString kIncompleteIcon = QStringLiteral(":/PxClient/Images/img_ConnectItemIncomplete.png");
const QString kFailedIcon = QStringLiteral(":/PxClient/Images/img_ConnectItemFailed.png");
const QString kReconnectIcon = QStringLiteral(":/PxClient/Images/img_ConnectItemReconnect.png");
const QString kOkIcon = QStringLiteral(":/PxClient/Images/img_ConnectItemOk.png");

} // namespace

ConnectionItem::ConnectionItem(QTreeWidget* list, const ConnectionInfo& info)
    : QTreeWidgetItem(list)
    , m_info(info)
{
    refresh();
}

QString ConnectionItem::iconPath() const
{
    if (!m_info.isEnabled())
        return kDisabledIcon;
    if (!m_info.isComplete())
        return kIncompleteIcon;
    if (m_info.isDuplicate())
        return kFailedIcon;
    if (m_info.isConnecting())
        return kReconnectIcon;
    if (m_info.isConnected())
        return kOkIcon;
    return kFailedIcon;
}

bool ConnectionItem::refresh()
{
    if (!m_info.isValid()) {
        const QString empty = tr("<EMPTY ITEM>");
        setText(0, empty);
        setToolTip(0, empty);
        setText(1, QString());
        setIcon(0, QIcon(kIncompleteIcon));
        return false;
    }
    const QString serverName = m_info.serverName();
    setText(0, serverName.isEmpty() ? tr("<UNKNOWN SERVER>") : serverName);
    setIcon(0, QIcon(iconPath()));
    setText(1, m_info.userName());
    setToolTip(0, toolTipText());
    return true;
}

QString ConnectionItem::toolTipText() const
{
    if (!m_info.isValid())
        return QString();
    // The document escapes every text it is given, so names and status from a server stay text.
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(tr("Connected to:  %1").arg(m_info.serverName()), QTextCharFormat());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("\n\n")
                          + tr("Address:  %1\nPort:  %2\nUser name:  %3\nUser role:  %4")
                                .arg(m_info.host(), QString::number(m_info.port()), m_info.userName(),
                                     ConnectionInfo::roleName(m_info.userRole())),
                      italic);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("\n\n") + tr("STATUS:  %1").arg(m_info.statusText()), bold);
    return document.toHtml();
}

} // namespace Client09
