// Data source records: the password's stored form and its key setting, and the copies between a
// record and its property collection.
#include "GuiLib/PropertiesExplorer/Databases/DataSourceProperties.h"
#include "Mantlelib/Fields/DataSourceFields.h"
#include "TorvexSupportCommon/Properties/IProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"

#include <QTest>

#include <memory>

using GuiLib::scrambleDataSourcePassword;
using GuiLib::unscrambleDataSourcePassword;
using TorvexSupportCommon::IProperty;
using TorvexSupportCommon::PropertyCollection;

namespace {

const QString kKeySetting = QStringLiteral("ExternalData/DatabasePasswordKey");

QString valueOf(PropertyCollection* collection, const QString& tag)
{
    IProperty* property = IProperty::findProperty(collection, tag);
    return property ? property->value().toString() : QStringLiteral("<none>");
}

} // namespace

class tst_DataSourceRecords : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_host = std::make_unique<GuiTest::FakeAppProxy>(); }
    void cleanup() { m_host.reset(); }

    void scrambling_data();
    void scrambling();
    void storedFormKeepsMarkerAndKey();
    void keySetting_data();
    void keySetting();
    void passwordOfAnotherKey_data();
    void passwordOfAnotherKey();
    void missingKeysShowTemplateValues();
    void writingBackAddsAllKeys();

private:
    std::unique_ptr<GuiTest::FakeAppProxy> m_host;
};

void tst_DataSourceRecords::scrambling_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");

    QTest::newRow("empty") << scrambleDataSourcePassword(QString()) << QString();
    QTest::newRow("ascii") << scrambleDataSourcePassword(QStringLiteral("s3cret")) << QStringLiteral("s3cret");
    QTest::newRow("non-ASCII") << scrambleDataSourcePassword(QStringLiteral("Kennwört€"))
                               << QStringLiteral("Kennwört€");
    QTest::newRow("typed by hand, unmarked") << "letmein" << "letmein";
    QTest::newRow("Base64 without the marker") << QString::fromLatin1(QByteArrayLiteral("plain").toBase64())
                                               << QString::fromLatin1(QByteArrayLiteral("plain").toBase64());
    QTest::newRow("garbage Base64") << "@@not*base64==" << "@@not*base64==";
}

void tst_DataSourceRecords::scrambling()
{
    QFETCH(QString, stored);
    QFETCH(QString, password);
    QCOMPARE(unscrambleDataSourcePassword(stored), password);
}

void tst_DataSourceRecords::storedFormKeepsMarkerAndKey()
{
    // The empty password is the marker alone; the default key is 90 on every byte after it.
    QCOMPARE(scrambleDataSourcePassword(QString()), QString::fromLatin1(QByteArrayLiteral("~$#~").toBase64()));
    QCOMPARE(scrambleDataSourcePassword(QStringLiteral("A")),
             QString::fromLatin1((QByteArrayLiteral("~$#~") + char('A' ^ 90)).toBase64()));
    QCOMPARE(scrambleDataSourcePassword(QStringLiteral("same")), scrambleDataSourcePassword(QStringLiteral("same")));
    QVERIFY(!scrambleDataSourcePassword(QStringLiteral("same")).contains(QLatin1String("same")));
}

void tst_DataSourceRecords::keySetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("key");

    QTest::newRow("missing") << QString() << 90;
    QTest::newRow("chosen") << "17" << 17;
    QTest::newRow("not a number") << "seventeen" << 90;
    QTest::newRow("out of range") << "300" << 90;
}

void tst_DataSourceRecords::keySetting()
{
    QFETCH(QString, setting);
    QFETCH(int, key);
    if (!setting.isEmpty())
        m_host->setValue(kKeySetting, setting);
    QCOMPARE(GuiLib::dataSourcePasswordKey(), key);
    QCOMPARE(scrambleDataSourcePassword(QStringLiteral("B")),
             QString::fromLatin1((QByteArrayLiteral("~$#~") + char('B' ^ key)).toBase64()));
    QCOMPARE(unscrambleDataSourcePassword(scrambleDataSourcePassword(QStringLiteral("pässword"))),
             QStringLiteral("pässword"));
}

void tst_DataSourceRecords::passwordOfAnotherKey_data()
{
    QTest::addColumn<QString>("writtenKey");
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<bool>("withCheck");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("shown");

    QTest::newRow("same key") << "17" << "17" << true << true << "pw";
    QTest::newRow("default key both times") << "" << "" << true << true << "pw";
    QTest::newRow("key changed since") << "17" << "90" << true << false << "";
    QTest::newRow("key set since") << "" << "5" << true << false << "";
    // Written before checks were stored: read as before, whatever the key makes of it.
    QTest::newRow("no check, same key") << "17" << "17" << false << true << "pw";
    // "pw" scrambled with 17 and unscrambled with 90: each byte combined with 17 ^ 90.
    QTest::newRow("no check, key changed") << "17" << "90" << false << true << ";<";
}

