/*
 * Checks the fixed numbering of the comparison operators, 1 to 18, against their labels in both
 * directions, and which operators the shared model offers for a data type. The free functions
 * translate between number and label, while the model gives lists of labels, so the tests turn one
 * into the other to compare them. Numbers and labels outside the table must give "Unknown" and 0.
 * The tests keep no state and can run in any order.
 */
#include "GuiLib/PropertiesExplorer/Conditions/ComparisonModel.h"

#include <QTest>

using namespace GuiLib;

class tst_ComparisonModel : public QObject
{
    Q_OBJECT

private slots:
    void labelsAndIds_data();
    void labelsAndIds();
    void operatorsPerType_data();
    void operatorsPerType();
    void oneInstance();
};

void tst_ComparisonModel::labelsAndIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    // The position in this array fixes the number: the label at index 0 is operator 1, so
    // "Contains" at index 2 is 3.
    const char* const labels[] = {"Equal to", "Not equal to", "Contains", "Does not contain", "Starts with",
                                  "Does not start with", "Matches", "Does not match", "True", "False", "Less than",
                                  "Less than or equal", "Greater than", "Greater than or equal", "Earlier than",
                                  "Earlier than or same", "Later than", "Later than or same"};
    for (int id = 1; id <= 18; ++id)
        QTest::addRow("%d", id) << id << QString::fromLatin1(labels[id - 1]);
}

void tst_ComparisonModel::labelsAndIds()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QCOMPARE(comparisonOperatorLabel(id), label);
    // The way back must give the same number, which also proves that no two labels are equal.
    QCOMPARE(comparisonOperatorId(label), id);
    // Letter case counts.
    QCOMPARE(comparisonOperatorId(label.toLower()), label == label.toLower() ? id : 0);
    QCOMPARE(comparisonOperatorId(label.toUpper()), 0);
}

void tst_ComparisonModel::operatorsPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("text") << 0 << QList<int> {1, 2, 3, 4, 5, 6, 7, 8};
    // Types 1 and 6 and negative numbers offer nothing: an unknown type gives an empty list, not
    // the text operators.
    QTest::newRow("type 1") << 1 << QList<int>();
    QTest::newRow("boolean") << 2 << QList<int> {9, 10};
    QTest::newRow("integer") << 3 << QList<int> {1, 2, 11, 12, 13, 14};
    QTest::newRow("rational") << 4 << QList<int> {1, 2, 11, 12, 13, 14};
    QTest::newRow("date") << 5 << QList<int> {1, 2, 15, 16, 17, 18};
    QTest::newRow("type 6") << 6 << QList<int>();
    QTest::newRow("negative") << -1 << QList<int>();
}

void tst_ComparisonModel::operatorsPerType()
{
    QFETCH(int, type);
    QFETCH(QList<int>, ids);
    QStringList expected;
    for (int id : ids)
        expected << comparisonOperatorLabel(id);
    QCOMPARE(ComparisonModel::instance()->operators(type), expected);
    // The number of a label does not depend on the list it stands in.
    const QStringList offered = ComparisonModel::instance()->operators(type);
    // The comparison above has already proved that both lists have the same length, so ids[i]
    // stays in range.
    for (int i = 0; i < offered.size(); ++i)
        QCOMPARE(comparisonOperatorId(offered[i]), ids[i]);
}

void tst_ComparisonModel::oneInstance()
{
    QCOMPARE(ComparisonModel::instance(), ComparisonModel::instance());
    // Without a parent, no other QObject deletes the shared instance.
    QVERIFY(!ComparisonModel::instance()->parent());
    // 0 and 19 lie just outside the range at either end.
    for (int id : {0, 19, -3, 1000})
        QCOMPARE(comparisonOperatorLabel(id), QStringLiteral("Unknown"));
    // "Unknown" is a fallback text and not a label, so it has no number; the trailing space
    // further down shows that the match is exact.
    QCOMPARE(comparisonOperatorId(QStringLiteral("Unknown")), 0);
    QCOMPARE(comparisonOperatorId(QString()), 0);
    QCOMPARE(comparisonOperatorId(QStringLiteral("Equal to ")), 0);
}

QTEST_GUILESS_MAIN(tst_ComparisonModel)
#include "tst_ComparisonModel.moc"
