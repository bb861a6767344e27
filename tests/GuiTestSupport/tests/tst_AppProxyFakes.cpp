// The host fakes: the application proxy answers as the client does and records every call; the
// editor manager answers from its script.
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/GuiTestSupport/FakeEditorManager.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include "Mantlelib/Records/Variable.h"

#include <QFileInfo>
#include <QTest>
#include <QWidget>

using GuiTest::FakeAppProxy;
using GuiTest::FakeEditorManager;

// Each test makes its own fakes, so scripted answers and recorded calls do not pass from one test
// to the next; the installed editor manager is the state they share.
class tst_AppProxyFakes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, a failed one too, so no test finds the editor
    // manager of the one before.
    void cleanup() { TorvexSupportUI::IEditorManager::setInstance(nullptr); }

    void settingsComeBackAsStored();
    void answersAsTheClient();
    void everyCallIsRecorded();
    void scriptedSampleJobsAndEvaluations();
    void editorManagerAnswersCancelsAndFallsBack();
    void proxyEditsThroughItsScript();
    void fileChooserAnswersFromItsScriptWhileInstalled();
};

void tst_AppProxyFakes::settingsComeBackAsStored()
{
    FakeAppProxy proxy;
    proxy.setValue(QStringLiteral("TorvexServer/RefreshInterval"), 5);
    // The length is given because the data holds a zero byte, at which a constructor counting up
    // to the terminator would stop.
    proxy.setValue(QStringLiteral("Editors/Geometry"), QByteArray("\x01\x00\xff", 3));
    QCOMPARE(proxy.value(QStringLiteral("TorvexServer/RefreshInterval"), QVariant()), QVariant(5));
    QCOMPARE(proxy.value(QStringLiteral("Editors/Geometry"), QVariant()), QVariant(QByteArray("\x01\x00\xff", 3)));
    // A key that was not stored gives back the default passed in.
    QCOMPARE(proxy.value(QStringLiteral("missing"), true), QVariant(true));
}

void tst_AppProxyFakes::answersAsTheClient()
{
    FakeAppProxy proxy;
    QWidget window;
    proxy.setMainWindow(&window);
    QVERIFY(proxy.isClientApplication());
    QCOMPARE(proxy.languageCode(), QStringLiteral("enUS"));
    QVERIFY(proxy.propertySetsFolder().isEmpty());
    QCOMPARE(proxy.mainWindow(), &window);

    QString flowId = QStringLiteral("flow");
    QMap<QString, QString> jobInfo = {{"a", "b"}};
    // Flow and job info are passed in filled, to show that a proxy without sample jobs leaves both
    // as they were.
    QVERIFY(proxy.sampleJobs(flowId, jobInfo).isEmpty());
    QCOMPARE(flowId, QStringLiteral("flow"));
    QCOMPARE(jobInfo.size(), 1);
    QString text;
    QList<QVCore::SubmitPointInfo> submitPoints;
    // The result tells whether submit points are on offer: false with an empty list here, true
    // once one has been offered below.
    QVERIFY(!proxy.availableMetadataFields(text, submitPoints));
    QVERIFY(submitPoints.isEmpty());
    QVCore::SubmitPointInfo offered;
    offered.key = QStringLiteral("SP1");
    proxy.offerSubmitPoints({offered});
    QVERIFY(proxy.availableMetadataFields(text, submitPoints));
    QCOMPARE(submitPoints.size(), 1);
    QCOMPARE(submitPoints.first().key, QStringLiteral("SP1"));
    QVERIFY(proxy.evaluateLocationPath(QStringLiteral("prefix")).isEmpty());
    // One expression in, one text out: without a scripted answer the result is a list of one empty
    // string, not an empty list.
    QCOMPARE(proxy.evaluateVariables({"[Job.Name]"}, "p", "f", "n", "o", false), QStringList{QString()});
    QVERIFY(proxy.dataSourceNames().isEmpty());
    QVERIFY(proxy.databaseTables(QStringLiteral("dsn")).isEmpty());
    QVERIFY(proxy.tableColumns(QStringLiteral("dsn"), QStringLiteral("t")).isEmpty());
    QVERIFY(!proxy.spareFlag());

    // The outputs start as "old", so finding them empty shows that the call cleared them, which
    // outputs that started empty could not show.
    QString result = QStringLiteral("old");
    QString error = QStringLiteral("old");
    QVERIFY(proxy.runSqlStatement("SELECT 1", "dsn", "p", "f", Variable(), "o", result, error));
    QVERIFY(result.isEmpty() && error.isEmpty());
    QString message = QStringLiteral("old");
    QVERIFY(proxy.testDataSource({"dsn", "user", "password"}, message));
    QVERIFY(message.isEmpty());
}

