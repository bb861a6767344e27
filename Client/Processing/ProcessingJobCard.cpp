#include "Client/Processing/ProcessingJobCard.h"

#include "BasicQtGui/Cards/CardHostProtocol.h"
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "Client/JobsPane/JobFields.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Client09 {

namespace {

const QChar kUnfoldedMark(0x25BC);
const QChar kFoldedMark(0x25BA);
constexpr int kPreviewSide = 140;
constexpr int kSeparatorSpaces = 70;
constexpr int kBottomMargin = 3;
// Of the links' row: the least room before its first link and after its arrow.
constexpr int kLinksMargin = 15;

// Shared by every card of the process and never freed, so no picture outlives the application.
const QPixmap& lockPicture()
{
    static const QPixmap* const picture = new QPixmap(QStringLiteral(":/PxClient/Images/img_lock.png"));
    return *picture;
}

const QPixmap& unlockPicture()
{
    static const QPixmap* const picture = new QPixmap(QStringLiteral(":/PxClient/Images/img_unlock.png"));
    return *picture;
}

// The card layout reads an offset of magnitude at most 1 as a fraction of the card's extent. The
// offsets worked out from the card's width are pixels, so one pixel either way is nudged out of
// that range (it still truncates to that pixel) instead of jumping across the whole card.
float pixels(int offset)
{
    return std::abs(offset) == 1 ? float(offset) * 1.001f : float(offset);
}

} // namespace

ProcessingJobCard::ProcessingJobCard(QWidget* host)
    : m_host(host)
{
    lockPicture();
    unlockPicture();
    createElements();
    createActions();

    connect(m_view, &ViewButton::click, this, [this] { emit actionPressed(ViewAction); });
    connect(m_edit, &ViewButton::click, this, [this] { emit actionPressed(EditAction); });
    connect(m_moreActions, &ViewButton::click, this, &ProcessingJobCard::moreActionsPressedHandler);
    connect(m_arrow, &ViewButton::click, this, &ProcessingJobCard::moreActionsPressedHandler);
    connect(m_previewToggle, &ViewButton::click, this, &ProcessingJobCard::previewPressedHandler);
}

ProcessingJobCard::~ProcessingJobCard() = default;

void ProcessingJobCard::createElements()
{
    m_preview = create<ViewPixmap>(PixmapElement);
    m_preview->setSizeMode(ViewWidgetBase::KeepProportions);

    m_labels = create<TextColumn>(TextColumnElement);
    m_labels->setBold(true);
    m_labels->setAlignment(TextString::Right);
    m_values = create<TextColumn>(TextColumnElement);

    const auto link = [this](const QString& text) {
        auto* button = create<ViewButton>(ButtonElement);
        button->setType(ViewButton::Link);
        button->setText(text);
        return button;
    };
    // Verbs: the links open the job's file to look at or to change it (not the menus' nouns).
    m_view = link(tr("View", "link: open the job's file to look at it"));
    m_edit = link(tr("Edit", "link: open the job's file to change it"));
    m_edit->setEnabled(false);
    m_moreActions = link(tr("More Actions"));

    m_arrowPicture = QPixmap(QStringLiteral(":/PxClient/Images/img_ArrowActions.png"));
    m_arrow = create<ViewButton>(ButtonElement);
    m_arrow->setType(ViewButton::Picture);
    m_arrow->setPixmap(&m_arrowPicture);

    // An inactive link of blanks: a grey underline across the card.
    m_separator = link(QString(kSeparatorSpaces, QLatin1Char(' ')));
    m_separator->setEnabled(false);

    m_previewToggle = create<ViewButton>(ButtonElement);
    m_previewToggle->setType(ViewButton::FramedText);
    m_previewToggle->setFramed(false);
    m_previewToggle->setText(QString(kUnfoldedMark));

    m_previewCaption = create<TextString>(TextStringElement);
    m_previewCaption->setText(tr("Preview"), false);
    m_fileNameCaption = create<TextString>(TextStringElement);
    m_fileNameCaption->setText(tr("Filename"), true);
    m_fileNameCaption->setAlignment(TextString::Right);

    m_lock = create<ViewButton>(ButtonElement);
    m_lock->setType(ViewButton::Picture);
    m_lock->setPixmap(&unlockPicture());

    m_fileName = create<TextString>(TextStringElement);
    m_fileName->setSizeMode(ViewWidgetBase::SizeFollowsText);
}

