#include "Client/Connections/ConnectionDialog.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Views/ColumnFit.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "Client/Connections/ConnectInfoWidget.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "GuiLib/Host/IAppProxy.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSizeGrip>
#include <QSplitter>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace Client09 {

namespace {

const QString kLastSelectedIndexKey = QStringLiteral("Workspace/ConnectionDialog/LastSelectedIndex");
const QString kViewHasAdminKey = QStringLiteral("Workspace/ViewHasAdmin");

QPushButton* squareButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedWidth(button->sizeHint().height());
    return button;
}

} // namespace

ConnectionDialog::ConnectionDialog(QWidget* parent, const DiscoveryEndpoints& discovery)
    : QDialog(parent)
    , m_list(new ConnectionView(this))
    , m_editor(new ConnectInfoWidget(this))
    , m_add(squareButton(QStringLiteral("+"), "addButton", this))
    , m_remove(squareButton(QStringLiteral("-"), "removeButton", this))
    , m_discover(new QPushButton(tr("Discover"), this))
    , m_statusIcon(new QLabel(this))
    , m_statusText(new QLabel(tr("Torvex server status"), this))
    , m_discoveryNote(new QLabel(this))
{
    setWindowTitle(tr("Connections"));
    setSizeGripEnabled(true);
    m_list->setObjectName(QStringLiteral("connectionView"));
    m_editor->setObjectName(QStringLiteral("connectInfoWidget"));
    m_discover->setObjectName(QStringLiteral("discoverButton"));
    buildLayout();
    wireList();

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(560, 280);
    resize(560, 340);
    GuiLib::IAppProxy::instance()->prepareDialog(this);

    m_finder = new ServerFinder(discovery.requestPort, discovery.replyPort, discovery.destination, this);
    connect(m_finder, &ServerFinder::findServer, this, &ConnectionDialog::serverFound);
    connect(m_finder, &ServerFinder::roundEnded, this, &ConnectionDialog::discoveryEnded);

    m_statusTimer = startTimer(kStatusIntervalMs);
    m_adminTimer = startTimer(kAdminIntervalMs);
    QTimer::singleShot(kFirstLayoutSignalMs, this, &ConnectionDialog::connectLayoutChanged);
}

ConnectionDialog::~ConnectionDialog()
{
    // Its parts and QDialog's own signals outlive this body (QWidget deletes the children, hiding
    // the dialog first): nothing they emit on the way may reach a member of a dialog already gone.
    disconnect(this, nullptr, this, nullptr);
    const QList<QObject*> parts = findChildren<QObject*>();
    for (QObject* part : parts)
        disconnect(part, nullptr, this, nullptr);
    // The pending actions are stored as they stand; the list's end leaves them and their
    // connections to the engine.
    ClientLib09::ServerProxy::instance()->savePersistActions();
    for (int* timer : {&m_statusTimer, &m_discoveryTimer, &m_adminTimer}) {
        if (*timer != 0)
            killTimer(*timer);
        *timer = 0;
    }
}

QPixmap ConnectionDialog::statusPicture(const QString& path) const
{
    return QPixmap(path).scaledToHeight(2 * m_statusText->sizeHint().height(), Qt::FastTransformation);
}

