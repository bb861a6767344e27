/*
 * Builds on the TorvexFields set, which holds the records and reads the XML, and adds only the
 * choice of a free record name and the blanking of password properties.
 */
#include "Mantlelib/Fields/DataSourceFields.h"

#include "Mantlelib/MantleKeys.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

const QString DataSourceFields::kPasswordCheck = QStringLiteral("PasswordCheck");

DataSourceFields::DataSourceFields()
    : TorvexFields(QVCore::XMLValues::EDITORTYPE_DBCONNECTIONS)
{
}

DataSourceFields::DataSourceFields(const QString& xml)
    : DataSourceFields()
{
    readXml(xml);
}

QVCore::FlowObjectField DataSourceFields::createDataSourceField(const QString& shownName)
{
    const QString prefix = QLatin1String(QVCore::MantleKeys::DATASOURCE_PREFIX);
    int number = 1;
    // Counting starts at 1 on each call, so gaps are refilled: with DataSource1 and DataSource3
    // present, the new record becomes DataSource2.
    while (!getField(prefix + QString::number(number)).isNull())
        ++number;
    QVCore::FlowObjectField field(prefix + QString::number(number));
    field.setProperty(QVCore::XMLKey::DB_NAME, shownName);
    putField(field);
    return field;
}

bool DataSourceFields::clearPasswords()
{
    bool cleared = false;
    // Each record is a copy of the handle, so clearing relies on copies sharing the set's data.
    for (QVCore::FlowObjectField record : getFields()) {
        for (const QString* key : {&QVCore::XMLKey::DB_PASSWORD, &kPasswordCheck}) {
            if (!record.getProperty(*key).isEmpty()) {
                record.setProperty(*key, QString());
                cleared = true;
            }
        }
    }
    return cleared;
}