// The check stored beside a password tells a password scrambled with another key: it is then not
// shown as what the current key makes of it.
void tst_DataSourceRecords::passwordOfAnotherKey()
{
    QFETCH(QString, writtenKey);
    QFETCH(QString, readKey);
    QFETCH(bool, withCheck);
    QFETCH(bool, readable);
    QFETCH(QString, shown);
    const GuiLib::DataSourceProperties properties;
    if (!writtenKey.isEmpty())
        m_host->setValue(kKeySetting, writtenKey);
    const std::unique_ptr<PropertyCollection> edited(properties.createPropertyCollection(nullptr));
    IProperty::findProperty(edited.get(), QStringLiteral("Password"))->setValue(QStringLiteral("pw"), true, false);
    DataSourceFields sources;
    QVCore::FlowObjectField record = sources.createDataSourceField(QStringLiteral("Orders"));
    GuiLib::copyPropertiesToDataSource(edited.get(), record);
    QVERIFY(record.hasProperty(QStringLiteral("PasswordCheck")));
    if (!withCheck) {
        // As an earlier build wrote it: the password alone.
        sources.createDataSourceField(QStringLiteral("Earlier"))
            .setProperty(QStringLiteral("Password"), record.getProperty(QStringLiteral("Password")));
    }

    m_host->setValue(kKeySetting, readKey);
    const DataSourceFields read(sources.toXmlString());
    const std::unique_ptr<PropertyCollection> collection(properties.createPropertyCollection(nullptr));
    QCOMPARE(GuiLib::copyDataSourceToProperties(read.getFields().last(), collection.get()), readable);
    QCOMPARE(valueOf(collection.get(), QStringLiteral("Password")), shown);
}

void tst_DataSourceRecords::missingKeysShowTemplateValues()
{
    DataSourceFields sources;
    QVCore::FlowObjectField record = sources.createDataSourceField(QStringLiteral("Orders"));
    record.setProperty(QStringLiteral("Password"), scrambleDataSourcePassword(QStringLiteral("pw")));
    const GuiLib::DataSourceProperties properties;
    const std::unique_ptr<PropertyCollection> collection(properties.createPropertyCollection(nullptr));
    GuiLib::copyDataSourceToProperties(record, collection.get());

    QCOMPARE(valueOf(collection.get(), QStringLiteral("Name")), QStringLiteral("Orders"));
    QCOMPARE(valueOf(collection.get(), QStringLiteral("Password")), QStringLiteral("pw"));
    QCOMPARE(valueOf(collection.get(), QStringLiteral("Description")), QString());
    QCOMPARE(valueOf(collection.get(), QStringLiteral("DSN")), QString());
    QCOMPARE(valueOf(collection.get(), QStringLiteral("QueryCodec")), QStringLiteral("None"));
    QCOMPARE(valueOf(collection.get(), QStringLiteral("DataCodec")), QStringLiteral("None"));

    // A record without even a name shows the template's.
    const std::unique_ptr<PropertyCollection> fresh(properties.createPropertyCollection(nullptr));
    GuiLib::copyDataSourceToProperties(QVCore::FlowObjectField(QStringLiteral("DataSource9")), fresh.get());
    QCOMPARE(valueOf(fresh.get(), QStringLiteral("Name")), QStringLiteral("Database Connection"));
}

void tst_DataSourceRecords::writingBackAddsAllKeys()
{
    const GuiLib::DataSourceProperties properties;
    const std::unique_ptr<PropertyCollection> collection(properties.createPropertyCollection(nullptr));
    IProperty::findProperty(collection.get(), QStringLiteral("Password"))->setValue(QStringLiteral("pw"), true, false);
    QVCore::FlowObjectField record(QStringLiteral("DataSource1"));
    GuiLib::copyPropertiesToDataSource(collection.get(), record);

    const QStringList keys{"Name", "Description", "DSN", "Username", "Password", "QueryCodec", "DataCodec"};
    for (const QString& key : keys)
        QVERIFY2(record.hasProperty(key), qPrintable(key));
    QCOMPARE(record.getProperty(QStringLiteral("Name")), QStringLiteral("Database Connection"));
    QCOMPARE(record.getProperty(QStringLiteral("Password")), scrambleDataSourcePassword(QStringLiteral("pw")));

    QVCore::FlowObjectField untouched(QStringLiteral("DataSource2"));
    GuiLib::copyPropertiesToDataSource(nullptr, untouched);
    QVERIFY(untouched.getProperties().isEmpty());
}

QTEST_MAIN(tst_DataSourceRecords)
#include "tst_DataSourceRecords.moc"
