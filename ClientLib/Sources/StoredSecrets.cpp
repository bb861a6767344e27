#include "ClientLib/Sources/StoredSecrets.h"

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "Mantlelib/Fields/EditorKeys.h"
#include "Mantlelib/Fields/EditorNames.h"
#include "Mantlelib/Fields/MetadataFields.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace ClientLib09 {

const QLatin1String kSecretValuesLeftOut("SecretValuesLeftOut");
const QLatin1String kSecretValuesTold("SecretValuesTold");
const QLatin1String kSecretValuesKey("SecretValuesKey");

namespace {

const QLatin1String kFieldsName("fields");
const QLatin1String kRecordsName("records");

// A record's data type ("Password") names the editor type and key a field of it has, which say
// whether its value is a secret as they do for every field.
bool isSecretRecord(const MetadataFillRecord& record)
{
    QString editorKey;
    QString editorType;
    EditorNames::getEditorKey(record.dataType, QString(), QString(), editorKey, editorType);
    return QVCore::isSecretInput(editorType, editorKey);
}

// A record is named by its key, or by its label when it has none.
QString recordName(const MetadataFillRecord& record)
{
    return record.key.isEmpty() ? record.label : record.key;
}

} // namespace

QString secretValuesText(const QString& metadataXml, const QList<MetadataFillRecord>& records)
{
    QJsonObject fields;
    if (!metadataXml.isEmpty()) {
        MetadataFields parsed(metadataXml);
        if (parsed.isValid()) {
            for (const QVCore::FlowObjectField& field : parsed.getFields()) {
                if (MetadataFields::isSecretField(field) && !field.getValue().isEmpty())
                    fields.insert(field.getName(), field.getValue());
            }
        }
    }
    QJsonObject secretRecords;
    for (const MetadataFillRecord& record : records) {
        if (isSecretRecord(record) && !record.value.isEmpty())
            secretRecords.insert(recordName(record), record.value);
    }
    if (fields.isEmpty() && secretRecords.isEmpty())
        return QString();
    QJsonObject all;
    all.insert(kFieldsName, fields);
    all.insert(kRecordsName, secretRecords);
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

void restoreSecretValues(const QString& text, QString& metadataXml, QList<MetadataFillRecord>& records)
{
    const QJsonObject all = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject fields = all.value(kFieldsName).toObject();
    if (!fields.isEmpty() && !metadataXml.isEmpty()) {
        MetadataFields parsed(metadataXml);
        if (parsed.isValid()) {
            bool restored = false;
            for (QVCore::FlowObjectField field : parsed.getFields()) {
                if (MetadataFields::isSecretField(field) && fields.contains(field.getName())) {
                    field.setValue(fields.value(field.getName()).toString());
                    restored = true;
                }
            }
            if (restored)
                metadataXml = parsed.toXmlString();
        }
    }
    const QJsonObject secretRecords = all.value(kRecordsName).toObject();
    for (MetadataFillRecord& record : records) {
        if (isSecretRecord(record) && secretRecords.contains(recordName(record)))
            record.value = secretRecords.value(recordName(record)).toString();
    }
}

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
        if (isSecretRecord(record) && !record.value.isEmpty()) {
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
        "typed into their metadata, which could not be kept: those fields go empty.")));
}

} // namespace ClientLib09
