// Both job cards against the jobs table: every value a card shows is the text of its column in the
// job model, for records with a distinct value in every field, in the statuses that bring out the
// lines shown only sometimes.
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "Client/JobsPane/JobCard.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/Processing/ProcessingJobCard.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QSet>
#include <QTest>

#include <memory>

using Client09::JobColumn;

namespace {

using ColumnOfLabel = QMap<QString, JobColumn>;

// The column each line of the jobs pane's card shows, by its label.
const ColumnOfLabel& jobCardColumns()
{
    static const ColumnOfLabel columns = {
        {"Status:", Client09::StatusColumn}, {"Refreshed:", Client09::RefreshedColumn},
        {"Server:", Client09::ServerColumn}, {"Locked:", Client09::LockedStateColumn},
        {"Type:", Client09::TypeColumn}, {"Size:", Client09::SizeColumn}, {"Files:", Client09::FilesColumn},
        {"Pages:", Client09::PagesColumn}, {"Dimensions:", Client09::DimensionsColumn},
        {"Modified:", Client09::ModifiedColumn}, {"On Hold Since:", Client09::OnHoldSinceColumn},
        {"Flow:", Client09::FlowColumn}, {"User:", Client09::UserColumn},
        {"Submitted to:", Client09::SubmittedToColumn}, {"Initiated:", Client09::InitiatedColumn},
        {"Checkpoint:", Client09::CheckpointColumn}, {"On Alert Since:", Client09::OnAlertSinceColumn},
        {"Transferred:", Client09::TransferredColumn}, {"State:", Client09::StateColumn},
        {"In State Since:", Client09::InStateSinceColumn}};
    return columns;
}

// The same for the processing dialog's card, whose lock is a picture, not a line.
const ColumnOfLabel& processingCardColumns()
{
    static const ColumnOfLabel columns = {
        {"Status", Client09::StatusColumn}, {"User", Client09::UserColumn}, {"Server", Client09::ServerColumn},
        {"Flow", Client09::FlowColumn}, {"Submitted to", Client09::SubmittedToColumn},
        {"Checkpoint", Client09::CheckpointColumn}, {"Type", Client09::TypeColumn}, {"Size", Client09::SizeColumn},
        {"Dimensions", Client09::DimensionsColumn}, {"Files", Client09::FilesColumn},
        {"Pages", Client09::PagesColumn}, {"State", Client09::StateColumn}, {"Initiated", Client09::InitiatedColumn},
        {"Refreshed", Client09::RefreshedColumn}, {"Modified", Client09::ModifiedColumn},
        {"Transferred", Client09::TransferredColumn}, {"In State Since", Client09::InStateSinceColumn},
        {"On Alert Since", Client09::OnAlertSinceColumn}};
    return columns;
}

// A job with its own text in every field, each naming the field, so a line that shows another
// field's value cannot pass.
JobInfo09 fullJob(const QString& prefix, int status)
{
    JobInfo09 job;
    job.id = QStringLiteral("101_") + prefix;
    job.prefix = prefix;
    job.connectionId = 101;
    job.name = prefix + QStringLiteral(" name.pdf");
    job.status = status;
    job.refreshed = QStringLiteral("refreshed 01/02/26 3:04 AM");
    job.serverName = QStringLiteral("server name");
    job.fileInfo.fileType = QStringLiteral("pdf");
    job.fileInfo.setSize(5 * 1024 * 1024 + 17);
    job.fileInfo.filesCount = 3;
    job.fileInfo.filesCountUnknown = false;
    job.heavyInfo.pages = 12;
    job.heavyInfo.width = 595;
    job.heavyInfo.height = 842;
    job.fileInfo.modified = QStringLiteral("modified 01/02/26 3:05 AM");
    job.flowName = QStringLiteral("flow name");
    job.onHoldSince = QStringLiteral("on hold 01/02/26 3:06 AM");
    job.userName = QStringLiteral("user name");
    job.submittedTo = QStringLiteral("submit point");
    job.initiated = QStringLiteral("initiated 01/02/26 3:07 AM");
    job.checkpointName = QStringLiteral("check point");
    job.onAlertSince = QStringLiteral("on alert 01/02/26 3:08 AM");
    job.state = QStringLiteral("state text");
    job.inStateSince = QStringLiteral("in state 01/02/26 3:09 AM");
    job.clientLock = QStringLiteral("lock owner");
    job.isLocked = true;
    job.familyStarter = QStringLiteral("family starter");
    job.metadataXml = QStringLiteral(
        "<ValueDescription Type=\"metadatafields\">"
        "<Customer LocalizedTagName=\"Customer\" ReadOnly=\"Yes\" DisplayField=\"Yes\">ACME</Customer>"
        "</ValueDescription>");
    return job;
}

// The records: an alert job (its check point and alert time show), an upload (its progress shows)
// and a job with unusual values: an unknown type, numbers read unsigned, no lock.
struct Records
{
    Records()
    {
        progressor->setStatus(TransferedFile::WaitingForConnection);
        JobInfo09 upload = fullJob(QStringLiteral("U"), JobStatusSubmitting);
        upload.transferProgressor = progressor.get();
        JobInfo09 odd = fullJob(QStringLiteral("O"), JobStatusOnHold);
        odd.fileInfo.fileType = QStringLiteral("<UNKNOWN>");
        odd.heavyInfo.pages = -1;
        odd.heavyInfo.width = -2;
        odd.heavyInfo.height = 3;
        odd.clientLock.clear();
        odd.isLocked = false;
        model.addJobs({fullJob(QStringLiteral("A"), JobStatusAlert), upload, odd});
    }

