#include "UnstreamFuzzing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Replays the fuzzer's seed corpus as an ordinary test.
class tst_FilesStreamCorpusReplay : public QObject
{
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
};

void tst_FilesStreamCorpusReplay::replay_data()
{
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(CORPUS_DIR));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void tst_FilesStreamCorpusReplay::replay()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QTemporaryDir scratch;
    QString problem;
    QVERIFY2(unpackArbitraryStream(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()),
                                   scratch.path(), &problem),
             qPrintable(problem));
}

QTEST_GUILESS_MAIN(tst_FilesStreamCorpusReplay)
#include "tst_FilesStreamCorpusReplay.moc"
