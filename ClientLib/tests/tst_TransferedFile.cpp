#include "ClientLib/Sources/TransferedFile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Reads the whole attachment the way the binding does: until a short count.
qint64 sendAll(TransferedFile& file, int piece = 1000)
{
    QByteArray buffer(piece, Qt::Uninitialized);
    qint64 total = 0;
    file.open();
    for (;;) {
        const qint64 count = file.read(buffer.data(), piece);
        total += count;
        if (count < piece)
            break;
    }
    file.close();
    return total;
}

} // namespace

class tst_TransferedFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void constructionTakesNameAndSize();
    void rootWithoutLabelIsNamedJob();
    void isFinished_data();
    void isFinished();
    void setStatusSignalsChangesOnly();
    void fullReadEndsReadCompletely();
    void cancelledReadHandsOutNothing();
    void missingPathEndsInError();
    void temporaryCopySurvivesAFailedAttempt();
    void temporaryCopyIsRemovedWithTheFile();
    void ownPathIsNeverRemoved();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

void tst_TransferedFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path();
}

void tst_TransferedFile::constructionTakesNameAndSize()
{
    writeFile(m_root + "/order.pdf", QByteArray(1536, 'p'));
    TransferedFile file(m_root + "/order.pdf");
    QCOMPARE(file.name(), "order.pdf");
    QCOMPARE(file.path(), m_root + "/order.pdf");
    QVERIFY(file.isFile());
    QCOMPARE(file.size(), 1536);
    QCOMPARE(file.status(), int(TransferedFile::NotStarted));
    QCOMPARE(file.streamSize(), 0);
    QVERIFY(!file.isValid());

    writeFile(m_root + "/Folder/in.txt", "in");
    TransferedFile folder(m_root + "/Folder/");
    QCOMPARE(folder.name(), "Folder");
    QVERIFY(!folder.isFile());
    QCOMPARE(folder.size(), 0);

    file.setName("Typed job name");
    QCOMPARE(file.name(), "Typed job name");
}

void tst_TransferedFile::rootWithoutLabelIsNamedJob()
{
    TransferedFile root(QStringLiteral("/"));
    QCOMPARE(root.name(), "JOB");
}

void tst_TransferedFile::isFinished_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("finished");
    QTest::newRow("not started") << 0 << false;
    QTest::newRow("waiting") << 1 << false;
    QTest::newRow("sending compressed") << 2 << false;
    QTest::newRow("sending") << 3 << false;
    QTest::newRow("read completely") << 4 << false;
    QTest::newRow("sent") << 5 << true;
    QTest::newRow("error") << 7 << true;
}

void tst_TransferedFile::isFinished()
{
    QFETCH(int, status);
    TransferedFile file(m_root);
    file.setStatus(status);
    QTEST(file.isFinished(), "finished");
}

void tst_TransferedFile::setStatusSignalsChangesOnly()
{
    TransferedFile file(m_root);
    QSignalSpy spy(&file, &TransferedFile::StatusChanged);
    file.setStatus(TransferedFile::WaitingForConnection);
    file.setStatus(TransferedFile::WaitingForConnection);
    file.setStatus(TransferedFile::Sending);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(file.status(), int(TransferedFile::Sending));
}

void tst_TransferedFile::fullReadEndsReadCompletely()
{
    writeFile(m_root + "/order.pdf", QByteArray(1536, 'p'));
    TransferedFile file(m_root + "/order.pdf");
    file.prepareStream();
    QVERIFY(file.isValid());
    const qint64 streamSize = file.streamSize();
    QCOMPARE(streamSize, 8 + 38 + 9 + 1536);

    QSignalSpy spy(&file, &TransferedFile::StatusChanged);
    QCOMPARE(sendAll(file), streamSize);
    QCOMPARE(file.bytesRead(), streamSize);
    QCOMPARE(file.status(), int(TransferedFile::ReadCompletely));
    QCOMPARE(spy.count(), 2); // open, close
    QVERIFY(!file.isFinished());
}

void tst_TransferedFile::cancelledReadHandsOutNothing()
{
    writeFile(m_root + "/order.pdf", QByteArray(5000, 'p'));
    TransferedFile file(m_root + "/order.pdf");
    file.prepareStream();
    file.open();
    char buffer[100];
    QCOMPARE(file.read(buffer, 100), 100);
    file.cancel();
    QVERIFY(file.isCancelled());
    QCOMPARE(file.read(buffer, 100), 0);
    file.close();
    QCOMPARE(file.status(), int(TransferedFile::Error));
}

void tst_TransferedFile::missingPathEndsInError()
{
    TransferedFile file(m_root + "/gone.pdf");
    QCOMPARE(file.name(), "gone.pdf");
    file.prepareStream();
    QVERIFY(!file.isValid());
    QCOMPARE(sendAll(file), 0);
    QCOMPARE(file.status(), int(TransferedFile::Error));
}

void tst_TransferedFile::temporaryCopySurvivesAFailedAttempt()
{
    const QString copy = m_root + "/copy/Order";
    writeFile(copy + "/a.pdf", QByteArray(3000, 'a'));
    {
        TransferedFile file(copy);
        file.setRemoveAfterTransfer(true);
        file.prepareStream();
        file.open();
        char buffer[10];
        file.read(buffer, 10);
        file.close(); // the attempt broke off: bytes are missing
        QCOMPARE(file.status(), int(TransferedFile::Error));
        file.releaseStream();
        QVERIFY(QFileInfo::exists(copy + "/a.pdf"));

        file.prepareStream(); // the retry
        QVERIFY(file.isValid());
        QCOMPARE(sendAll(file), file.streamSize());
        QCOMPARE(file.status(), int(TransferedFile::ReadCompletely));
        file.releaseStream();
        QCOMPARE(file.streamSize(), 0);
        QVERIFY(QFileInfo::exists(copy + "/a.pdf"));
    }
    QVERIFY(!QFileInfo::exists(copy));
}

void tst_TransferedFile::temporaryCopyIsRemovedWithTheFile()
{
    writeFile(m_root + "/copy.pdf", "temporary");
    {
        TransferedFile file(m_root + "/copy.pdf");
        file.setRemoveAfterTransfer(true);
    }
    QVERIFY(!QFileInfo::exists(m_root + "/copy.pdf"));
}

void tst_TransferedFile::ownPathIsNeverRemoved()
{
    writeFile(m_root + "/mine.pdf", "the user's own file");
    {
        TransferedFile file(m_root + "/mine.pdf");
        file.prepareStream();
        sendAll(file);
        file.releaseStream();
    }
    QVERIFY(QFileInfo::exists(m_root + "/mine.pdf"));
}

QTEST_GUILESS_MAIN(tst_TransferedFile)
#include "tst_TransferedFile.moc"
