#pragma once

#include "ClientLib/Sources/MetadataFillRecord.h"

#include <QLatin1String>
#include <QList>
#include <QString>

namespace ClientLib09 {

// Secrets never go into the settings file: what a pending action stores of the values typed for
// it holds the secret ones (fields whose input is masked, fill records of the data type
// "Password") empty. The full values stay in memory, so the action sends them in this process, and
// go to the PendingSecretStore when one is set; an entry stored without them (no store) is marked
// with kSecretValuesLeftOut, and once reloaded is sent with those fields empty.
extern const QLatin1String kSecretValuesLeftOut;

// The metadata text with the secret fields' values emptied; the text as it stands when none had a
// value (or it does not read as metadata fields). leftOut is set when a value was emptied.
QString metadataXmlWithoutSecrets(const QString& metadataXml, bool& leftOut);
QList<MetadataFillRecord> fillRecordsWithoutSecrets(QList<MetadataFillRecord> records, bool& leftOut);

// Marks an entry whose left-out secret values the user was told of, so no later start tells again.
extern const QLatin1String kSecretValuesTold;
// The name of an entry's secret values in the PendingSecretStore.
extern const QLatin1String kSecretValuesKey;

// The secret values of the metadata text and of the fill records, as one text for the secret store
// (empty when none has a value), and back: restoring fills the secret fields and records that the
// text names and leaves the rest as they are.
QString secretValuesText(const QString& metadataXml, const QList<MetadataFillRecord>& records);
void restoreSecretValues(const QString& text, QString& metadataXml, QList<MetadataFillRecord>& records);

// Tells the user (an error message event) that reloaded pending actions go without the secret
// values typed for them.
void tellSecretValuesLeftOut();

} // namespace ClientLib09
