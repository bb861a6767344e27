// The job card's texts and buttons, refilled from the job record before every paint.
#include "Client/JobsPane/JobCard.h"

#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "Client/JobsPane/JobFields.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "XmlVocabulary/XMLKey.h"

#include <QSignalMapper>

namespace Client09 {

namespace {

constexpr int kTextColumns = 16;
constexpr int kTextTopSet = 8;

} // namespace

void JobCard::updateTexts(const JobInfo09& job, const QPixmap* picture, bool withButtons)
{
    if (picture) {
        m_picture->setPixmap(*picture);
        m_picture->setShadow(job.heavyInfo.pictureShadow);
        // A thumbnail (the shadowed picture) uses the room a large card gives it.
        m_picture->setFillsBox(job.heavyInfo.pictureShadow);
    }
    setCardId(job.id);
    for (TextColumn* column : std::as_const(m_columns))
        column->clear();
    m_filledPairs.fill(false);
    m_statusLines = 1;
    m_name->setText(jobDisplayText(job, JobNameColumn), true);

    // Each line names its label, its pair and when it shows; its value is the column's text in the
    // jobs table (JobFields), so table and card agree.
    appendLine(0, tr("Status:"), job, StatusColumn);
    appendLine(0, tr("Refreshed:"), job, RefreshedColumn);
    appendLine(0, tr("Server:"), job, ServerColumn);
    appendLine(0, tr("Locked:"), job, LockedStateColumn);

    const JobFileInfo& file = job.fileInfo;
    appendLine(1, tr("Type:"), job, TypeColumn);
    if (file.size > 0)
        appendLine(1, tr("Size:"), job, SizeColumn);
    if (file.filesCount > 0)
        appendLine(1, tr("Files:"), job, FilesColumn);
    const HeavyJobInfo09& heavy = job.heavyInfo;
    if (heavy.pages != 0)
        appendLine(1, tr("Pages:"), job, PagesColumn);
    if (heavy.width != 0 && heavy.height != 0)
        appendLine(1, tr("Dimensions:"), job, DimensionsColumn);
    if (!job.onHoldSince.isEmpty() && job.status != JobStatusCompleted)
        appendLine(2, tr("On Hold Since:"), job, OnHoldSinceColumn);
    if (!file.modified.isEmpty())
        appendLine(1, tr("Modified:"), job, ModifiedColumn);

    appendLine(2, tr("Flow:"), job, FlowColumn);
    if (!job.userName.isEmpty())
        appendLine(2, tr("User:"), job, UserColumn);
    if (!job.submittedTo.isEmpty())
        appendLine(2, tr("Submitted to:"), job, SubmittedToColumn);
    if (!job.initiated.isEmpty())
        appendLine(2, tr("Initiated:"), job, InitiatedColumn);
    if (job.status == JobStatusAlert) {
        appendLine(2, tr("Checkpoint:"), job, CheckpointColumn);
        appendLine(2, tr("On Alert Since:"), job, OnAlertSinceColumn);
    }
    // Not when the status tells the transfer's state already (an answer lost).
    if ((job.status == JobStatusSubmitting || job.status == JobStatusReplacing)
        && jobDisplayText(job, TransferredColumn) != jobDisplayText(job, StatusColumn))
        appendLine(2, tr("Transferred:"), job, TransferredColumn);
    if (!job.state.isEmpty()) {
        appendLine(2, tr("State:"), job, StateColumn);
        appendLine(2, tr("In State Since:"), job, InStateSinceColumn);
    }
    appendMetadataLines(job.metadataXml);

    updateButtons(job, withButtons);
    for (int n = 0; n < kTextTopSet; ++n)
        m_columns[n]->setContinuation(m_columns[n + kTextTopSet]);
}

bool JobCard::usesMetadataPair() const
{
    return !m_columns[6]->ownLines().isEmpty();
}

void JobCard::appendLine(int pair, const QString& label, const JobInfo09& job, JobColumn column)
{
    appendTexts(pair, label, jobDisplayText(job, column));
}

void JobCard::appendTexts(int pair, const QString& label, const QString& value)
{
    m_filledPairs[pair] = true;
    m_columns[2 * pair]->appendText(label, kNoKind);
    m_columns[2 * pair + 1]->appendText(value, kNoKind);
}

// One line per read-only field: the tag name, with a colon when the field has a value, and the
// value, masked when it is a secret, without the secrets in it otherwise.
void JobCard::appendMetadataLines(const QString& metadataXml)
{
    m_carriesMetadata = !metadataXml.isEmpty();
    if (!m_carriesMetadata)
        return;
    using QVCore::XMLKey;
    const QList<QVCore::FlowObjectField> fields = MetadataFields(metadataXml).getFields();
    for (const QVCore::FlowObjectField& field : fields) {
        if (!MetadataFields::isReadOnlyField(field))
            continue;
        const QString tagName = field.getProperty(XMLKey::LOCALIZEDTAGNAME);
        const QString value = field.getValue();
        appendTexts(3, value.isEmpty() ? tagName : tagName + QLatin1Char(':'),
                    MetadataFields::isSecretField(field) ? QVCore::maskedSecret(value)
                                                         : MetadataFields::valueWithoutSecrets(field));
    }
}

void JobCard::updateButtons(const JobInfo09& job, bool withButtons)
{
    for (ViewButton* button : {m_topButton, m_centralButton, m_bottomButton})
        m_mapper->removeMappings(button);
    const auto hideAll = [this] {
        for (ViewButton* button : {m_topButton, m_centralButton, m_bottomButton})
            setElementVisible(button, false);
    };
    if (!withButtons) {
        hideAll();
        return;
    }
    switch (job.status) {
    case 0:
    case JobStatusSubmitted:
    case JobStatusProcessing:
    case JobStatusOnHold:
    case JobStatusCompleted:
        hideAll();
        return;
    case JobStatusSubmitting:
    case JobStatusReplacing:
        hideAll();
        // The server could not tell whether it has the upload: the user sends it again or drops it.
        if (job.transferedFile && job.transferedFile->awaitsChoice())
            showButton(m_centralButton, tr("Send again"), QStringLiteral("Send again:") + job.id);
        showButton(m_bottomButton, tr("Cancel"), QStringLiteral("Cancel:") + job.id);
        return;
    case JobStatusAlert:
        break;
    default:
        return;
    }
    hideAll();
    if (!job.canRouteFromCard()) {
        showButton(m_bottomButton, tr("Process"), QStringLiteral("Process:") + job.id);
        return;
    }
    // The connections fill the stack from the top down to the Bottom button.
    QList<ViewButton*> stack = {m_topButton, m_centralButton, m_bottomButton};
    const QList<PushConnection>& connections = job.pushConnections;
    if (connections.isEmpty()) {
        m_centralButton->setText(tr("<Error>"));
        return;
    }
    stack = stack.mid(stack.size() - connections.size());
    for (int i = 0; i < connections.size(); ++i) {
        const PushConnection& connection = connections.at(i);
        showButton(stack.at(i), connection.name, QStringLiteral("Push to:%1:%2").arg(job.id, connection.id));
    }
}

void JobCard::showButton(ViewButton* button, const QString& caption, const QString& text)
{
    button->setText(caption);
    m_mapper->setMapping(button, text);
    setElementVisible(button, true);
}

} // namespace Client09