void ConnectionDialog::buildLayout()
{
    auto* separator = new QFrame(this);
    separator->setFixedHeight(4);
    separator->setFrameShape(QFrame::Panel);
    separator->setFrameShadow(QFrame::Sunken);

    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    m_statusText->setWordWrap(true);
    m_okPicture = statusPicture(QStringLiteral(":/PxClient/Images/img_ConnectOk.png"));
    m_failedPicture = statusPicture(QStringLiteral(":/PxClient/Images/img_ConnectFailed.png"));
    m_reconnectPicture = statusPicture(QStringLiteral(":/PxClient/Images/img_ReConnect.png"));
    m_incompletePicture = statusPicture(QStringLiteral(":/PxClient/Images/img_ConnectIncomplete.png"));
    m_warningPicture = statusPicture(QStringLiteral(":/PxClient/Images/img_Warning.png"));
    m_statusIcon->setObjectName(QStringLiteral("statusIcon"));
    m_statusIcon->setPixmap(m_incompletePicture);
    m_statusIcon->setFixedWidth(m_statusIcon->sizeHint().width());

    auto* statusLine = new QHBoxLayout;
    statusLine->addWidget(m_statusIcon);
    statusLine->addWidget(m_statusText);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_remove);
    listButtons->addStretch();
    listButtons->addWidget(m_discover);
    m_discoveryNote->setObjectName(QStringLiteral("discoveryNote"));
    m_discoveryNote->setTextFormat(Qt::PlainText);
    m_discoveryNote->setWordWrap(true);
    m_discoveryNote->hide();

    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Return in a field presses OK: the list's buttons ("+", "-", Discover) come first in the
    // focus order, and a focused one still takes Return itself.
    DialogButtons::returnPresses(this, ok);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* dialogButtons = new QHBoxLayout;
    dialogButtons->addStretch();
    // OK is off while the port refuses its text, the note beside it saying why.
    auto* okReason = new ReasonNote(ok, this);
    okReason->setObjectName(QStringLiteral("okReason"));
    dialogButtons->addWidget(okReason, 1);
    dialogButtons->addWidget(ok);
    dialogButtons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &ConnectionDialog::acceptDialog);
    connect(cancel, &QPushButton::clicked, this, &ConnectionDialog::rejectDialog);

    auto* left = new QFrame;
    left->setFrameStyle(QFrame::NoFrame);
    left->setMinimumWidth(270);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_list);
    leftLayout->addLayout(listButtons);
    leftLayout->addWidget(m_discoveryNote);

    auto* right = new QFrame;
    right->setFrameStyle(QFrame::NoFrame);
    right->setMinimumWidth(200);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_editor);
    rightLayout->addStretch();
    rightLayout->addWidget(separator);
    rightLayout->addLayout(statusLine);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 100);
    // The servers' names whole while the editor keeps its room, until the user drags the handle.
    ColumnFit::fitSplitterPaneToTexts(splitter, left, m_list);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(dialogButtons);
}

void ConnectionDialog::wireList()
{
    for (auto signal : {&ConnectionView::connectEnablingChanged, &ConnectionView::connectionRemoved}) {
        connect(m_list, signal, this, &ConnectionDialog::connectLayoutChanged);
        connect(m_list, signal, this, &ConnectionDialog::connectLayoutDecreased);
    }
    connect(m_list, &ConnectionView::connectionAdded, this, &ConnectionDialog::connectLayoutChanged);
    // Which connections the engine offers changes with an edit (a duplicate is left out).
    connect(m_editor, &ConnectInfoWidget::connectionEdited, this, &ConnectionDialog::connectLayoutChanged);
    // Cancel undoes nothing: an edit the engine took is stored as it is taken.
    connect(m_editor, &ConnectInfoWidget::connectionEdited, m_list, &ConnectionView::saveConnectionsLayout);
    const auto selectionChanged = qOverload<const ConnectionInfo&>(&ConnectionView::selectionChanged);
    connect(m_list, selectionChanged, m_editor, &ConnectInfoWidget::showConnectionInfo);
    connect(m_list, selectionChanged, this, &ConnectionDialog::updateStatusLabel);
    connect(m_add, &QPushButton::clicked, m_list, &ConnectionView::addBtnClicked);
    connect(m_remove, &QPushButton::clicked, m_list, &ConnectionView::removeBtnClicked);
    connect(m_discover, &QPushButton::clicked, this, &ConnectionDialog::startDiscovering);
    connect(this, &ConnectionDialog::connectLayoutChanged, Messanger::instance(), &Messanger::connectionsChanged);
}

int ConnectionDialog::executeDialog()
{
    const int rows = m_list->topLevelItemCount();
    if (rows > 0) {
        int index = GuiLib::IAppProxy::instance()->value(kLastSelectedIndexKey, 0).toInt();
        if (index < 0 || index >= rows)
            index = 0;
        m_list->setCurrentItem(m_list->topLevelItem(index));
    }
    // A text the editor refused when the dialog was closed over it reached nothing: the editor shows
    // the connection as it is.
    const ConnectionInfo shown = m_editor->shownConnection();
    m_editor->showConnectionInfo(shown);
    // The outcome of an earlier search is no news when the dialog opens again; a search still running
    // keeps its note.
    if (m_discover->isEnabled())
        m_discoveryNote->hide();
    return exec();
}

