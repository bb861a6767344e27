/*
 * Describes each job column as one row of a constant table, whose function pointers turn a job
 * record into display text, sort value, date, rule text and search texts. The public functions
 * read that table: the value lookups index it by column number, while the key, title and search
 * functions walk it in order. A null pointer in a row has a meaning of its own, such as falling
 * back to the displayed text. Table position, column number and attribute number have to agree,
 * which is checked at compile time.
 */
#include "Client/JobsPane/JobFields.h"

#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/Files/BaseFileHandler.h"

#include <QCoreApplication>

namespace Client09 {

namespace {

// Has to equal the context in the QT_TRANSLATE_NOOP marks of the column titles. The marks only let
// the translation tools find the literals; the lookup happens at run time under this name, and
// with a different one the texts would stay in English.
constexpr const char* kContext = "Client09::JobModel";
constexpr bool kShown = true;
constexpr bool kHidden = false;

// Translates at each call, so the constant table can hold plain char pointers and the text follows
// the translator installed at that moment. Without a translation the literal itself comes back.
QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// Pages and dimensions are shown and sorted as unsigned numbers.
quint64 unsignedValue(int value)
{
    // The step through uint keeps the value within 32 bits: -1 becomes 4294967295, where a direct
    // cast to quint64 would give 18446744073709551615. The result therefore also fits the qint64
    // that rules compare for Pages.
    return quint64(uint(value));
}

QString sizeText(const JobInfo09& job)
{
    return QVCore::BaseFileHandler::GetInstance()->sizeToString(job.fileInfo.size);
}

// For a type of "<UNKNOWN>" the column shows and sorts by the translated "undefined", the rules
// compare an empty text, and the search still matches the raw marker.
QString typeText(const JobInfo09& job)
{
    const QString& type = job.fileInfo.fileType;
    return isUnknownFileType(type) ? translated(QT_TRANSLATE_NOOP("Client09::JobModel", "undefined")) : type;
}

// An upload that failed (its file gone, say) waits to be tried again: it is not being sent, which
// its status says rather than "Submitting" or "Replacing". One whose answer was lost says so, as its
// transfer does ("Not confirmed: ..."): the status is where the user looks, in the table as on the
// card, and what it says may be theirs to decide. Filters still take it by its status.
QString shownStatus(const JobInfo09& job)
{
    // The transfer is consulted in these two states alone, so a transfer object left on a job in
    // another status cannot change what that status shows.
    const bool transferring = job.status == JobStatusSubmitting || job.status == JobStatusReplacing;
    // A job without a transfer counts as NotStarted, which matches neither test below and ends at
    // the plain status name.
    const int transfer = transferring && job.transferedFile ? job.transferedFile->status() : TransferedFile::NotStarted;
    if (transfer == TransferedFile::Error)
        return translated(QT_TRANSLATE_NOOP("Client09::JobModel", "Not sent"));
    if (transfer == TransferedFile::Unconfirmed && job.transferProgressor)
        return job.transferProgressor->statusText();
    return localizedStatusName(job.status);
}

QString transferText(const JobInfo09& job)
{
    return job.transferProgressor ? job.transferProgressor->statusText() : QString();
}

// The stored key goes to the rules as it is and to the translation lookup for the column's text,
// so both follow from one test.
QString metadataFlag(const JobInfo09& job)
{
    return metadataKey(!job.metadataXml.isEmpty());
}

// Stands in the Job Name row because a null pointer there would make jobSearchValues add the
// displayed name. JobFilterModel matches the name separately under its own switch; with the name
// in this list, a search limited to the cards would hit names too.
void noSearchText(const JobInfo09&, QStringList&) {}

// Gives the search the field values in place of the column's own text, which only tells whether
// there is metadata. The number of texts varies by job, but Metadata is the last row, so the other
// texts keep their positions.
void appendReadOnlyMetadata(const JobInfo09& job, QStringList& texts)
{
    if (job.metadataXml.isEmpty())
        return;
    // A secret is no text to find a job by: a search would tell it.
    for (const QVCore::FlowObjectField& field : MetadataFields(job.metadataXml).getFields()) {
        // An editable field is left out, and so is a read-only one that is secret. What remains
        // still goes through valueWithoutSecrets, since a field that is no secret itself may hold
        // one in its value.
        if (MetadataFields::isReadOnlyField(field) && !MetadataFields::isSecretField(field))
            texts.append(MetadataFields::valueWithoutSecrets(field));
    }
}

// Each row: column, attribute, column key, filter key, value type and text, alignment, shown by
// default; display, sort value, date seconds, rule text, search texts; where a rule has them, its
// choices and its number (see JobField).
constexpr std::array<JobField, JobColumnCount> kFields = {{
    {JobNameColumn, JobAttribute::JobName, QT_TRANSLATE_NOOP("Client09::JobModel", "Job Name"),
     "Job Name", "String", QT_TRANSLATE_NOOP("QObject", "Job Name"), Qt::AlignLeft, kShown,
     [](const JobInfo09& job) -> QVariant { return job.name; }, nullptr, nullptr, nullptr, noSearchText},
    {StatusColumn, JobAttribute::Status, QT_TRANSLATE_NOOP("Client09::JobModel", "Status"),
     "Status", "Choice", QT_TRANSLATE_NOOP("QObject", "Status"), Qt::AlignLeft, kShown,
     [](const JobInfo09& job) -> QVariant { return shownStatus(job); }, nullptr, nullptr,
     [](const JobInfo09& job) { return statusName(job.status); }, nullptr, jobStatusKeys},
    {RefreshedColumn, JobAttribute::Refreshed, QT_TRANSLATE_NOOP("Client09::JobModel", "Refreshed"),
     "Refreshed", "Date", QT_TRANSLATE_NOOP("QObject", "Refreshed"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.refreshed; }, nullptr,
     [](const JobInfo09& job) { return job.refreshedTime; }, nullptr, nullptr},
    {ServerColumn, JobAttribute::Server, QT_TRANSLATE_NOOP("Client09::JobModel", "Server"),
     "Server", "String", QT_TRANSLATE_NOOP("QObject", "Server"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.serverName; }, nullptr, nullptr, nullptr, nullptr},
    {TypeColumn, JobAttribute::Type, QT_TRANSLATE_NOOP("Client09::JobModel", "Type"),
     "Type", "String", QT_TRANSLATE_NOOP("QObject", "Type"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return typeText(job); }, nullptr, nullptr,
     [](const JobInfo09& job) { return isUnknownFileType(job.fileInfo.fileType) ? QString() : job.fileInfo.fileType; },
     [](const JobInfo09& job, QStringList& texts) { texts.append(job.fileInfo.fileType); }},
    {SizeColumn, JobAttribute::Size, QT_TRANSLATE_NOOP("Client09::JobModel", "Size"),
     "Size", "Units", QT_TRANSLATE_NOOP("QObject", "Size"), Qt::AlignRight, kHidden,
     [](const JobInfo09& job) -> QVariant { return sizeText(job); },
     [](const JobInfo09& job) -> QVariant { return job.fileInfo.size; }, nullptr,
     [](const JobInfo09& job) { return QString::number(job.fileInfo.size); }, nullptr, sizeUnitKeys,
     [](const JobInfo09& job) { return job.fileInfo.size; }},
    {FilesColumn, JobAttribute::Files, QT_TRANSLATE_NOOP("Client09::JobModel", "Files"),
     "Files", "Int", QT_TRANSLATE_NOOP("QObject", "Files"), Qt::AlignRight, kHidden,
     [](const JobInfo09& job) -> QVariant { return QString::number(job.fileInfo.filesCount); },
     [](const JobInfo09& job) -> QVariant { return job.fileInfo.filesCount; }, nullptr, nullptr, nullptr, nullptr,
     [](const JobInfo09& job) { return job.fileInfo.filesCount; }},
    {PagesColumn, JobAttribute::Pages, QT_TRANSLATE_NOOP("Client09::JobModel", "Pages"),
     "Pages", "Int", QT_TRANSLATE_NOOP("QObject", "Pages"), Qt::AlignRight, kHidden,
     [](const JobInfo09& job) -> QVariant { return QString::number(unsignedValue(job.heavyInfo.pages)); },
     [](const JobInfo09& job) -> QVariant { return unsignedValue(job.heavyInfo.pages); }, nullptr, nullptr, nullptr,
     nullptr, [](const JobInfo09& job) { return qint64(unsignedValue(job.heavyInfo.pages)); }},
    {DimensionsColumn, JobAttribute::Dimensions, QT_TRANSLATE_NOOP("Client09::JobModel", "Dimensions"),
     "Dimensions", "String", QT_TRANSLATE_NOOP("QObject", "Dimensions"), Qt::AlignRight, kHidden,
     [](const JobInfo09& job) -> QVariant {
         // Shown as one text but sorted by the width alone, in the next function: 800 x 600 and
         // 800 x 1200 rank as equal.
         return QStringLiteral("%1 x %2").arg(unsignedValue(job.heavyInfo.width)).arg(unsignedValue(job.heavyInfo.height));
     },
     [](const JobInfo09& job) -> QVariant { return unsignedValue(job.heavyInfo.width); }, nullptr, nullptr,
     [](const JobInfo09& job, QStringList& texts) {
         // Width and height go in as separate texts: the word "600" finds the height of 800 x 600,
         // while "800 x 600" taken as one search word is found in neither number.
         texts << QString::number(unsignedValue(job.heavyInfo.width))
               << QString::number(unsignedValue(job.heavyInfo.height));
     }},
    {ModifiedColumn, JobAttribute::Modified, QT_TRANSLATE_NOOP("Client09::JobModel", "Modified"),
     "Modified", "Date", QT_TRANSLATE_NOOP("QObject", "Modified"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.fileInfo.modified; }, nullptr,
     [](const JobInfo09& job) { return job.fileInfo.modifiedTime; }, nullptr, nullptr},
    {FlowColumn, JobAttribute::Flow, QT_TRANSLATE_NOOP("Client09::JobModel", "Flow"),
     "Flow", "String", QT_TRANSLATE_NOOP("QObject", "Flow"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.flowName; }, nullptr, nullptr, nullptr, nullptr},
    {OnHoldSinceColumn, JobAttribute::OnHoldSince, QT_TRANSLATE_NOOP("Client09::JobModel", "On Hold Since"),
     "On Hold Since", "Date", QT_TRANSLATE_NOOP("QObject", "On Hold Since"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.onHoldSince; }, nullptr,
     [](const JobInfo09& job) { return job.onHoldSinceTime; }, nullptr, nullptr},
    {UserColumn, JobAttribute::User, QT_TRANSLATE_NOOP("Client09::JobModel", "User"),
     "User", "String", QT_TRANSLATE_NOOP("QObject", "User"), Qt::AlignLeft, kShown,
     [](const JobInfo09& job) -> QVariant { return job.userName; }, nullptr, nullptr, nullptr, nullptr},
    // The filter files spell this key with a capital "To".
    {SubmittedToColumn, JobAttribute::SubmittedTo, QT_TRANSLATE_NOOP("Client09::JobModel", "Submitted to"),
     "Submitted To", "String", QT_TRANSLATE_NOOP("QObject", "Submitted to"), Qt::AlignLeft, kShown,
     [](const JobInfo09& job) -> QVariant { return job.submittedTo; }, nullptr, nullptr, nullptr, nullptr},
    {InitiatedColumn, JobAttribute::Initiated, QT_TRANSLATE_NOOP("Client09::JobModel", "Initiated"),
     "Initiated", "Date", QT_TRANSLATE_NOOP("QObject", "Initiated"), Qt::AlignLeft, kShown,
     [](const JobInfo09& job) -> QVariant { return job.initiated; }, nullptr,
     [](const JobInfo09& job) { return job.initiatedTime; }, nullptr, nullptr},
    {CheckpointColumn, JobAttribute::Checkpoint, QT_TRANSLATE_NOOP("Client09::JobModel", "Checkpoint"),
     "Checkpoint", "String", QT_TRANSLATE_NOOP("QObject", "Checkpoint"), Qt::AlignLeft, kShown,
     [](const JobInfo09& job) -> QVariant { return job.checkpointName; }, nullptr, nullptr, nullptr, nullptr},
    {OnAlertSinceColumn, JobAttribute::OnAlertSince, QT_TRANSLATE_NOOP("Client09::JobModel", "On Alert Since"),
     "On Alert Since", "Date", QT_TRANSLATE_NOOP("QObject", "On Alert Since"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.onAlertSince; }, nullptr,
     [](const JobInfo09& job) { return job.onAlertSinceTime; }, nullptr, nullptr},
    // The search reads the record's text after the alert time here, which has no writer: always empty.
    {TransferredColumn, JobAttribute::Transferred, QT_TRANSLATE_NOOP("Client09::JobModel", "Transferred"),
     "Transferred", "String", QT_TRANSLATE_NOOP("QObject", "Transferred"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return transferText(job); }, nullptr, nullptr, nullptr,
     [](const JobInfo09&, QStringList& texts) { texts.append(QString()); }},
    {StateColumn, JobAttribute::State, QT_TRANSLATE_NOOP("Client09::JobModel", "State"),
     "State", "String", QT_TRANSLATE_NOOP("QObject", "State"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.state; }, nullptr, nullptr, nullptr, nullptr},
    {InStateSinceColumn, JobAttribute::InStateSince, QT_TRANSLATE_NOOP("Client09::JobModel", "In State Since"),
     "In State Since", "Date", QT_TRANSLATE_NOOP("QObject", "In State Since"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.inStateSince; }, nullptr,
     [](const JobInfo09& job) { return job.inStateSinceTime; }, nullptr, nullptr},
    {LockedStateColumn, JobAttribute::LockedState, QT_TRANSLATE_NOOP("Client09::JobModel", "Locked State"),
     "Locked State", "String", QT_TRANSLATE_NOOP("QObject", "Locked State"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.clientLock; }, nullptr, nullptr, nullptr, nullptr},
    {FamilyStarterColumn, JobAttribute::FamilyStarter, QT_TRANSLATE_NOOP("Client09::JobModel", "Family Starter"),
     "Family Starter", "String", QT_TRANSLATE_NOOP("QObject", "Family Starter"), Qt::AlignLeft, kHidden,
     [](const JobInfo09& job) -> QVariant { return job.familyStarter; }, nullptr, nullptr, nullptr, nullptr},
    {MetadataColumn, JobAttribute::Metadata, QT_TRANSLATE_NOOP("Client09::JobModel", "Metadata"),
     "Metadata", "Choice", QT_TRANSLATE_NOOP("QObject", "Metadata"), Qt::AlignLeft, kShown,
     [](const JobInfo09& job) -> QVariant { return jobAttributeTranslations().value(metadataFlag(job)); }, nullptr,
     nullptr, metadataFlag, appendReadOnlyMetadata, metadataKeys},
}};

// Row n is column n and attribute n: the views, the filters and the settings agree on every field.
constexpr bool fieldsInOrder()
{
    // A row left out of the table leaves a zeroed element at the end, whose column is 0, so it
    // fails the test just as a misplaced row does.
    for (int row = 0; row < int(kFields.size()); ++row) {
        // Lookups index the table without searching it, so with a misplaced row a request for
        // StatusColumn could return another field's text.
        if (kFields[row].column != row || int(kFields[row].attribute) != row)
            return false;
    }
    return true;
}
// Catches an attribute added without a column: the order test walks the table rows and would not
// notice an extra attribute at the end.
static_assert(kJobAttributeCount == JobColumnCount, "one filter attribute per job column");
static_assert(fieldsInOrder(), "the job fields are in column and attribute order");

} // namespace

// The table is fixed at compile time, so the reference stays valid for the whole run.
const std::array<JobField, JobColumnCount>& jobFields()
{
    return kFields;
}

// The position in the list is the column number. The keys are not translated, so settings stored
// under them are still found after a change of language.
QStringList jobColumnKeys()
{
    QStringList keys;
    for (const JobField& field : kFields)
        keys << QString::fromLatin1(field.columnKey);
    return keys;
}

QStringList jobColumnTitles()
{
    QStringList titles;
    for (const JobField& field : kFields)
        titles << translated(field.columnKey);
    return titles;
}

// The range test guards the array access: -1 or JobColumnCount gives an invalid QVariant instead
// of reading outside the table.
QVariant jobDisplayValue(const JobInfo09& job, int column)
{
    return column >= 0 && column < JobColumnCount ? kFields[column].display(job) : QVariant();
}

QString jobDisplayText(const JobInfo09& job, JobColumn column)
{
    return jobDisplayValue(job, column).toString();
}

// Takes the first that applies: the date's seconds, the row's sort value, then the displayed text.
// Files sort as numbers, so 9 comes before 10, while as texts "10" would come before "9".
QVariant jobSortValue(const JobInfo09& job, int column)
{
    if (column < 0 || column >= JobColumnCount)
        return QVariant();
    const JobField& field = kFields[column];
    // The order of dates does not depend on how they are written. An unset date has 0 seconds and
    // comes before the set ones in ascending order.
    if (field.seconds)
        return field.seconds(job);
    return field.sortValue ? field.sortValue(job) : field.display(job);
}

bool isUnknownFileType(const QString& fileType)
{
    return fileType == QLatin1String("<UNKNOWN>");
}

QString statusName(int status)
{
    return jobStatusKey(status);
}

QString localizedStatusName(int status)
{
    return jobAttributeTranslations().value(statusName(status));
}

void jobSearchValues(const JobInfo09& job, QStringList& values)
{
    values.clear();
    for (const JobField& field : kFields) {
        // A null function means the displayed text, added even when it is empty. A job without
        // metadata gives 22 texts: one for each of 21 columns and a second for Dimensions, with
        // none for Job Name or Metadata. Status adds what the user sees, such as "Not sent", while
        // the rules compare the status itself.
        if (field.appendSearchTexts)
            field.appendSearchTexts(job, values);
        else
            values.append(field.display(job).toString());
    }
}

} // namespace Client09
