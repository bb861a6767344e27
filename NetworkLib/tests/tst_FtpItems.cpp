// Remote paths, folder entries and the two collectors of a listing.
#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNRemotePath.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <QThread>

namespace {

GBuffer b(const QByteArray& bytes)
{
    return gflQByteArrayToGBuffer(bytes);
}

QByteArray q(const GBuffer& bytes)
{
    return gflToQByteArray(bytes);
}

// The modified field is left at its default, a null date, so a test that needs a time sets it on
// the result.
GNFtpItem entry(const QByteArray& path, const QByteArray& name, bool isFolder = false, qint64 size = 0)
{
    GNFtpItem item;
    item.path = b(path);
    item.name = b(name);
    item.isFolder = isFolder;
    item.size = size;
    return item;
}

} // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table; the slot of the same name without the ending is then called once for each row and reads
// the columns with QFETCH.
class tst_FtpItems : public QObject
{
    Q_OBJECT

private slots:
    void paths_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QByteArray>("result");
        // The texts are wrapped in QByteArray by hand because QTest stores a bare const char* as a
        // QString; that fits the operation column but would not match the three byte columns.
        const auto row = [](const char* name, const char* op, const char* a, const char* c, const char* r) {
            QTest::newRow(name) << op << QByteArray(a) << QByteArray(c) << QByteArray(r);
        };
        row("parent /a/b", "parent", "/a/b", "", "/a");
        row("parent /a/b kept", "parentKept", "/a/b", "", "/a/");
        row("parent /a", "parent", "/a", "", "/");
        // A leading slash is the root itself, not a separator to strip: "/a" gives "/" with or
        // without the kept slash, while "/a/b" gives "/a" or "/a/".
        row("parent /a kept", "parentKept", "/a", "", "/");
        row("parent trailing slash", "parent", "/a/b/", "", "/a");
        row("parent relative", "parent", "a/b", "", "a");
        row("parent without slash", "parent", "a", "", "");
        row("parent of root", "parent", "/", "", "");
        row("parent empty", "parent", "", "", "");
        row("last /a/b/", "last", "/a/b/", "", "b");
        row("last /a/b", "last", "/a/b", "", "b");
        row("last without slash", "last", "name", "", "name");
        row("last empty", "last", "", "", "");
        row("join", "join", "/a", "b", "/a/b");
        row("join base with slash", "join", "/a/", "b", "/a/b");
        // An absolute second path replaces the base instead of being appended to it.
        row("join absolute", "join", "/a", "/x", "/x");
        row("join empty base", "join", "", "b", "b");
        row("join empty relative", "join", "/a", "", "/a");
        row("normalise dots", "normalise", "a/./b/../c", "", "/a/c");
        row("normalise empty", "normalise", "", "", "/");
        row("normalise .. at root", "normalise", "/..", "", "/");
        row("normalise doubled slashes", "normalise", "//a//b/", "", "/a/b");
        // The first ".." takes "a" out again, the second has nothing left to remove and is
        // dropped, then "b" follows. The result is rooted although the input was not.
        row("normalise .. past the start", "normalise", "a/../../b", "", "/b");
        row("resolve .. at root", "resolve", "/", "..", "/");
        row("resolve through ..", "resolve", "/home", "/x/../y", "/y");
        row("resolve relative", "resolve", "/home/u", "../v/./w", "/home/v/w");
        row("resolve empty", "resolve", "/home/u/", "", "/home/u");
        // The byte 0xff cannot occur in UTF-8, so this row fails if a path is decoded to text and
        // encoded again on its way.
        row("resolve bytes as given", "resolve", "/d\xc3\xa9", "\xff", "/d\xc3\xa9/\xff");
    }

    void paths()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, result);
        GBuffer answer;
        // A new operation needs its own branch here: the closing else runs resolve for every name
        // not matched before it.
        if (operation == "parent")
            answer = GNRemotePath::parent(b(first), false);
        else if (operation == "parentKept")
            answer = GNRemotePath::parent(b(first), true);
        else if (operation == "last")
            answer = GNRemotePath::lastComponent(b(first));
        else if (operation == "join")
            answer = GNRemotePath::join(b(first), b(second));
        else if (operation == "normalise")
            answer = GNRemotePath::normalise(b(first));
        else
            answer = GNRemotePath::resolve(b(first), b(second));
        QCOMPARE(q(answer), result);
    }

    void fullPath_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("full");
        QTest::newRow("root") << QByteArray("/") << QByteArray("/f.txt");
        // An empty folder path adds no slash, since "/f.txt" would name a file in the root
        // instead.
        QTest::newRow("empty") << QByteArray("") << QByteArray("f.txt");
        QTest::newRow("folder") << QByteArray("/a") << QByteArray("/a/f.txt");
        QTest::newRow("folder with slash") << QByteArray("/a/") << QByteArray("/a/f.txt");
    }

    void fullPath()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, full);
        QCOMPARE(q(entry(path, "f.txt").fullPath()), full);
    }

    void defaultsAndDeepCopies()
    {
        const GNFtpItem empty;
        QVERIFY(!empty.isFolder && empty.name.isEmpty() && empty.path.isEmpty() && empty.size == 0);
        QVERIFY(empty.modified.isNull());
        GNFtpItem original = entry("/a", "b", true, 5);
        const GNFtpItem copy = original;
        // Writes into the original's bytes after the copy was taken; if both items shared one
        // buffer, the copy would now read "x".
        original.name.data()[0] = 'x';
        QCOMPARE(q(copy.name), QByteArray("b"));
    }

    void theTableKeepsEveryEntryInOrder()
    {
        GNFtpItemTable table;
        GNFtpItemCallback& callback = table;
        // Index 3, for example, becomes a folder named "3" of size 30, so a lost or swapped entry
        // shows in more than one field.
        for (int i = 0; i < 5; ++i)
            callback.item(entry("/d", QByteArray::number(i), i % 2 == 1, i * 10));
        QCOMPARE(table.count(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(q(table[i].name), QByteArray::number(i));
            QCOMPARE(table[i].size, qint64(i * 10));
            QCOMPARE(table[i].isFolder, i % 2 == 1);
        }
    }

    void theEmitterDeliversAcrossThreads()
    {
        GNFtpItemEmitter emitter; // registers the meta-type
        // QMetaType::fromName finds a type once its name is registered, and a queued connection
        // needs the type to copy the argument into an event.
        QCOMPARE(QMetaType::fromName("GNFtpItem"), QMetaType::fromType<GNFtpItem>());
        QVERIFY(emitter.qt_metacast("GNFtpItemEmitter") == &emitter);
        // The callback base may sit at another address than the object itself, so the result is
        // compared with the static_cast and not with the emitter's address.
        QVERIFY(emitter.qt_metacast("GNFtpItemCallback") == static_cast<GNFtpItemCallback*>(&emitter));

        QList<GNFtpItem> received;
        // The receiver belongs to the test's thread, so the queued lambda runs there and can
        // append to the list without a lock.
        QObject receiver;
        connect(&emitter, &GNFtpItemEmitter::signalFtpItem, &receiver,
                [&](const GNFtpItem& item) { received.append(item); }, Qt::QueuedConnection);
        GNFtpItem dated = entry("/srv", "report.pdf", false, 1234);
        dated.modified = QDateTime(QDate(2024, 3, 1), QTime(12, 30), Qt::UTC);
        QThread* worker = QThread::create([&] {
            emitter.item(dated);
            emitter.item(entry("/srv", "sub", true));
        });
        worker->start();
        // The worker's lambda holds references to the emitter and to dated, so the thread must end
        // before the test goes on; deleting a QThread that still runs would abort the program.
        QVERIFY(worker->wait());
        delete worker;
        // Both signals are waiting as events by now. The list stays empty because this thread has
        // not handled them yet.
        QVERIFY(received.isEmpty());
        QCoreApplication::sendPostedEvents(&receiver);
        QCOMPARE(received.size(), 2);
        QCOMPARE(q(received[0].fullPath()), QByteArray("/srv/report.pdf"));
        QCOMPARE(received[0].size, qint64(1234));
        QCOMPARE(received[0].modified, dated.modified);
        QVERIFY(received[1].isFolder);
    }
};

// Supplies a main with a QCoreApplication, which event delivery needs, and without a GUI. The
// class is defined in a .cpp, so its moc output is included below it.
QTEST_GUILESS_MAIN(tst_FtpItems)
#include "tst_FtpItems.moc"