void ProcessingJobCard::createActions()
{
    static const char* const texts[] = {
        QT_TR_NOOP("Save Copy As..."), QT_TR_NOOP("Revert Job"), QT_TR_NOOP("Lock Job"), QT_TR_NOOP("Unlock Job"),
        QT_TR_NOOP("Replace Job"), QT_TR_NOOP("View Report"), QT_TR_NOOP("Save Report..."),
    };
    static_assert(std::size(texts) == ViewAction, "a text for each entry of the More Actions menu");
    for (const char* text : texts) {
        const auto kind = CardAction(m_actions.size());
        m_actions << new QAction(tr(text), this);
        connect(m_actions.last(), &QAction::triggered, this, [this, kind] { emit actionPressed(kind); });
    }
}

ViewWidgetBase* ProcessingJobCard::createElement(int kind, QWidget* host)
{
    ViewWidgetBase* element = BaseCard::createElement(kind, host);
    if (!element || !host)
        return element;
    if (kind == ButtonElement)
        CardHost::connectButton(host, element, true);
    if (kind == ButtonElement || kind == TextColumnElement || kind == TextStringElement)
        CardHost::connectToolTips(host, element);
    return element;
}

QFont ProcessingJobCard::hostFont() const
{
    return m_host ? m_host->font() : QGuiApplication::font();
}

int ProcessingJobCard::labelWidth() const
{
    return qMax(m_fontSize * 100 / 14, m_labels->widestLineWidth(hostFont()));
}

int ProcessingJobCard::fileNameWidth() const
{
    return m_fileName->textWidth(hostFont());
}

int ProcessingJobCard::widthForTexts() const
{
    // The values' column, or the file name with the lock picture after it, whichever is wider, and
    // a margin before the card's edge as wide as the one before the captions.
    constexpr int kRightMargin = 5;
    const int values = qMax(m_values->widestLineWidth(hostFont()), fileNameWidth() + m_fontSize + 3);
    // The links' row whole with the arrow beside it ("Afficher  Modifier  Autres actions" is wider
    // than the English), as far from the card's edges as the separator under it.
    const int links = linksWidth() + m_fontSize / 3 + 4 + 2 * kLinksMargin;
    return qMax(labelWidth() + 20 + values + kRightMargin, links);
}

int ProcessingJobCard::linksWidth() const
{
    return int(m_view->width() + m_edit->width() + m_moreActions->width()) + 75;
}

