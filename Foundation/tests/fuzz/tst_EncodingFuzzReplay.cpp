// Replays the committed seed corpus of the encoding fuzz target, so every build exercises its checks.
#include "EncodingDecodersFuzz.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestEncodingFuzzReplay : public QObject
{
    Q_OBJECT
private slots:
    void replayCorpus()
    {
        const QDir corpus(QStringLiteral(TORVEX_FUZZ_CORPUS));
        const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
        // A wrong path gives an empty list, and the loop would then pass without running one
        // check; the minimum of ten files prevents that.
        QVERIFY2(files.size() >= 10, qPrintable(corpus.path()));
        for (const QString& name : files) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // There is no result to compare: a broken property aborts the whole test process, so
            // returning at all means this file passed.
            fuzzEncodingDecoders(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size()));
        }
    }
};

QTEST_GUILESS_MAIN(TestEncodingFuzzReplay)
#include "tst_EncodingFuzzReplay.moc"
