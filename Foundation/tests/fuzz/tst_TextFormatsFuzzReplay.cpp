// Replays the committed seed corpora of the text-format fuzz targets, so every build exercises them.
#include "TextFormatsFuzz.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Each data row pairs a corpus folder with one fuzz target, and replay() feeds that target every
// file of the folder.
class TestTextFormatsFuzzReplay : public QObject
{
    Q_OBJECT
private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("corpus");
        QTest::addColumn<int>("target");
        // The number is an index into the targets array of replay(), so rows and array must change
        // together.
        QTest::newRow("preference reader") << "corpus-PreferenceReader" << 0;
        QTest::newRow("string-file reader") << "corpus-StringFileReader" << 1;
        QTest::newRow("text reader") << "corpus-TextReader" << 2;
    }
    void replay()
    {
        QFETCH(QString, corpus);
        QFETCH(int, target);
        // The order must match the numbers in replay_data(): 1 has to pick fuzzStringFileReader,
        // or a corpus would run against the wrong reader.
        void (*const targets[])(const std::uint8_t*, std::size_t) = {fuzzPreferenceReader, fuzzStringFileReader,
                                                                     fuzzTextReader};
        const QDir folder(QStringLiteral(TORVEX_FUZZ_CORPORA) + "/" + corpus);
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        // Without a minimum, a missing folder would list no files and the row would pass
        // unchecked.
        QVERIFY2(files.size() >= 5, qPrintable(folder.path()));
        for (const QString& name : files) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            targets[target](reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size()));
        }
    }
};

QTEST_GUILESS_MAIN(TestTextFormatsFuzzReplay)
#include "tst_TextFormatsFuzzReplay.moc"
