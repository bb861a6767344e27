#include "ClientLib/Sources/ClientDimeOptions.h"

#include <QTest>

#include <stdexcept>

using ClientLib09::ClientDimeOptions;

class tst_ClientDimeOptions : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentStartsWithItsDocumentType();
    void submissionFields();
    void replacementFields();
    void textReadsBack();
    void badText_data();
    void badText();
};

void tst_ClientDimeOptions::newDocumentStartsWithItsDocumentType()
{
    const QString text = ClientDimeOptions().toString();
    QCOMPARE(text, QStringLiteral("<!DOCTYPE ClientDimeOptions>\n<ClientDimeOptions/>\n"));
}

void tst_ClientDimeOptions::submissionFields()
{
    ClientDimeOptions options;
    options.setRequestType(2);
    options.setFlowId(QStringLiteral("F1"));
    options.setSubmitPointId(QStringLiteral("SP 1"));
    options.setFileName(QStringLiteral("a&b <c>.pdf"));
    options.setSize(4294967295ull);
    const ClientDimeOptions read(options.toString());
    QCOMPARE(read.attribute(QStringLiteral("requestType")), QStringLiteral("2"));
    QCOMPARE(read.attribute(QStringLiteral("flowId")), QStringLiteral("F1"));
    QCOMPARE(read.attribute(QStringLiteral("spId")), QStringLiteral("SP 1"));
    QCOMPARE(read.attribute(QStringLiteral("fileName")), QStringLiteral("a&b <c>.pdf"));
    QCOMPARE(read.attribute(QStringLiteral("size")), QStringLiteral("4294967295"));
    QVERIFY(read.attribute(QStringLiteral("cpId")).isNull());
    QVERIFY(options.toString().startsWith(QStringLiteral("<!DOCTYPE ClientDimeOptions>\n<ClientDimeOptions ")));
}

void tst_ClientDimeOptions::replacementFields()
{
    ClientDimeOptions options;
    options.setRequestType(14);
    options.setFlowId(QStringLiteral("F2"));
    options.setCheckPointId(QStringLiteral("CP3"));
    options.setJobPrefix(QStringLiteral("AB12"));
    options.setFileName(QStringLiteral("x.pdf"));
    options.setSize(0);
    const ClientDimeOptions read(options.toString());
    QCOMPARE(read.attribute(QStringLiteral("requestType")), QStringLiteral("14"));
    QCOMPARE(read.attribute(QStringLiteral("cpId")), QStringLiteral("CP3"));
    QCOMPARE(read.attribute(QStringLiteral("jobPrefix")), QStringLiteral("AB12"));
    QCOMPARE(read.attribute(QStringLiteral("size")), QStringLiteral("0"));
    QVERIFY(read.attribute(QStringLiteral("spId")).isNull());
}

void tst_ClientDimeOptions::textReadsBack()
{
    const ClientDimeOptions read(QStringLiteral("<ClientDimeOptions flowId=\"7\"/>"));
    QCOMPARE(read.attribute(QStringLiteral("flowId")), QStringLiteral("7"));
}

void tst_ClientDimeOptions::badText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("other root") << QStringLiteral("<Options/>") << QStringLiteral("xml is not ClientDimeOptions");
    QTest::newRow("not xml") << QStringLiteral("<ClientDimeOptions") << QStringLiteral("Error parsing xml: ");
    QTest::newRow("unclosed") << QStringLiteral("<ClientDimeOptions>\n<a>") << QStringLiteral(", line 2, column ");
}

void tst_ClientDimeOptions::badText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        ClientDimeOptions options(text);
        QFAIL("no exception");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
    }
}

QTEST_GUILESS_MAIN(tst_ClientDimeOptions)
#include "tst_ClientDimeOptions.moc"
