#pragma once

#include "Mantlelib/Fields/Flow.h"
#include "Mantlelib/Fields/FlowObjectField.h"

#include <QString>

#include <memory>

class IPropertyParent;

namespace TorvexSupportCommon {
class PropertyCollection;
}

namespace GuiLib {

// One data source record as an editable property set: the template ":/xml/xml_DbConnection.xml"
// (Name, Description, DSN, Username, Password, QueryCodec, DataCodec) and the copies between a
// record of the data source list (DataSourceFields) and a collection made from that template.
// The collection always holds the password in plain text; the record holds it scrambled.
//
// One instance serves one dialog. Main thread only.
class DataSourceProperties
{
public:
    DataSourceProperties();
    virtual ~DataSourceProperties();

    // A fresh collection holding the template's initial values; the caller owns it.
    TorvexSupportCommon::PropertyCollection* createPropertyCollection(IPropertyParent* owner) const;

private:
    std::unique_ptr<QVCore::Flow> m_flow;
    std::unique_ptr<QVCore::FlowObject> m_template;
};

// Shows the record in the collection: each key the record has replaces the template's value; the
// password is unscrambled first. False when the password was scrambled with another key than the
// current one (dataSourcePasswordReadable): the collection's password is then empty, never what
// another key makes of it.
bool copyDataSourceToProperties(const QVCore::FlowObjectField& record,
                                TorvexSupportCommon::PropertyCollection* collection);
// Writes every key the collection has into the record, the password scrambled and its check
// ("PasswordCheck", dataSourcePasswordCheck) beside it. A null collection changes nothing.
void copyPropertiesToDataSource(TorvexSupportCommon::PropertyCollection* collection,
                                QVCore::FlowObjectField& record);
// Copies the stored password and its check, as they are, from one record to another.
void copyStoredPassword(const QVCore::FlowObjectField& from, QVCore::FlowObjectField& to);

// The stored form of a password: Base64 of the marker "~$#~" followed by the UTF-8 bytes, each
// combined by exclusive or with the key byte of the setting "ExternalData/DatabasePasswordKey"
// (dataSourcePasswordKey). Hides the password from casual reading; it is no encryption.
QString scrambleDataSourcePassword(const QString& password);
// What is stored beside a password to tell the key it was scrambled with: Base64 of the first
// six bytes of SHA-256 over the key byte and the password's UTF-8 bytes.
QString dataSourcePasswordCheck(const QString& password);
// Whether a stored password reads back with the current key: its check matches. A password
// stored without a check (by an earlier build, or typed into the settings) is taken as readable.
bool dataSourcePasswordReadable(const QString& stored, const QString& check);
// The password of a stored form; a text that is not one (a password typed into the settings by
// hand, anything that is not Base64 of the marker and bytes) is taken as the plain password.
QString unscrambleDataSourcePassword(const QString& stored);

// The key byte: the host's setting "ExternalData/DatabasePasswordKey" (0 to 255), or 90 when it is
// missing; a setting that is not such a number is reported once per call and the default is used.
int dataSourcePasswordKey();

} // namespace GuiLib
