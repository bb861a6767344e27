/*
 * Runs the vocabulary generator as a separate Python process on small vocabulary texts and judges
 * it by its exit code, its error output and the files it writes. The tests go through generate(),
 * which saves the text in a temporary directory, starts the script in the requested mode and hands
 * back a Run; readFile() then fetches the output to compare. Faulty texts come from a data table,
 * while the two other tests feed accepted text to the class mode and the catalogue mode. Each test
 * run has its own directory, so output of an earlier one cannot satisfy a later check.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The generator is what stops a broken vocabulary file at build time: it must refuse every fault with a
// message naming the line, and write exact C++ literals for what it accepts.
class tst_VocabularyGenerator : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Stays -1 when the generator could not be run to a normal end. The tests expect 0 or 1,
        // so such a run can pass neither as success nor as refusal.
        int exitCode = -1;
        QString errors;
    };

    // Saves the data under the fixed name vocabulary.txt, which is why the expected messages begin
    // with that name. The mode options follow the data path on the command line.
    Run generate(const QTemporaryDir& dir, const QByteArray& data, const QStringList& mode)
    {
        const QString dataPath = dir.filePath(QStringLiteral("vocabulary.txt"));
        QFile file(dataPath);
        // A short write counts as a failure too, since the generator would otherwise judge a
        // truncated text.
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return {};
        // Closing flushes QFile's buffer; the child process might otherwise read an incomplete
        // file.
        file.close();
        QProcess process;
        // Both macros must expand to string literals, because QStringLiteral accepts nothing else.
        process.start(QStringLiteral(PYTHON3_EXECUTABLE),
                      QStringList{QStringLiteral(VOCABULARY_GENERATOR), dataPath} + mode);
        // Covers a script that never started, one still running after 60 seconds and one that
        // crashed, whose exit code would mean nothing.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return {};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

    static QString readFile(const QString& path)
    {
        // A missing file reads as a null string, so the searches for expected text in it fail.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void refusesFaultyData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        const QByteArray group = "[XMLKey RK_] Keys\n";
        QTest::newRow("name twice in a class") << group + "RK_A\tAlpha\nRK_A\tBeta\n"
                                               << "vocabulary.txt:3: XMLKey::RK_A is already defined at line 2";
        QTest::newRow("name twice across groups") << group + "RK_A\tAlpha\n[XMLKey none other]\nRK_A\tBeta\n"
                                                  << "vocabulary.txt:4: XMLKey::RK_A is already defined";
        QTest::newRow("one character") << group + "RK_A\tA\n" << "vocabulary.txt:2: value of RK_A has 1 characters";
        QTest::newRow("71 characters") << group + "RK_A\t" + QByteArray(71, 'x') + "\n"
                                       << "vocabulary.txt:2: value of RK_A has 71 characters";
        QTest::newRow("leading blank") << group + "RK_A\t Alpha\n" << "vocabulary.txt:2: value of RK_A starts or ends with a blank";
        QTest::newRow("trailing blank") << group + "RK_A\tAlpha \n" << "vocabulary.txt:2: value of RK_A starts or ends with a blank";
        // The two escaped bytes are the UTF-8 form of one letter outside ASCII.
        QTest::newRow("not ASCII") << group + "RK_A\tAlph\xc3\xa4\n" << "vocabulary.txt:2: value of RK_A holds a character that is not printable ASCII";
        // The hex escape ends at the "p", which is no hex digit, so the value holds the single
        // control byte 0x01.
        QTest::newRow("control character") << group + "RK_A\tAl\x01pha\n" << "value of RK_A holds a character that is not printable ASCII";
        QTest::newRow("lower-case name") << group + "rk_a\tAlpha\n" << "vocabulary.txt:2: 'rk_a' is not an upper-case identifier";
        QTest::newRow("no value") << group + "RK_A\n" << "vocabulary.txt:2: expected NAME<TAB>value[<TAB>rule]";
        // The third column takes the exact word "rule"; a near miss must be refused, not ignored.
        QTest::newRow("unknown mark") << group + "RK_A\tAlpha\trules\n" << "vocabulary.txt:2: expected NAME<TAB>value[<TAB>rule]";
        QTest::newRow("unknown class") << QByteArray("[XMLKeys RK_]\nRK_A\tAlpha\n") << "vocabulary.txt:1: malformed group line";
        QTest::newRow("constant before a group") << QByteArray("RK_A\tAlpha\n") << "vocabulary.txt:1: constant outside a valid group";
    }

    void refusesFaultyData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Run run = generate(dir, data, {QStringLiteral("--classes"), dir.filePath(QStringLiteral("out"))});
        // An uncaught Python exception also ends with exit code 1, so the message check below is
        // what tells a refusal from a broken script.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A refusal must leave no class source behind that a build could pick up.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out/XmlVocabulary/XMLKey.cpp"))));
    }

    void writesExactLiteralsInFileOrder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // QUOTED stands before PLAIN, against alphabetical order, so a generator that sorted its
        // constants would fail the order check. The comment and the blank line must be skipped.
        const QByteArray data = "# comment\n\n[XMLValues none texts] Texts\nQUOTED\tSay \"hi\" \\ now\nPLAIN\tPlain text\trule\n"
                                "[XMLKey ID_] Ids\nID_NAME\tName\trule\n";
        const Run run = generate(dir, data, {QStringLiteral("--classes"), dir.filePath(QStringLiteral("out"))});
        QCOMPARE(run.exitCode, 0);

        const QString values = readFile(dir.filePath(QStringLiteral("out/XmlVocabulary/XMLValues.cpp")));
        const qsizetype quoted = values.indexOf(QStringLiteral("const QString XMLValues::QUOTED = QStringLiteral(\"Say \\\"hi\\\" \\\\ now\");"));
        const qsizetype plain = values.indexOf(QStringLiteral("const QString XMLValues::PLAIN = QStringLiteral(\"Plain text\");"));
        // indexOf gives -1 for missing text, so this one condition demands both literals and their
        // order.
        QVERIFY2(quoted >= 0 && plain > quoted, qPrintable(values));
        QVERIFY(!values.contains(QStringLiteral("ID_NAME")));

        const QString keyHeader = readFile(dir.filePath(QStringLiteral("out/XmlVocabulary/XMLKey.h")));
        QVERIFY2(keyHeader.contains(QStringLiteral("static const QString ID_NAME;")), qPrintable(keyHeader));
        QVERIFY(keyHeader.contains(QStringLiteral("namespace QVCore {")));
    }

    void catalogueMarksNamesGivenByValue()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString catalogue = dir.filePath(QStringLiteral("VocabularyCatalogue.h"));
        // The mark fits the first constant, since EP_ plus "Basics" in capitals gives EP_BASICS.
        // "Else" would give EP_ELSE, so EP_OTHER carries no mark and must be listed with false.
        const Run run = generate(dir, "[XMLValues EP_] Categories\nEP_BASICS\tBasics\trule\nEP_OTHER\tElse\n",
                                 {QStringLiteral("--catalogue"), catalogue});
        QCOMPARE(run.exitCode, 0);
        const QString text = readFile(catalogue);
        QVERIFY2(text.contains(QStringLiteral("{\"XMLValues\", \"EP_\", \"EP_\", \"EP_BASICS\", &QVCore::XMLValues::EP_BASICS, true},")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("{\"XMLValues\", \"EP_\", \"EP_\", \"EP_OTHER\", &QVCore::XMLValues::EP_OTHER, false},")));
    }
};

QTEST_GUILESS_MAIN(tst_VocabularyGenerator)
#include "tst_VocabularyGenerator.moc"
