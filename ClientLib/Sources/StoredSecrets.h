#pragma once

#include "ClientLib/Sources/MetadataFillRecord.h"

#include <QLatin1String>
#include <QList>
#include <QString>

namespace ClientLib09 {

// Secrets never go into the settings file: what a pending action stores of the values typed for
// it holds every secret in them emptied, whole or in part, in the fields' values and defaults and in
// the fill records (QVCore::withoutSecrets: a password, a mail account's password, a data source's
// password, ...). The full values stay in memory, so the action sends them in this process, and
// go to the PendingSecretStore when one is set; an entry stored without them (no store) is marked
// with kSecretValuesLeftOut, and once reloaded is sent with those secrets empty.
extern const QLatin1String kSecretValuesLeftOut;

// The metadata text with its secrets emptied; the text as it stands when it held none (or it does
// not read as metadata fields). leftOut is set when a secret was emptied.
QString metadataXmlWithoutSecrets(const QString& metadataXml, bool& leftOut);
QList<MetadataFillRecord> fillRecordsWithoutSecrets(QList<MetadataFillRecord> records, bool& leftOut);

// Marks an entry whose left-out secret values the user was told of, so no later start tells again.
extern const QLatin1String kSecretValuesTold;
// The name of an entry's secret values in the PendingSecretStore.
extern const QLatin1String kSecretValuesKey;

// The values and defaults of the metadata text and the values of the fill records that hold a
// secret, whole, as one text for the secret store (empty when none holds one), and back: restoring
// puts a kept value in place of the one stored without its secrets, only where it is that value
// with its secrets, and leaves the rest as it is.
QString secretValuesText(const QString& metadataXml, const QList<MetadataFillRecord>& records);
void restoreSecretValues(const QString& text, QString& metadataXml, QList<MetadataFillRecord>& records);

// Tells the user (an error message event) that reloaded pending actions go without the secret
// values typed for them.
void tellSecretValuesLeftOut();

} // namespace ClientLib09
