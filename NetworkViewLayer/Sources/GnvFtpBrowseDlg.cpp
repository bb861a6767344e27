#include "NetworkViewLayer/Sources/GnvFtpBrowseDlg.h"

#include "NetworkViewLayer/Sources/GnvFtpAnonymousDlg.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseTool.h"
#include "NetworkViewLayer/Sources/GnvFtpConnectWgt.h"
#include "NetworkViewLayer/Sources/GnvFtpProxySettings.h"
#include "NetworkViewLayer/Sources/GnvFtpRemotePath.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "BasicQtGui/Widgets/PortField.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/QtBridge/GflTextDecoding.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kBrowseConnectMinimumWidth = 100;
constexpr int kBrowseMinimumWidth = 640;
constexpr int kBrowseMinimumHeight = 480;
const QString kBrowseParentFolder = QStringLiteral("..");
// Of a folder-list entry that is an FTP link not yet entered: its full path, one character per byte.
constexpr int kBrowseLinkRole = Qt::UserRole + 1;

QString browseSetting(const FtpSettingsMap& settings, const char* key, const QString& absent = QString())
{
    return settings.value(QLatin1String(key), absent);
}

// "1 KB" below 1024 bytes (empty files and nonsense sizes too), else whole kilobytes, in the
// interface's language.
QString browseSizeText(std::int64_t size)
{
    QLocale locale = gflInterfaceLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return GnvFtpBrowseDlg::tr("%1 KB").arg(locale.toString(qlonglong(std::max<std::int64_t>(1, size / 1024))));
}

// The line that tells that the server listed only part of a folder (shown as `folder`), in its words.
QString browseCutText(const QString& folder, const QByteArray& serverWords)
{
    return GnvFtpBrowseDlg::tr("The server listed only part of %1, saying \"%2\": what it did not list is not "
                               "shown.")
        .arg(folder, gflDecodeText(serverWords));
}

// The file list's columns for a file entry: name, size, modification time (its month named in the
// interface's language).
QStringList browseFileRow(const GNFtpItem& urlInfo)
{
    const QString modified = urlInfo.modified.isValid()
        ? gflInterfaceLocale().toString(urlInfo.modified, QStringLiteral("dd MMM yyyy hh:mm"))
        : QString();
    return {gflDecodeText(gflToQByteArray(urlInfo.name)), browseSizeText(urlInfo.size), modified};
}

} // namespace

GnvFtpBrowseDlg::GnvFtpBrowseDlg(FtpSettingsMap* settings, QWidget* parent, Qt::WindowFlags flags,
                                 bool startsWithNothingChosen)
    : QDialog(parent, flags), m_settings(settings), m_startsWithNothingChosen(startsWithNothingChosen)
{
    const QString kindName = kind() == 1 ? tr("SFTP") : tr("FTP");
    setWindowTitle(tr("%1 Browse").arg(kindName));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const QString server = browseSetting(*settings, "FTPServer");
    const QString user = browseSetting(*settings, "FTPLogin");
    m_storedRemotePath = browseSetting(*settings, "FTPRemotePath");
    buildWidgets(kindName);
    m_connectWidget->setFields(server, browseSetting(*settings, "FTPPort", QStringLiteral("21")), user,
                               browseSetting(*settings, "FTPPassword"),
                               browseSetting(*settings, "FTPPassive", QStringLiteral("Yes")) == QLatin1String("Yes"));

    showFixedFields();
    updateOk();

    if (server.isEmpty() || user.isEmpty())
        return;
    // A port out of range connects nowhere: the log says why, and Connect connects once it is mended.
    if (!hasPortToConnectTo())
        return;
    m_namesToVisit = GnvFtpRemotePath::namesToVisit(m_storedRemotePath, m_nameToSelect);
    m_absoluteStart = m_storedRemotePath.startsWith(QLatin1String("//"));
    m_connect->setEnabled(false);
    setBusy(true);
    m_openingNavigation = true;
    appendLog(tr("Connecting to %1...").arg(server));
    startTool();
}

GnvFtpBrowseDlg::~GnvFtpBrowseDlg()
{
    performCleanup();
}

