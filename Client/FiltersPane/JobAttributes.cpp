/*
 * Gives the rules one way to name and read a job's attributes, all driven by the table
 * jobFields(). jobAttributeDefinitions() copies the filter columns of that table once, and
 * findJobAttribute() searches the copy by key. The three readers use the attribute's number
 * directly as a row of jobFields(), so the enum and that table must keep the same order.
 */
#include "Client/FiltersPane/JobAttributes.h"

#include "Client/FiltersPane/FilterValueTexts.h"
#include "Client/JobsPane/JobFields.h"

namespace Client09 {

const std::array<JobAttributeDefinition, kJobAttributeCount>& jobAttributeDefinitions()
{
    static const std::array<JobAttributeDefinition, kJobAttributeCount> definitions = [] {
        std::array<JobAttributeDefinition, kJobAttributeCount> made {};
        for (const JobField& field : jobFields())
            made[size_t(field.attribute)] = {field.attribute, field.filterKey, field.filterValueType, field.filterText,
                                             field.filterChoices};
        return made;
    }();
    return definitions;
}

bool findJobAttribute(QStringView key, JobAttribute* attribute)
{
    for (const JobAttributeDefinition& definition : jobAttributeDefinitions()) {
        // The match is exact and case-sensitive, and *attribute is left as it was when no key
        // fits.
        if (key == QLatin1String(definition.key)) {
            *attribute = definition.attribute;
            return true;
        }
    }
    return false;
}

bool jobAttributeTime(const JobInfo09& job, JobAttribute attribute, uint* seconds)
{
    const int row = int(attribute);
    // A field without a seconds function is not a date; callers then fall back to the text.
    if (row < 0 || row >= kJobAttributeCount || !jobFields()[row].seconds)
        return false;
    *seconds = jobFields()[row].seconds(job);
    return true;
}

bool jobAttributeNumber(const JobInfo09& job, JobAttribute attribute, qint64* number)
{
    const int row = int(attribute);
    if (row < 0 || row >= kJobAttributeCount || !jobFields()[row].filterNumber)
        return false;
    *number = jobFields()[row].filterNumber(job);
    return true;
}

QString jobAttributeText(const JobInfo09& job, JobAttribute attribute)
{
    uint seconds = 0;
    // Dates come first, so an unset time gives an empty text instead of a date in 1970.
    if (jobAttributeTime(job, attribute, &seconds))
        return seconds == 0 ? QString() : filterDateText(QDateTime::fromSecsSinceEpoch(seconds));
    const int row = int(attribute);
    if (row < 0 || row >= kJobAttributeCount)
        return QString();
    // A field's ruleText wins over its displayed text, which serves only where no separate rule
    // text is given.
    const JobField& field = jobFields()[row];
    return field.ruleText ? field.ruleText(job) : field.display(job).toString();
}

} // namespace Client09
