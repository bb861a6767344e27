#include "ClientLib/Sources/TransferProgressor.h"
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
    void markedPathsGoOnlyAfterASentUpload_data();
    void markedPathsGoOnlyAfterASentUpload();
    void removalNeverFollowsALink();
    void ownPathIsNeverRemoved();
    void statusReachesTheProgressor();
    void progressTexts_data();
    void progressTexts();
    void progressTextFollowsEachChange_data();
    void progressTextFollowsEachChange();
    void noPercentageWithoutATotal_data();
    void noPercentageWithoutATotal();
    void constructionResetsTheProgressor();
    void fullReadCompletesTheProgressInKiB();
    void retryDoesNotMoveTheProgressBack();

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
    TransferedFile file(m_root + "/order.pdf", nullptr);
    QCOMPARE(file.name(), "order.pdf");
    QCOMPARE(file.path(), m_root + "/order.pdf");
    QVERIFY(file.isFile());
    QCOMPARE(file.size(), 1536);
    QCOMPARE(file.status(), int(TransferedFile::NotStarted));
    QCOMPARE(file.streamSize(), 0);
    QVERIFY(!file.isValid());

    writeFile(m_root + "/Folder/in.txt", "in");
    TransferedFile folder(m_root + "/Folder/", nullptr);
    QCOMPARE(folder.name(), "Folder");
    QVERIFY(!folder.isFile());
    QCOMPARE(folder.size(), 0);

    file.setName("Typed job name");
    QCOMPARE(file.name(), "Typed job name");
}

void tst_TransferedFile::rootWithoutLabelIsNamedJob()
{
    TransferedFile root(QStringLiteral("/"), nullptr);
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
    TransferedFile file(m_root, nullptr);
    file.setStatus(status);
    QTEST(file.isFinished(), "finished");
}

void tst_TransferedFile::setStatusSignalsChangesOnly()
{
    TransferedFile file(m_root, nullptr);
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
    TransferedFile file(m_root + "/order.pdf", nullptr);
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
    TransferedFile file(m_root + "/order.pdf", nullptr);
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
    TransferedFile file(m_root + "/gone.pdf", nullptr);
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
        TransferedFile file(copy, nullptr);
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
        file.setStatus(TransferedFile::Sent); // the server took it
    }
    QVERIFY(!QFileInfo::exists(copy));
}

// The path and the further paths marked for removal go with the object only after a sent upload;
// every other end (a failure, a cancel, an upload cut with its connection, one never started)
// leaves them in place.
void tst_TransferedFile::markedPathsGoOnlyAfterASentUpload_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("removed");
    QTest::newRow("never started") << int(TransferedFile::NotStarted) << false << false;
    QTest::newRow("waiting for its connection") << int(TransferedFile::WaitingForConnection) << false << false;
    QTest::newRow("cut while sending") << int(TransferedFile::Sending) << false << false;
    QTest::newRow("read, no answer yet") << int(TransferedFile::ReadCompletely) << false << false;
    QTest::newRow("failed") << int(TransferedFile::Error) << false << false;
    QTest::newRow("cancelled by the user") << int(TransferedFile::Error) << true << false;
    QTest::newRow("sent") << int(TransferedFile::Sent) << false << true;
}

void tst_TransferedFile::markedPathsGoOnlyAfterASentUpload()
{
    QFETCH(int, status);
    QFETCH(bool, cancelled);
    QFETCH(bool, removed);
    const QString folder = m_root + "/JobFolders/tmp_0a1b2";
    const QStringList originals = {m_root + "/in/a.pdf", m_root + "/in/Pictures"};
    writeFile(folder + "/a.pdf", "copy of a");
    writeFile(originals.at(0), "a");
    writeFile(originals.at(1) + "/p.png", "p");
    {
        TransferedFile file(folder, nullptr);
        file.setRemoveAfterTransfer(true);
        file.setAlsoRemoveAfterTransfer(originals);
        QVERIFY(file.removesAfterTransfer());
        if (cancelled)
            file.cancel();
        file.setStatus(status);
    }
    QCOMPARE(QFileInfo::exists(folder), !removed);
    QCOMPARE(QFileInfo::exists(originals.at(0)), !removed);
    QCOMPARE(QFileInfo::exists(originals.at(1) + "/p.png"), !removed);
}