void ProcessingJobCard::layoutElements(const QRect& rect)
{
    const int width = rect.width();
    const int labels = labelWidth();
    const int values = width - labels - 20;

    anchor(m_previewToggle, TopSide, 8, nullptr);
    anchor(m_previewToggle, LeftSide, 15, nullptr);
    m_previewToggle->setWidth(10);

    anchor(m_previewCaption, TopSide, 10, nullptr);
    anchor(m_previewCaption, LeftSide, 3, m_previewToggle);
    setKeepVisible(m_previewCaption, true);

    anchor(m_preview, LeftSide, pixels(width / 2 - kPreviewSide / 2), nullptr);
    anchor(m_preview, TopSide, 15, m_previewToggle);
    const float side = m_previewUnfolded ? kPreviewSide : 0;
    m_preview->setSize(side, side);

    // View, Edit and More Actions centred under the preview, the arrow beside them.
    const int links = linksWidth();
    anchor(m_view, LeftSide, pixels(qMax(kLinksMargin, width / 2 - links / 2)), nullptr);
    anchor(m_view, TopSide, 10, m_preview);
    anchor(m_edit, LeftSide, 25, m_view);
    anchor(m_edit, TopSide, 10, m_preview);
    anchor(m_moreActions, LeftSide, 25, m_edit);
    anchor(m_moreActions, TopSide, 10, m_preview);
    anchor(m_arrow, TopSide, 15, m_preview);
    anchor(m_arrow, LeftSide, 2, m_moreActions);
    setKeepVisible(m_arrow, true);
    const float arrowSide = float(m_fontSize / 3 + 2);
    m_arrow->setSize(arrowSide, arrowSide);

    anchor(m_separator, TopSide, 0, m_view);
    anchor(m_separator, LeftSide, pixels(width * 15 / 240), nullptr);
    m_separator->setWidth(float(width - width * 30 / 240));

    // The file name line: caption, name cut before the lock picture, lock.
    anchor(m_fileNameCaption, TopSide, 10, m_separator);
    anchor(m_fileNameCaption, LeftSide, 5, nullptr);
    m_fileNameCaption->setWidth(float(labels + 5));
    setKeepVisible(m_fileNameCaption, true);
    anchor(m_fileName, TopSide, 10, m_separator);
    anchor(m_fileName, LeftSide, 10, m_fileNameCaption);
    setKeepVisible(m_fileName, true);
    if (m_fileName->width() > float(values))
        m_fileName->setWidth(float(values));
    anchor(m_lock, TopSide, 10, m_separator);
    anchor(m_lock, LeftSide, 3, m_fileName);
    setKeepVisible(m_lock, true);
    m_lock->setSize(float(m_fontSize), float(m_fontSize));

    // The columns fill the card below the file name line down to the bottom margin.
    const float columnsTop = m_fileNameCaption->y() + m_fileNameCaption->height();
    const float columnsHeight = float(rect.bottom() + 1 - kBottomMargin) - columnsTop;
    anchor(m_labels, TopSide, 0, m_fileNameCaption);
    anchor(m_labels, LeftSide, 5, nullptr);
    m_labels->setWidth(float(labels));
    m_labels->setHeight(columnsHeight);
    showOnlyWith(m_labels, m_values);
    setKeepVisible(m_labels, true);
    anchor(m_values, TopSide, 0, m_fileNameCaption);
    anchor(m_values, LeftSide, 15, m_labels);
    m_values->setWidth(float(values));
    m_values->setHeight(columnsHeight);
    setKeepVisible(m_values, true);
}

void ProcessingJobCard::setGeometry(const QRect& rect, BaseCard* model)
{
    BaseCard::setGeometry(rect, model);
    const int labels = labelWidth();
    const int values = rect.width() - labels - 20;
    m_labels->setWidth(float(labels));
    m_values->setWidth(float(values));
    m_fileName->setWidth(float(qMin(fileNameWidth(), values - (m_fontSize + 3))));
    BaseCard::setGeometry(rect, model);
}

int ProcessingJobCard::heightForLines(int width, int lineHeight)
{
    // Tall enough that the columns' top does not depend on it.
    constexpr int kAmpleHeight = 10000;
    setFontSize(lineHeight);
    setGeometry(QRect(0, 0, width, kAmpleHeight), nullptr);
    // Line i is drawn one line height below the column's top plus i lines.
    const int lines = int(m_labels->lines().size());
    return int(std::ceil(m_labels->y())) + (lines + 1) * lineHeight + kBottomMargin;
}

void ProcessingJobCard::setFontSize(int size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    m_labels->setLineHeight(size);
    m_values->setLineHeight(size);
}

void ProcessingJobCard::appendLine(const QString& caption, const JobInfo09& job, JobColumn column)
{
    appendTexts(caption, jobDisplayText(job, column));
}

void ProcessingJobCard::appendBlankLine()
{
    appendTexts(QStringLiteral(" "), QStringLiteral(" "));
}

void ProcessingJobCard::appendTexts(const QString& caption, const QString& value)
{
    m_labels->appendText(caption, -1);
    m_values->appendText(value, -1);
}

