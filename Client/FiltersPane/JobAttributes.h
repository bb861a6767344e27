#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

class JobInfo09;

namespace Client09 {

// The job attributes that custom filter rules compare, in the order of the job's property list,
// which is the order of the job columns: each is a row of the job fields (JobsPane/JobFields.cpp).
enum class JobAttribute {
    JobName,
    Status,
    Refreshed,
    Server,
    Type,
    Size,
    Files,
    Pages,
    Dimensions,
    Modified,
    Flow,
    OnHoldSince,
    User,
    SubmittedTo,
    Initiated,
    Checkpoint,
    OnAlertSince,
    Transferred,
    State,
    InStateSince,
    LockedState,
    FamilyStarter,
    Metadata
};
constexpr int kJobAttributeCount = int(JobAttribute::Metadata) + 1;

// One attribute as filter files name it: the stored key, its value type ("String", "Choice",
// "Date", "Int" or "Units"), the English text shown for it (translated in the context "QObject")
// and the stored keys its rules choose from (null when they choose none), as the job fields give them.
struct JobAttributeDefinition
{
    JobAttribute attribute;
    const char* key;
    const char* valueType;
    const char* shownText;
    QStringList (*choices)();
};
const std::array<JobAttributeDefinition, kJobAttributeCount>& jobAttributeDefinitions();

// The attribute whose key is exactly `key`; false when no attribute has it.
bool findJobAttribute(QStringView key, JobAttribute* attribute);

// The attribute's value as the rules read it:
// - "Status": the English status name; "Metadata": "Yes" with metadata, else "No"; "Type": empty
//   for "<UNKNOWN>"; "Transferred": the upload's progress text while there is one;
// - "Size" and "Files" signed, "Pages" and the two numbers of "Dimensions" ("%1 x %2") unsigned decimals;
// - the dates from the job's time fields in the stored form of filter dates, empty when unset;
// - the other texts as the record holds them.
QString jobAttributeText(const JobInfo09& job, JobAttribute attribute);

// The seconds since the epoch of a date attribute; 0 when unset. False for an attribute that is
// not a date.
bool jobAttributeTime(const JobInfo09& job, JobAttribute attribute, uint* seconds);
// The number of a number attribute ("Size", "Files", "Pages"), as its text reads; false for another.
bool jobAttributeNumber(const JobInfo09& job, JobAttribute attribute, qint64* number);

} // namespace Client09
