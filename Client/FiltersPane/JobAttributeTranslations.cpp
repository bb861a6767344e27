/*
 * Supplies the fixed key texts of job attributes and values, and a map from each key to its
 * translation. Keys stay in English whatever the language; only the map depends on it. The map is
 * built on first use and kept until interfaceLanguageChanged drops it.
 */
#include "Client/FiltersPane/JobAttributeTranslations.h"

#include "Client/FiltersPane/JobAttributes.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QObject>

#include <iterator>
#include <optional>

namespace Client09 {

namespace {

// Each key is its own English text. The status names are in JobStatusCode order (1 to 7), then the
// name of any other number.
const char* const kStatusKeys[] = {
    QT_TRANSLATE_NOOP("QObject", "Submitted"), QT_TRANSLATE_NOOP("QObject", "Submitting"),
    QT_TRANSLATE_NOOP("QObject", "Replacing"), QT_TRANSLATE_NOOP("QObject", "Processing"),
    QT_TRANSLATE_NOOP("QObject", "On hold"),   QT_TRANSLATE_NOOP("QObject", "Alert"),
    QT_TRANSLATE_NOOP("QObject", "Completed"), QT_TRANSLATE_NOOP("QObject", "Undefined"),
};
// With statuses 1 to 7 this is 7 - 1 + 2 = 8 names; a new status without a name stops the build.
static_assert(std::size(kStatusKeys) == std::size_t(JobStatusCompleted - JobStatusSubmitted + 2),
              "a name per status, then Undefined");
const char* const kSizeUnitKeys[] = {
    QT_TRANSLATE_NOOP("QObject", "GB"), QT_TRANSLATE_NOOP("QObject", "MB"),
    QT_TRANSLATE_NOOP("QObject", "KB"), QT_TRANSLATE_NOOP("QObject", "bytes"),
};
const char* const kPeriodUnitKeys[] = {
    QT_TRANSLATE_NOOP("QObject", "days"), QT_TRANSLATE_NOOP("QObject", "weeks"),
    QT_TRANSLATE_NOOP("QObject", "months"),
};
// Whether a job has metadata: with, then without.
const char* const kMetadataKeys[] = {QT_TRANSLATE_NOOP("QObject", "Yes"), QT_TRANSLATE_NOOP("QObject", "No")};

template <size_t Count>
QStringList keyList(const char* const (&keys)[Count])
{
    QStringList list;
    for (const char* key : keys)
        list.append(QLatin1String(key));
    return list;
}

template <size_t Count>
void translateKeys(const char* const (&keys)[Count], QMap<QString, QString>& translations)
{
    // QObject::tr looks the key up in the "QObject" context, the one the key tables are marked
    // with.
    for (const char* key : keys)
        translations.insert(QLatin1String(key), QObject::tr(key));
}

std::optional<QMap<QString, QString>>& cachedTranslations()
{
    static std::optional<QMap<QString, QString>> cache;
    return cache;
}

} // namespace

// Adds to the map without emptying it; a key already present gets the new translation.
void fillJobAttributeTranslations(QMap<QString, QString>& translations)
{
    for (const JobAttributeDefinition& definition : jobAttributeDefinitions())
        translations.insert(QLatin1String(definition.key), QObject::tr(definition.shownText));
    translateKeys(kSizeUnitKeys, translations);
    translateKeys(kPeriodUnitKeys, translations);
    translateKeys(kStatusKeys, translations);
    translateKeys(kMetadataKeys, translations);
}

// The reference points into the cache, so do not keep it across interfaceLanguageChanged, which
// destroys the map.
const QMap<QString, QString>& jobAttributeTranslations()
{
    std::optional<QMap<QString, QString>>& cache = cachedTranslations();
    if (!cache) {
        cache.emplace();
        fillJobAttributeTranslations(*cache);
    }
    return *cache;
}

// Call it once the new translations are installed, or a lookup in between would cache the old
// texts again.
void interfaceLanguageChanged()
{
    cachedTranslations().reset();
}

// Status 3 gives index 2, "Replacing"; 0 or 8 is out of range and gives the last entry,
// "Undefined".
QString jobStatusKey(int status)
{
    const bool known = status >= JobStatusSubmitted && status <= JobStatusCompleted;
    return QLatin1String(kStatusKeys[known ? std::size_t(status - JobStatusSubmitted) : std::size(kStatusKeys) - 1]);
}

// Includes the closing "Undefined", so the list has one entry more than there are statuses.
QStringList jobStatusKeys()
{
    return keyList(kStatusKeys);
}

QStringList sizeUnitKeys()
{
    return keyList(kSizeUnitKeys);
}

QStringList periodUnitKeys()
{
    return keyList(kPeriodUnitKeys);
}

QStringList metadataKeys()
{
    return keyList(kMetadataKeys);
}

QString metadataKey(bool hasMetadata)
{
    return QLatin1String(kMetadataKeys[hasMetadata ? 0 : 1]);
}

} // namespace Client09