    // The table's text of the record's column.
    QString tableText(int row, JobColumn column) const
    {
        return model.index(row, column).data(Qt::DisplayRole).toString();
    }
    JobInfo09 record(int row) const
    {
        return model.index(row, 0).data(Client09::JobRecordRole).value<JobInfo09>();
    }

    std::unique_ptr<TransferProgressor> progressor = std::make_unique<TransferProgressor>();
    Client09::JobModel model;
};

// Compares label and value columns line by line with the table; blank lines are left out. Adds the
// labels met to `shown` and describes every line that disagrees.
QStringList disagreements(const Records& records, int row, const TextColumn& labels, const TextColumn& values,
                          const ColumnOfLabel& columnOfLabel, QSet<QString>& shown)
{
    QStringList faults;
    const QList<TextColumn::Line>& labelLines = labels.ownLines();
    const QList<TextColumn::Line>& valueLines = values.ownLines();
    if (labelLines.size() != valueLines.size())
        faults << QStringLiteral("%1 labels, %2 values").arg(labelLines.size()).arg(valueLines.size());
    for (int i = 0; i < qMin(labelLines.size(), valueLines.size()); ++i) {
        const QString label = labelLines.at(i).fullText;
        if (label.trimmed().isEmpty())
            continue;
        shown.insert(label);
        if (!columnOfLabel.contains(label)) {
            faults << QStringLiteral("a line of no column: %1").arg(label);
            continue;
        }
        const QString table = records.tableText(row, columnOfLabel.value(label));
        if (valueLines.at(i).fullText != table)
            faults << QStringLiteral("%1 shows \"%2\", the table \"%3\"").arg(label, valueLines.at(i).fullText, table);
    }
    return faults;
}

QSet<QString> labelsOf(const ColumnOfLabel& columns)
{
    const QStringList labels = columns.keys();
    return QSet<QString>(labels.begin(), labels.end());
}

} // namespace

class tst_JobCardValues : public QObject
{
    Q_OBJECT

private slots:
    void jobCardShowsTheTableTexts();
    void processingCardShowsTheTableTexts();
};

void tst_JobCardValues::jobCardShowsTheTableTexts()
{
    const Records records;
    QSet<QString> shown;
    for (int row = 0; row < records.model.rowCount(); ++row) {
        const JobInfo09 job = records.record(row);
        Client09::JobCard card(nullptr);
        card.updateTexts(job, nullptr, true);
        QCOMPARE(card.name()->text(), records.tableText(row, Client09::JobNameColumn));
        // The fourth pair holds the read-only metadata fields, which are not columns.
        for (int pair = 0; pair < 3; ++pair) {
            const QStringList faults = disagreements(records, row, *card.column(2 * pair), *card.column(2 * pair + 1),
                                                     jobCardColumns(), shown);
            QVERIFY2(faults.isEmpty(), qPrintable(job.id + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        }
    }
    QCOMPARE(shown, labelsOf(jobCardColumns()));
}

void tst_JobCardValues::processingCardShowsTheTableTexts()
{
    const Records records;
    QSet<QString> shown;
    for (int row = 0; row < records.model.rowCount(); ++row) {
        const JobInfo09 job = records.record(row);
        Client09::ProcessingJobCard card(nullptr);
        card.updateTexts(job, nullptr);
        QCOMPARE(card.fileName()->text(), records.tableText(row, Client09::JobNameColumn));
        const QStringList faults =
            disagreements(records, row, *card.labelColumn(), *card.valueColumn(), processingCardColumns(), shown);
        QVERIFY2(faults.isEmpty(), qPrintable(job.id + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
    }
    QCOMPARE(shown, labelsOf(processingCardColumns()));
}

QTEST_MAIN(tst_JobCardValues)
#include "tst_JobCardValues.moc"
