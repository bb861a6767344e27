#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace Client09 {

// The shown texts of the job attributes, units, status names and metadata flags of the custom
// filters, translated in the context "QObject": the map goes from each stored key (the English
// text) to its translation.
void fillJobAttributeTranslations(QMap<QString, QString>& translations);

// That map for the interface language in effect, built on first use and again after the language
// is set up anew (interfaceLanguageChanged). Main thread.
const QMap<QString, QString>& jobAttributeTranslations();
// The translators changed: the next jobAttributeTranslations builds the map again.
void interfaceLanguageChanged();

// The stored keys of the choice lists: the eight job status names ("Submitted" ... "Undefined"),
// the size units ("GB", "MB", "KB", "bytes") and the period units ("days", "weeks", "months").
QStringList jobStatusKeys();
// The stored key of a JobStatusCode: its English name, "Undefined" for any other number.
QString jobStatusKey(int status);
QStringList sizeUnitKeys();
QStringList periodUnitKeys();
// Whether a job has metadata, as the rules compare it and the jobs table shows it (translated):
// "Yes" or "No".
QStringList metadataKeys();
QString metadataKey(bool hasMetadata);

} // namespace Client09
