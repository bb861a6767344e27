#include "NameRecordFuzzing.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Replays the name-record fuzzer's seed corpus as an ordinary test.
class tst_NameRecordCorpusReplay : public QObject
{
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
};

void tst_NameRecordCorpusReplay::replay_data()
{
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(CORPUS_DIR));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void tst_NameRecordCorpusReplay::replay()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QString problem;
    QVERIFY2(checkArbitraryNameRecord(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()),
                 &problem),
        qPrintable(problem));
}

QTEST_GUILESS_MAIN(tst_NameRecordCorpusReplay)
#include "tst_NameRecordCorpusReplay.moc"