void ConnectionDialog::acceptDialog()
{
    // What was typed just before Ok is written with the rest.
    m_editor->applyPendingEdits();
    if (QTreeWidgetItem* current = m_list->currentItem())
        GuiLib::IAppProxy::instance()->setValue(kLastSelectedIndexKey, m_list->indexOfTopLevelItem(current));
    m_list->saveConnectionsLayout();
    accept();
}

void ConnectionDialog::rejectDialog()
{
    reject();
}

void ConnectionDialog::done(int result)
{
    m_editor->applyPendingEdits();
    QDialog::done(result);
}

void ConnectionDialog::startDiscovering()
{
    m_foundInRound = 0;
    m_finder->beginRound();
    // Told at once: no server's answer can come in this round, so there is nothing to wait for.
    const QString problem = m_finder->listenProblem();
    if (problem.isEmpty())
        showDiscovery(true, tr("Looking for servers on the network..."));
    else
        showDiscovery(false, problem);
    if (m_discoveryTimer != 0)
        killTimer(m_discoveryTimer);
    m_discoveryTimer = startTimer(kDiscoveryDelayMs);
}

void ConnectionDialog::showStatus(const QPixmap& picture, const QString& text)
{
    m_statusIcon->setPixmap(picture);
    m_statusText->setText(text);
    m_statusIcon->show();
    m_statusText->show();
}

void ConnectionDialog::updateStatusLabel(const ConnectionInfo& info)
{
    if (!info.isValid()) {
        m_statusIcon->hide();
        m_statusText->hide();
    } else if (!info.isEnabled()) {
        showStatus(m_warningPicture, tr("Disabled"));
    } else if (!info.isComplete()) {
        showStatus(m_incompletePicture, tr("Incomplete information"));
    } else if (info.isDuplicate()) {
        showStatus(m_failedPicture, tr("Same address and port are already used in other connection"));
    } else if (info.isConnecting()) {
        showStatus(m_reconnectPicture, tr("Trying to connect..."));
    } else {
        showStatus(info.isConnected() ? m_okPicture : m_failedPicture, info.statusText());
    }
}

void ConnectionDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_statusTimer)
        statusStep();
    else if (event->timerId() == m_adminTimer)
        adminStep();
    else if (event->timerId() == m_discoveryTimer)
        discoveryStep();
    else
        QDialog::timerEvent(event);
}

void ConnectionDialog::statusStep()
{
    if (!isVisible())
        return;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        ConnectionItem* item = m_list->connectionItem(row);
        item->refresh();
        if (item->isSelected()) {
            updateStatusLabel(item->info());
            m_editor->updateTitle();
        }
    }
    m_list->viewport()->update();
}

void ConnectionDialog::adminStep()
{
    const bool canViewMessages = ClientLib09::ServerProxy::instance()->canViewMessages();
    QSettings settings;
    if (settings.value(kViewHasAdminKey, false).toBool() == canViewMessages)
        return;
    settings.setValue(kViewHasAdminKey, canViewMessages);
    emit usersLayoutChanged();
}

void ConnectionDialog::discoveryStep()
{
    killTimer(m_discoveryTimer);
    m_discoveryTimer = 0;
    QString problem;
    if (!m_finder->sendDiscoverRequest(&problem))
        showDiscovery(false, problem);
}

// A server that answered becomes a connection, unless the list has it already.
void ConnectionDialog::serverFound(const QString& host, int port, bool secure)
{
    const int rows = m_list->topLevelItemCount();
    m_list->findServerHandler(host, port, secure);
    m_foundInRound += m_list->topLevelItemCount() - rows;
}

// What the search came to, where the user pressed "Discover".
void ConnectionDialog::discoveryEnded(int answered)
{
    if (!m_finder->listenProblem().isEmpty())
        showDiscovery(false, m_finder->listenProblem());
    else if (answered == 0)
        showDiscovery(false, tr("No server answered on the network."));
    else if (m_foundInRound == 0)
        showDiscovery(false, tr("The servers that answered are in the list already."));
    else
        showDiscovery(false, tr("New servers found: %1.").arg(m_foundInRound));
}

// The one place that tells how a search stands: "Discover" is off for as long as a search runs, until
// its answers can no longer come, so the button and the note under it change together.
void ConnectionDialog::showDiscovery(bool searching, const QString& note)
{
    m_discover->setEnabled(!searching);
    m_discoveryNote->setText(note);
    m_discoveryNote->show();
}

} // namespace Client09
