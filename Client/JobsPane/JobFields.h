#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class JobInfo09;

namespace Client09 {

// The untranslated names of the job columns, in column order (the headers' settings keys).
QStringList jobColumnKeys();
// The column names translated in the job model's context.
QStringList jobColumnTitles();

// What a job shows in a column, and what the column sorts it by.
QVariant jobDisplayValue(const JobInfo09& job, int column);
QVariant jobSortValue(const JobInfo09& job, int column);

} // namespace Client09