void GnvFtpBrowseDlg::buildWidgets(const QString& kindName)
{
    m_connectWidget = new GnvFtpConnectWgt(kind(), this);
    m_connectWidget->layout()->setContentsMargins(0, 0, 0, 0);
    m_connectWidget->setMinimumSize(m_connectWidget->sizeHint());
    m_anonymous = new QPushButton(tr("Anonymous"), this);
    m_connectWidget->placeBesideUser(m_anonymous);
    m_connect = new QPushButton(tr("Connect"), this);
    m_connect->setMinimumWidth(kBrowseConnectMinimumWidth);

    m_folders = new QListWidget(this);
    m_files = new QTreeWidget(this);
    m_files->setHeaderLabels({tr("File name"), tr("Size"), tr("Modified")});
    m_files->setRootIsDecorated(false);
    ColumnFit::fitColumnsToTexts(m_files, m_files->header());
    auto* splitter = new QSplitter(this);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->addWidget(m_folders);
    splitter->addWidget(m_files);
    // Folder names are short; the file list's three columns get the larger share.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    m_cutNote = GuiLib::EditorDialogParts::wrappedLabel(QString(), this);
    m_cutNote->setObjectName(QStringLiteral("listingCutNote"));
    m_cutNote->hide();
    m_log = new QTextEdit(this);
    m_log->setReadOnly(true);
    m_log->setAcceptRichText(false);
    m_ok = new QPushButton(tr("OK"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);

    auto* connectRow = new QHBoxLayout;
    connectRow->addStretch(1);
    connectRow->addWidget(m_connect);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_connectWidget);
    layout->addLayout(connectRow);
    layout->addWidget(new QLabel(tr("%1 directory").arg(kindName), this));
    layout->addWidget(splitter);
    layout->addWidget(m_cutNote);
    layout->addWidget(new QLabel(tr("%1 Log").arg(kindName), this));
    layout->addWidget(m_log, 1);
    layout->addWidget(GuiLib::EditorDialogParts::separator(Qt::Horizontal, this));
    // Return in a field presses OK, never "Anonymous" or "Connect", which follow the fields.
    layout->addLayout(GuiLib::EditorDialogParts::okCancelRow(this, m_ok, m_cancel));
    resize(sizeHint());
    setMinimumSize(kBrowseMinimumWidth, kBrowseMinimumHeight);

    connect(m_anonymous, &QPushButton::clicked, this, &GnvFtpBrowseDlg::anonymousClickHandler);
    connect(m_connect, &QPushButton::clicked, this, &GnvFtpBrowseDlg::connectOrDisconnect);
    connect(m_folders, &QListWidget::itemDoubleClicked, this, &GnvFtpBrowseDlg::listDoubleClicked);
    connect(m_folders, &QListWidget::itemSelectionChanged, this, &GnvFtpBrowseDlg::showSelectedFolderFiles);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &GnvFtpBrowseDlg::okClickHandler);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &GnvFtpBrowseDlg::performCleanup);
}

int GnvFtpBrowseDlg::kind() const
{
    return browseSetting(*m_settings, "FTPServerType") == QLatin1String("SFTP") ? 1 : 0;
}

void GnvFtpBrowseDlg::startTool()
{
    m_tool = new GnvFtpBrowseTool(kind());
    connect(m_tool, &GnvFtpBrowseTool::commandFinished, this, &GnvFtpBrowseDlg::ftpCommandFinished);
    connect(m_tool, &GnvFtpBrowseTool::signalFtpItem, this, &GnvFtpBrowseDlg::addToList);
    connect(m_tool, &GnvFtpBrowseTool::signalFolderItem, this, &GnvFtpBrowseDlg::addFolderFile);
    connect(m_tool, &GnvFtpBrowseTool::listingCut, this, &GnvFtpBrowseDlg::listingCut);
    const GnvFtpProxySettings proxy = GnvFtpProxySettings::read();
    m_tool->open(m_connectWidget->server(), PortField::port(m_connectWidget->port()), m_connectWidget->user(),
                 m_connectWidget->password(), m_connectWidget->isPassive(), proxy.host, proxy.type, proxy.user,
                 proxy.password, proxy.port);
}

void GnvFtpBrowseDlg::showFixedFields()
{
    const QStringList fixed =
        m_settings->value(TorvexSupportCommon::GenericProperty::kFtpReadOnlySettings).split(QLatin1Char(';'));
    const auto isFixed = [&fixed](const char* key) { return fixed.contains(QLatin1String(key)); };
    m_connectWidget->setFixed(isFixed("FTPServer"), isFixed("FTPPort"), isFixed("FTPLogin"), isFixed("FTPPassword"),
                              isFixed("FTPPassive"));
    // An anonymous login would change the user and the password.
    if (isFixed("FTPLogin") || isFixed("FTPPassword")) {
        m_anonymous->setEnabled(false);
        m_anonymous->setToolTip(tr("The form fixes the user or the password: they cannot change here."));
    }
}

bool GnvFtpBrowseDlg::hasPortToConnectTo()
{
    const QString refusal = PortField::refusalOf(m_connectWidget->port());
    if (!refusal.isEmpty())
        appendLog(refusal);
    return refusal.isEmpty();
}

