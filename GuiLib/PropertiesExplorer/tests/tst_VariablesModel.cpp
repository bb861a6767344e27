/*
 * Checks how VariablesModel turns a flat list of variable descriptions into groups, names and
 * details of one variable. init() puts a small catalogue into the process-wide BaseVariableManager
 * before each test function and cleanup() resets it, so a change made by one test does not reach
 * the next. A model goes on answering from the catalogue it was made with, while
 * requiredArgumentNames() asks the installed one at the time of the call. A test that wants
 * another catalogue therefore has to install it before it builds its model.
 */
#include "GuiLib/PropertiesExplorer/Variables/VariablesModel.h"
#include "GuiLib/PropertiesExplorer/tests/VariablesTesting.h"
#include "Mantlelib/Variables/BaseVariableManager.h"

#include <QTest>

using namespace GuiLib;

using VariablesTesting::variable;

class tst_VariablesModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupsAndNamesInCodeUnitOrder();
    void variableInfo();
    void unknownGroupAndVariable();
    void typeNames_data();
    void typeNames();
    void requiredArguments();
    void readsTheBuiltInCatalogue();
};

void tst_VariablesModel::init()
{
    // The entries collide on purpose: "job.lower" against "Job" for case, "Job.Name" twice for
    // replacement, and a name of three parts. In "Job.Zone" the first list holds the required
    // arguments and the second the optional ones.
    QVCore::BaseVariableManager::instance()->setCatalogue(
        {
            variable("job.lower", 0),
            variable("Job.size", 3),
            variable("Job.Name", 0),
            variable("Job.Zone", 2, {"Key"}, {"Width", "Fill"}),
            variable("Iptc.Keywords", 0, {}, {}, true),
            variable("Odd.Typed", 1),
            variable("Three.Part.Ignored", 5),
            variable("Job.Name", 4, {"Replaced"}),
        },
        {{QStringLiteral("Job"), QStringLiteral("The job")}, {QStringLiteral("Empty"), QStringLiteral("No variables")}});
}

void tst_VariablesModel::cleanup()
{
    QVCore::BaseVariableManager::instance()->resetCatalogue();
}

void tst_VariablesModel::groupsAndNamesInCodeUnitOrder()
{
    const VariablesModel model;
    // Only groups with variables, upper case before lower case.
    QCOMPARE(model.groupNames(), (QStringList {"Iptc", "Job", "Odd", "Three", "job"}));
    // Code units order Z (U+005A) before s (U+0073); an order that ignores case would put "size"
    // between "Name" and "Zone".
    QCOMPARE(model.variableNames(QStringLiteral("Job")), (QStringList {"Name", "Zone", "size"}));
    // "Three.Part.Ignored" is cut at its dots: the first part is the group, the second the
    // variable, and the rest is dropped.
    QCOMPARE(model.variableNames(QStringLiteral("Three")), QStringList {"Part"});
    QVERIFY(model.hasVariable(QStringLiteral("Job"), QStringLiteral("size")));
    QVERIFY(!model.hasVariable(QStringLiteral("Job"), QStringLiteral("Size")));
    // "Job" and "job" are separate groups, and the second holds just "lower".
    QVERIFY(!model.hasVariable(QStringLiteral("job"), QStringLiteral("size")));
    QVERIFY(!model.hasVariable(QStringLiteral("Nowhere"), QStringLiteral("size")));
}

void tst_VariablesModel::variableInfo()
{
    const VariablesModel model;
    const VariableInfo zone = model.variableInfo(QStringLiteral("Job"), QStringLiteral("Zone"));
    // Required arguments come first, then the optional ones, each in the order given.
    QCOMPARE(zone.arguments, (QStringList {"Key", "Width", "Fill"}));
    QCOMPARE(zone.type, 2);
    QVERIFY(!zone.isList);
    QCOMPARE(model.variableArguments(QStringLiteral("Job"), QStringLiteral("Zone")), zone.arguments);
    QVERIFY(model.variableInfo(QStringLiteral("Iptc"), QStringLiteral("Keywords")).isList);
    // A later description of the same variable replaces the earlier one.
    QCOMPARE(model.variableType(QStringLiteral("Job"), QStringLiteral("Name")), 4);
    // The first "Job.Name" had type 0 and no arguments, so both this check and the one above fail
    // if the earlier entry wins.
    QCOMPARE(model.variableArguments(QStringLiteral("Job"), QStringLiteral("Name")), QStringList {"Replaced"});
    QCOMPARE(model.variableDescription(QStringLiteral("Job"), QStringLiteral("Name")),
             QStringLiteral("About Job.Name"));
    QCOMPARE(model.variableType(QStringLiteral("Three"), QStringLiteral("Part")), 5);
    QCOMPARE(model.groupDescription(QStringLiteral("Job")), QStringLiteral("The job"));
    // groupNames() leaves "Empty" out, yet its description can still be asked for.
    QCOMPARE(model.groupDescription(QStringLiteral("Empty")), QStringLiteral("No variables"));
}

