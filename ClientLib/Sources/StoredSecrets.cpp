#include "ClientLib/Sources/StoredSecrets.h"

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "Mantlelib/Fields/MetadataFields.h"

#include <QCoreApplication>

namespace ClientLib09 {

const QLatin1String kSecretValuesLeftOut("SecretValuesLeftOut");

QString metadataXmlWithoutSecrets(const QString& metadataXml, bool& leftOut)
{
    if (metadataXml.isEmpty())
        return metadataXml;
    MetadataFields fields(metadataXml);
    if (!fields.isValid() || !fields.clearSecretValues())
        return metadataXml;
    leftOut = true;
    return fields.toXmlString();
}

QList<MetadataFillRecord> fillRecordsWithoutSecrets(QList<MetadataFillRecord> records, bool& leftOut)
{
    for (MetadataFillRecord& record : records) {
        if (record.dataType.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0 && !record.value.isEmpty()) {
            record.value.clear();
            leftOut = true;
        }
    }
    return records;
}

void tellSecretValuesLeftOut()
{
    postResultEvent(new ErrorMessageEvent(QCoreApplication::translate("ClientLib09::PersistActionList",
        "Submissions or pushes left pending when the client last closed are sent now without the passwords "
        "typed into their metadata, which are never stored: those fields go empty.")));
}

} // namespace ClientLib09