void ProcessingJobCard::updateTexts(const JobInfo09& job, const QPixmap* picture)
{
    if (picture) {
        m_preview->setPixmap(*picture);
        m_preview->setShadow(job.heavyInfo.pictureShadow);
    }
    setCardId(job.id);
    m_labels->clear();
    m_values->clear();
    m_fileName->setText(jobDisplayText(job, JobNameColumn), false);

    // Each line names its caption and when it shows; its value is the column's text in the jobs
    // table (JobFields), so table and card agree.
    const JobFileInfo& file = job.fileInfo;
    const HeavyJobInfo09& heavy = job.heavyInfo;
    appendLine(tr("Status"), job, StatusColumn);
    if (!job.userName.isEmpty())
        appendLine(tr("User"), job, UserColumn);
    appendLine(tr("Server"), job, ServerColumn);
    appendLine(tr("Flow"), job, FlowColumn);
    if (!job.submittedTo.isEmpty())
        appendLine(tr("Submitted to"), job, SubmittedToColumn);
    appendLine(tr("Checkpoint"), job, CheckpointColumn);
    appendBlankLine();
    appendLine(tr("Type"), job, TypeColumn);
    if (file.size > 0)
        appendLine(tr("Size"), job, SizeColumn);
    if (heavy.width != 0 && heavy.height != 0)
        appendLine(tr("Dimensions"), job, DimensionsColumn);
    if (file.filesCount > 0)
        appendLine(tr("Files"), job, FilesColumn);
    if (heavy.pages != 0)
        appendLine(tr("Pages"), job, PagesColumn);
    appendBlankLine();
    if (!job.state.isEmpty()) {
        appendLine(tr("State"), job, StateColumn);
        appendBlankLine();
    }
    if (!job.initiated.isEmpty())
        appendLine(tr("Initiated"), job, InitiatedColumn);
    appendLine(tr("Refreshed"), job, RefreshedColumn);
    if (!file.modified.isEmpty())
        appendLine(tr("Modified"), job, ModifiedColumn);
    if (job.status == JobStatusSubmitting || job.status == JobStatusReplacing)
        appendLine(tr("Transferred"), job, TransferredColumn);
    if (!job.state.isEmpty())
        appendLine(tr("In State Since"), job, InStateSinceColumn);
    if (job.status == JobStatusAlert)
        appendLine(tr("On Alert Since"), job, OnAlertSinceColumn);

    // One pass over each text, so a '%' in the job name never takes the owner's place.
    if (job.isLocked) {
        m_lock->setPixmap(&lockPicture());
        m_lock->setToolTipText(tr("The Job '%1' is locked by %2").arg(job.name, job.clientLock));
    } else {
        m_lock->setPixmap(&unlockPicture());
        m_lock->setToolTipText(tr("The Job '%1' is not locked").arg(job.name));
    }

    const bool alert = job.status == JobStatusAlert;
    m_editAllowed = alert && job.isAllowReplacingJob;
    action(RevertAction)->setEnabled(m_editAllowed);
    action(ReplaceAction)->setEnabled(m_editAllowed);
    const bool report = alert && job.isEnableReportViewing && !job.reportFileName.isEmpty();
    action(ViewReportAction)->setEnabled(report);
    action(SaveReportAction)->setEnabled(report);
    const bool lockedAlert = alert && !job.clientLock.isEmpty();
    action(LockAction)->setEnabled(!lockedAlert);
    action(UnlockAction)->setEnabled(lockedAlert);
}

void ProcessingJobCard::updateButtons(bool actionsDisabled)
{
    const bool active = !actionsDisabled;
    m_view->setEnabled(active);
    m_moreActions->setEnabled(active);
    m_lock->setEnabled(active);
    m_arrow->setEnabled(active);
    m_edit->setEnabled(active && m_editAllowed);
}

QList<QAction*> ProcessingJobCard::menuActions() const
{
    QList<QAction*> entries;
    for (CardAction kind : {LockAction, UnlockAction, ReplaceAction, RevertAction}) {
        if (action(kind)->isEnabled())
            entries << action(kind);
    }
    entries << action(SaveCopyAction);
    for (CardAction kind : {ViewReportAction, SaveReportAction}) {
        if (action(kind)->isEnabled())
            entries << action(kind);
    }
    return entries;
}

void ProcessingJobCard::moreActionsPressedHandler()
{
    auto* menu = new QMenu;
    menu->addActions(menuActions());
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

void ProcessingJobCard::previewPressedHandler()
{
    m_previewUnfolded = m_previewToggle->text() != QString(kUnfoldedMark);
    m_previewToggle->setText(QString(m_previewUnfolded ? kUnfoldedMark : kFoldedMark));
    const float side = m_previewUnfolded ? kPreviewSide : 0;
    m_preview->setVisible(m_previewUnfolded);
    m_preview->setSize(side, side);
    if (m_host) {
        m_host->updateGeometry();
        m_host->update();
    }
}

} // namespace Client09