void tst_AppProxyFakes::everyCallIsRecorded()
{
    FakeAppProxy proxy;
    QWidget dialog;
    proxy.prepareDialog(&dialog);
    proxy.beforeFileDialog();
    proxy.registerPreferenceDefault(QStringLiteral("key"), QStringLiteral("default"));
    proxy.spareNotify();
    // Comparing the whole list checks the order as well, and that nothing besides these four calls
    // was recorded.
    QCOMPARE(proxy.operations(),
             (QStringList{"prepareDialog", "beforeFileDialog", "registerPreferenceDefault", "spareNotify"}));
    QCOMPARE(proxy.calls().first().arguments.first().value<QWidget*>(), &dialog);
    // Index 2 is the third call, registerPreferenceDefault, with its arguments in the order they
    // were passed.
    QCOMPARE(proxy.calls().at(2).arguments, (QVariantList{"key", "default"}));
}

void tst_AppProxyFakes::scriptedSampleJobsAndEvaluations()
{
    FakeAppProxy proxy;
    proxy.setSampleFlowId(QStringLiteral("flow-7"));
    // The job's id and name make up the file's name ("0A1" and "brochure.pdf" give
    // "_0A1_brochure.pdf"), and 300 is the size of the file made on disk.
    const QString file = proxy.addSampleJob({"0A1", "brochure.pdf", 300, "obj-1", "Check"});
    // This job becomes a folder, whose 40 bytes lie in a content.bin inside it.
    const QString folder = proxy.addSampleJob({"0B2", "pages", 40, "obj-2", "Archive", true, false});
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("_0A1_brochure.pdf"));
    QCOMPARE(QFileInfo(file).size(), qint64(300));
    QCOMPARE(QFileInfo(folder + QStringLiteral("/content.bin")).size(), qint64(40));

    QString flowId;
    QMap<QString, QString> jobInfo;
    QCOMPARE(proxy.sampleJobs(flowId, jobInfo), (QStringList{file, folder}));
    QCOMPARE(flowId, QStringLiteral("flow-7"));
    // Both jobs are in the list returned, but only the first has an entry here: its object id and
    // its last text, joined by "-/-".
    QCOMPARE(jobInfo, (QMap<QString, QString>{{file, "obj-1-/-Check"}}));

    proxy.answerEvaluation(QStringLiteral("[Job.Name]"), QStringLiteral("brochure"));
    // The expression without a scripted answer keeps its place as an empty text, so answers still
    // match expressions by position.
    QCOMPARE(proxy.evaluateVariables({"[Job.Name]", "[Job.Size]"}, "0A1", "flow-7", "n", "obj-1", false),
             (QStringList{"brochure", ""}));
    // Counted by call, not by expression: the two expressions above went in as one call.
    QCOMPARE(proxy.callCount(QStringLiteral("evaluateVariables")), 1);
    QCOMPARE(proxy.callCount(QStringLiteral("sampleJobs")), 1);
    QCOMPARE(proxy.callCount(QStringLiteral("value")), 0);
}

