/*
 * Takes two kinds of field sets, data sources and XMP update rules, through create, change,
 * remove, write and read back. Records are changed through the FlowObjectField handles that the
 * sets give out, and the set's own XML text is then fed to a new set, so a lost write shows up as
 * a difference after reading. The last pair of slots covers text that must be refused. Every test
 * builds its own sets, so the slots can run in any order.
 */
#include "Mantlelib/Fields/DataSourceFields.h"
#include "Mantlelib/Fields/UpdateXMPRules.h"

#include <QTest>

using namespace QVCore;

class tst_FieldSets : public QObject
{
    Q_OBJECT

private slots:
    void dataSourcesCreateRemoveAndWriteBack();
    void lineEndsReadBack();
    void updateRulesCreateRemoveAndWriteBack();
    void unreadableSets_data();
    void unreadableSets();
};

void tst_FieldSets::dataSourcesCreateRemoveAndWriteBack()
{
    DataSourceFields sources;
    QVERIFY(sources.isValid());
    FlowObjectField first = sources.createDataSourceField(QStringLiteral("Data Source"));
    const FlowObjectField second = sources.createDataSourceField(QStringLiteral("Orders & <Stock>"));
    QCOMPARE(first.getName(), QStringLiteral("DataSource1"));
    QCOMPARE(second.getName(), QStringLiteral("DataSource2"));
    QCOMPARE(second.getProperty(QStringLiteral("Name")), QStringLiteral("Orders & <Stock>"));

    // A record taken from the set writes through to it.
    FlowObjectField taken = sources.getField(QStringLiteral("DataSource1"));
    taken.setProperty(QStringLiteral("DSN"), QStringLiteral("orders-dsn"));
    taken.setProperty(QStringLiteral("Password"), QStringLiteral("fiQ8"));

    // Removal frees the number: with DataSource2 still there, the next record becomes DataSource1
    // again. A name made from the record count plus one would be DataSource2 and collide.
    sources.RemoveField(QStringLiteral("DataSource1"), false);
    const FlowObjectField third = sources.createDataSourceField(QStringLiteral("Again"));
    QCOMPARE(third.getName(), QStringLiteral("DataSource1"));
    sources.RemoveField(QStringLiteral("DataSource1"), false);
    sources.createDataSourceField(QStringLiteral("Data Source"));
    // The handle is a temporary, so the DSN found after reading back proves that setProperty
    // reaches the set without a separate store.
    sources.getField(QStringLiteral("DataSource1")).setProperty(QStringLiteral("DSN"), QStringLiteral("orders-dsn"));

    const QString text = sources.toXmlString();
    QVERIFY2(text.startsWith(QLatin1String("<ValueDescription Type=\"dbconnections\">")), qPrintable(text));
    const DataSourceFields read(text);
    QVERIFY(read.isValid());
    QCOMPARE(read.getFields().size(), 2);
    // DataSource2 comes first because it kept its place, while the recreated DataSource1 was added
    // at the end. Order follows creation, not the number in the name.
    QCOMPARE(read.getFields().at(0).getName(), QStringLiteral("DataSource2"));
    QCOMPARE(read.getField(QStringLiteral("DataSource2")).getProperty(QStringLiteral("Name")),
             QStringLiteral("Orders & <Stock>"));
    QCOMPARE(read.getField(QStringLiteral("DataSource1")).getProperty(QStringLiteral("DSN")),
             QStringLiteral("orders-dsn"));
    // Writing what was read must give the identical text, which also covers escaping of the "&"
    // and "<" in the name.
    QCOMPARE(read.toXmlString(), text);
}

// Values and properties keep tab, carriage return and line feed as written.
void tst_FieldSets::lineEndsReadBack()
{
    // Holds CR LF, a lone CR, a tab and a final LF. XML readers turn a literal CR LF into LF, and
    // literal tabs or line feeds in attributes into spaces, so these characters survive only if
    // they are written as character references.
    const QString text = QStringLiteral("a\r\nb\rc\td\n");
    DataSourceFields sources;
    FlowObjectField field = sources.createDataSourceField(text);
    field.setValue(text);
    const DataSourceFields read(sources.toXmlString());
    QCOMPARE(read.getField(field.getName()).getProperty(QStringLiteral("Name")), text);
    QCOMPARE(read.getField(field.getName()).getValue(), text);
}

void tst_FieldSets::updateRulesCreateRemoveAndWriteBack()
{
    UpdateXMPRules rules;
    FlowObjectField rule = rules.createUpdateXMPRule(QStringLiteral("Update Rule 1"));
    QCOMPARE(rule.getName(), QStringLiteral("UpdateXMPRule1"));
    QCOMPARE(rule.getProperty(QStringLiteral("Name")), QStringLiteral("Update Rule 1"));
    // A new rule starts with these defaults; the Subtype set below takes the place of "inline".
    QCOMPARE(rule.getProperty(QStringLiteral("Type")), QStringLiteral("String"));
    QCOMPARE(rule.getSubType(), QStringLiteral("inline"));
    rule.setProperty(QStringLiteral("LocationPath"), QStringLiteral("dc:title"));
    rule.setProperty(QStringLiteral("Subtype"), QStringLiteral("sltextwithvar"));
    rule.setValue(QStringLiteral("[Job.Name]"));
    rules.createUpdateXMPRule(QStringLiteral("Update Rule 2"));
    rules.createUpdateXMPRule(QStringLiteral("Update Rule 3"));
    // Taking out the middle rule must not renumber the others: 1 and 3 keep their names, and
    // asking for 2 gives a null field.
    rules.RemoveField(QStringLiteral("UpdateXMPRule2"), false);

    const UpdateXMPRules read(rules.toXmlString());
    QVERIFY(read.isValid());
    QCOMPARE(read.getFields().size(), 2);
    const FlowObjectField back = read.getField(QStringLiteral("UpdateXMPRule1"));
    QCOMPARE(back.getValue(), QStringLiteral("[Job.Name]"));
    QCOMPARE(back.getSubType(), QStringLiteral("sltextwithvar"));
    QCOMPARE(back.getProperty(QStringLiteral("LocationPath")), QStringLiteral("dc:title"));
    QVERIFY(read.getField(QStringLiteral("UpdateXMPRule2")).isNull());
    QCOMPARE(read.getField(QStringLiteral("UpdateXMPRule3")).getProperty(QStringLiteral("Name")),
             QStringLiteral("Update Rule 3"));
}

void tst_FieldSets::unreadableSets_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not XML") << "Data Source";
    // Well-formed, but its Type belongs to neither set, so both classes must refuse it.
    QTest::newRow("another kind of set") << "<ValueDescription Type=\"metadatafields\"/>";
    QTest::newRow("broken") << "<ValueDescription Type=\"dbconnections\"><DataSource1>";
}

void tst_FieldSets::unreadableSets()
{
    QFETCH(QString, text);
    const DataSourceFields sources(text);
    QVERIFY(!sources.isValid());
    QVERIFY(sources.getFields().isEmpty());
    QVERIFY(!UpdateXMPRules(text).isValid());
    // No text at all counts as a valid set, unlike text that can't be read.
    QVERIFY(DataSourceFields(QString()).isValid());
}

QTEST_GUILESS_MAIN(tst_FieldSets)
#include "tst_FieldSets.moc"
