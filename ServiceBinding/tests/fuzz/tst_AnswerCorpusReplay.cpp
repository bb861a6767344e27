// Replays the committed fuzzing corpus through the same entry as the fuzzer, so every build
// checks that none of those answers crashes the binding.
#include "AnswerFuzzing.h"

#include <QDir>
#include <QTest>

class AnswerCorpusReplayTest : public QObject
{
    Q_OBJECT

private slots:
    void replayCorpus()
    {
        const QDir corpus(QStringLiteral(CORPUS_DIR));
        const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            readArbitraryAnswer(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size()));
        }
    }
};

QTEST_GUILESS_MAIN(AnswerCorpusReplayTest)
#include "tst_AnswerCorpusReplay.moc"