void GnvFtpBrowseDlg::connectOrDisconnect()
{
    if (!hasPortToConnectTo())
        return;
    setBusy(true);
    m_connect->setEnabled(false);
    clearLists();
    m_pathNames.clear();
    // The new log-on folder decides afresh whether paths are absolute.
    m_rootMode = false;
    m_currentFolder.clear();
    // Only the opening connection walks back to the stored path.
    m_openingNavigation = false;
    m_namesToVisit.clear();
    m_nameToSelect.clear();
    appendLog(tr("Connecting to %1...").arg(m_connectWidget->server()));
    releaseTool();
    startTool();
}

void GnvFtpBrowseDlg::ftpCommandFinished(int commandId, bool error, const QString& errorString, const QVariant& data)
{
    // A selected folder's listing changes nothing else.
    if (commandId == GnvFtpBrowseTool::kListFolderId) {
        folderListed(error, errorString, data.toString());
        return;
    }
    const QString linkEntered = commandId == GnvFtpBrowseTool::kListId ? std::exchange(m_linkEntered, QString())
                                                                         : m_linkEntered;
    if (error && !linkEntered.isEmpty()) {
        // A link that cannot be listed leads to a file: back to its folder, where it shows as one.
        appendLog(errorString);
        m_linksToFiles.insert(linkEntered);
        m_linkEntered.clear();
        changeFolderTo(kBrowseParentFolder);
        return;
    }
    if (error) {
        appendLog(errorString);
        if (m_openingNavigation) {
            abandonNavigation();
            if (commandId == GnvFtpBrowseTool::kChangeFolderId) {
                m_tool->list();
                return;
            }
        }
        setBusy(false);
        m_connect->setEnabled(true);
        m_pendingName.clear();
        return;
    }
    if (commandId == GnvFtpBrowseTool::kOpenId)
        opened(data.toString());
    else if (commandId == GnvFtpBrowseTool::kListId)
        listed(data.toString());
    else if (commandId == GnvFtpBrowseTool::kChangeFolderId)
        folderChanged(data.toString());
}

void GnvFtpBrowseDlg::opened(const QString& hostKeyNotice)
{
    const QString server = m_connectWidget->server();
    appendLog(tr("Connected to %1").arg(server));
    appendLog(tr("Logged onto %1").arg(server));
    if (!hostKeyNotice.isEmpty())
        appendLog(hostKeyNotice);
    m_currentFolder.clear();
    m_logOnIsRoot = false;
    if (m_openingNavigation && m_absoluteStart) {
        m_rootMode = true;
        m_tool->cd(QStringLiteral("/"));
    } else if (m_openingNavigation && !m_namesToVisit.isEmpty()) {
        changeFolderTo(m_namesToVisit.takeFirst());
    } else {
        m_openingNavigation = false;
        m_tool->list();
    }
}

void GnvFtpBrowseDlg::listed(const QString& folder)
{
    m_listed = true;
    if (!m_currentCut.isEmpty())
        addUnlistedFolderToSelect();
    // The stored folder is selected in the first listing after the walk back, or not at all.
    m_nameToSelect.clear();
    if (folder == QLatin1String("/")) {
        // Listed before any change of folder: the log-on folder itself.
        if (m_currentFolder.isEmpty() && m_pathNames.isEmpty())
            m_logOnIsRoot = true;
        m_rootMode = true;
    } else {
        auto* up = new QListWidgetItem(QIcon(QStringLiteral(":/Images/img_CdUp_Small.png")), kBrowseParentFolder);
        up->setData(Qt::UserRole, kBrowseParentFolder);
        m_folders->insertItem(0, up);
    }
    setBusy(false);
    m_connect->setEnabled(true);
    appendLog(tr("Changed current directory to %1").arg(shownFolderPath()));
    showListingCuts();
    if (!m_currentCut.isEmpty())
        appendLog(browseCutText(shownFolderPath(), m_currentCut));
    updateOk();
}

void GnvFtpBrowseDlg::addUnlistedFolderToSelect()
{
    if (m_nameToSelect.isEmpty())
        return;
    auto* folder = new QListWidgetItem(QIcon(QStringLiteral(":/Images/img_Folder_Small")),
                                       GnvFtpRemotePath::shownName(m_nameToSelect), m_folders);
    folder->setData(Qt::UserRole, m_nameToSelect);
    QFont italic = folder->font();
    italic.setItalic(true);
    folder->setFont(italic);
    folder->setToolTip(tr("The folder chosen before; the server did not list it, as it listed only part of this "
                          "folder."));
    m_folders->setCurrentItem(folder);
}