void tst_VariablesModel::unknownGroupAndVariable()
{
    const VariablesModel model;
    QVERIFY(model.variableNames(QStringLiteral("Nowhere")).isEmpty());
    QVERIFY(model.groupDescription(QStringLiteral("Nowhere")).isEmpty());
    // "Iptc" exists through its variable but was given no description, so it answers as an unknown
    // group does.
    QVERIFY(model.groupDescription(QStringLiteral("Iptc")).isEmpty());
    QVERIFY(model.variableDescription(QStringLiteral("Nowhere"), QStringLiteral("Name")).isEmpty());
    const VariableInfo info = model.variableInfo(QStringLiteral("Job"), QStringLiteral("Missing"));
    QVERIFY(info.arguments.isEmpty() && info.description.isEmpty() && !info.isList);
    // 0 is also the type named "Text", so the type alone does not tell a missing variable from a
    // text one; hasVariable() does.
    QCOMPARE(info.type, 0);
    QCOMPARE(model.variableType(QStringLiteral("Nowhere"), QStringLiteral("x")), 0);
}

void tst_VariablesModel::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Text";
    // 1 lies inside the range yet has no name, like 6 and -1 just outside it.
    QTest::newRow("1") << 1 << "";
    QTest::newRow("2") << 2 << "Boolean";
    QTest::newRow("3") << 3 << "Integer";
    QTest::newRow("4") << 4 << "Rational";
    QTest::newRow("5") << 5 << "Date";
    QTest::newRow("6") << 6 << "";
    QTest::newRow("-1") << -1 << "";
}

void tst_VariablesModel::typeNames()
{
    QFETCH(int, type);
    QTEST(VariablesModel::typeName(type), "name");
}

void tst_VariablesModel::requiredArguments()
{
    QCOMPARE(requiredArgumentNames(QStringLiteral("Job.Zone")), QStringList {"Key"});
    QVERIFY(requiredArgumentNames(QStringLiteral("Job.Missing")).isEmpty());
    // Asked afresh: a catalogue installed after a model was made answers.
    const VariablesModel model;
    VariableDescription later = variable("Job.Later", 0, {"Must"});
    // Replaces the whole catalogue, group descriptions included, after the model was made.
    QVCore::BaseVariableManager::instance()->setCatalogue({later}, {});
    QCOMPARE(requiredArgumentNames(QStringLiteral("Job.Later")), QStringList {"Must"});
    QVERIFY(!model.hasVariable(QStringLiteral("Job"), QStringLiteral("Later")));
}

void tst_VariablesModel::readsTheBuiltInCatalogue()
{
    // init() has installed the small catalogue, so the built-in one must be back before the model
    // is made.
    QVCore::BaseVariableManager::instance()->resetCatalogue();
    const VariablesModel model;
    QVERIFY(model.groupNames().contains(QStringLiteral("Iptc")));
    QVERIFY(!model.variableNames(QStringLiteral("Iptc")).isEmpty());
    QCOMPARE(model.variableType(QStringLiteral("Job"), QStringLiteral("Size")), 3);
    QCOMPARE(model.variableArguments(QStringLiteral("Metadata"), QStringLiteral("Date")),
             (QStringList {"Dataset", "Model", "Path"}));
    QCOMPARE(model.variableArguments(QStringLiteral("Database"), QStringLiteral("TextIndexed")),
             (QStringList {"Connection", "SQL"}));
    // Both arguments are required here, so this list equals the full one above.
    QCOMPARE(requiredArgumentNames(QStringLiteral("Database.TextIndexed")), (QStringList {"Connection", "SQL"}));
}

QTEST_GUILESS_MAIN(tst_VariablesModel)
#include "tst_VariablesModel.moc"
