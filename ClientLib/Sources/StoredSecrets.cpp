#include "ClientLib/Sources/StoredSecrets.h"

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "Mantlelib/Fields/EditorNames.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "Mantlelib/Fields/SecretValues.h"
#include "XmlVocabulary/XMLKey.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace ClientLib09 {

const QLatin1String kSecretValuesLeftOut("SecretValuesLeftOut");
const QLatin1String kSecretValuesTold("SecretValuesTold");
const QLatin1String kSecretValuesKey("SecretValuesKey");

namespace {

const QLatin1String kFieldsName("fields");
const QLatin1String kDefaultsName("defaults");
const QLatin1String kRecordsName("records");

// A record's data type ("Password") names the editor type and key a field of it has, which say
// what of its value is secret as they do for every field.
QString recordWithoutSecrets(const MetadataFillRecord& record, const QString& value)
{
    QString editorKey;
    QString editorType;
    EditorNames::getEditorKey(record.dataType, QString(), QString(), editorKey, editorType);
    return QVCore::withoutSecrets(record.key, editorType, editorKey, value);
}

// A record is named by its key, or by its label when it has none.
QString recordName(const MetadataFillRecord& record)
{
    return record.key.isEmpty() ? record.label : record.key;
}

QString fieldWithoutSecrets(const QVCore::FlowObjectField& field, const QString& value)
{
    return QVCore::withoutSecrets(field.getName(), field.getProperty(QVCore::XMLKey::TYPE),
                                  field.getProperty(QVCore::XMLKey::EDITOR), value);
}

// The kept text that fills a stored text in place of the one without its secrets: only when it
// is that text with its secrets (so the store never changes what the settings say of the rest).
// Entries written before defaults were kept hold the values of secret fields alone, which read
// the same way.
bool fills(const QJsonObject& kept, const QString& name, const QString& stored,
           const std::function<QString(const QString&)>& withoutSecrets, QString& whole)
{
    if (!kept.contains(name))
        return false;
    whole = kept.value(name).toString();
    return whole != stored && withoutSecrets(whole) == stored;
}

} // namespace

QString secretValuesText(const QString& metadataXml, const QList<MetadataFillRecord>& records)
{
    QJsonObject fields;
    QJsonObject defaults;
    if (!metadataXml.isEmpty()) {
        MetadataFields parsed(metadataXml);
        if (parsed.isValid()) {
            for (const QVCore::FlowObjectField& field : parsed.getFields()) {
                const QString value = field.getValue();
                if (fieldWithoutSecrets(field, value) != value)
                    fields.insert(field.getName(), value);
                const QString defaultValue = field.getProperty(QVCore::XMLKey::DEFAULT);
                if (fieldWithoutSecrets(field, defaultValue) != defaultValue)
                    defaults.insert(field.getName(), defaultValue);
            }
        }
    }
    QJsonObject secretRecords;
    for (const MetadataFillRecord& record : records) {
        if (recordWithoutSecrets(record, record.value) != record.value)
            secretRecords.insert(recordName(record), record.value);
    }
    if (fields.isEmpty() && defaults.isEmpty() && secretRecords.isEmpty())
        return QString();
    QJsonObject all;
    all.insert(kFieldsName, fields);
    all.insert(kDefaultsName, defaults);
    all.insert(kRecordsName, secretRecords);
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

void restoreSecretValues(const QString& text, QString& metadataXml, QList<MetadataFillRecord>& records)
{
    const QJsonObject all = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject fields = all.value(kFieldsName).toObject();
    const QJsonObject defaults = all.value(kDefaultsName).toObject();
    if ((!fields.isEmpty() || !defaults.isEmpty()) && !metadataXml.isEmpty()) {
        MetadataFields parsed(metadataXml);
        if (parsed.isValid()) {
            bool restored = false;
            for (QVCore::FlowObjectField field : parsed.getFields()) {
                const auto withoutSecrets = [&field](const QString& value) { return fieldWithoutSecrets(field, value); };
                QString whole;
                if (fills(fields, field.getName(), field.getValue(), withoutSecrets, whole)) {
                    field.setValue(whole);
                    restored = true;
                }
                if (fills(defaults, field.getName(), field.getProperty(QVCore::XMLKey::DEFAULT), withoutSecrets, whole)) {
                    field.setProperty(QVCore::XMLKey::DEFAULT, whole);
                    restored = true;
                }
            }
            if (restored)
                metadataXml = parsed.toXmlString();
        }
    }
    const QJsonObject secretRecords = all.value(kRecordsName).toObject();
    for (MetadataFillRecord& record : records) {
        const auto withoutSecrets = [&record](const QString& value) { return recordWithoutSecrets(record, value); };
        QString whole;
        if (fills(secretRecords, recordName(record), record.value, withoutSecrets, whole))
            record.value = whole;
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
        const QString kept = recordWithoutSecrets(record, record.value);
        if (kept != record.value) {
            record.value = kept;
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