// A marked folder that holds a link, or a marked link itself, loses the link, never what it points to.
void tst_TransferedFile::removalNeverFollowsALink()
{
    writeFile(m_root + "/outside/keep.pdf", "not part of the job");
    writeFile(m_root + "/job/a.pdf", "a");
    QVERIFY(QFile::link(m_root + "/outside", m_root + "/job/linked"));
    QVERIFY(QFile::link(m_root + "/outside", m_root + "/linkedOriginal"));
    {
        TransferedFile file(m_root + "/job", nullptr);
        file.setRemoveAfterTransfer(true);
        file.setAlsoRemoveAfterTransfer({m_root + "/linkedOriginal"});
        file.setStatus(TransferedFile::Sent);
    }
    QVERIFY(!QFileInfo::exists(m_root + "/job"));
    QVERIFY(!QFileInfo(m_root + "/linkedOriginal").isSymLink());
    QVERIFY(QFileInfo::exists(m_root + "/outside/keep.pdf"));
}

void tst_TransferedFile::ownPathIsNeverRemoved()
{
    writeFile(m_root + "/mine.pdf", "the user's own file");
    {
        TransferedFile file(m_root + "/mine.pdf", nullptr);
        file.prepareStream();
        sendAll(file);
        file.releaseStream();
    }
    QVERIFY(QFileInfo::exists(m_root + "/mine.pdf"));
}

// Every status reaches a progressor that shows texts, also the wait that no transfer thread sets.
void tst_TransferedFile::statusReachesTheProgressor()
{
    TransferProgressor progressor;
    TransferedFile file(m_root, &progressor);
    file.setStatus(TransferedFile::WaitingForConnection);
    QCOMPARE(progressor.statusText(), "Waiting for connection...");
    file.setStatus(TransferedFile::Error);
    QCOMPARE(progressor.statusText(), "Error");
}

void tst_TransferedFile::progressTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("not started") << 0 << 10 << 20 << "";
    QTest::newRow("waiting") << 1 << 10 << 20 << "Waiting for connection...";
    QTest::newRow("compressed, no total") << 2 << 0 << 0 << "0%";
    QTest::newRow("sending a quarter") << 3 << 50 << 200 << "25%";
    QTest::newRow("sending, rounded down") << 3 << 2 << 3 << "66%";
    QTest::newRow("sending, beyond 2^31 / 100") << 3 << 2000000000 << 2100000000 << "95%";
    QTest::newRow("read completely") << 4 << 10 << 20 << "Finished";
    QTest::newRow("sent") << 5 << 10 << 20 << "Finished";
    QTest::newRow("not confirmed") << 6 << 10 << 20 << "Not confirmed: asking the server...";
    QTest::newRow("error") << 7 << 10 << 20 << "Error";
}

void tst_TransferedFile::progressTexts()
{
    QFETCH(int, status);
    QFETCH(int, current);
    QFETCH(int, total);
    TransferProgressor progressor;
    QCOMPARE(progressor.statusText(), "");
    progressor.setTotal(total);
    progressor.advanceTo(current);
    progressor.setStatus(status);
    QTEST(progressor.statusText(), "text");
}

// The text is made again only when its status or percentage changes; steps are "status N" or "step N"
// against a total of 200.
void tst_TransferedFile::progressTextFollowsEachChange_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("steps within one percent") << QStringList{"status 3", "step 50", "step 51"} << "25%";
    QTest::newRow("next percent") << QStringList{"status 3", "step 50", "step 52"} << "26%";
    QTest::newRow("error at the same step") << QStringList{"status 3", "step 50", "status 7"} << "Error";
    QTest::newRow("sending again at the same step")
        << QStringList{"status 3", "step 50", "status 7", "status 3"} << "25%";
    QTest::newRow("steps while waiting")
        << QStringList{"status 3", "step 50", "status 1", "step 100"} << "Waiting for connection...";
    QTest::newRow("sending after steps while waiting")
        << QStringList{"status 3", "step 50", "status 1", "step 100", "status 3"} << "50%";
    QTest::newRow("compressed after plain, same percent")
        << QStringList{"status 3", "step 50", "status 2"} << "25%";
    QTest::newRow("sending from the start") << QStringList{"status 3"} << "0%";
}

