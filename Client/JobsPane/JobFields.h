#pragma once

#include "Client/FiltersPane/JobAttributes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

class JobInfo09;

namespace Client09 {

// The columns of the job views, in order; JobsGroupModel uses the same numbers, and JobAttribute
// the same order (the field table checks it).
enum JobColumn {
    JobNameColumn,
    StatusColumn,
    RefreshedColumn,
    ServerColumn,
    TypeColumn,
    SizeColumn,
    FilesColumn,
    PagesColumn,
    DimensionsColumn,
    ModifiedColumn,
    FlowColumn,
    OnHoldSinceColumn,
    UserColumn,
    SubmittedToColumn,
    InitiatedColumn,
    CheckpointColumn,
    OnAlertSinceColumn,
    TransferredColumn,
    StateColumn,
    InStateSinceColumn,
    LockedStateColumn,
    FamilyStarterColumn,
    MetadataColumn,
    JobColumnCount
};

// One field of a job, as the job views show, sort and group it, the job search matches it and custom
// filter rules compare it: the one place to add or change a column of the jobs table.
struct JobField
{
    JobColumn column;
    JobAttribute attribute;
    // The column's untranslated title (translated in the context "Client09::JobModel"), which also
    // names its settings.
    const char* columnKey;
    // How filter files name the field: its key, its value type ("String", "Choice", "Date", "Int"
    // or "Units") and the English text shown for it (translated in the context "QObject").
    const char* filterKey;
    const char* filterValueType;
    const char* filterText;
    // Where the grouped table puts the text (always vertically centred).
    Qt::AlignmentFlag alignment;
    // Whether the column shows while the user's settings do not say.
    bool shownByDefault;
    // The column's text.
    QVariant (*display)(const JobInfo09& job);
    // What the column sorts by when it is not the date or the text: null for those.
    QVariant (*sortValue)(const JobInfo09& job);
    // A date's seconds since the epoch, 0 when unset; null for a field that is not a date (a date
    // sorts by it, and the rules read it).
    uint (*seconds)(const JobInfo09& job);
    // The text the rules compare when it is not the column's text or a date: null for those.
    QString (*ruleText)(const JobInfo09& job);
    // Appends the texts the job search (jobSearchValues) matches when they are not the
    // column's text: null for that.
    void (*appendSearchTexts)(const JobInfo09& job, QStringList& texts);
    // Given in the rows that have them: the stored keys a rule's value is chosen from (a choice's
    // values, the units of a size), and the number a rule compares for a number field (others
    // are read as numbers from their rule text).
    QStringList (*filterChoices)() = nullptr;
    qint64 (*filterNumber)(const JobInfo09& job) = nullptr;
};

// The fields in column order.
const std::array<JobField, JobColumnCount>& jobFields();

// The untranslated names of the job columns, in column order (the headers' settings keys).
QStringList jobColumnKeys();
// The column names translated in the job model's context.
QStringList jobColumnTitles();

// What a job shows in a column, and what the column sorts it by; nothing for another number.
QVariant jobDisplayValue(const JobInfo09& job, int column);
QVariant jobSortValue(const JobInfo09& job, int column);
// The column's text as the cards show it too: the one form of a job's texts in every view.
QString jobDisplayText(const JobInfo09& job, JobColumn column);

// Whether the record's file type is the engine's marker of a type it could not tell.
bool isUnknownFileType(const QString& fileType);

// The English name of a JobStatusCode ("Undefined" for any other number), and its translation
// (empty when the client's job texts have none).
QString statusName(int status);
QString localizedStatusName(int status);
// The texts the job search matches, in a fixed order (the job's name is not among them), then
// the values of its read-only metadata fields that are no secrets (MetadataFields::isSecretField),
// without the secrets in them, in place of what `values` held; a list used again keeps its room, so a filtering pass fills one.
void jobSearchValues(const JobInfo09& job, QStringList& values);

} // namespace Client09
