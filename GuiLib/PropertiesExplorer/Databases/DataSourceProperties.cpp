/*
 * Converts data source records to editable property collections and back, and keeps the stored
 * form of their passwords. Reading tests a password against its check before unscrambling it, and
 * writing stores password and check together. Both directions depend on the key byte, which
 * dataSourcePasswordKey() asks of the host on each call, so a changed setting takes effect at once
 * and makes passwords stored with a check under the old key unreadable.
 */
#include "GuiLib/PropertiesExplorer/Databases/DataSourceProperties.h"

#include "GuiLib/Host/IAppProxy.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "TorvexSupportCommon/Properties/FlowObjectDefinitions.h"
#include "TorvexSupportCommon/Properties/IProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "XmlVocabulary/XMLKey.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>

namespace GuiLib {

namespace {

using QVCore::XMLKey;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;

Q_LOGGING_CATEGORY(lcDataSourceRecords, "torvex.editors.datasources")

const QByteArray kDataSourcePasswordMarker = QByteArrayLiteral("~$#~");
const QString kDataSourcePasswordKeySetting = QStringLiteral("ExternalData/DatabasePasswordKey");
const int kDefaultDataSourcePasswordKey = 90;
// Beside the password, which keeps the form peers read: what tells its key from another.
const QString& kDataSourcePasswordCheck = DataSourceFields::kPasswordCheck;
constexpr int kDataSourcePasswordCheckBytes = 6;

// Its own inverse, so scrambling and unscrambling share it: with key 90, byte 0x41 becomes 0x1B,
// and 0x1B becomes 0x41 again. Key 0 leaves the bytes as they are.
QByteArray xorDataSourceBytes(QByteArray bytes, int key)
{
    for (char& byte : bytes)
        byte = char(uchar(byte) ^ uchar(key));
    return bytes;
}

} // namespace

DataSourceProperties::DataSourceProperties()
    : m_flow(QVCore::Flow::createEmptyFlow(QString()))
{
    QDomDocument document;
    QFile resource(QStringLiteral(":/xml/xml_DbConnection.xml"));
    if (resource.open(QIODevice::ReadOnly))
        document.setContent(&resource);
    resource.close();
    // The template is read once and serves every collection. It is declared after m_flow, so it is
    // destroyed before the flow that made it.
    m_template.reset(m_flow->createFromXml(document.toString(1)));
}

DataSourceProperties::~DataSourceProperties() = default;

PropertyCollection* DataSourceProperties::createPropertyCollection(IPropertyParent* owner) const
{
    return TorvexSupportCommon::flowObjectToPropertyCollection(*m_template, QString(), owner);
}

bool copyDataSourceToProperties(const QVCore::FlowObjectField& record, PropertyCollection* collection)
{
    // With no collection there is no password that failed to read, hence true.
    if (!collection)
        return true;
    bool readable = true;
    for (const QString* key : {&XMLKey::DB_NAME, &XMLKey::DB_DESCRIPTION, &XMLKey::DB_USERNAME, &XMLKey::DB_DSN,
                               &XMLKey::DB_QUERYCODEC, &XMLKey::DB_DATACODEC, &XMLKey::DB_PASSWORD}) {
        IProperty* property = IProperty::findProperty(collection, *key);
        if (!property || !record.hasProperty(*key))
            continue;
        QString value = record.getProperty(*key);
        if (*key == XMLKey::DB_PASSWORD) {
            // The test comes before the value is shown: a wrong key would still give some text,
            // which would then be written back as if it were the password.
            readable = dataSourcePasswordReadable(value, record.getProperty(kDataSourcePasswordCheck));
            value = readable ? unscrambleDataSourcePassword(value) : QString();
        }
        property->setValue(value, true, false);
    }
    return readable;
}

void copyPropertiesToDataSource(PropertyCollection* collection, QVCore::FlowObjectField& record)
{
    if (!collection)
        return;
    for (const QString* key : {&XMLKey::DB_NAME, &XMLKey::DB_DESCRIPTION, &XMLKey::DB_DSN, &XMLKey::DB_USERNAME,
                               &XMLKey::DB_QUERYCODEC, &XMLKey::DB_DATACODEC, &XMLKey::DB_PASSWORD}) {
        IProperty* property = IProperty::findProperty(collection, *key);
        if (!property)
            continue;
        const QString value = property->value().toString();
        if (*key != XMLKey::DB_PASSWORD) {
            record.setProperty(*key, value);
            continue;
        }
        // Password and check must be written as a pair with the same key; a new password beside an
        // old check would read as unreadable.
        record.setProperty(*key, scrambleDataSourcePassword(value));
        record.setProperty(kDataSourcePasswordCheck, dataSourcePasswordCheck(value));
    }
}

void copyStoredPassword(const QVCore::FlowObjectField& from, QVCore::FlowObjectField& to)
{
    for (const QString* key : {&XMLKey::DB_PASSWORD, &kDataSourcePasswordCheck}) {
        // A key the source lacks leaves the target's value as it is; nothing is removed.
        if (from.hasProperty(*key))
            to.setProperty(*key, from.getProperty(*key));
    }
}

int dataSourcePasswordKey()
{
    IAppProxy* host = IAppProxy::instance();
    if (!host)
        return kDefaultDataSourcePasswordKey;
    const QString text = host->value(kDataSourcePasswordKeySetting, QString()).toString();
    if (text.isEmpty())
        return kDefaultDataSourcePasswordKey;
    bool ok = false;
    const int key = text.toInt(&ok);
    // Key 0 is allowed. "256", "-1" and "abc" all end in the warning and the default of 90.
    if (!ok || key < 0 || key > 255) {
        qCWarning(lcDataSourceRecords) << "The setting" << kDataSourcePasswordKeySetting
                                       << "is not a number from 0 to 255; the default key is used.";
        return kDefaultDataSourcePasswordKey;
    }
    return key;
}

QString scrambleDataSourcePassword(const QString& password)
{
    // The marker stays outside the exclusive or, so a stored form is recognised whatever its key.
    // Password "A" with key 90 gives the marker and byte 0x1B, stored as "fiQjfhs=".
    const QByteArray bytes = kDataSourcePasswordMarker + xorDataSourceBytes(password.toUtf8(), dataSourcePasswordKey());
    return QString::fromLatin1(bytes.toBase64());
}

QString dataSourcePasswordCheck(const QString& password)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The key byte is hashed as well, so that even an empty password, which unscrambles to the
    // same text with any key, shows a change of key. Six bytes make eight Base64 characters
    // without padding.
    hash.addData(QByteArray(1, char(dataSourcePasswordKey())));
    hash.addData(password.toUtf8());
    return QString::fromLatin1(hash.result().left(kDataSourcePasswordCheckBytes).toBase64());
}

bool dataSourcePasswordReadable(const QString& stored, const QString& check)
{
    // Another key changes both inputs of the hash. Stored with 90 and read with 91, "A" comes out
    // as "@", and the hash starts from 91 instead of 90, so the checks differ.
    return check.isEmpty() || dataSourcePasswordCheck(unscrambleDataSourcePassword(stored)) == check;
}

QString unscrambleDataSourcePassword(const QString& stored)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Both tests are needed: a plain password may happen to be valid Base64, and only the marker
    // tells it from a stored form.
    if (!decoded || !decoded.decoded.startsWith(kDataSourcePasswordMarker))
        return stored;
    return QString::fromUtf8(
        xorDataSourceBytes(decoded.decoded.mid(kDataSourcePasswordMarker.size()), dataSourcePasswordKey()));
}

} // namespace GuiLib