void tst_TransferedFile::progressTextFollowsEachChange()
{
    QFETCH(QStringList, steps);
    TransferProgressor progressor;
    progressor.setTotal(200);
    for (const QString& step : std::as_const(steps)) {
        const int value = step.section(QLatin1Char(' '), 1).toInt();
        if (step.startsWith(QLatin1String("status")))
            progressor.setStatus(value);
        else
            progressor.advanceTo(value);
    }
    QTEST(progressor.statusText(), "text");
}

// Before the stream's size is known, or after a reset that kept the last attempt's total, a sending
// upload shows 0%, never a percentage made of the -1 placeholders.
void tst_TransferedFile::noPercentageWithoutATotal_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("total");
    QTest::newRow("fresh, sending") << int(TransferedFile::Sending) << -1;
    QTest::newRow("fresh, sending compressed") << int(TransferedFile::SendingCompressed) << -1;
    QTest::newRow("reset, total of 1 kept") << int(TransferedFile::Sending) << 1;
    QTest::newRow("reset, total of 300 kept") << int(TransferedFile::Sending) << 300;
}

void tst_TransferedFile::noPercentageWithoutATotal()
{
    QFETCH(int, status);
    QFETCH(int, total);
    TransferProgressor progressor;
    if (total >= 0) {
        progressor.setTotal(total);
        progressor.reset();
    }
    QCOMPARE(progressor.current(), -1);
    progressor.setStatus(status);
    QCOMPARE(progressor.statusText(), "0%");
}

void tst_TransferedFile::constructionResetsTheProgressor()
{
    TransferProgressor progressor;
    progressor.setTotal(100);
    progressor.advanceTo(40);
    TransferedFile file(m_root, &progressor);
    QCOMPARE(progressor.current(), -1);
    QCOMPARE(progressor.total(), 100);
}

void tst_TransferedFile::fullReadCompletesTheProgressInKiB()
{
    writeFile(m_root + "/f.bin", QByteArray(1536 - (8 + 38 + 5), 'f'));
    TransferProgressor progressor;
    TransferedFile file(m_root + "/f.bin", &progressor);
    progressor.setStatus(TransferedFile::Sending);
    file.prepareStream();
    QCOMPARE(file.streamSize(), 1536);

    file.open();
    QCOMPARE(progressor.total(), 1);
    QCOMPARE(progressor.current(), 0);
    QCOMPARE(progressor.statusText(), "0%");
    char buffer[1000];
    QCOMPARE(file.read(buffer, 1000), 1000);
    QCOMPARE(progressor.statusText(), "0%");
    QCOMPARE(file.read(buffer, 1000), 536);
    QCOMPARE(progressor.current(), 1);
    file.close();
    QCOMPARE(file.status(), int(TransferedFile::ReadCompletely));
    QCOMPARE(progressor.statusText(), "100%");
    progressor.setStatus(TransferedFile::Sent);
    QCOMPARE(progressor.statusText(), "Finished");
}

void tst_TransferedFile::retryDoesNotMoveTheProgressBack()
{
    writeFile(m_root + "/big.bin", QByteArray(100 * 1024, 'b'));
    TransferProgressor progressor;
    TransferedFile file(m_root + "/big.bin", &progressor);
    progressor.setStatus(TransferedFile::Sending);
    file.prepareStream();
    file.open();
    QByteArray buffer(60 * 1024, Qt::Uninitialized);
    file.read(buffer.data(), buffer.size());
    file.close();
    QCOMPARE(file.status(), int(TransferedFile::Error));
    const QString shown = progressor.statusText();
    QCOMPARE(shown, "60%");

    file.releaseStream();
    file.prepareStream();
    file.open();
    QCOMPARE(progressor.statusText(), shown);
    file.read(buffer.data(), 1024);
    QCOMPARE(progressor.statusText(), shown);
}

QTEST_GUILESS_MAIN(tst_TransferedFile)
#include "tst_TransferedFile.moc"