void GnvFtpBrowseDlg::listingCut(int commandId, const QByteArray& serverWords)
{
    if (commandId == GnvFtpBrowseTool::kListId) {
        // The listing's end follows (listed).
        m_currentCut = serverWords;
        return;
    }
    // An answer to an earlier selection, or one the selection has left.
    if (m_folderListings != 1 || m_filesOf.isEmpty())
        return;
    m_filesOfCut = serverWords;
    showListingCuts();
    appendLog(browseCutText(selectedFolderPath(), m_filesOfCut));
}

void GnvFtpBrowseDlg::showListingCuts()
{
    QStringList lines;
    if (!m_currentCut.isEmpty())
        lines << browseCutText(shownFolderPath(), m_currentCut);
    if (!m_filesOfCut.isEmpty() && !m_filesOf.isEmpty())
        lines << browseCutText(selectedFolderPath(), m_filesOfCut);
    m_cutNote->setText(lines.join(QLatin1Char('\n')));
    m_cutNote->setVisible(!lines.isEmpty());
}

QString GnvFtpBrowseDlg::shownFolderPath() const
{
    return GnvFtpRemotePath::folderPath(m_rootMode, m_currentFolder, m_pathNames, true);
}

QString GnvFtpBrowseDlg::selectedFolderPath() const
{
    return GnvFtpRemotePath::withSelection(shownFolderPath(), m_rootMode, GnvFtpRemotePath::shownName(m_filesOf));
}

void GnvFtpBrowseDlg::updateOk()
{
    if (m_startsWithNothingChosen)
        ReasonNote::of(m_ok)->setReason(remotePath().isEmpty() ? tr("No folder is chosen: connect to list the "
                                                                   "server's folders.")
                                                               : QString());
}

void GnvFtpBrowseDlg::folderChanged(const QString& folder)
{
    if (folder != m_currentFolder) {
        m_currentFolder = folder;
        if (!m_pendingName.isEmpty())
            m_pathNames.append(m_pendingName);
        if (m_openingNavigation && !m_namesToVisit.isEmpty()) {
            changeFolderTo(m_namesToVisit.takeFirst());
            return;
        }
    }
    m_openingNavigation = false;
    listAfresh();
}

void GnvFtpBrowseDlg::changeFolderTo(const QString& name)
{
    m_pendingName = name;
    m_tool->cd(name);
}

void GnvFtpBrowseDlg::listAfresh()
{
    clearLists();
    m_pendingName.clear();
    m_tool->list();
}

void GnvFtpBrowseDlg::clearLists()
{
    m_listed = false;
    m_currentFiles.clear();
    m_filesOf.clear();
    m_currentCut.clear();
    m_filesOfCut.clear();
    m_folders->clear();
    m_files->clear();
    showListingCuts();
    updateOk();
}

void GnvFtpBrowseDlg::showSelectedFolderFiles()
{
    updateOk();
    const QString selected = selectedFolderName();
    const QString wanted = selected == kBrowseParentFolder ? QString() : selected;
    if (!wanted.isEmpty() && wanted == m_filesOf)
        return;
    m_filesOf = wanted;
    m_filesOfCut.clear();
    showListingCuts();
    m_files->clear();
    if (wanted.isEmpty()) {
        for (const QStringList& row : std::as_const(m_currentFiles))
            addFileRow(row);
        return;
    }
    if (!m_tool)
        return;
    ++m_folderListings;
    m_tool->listFolder(wanted);
}

void GnvFtpBrowseDlg::folderListed(bool error, const QString& errorString, const QString& folder)
{
    m_folderListings = std::max(0, m_folderListings - 1);
    if (error && m_folderListings == 0 && folder == m_filesOf)
        appendLog(errorString);
}

void GnvFtpBrowseDlg::addFolderFile(const GNFtpItem& urlInfo)
{
    // An answer to an earlier selection, or one the selection has left.
    if (m_folderListings != 1 || m_filesOf.isEmpty() || listsAsFolder(urlInfo))
        return;
    addFileRow(browseFileRow(urlInfo));
}

bool GnvFtpBrowseDlg::listsAsFolder(const GNFtpItem& urlInfo) const
{
    // FTP lists a link without learning where it leads: it shows among the folders, so that it can
    // be entered, until entering it has shown that it leads to a file.
    const QString linkPath = QString::fromLatin1(gflToQByteArray(urlInfo.fullPath()));
    return urlInfo.isFolder || (urlInfo.isLink && kind() == 0 && !m_linksToFiles.contains(linkPath));
}