void tst_AppProxyFakes::editorManagerAnswersCancelsAndFallsBack()
{
    FakeEditorManager editors;
    editors.answer(QStringLiteral("new"), {{"k", "changed"}, {"added", "1"}});
    editors.cancel();
    bool cancelled = false;
    QMap<QString, QString> dataMap = {{"k", "v"}};
    // The same request each time, so the differences between the three results come from the
    // script and from what `dataMap` holds by then.
    auto edit = [&] {
        return editors.editProperty(
            {"description", "current", "t", "d", &dataMap, "string", "inline", "c", "tag", "", "name", nullptr,
             nullptr}, &cancelled);
    };
    QCOMPARE(edit(), QStringLiteral("new"));
    QVERIFY(!cancelled);
    const QMap<QString, QString> changed = {{"k", "changed"}, {"added", "1"}};
    QCOMPARE(dataMap, changed);
    QCOMPARE(edit(), QStringLiteral("current"));
    QVERIFY(cancelled);
    // Reset by hand, so that the check after the next call is not answered by the cancelled one.
    cancelled = false;
    QCOMPARE(edit(), QStringLiteral("current")); // nothing scripted: the value stays
    QVERIFY(!cancelled);
    QCOMPARE(editors.calls().size(), 3);
    // Each record keeps the map as it was on entry: the first still has "v" although its answer
    // then changed the map, and the last has the changed map, which the cancelled edit left alone.
    QCOMPARE(editors.calls().first().dataMapAtCall, (QMap<QString, QString>{{"k", "v"}}));
    QCOMPARE(editors.calls().last().dataMapAtCall, changed);
    QCOMPARE(editors.pendingAnswers(), 0);
}

void tst_AppProxyFakes::proxyEditsThroughItsScript()
{
    auto* proxy = new FakeAppProxy;
    proxy->editors().answer(QStringLiteral("D:/out"));
    bool cancelled = false;
    // Goes through the process-wide instance, as product code would. Nothing here installs an
    // editor manager by hand: making the proxy has to be enough.
    const QString value = TorvexSupportUI::IEditorManager::instance()->editProperty(
        {"choosefolder", "C:/in", "t", "d", nullptr, "path", "inline", "c", "tag", "", "name", nullptr,
         nullptr}, &cancelled);
    QCOMPARE(value, QStringLiteral("D:/out"));
    // One edit shows up twice: as an operation of the proxy and, with its details, as a call of
    // its editors.
    QCOMPARE(proxy->operations(), QStringList{"editProperty"});
    QCOMPARE(proxy->editors().calls().first().editorKey, QStringLiteral("choosefolder"));
}

void tst_AppProxyFakes::fileChooserAnswersFromItsScriptWhileInstalled()
{
    // Kept to compare with at the end, when the scripted chooser has to have given its place back.
    GuiLib::FileChooser* const qtChooser = &GuiLib::FileChooser::current();
    {
        // Takes over by being constructed and gives way when the block ends, so the questions have
        // to be asked and read inside it.
        GuiTest::ScriptedFileChooser chooser;
        QCOMPARE(&GuiLib::FileChooser::current(), static_cast<GuiLib::FileChooser*>(&chooser));
        // Answers are used up in the order given, one for each question: a single file, a list of
        // two, then a cancel.
        chooser.answer(QStringLiteral("/data/a.pdf"));
        chooser.answer(QStringList { QStringLiteral("/data/b"), QStringLiteral("/data/c") });
        chooser.cancel();

        QCOMPARE(GuiLib::getOpenFileName(nullptr, QStringLiteral("Pick"), QStringLiteral("/data"), QStringLiteral("*.pdf")),
            QStringLiteral("/data/a.pdf"));
        QCOMPARE(GuiLib::getOpenFileNames(nullptr).size(), 2);
        QVERIFY(GuiLib::getSaveFileName(nullptr, QString(), QStringLiteral("x.xml")).isEmpty());
        // Nothing scripted any more: answered like a cancelled dialog.
        QVERIFY(GuiLib::getExistingDirectory(nullptr).isEmpty());

        QCOMPARE(chooser.questions().size(), 4);
        QCOMPARE(chooser.questions().at(0).caption, QStringLiteral("Pick"));
        QCOMPARE(chooser.questions().at(0).filter, QStringLiteral("*.pdf"));
        // For a save question the starting path, here a bare file name, is recorded as the folder.
        QCOMPARE(chooser.questions().at(2).folder, QStringLiteral("x.xml"));
        QVERIFY(chooser.questions().at(3).kind == GuiTest::ScriptedFileChooser::Kind::Folder);
    }
    QCOMPARE(&GuiLib::FileChooser::current(), qtChooser);
}

QTEST_MAIN(tst_AppProxyFakes)
#include "tst_AppProxyFakes.moc"
