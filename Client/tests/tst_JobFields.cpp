// The job fields' texts that are not a column's: the status names, the shown texts of the choices
// and the job search texts.
#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "Client/FiltersPane/JobAttributes.h"
#include "Client/JobsPane/JobFields.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QTest>

class tst_JobFields : public QObject
{
    Q_OBJECT

private slots:
    void statusNames_data();
    void statusNames();
    void everyChoiceHasItsShownText();
    void jobSearchValuesHoldTheJobTextsThenReadOnlyMetadata();
};

void tst_JobFields::statusNames_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Undefined";
    QTest::newRow("submitted") << 1 << "Submitted";
    QTest::newRow("submitting") << 2 << "Submitting";
    QTest::newRow("replacing") << 3 << "Replacing";
    QTest::newRow("processing") << 4 << "Processing";
    QTest::newRow("on hold") << 5 << "On hold";
    QTest::newRow("alert") << 6 << "Alert";
    QTest::newRow("completed") << 7 << "Completed";
    QTest::newRow("8") << 8 << "Undefined";
    QTest::newRow("negative") << -1 << "Undefined";
}

void tst_JobFields::statusNames()
{
    QFETCH(int, status);
    QFETCH(QString, name);
    QCOMPARE(Client09::statusName(status), name);
    // No translator is installed: each name translates to itself.
    QCOMPARE(Client09::localizedStatusName(status), name);
}

// The table, the custom filter editor and the rules show a choice's stored key by its shown text:
// a key without one would show empty.
void tst_JobFields::everyChoiceHasItsShownText()
{
    const QMap<QString, QString>& shown = Client09::jobAttributeTranslations();
    for (const Client09::JobAttributeDefinition& definition : Client09::jobAttributeDefinitions()) {
        QVERIFY2(shown.contains(QLatin1String(definition.key)), definition.key);
        if (!definition.choices)
            continue;
        for (const QString& key : definition.choices()) {
            // No translator is installed: each text translates to itself.
            QVERIFY2(shown.value(key) == key, qPrintable(QLatin1String(definition.key) + QStringLiteral(": ") + key));
        }
    }
}

void tst_JobFields::jobSearchValuesHoldTheJobTextsThenReadOnlyMetadata()
{
    JobInfo09 job;
    job.name = QStringLiteral("not searched here");
    job.status = JobStatusAlert;
    job.refreshed = QStringLiteral("refreshed");
    job.serverName = QStringLiteral("server");
    job.fileInfo.fileType = QStringLiteral("pdf");
    job.fileInfo.setSize(2 * 1024 * 1024);
    job.fileInfo.filesCount = 3;
    job.heavyInfo.pages = 12;
    job.heavyInfo.width = 595;
    job.heavyInfo.height = 842;
    job.fileInfo.modified = QStringLiteral("modified");
    job.flowName = QStringLiteral("flow");
    job.onHoldSince = QStringLiteral("on hold since");
    job.userName = QStringLiteral("user");
    job.submittedTo = QStringLiteral("submitted to");
    job.initiated = QStringLiteral("initiated");
    job.checkpointName = QStringLiteral("checkpoint");
    job.onAlertSince = QStringLiteral("on alert since");
    job.state = QStringLiteral("state");
    job.inStateSince = QStringLiteral("in state since");
    job.clientLock = QStringLiteral("lock");
    job.familyStarter = QStringLiteral("family");
    job.metadataXml = QStringLiteral(
        "<ValueDescription Type=\"metadatafields\">"
        "<Customer ReadOnly=\"No\" DisplayField=\"Yes\">ACME</Customer>"
        "<Order ReadOnly=\"Yes\" DisplayField=\"Yes\">4711</Order>"
        "<Pin ReadOnly=\"Yes\" DisplayField=\"Yes\" Type=\"password\">hunter2</Pin>"
        "</ValueDescription>");

    const QStringList expected = {
        "Alert", "refreshed", "server", "pdf", "2.0 MB", "3", "12", "595", "842", "modified", "flow",
        "on hold since", "user", "submitted to", "initiated", "checkpoint", "on alert since", "", "state",
        "in state since", "lock", "family", "4711"};
    QStringList values;
    Client09::jobSearchValues(job, values);
    QCOMPARE(values.size(), 23);
    QCOMPARE(values, expected);

    // Filled again, the list holds the new job's texts alone.
    job.metadataXml.clear();
    Client09::jobSearchValues(job, values);
    QCOMPARE(values.size(), 22);
}

QTEST_MAIN(tst_JobFields)
#include "tst_JobFields.moc"