void GnvFtpBrowseDlg::addFileRow(const QStringList& columns)
{
    auto* file = new QTreeWidgetItem(m_files, columns);
    file->setIcon(0, QIcon(QStringLiteral(":/Images/img_File_Small")));
}

void GnvFtpBrowseDlg::abandonNavigation()
{
    m_openingNavigation = false;
    m_namesToVisit.clear();
    m_nameToSelect.clear();
}

void GnvFtpBrowseDlg::addToList(const GNFtpItem& urlInfo)
{
    if (listsAsFolder(urlInfo)) {
        const QByteArray name = gflToQByteArray(urlInfo.name);
        auto* folder = new QListWidgetItem(QIcon(QStringLiteral(":/Images/img_Folder_Small")), gflDecodeText(name),
                                           m_folders);
        const QString stored = QString::fromLatin1(name);
        folder->setData(Qt::UserRole, stored);
        if (!urlInfo.isFolder)
            folder->setData(kBrowseLinkRole, QString::fromLatin1(gflToQByteArray(urlInfo.fullPath())));
        if (!m_nameToSelect.isEmpty() && stored == m_nameToSelect) {
            m_folders->setCurrentItem(folder);
            m_nameToSelect.clear();
        }
        return;
    }
    const QStringList row = browseFileRow(urlInfo);
    m_currentFiles << row;
    if (m_filesOf.isEmpty())
        addFileRow(row);
}

void GnvFtpBrowseDlg::listDoubleClicked(QListWidgetItem* item)
{
    if (!item || !m_tool)
        return;
    setBusy(true);
    m_connect->setEnabled(false);
    m_linkEntered = item->data(kBrowseLinkRole).toString();
    changeFolderTo(item->data(Qt::UserRole).toString());
}

void GnvFtpBrowseDlg::anonymousClickHandler()
{
    GnvFtpAnonymousDlg login(this);
    if (login.exec() == QDialog::Accepted)
        m_connectWidget->setAnonymousLogin(login.email());
}

void GnvFtpBrowseDlg::okClickHandler()
{
    m_settings->clear();
    m_settings->insert(QStringLiteral("FTPServer"), m_connectWidget->server());
    m_settings->insert(QStringLiteral("FTPLogin"), m_connectWidget->user());
    m_settings->insert(QStringLiteral("FTPPassword"), m_connectWidget->password());
    m_settings->insert(QStringLiteral("FTPPort"), m_connectWidget->port());
    m_settings->insert(QStringLiteral("FTPPassive"),
                       m_connectWidget->isPassive() ? QStringLiteral("Yes") : QStringLiteral("No"));
    m_settings->insert(QStringLiteral("FTPRemotePath"), remotePath());
}

void GnvFtpBrowseDlg::performCleanup()
{
    // A dialog closed while a command runs must not leave the wait cursor behind.
    setBusy(false);
    releaseTool();
}

void GnvFtpBrowseDlg::releaseTool()
{
    if (!m_tool)
        return;
    disconnect(m_tool, nullptr, this, nullptr);
    m_tool->stop();
    m_tool->deleteLater();
    m_tool = nullptr;
    // Its answers no longer come.
    m_folderListings = 0;
}

QString GnvFtpBrowseDlg::selectedFolderName() const
{
    const QList<QListWidgetItem*> selected = m_folders->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

QString GnvFtpBrowseDlg::remotePath() const
{
    // No stored path is the log-on folder, "/".
    const QString stored = m_storedRemotePath.isEmpty() ? QStringLiteral("/") : m_storedRemotePath;
    // Nothing shown, nothing chosen (no user, a refused log-on, a lost connection): OK gives the
    // value back as it was, or nothing where nothing was chosen.
    const QString selected = selectedFolderName();
    if (!m_listed && selected.isEmpty())
        return m_startsWithNothingChosen ? QString() : stored;
    const QString shown = GnvFtpRemotePath::withSelection(
        GnvFtpRemotePath::folderPath(m_rootMode, m_currentFolder, m_pathNames, false), m_rootMode, selected);
    // Below a log-on folder that is the root, "/x" and "//x" are one folder, and so are "/" and "//":
    // the value keeps its form.
    if (m_logOnIsRoot && !stored.startsWith(QLatin1String("//")) && shown == QLatin1Char('/') + stored)
        return stored;
    return shown;
}

void GnvFtpBrowseDlg::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void GnvFtpBrowseDlg::appendLog(const QString& text)
{
    // Server texts are shown as they are, never read as markup.
    QTextCursor end(m_log->document());
    end.movePosition(QTextCursor::End);
    if (!m_log->document()->isEmpty())
        end.insertBlock();
    end.insertText(text);
    m_log->ensureCursorVisible();
}
