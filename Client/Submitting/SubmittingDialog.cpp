/*
 * Asks for the submit point, metadata, job name and handling of the originals before a submission.
 * The points arrive as events per server and are merged into m_points, in which m_currentIndex
 * marks the chosen one or is -1; a change of the list has to set that index anew.
 * submitPointChanged() carries a choice into the picture, fields and settings, and
 * updateButtonsState() turns whatever is still missing into the reason shown beside OK. The dialog
 * is reused: executeDialog() prepares it for each set of paths and then runs it modally.
 */
#include "Client/Submitting/SubmittingDialog.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/MetadataSettingsKey.h"
#include "Client/Submitting/SelectSubmitPointDialog.h"
#include "Client/Submitting/SubmitPointPicture.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "Mantlelib/Files/StaticFileManager.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace Client09 {

using ClientLib09::SubmitPointRecord;

namespace {

const QString kLastPointKey = QStringLiteral("Default/last used submit point");
constexpr int kPictureSide = 32;

QLabel* rightAligned(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // QLabel guesses the format by default, so a server's name holding tags would be drawn as rich
    // text; PlainText shows it letter by letter.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The point's connection is no longer in the user's list.
bool isOfGoneConnection(const SubmitPointRecord& point)
{
    return !ConnectionInfo(ulong(point.serverId)).isValid();
}

} // namespace

SubmittingDialog::SubmittingDialog(JobsPane* pane, QWidget* parent)
    : QDialog(parent)
    , m_pane(pane)
    , m_header(plainLabel(this))
    , m_pointPicture(new QLabel(this))
    , m_pointName(plainLabel(this))
    , m_select(new QPushButton(tr("Select..."), this))
    , m_keepOrDelete(new QComboBox(this))
    , m_submitAsLabel(rightAligned(tr("Submit as:"), this))
    , m_submitAs(new QComboBox(this))
    , m_jobName(new QLineEdit(this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_okReason(new ReasonNote(m_ok, this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Submitting jobs"));
    // Goes first because it creates m_explorer, which connectParts() and submitPointChanged() both
    // use.
    buildLayout();
    // Return in a field submits, or does nothing while OK is off: "Select..." follows the fields.
    DialogButtons::returnPresses(this, m_ok);
    connectParts();
    submitPointChanged(-1);
}

SubmittingDialog::~SubmittingDialog() = default;

void SubmittingDialog::buildLayout()
{
    m_select->setObjectName(QStringLiteral("SelectButton"));
    m_pointPicture->setObjectName(QStringLiteral("PointPicture"));
    m_pointPicture->setFixedSize(kPictureSide, kPictureSide);
    m_pointPicture->setAlignment(Qt::AlignCenter);
    m_pointName->setObjectName(QStringLiteral("PointName"));
    auto* pointRow = new QHBoxLayout;
    pointRow->addWidget(new QLabel(tr("Submit to: "), this));
    pointRow->addWidget(m_pointPicture);
    pointRow->addWidget(m_pointName);
    pointRow->addStretch();
    pointRow->addWidget(m_select);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    m_header->setObjectName(QStringLiteral("HeaderLabel"));
    m_header->setText(tr("Submitting file: "));
    m_header->setAutoFillBackground(true);
    QPalette headerColours = m_header->palette();
    headerColours.setColor(QPalette::Window, headerColours.color(QPalette::Dark));
    headerColours.setColor(QPalette::WindowText, headerColours.color(QPalette::Light));
    m_header->setPalette(headerColours);
    QFont headerFont = m_header->font();
    headerFont.setBold(true);
    headerFont.setPointSize(10);
    m_header->setFont(headerFont);
    m_header->setMargin(4);
    m_explorer = new TorvexSupportUI::GTSUMetadataExplorer(panel);
    m_explorer->setObjectName(QStringLiteral("SubmitMetadataView"));
    auto* metadataArea = new QScrollArea(panel);
    metadataArea->setObjectName(QStringLiteral("MetadataScrollArea"));
    metadataArea->setFrameShape(QFrame::Box);
    metadataArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    metadataArea->setWidgetResizable(true);
    metadataArea->setWidget(m_explorer);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(m_header);
    panelLayout->addWidget(metadataArea);

    m_keepOrDelete->setObjectName(QStringLiteral("OriginalFilesChoice"));
    m_keepOrDelete->addItems({tr("Keep"), tr("Delete")});
    m_submitAsLabel->setObjectName(QStringLiteral("SubmitAsLabel"));
    m_submitAs->setObjectName(QStringLiteral("SubmitAsChoice"));
    // updateJobNameEnabled() and isOneJobFolder() compare the current index with OneJob, so the
    // order of these entries is part of the logic.
    m_submitAs->addItems({tr("1 Job"), tr("Separate Jobs")});
    m_jobName->setObjectName(QStringLiteral("JobNameEdit"));
    m_jobName->setToolTip(tr("Enter a job name to rename individual files or to define the name of the folder "
                             "when multiple jobs are collected into one jobfolder."));
    // The name goes to the server with the job, as metadata values do: it refuses a character that
    // cannot travel there where it is typed or pasted, and a proposed name (a folder's) holding one
    // is refused at the field.
    TorvexSupportCommon::guardLineEdit(m_jobName);
    auto* choices = new QGridLayout;
    choices->addWidget(rightAligned(tr("Original Files:"), this), 0, 0);
    choices->addWidget(m_keepOrDelete, 0, 1);
    choices->addWidget(m_submitAsLabel, 1, 0);
    choices->addWidget(m_submitAs, 1, 1);
    choices->addWidget(rightAligned(tr("Job Name:"), this), 2, 0);
    choices->addWidget(m_jobName, 2, 1, 1, 2);
    // Column 2 holds no widget of its own and takes the spare width: the job name spans columns 1
    // and 2 and grows, while the two choices keep their size.
    choices->setColumnStretch(2, 100500);

    m_okReason->setObjectName(QStringLiteral("OkReason"));
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okReason, 1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pointRow);
    layout->addWidget(panel, 1);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    setSizeGripEnabled(true);
    setMinimumSize(630, 620);
}

void SubmittingDialog::connectParts()
{
    connect(m_select, &QPushButton::clicked, this, &SubmittingDialog::selectSP);
    connect(m_explorer, &TorvexSupportUI::GTSUMetadataExplorer::dataChanged, this,
            &SubmittingDialog::updateButtonsState);
    connect(m_submitAs, &QComboBox::currentIndexChanged, this, &SubmittingDialog::updateJobNameEnabled);
    connect(m_submitAs, &QComboBox::currentIndexChanged, this, &SubmittingDialog::updateButtonsState);
    connect(m_jobName, &QLineEdit::textChanged, this, [this](const QString& name) {
        FieldRefusal::setRefusal(m_jobName, TorvexSupportCommon::unstorableTextMessage(tr("The job name"), name));
    });
    connect(m_jobName, &QLineEdit::textChanged, this, &SubmittingDialog::updateButtonsState);
    connect(m_ok, &QPushButton::clicked, this, &SubmittingDialog::startSubmit);
    connect(m_cancel, &QPushButton::clicked, this, &SubmittingDialog::cancelClickHandler);
    connect(Messanger::instance(), &Messanger::connectionsChanged, this, &SubmittingDialog::dropPointsOfGoneConnections);
}

// The same text is written to the settings and compared when points arrive, so a change of its
// form would lose the remembered point.
QString SubmittingDialog::submitPointKey(int serverId, const QString& flowId, const QString& pointId)
{
    return pointKey(ulong(serverId), flowId, pointId);
}

// Submit points reach the dialog as a custom event, also while it is hidden. The type number alone
// does not prove the class, so the cast is checked; an event of that type with another class is
// reported as not handled.
bool SubmittingDialog::event(QEvent* event)
{
    if (int(event->type()) != ClientLib09::SubmitPointsArrivedEventType)
        return QDialog::event(event);
    const auto* arrived = dynamic_cast<const ClientLib09::SubmitPointsArrivedEvent*>(event);
    if (!arrived)
        return false;
    takeSubmitPoints(int(arrived->serverId()), arrived->submitPoints());
    return true;
}

// Points of a server that is no longer registered (an answer that arrives after the user removed
// its connection) are not taken.
void SubmittingDialog::takeSubmitPoints(int serverId, const QList<SubmitPointRecord>& points)
{
    const bool hadCurrent = isCurrentValid();
    // A copy, not a reference: the erase below moves the records, and the point has to be found
    // again by its ids.
    const SubmitPointRecord kept = hadCurrent ? m_points.at(m_currentIndex) : SubmitPointRecord();
    // The server's old records go before its new ones are added, so a point that it no longer
    // offers disappears. With A1, A2, B1 listed and B1 chosen, an answer from A holding A2 alone
    // leaves B1, A2, and the chosen index goes from 2 to 0.
    m_points.erase(std::remove_if(m_points.begin(), m_points.end(),
                                  [serverId](const SubmitPointRecord& point) {
                                      return point.serverId == serverId || isOfGoneConnection(point);
                                  }),
                   m_points.end());
    if (ConnectionInfo(ulong(serverId)).isValid())
        m_points.append(points);

    if (hadCurrent) {
        const int index = indexOf(kept);
        if (index >= 0) {
            // The engine delivers the points at every refresh: while the fields stay the same, what
            // the user typed into them stays too.
            if (m_points.at(index).metadataXml == kept.metadataXml) {
                // Name and picture are shown anew, since they may have changed, but loadFields()
                // is not called.
                m_currentIndex = index;
                showPoint(m_points.at(index));
            } else {
                submitPointChanged(index);
            }
            return;
        }
    }
    // Reached when no point was chosen or the chosen one is gone. The remembered key is looked up
    // in the points of all servers, so a choice from last time comes back as soon as its server
    // answers; an empty key skips the search.
    const QString remembered = QSettings().value(kLastPointKey).toString();
    int chosen = -1;
    for (int index = 0; !remembered.isEmpty() && index < m_points.size() && chosen < 0; ++index) {
        const SubmitPointRecord& point = m_points.at(index);
        if (submitPointKey(point.serverId, point.flowId, point.pointId) == remembered)
            chosen = index;
    }
    submitPointChanged(chosen);
}

// The remembered point stays remembered: when the user adds its server again, its point is chosen
// again once the server's points arrive.
void SubmittingDialog::dropPointsOfGoneConnections()
{
    if (std::none_of(m_points.cbegin(), m_points.cend(), isOfGoneConnection))
        return;
    const bool hadCurrent = isCurrentValid();
    const SubmitPointRecord kept = hadCurrent ? m_points.at(m_currentIndex) : SubmitPointRecord();
    m_points.erase(std::remove_if(m_points.begin(), m_points.end(), isOfGoneConnection), m_points.end());
    const int index = hadCurrent ? indexOf(kept) : -1;
    // The point survived and may merely have moved up the list, so the index is corrected and the
    // typed fields are kept.
    if (index >= 0)
        m_currentIndex = index;
    else if (hadCurrent)
        submitPointChanged(-1);
    updateButtonsState();
}

// A point is recognised by its point, server and flow ids together. Names, picture and metadata
// are left out, so a refreshed record still counts as the same point.
int SubmittingDialog::indexOf(const SubmitPointRecord& point) const
{
    for (int index = 0; index < m_points.size(); ++index) {
        const SubmitPointRecord& listed = m_points.at(index);
        if (listed.pointId == point.pointId && listed.serverId == point.serverId && listed.flowId == point.flowId)
            return index;
    }
    return -1;
}

void SubmittingDialog::submitPointChanged(int index)
{
    // An index outside the list becomes -1, so executeDialog() may ask for index 0 even when the
    // list is empty.
    m_currentIndex = index >= 0 && index < m_points.size() ? index : -1;
    if (m_currentIndex < 0) {
        m_pointName->clear();
        m_pointPicture->clear();
        m_explorer->loadFields(QString());
        m_explorer->startAtTop(TorvexSupportUI::GTSUMetadataExplorer::Focus::FirstField);
        m_okReason->setReason(tr("Choose a submit point with \"Select...\"."));
        // Returning here leaves the settings as they are: just a real choice is remembered.
        return;
    }
    const SubmitPointRecord& point = m_points.at(m_currentIndex);
    showPoint(point);
    QSettings().setValue(kLastPointKey, submitPointKey(point.serverId, point.flowId, point.pointId));
    // The key goes in before the fields, so the explorer already has this point's key when it
    // loads them.
    m_explorer->setSettingsKey(metadataSettingsKey(ulong(point.serverId), point.flowId, point.pointId));
    m_explorer->loadFields(point.metadataXml);
    // Another point's fields start at their top, where the focus goes too: the last point's scroll
    // position could leave the focus in a field out of sight.
    m_explorer->startAtTop(TorvexSupportUI::GTSUMetadataExplorer::Focus::FirstField);
    // The explorer alone: the job name's rule applies again at the next edit.
    m_okReason->setReason(m_explorer->incompleteReason());
}

void SubmittingDialog::showPoint(const SubmitPointRecord& point)
{
    // A point without a display name is shown as "Point - Server - Flow". The three names go
    // through one arg() call, so a "%2" inside a name is not taken for a placeholder.
    m_pointName->setText(point.displayName.isEmpty()
            ? QStringLiteral("%1 - %2 - %3").arg(point.pointName, point.serverName, point.flowName)
            : point.displayName);
    QPixmap picture = submitPointPicture(point.thumbnail);
    // Larger pictures shrink to fit the square, 64 x 32 to 32 x 16; smaller ones keep their size
    // and are centred by the label.
    if (picture.width() > kPictureSide || picture.height() > kPictureSide)
        picture = picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_pointPicture->setPixmap(picture);
}

void SubmittingDialog::cancelClickHandler()
{
    reject();
}

void SubmittingDialog::updateJobNameEnabled()
{
    m_jobName->setEnabled(m_submitAs->currentIndex() == OneJob);
}

void SubmittingDialog::updateButtonsState()
{
    // The first thing missing wins: metadata, then the job name, then the point. The name counts
    // for a job folder alone, so a single file may go with an empty one. An empty reason means
    // that nothing is missing.
    QString reason = m_explorer->incompleteReason();
    if (reason.isEmpty() && isOneJobFolder() && m_jobName->text().isEmpty())
        reason = tr("Enter a job name: the files go as one job folder.");
    // Without a chosen point OK would close the dialog and submit nothing.
    if (reason.isEmpty() && !isCurrentValid())
        reason = tr("Choose a submit point with \"Select...\".");
    m_okReason->setReason(reason);
}

void SubmittingDialog::selectSP()
{
    const int chosen = SelectSubmitPointDialog::selectSubmitPoint(m_points);
    updateButtonsState();
    // After a cancelled chooser the point and its typed fields stay; choosing the same point again
    // loads its fields afresh.
    if (chosen != -1)
        submitPointChanged(chosen);
}

// Prepares the kept dialog for these paths and answers exec()'s result; an empty list answers 0,
// the same as a cancelled dialog. The last chosen point stays, and with none chosen the first in
// the list is taken.
int SubmittingDialog::executeDialog(const QStringList& paths)
{
    if (paths.isEmpty())
        return 0;
    dropPointsOfGoneConnections();
    const bool single = paths.size() == 1;
    m_submitAsLabel->setVisible(!single);
    m_submitAs->setVisible(!single);
    if (single) {
        // One path leaves nothing to collect, so the hidden choice is set back to one job and the
        // name field becomes usable with no proposal in it.
        m_submitAs->setCurrentIndex(OneJob);
        m_jobName->clear();
    } else {
        m_jobName->setText(proposedJobName(paths));
    }
    m_header->setText(headerText(paths));
    m_explorer->loadFields(QString());
    // The dialog is kept between submissions: a new one starts at its first fields (submitPointChanged).
    submitPointChanged(m_currentIndex < 1 ? 0 : m_currentIndex);
    m_files = paths;
    // Needed after m_files is set: the signals raised above still judged the job name by the
    // previous paths, and submitPointChanged() reported on the metadata alone.
    updateButtonsState();
    updateJobNameEnabled();
    // The keep-or-delete choice stays as the user left it last time.
    return exec();
}

QString SubmittingDialog::headerText(const QStringList& paths) const
{
    if (paths.size() == 1) {
        const QString& path = paths.first();
        const QFileInfo info(path);
        QString name = QVCore::StaticFileManager::getFileDirOrDriveName(path);
        if (name.isEmpty())
            name = path;
        if (info.isFile())
            return tr("Submitting file: '%1'").arg(name);
        if (info.isDir())
            return tr("Submitting folder: '%1'").arg(name);
        return QLatin1Char('\'') + name + QLatin1Char('\'');
    }
    int files = 0;
    int folders = 0;
    // A path that is neither file nor folder is left out of both counts: two files and a missing
    // one read "Submitting 2 files".
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile())
            ++files;
        else if (info.isDir())
            ++folders;
    }
    if (files > 0 && folders > 0)
        return tr("Submitting %1 files and %2 folders").arg(files).arg(folders);
    if (files > 0)
        return tr("Submitting %1 files").arg(files);
    if (folders > 0)
        return tr("Submitting %1 folders").arg(folders);
    return QString();
}

QString SubmittingDialog::proposedJobName(const QStringList& paths)
{
    // The folder that holds the first path gives the name: "/work/ads/a.pdf" proposes "ads".
    // cleanPath() drops a trailing slash, so the folder "/work/ads/" proposes its parent "work"
    // and not itself. A file directly in "/" gives an empty proposal.
    return paths.isEmpty() ? QString() : QFileInfo(QDir::cleanPath(paths.first())).dir().dirName();
}

bool SubmittingDialog::isOneJobFolder() const
{
    // The count is needed beside the choice, since executeDialog() sets the choice to OneJob for a
    // single path too.
    return m_files.size() >= 2 && m_submitAs->currentIndex() == OneJob;
}

bool SubmittingDialog::isCurrentValid() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_points.size();
}

} // namespace Client09
